@echo off
rem Laboratory exercise No. 26 in English: the program, started in its own folder (where it
rem finds data\), with --lang en.
cd /d "%~dp0"
start "" "%~dp0newton-rings.exe" --lang en
