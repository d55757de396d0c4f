// SPDX-License-Identifier: GPL-2.0-or-later
// torvane-scan --decode FILE: shows what an encoded page really does.
#pragma once

#include <ostream>
#include <string>

// Reads FILE as a scan does (up to the read limit, UTF-16 with a
// byte-order mark converted), decodes it under the code pages of the
// encoded-script pass in order and writes the first clean decoding, else
// the last attempt, as raw bytes to out. Each attempt's code page and
// status go to err unless quiet. Returns 0 when a code page decoded
// cleanly, 1 when none did, 2 when the file cannot be read or converted.
int RunDecodeCommand(const std::string& path, bool quiet, std::ostream& out, std::ostream& err);
