// SPDX-License-Identifier: GPL-2.0-or-later
// Sorting the result list by a header click. Each row travels whole: its
// cells (text, raw bytes, image), its check box, colour record, selection
// and focus.
#include "ReportCtrl.h"

#include "CellReadings.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <utility>

void CReportCtrl::OnColumnClick(int nColumn) {
    const int ascending = nColumn == m_nSortedColumn ? (m_bAscendingOrder ? 0 : 1) : 1;
    SortByColumn(nColumn, ascending);
}

void CReportCtrl::SortByColumn(int nColumn, int nAscending) {
    if (nColumn < 0 || nColumn >= header()->count()) return;
    if (isHeaderHidden() || !header()->sectionsClickable()) return;
    m_nSortedColumn = nColumn;
    m_bAscendingOrder = nAscending ? 1 : 0;
    SortRange(0, GetItemCount() - 1);
    emit sorted(nColumn, m_bAscendingOrder);
}

int CReportCtrl::CompareCells(int nItemA, int nItemB) const {
    return CompareCellTexts(GetItemRawText(nItemA, m_nSortedColumn), GetItemRawText(nItemB, m_nSortedColumn));
}

void CReportCtrl::SortOrder(std::vector<int>& order, int lo, int hi) const {
    // Partition sort on row numbers. The pivot p is a row number, so each
    // comparison with it reads that row's cell afresh; the rows themselves
    // do not move until the order is known.
    for (;;) {
        int i = lo;
        int j = hi;
        const int p = order[static_cast<std::size_t>((lo + hi) / 2)];
        do {
            if (m_bAscendingOrder) {
                while (i < hi && CompareCells(order[static_cast<std::size_t>(i)], p) < 0) ++i;
                while (j > lo && CompareCells(order[static_cast<std::size_t>(j)], p) > 0) --j;
            } else {
                while (i < hi && CompareCells(order[static_cast<std::size_t>(i)], p) > 0) ++i;
                while (j > lo && CompareCells(order[static_cast<std::size_t>(j)], p) < 0) --j;
            }
            if (j < i) break;
            if (i != j) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        } while (i <= j);
        if (lo < j) SortOrder(order, lo, j);
        if (i >= hi) return;
        lo = i;
    }
}

bool CReportCtrl::SortRange(int nFirst, int nLast) {
    const int rows = GetItemCount();
    if (nFirst >= nLast || nFirst < 0 || nLast < 0 || nFirst >= rows || nLast >= rows) return false;
    const int n = nLast - nFirst + 1;
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) order[static_cast<std::size_t>(k)] = nFirst + k;
    SortOrder(order, 0, n - 1);

    // Snapshot the states, lift the rows out whole, put them back in order.
    std::vector<std::uint32_t> states(static_cast<std::size_t>(n));
    std::vector<QList<QStandardItem*>> taken(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) states[static_cast<std::size_t>(k)] = GetItemStateBits(nFirst + k);
    const bool focusInRange = currentIndex().isValid() && currentIndex().row() >= nFirst && currentIndex().row() <= nLast;
    for (int k = 0; k < n; ++k) taken[static_cast<std::size_t>(k)] = m_pModel->takeRow(nFirst);
    if (focusInRange) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    for (int k = 0; k < n; ++k) {
        const std::size_t from = static_cast<std::size_t>(order[static_cast<std::size_t>(k)] - nFirst);
        m_pModel->insertRow(nFirst + k, taken[from]);
    }
    for (int k = 0; k < n; ++k) {
        const std::size_t from = static_cast<std::size_t>(order[static_cast<std::size_t>(k)] - nFirst);
        SetItemStateBits(nFirst + k, states[from]);
    }
    return true;
}
