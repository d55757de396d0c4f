// SPDX-License-Identifier: GPL-2.0-or-later
// How the list shows raw path bytes: as UTF-8 when they are valid UTF-8,
// as GBK (code page 936) otherwise, which is what file names copied from
// Chinese Windows sites usually are.
#pragma once

#include <QString>
#include <string>

QString DecodeRawText(const std::string& bytes);
