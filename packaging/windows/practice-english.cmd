@echo off
rem Laboratory exercise No. 26, practice mode in English: the program, started in its own
rem folder (where it finds data\), with --practice --lang en.
cd /d "%~dp0"
start "" "%~dp0newton-rings.exe" --practice --lang en
