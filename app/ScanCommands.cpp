// SPDX-License-Identifier: GPL-2.0-or-later
// Choosing the folder, starting and stopping a scan, and closing the window.
#include "TorvaneDlg.h"

#include "FolderChooser.h"
#include "MessageBox.h"
#include "ReportCtrl.h"
#include "ScanAdapter.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kCaption = QStringLiteral("Kestrune-网站杀毒");

// The root folder, or anything as short as a drive root, is no web site.
bool IsAcceptableScanFolder(const std::string& path) { return path.size() > 3 && path != "/"; }

}  // namespace

void CTorvaneDlg::OnBrowseFolder() {
    const std::optional<std::string> chosen = CFolderChooser::Choose(this, QStringLiteral("选择要扫描的文件夹"));
    if (!chosen) return;
    if (IsAcceptableScanFolder(*chosen)) {
        m_strScanPath = *chosen;
        UpdateData();
    } else {
        CMessageBox::Show(this, QStringLiteral("请选择网站所在的目录"), kCaption, CMessageBox::Information,
                          CMessageBox::Ok);
    }
}

void CTorvaneDlg::OnStartScan() {
    if (m_strScanPath.empty()) return;
    // Start is disabled here, before the worker exists, so that neither a
    // second Start nor a close request can slip in before the worker's own
    // first step.
    if (IsScanning()) return;
    m_btnStart->setEnabled(false);

    m_nTotalFiles = 0;
    m_nFoundFiles = 0;
    m_listResult->DeleteItems(ITEM_STATE_ALL);
    m_staticTotal->setText(QStringLiteral("0"));
    m_staticFound->setText(QStringLiteral("0"));
    m_btnBrowse->setEnabled(false);
    m_btnActions->setEnabled(false);

    HoldScanDisplay(true);
    if (!m_pScanAdapter->Start(m_strScanPath)) {
        HoldScanDisplay(false);
        m_btnBrowse->setEnabled(true);
        m_btnStart->setEnabled(true);
        CMessageBox::Show(this, QStringLiteral("无法启动扫描，请稍后再试"), kCaption, CMessageBox::Warning,
                          CMessageBox::Ok);
    }
}

void CTorvaneDlg::OnStopScan() { m_bStopScan.store(true); }

bool CTorvaneDlg::RefuseWhileScanning() {
    if (!IsScanning()) return false;
    CMessageBox::Show(this, QStringLiteral("请先停止扫描"), kCaption, CMessageBox::Warning, CMessageBox::Ok);
    return true;
}

bool CTorvaneDlg::OnClose() {
    if (RefuseWhileScanning()) return false;
    if (m_nFoundFiles > 0 &&
        CMessageBox::Show(this, QStringLiteral("已发现可疑木马文件，建议退出前进行清理，确实要退出吗？"), kCaption,
                          CMessageBox::Question, CMessageBox::YesNo) != CMessageBox::AnswerYes)
        return false;
    return true;
}

void CTorvaneDlg::closeEvent(QCloseEvent* event) {
    if (!OnClose()) {
        event->ignore();
        return;
    }
    m_bCloseApproved = true;
    QDialog::closeEvent(event);
    m_bCloseApproved = false;
}

// Escape and Enter end a dialog without the close request's questions; they
// are refused during a scan exactly as the close request is, because the
// worker still uses this window.
void CTorvaneDlg::reject() {
    if (!m_bCloseApproved && RefuseWhileScanning()) return;
    QDialog::reject();
}

void CTorvaneDlg::accept() {
    if (RefuseWhileScanning()) return;
    QDialog::accept();
}
