// Changes the decimal symbol of the user's regional settings, as Region in the Control Panel
// does, and announces the change to every top-level window (WM_SETTINGCHANGE with "intl").
// Prints the decimal symbol read back.   regional_settings.exe <symbol>
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: regional_settings <decimal symbol>\n");
        return 2;
    }
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1])) {
        fprintf(stderr, "SetLocaleInfo failed: %lu\n", GetLastError());
        return 1;
    }
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, (LPARAM)L"intl", SMTO_ABORTIFHUNG,
                        5000, &answer);
    wchar_t symbol[8] = L"";
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    char text[32] = "";
    WideCharToMultiByte(CP_UTF8, 0, symbol, -1, text, sizeof text, NULL, NULL);
    printf("%s\n", text);
    return 0;
}
