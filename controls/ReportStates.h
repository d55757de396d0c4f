// SPDX-License-Identifier: GPL-2.0-or-later
// Item-state selectors and the two notifications of the result list. The
// numbers are the ones the window protocol has always used; callers OR the
// selectors together to choose rows by check, selection and focus state.
#pragma once

#include <cstdint>

// A selector matches a row when every bit it holds is in the row's state.
// ITEM_STATE_ALL is never part of a row's state; in a selector it means
// "every row".
inline constexpr std::uint32_t ITEM_STATE_ALL = 0x01;
inline constexpr std::uint32_t ITEM_STATE_SELECTED = 0x02;
inline constexpr std::uint32_t ITEM_STATE_UNSELECTED = 0x04;
inline constexpr std::uint32_t ITEM_STATE_CHECKED = 0x08;
inline constexpr std::uint32_t ITEM_STATE_UNCHECKED = 0x10;
inline constexpr std::uint32_t ITEM_STATE_FOCUSED = 0x20;
inline constexpr std::uint32_t ITEM_STATE_UNFOCUSED = 0x40;

// Carried by CReportCtrl::checkClicked (row, mouse message) and
// CReportCtrl::sorted (column, 1 ascending / 0 descending).
inline constexpr unsigned WM_REPORT_CHECKCLICKED = 0xA710;
inline constexpr unsigned WM_REPORT_SORTED = 0xA711;

// The mouse-message numbers that checkClicked reports: which button and
// whether it was a single or a double click.
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
inline constexpr unsigned WM_RBUTTONDOWN = 0x0204;
inline constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
inline constexpr unsigned WM_MBUTTONDOWN = 0x0207;
inline constexpr unsigned WM_MBUTTONDBLCLK = 0x0209;

// Extended-style bits the list understands (GetExtendedStyle and
// SetExtendedStyle); other bits are kept but have no effect.
inline constexpr std::uint32_t LVS_EX_GRIDLINES = 0x01;
inline constexpr std::uint32_t LVS_EX_SUBITEMIMAGES = 0x02;
inline constexpr std::uint32_t LVS_EX_CHECKBOXES = 0x04;
inline constexpr std::uint32_t LVS_EX_FULLROWSELECT = 0x20;
