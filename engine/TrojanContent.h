// SPDX-License-Identifier: GPL-2.0-or-later
// The file classifier: judges the content of one file.
#pragma once

#include <cstddef>

// content: length bytes (1 to 1,048,576) followed by one zero byte, owned
// by the caller and upper-cased in place when it is judged as it stands.
// Returns true when the file is suspicious. Needs the signature list built.
bool CheckTrojanContent(char* content, std::size_t length);
