// SPDX-License-Identifier: GPL-2.0-or-later
// The Actions button and its popup: show the checked files in the file
// manager, delete the checked files, delete every listed file.
#include "TorvaneDlg.h"

#include "MessageBox.h"
#include "RawText.h"
#include "ReportCtrl.h"
#include "ResourceIds.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <memory>

namespace {

const QString kCaption = QStringLiteral("Kestrune-网站杀毒");

// At most this many paths are named in the box; the count covers the rest.
constexpr std::size_t kMaxNamedFailures = 10;

}  // namespace

QMenu* CTorvaneDlg::CreateActionsMenu(QWidget* parent) const {
    auto* popup = new QMenu(QStringLiteral("DELETION"), parent);
    popup->setObjectName(QStringLiteral("actionsMenu"));
    auto add = [popup](int nID, const QString& text) {
        QAction* action = popup->addAction(text);
        action->setData(nID);
    };
    add(ID_OPEN_CONTAINING_FOLDER, QStringLiteral("打开选定文件所在的文件夹"));
    popup->addSeparator();
    add(ID_DELETE_CHECKED, QStringLiteral("删除选定的木马文件"));
    add(ID_DELETE_ALL, QStringLiteral("删除所有的木马文件"));
    return popup;
}

void CTorvaneDlg::OnFileActions() { ShowActionsMenu(this); }

int CTorvaneDlg::ShowActionsMenu(QWidget* pWindow) {
    std::unique_ptr<QMenu> popup(CreateActionsMenu(pWindow));
    return TrackPopupAtCursor(popup.get(), pWindow);
}

int CTorvaneDlg::TrackPopupAtCursor(QMenu* pPopup, QWidget* pWindow) {
    if (pWindow) pWindow->activateWindow();
    QAction* chosen = pPopup->exec(QCursor::pos());
    // The chosen item runs as a command of the window once the popup is gone.
    if (chosen && pWindow) OnCommand(chosen->data().toInt());
    return 0;
}

void CTorvaneDlg::OnCommand(int nID) {
    switch (nID) {
    case ID_OPEN_CONTAINING_FOLDER: OnOpenContainingFolder(); break;
    case ID_DELETE_CHECKED: OnDeleteChecked(); break;
    case ID_DELETE_ALL: OnDeleteAll(); break;
    default: break;
    }
}

void CTorvaneDlg::OnOpenContainingFolder() {
    if (m_listResult->GetItemCount() == 0) return;
    if (m_listResult->CountItems(ITEM_STATE_CHECKED) == 0) {
        CMessageBox::Show(this, QStringLiteral("请先指定文件（在方框上打勾“√”）"), kCaption, CMessageBox::Information,
                          CMessageBox::Ok);
        return;
    }
    m_btnActions->setEnabled(false);
    m_listResult->ExploreCheckedItems();
    m_btnActions->setEnabled(true);
}

void CTorvaneDlg::OnDeleteChecked() {
    if (m_listResult->GetItemCount() == 0) return;
    if (m_listResult->CountItems(ITEM_STATE_CHECKED) == 0) {
        CMessageBox::Show(this, QStringLiteral("请选定文件（在方框上打勾“√”）"), kCaption, CMessageBox::Information,
                          CMessageBox::Ok);
        return;
    }
    if (CMessageBox::Show(this, QStringLiteral("确实要删除选定的文件吗？"), kCaption, CMessageBox::Question,
                          CMessageBox::YesNo) != CMessageBox::AnswerYes)
        return;
    // The rows as they stand after the answer: a running scan may have
    // added findings while the question was open.
    std::vector<std::string> failed;
    m_listResult->DeleteItems(ITEM_STATE_CHECKED, &failed);
    ReportUndeletedFiles(failed);
}

void CTorvaneDlg::OnDeleteAll() {
    if (m_listResult->GetItemCount() == 0) return;
    if (CMessageBox::Show(this, QStringLiteral("确实要删除所有可疑文件吗？"), kCaption, CMessageBox::Question,
                          CMessageBox::YesNo) != CMessageBox::AnswerYes)
        return;
    // Every row's file goes, first row to last. A row whose file is still
    // there afterwards stays listed (with its old tick) and is reported,
    // rather than vanishing as if it had been deleted.
    const int nCount = m_listResult->GetItemCount();
    std::vector<std::pair<std::string, bool>> wasChecked;
    wasChecked.reserve(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        wasChecked.emplace_back(m_listResult->GetItemRawText(i, 0), m_listResult->GetCheck(i));
        m_listResult->SetCheck(i, true);
    }
    std::vector<std::string> failed;
    m_listResult->DeleteItems(ITEM_STATE_CHECKED, &failed);
    for (int i = 0; i < m_listResult->GetItemCount(); ++i) {
        const std::string raw = m_listResult->GetItemRawText(i, 0);
        for (const auto& [path, bChecked] : wasChecked)
            if (path == raw) {
                m_listResult->SetCheck(i, bChecked);
                break;
            }
    }
    ReportUndeletedFiles(failed);
}

void CTorvaneDlg::ReportUndeletedFiles(const std::vector<std::string>& failed) {
    if (failed.empty()) return;
    QStringList lines;
    for (std::size_t i = 0; i < failed.size() && i < kMaxNamedFailures; ++i) lines << DecodeRawText(failed[i]);
    if (failed.size() > kMaxNamedFailures) lines << QStringLiteral("……");
    CMessageBox::Show(this,
                      QStringLiteral("有 %1 个文件未能删除，仍保留在列表中：\n%2")
                          .arg(static_cast<qulonglong>(failed.size()))
                          .arg(lines.join(QLatin1Char('\n'))),
                      kCaption, CMessageBox::Warning, CMessageBox::Ok);
}
