// SPDX-License-Identifier: GPL-2.0-or-later
// The protocol by which results leave the walk. The numbers are those the
// window has always used.
#pragma once

inline constexpr unsigned WM_SCAN_NOTIFY = 3043;  // 0x0BE3

inline constexpr long SCAN_NOTIFY_FILE = 0;   // a file is about to be examined (path)
inline constexpr long SCAN_NOTIFY_FOUND = 1;  // that file was judged suspicious (same path)
inline constexpr long SCAN_NOTIFY_DONE = 2;   // the walk ended: finished, stopped or unlistable (no path)

// Every file is read up to this many bytes; a file of exactly this size is
// read whole, and a longer one is judged by its first mebibyte only.
inline constexpr long long SCAN_READ_LIMIT = 1048576;
