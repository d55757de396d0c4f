// SPDX-License-Identifier: GPL-2.0-or-later
// Small JSON helpers for the machine-readable output.
#pragma once

#include <string>
#include <string_view>

bool IsValidUtf8(std::string_view bytes);

// The JSON string literal (quotes included) for valid UTF-8 text.
std::string JsonQuote(std::string_view utf8);

std::string Base64Encode(std::string_view bytes);

// {"text":"..."} for a path that is valid UTF-8, {"bytes":"<base64>"}
// otherwise, so that no path is ever altered on its way out.
std::string JsonPathObject(std::string_view path);
