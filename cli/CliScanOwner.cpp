// SPDX-License-Identifier: GPL-2.0-or-later
#include "CliScanOwner.h"

#include "JsonText.h"
#include "ScanNotify.h"
#include "ScanWorker.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr auto kProgressPeriod = std::chrono::milliseconds(100);

const char* ProblemText(ScanProblem kind) {
    switch (kind) {
        case ScanProblem::FolderNotListed:
            return "cannot list folder";
        case ScanProblem::FileNotOpened:
            return "cannot open";
        case ScanProblem::FileNotRead:
            return "cannot read";
        case ScanProblem::WalkAbandoned:
            return "lost its way back to folder";
    }
    // Reached only for a value outside the listed kinds.
    return "cannot read";
}

}  // namespace

// The last-progress time starts at construction, so unforced progress first appears 100 ms into
// the scan.
CCliScanOwner::CCliScanOwner(const tagSCANOPTIONS& options, std::ostream& out, std::ostream& err)
    : m_options(options), m_out(out), m_err(err), m_start(std::chrono::steady_clock::now()), m_lastProgress(m_start) {}

void CCliScanOwner::ScanOneFolder(const std::string& folder) {
    m_strFolder = folder;
    // The folder is kept so OnScanProblem can tell the root from anything below it; the scan runs
    // on the calling thread.
    ScanThreadProc(static_cast<IScanOwner*>(this));
}

void CCliScanOwner::SendScanNotify(const char* pszPath, long lParam) {
    if (lParam == SCAN_NOTIFY_FILE) {
        ++m_nTotal;
        // When the outside interrupt flag is set, it becomes a stop request; the flag is checked
        // once per file notification.
        if (m_pInterrupt && m_pInterrupt->load()) m_bStopScan.store(true);
        if (m_options.bProgress) ShowProgress(false);
    } else if (lParam == SCAN_NOTIFY_FOUND) {
        ++m_nFound;
        // Quiet mode still counts the find but prints nothing.
        if (m_options.bQuiet) return;
        // The progress line is wiped first so the path does not land on top of it.
        ClearProgress();
        if (m_options.bJson) {
            m_out << "{\"type\":\"found\",\"path\":" << JsonPathObject(pszPath) << "}\n";
        } else {
            m_out.write(pszPath, static_cast<std::streamsize>(std::strlen(pszPath)));
            m_out.put('\n');
        }
        // Each find is flushed at once so a reader of the stream sees every path as it comes.
        m_out.flush();
    }
}

void CCliScanOwner::OnScanProblem(const char* pszPath, ScanProblem kind, int nErrno) {
    // Only a listing failure of the exact folder string given counts as the root failing, and it
    // is reported as the whole folder being unscannable.
    const bool isRoot = kind == ScanProblem::FolderNotListed && m_strFolder == pszPath;
    if (isRoot) {
        m_bFolderFailed = true;
    } else if (kind == ScanProblem::FileNotOpened || kind == ScanProblem::FileNotRead) {
        // Open and read failures count as unreadable; listing failures below the root and
        // abandoned walks do not.
        ++m_nUnreadable;
    }
    ClearProgress();
    m_err << "torvane-scan: " << (isRoot ? "cannot scan folder" : ProblemText(kind)) << " '" << pszPath
          << "': " << std::strerror(nErrno) << '\n';
}

double CCliScanOwner::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void CCliScanOwner::ShowProgress(bool force) {
    const auto now = std::chrono::steady_clock::now();
    // Unforced calls within 100 ms of the last redraw are dropped, while forced calls always
    // redraw.
    if (!force && now - m_lastProgress < kProgressPeriod) return;
    m_lastProgress = now;
    const double secs = Seconds();
    char line[160];
    const int n = std::snprintf(line, sizeof line, "%lld files examined, %lld found, %.1f MB/s",
                                static_cast<long long>(m_nTotal), static_cast<long long>(m_nFound),
                                secs > 0 ? static_cast<double>(m_nBytesRead) / 1e6 / secs : 0.0);
    std::string text(line, n > 0 ? static_cast<std::size_t>(n) : 0);
    // The line is padded to the previous width so leftover characters are blanked: a 45-character
    // line followed by a 43-character one gets 2 trailing spaces.
    if (text.size() < m_nProgressWidth) text.append(m_nProgressWidth - text.size(), ' ');
    m_nProgressWidth = text.size();
    // A carriage return without a newline rewrites the line in place on the error stream.
    m_err << '\r' << text << std::flush;
}

void CCliScanOwner::ClearProgress() {
    // With no line shown there is nothing to wipe. After wiping, the width drops to 0, so the next
    // line needs no padding.
    if (m_nProgressWidth == 0) return;
    m_err << '\r' << std::string(m_nProgressWidth, ' ') << '\r' << std::flush;
    m_nProgressWidth = 0;
}

void CCliScanOwner::Finish() {
    ClearProgress();
    const double secs = Seconds();
    // JSON mode adds a summary object on the output stream, and the readable summary still goes to
    // the error stream unless quiet.
    if (m_options.bJson && !m_options.bQuiet) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "{\"type\":\"summary\",\"files_examined\":%lld,\"files_found\":%lld,"
                      "\"files_unreadable\":%lld,\"bytes_read\":%lld,\"seconds\":%.6f}\n",
                      static_cast<long long>(m_nTotal), static_cast<long long>(m_nFound),
                      static_cast<long long>(m_nUnreadable), static_cast<long long>(m_nBytesRead), secs);
        m_out << line << std::flush;
    }
    if (!m_options.bQuiet) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "torvane-scan: %lld files examined, %lld found, %lld unreadable, %.1f MB read in %.2f s\n",
                      static_cast<long long>(m_nTotal), static_cast<long long>(m_nFound),
                      static_cast<long long>(m_nUnreadable), static_cast<double>(m_nBytesRead) / 1e6, secs);
        m_err << line << std::flush;
    }
}
