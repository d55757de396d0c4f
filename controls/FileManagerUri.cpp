// SPDX-License-Identifier: GPL-2.0-or-later
#include "FileManagerUri.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace {

// Slash is kept as well, so path separators stay literal while every other byte, including each
// byte of a multibyte name, is escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string CurrentFolder() {
    std::vector<char> buffer(PATH_MAX);
    // Any getcwd failure, not only a buffer that is too short, doubles the buffer; once it passes
    // 1 MiB the root "/" is returned instead.
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

std::string FileUriFromRawPath(const std::string& rawPath) {
    std::string absolute = rawPath;
    // An empty path also counts as relative and becomes the current folder itself, ending in a
    // slash.
    if (absolute.empty() || absolute[0] != '/') {
        std::string base = CurrentFolder();
        if (base.empty() || base.back() != '/') base.push_back('/');
        absolute = base + absolute;
    }
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : absolute) {
        if (IsUnreserved(c)) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 0xF]);
        }
    }
    return uri;
}

std::string ParentFolder(const std::string& rawPath) {
    std::string path = rawPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    // Trailing slashes are stripped first but a lone "/" stays, so "/usr/lib/" gives "/usr", "/x"
    // and "/" give "/", and "name" or "" gives ".".
    return path.substr(0, slash);
}
