// SPDX-License-Identifier: GPL-2.0-or-later
// What a scan worker needs from whoever runs it: the main window, the
// command-line scanner and the tests all implement this.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// Why the walk could not read something. Front ends that report problems
// (the command-line scanner) listen; the window ignores them.
enum class ScanProblem {
    FolderNotListed,  // a folder could not be opened or listed
    FileNotOpened,    // a file was reported but could not be opened
    FileNotRead,      // a file was opened but reading it failed
    WalkAbandoned,    // the walk lost its way back up (a folder moved away)
};

class IScanOwner {
public:
    virtual ~IScanOwner() = default;

    // The folder to walk; read once, when the walk starts.
    virtual std::string GetScanPath() = 0;

    // The stop request: cleared by the worker when it starts, read before
    // every directory entry. The only datum both threads write.
    virtual std::atomic<bool>& StopScanFlag() = 0;

    // The Start button: disabled while a worker runs, enabled when it ends.
    virtual void EnableStartButton(bool bEnable) = 0;

    // WM_SCAN_NOTIFY, delivered synchronously: returns only after the owner
    // has handled it, and the walk goes on only then. pszPath (null for
    // SCAN_NOTIFY_DONE) is valid during the call only; copy what you keep.
    virtual void SendScanNotify(const char* pszPath, long lParam) = 0;

    // Optional reports for front ends that count problems and bytes.
    virtual void OnScanProblem(const char* /*pszPath*/, ScanProblem /*kind*/, int /*nErrno*/) {}
    virtual void OnFileRead(std::int64_t /*nBytes*/) {}
};
