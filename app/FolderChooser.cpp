// SPDX-License-Identifier: GPL-2.0-or-later
#include "FolderChooser.h"

#include <QFile>
#include <QFileDialog>
#include <deque>

namespace {
// One process-wide queue, created on first use and shared by Choose and SetNextFolder.
std::deque<std::optional<std::string>>& NextFolders() {
    static std::deque<std::optional<std::string>> folders;
    return folders;
}
}  // namespace

std::optional<std::string> CFolderChooser::Choose(QWidget* parent, const QString& title) {
    auto& next = NextFolders();
    // Queued folders are taken first in, first out, before any dialog is shown; a queued
    // std::nullopt comes back as a cancel.
    if (!next.empty()) {
        std::optional<std::string> folder = std::move(next.front());
        next.pop_front();
        return folder;
    }
    const QString dir = QFileDialog::getExistingDirectory(parent, title, QString(), QFileDialog::ShowDirsOnly);
    // The dialog returns an empty string when it is cancelled.
    if (dir.isEmpty()) return std::nullopt;
    // encodeName gives the path's bytes in the file system's local encoding.
    return QFile::encodeName(dir).toStdString();
}

void CFolderChooser::SetNextFolder(std::optional<std::string> folder) { NextFolders().push_back(std::move(folder)); }
