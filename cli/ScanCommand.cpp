// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScanCommand.h"

#include "CliScanOwner.h"
#include "DecodeCommand.h"
#include "TrojanKeywords.h"

#include <atomic>
#include <chrono>
#include <cstdio>

namespace {

// File-scope atomic so the signal handler reaches it through RequestScanStop with nothing but a
// store.
std::atomic<bool> g_bInterrupted{false};

const char kUsage[] =
    "Usage: torvane-scan [OPTIONS] FOLDER...\n"
    "       torvane-scan --decode FILE\n"
    "\n"
    "Walks each FOLDER and prints the path of every file that holds a web-shell\n"
    "signature, one per line, as the raw bytes of the path.\n"
    "\n"
    "Options:\n"
    "  --json        one JSON object per line for each suspicious file, then a\n"
    "                summary object; a path that is not UTF-8 is given as base64\n"
    "                in \"bytes\" instead of \"text\"\n"
    "  --quiet       print nothing but error messages; the exit status tells\n"
    "  --decode FILE print FILE as the scan decodes it: its Script Encoder blocks\n"
    "                decoded under the first code page that decodes them\n"
    "                cleanly (else the last one tried), raw bytes on standard\n"
    "                output, each code page and status on standard error; exit\n"
    "                status 0 when one decoded cleanly, 1 when none did\n"
    "  --help        show this help\n"
    "  --version     show the version\n"
    "\n"
    "Exit status: 0 nothing found, 1 something found, 2 an error (a folder that\n"
    "is missing or cannot be listed, a bad option). Files that cannot be read\n"
    "are named on standard error and do not change the exit status.\n";

}  // namespace

void RequestScanStop() { g_bInterrupted.store(true); }

int RunScanCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const tagCLIENVIRONMENT& env) {
    tagSCANOPTIONS options;
    std::vector<std::string> folders;
    bool endOfOptions = false;
    bool decode = false;
    std::string decodeFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is too short to be an option and is taken as a folder, as is every argument
        // after "--".
        if (!endOfOptions && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                endOfOptions = true;
            } else if (arg == "--json") {
                options.bJson = true;
            } else if (arg == "--quiet" || arg == "-q") {
                options.bQuiet = true;
            } else if (arg == "--help" || arg == "-h") {
                // Help and version answer at once and exit 0, so arguments after them are never
                // checked.
                out << kUsage;
                return EXIT_NOTHING_FOUND;
            } else if (arg == "--version" || arg == "-V") {
                // TORVANE_VERSION is joined to the literal at compile time, so it must expand to a
                // string literal.
                out << "torvane-scan " TORVANE_VERSION "\n";
                return EXIT_NOTHING_FOUND;
            } else if (arg == "--decode") {
                // A second --decode, or one at the end with no FILE after it, is refused.
                if (decode || i + 1 >= args.size()) {
                    err << "torvane-scan: --decode takes one FILE\n";
                    return EXIT_ERROR;
                }
                decode = true;
                // The next argument is consumed here, so a name starting with "-" is still taken
                // as the file.
                decodeFile = args[++i];
            } else {
                err << "torvane-scan: unknown option '" << arg << "'\n"
                    << "Try 'torvane-scan --help' for more information.\n";
                return EXIT_ERROR;
            }
            continue;
        }
        folders.push_back(arg);
    }
    if (decode) {
        // Decode output is raw bytes, so --json cannot apply; --quiet is allowed and passed on.
        if (!folders.empty() || options.bJson) {
            err << "torvane-scan: --decode takes one FILE and no folders\n";
            return EXIT_ERROR;
        }
        return RunDecodeCommand(decodeFile, options.bQuiet, out, err);
    }
    if (folders.empty()) {
        err << "torvane-scan: no folder given\n"
            << "Try 'torvane-scan --help' for more information.\n";
        return EXIT_ERROR;
    }

    // The progress line is shown only when standard error is a terminal, and never with --quiet.
    options.bProgress = env.bStderrIsTerminal && !options.bQuiet;
    BuildTrojanKeywords();
    CCliScanOwner owner(options, out, err);
    // Cleared before watching, so a stop requested before the scan began does not end it; during
    // the scan a stop is checked here between folders and by the owner within a folder.
    g_bInterrupted.store(false);
    owner.WatchInterrupt(&g_bInterrupted);
    for (const std::string& folder : folders) {
        if (g_bInterrupted.load()) break;
        owner.ScanOneFolder(folder);
    }
    owner.Finish();

    // A failed folder outranks findings: three suspicious files plus one missing folder still exit
    // 2.
    if (owner.AnyFolderFailed()) return EXIT_ERROR;
    return owner.FoundCount() > 0 ? EXIT_FOUND : EXIT_NOTHING_FOUND;
}
