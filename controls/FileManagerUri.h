// SPDX-License-Identifier: GPL-2.0-or-later
// file:// URIs built from a path's raw bytes. Every byte outside the
// unreserved set and "/" is percent-encoded, so a GBK name reaches the file
// manager as the very bytes on disk, never re-encoded through a guess.
#pragma once

#include <string>

// A relative path is taken from the current folder.
std::string FileUriFromRawPath(const std::string& rawPath);

// The folder holding rawPath ("/" for a file at the root, "." for a bare name).
std::string ParentFolder(const std::string& rawPath);
