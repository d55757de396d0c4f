// SPDX-License-Identifier: GPL-2.0-or-later
// How a raw path is shown: as UTF-8 when its bytes are valid UTF-8, else as
// GBK (file names copied from Chinese Windows sites). The bytes themselves
// are kept for every file operation.
#pragma once

#include <QString>
#include <string>

QString PathForDisplay(const std::string& raw);
