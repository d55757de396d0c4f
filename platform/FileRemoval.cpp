// SPDX-License-Identifier: GPL-2.0-or-later
#include "FileRemoval.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool NothingAt(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

bool RemoveFileClearingReadOnly(const std::string& path) {
    if (path.empty()) return false;
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
        // chmod follows links, so only a regular file found by lstat is touched.
        chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
    }
    unlink(path.c_str());
    return NothingAt(path);
}
