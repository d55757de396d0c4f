// SPDX-License-Identifier: GPL-2.0-or-later
// What the controls ask of the desktop: removing a file, showing a file in
// the file manager, opening a web address and the pause between file-manager
// launches. Tests replace the whole set with a recorder.
#pragma once

#include <QString>
#include <string>

class IDesktopServices {
public:
    virtual ~IDesktopServices();

    // Clears read-only first. True when the file is gone afterwards,
    // deleted now or already missing; false when it is still there.
    virtual bool RemoveFile(const std::string& rawPath) = 0;

    // Opens the file's folder in the file manager with the file selected.
    // The path is used byte for byte, never re-encoded.
    virtual void ShowInFileManager(const std::string& rawPath) = 0;

    // Opens address in the web browser. Above 32 on success, otherwise one
    // of the failure codes that CHyperLink::ReportOpenFailure explains
    // (31: no program for web pages).
    virtual int OpenAddress(const QString& address) = 0;

    // The pause between two file-manager launches.
    virtual void Sleep(int ms) = 0;
};

// The real services of this desktop; lives until the process ends.
IDesktopServices& DefaultDesktopServices();
