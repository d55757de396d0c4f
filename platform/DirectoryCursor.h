// SPDX-License-Identifier: GPL-2.0-or-later
// Directory listing for the folder walk.
//
// The cursor holds exactly one open directory, the one being walked, and
// reaches children with openat() and parents through "..". A walk is
// therefore bounded neither by PATH_MAX (4096) nor by the descriptor limit,
// however deep the tree. Each listing is read whole when a folder is
// entered, so the parent's place survives while a child is walked.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct tagDIRENTRY {
    std::string strName;         // raw bytes as the file system gives them
    std::uint32_t dwAttributes;  // FILE_ATTRIBUTE_* bits
};

class CDirectoryCursor {
public:
    CDirectoryCursor() = default;
    virtual ~CDirectoryCursor();
    CDirectoryCursor(const CDirectoryCursor&) = delete;
    CDirectoryCursor& operator=(const CDirectoryCursor&) = delete;

    // Makes path the current folder. False, with errno set, when it is not
    // a folder that can be opened.
    virtual bool OpenRoot(const std::string& path);

    // The current folder's entries in file-system order, "." and ".."
    // included (as directories). Symbolic links to files read as files;
    // links to folders, FIFOs, sockets and devices carry
    // FILE_ATTRIBUTE_SYSTEM so they are neither entered nor opened.
    virtual bool ReadListing(std::vector<tagDIRENTRY>& entries);

    // Moves into the child folder name. On failure (errno set) the cursor
    // stays where it was.
    virtual bool Enter(const std::string& name);

    // Moves back to the folder Enter() came from. False when that folder
    // can no longer be found (moved away during the walk).
    virtual bool Leave();

    // Opens the file name of the current folder for reading: a descriptor,
    // or -1 with errno set. Anything but a regular file is refused, so a
    // FIFO swapped in after the listing cannot block the walk.
    virtual int OpenFile(const std::string& name);

    // Releases the open folder; the cursor is empty afterwards.
    void Close();

private:
    struct tagFOLDERID {
        dev_t dev;
        ino_t ino;
    };
    bool ReopenFromRoot(const tagFOLDERID& expected);

    int m_fd = -1;
    std::string m_strRoot;
    std::vector<tagFOLDERID> m_parents;  // identity of each folder above
    std::vector<std::string> m_names;    // names taken from the root down
};
