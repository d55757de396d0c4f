// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the result list's cells: each cell in its row's colours, the small
// image in front of the text, the column's alignment and, when asked for,
// grid lines.
#pragma once

#include <QStyledItemDelegate>

class CReportCtrl;

// Where a cell keeps what the list needs beyond its shown text.
enum : int {
    ReportRawTextRole = Qt::UserRole + 1,   // QByteArray: the cell's raw bytes
    ReportRowColorsRole,                    // tagROWCOLORS, on column 0
    ReportImageRole,                        // int: small-image index, -1 none
};

class CReportItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit CReportItemDelegate(CReportCtrl* pList);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    CReportCtrl* m_pList;
};
