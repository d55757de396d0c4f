// SPDX-License-Identifier: GPL-2.0-or-later
// torvane-scan: the headless scanner, for servers and pipelines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit statuses, as virus scanners have them.
inline constexpr int EXIT_NOTHING_FOUND = 0;
inline constexpr int EXIT_FOUND = 1;
inline constexpr int EXIT_ERROR = 2;

struct tagCLIENVIRONMENT {
    bool bStderrIsTerminal = false;  // show the live progress line
};

// args excludes the program name. Suspicious paths go to out as raw bytes,
// messages, progress and the summary to err.
int RunScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const tagCLIENVIRONMENT& env);

// Asks a running RunScanCommand to stop after the current file (from a
// signal handler: it only stores to an atomic flag).
void RequestScanStop();
