// SPDX-License-Identifier: GPL-2.0-or-later
// Records what the controls ask of the desktop, and answers as told.
#pragma once

#include "DesktopServices.h"

#include <set>
#include <string>
#include <vector>

// Every call is recorded in a public field, and results come from fields a test sets before
// acting.
class CFakeDesktopServices : public IDesktopServices {
public:
    bool RemoveFile(const std::string& rawPath) override {
        m_removed.push_back(rawPath);
        // The removal is recorded even when it fails. It fails only for paths placed in
        // m_undeletable.
        return m_undeletable.count(rawPath) == 0;
    }
    void ShowInFileManager(const std::string& rawPath) override {
        m_events.push_back("show " + rawPath);
    }
    int OpenAddress(const QString& address) override {
        m_opened.push_back(address);
        return m_nOpenResult;
    }
    // Sleep only records "sleep N", so tests never actually wait.
    void Sleep(int ms) override { m_events.push_back("sleep " + std::to_string(ms)); }

    std::vector<std::string> m_removed;
    std::set<std::string> m_undeletable;
    std::vector<std::string> m_events;
    std::vector<QString> m_opened;
    // 42 is above 32, and the link tests treat only results above 32 as a successful open.
    int m_nOpenResult = 42;
};
