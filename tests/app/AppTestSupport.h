// SPDX-License-Identifier: GPL-2.0-or-later
// Fixtures for the window tests: throw-away site folders, a recording
// desktop, and running a scan to its end from the real Start button.
#pragma once

#include "DesktopServices.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class CTorvaneDlg;
class QLabel;
class QPushButton;

// A line every signature set flags (an eval of request data).
inline constexpr const char* kShellPage = "<% eval request(\"cmd\") %>\n";
inline constexpr const char* kCleanPage = "<html><body>hello</body></html>\n";

class CTempSite {
public:
    CTempSite();
    bool IsValid() const { return m_dir.isValid(); }
    std::string Path() const;                 // raw bytes, no trailing '/'
    std::string Add(const QString& relative, const char* content);   // returns the raw path
    // n clean files named f000.asp ... in the folder itself.
    void AddCleanFiles(int n);

private:
    QTemporaryDir m_dir;
};

// Records what the window asks of the desktop; removing files is real.
class CRecordingDesktop : public IDesktopServices {
public:
    bool RemoveFile(const std::string& rawPath) override;
    void ShowInFileManager(const std::string& rawPath) override;
    int OpenAddress(const QString& address) override;
    void Sleep(int ms) override;

    std::vector<std::string> shown;
    QStringList opened;
    std::vector<int> sleeps;
    std::vector<std::string> refuseToRemove;   // these stay on disk
    std::function<void()> onShow;              // runs inside each ShowInFileManager
};

// Everything the worker reported, in order, as seen on its own thread.
class CNotifyRecorder {
public:
    explicit CNotifyRecorder(CTorvaneDlg& dlg);
    std::vector<std::string> Found() const;
    int FileCount() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::pair<long, std::string>> m_events;
};

QPushButton* Button(CTorvaneDlg& dlg, const char* name);
QLabel* Label(CTorvaneDlg& dlg, const char* name);
// Chooses folder through the real "..." button.
void ChooseFolder(CTorvaneDlg& dlg, const std::string& folder);
// Clicks Start and waits until the worker has ended and Start is enabled.
bool RunScan(CTorvaneDlg& dlg, int timeoutMs = 20000);
// Waits for the running worker to end.
bool WaitForScanEnd(CTorvaneDlg& dlg, int timeoutMs = 20000);
