// SPDX-License-Identifier: GPL-2.0-or-later
// What the window shows while a scan runs and when it ends: the counts, the
// progress line in the footer, the findings at the top of the list and the
// summary box.
#include "TorvaneDlg.h"

#include "MakerInfo.h"
#include "MessageBox.h"
#include "RawText.h"
#include "ReportCtrl.h"
#include "ScanNotify.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

void CTorvaneDlg::OnScanNotify(const QByteArray& path, long lParam) {
    switch (lParam) {
    case SCAN_NOTIFY_FILE:
        UpdateScanProgress();
        break;
    case SCAN_NOTIFY_FOUND: {
        if (!m_btnActions->isEnabled()) m_btnActions->setEnabled(true);
        const int nItem = m_listResult->InsertRow(0, path.toStdString());
        if (nItem >= 0) m_listResult->SetItemImage(nItem, 0, 0);
        ++m_nFoundFiles;
        m_staticFound->setText(QString::number(m_nFoundFiles));
        break;
    }
    case SCAN_NOTIFY_DONE:
        HoldScanDisplay(false);
        m_btnBrowse->setEnabled(true);
        m_strFooter = MakerNoticeText();
        UpdateData();
        ShowScanSummary();
        break;
    default:
        break;
    }
}

void CTorvaneDlg::UpdateScanProgress() {
    // The line belongs to the program's run, not to one scan: a new scan
    // goes on with the previous folder's line until the marks run out.
    static std::uint32_t s_nProgressMarks = 0;
    static std::string s_strProgress = m_strScanPath;

    ++s_nProgressMarks;
    ++m_nTotalFiles;
    if (s_nProgressMarks == 1) s_strProgress += '/';
    s_strProgress += '+';
    m_staticFooter->setText(DecodeRawText(s_strProgress));
    if (s_nProgressMarks >= m_nMaxProgressMarks) {
        s_strProgress = m_strScanPath;
        s_nProgressMarks = 0;
    }
    m_staticTotal->setText(QString::number(m_nTotalFiles));
}

std::array<QWidget*, 3> CTorvaneDlg::ScanDisplayWidgets() const {
    return {m_staticFooter, m_staticTotal, m_listResult};
}

void CTorvaneDlg::HoldScanDisplay(bool bHold) {
    for (QWidget* w : ScanDisplayWidgets())
        w->setUpdatesEnabled(!bHold);
    if (bHold)
        m_timerScanDisplay->start();
    else
        m_timerScanDisplay->stop();
}

void CTorvaneDlg::RefreshScanDisplay() {
    // Painting the labels for every file, and the list for every finding,
    // would cost more than the walk itself; 25 times a second looks the
    // same, and scrolling or ticking rows meanwhile shows at the next tick.
    for (QWidget* w : ScanDisplayWidgets()) {
        w->setUpdatesEnabled(true);
        w->repaint();
        w->setUpdatesEnabled(false);
    }
}

void CTorvaneDlg::ShowScanSummary() {
    // While the window is being torn down the worker is only being let out.
    if (m_bShuttingDown) return;
    if (m_nFoundFiles > 0)
        CMessageBox::Show(this,
                          QStringLiteral("扫描完毕，共发现 %1 个疑似木马文件，详见列表").arg(m_nFoundFiles),
                          QStringLiteral("Kestrune木马杀毒"), CMessageBox::Warning, CMessageBox::Ok);
    else
        CMessageBox::Show(this, QStringLiteral("扫描完毕，未发现木马文件"), QStringLiteral("Kestrune-网站杀毒"),
                          CMessageBox::Information, CMessageBox::Ok);
}
