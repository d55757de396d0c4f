// SPDX-License-Identifier: GPL-2.0-or-later
// The maker's web address and notice text. Both are build settings
// (TORVANE_MAKER_URL, TORVANE_MAKER_NOTICE in app/CMakeLists.txt), shared by
// the main window, the About box and their link labels.
#pragma once

#include <QString>

inline QString MakerWebAddress() { return QString::fromUtf8(TORVANE_MAKER_URL); }
inline QString MakerNoticeText() { return QString::fromUtf8(TORVANE_MAKER_NOTICE); }
