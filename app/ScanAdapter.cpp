// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScanAdapter.h"

#include "ScanWorker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <chrono>
#include <system_error>

CScanAdapter::CScanAdapter(std::atomic<bool>& stopFlag, QObject* parent) : QObject(parent), m_bStopScan(stopFlag) {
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
    while (m_bRunning.load())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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

namespace {

// How long the window keeps waiting for the next notification before it
// returns to its event loop, and how long it may drain without letting its
// event loop run (painting, input).
constexpr auto kIdleSpin = std::chrono::microseconds(200);
constexpr auto kDrainSlice = std::chrono::milliseconds(15);

// Spinning only pays where the other side runs on another processor.
bool CanSpin() {
    static const bool can = std::thread::hardware_concurrency() > 1;
    return can;
}

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

void CScanAdapter::SendScanNotify(const char* pszPath, long lParam) {
    m_slotPath = pszPath ? QByteArray(pszPath) : QByteArray();
    m_slotCode = lParam;
    m_slotState.store(kSlotPosted);
    if (!m_bDraining.load()) QMetaObject::invokeMethod(this, "DrainScanNotify", Qt::QueuedConnection);

    // The window usually answers within microseconds; sleep only if not.
    if (CanSpin()) {
        for (int i = 0; i < 4000 && m_slotState.load(std::memory_order_acquire) == kSlotPosted; ++i)
            Pause();
    }
    while (m_slotState.load(std::memory_order_acquire) == kSlotPosted)
        m_slotState.wait(kSlotPosted);
    m_slotState.store(kSlotEmpty, std::memory_order_relaxed);
}

void CScanAdapter::DrainScanNotify() {
    // A notification whose handling opened a message box is still being
    // handled; the box's event loop must not deliver it a second time.
    if (m_bHandling) return;
    using Clock = std::chrono::steady_clock;
    const auto sliceEnd = Clock::now() + kDrainSlice;
    m_bDraining.store(true);
    for (;;) {
        if (m_slotState.load() == kSlotPosted) {
            const QByteArray path = m_slotPath;
            const long code = m_slotCode;
            m_bHandling = true;
            emit scanNotify(path, code);
            m_bHandling = false;
            m_slotState.store(kSlotHandled, std::memory_order_release);
            m_slotState.notify_one();
        }
        if (!CanSpin() || Clock::now() >= sliceEnd) break;
        const auto idleEnd = Clock::now() + kIdleSpin;
        while (m_slotState.load() != kSlotPosted && m_bRunning.load() && Clock::now() < idleEnd)
            Pause();
        if (m_slotState.load() != kSlotPosted) break;
    }
    m_bDraining.store(false);
    // A notification posted while draining was ending found the flag still
    // set and woke nobody: take it on the next turn of the event loop.
    if (m_slotState.load() == kSlotPosted) QMetaObject::invokeMethod(this, "DrainScanNotify", Qt::QueuedConnection);
}

void CScanAdapter::DeliverStartButton(bool bEnable) {
    AcquireFromOtherThread();
    emit startButtonEnabled(bEnable);
}

void CScanAdapter::DeliverFinished() {
    AcquireFromOtherThread();
    emit finished();
}
