// SPDX-License-Identifier: GPL-2.0-or-later
// Deleting a listed file the way the result list does it.
#pragma once

#include <string>

// Gives a read-only file (owner without write permission) its owner write
// permission back, then unlinks path. A symbolic link loses the link, never
// its target, and its target's permissions are left alone. True when nothing
// is at path afterwards (deleted now or already missing); false when
// something still is (no permission on the folder, a folder in the way).
bool RemoveFileClearingReadOnly(const std::string& path);
