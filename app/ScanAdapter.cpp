// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScanAdapter.h"

#include "ScanWorker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <system_error>

CScanAdapter::CScanAdapter(std::atomic<bool>& stopFlag, QObject* parent)
    : QObject(parent), m_bStopScan(stopFlag) {
    setObjectName(QStringLiteral("scanAdapter"));
}

CScanAdapter::~CScanAdapter() {
    WaitForWorker();
    JoinFinished();
}

bool CScanAdapter::Start(const std::string& folder) {
    JoinFinished();
    m_strScanPath = folder;
    m_bRunning.store(true);
    auto body = [this] {
        ScanThreadProc(static_cast<IScanOwner*>(this));
        m_bRunning.store(false);
        ReleaseToOtherThread();
        QMetaObject::invokeMethod(this, "DeliverFinished", Qt::QueuedConnection);
    };
    try {
        m_thread = m_starter ? m_starter(body) : std::thread(body);
    } catch (const std::system_error&) {
        m_bRunning.store(false);
        return false;
    }
    return true;
}

void CScanAdapter::WaitForWorker() {
    if (!m_bRunning.load()) return;
    m_bStopScan.store(true);
    while (m_bRunning.load()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void CScanAdapter::JoinFinished() {
    // A worker that is no longer running has only its return left to do,
    // so this join never waits for a scan.
    if (m_thread.joinable()) m_thread.join();
}

void CScanAdapter::SetThreadStarter(ThreadStarter starter) { m_starter = std::move(starter); }

std::string CScanAdapter::GetScanPath() { return m_strScanPath; }

void CScanAdapter::EnableStartButton(bool bEnable) {
    ReleaseToOtherThread();
    QMetaObject::invokeMethod(this, "DeliverStartButton", Qt::QueuedConnection, Q_ARG(bool, bEnable));
}

void CScanAdapter::SendScanNotify(const char* pszPath, long lParam) {
    const QByteArray path = pszPath ? QByteArray(pszPath) : QByteArray();
    ReleaseToOtherThread();
    QMetaObject::invokeMethod(this, "DeliverScanNotify", Qt::BlockingQueuedConnection, Q_ARG(QByteArray, path),
                              Q_ARG(long, lParam));
    AcquireFromOtherThread();
}

void CScanAdapter::DeliverScanNotify(const QByteArray& path, long lParam) {
    AcquireFromOtherThread();
    emit scanNotify(path, lParam);
    ReleaseToOtherThread();
}

void CScanAdapter::DeliverStartButton(bool bEnable) {
    AcquireFromOtherThread();
    emit startButtonEnabled(bEnable);
}

void CScanAdapter::DeliverFinished() {
    AcquireFromOtherThread();
    emit finished();
}
