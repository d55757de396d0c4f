// SPDX-License-Identifier: GPL-2.0-or-later
#include "DirectoryCursor.h"

#include "FileAttributes.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// O_DIRECTORY makes opening anything but a folder fail, and O_CLOEXEC keeps the descriptor out of
// started programs.
constexpr int kDirFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

std::uint32_t AttributesFromMode(mode_t mode) {
    if (S_ISDIR(mode)) return FILE_ATTRIBUTE_DIRECTORY;
    if (S_ISREG(mode)) return 0;
    return FILE_ATTRIBUTE_SYSTEM;
}

std::uint32_t AttributesOf(int dirFd, const dirent* ent) {
    // The type readdir reports spares a stat for most entries; only links and file systems that
    // report DT_UNKNOWN need fstatat.
    switch (ent->d_type) {
        case DT_DIR:
            return FILE_ATTRIBUTE_DIRECTORY;
        case DT_REG:
            return 0;
        case DT_FIFO:
        case DT_SOCK:
        case DT_CHR:
        case DT_BLK:
            return FILE_ATTRIBUTE_SYSTEM;
        default:
            break;  // DT_LNK, DT_UNKNOWN: ask the inode
    }
    struct stat st;
    // A failed stat reads as a regular file, and OpenFile later refuses or fails on it.
    if (fstatat(dirFd, ent->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    if (!S_ISLNK(st.st_mode)) return AttributesFromMode(st.st_mode);
    // A link is judged by its target, but a link to a folder is never
    // entered: it may loop or lead out of the site.
    if (fstatat(dirFd, ent->d_name, &st, 0) != 0) return 0;  // dangling: open fails later
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_SYSTEM : AttributesFromMode(st.st_mode);
}

}  // namespace

CDirectoryCursor::~CDirectoryCursor() { Close(); }

void CDirectoryCursor::Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
    m_parents.clear();
    m_names.clear();
}

bool CDirectoryCursor::OpenRoot(const std::string& path) {
    Close();
    int fd = open(path.c_str(), kDirFlags);
    if (fd < 0) return false;
    m_fd = fd;
    m_strRoot = path;
    return true;
}

bool CDirectoryCursor::ReadListing(std::vector<tagDIRENTRY>& entries) {
    entries.clear();
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    // fdopendir takes ownership of the descriptor it is given; list through
    // a duplicate so the cursor keeps its own.
    int dupFd = openat(m_fd, ".", kDirFlags);
    if (dupFd < 0) return false;
    DIR* dir = fdopendir(dupFd);
    if (!dir) {
        int saved = errno;
        close(dupFd);
        errno = saved;
        return false;
    }
    // readdir returns null both at the end and on error, so errno is cleared before each call to
    // tell the two apart.
    errno = 0;
    while (const dirent* ent = readdir(dir)) {
        entries.push_back({ent->d_name, AttributesOf(m_fd, ent)});
        errno = 0;
    }
    int readErr = errno;
    // closedir may change errno, so the read error is saved first and restored afterwards.
    closedir(dir);
    errno = readErr;
    return readErr == 0;
}

bool CDirectoryCursor::Enter(const std::string& name) {
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    struct stat here;
    // The current folder's identity is taken before moving, so Leave can check that ".." still
    // leads back to it.
    if (fstat(m_fd, &here) != 0) return false;
    // O_NOFOLLOW refuses a link swapped in for a folder after the listing was read.
    int child = openat(m_fd, name.c_str(), kDirFlags | O_NOFOLLOW);
    if (child < 0) return false;
    // The old descriptor is closed only once the child is open, so a failed Enter leaves the
    // cursor in place.
    close(m_fd);
    m_fd = child;
    m_parents.push_back({here.st_dev, here.st_ino});
    m_names.push_back(name);
    return true;
}

bool CDirectoryCursor::Leave() {
    if (m_fd < 0 || m_parents.empty()) {
        errno = EINVAL;
        return false;
    }
    const tagFOLDERID expected = m_parents.back();
    // Popping first leaves m_names holding the path from the root to the parent, which
    // ReopenFromRoot walks.
    m_parents.pop_back();
    m_names.pop_back();
    int parent = openat(m_fd, "..", kDirFlags);
    struct stat st;
    if (parent >= 0 && fstat(parent, &st) == 0 && st.st_dev == expected.dev && st.st_ino == expected.ino) {
        close(m_fd);
        m_fd = parent;
        return true;
    }
    if (parent >= 0) close(parent);
    // The child was moved elsewhere while it was walked: find the parent
    // again by its names from the root.
    return ReopenFromRoot(expected);
}

bool CDirectoryCursor::ReopenFromRoot(const tagFOLDERID& expected) {
    // A name that no longer opens leaves fd at -1, and the identity check rejects a different
    // folder found under the same names.
    int fd = open(m_strRoot.c_str(), kDirFlags);
    for (const std::string& name : m_names) {
        if (fd < 0) break;
        int next = openat(fd, name.c_str(), kDirFlags | O_NOFOLLOW);
        close(fd);
        fd = next;
    }
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_dev == expected.dev && st.st_ino == expected.ino) {
        close(m_fd);
        m_fd = fd;
        return true;
    }
    if (fd >= 0) close(fd);
    errno = ENOENT;
    return false;
}

int CDirectoryCursor::OpenFile(const std::string& name) {
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    // O_NONBLOCK keeps a FIFO from waiting for a writer; the fstat below then refuses it.
    int fd = openat(m_fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st;
    // The check is made on the opened descriptor, not the name, so the file checked is the file
    // read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}
