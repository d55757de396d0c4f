// SPDX-License-Identifier: GPL-2.0-or-later
// The result list's mouse rule for check boxes and its space bar.
#include "ReportCtrl.h"

#include "ReportItemDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace {

unsigned MouseMessage(Qt::MouseButton button, bool bDouble) {
    switch (button) {
    case Qt::LeftButton: return bDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case Qt::RightButton: return bDouble ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    case Qt::MiddleButton: return bDouble ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
    default: return 0;
    }
}

}  // namespace

QRect CReportCtrl::CheckBoxRect(int nItem) const {
    if (!(m_dwExStyle & LVS_EX_CHECKBOXES) || nItem < 0 || nItem >= m_pModel->rowCount()) return {};
    const QModelIndex index = m_pModel->index(nItem, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    m_pDelegate->initStyleOption(&option, index);
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

void CReportCtrl::mousePressEvent(QMouseEvent* event) { HandleCheckMouse(event, false); }

void CReportCtrl::mouseDoubleClickEvent(QMouseEvent* event) { HandleCheckMouse(event, true); }

void CReportCtrl::HandleCheckMouse(QMouseEvent* event, bool bDouble) {
    const unsigned message = MouseMessage(event->button(), bDouble);
    const QPoint point = event->position().toPoint();
    const QModelIndex hit = indexAt(point);
    const int row = hit.isValid() ? hit.row() : -1;
    const bool wasChecked = row >= 0 && GetCheck(row);

    if (bDouble) QTreeView::mouseDoubleClickEvent(event);
    else QTreeView::mousePressEvent(event);
    // As a list view does: the left button toggles a box it lands on, on the
    // press and again on the second press of a double click.
    if (event->button() == Qt::LeftButton && row >= 0 && row < GetItemCount() && CheckBoxRect(row).contains(point))
        SetCheck(row, !GetCheck(row));

    if (message == 0 || row < 0 || row >= GetItemCount() || GetCheck(row) == wasChecked) return;
    const QModelIndex index = m_pModel->index(row, 0);
    selectionModel()->clearSelection();
    selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    emit checkClicked(row, message);
}

void CReportCtrl::keyPressEvent(QKeyEvent* event) {
    // The keyboard never toggles a check box.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}
