// SPDX-License-Identifier: GPL-2.0-or-later
// The folder chooser, behind a seam so that tests choose without a dialog.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

class CFolderChooser {
public:
    // Lets the user pick a folder (folders only). The path comes back as the
    // file system's own bytes; nothing when the user cancels.
    static std::optional<std::string> Choose(QWidget* parent, const QString& title);

    // Test seam: the next Choose returns this without showing a dialog
    // (std::nullopt: as if cancelled).
    static void SetNextFolder(std::optional<std::string> folder);
};
