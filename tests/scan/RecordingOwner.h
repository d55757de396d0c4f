// SPDX-License-Identifier: GPL-2.0-or-later
// A scan owner that turns every call into a line ("file a.asp", "found
// b/c.asp", "done", "start off"), so a whole walk is one expectation.
#pragma once

#include "DirectoryCursor.h"
#include "ScanOwner.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class CRecordingOwner : public IScanOwner {
public:
    explicit CRecordingOwner(std::string root) : m_strRoot(std::move(root)) {}

    std::vector<std::string> events;
    std::vector<std::string> problems;
    std::function<void(const std::string& relative)> onFile;  // runs inside the FILE notification

    std::string GetScanPath() override { return m_strRoot; }
    std::atomic<bool>& StopScanFlag() override { return m_bStop; }
    void EnableStartButton(bool bEnable) override { events.push_back(bEnable ? "start on" : "start off"); }
    void SendScanNotify(const char* pszPath, long lParam) override;
    void OnScanProblem(const char* pszPath, ScanProblem kind, int nErrno) override;

    std::atomic<bool> m_bStop{false};

private:
    std::string Relative(const char* pszPath) const;
    std::string m_strRoot;
};

// A real cursor whose listings come in a fixed order (names not listed in
// the order go last, as the file system gives them), with hidden and
// system attributes added by name, as on a Windows share.
class CScriptedCursor : public CDirectoryCursor {
public:
    std::vector<std::string> order;
    std::map<std::string, std::uint32_t> extraAttributes;
    std::function<void()> afterListing;
    std::vector<std::string> deniedNames;  // Enter/OpenFile fail with EACCES, as without permission

    bool ReadListing(std::vector<tagDIRENTRY>& entries) override;
    bool Enter(const std::string& name) override;
    int OpenFile(const std::string& name) override;

private:
    bool Denied(const std::string& name) const;
};
