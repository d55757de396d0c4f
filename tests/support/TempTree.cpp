// SPDX-License-Identifier: GPL-2.0-or-later
#include "TempTree.h"

#include "Subprocess.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// rm walks trees of any depth without running out of descriptors.
void RemoveTree(const std::string& path) { RunProcess({"rm", "-rf", "--", path}); }

// Uses TMPDIR, or /tmp when it is unset or empty; mkdtemp fills in the XXXXXX in place, so pattern
// becomes the real folder's path.
CTempTree::CTempTree() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvane-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_strRoot = pattern;
}

// Removes everything under the root, including files the test added.
CTempTree::~CTempTree() { RemoveTree(m_strRoot); }

std::string CTempTree::Folder(const std::string& relative) {
    std::string path = m_strRoot;
    std::size_t start = 0;
    // Creates one level per path component, ignoring mkdir errors such as an existing folder;
    // "a/b" makes root/a, then root/a/b. The <= lets the last component, after the final slash, be
    // handled too.
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        path += "/" + relative.substr(start, slash - start);
        mkdir(path.c_str(), 0755);
        start = slash + 1;
    }
    return path;
}

std::string CTempTree::File(const std::string& relative, const std::string& content) {
    const std::size_t slash = relative.rfind('/');
    // Parent folders come first: "x/y/z.asp" creates x and x/y.
    if (slash != std::string::npos) Folder(relative.substr(0, slash));
    const std::string path = Path(relative);
    // Binary mode writes content byte for byte and truncates any existing file.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
    return path;
}
