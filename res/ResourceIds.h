// SPDX-License-Identifier: GPL-2.0-or-later
// The numbers of the window's resources, controls, commands and timer.
// They are the numbers the program has always used; widgets and tests find
// each other by these and by object names, never by position.
#pragma once

// Dialogs, strings, menu.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;          // "关于 Torvane(&A)..."
inline constexpr int IDD_TORVANE_DIALOG = 102;
inline constexpr int IDR_MENU_DELETION = 134;     // the Actions popup

// Pictures.
inline constexpr int IDR_MAINFRAME = 128;         // window icon
inline constexpr int IDB_BANNER_1 = 130;
inline constexpr int IDB_BANNER_2 = 131;          // shown at start-up
inline constexpr int IDB_BANNER_3 = 133;
inline constexpr int IDC_CURSOR_HAND = 135;
inline constexpr int IDB_LIST_IMAGES = 136;       // four 16 x 16 images on magenta

// Controls of the main dialog.
inline constexpr int IDC_EDIT_SCAN_PATH = 1000;
inline constexpr int IDC_BUTTON_BROWSE = 1002;
inline constexpr int IDC_LIST_RESULT = 1004;
inline constexpr int IDC_BUTTON_ACTIONS = 1005;
inline constexpr int IDC_BUTTON_START = 1007;
inline constexpr int IDC_BUTTON_STOP = 1009;
inline constexpr int IDC_STATIC_BANNER = 1011;
inline constexpr int IDC_TAB_FRAME = 1012;
inline constexpr int IDC_STATIC_TOTAL = 1013;
inline constexpr int IDC_STATIC_FOUND = 1014;
inline constexpr int IDC_STATIC_FOOTER = 1015;
inline constexpr int IDC_LINK_MAIN = 1019;
inline constexpr int IDC_LINK_ABOUT = 1020;

// Commands.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;  // system-menu item
inline constexpr int ID_DELETE_CHECKED = 32773;
inline constexpr int ID_DELETE_ALL = 32774;
inline constexpr int ID_OPEN_CONTAINING_FOLDER = 32776;
inline constexpr int ID_HELP = 57670;

// The banner changes picture on every tick of this timer.
inline constexpr int ID_TIMER_BANNER = 281;
inline constexpr int BANNER_PERIOD_MS = 10000;

// Hot spot of the hand cursor: the tip of the index finger.
inline constexpr int HAND_CURSOR_HOTSPOT_X = 9;
inline constexpr int HAND_CURSOR_HOTSPOT_Y = 1;
