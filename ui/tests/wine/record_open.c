// A stand-in for the program that opens .doc files, for the Windows program's test: the test
// registers it as the shell's handler of .doc, and it appends the file it was asked to open
// (its first argument, as the shell gave it) to opened.txt beside itself, in UTF-8.
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    wchar_t record[MAX_PATH];
    const DWORD length = GetModuleFileNameW(NULL, record, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return 1;
    }
    wchar_t* slash = wcsrchr(record, L'\\');
    if (slash == NULL || (size_t)(slash - record) + 12 >= MAX_PATH) {
        return 1;
    }
    wcscpy(slash + 1, L"opened.txt");
    char path[4 * MAX_PATH] = "";
    if (argc > 1 &&
        WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, path, sizeof path, NULL, NULL) == 0) {
        return 1;
    }
    FILE* out = _wfopen(record, L"ab");
    if (out == NULL) {
        return 1;
    }
    fprintf(out, "%s\n", path);
    return fclose(out) == 0 ? 0 : 1;
}
