// SPDX-License-Identifier: GPL-2.0-or-later
// A folder tree built per test in a fresh temporary folder, removed after.
#pragma once

#include <string>

class CTempTree {
public:
    CTempTree();
    ~CTempTree();
    CTempTree(const CTempTree&) = delete;
    CTempTree& operator=(const CTempTree&) = delete;

    const std::string& Root() const { return m_strRoot; }
    std::string Path(const std::string& relative) const { return m_strRoot + "/" + relative; }

    // Writes a file (creating its folders) and returns its full path.
    std::string File(const std::string& relative, const std::string& content);
    std::string Folder(const std::string& relative);

private:
    std::string m_strRoot;
};

// Removes a tree of any depth (deeper than PATH_MAX included).
void RemoveTree(const std::string& path);
