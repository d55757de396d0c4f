// SPDX-License-Identifier: GPL-2.0-or-later
#include "AppTestSupport.h"

#include "FolderChooser.h"
#include "ScanAdapter.h"
#include "ScanNotify.h"
#include "TorvaneDlg.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

CTempSite::CTempSite() = default;

// QFile::encodeName gives the path in the local 8-bit file-name encoding, the same raw bytes the
// walk reports and the list stores, so tests can compare paths with plain string equality.
std::string CTempSite::Path() const { return QFile::encodeName(m_dir.path()).toStdString(); }

std::string CTempSite::Add(const QString& relative, const char* content) {
    // Missing parent folders are created first, so a relative name such as "sub/x.asp" works; if
    // the file cannot be opened it is simply not written, and the raw path is still returned.
    const QString full = m_dir.filePath(relative);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
    return QFile::encodeName(full).toStdString();
}

void CTempSite::AddCleanFiles(int n) {
    // Names are zero-padded to three digits: i = 7 gives "f007.asp", while n above 1000 would give
    // four-digit names.
    for (int i = 0; i < n; ++i) Add(QStringLiteral("f%1.asp").arg(i, 3, 10, QLatin1Char('0')), kCleanPage);
}

// Paths in refuseToRemove report failure and leave the disk untouched. A path lstat cannot find
// counts as removed, so an already deleted file is no failure. Owner write permission is added
// before unlink so read-only files (chmod 0444 in the tests) go too. The result is whether the
// entry is really gone, not what unlink returned.
bool CRecordingDesktop::RemoveFile(const std::string& rawPath) {
    if (std::find(refuseToRemove.begin(), refuseToRemove.end(), rawPath) != refuseToRemove.end()) return false;
    struct stat st {};
    if (lstat(rawPath.c_str(), &st) != 0) return true;   // already gone
    chmod(rawPath.c_str(), st.st_mode | S_IWUSR);
    unlink(rawPath.c_str());
    return lstat(rawPath.c_str(), &st) != 0;
}

void CRecordingDesktop::ShowInFileManager(const std::string& rawPath) {
    shown.push_back(rawPath);
    // onShow runs while the window's command is still in progress, so a test can look at the
    // window's state at that moment.
    if (onShow) onShow();
}

int CRecordingDesktop::OpenAddress(const QString& address) {
    opened << address;
    return 42;
}

// Only records the delay, so tests never actually wait.
void CRecordingDesktop::Sleep(int ms) { sleeps.push_back(ms); }

// DirectConnection runs the lambda on the worker's thread during the synchronous notify, before
// the walk goes on, so events are kept in walk order. The mutex is needed because the test thread
// reads m_events while the worker may still be appending.
CNotifyRecorder::CNotifyRecorder(CTorvaneDlg& dlg) {
    // In the order the walk reports, while the worker waits.
    QObject::connect(
        &dlg.ScanAdapter(), &CScanAdapter::scanNotify, &dlg.ScanAdapter(),
        [this](const QByteArray& path, long code) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.emplace_back(code, path.toStdString());
        },
        Qt::DirectConnection);
}

std::vector<std::string> CNotifyRecorder::Found() const {
    // Found() and FileCount() work on the list under the lock, so each sees a consistent state
    // even while a scan is running.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> found;
    for (const auto& [code, path] : m_events)
        if (code == SCAN_NOTIFY_FOUND) found.push_back(path);
    return found;
}

int CNotifyRecorder::FileCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(),
                                          [](const auto& e) { return e.first == SCAN_NOTIFY_FILE; }));
}

// Widgets are looked up by objectName; either function returns null if the window has no such
// child.
QPushButton* Button(CTorvaneDlg& dlg, const char* name) { return dlg.findChild<QPushButton*>(QLatin1String(name)); }
QLabel* Label(CTorvaneDlg& dlg, const char* name) { return dlg.findChild<QLabel*>(QLatin1String(name)); }

void ChooseFolder(CTorvaneDlg& dlg, const std::string& folder) {
    // The folder is handed to the chooser before the click, because the click handler is what asks
    // the chooser for a folder.
    CFolderChooser::SetNextFolder(folder);
    QTest::mouseClick(Button(dlg, "browseButton"), Qt::LeftButton);
}

bool WaitForScanEnd(CTorvaneDlg& dlg, int timeoutMs) {
    QPushButton* start = Button(dlg, "startButton");
    // Both conditions are required: ScanThreadProc enables Start only as its last step, after
    // SCAN_NOTIFY_DONE. qWaitFor keeps processing events while it polls, and the final
    // processEvents delivers anything still queued before the test inspects the window.
    const bool ended = QTest::qWaitFor([&] { return !dlg.ScanAdapter().IsRunning() && start->isEnabled(); }, timeoutMs);
    QCoreApplication::processEvents();
    return ended;
}

bool RunScan(CTorvaneDlg& dlg, int timeoutMs) {
    QTest::mouseClick(Button(dlg, "startButton"), Qt::LeftButton);
    return WaitForScanEnd(dlg, timeoutMs);
}
