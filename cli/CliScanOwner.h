// SPDX-License-Identifier: GPL-2.0-or-later
// The command-line scanner's side of the walk: counts, output, progress.
#pragma once

#include "ScanOwner.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

struct tagSCANOPTIONS {
    bool bJson = false;
    bool bQuiet = false;
    bool bProgress = false;
};

class CCliScanOwner final : public IScanOwner {
public:
    CCliScanOwner(const tagSCANOPTIONS& options, std::ostream& out, std::ostream& err);

    // Walks one folder through the worker routine, exactly as the window does.
    void ScanOneFolder(const std::string& folder);
    // Stops the walk at the next entry once *pFlag is set (Ctrl-C).
    void WatchInterrupt(const std::atomic<bool>* pFlag) { m_pInterrupt = pFlag; }
    // Clears the progress line and writes the summary.
    void Finish();

    std::int64_t FoundCount() const { return m_nFound; }
    bool AnyFolderFailed() const { return m_bFolderFailed; }

    std::string GetScanPath() override { return m_strFolder; }
    std::atomic<bool>& StopScanFlag() override { return m_bStopScan; }
    void EnableStartButton(bool) override {}
    void SendScanNotify(const char* pszPath, long lParam) override;
    void OnScanProblem(const char* pszPath, ScanProblem kind, int nErrno) override;
    void OnFileRead(std::int64_t nBytes) override { m_nBytesRead += nBytes; }

private:
    void ShowProgress(bool force);
    void ClearProgress();
    double Seconds() const;

    tagSCANOPTIONS m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_strFolder;
    std::atomic<bool> m_bStopScan{false};
    const std::atomic<bool>* m_pInterrupt = nullptr;

    std::int64_t m_nTotal = 0;
    std::int64_t m_nFound = 0;
    std::int64_t m_nUnreadable = 0;
    std::int64_t m_nBytesRead = 0;
    bool m_bFolderFailed = false;

    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastProgress;
    std::size_t m_nProgressWidth = 0;
};
