// SPDX-License-Identifier: GPL-2.0-or-later
// Attribute bits of a directory entry, with the values the walk and the
// result list have always used. Linux keeps no hidden or system flags; the
// listing layer sets FILE_ATTRIBUTE_SYSTEM on entries that must never be
// opened (FIFOs, sockets, devices, links to folders).
#pragma once

#include <cstdint>

inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr std::uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr std::uint32_t FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
