// SPDX-License-Identifier: GPL-2.0-or-later
// The scan worker: walks a folder tree depth-first in listing order, reads
// every ordinary file and reports through the owner's WM_SCAN_NOTIFY.
#pragma once

#include "ScanOwner.h"

#include <cstdint>
#include <cstdio>

class CDirectoryCursor;

// Thread routine: pParam is the IScanOwner to work for. Disables Start,
// clears the stop flag, walks the owner's scan path, sends
// SCAN_NOTIFY_DONE, enables Start again. Always returns 1.
std::uint32_t ScanThreadProc(void* pParam);

// Walks pszFolder and every folder below it. Hidden and system entries are
// skipped; folders are entered whatever their attributes, but symbolic
// links to folders never. The walk keeps no recursion on the stack and one
// directory open at a time, so any depth the file system allows is walked.
void ScanFolder(IScanOwner& owner, const char* pszFolder);
void ScanFolder(IScanOwner& owner, const char* pszFolder, CDirectoryCursor& cursor);

struct tagSCANFILERESULT {
    bool bSuspicious = false;
    std::int64_t nBytesRead = 0;
    int nReadErrno = 0;  // set when reading failed
};

// Reads up to SCAN_READ_LIMIT bytes of fp (opened "rb"), closes it in every
// case before judging, and returns the classifier's verdict.
bool ScanFile(std::FILE* fp);
bool ScanFile(std::FILE* fp, tagSCANFILERESULT& result);
