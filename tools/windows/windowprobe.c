// SPDX-FileCopyrightText: 2026 shisoku-keisan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Asks Windows (here: Wine) about the program's window, as a tool beside it would.
//   windowprobe client   prints the client area's screen position and size in device pixels,
//                        and the window's dpi: "x y width height dpi"; status 1 without a window
//   windowprobe frame    prints the whole window's place and size, frame included: "x y width height"
//   windowprobe workarea prints the area of the screen that the taskbar leaves: "x y width height"
//   windowprobe close    closes the window as its close box does
// WINDOW_TITLE, the window's title as a wide string literal, comes from tools/windows/common.sh.
#ifndef WINDOW_TITLE
#error "compile with -DWINDOW_TITLE=L\"<the window's title>\""
#endif

#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    SetProcessDPIAware(); // device pixels, whatever the display's dpi
    if (argc >= 2 && wcscmp(argv[1], L"workarea") == 0) {
        RECT area;
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0))
            return 1;
        printf("%ld %ld %ld %ld\n", area.left, area.top, area.right - area.left, area.bottom - area.top);
        return 0;
    }
    HWND window = FindWindowW(NULL, WINDOW_TITLE);
    if (!window || !IsWindowVisible(window) || argc < 2)
        return 1;
    if (wcscmp(argv[1], L"close") == 0)
        return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
    if (wcscmp(argv[1], L"frame") == 0) {
        RECT frame;
        if (!GetWindowRect(window, &frame))
            return 1;
        printf("%ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
        return 0;
    }
    RECT client;
    POINT origin = {0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return 1;
    UINT (WINAPI *dpiForWindow)(HWND) =
        (UINT (WINAPI *)(HWND))(void *)GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    printf("%ld %ld %ld %ld %u\n", origin.x, origin.y, client.right, client.bottom,
           dpiForWindow ? dpiForWindow(window) : 96u);
    return 0;
}
