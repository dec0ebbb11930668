@echo off
rem Laboratory work 26 in practice mode: the program, started in its own folder (where it
rem finds data\), with --practice.
cd /d "%~dp0"
start "" "%~dp0newton-rings.exe" --practice
