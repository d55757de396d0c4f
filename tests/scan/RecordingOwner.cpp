// SPDX-License-Identifier: GPL-2.0-or-later
#include "RecordingOwner.h"

#include "ScanNotify.h"

#include <algorithm>
#include <cerrno>

// The path is cut after the root and one slash, so with root "/tmp/t", "/tmp/t/b/c.asp" becomes
// "b/c.asp". Paths that do not start with root + "/" come back unchanged.
std::string CRecordingOwner::Relative(const char* pszPath) const {
    std::string path = pszPath;
    if (path.compare(0, m_strRoot.size() + 1, m_strRoot + "/") == 0) path.erase(0, m_strRoot.size() + 1);
    return path;
}

void CRecordingOwner::SendScanNotify(const char* pszPath, long lParam) {
    // A DONE event is recorded only as whether a path came with it. Every other value is recorded
    // as "found" unless it is FILE.
    if (lParam == SCAN_NOTIFY_DONE) {
        events.push_back(pszPath ? "done with path" : "done");
        return;
    }
    const std::string rel = Relative(pszPath);
    events.push_back((lParam == SCAN_NOTIFY_FILE ? "file " : "found ") + rel);
    // onFile runs after the event is pushed, so a callback that sets the stop flag sees that file
    // already recorded.
    if (lParam == SCAN_NOTIFY_FILE && onFile) onFile(rel);
}

void CRecordingOwner::OnScanProblem(const char* pszPath, ScanProblem, int) { problems.push_back(Relative(pszPath)); }

bool CScriptedCursor::ReadListing(std::vector<tagDIRENTRY>& entries) {
    if (!CDirectoryCursor::ReadListing(entries)) return false;
    // A name takes its position in order as its rank. Unlisted names get order.size(), so they
    // sort after every listed name.
    auto rank = [this](const tagDIRENTRY& e) {
        const auto it = std::find(order.begin(), order.end(), e.strName);
        return it == order.end() ? order.size() : static_cast<std::size_t>(it - order.begin());
    };
    // A stable sort keeps the file system's order among names of equal rank.
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const tagDIRENTRY& a, const tagDIRENTRY& b) { return rank(a) < rank(b); });
    for (tagDIRENTRY& e : entries) {
        const auto it = extraAttributes.find(e.strName);
        if (it != extraAttributes.end()) e.dwAttributes |= it->second;
    }
    // The hook runs once the listing is final but before the caller sees it. A test can therefore
    // change the tree between listing and opening.
    if (afterListing) afterListing();
    return true;
}

bool CScriptedCursor::Denied(const std::string& name) const {
    if (std::find(deniedNames.begin(), deniedNames.end(), name) == deniedNames.end()) return false;
    // errno is set so that the caller sees the same kind of failure a real permission error gives.
    errno = EACCES;
    return true;
}

// For a denied name the base cursor is never called.
bool CScriptedCursor::Enter(const std::string& name) { return !Denied(name) && CDirectoryCursor::Enter(name); }

int CScriptedCursor::OpenFile(const std::string& name) { return Denied(name) ? -1 : CDirectoryCursor::OpenFile(name); }
