// SPDX-License-Identifier: GPL-2.0-or-later
#include "ReportItemDelegate.h"

#include "ReportCtrl.h"

#include <QHeaderView>
#include <QPainter>

// The list pointer is both the Qt parent and the source of image, style and header data for every
// cell drawn.
CReportItemDelegate::CReportItemDelegate(CReportCtrl* pList) : QStyledItemDelegate(pList), m_pList(pList) {}

void CReportItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const int column = index.column();

    const int image = index.data(ReportImageRole).toInt();
    // Column 0 always shows its image; other columns only while LVS_EX_SUBITEMIMAGES is set. An
    // index outside the image list, such as -1, shows none.
    const bool imagesHere = column == 0 || (m_pList->GetExtendedStyle() & LVS_EX_SUBITEMIMAGES);
    if (imagesHere && image >= 0 && image < m_pList->GetImageCount()) {
        option->icon = QIcon(m_pList->SmallImage(image));
        option->decorationSize = m_pList->SmallImage(image).size();
        option->features |= QStyleOptionViewItem::HasDecoration;
    }

    // The colour record sits on column 0 only, so each cell reads its row's record there. Columns
    // past the end of either colour list keep the default colours.
    const QVariant record = index.siblingAtColumn(0).data(ReportRowColorsRole);
    if (record.canConvert<tagROWCOLORS>()) {
        const auto colors = record.value<tagROWCOLORS>();
        if (column < colors.arrTextColor.size()) option->palette.setColor(QPalette::Text, colors.arrTextColor[column]);
        if (column < colors.arrBackColor.size()) option->backgroundBrush = colors.arrBackColor[column];
    }

    // Only the horizontal part of the header's alignment is kept; cells are always centred
    // vertically.
    const QVariant align = m_pList->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    if (align.isValid())
        option->displayAlignment = Qt::Alignment(align.toInt() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

void CReportItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    // Each cell draws only its right and bottom edges, so neighbouring cells together form one
    // grid.
    if (!(m_pList->GetExtendedStyle() & LVS_EX_GRIDLINES)) return;
    const QColor grid = QColor::fromRgb(static_cast<QRgb>(
        m_pList->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, m_pList)));
    // Saving and restoring keeps the grid pen out of later painting.
    painter->save();
    painter->setPen(grid);
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
