// SPDX-License-Identifier: GPL-2.0-or-later
// Runs outside programs (Perl, iconv, the built binaries) as test oracles.
#pragma once

#include <string>
#include <vector>

struct tagPROCESSRESULT {
    int nExitCode = -1;
    std::string strStdout;
};

// Runs argv without a shell, feeding stdinBytes; stderr is passed through.
tagPROCESSRESULT RunProcess(const std::vector<std::string>& argv, const std::string& stdinBytes = {});
