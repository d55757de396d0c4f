// SPDX-License-Identifier: GPL-2.0-or-later
// CReportCtrl: the result list. A report-style list with a check box on
// every row, one colour record per row, columns built from a header text,
// rows chosen by state selectors for counting, deleting their files and
// showing them in the file manager, and sorting by a header click.
//
// Each cell keeps the raw bytes it was given (a path exactly as the walk
// read it) and shows a decoded form: UTF-8 when the bytes are valid UTF-8,
// GBK otherwise. Deletion and the file manager always use the raw bytes, so
// a GBK-named file from a Windows site is the file acted on.
#pragma once

#include "DesktopServices.h"
#include "ReportStates.h"
#include "RowColors.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTreeView>
#include <cstdint>
#include <string>
#include <vector>

class QStandardItemModel;
class QStandardItem;
class CReportItemDelegate;

class CReportCtrl : public QTreeView {
    Q_OBJECT

public:
    explicit CReportCtrl(QWidget* parent = nullptr);
    ~CReportCtrl() override;

    // Columns from "name,width,alignment;name,width,alignment;...";
    // alignment 1 centred, 2 right, anything else left. Removes every row
    // and column first. True when at least one column was made.
    bool BuildColumns(const QString& text);
    int GetColumnCount() const;
    int GetColumnWidth(int nColumn) const;
    bool SetColumnWidth(int nColumn, int nWidth);

    // Cuts strip into 16-pixel-wide images; maskColour becomes transparent.
    void SetSmallImages(const QPixmap& strip, const QColor& maskColour);
    int GetImageCount() const;
    QPixmap SmallImage(int nImage) const;
    // Image in front of a cell's text; -1 for none.
    bool SetItemImage(int nItem, int nColumn, int nImage);
    int GetItemImage(int nItem, int nColumn) const;

    // Every row shows a check box from now on.
    void EnableCheckBoxes();
    std::uint32_t GetExtendedStyle() const { return m_dwExStyle; }
    void SetExtendedStyle(std::uint32_t dwExStyle);

    // Inserts a row at nIndex (0 = first; past the end appends) whose
    // column 0 holds strText and shows image 0. Returns its index, or -1
    // when nIndex is negative or the list has no columns.
    int InsertRow(int nIndex, const std::string& strText);
    bool SetCellText(int nItem, int nColumn, const std::string& strText);
    std::string GetItemRawText(int nItem, int nColumn) const;
    QString GetItemText(int nItem, int nColumn) const;
    int GetItemCount() const;

    // A copy of the row's colour record; empty for a row that does not exist.
    tagROWCOLORS GetRowColors(int nItem) const;

    std::uint32_t GetItemStateBits(int nItem) const;
    bool SetItemStateBits(int nItem, std::uint32_t bits);
    bool GetCheck(int nItem) const;
    bool SetCheck(int nItem, bool bCheck);
    int CountItems(std::uint32_t selector) const;

    // With ITEM_STATE_ALL: removes every row, touches no file, returns the
    // number of rows there were. Otherwise removes the file of each matching
    // row, in list order, and the rows whose file is gone afterwards;
    // returns how many rows went. A row whose file is still there stays,
    // and its raw path is appended to *pFailedPaths.
    int DeleteItems(std::uint32_t selector, std::vector<std::string>* pFailedPaths = nullptr);

    // Shows every checked row's file in the file manager, in list order,
    // pausing 800 ms after each. Returns the number of launches.
    int ExploreCheckedItems();

    // nullptr = the real services.
    void SetDesktopServices(IDesktopServices* pServices);

    // Sorting (a header click calls these). nAscending: 1 or 0.
    void SortByColumn(int nColumn, int nAscending);
    bool SortRange(int nFirst, int nLast);
    int CompareCells(int nItemA, int nItemB) const;
    int GetSortedColumn() const { return m_nSortedColumn; }
    int IsAscendingOrder() const { return m_bAscendingOrder; }

    // Where a row's check box is drawn, in viewport coordinates; empty when
    // the row has none.
    QRect CheckBoxRect(int nItem) const;

signals:
    void checkClicked(int nRow, unsigned nMouseMessage);   // WM_REPORT_CHECKCLICKED
    void sorted(int nColumn, int nAscending);              // WM_REPORT_SORTED

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnColumnClick(int nColumn);
    void HandleCheckMouse(QMouseEvent* event, bool bDouble);
    void DeleteAllColumns();
    QStandardItem* ItemAt(int nItem, int nColumn) const;
    QStandardItem* MakeCell(int nColumn) const;
    bool MatchesSelector(int nItem, std::uint32_t selector) const;
    void SortOrder(std::vector<int>& order, int lo, int hi) const;
    IDesktopServices& Services() const;
    void ResetSortState();

    QStandardItemModel* m_pModel = nullptr;
    CReportItemDelegate* m_pDelegate = nullptr;
    IDesktopServices* m_pServices = nullptr;
    std::vector<QPixmap> m_imgSmall;
    std::uint32_t m_dwExStyle = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES;
    int m_nSortedColumn = -1;
    int m_bAscendingOrder = 1;
};
