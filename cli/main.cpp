// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScanCommand.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace {
extern "C" void OnInterrupt(int) { RequestScanStop(); }
}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // SIGINT and SIGTERM only set the stop flag, so the walk halts and Finish still writes the
    // summary.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const tagCLIENVIRONMENT env{isatty(STDERR_FILENO) == 1};
    // argv + 1 drops the program name.
    return RunScanCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr, env);
}
