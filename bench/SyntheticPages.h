// SPDX-License-Identifier: GPL-2.0-or-later
// Deterministic page text for benchmarks: classic ASP as real sites write
// it, with no signature in it.
#pragma once

#include <cstddef>
#include <string>

std::string MakeCleanAspText(std::size_t bytes, unsigned seed = 1);
