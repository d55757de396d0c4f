// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScanWorker.h"

#include "DirectoryCursor.h"
#include "FileAttributes.h"
#include "ScanNotify.h"
#include "TrojanContent.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace {

// The read limit and its terminating zero, rounded up to whole pages.
constexpr std::size_t kBufferSize = (SCAN_READ_LIMIT + 1 + 4095) / 4096 * 4096;

// One level of the walk: the listing of a folder, read whole when the
// folder was entered, and how far the walk has come in it.
struct tagWALKLEVEL {
    std::vector<tagDIRENTRY> entries;
    std::size_t nNext = 0;
    std::size_t nPathLength = 0;  // of the folder's path in the shared path buffer
};

void AppendName(std::string& path, const std::string& name) {
    if (path.empty() || path.back() != '/') path.push_back('/');
    path += name;
}

void ScanOneFile(IScanOwner& owner, CDirectoryCursor& cursor, const std::string& path, const std::string& name) {
    owner.SendScanNotify(path.c_str(), SCAN_NOTIFY_FILE);
    const int fd = cursor.OpenFile(name);
    if (fd < 0) {
        owner.OnScanProblem(path.c_str(), ScanProblem::FileNotOpened, errno);
        return;
    }
    std::FILE* fp = fdopen(fd, "rb");
    if (!fp) {
        const int err = errno;
        close(fd);
        owner.OnScanProblem(path.c_str(), ScanProblem::FileNotOpened, err);
        return;
    }
    tagSCANFILERESULT result;
    ScanFile(fp, result);
    owner.OnFileRead(result.nBytesRead);
    if (result.nReadErrno != 0) owner.OnScanProblem(path.c_str(), ScanProblem::FileNotRead, result.nReadErrno);
    if (result.bSuspicious) owner.SendScanNotify(path.c_str(), SCAN_NOTIFY_FOUND);
}

}  // namespace

std::uint32_t ScanThreadProc(void* pParam) {
    auto& owner = *static_cast<IScanOwner*>(pParam);
    owner.EnableStartButton(false);
    owner.StopScanFlag().store(false);
    const std::string folder = owner.GetScanPath();
    ScanFolder(owner, folder.c_str());
    owner.SendScanNotify(nullptr, SCAN_NOTIFY_DONE);
    owner.EnableStartButton(true);
    return 1;
}

void ScanFolder(IScanOwner& owner, const char* pszFolder) {
    CDirectoryCursor cursor;
    ScanFolder(owner, pszFolder, cursor);
}

void ScanFolder(IScanOwner& owner, const char* pszFolder, CDirectoryCursor& cursor) {
    const std::atomic<bool>& stop = owner.StopScanFlag();
    std::string path = pszFolder ? pszFolder : "";
    if (!cursor.OpenRoot(path)) {
        owner.OnScanProblem(path.c_str(), ScanProblem::FolderNotListed, errno);
        return;
    }

    std::vector<tagWALKLEVEL> levels(1);
    levels.back().nPathLength = path.size();
    if (!cursor.ReadListing(levels.back().entries))
        owner.OnScanProblem(path.c_str(), ScanProblem::FolderNotListed, errno);

    while (!levels.empty()) {
        tagWALKLEVEL& level = levels.back();
        if (level.nNext == level.entries.size()) {
            levels.pop_back();
            if (levels.empty()) break;
            path.resize(levels.back().nPathLength);
            if (!cursor.Leave()) {
                owner.OnScanProblem(path.c_str(), ScanProblem::WalkAbandoned, errno);
                break;
            }
            continue;
        }
        if (stop.load(std::memory_order_relaxed)) break;

        const tagDIRENTRY& entry = level.entries[level.nNext++];
        path.resize(level.nPathLength);
        if (entry.dwAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (entry.strName == "." || entry.strName == "..") continue;
            AppendName(path, entry.strName);
            if (!cursor.Enter(entry.strName)) {
                owner.OnScanProblem(path.c_str(), ScanProblem::FolderNotListed, errno);
                continue;
            }
            tagWALKLEVEL child;
            child.nPathLength = path.size();
            if (!cursor.ReadListing(child.entries))
                owner.OnScanProblem(path.c_str(), ScanProblem::FolderNotListed, errno);
            levels.push_back(std::move(child));  // level is invalid from here on
            continue;
        }
        if (entry.dwAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
        AppendName(path, entry.strName);
        ScanOneFile(owner, cursor, path, entry.strName);
    }
    cursor.Close();
}

bool ScanFile(std::FILE* fp) {
    tagSCANFILERESULT result;
    return ScanFile(fp, result);
}

bool ScanFile(std::FILE* fp, tagSCANFILERESULT& result) {
    result = {};
    if (!fp) return false;
    // The whole read goes straight into the buffer: no stdio buffer, one
    // read call for a file that is all there.
    setvbuf(fp, nullptr, _IONBF, 0);

    // Sizes are 64-bit: a file of 4 GiB + 10 bytes is still read up to the
    // limit. A regular file tells its size without seeking; anything else
    // is asked by seeking to its end.
    long long size = -1;
    struct stat st;
    if (fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode)) {
        size = st.st_size;
    } else if (fseeko(fp, 0, SEEK_END) == 0) {
        size = ftello(fp);
        fseeko(fp, 0, SEEK_SET);
    }
    if (size == 0) {
        fclose(fp);
        return false;
    }
    if (size < 0 || size > SCAN_READ_LIMIT) size = SCAN_READ_LIMIT;
    // One buffer per thread, reused file after file (a fresh mebibyte per
    // file would cost page faults), page-aligned like the page cache, so
    // the kernel's copy into it runs at full speed.
    thread_local std::unique_ptr<char, decltype(&std::free)> buffer(nullptr, &std::free);
    if (!buffer) buffer.reset(static_cast<char*>(std::aligned_alloc(4096, kBufferSize)));
    if (!buffer) {
        fclose(fp);
        result.nReadErrno = ENOMEM;
        return false;
    }
    const std::size_t got = fread(buffer.get(), 1, static_cast<std::size_t>(size), fp);
    if (ferror(fp)) result.nReadErrno = errno ? errno : EIO;
    fclose(fp);
    result.nBytesRead = static_cast<std::int64_t>(got);
    if (got == 0) return false;

    buffer.get()[got] = '\0';
    result.bSuspicious = CheckTrojanContent(buffer.get(), got);
    return result.bSuspicious;
}
