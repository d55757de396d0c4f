// SPDX-License-Identifier: GPL-2.0-or-later
// Runs torvane-scan in-process and keeps what it printed.
#pragma once

#include "ScanCommand.h"

#include <sstream>
#include <string>
#include <vector>

struct tagRUN {
    int nExit;
    std::string strOut, strErr;
};

inline tagRUN RunScan(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int rc = RunScanCommand(args, out, err, tagCLIENVIRONMENT{});
    return {rc, out.str(), err.str()};
}
