// SPDX-License-Identifier: GPL-2.0-or-later
#include "ReportCtrl.h"

#include "HeaderText.h"
#include "RawText.h"
#include "ReportItemDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <QStandardItemModel>

namespace {

// Draws nothing while a bulk change runs; the list is drawn once at the end.
class CLockUpdates {
public:
    // Remembers whether updates were on, so a nested lock leaves them off until the outermost lock
    // ends.
    explicit CLockUpdates(QWidget* w) : m_w(w), m_wasEnabled(w->updatesEnabled()) { m_w->setUpdatesEnabled(false); }
    ~CLockUpdates() { m_w->setUpdatesEnabled(m_wasEnabled); }
    CLockUpdates(const CLockUpdates&) = delete;
    CLockUpdates& operator=(const CLockUpdates&) = delete;

private:
    QWidget* m_w;
    bool m_wasEnabled;
};

// The system's window text and window colours as they are now; a row keeps
// the ones in force when it was added.
QColor WindowTextColor() { return QApplication::palette().color(QPalette::Active, QPalette::Text); }
QColor WindowColor() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }

// The size is passed explicitly, so bytes after an embedded zero are kept.
QByteArray ToBytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// The model and the delegate have this list as their parent and are destroyed with it.
CReportCtrl::CReportCtrl(QWidget* parent)
    : QTreeView(parent), m_pModel(new QStandardItemModel(this)), m_pDelegate(new CReportItemDelegate(this)) {
    setModel(m_pModel);
    setItemDelegate(m_pDelegate);
    // Report view: a flat list of rows, whole rows selected, several at once.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells are never edited in place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setStretchLastSection(false);
    header()->setMinimumSectionSize(0);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    // A header click goes to OnColumnClick.
    connect(header(), &QHeaderView::sectionClicked, this, &CReportCtrl::OnColumnClick);
}

CReportCtrl::~CReportCtrl() = default;

IDesktopServices& CReportCtrl::Services() const { return m_pServices ? *m_pServices : DefaultDesktopServices(); }

void CReportCtrl::SetDesktopServices(IDesktopServices* pServices) { m_pServices = pServices; }

void CReportCtrl::ResetSortState() {
    // -1 means no column is sorted; inserting rows and setting text both call this, so a later
    // sort starts afresh.
    m_nSortedColumn = -1;
    m_bAscendingOrder = 1;
}

QStandardItem* CReportCtrl::ItemAt(int nItem, int nColumn) const {
    // Every per-cell access goes through this bounds check, which gives nullptr for an
    // out-of-range row or column.
    if (nItem < 0 || nItem >= m_pModel->rowCount() || nColumn < 0 || nColumn >= m_pModel->columnCount()) return nullptr;
    return m_pModel->item(nItem, nColumn);
}

// ---- Columns ---------------------------------------------------------------

void CReportCtrl::DeleteAllColumns() {
    // Runs only once the rows are gone, so no colour record needs trimming.
    m_pModel->setColumnCount(0);
}

bool CReportCtrl::BuildColumns(const QString& text) {
    // Rows go first: every row's colour record has one entry per column, and
    // the new columns start from an empty list.
    DeleteItems(ITEM_STATE_ALL);
    // The ALL selector above removes the rows without calling RemoveFile for any of them.
    DeleteAllColumns();

    bool anyColumn = false;
    for (const tagCOLUMNDESC& desc : ParseHeaderText(text)) {
        const int column = m_pModel->columnCount();
        // A column the model refuses is skipped, and the next description takes its position.
        if (!m_pModel->insertColumn(column)) continue;
        auto* headerItem = new QStandardItem(desc.strName);
        headerItem->setTextAlignment(desc.nAlign | Qt::AlignVCenter);
        m_pModel->setHorizontalHeaderItem(column, headerItem);
        // A negative width, as "Name,-5" would give, becomes 0.
        header()->resizeSection(column, desc.nWidth < 0 ? 0 : desc.nWidth);
        anyColumn = true;
    }
    // False when the text describes no column, leaving the list with neither rows nor columns.
    return anyColumn;
}

int CReportCtrl::GetColumnCount() const { return m_pModel->columnCount(); }

int CReportCtrl::GetColumnWidth(int nColumn) const {
    // 0 for a column that does not exist.
    if (nColumn < 0 || nColumn >= m_pModel->columnCount()) return 0;
    return header()->sectionSize(nColumn);
}

bool CReportCtrl::SetColumnWidth(int nColumn, int nWidth) {
    // An unknown column or a negative width is refused and the width is left unchanged.
    if (nColumn < 0 || nColumn >= m_pModel->columnCount() || nWidth < 0) return false;
    header()->resizeSection(nColumn, nWidth);
    return true;
}

// ---- Images and styles -------------------------------------------------------

void CReportCtrl::SetSmallImages(const QPixmap& strip, const QColor& maskColour) {
    constexpr int kImageWidth = 16;
    m_imgSmall.clear();
    // Cuts the strip into 16-pixel slices from the left; a remainder narrower than that is
    // dropped, so a 40-pixel strip gives two images.
    for (int x = 0; x + kImageWidth <= strip.width(); x += kImageWidth) {
        QPixmap image = strip.copy(x, 0, kImageWidth, strip.height());
        // Pixels of the mask colour become transparent.
        image.setMask(image.createMaskFromColor(maskColour, Qt::MaskInColor));
        m_imgSmall.push_back(image);
    }
    setIconSize(QSize(kImageWidth, strip.height()));
    viewport()->update();
}

int CReportCtrl::GetImageCount() const { return static_cast<int>(m_imgSmall.size()); }

QPixmap CReportCtrl::SmallImage(int nImage) const {
    if (nImage < 0 || nImage >= GetImageCount()) return {};
    return m_imgSmall[static_cast<std::size_t>(nImage)];
}

bool CReportCtrl::SetItemImage(int nItem, int nColumn, int nImage) {
    QStandardItem* item = ItemAt(nItem, nColumn);
    if (!item) return false;
    // The image index is not checked against the image list here.
    item->setData(nImage, ReportImageRole);
    return true;
}

int CReportCtrl::GetItemImage(int nItem, int nColumn) const {
    const QStandardItem* item = ItemAt(nItem, nColumn);
    // -1 for a cell that does not exist.
    return item ? item->data(ReportImageRole).toInt() : -1;
}

void CReportCtrl::EnableCheckBoxes() {
    // Adds these bits to the current style rather than replacing it.
    SetExtendedStyle(m_dwExStyle | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES);
}

void CReportCtrl::SetExtendedStyle(std::uint32_t dwExStyle) {
    const bool hadBoxes = m_dwExStyle & LVS_EX_CHECKBOXES;
    m_dwExStyle = dwExStyle;
    const bool hasBoxes = m_dwExStyle & LVS_EX_CHECKBOXES;
    // Check states change only when the check-box bit flips: turning it on resets every row to
    // unchecked, turning it off removes the boxes.
    if (hadBoxes != hasBoxes) {
        for (int row = 0; row < m_pModel->rowCount(); ++row) {
            QStandardItem* first = m_pModel->item(row, 0);
            if (hasBoxes) first->setData(Qt::Unchecked, Qt::CheckStateRole);
            else first->setData(QVariant(), Qt::CheckStateRole);
        }
    }
    // The full-row bit alone decides between row and cell selection.
    setSelectionBehavior((m_dwExStyle & LVS_EX_FULLROWSELECT) ? SelectRows : SelectItems);
    viewport()->update();
}

// ---- Rows --------------------------------------------------------------------

QStandardItem* CReportCtrl::MakeCell(int nColumn) const {
    // The check box is drawn from the check state; the list toggles it
    // itself (see the mouse rule), so the cell is not user-checkable.
    auto* item = new QStandardItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Starts with empty raw bytes, so GetItemRawText gives an empty string until text is set.
    item->setData(QByteArray(), ReportRawTextRole);
    // Column 0 shows image 0 unless told otherwise, as list rows do.
    item->setData(nColumn == 0 ? 0 : -1, ReportImageRole);
    return item;
}

int CReportCtrl::InsertRow(int nIndex, const std::string& strText) {
    ResetSortState();
    // -1 for a negative index or a list with no columns; the sort state has been reset even then.
    if (nIndex < 0 || m_pModel->columnCount() == 0) return -1;
    // An index past the end appends: with 5 rows, index 99 inserts at row 5.
    const int row = qMin(nIndex, m_pModel->rowCount());
    QList<QStandardItem*> items;
    for (int column = 0; column < m_pModel->columnCount(); ++column) items.append(MakeCell(column));

    tagROWCOLORS colors;
    // One colour pair per column, taken from the palette as it is now and stored on the row's
    // column 0 cell.
    for (int column = 0; column < m_pModel->columnCount(); ++column) {
        colors.arrTextColor.append(WindowTextColor());
        colors.arrBackColor.append(WindowColor());
    }
    items[0]->setData(QVariant::fromValue(colors), ReportRowColorsRole);
    if (m_dwExStyle & LVS_EX_CHECKBOXES) items[0]->setData(Qt::Unchecked, Qt::CheckStateRole);
    m_pModel->insertRow(row, items);

    // Text is set only after the row is in the model, because SetCellText finds the cell by
    // position.
    SetCellText(row, 0, strText);
    return row;
}

bool CReportCtrl::SetCellText(int nItem, int nColumn, const std::string& strText) {
    ResetSortState();
    QStandardItem* item = ItemAt(nItem, nColumn);
    if (!item) return false;
    // Both the raw bytes and their decoded form are kept: the bytes for file actions, the text for
    // display.
    item->setData(ToBytes(strText), ReportRawTextRole);
    item->setText(DecodeRawText(strText));
    return true;
}

std::string CReportCtrl::GetItemRawText(int nItem, int nColumn) const {
    const QStandardItem* item = ItemAt(nItem, nColumn);
    if (!item) return {};
    return item->data(ReportRawTextRole).toByteArray().toStdString();
}

QString CReportCtrl::GetItemText(int nItem, int nColumn) const {
    const QStandardItem* item = ItemAt(nItem, nColumn);
    return item ? item->text() : QString();
}

int CReportCtrl::GetItemCount() const { return m_pModel->rowCount(); }

tagROWCOLORS CReportCtrl::GetRowColors(int nItem) const {
    const QStandardItem* item = ItemAt(nItem, 0);
    if (!item) return {};
    // An empty default record when the row does not exist.
    return item->data(ReportRowColorsRole).value<tagROWCOLORS>();
}

// ---- Item states -------------------------------------------------------------

bool CReportCtrl::GetCheck(int nItem) const {
    const QStandardItem* item = ItemAt(nItem, 0);
    // A row without a check state reads as unchecked, as does a missing row.
    return item && item->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

bool CReportCtrl::SetCheck(int nItem, bool bCheck) {
    QStandardItem* item = ItemAt(nItem, 0);
    // Fails while check boxes are off, so this call never makes a box appear.
    if (!item || !(m_dwExStyle & LVS_EX_CHECKBOXES)) return false;
    item->setData(bCheck ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return true;
}

std::uint32_t CReportCtrl::GetItemStateBits(int nItem) const {
    if (nItem < 0 || nItem >= m_pModel->rowCount()) return 0;
    const QModelIndex index = m_pModel->index(nItem, 0);
    // Exactly one bit of each pair is set: selected or unselected, checked or unchecked, focused
    // or unfocused.
    std::uint32_t bits = selectionModel()->isSelected(index) ? ITEM_STATE_SELECTED : ITEM_STATE_UNSELECTED;
    bits |= GetCheck(nItem) ? ITEM_STATE_CHECKED : ITEM_STATE_UNCHECKED;
    bits |= currentIndex().isValid() && currentIndex().row() == nItem ? ITEM_STATE_FOCUSED : ITEM_STATE_UNFOCUSED;
    return bits;
}

bool CReportCtrl::SetItemStateBits(int nItem, std::uint32_t bits) {
    if (nItem < 0 || nItem >= m_pModel->rowCount()) return false;
    const QModelIndex index = m_pModel->index(nItem, 0);
    QItemSelectionModel* selection = selectionModel();
    // asked records whether any known bit was given; with none the call returns false.
    bool asked = false;
    bool ok = true;
    if (bits & ITEM_STATE_SELECTED) {
        asked = true;
        selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (bits & ITEM_STATE_UNSELECTED) {
        asked = true;
        // If both selected and unselected are given, the deselect runs later and wins.
        selection->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    if (bits & ITEM_STATE_CHECKED) {
        asked = true;
        // Only check changes can fail; selection and focus changes always count as done.
        ok = SetCheck(nItem, true) && ok;
    }
    if (bits & ITEM_STATE_UNCHECKED) {
        asked = true;
        ok = SetCheck(nItem, false) && ok;
    }
    if (bits & ITEM_STATE_FOCUSED) {
        asked = true;
        // NoUpdate moves the focus without changing the selection.
        selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    if (bits & ITEM_STATE_UNFOCUSED) {
        asked = true;
        // The focus is cleared only when this row holds it.
        if (currentIndex().isValid() && currentIndex().row() == nItem)
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return asked && ok;
}

bool CReportCtrl::MatchesSelector(int nItem, std::uint32_t selector) const {
    // ITEM_STATE_ALL matches every row, whatever other bits are set.
    if (selector & ITEM_STATE_ALL) return true;
    // Otherwise every requested bit must hold: SELECTED | CHECKED matches only rows that are both.
    return (GetItemStateBits(nItem) & selector) == selector;
}

int CReportCtrl::CountItems(std::uint32_t selector) const {
    const int rows = m_pModel->rowCount();
    // The exact ALL selector counts every row without querying states.
    if (selector == ITEM_STATE_ALL) return rows;
    int count = 0;
    for (int row = 0; row < rows; ++row)
        if (MatchesSelector(row, selector)) ++count;
    return count;
}

// ---- File actions ------------------------------------------------------------

int CReportCtrl::DeleteItems(std::uint32_t selector, std::vector<std::string>* pFailedPaths) {
    int n = m_pModel->rowCount();
    // Drawing stays off until the function returns, whichever return is taken.
    CLockUpdates lock(this);
    if (selector & ITEM_STATE_ALL) {
        // Removing all rows touches no file.
        m_pModel->removeRows(0, n);
        return n;
    }
    int removed = 0;
    if (selector == 0) return 0;
    // i is not advanced after a removal, because the next row moves into position i.
    for (int i = 0; i < n;) {
        if (!MatchesSelector(i, selector)) {
            ++i;
            continue;
        }
        const std::string path = GetItemRawText(i, 0);
        // A row goes only when its file is gone; one that could not be
        // removed stays listed so the user still sees it.
        if (Services().RemoveFile(path)) {
            m_pModel->removeRow(i);
            --n;
            ++removed;
        } else {
            // Failed paths are collected only when the caller passes a vector.
            if (pFailedPaths) pFailedPaths->push_back(path);
            ++i;
        }
    }
    return removed;
}

int CReportCtrl::ExploreCheckedItems() {
    constexpr int kPauseBetweenLaunchesMs = 800;
    const int rows = m_pModel->rowCount();
    int launches = 0;
    CLockUpdates lock(this);
    for (int row = 0; row < rows; ++row) {
        // Only checked rows are shown, each by the raw bytes of its column 0.
        if (!(GetItemStateBits(row) & ITEM_STATE_CHECKED)) continue;
        Services().ShowInFileManager(GetItemRawText(row, 0));
        // Every launch is followed by an 800 ms pause, the last one included.
        Services().Sleep(kPauseBetweenLaunchesMs);
        ++launches;
    }
    return launches;
}
