// SPDX-License-Identifier: GPL-2.0-or-later
// The window's side of the scan worker: runs ScanThreadProc on a thread of
// its own and turns the worker's calls into signals emitted on the
// user-interface thread. Each notification is handed over synchronously:
// the worker waits until the window has handled it (also from inside a
// message box's event loop), and the path it carries is a copy.
//
// A plain blocking queued call costs two thread wake-ups per file, which
// made a scan of many small files several times slower than the walk. So
// the hand-over goes through one slot: the worker fills it and wakes the
// window with a queued call only when the window is not already draining;
// the window, once woken, keeps taking notifications for as long as they
// come quickly, then returns to its event loop.
#pragma once

#include "ScanOwner.h"

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

class CScanAdapter : public QObject, public IScanOwner {
    Q_OBJECT

public:
    // stopFlag is the window's stop request; it outlives the adapter.
    CScanAdapter(std::atomic<bool>& stopFlag, QObject* parent = nullptr);
    // Waits for a worker that is still running (see WaitForWorker).
    ~CScanAdapter() override;

    // Starts a worker on folder. False when the thread could not be made;
    // then nothing runs and no signal comes.
    bool Start(const std::string& folder);
    bool IsRunning() const { return m_bRunning.load(); }

    // Asks a running worker to stop and handles events until it has ended,
    // so its last blocking notifications are still delivered.
    void WaitForWorker();

    // Test seam: how the worker's thread is made. The starter may throw
    // std::system_error, as std::thread does when no thread can be had.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;
    void SetThreadStarter(ThreadStarter starter);

    // IScanOwner, called on the worker's thread.
    std::string GetScanPath() override;
    std::atomic<bool>& StopScanFlag() override { return m_bStopScan; }
    void EnableStartButton(bool bEnable) override;
    void SendScanNotify(const char* pszPath, long lParam) override;

signals:
    // Emitted on the adapter's (the user-interface) thread.
    void scanNotify(const QByteArray& path, long lParam);
    void startButtonEnabled(bool bEnable);
    // The worker has returned; emitted on the user-interface thread.
    void finished();

private:
    // The worker's calls arrive here on the user-interface thread. They are
    // invoked by name so that everything the worker hands over is plain data
    // written before the hand-over (see ReleaseToOtherThread).
    Q_INVOKABLE void DrainScanNotify();
    Q_INVOKABLE void DeliverStartButton(bool bEnable);
    Q_INVOKABLE void DeliverFinished();

    void JoinFinished();
    // Qt's queued calls already order the two threads' accesses; these
    // make that order explicit where thread checkers can see it.
    void ReleaseToOtherThread() { m_nHandoff.fetch_add(1, std::memory_order_acq_rel); }
    void AcquireFromOtherThread() { (void)m_nHandoff.load(std::memory_order_acquire); }

    std::atomic<bool>& m_bStopScan;
    std::string m_strScanPath;  // written before the worker starts, then only read
    std::atomic<bool> m_bRunning{false};
    std::atomic<unsigned> m_nHandoff{0};

    // The notification slot. The worker writes path and code, then sets
    // the state to posted; the window reads them and sets it to handled.
    enum : int { kSlotEmpty, kSlotPosted, kSlotHandled };
    QByteArray m_slotPath;
    long m_slotCode = 0;
    std::atomic<int> m_slotState{kSlotEmpty};
    std::atomic<bool> m_bDraining{false};  // the window is taking notifications
    bool m_bHandling = false;              // a notification is being handled (box open inside it)
    std::thread m_thread;
    ThreadStarter m_starter;
};
