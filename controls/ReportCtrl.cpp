// SPDX-License-Identifier: GPL-2.0-or-later
#include "ReportCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStandardItemModel>

CReportCtrl::CReportCtrl(QWidget* parent) : QTreeView(parent), m_pModel(new QStandardItemModel(this)) {
    setModel(m_pModel);
}

CReportCtrl::~CReportCtrl() = default;

bool CReportCtrl::BuildColumns(const QString&) { return false; }
int CReportCtrl::GetColumnCount() const { return m_pModel->columnCount(); }
int CReportCtrl::GetColumnWidth(int nColumn) const { return columnWidth(nColumn); }
bool CReportCtrl::SetColumnWidth(int, int) { return false; }
void CReportCtrl::SetSmallImages(const QPixmap&, const QColor&) {}
int CReportCtrl::GetImageCount() const { return 0; }
bool CReportCtrl::SetItemImage(int, int, int) { return false; }
int CReportCtrl::GetItemImage(int, int) const { return -1; }
void CReportCtrl::EnableCheckBoxes() {}
void CReportCtrl::SetExtendedStyle(std::uint32_t dwExStyle) { m_dwExStyle = dwExStyle; }
int CReportCtrl::InsertRow(int, const std::string&) { return -1; }
bool CReportCtrl::SetCellText(int, int, const std::string&) { return false; }
std::string CReportCtrl::GetItemRawText(int, int) const { return {}; }
QString CReportCtrl::GetItemText(int, int) const { return {}; }
int CReportCtrl::GetItemCount() const { return m_pModel->rowCount(); }
const tagROWCOLORS* CReportCtrl::GetRowColors(int) const { return nullptr; }
std::uint32_t CReportCtrl::GetItemStateBits(int) const { return 0; }
bool CReportCtrl::SetItemStateBits(int, std::uint32_t) { return false; }
bool CReportCtrl::GetCheck(int) const { return false; }
bool CReportCtrl::SetCheck(int, bool) { return false; }
int CReportCtrl::CountItems(std::uint32_t) const { return 0; }
int CReportCtrl::DeleteItems(std::uint32_t, std::vector<std::string>*) { return 0; }
int CReportCtrl::ExploreCheckedItems() { return 0; }
void CReportCtrl::SetDesktopServices(IDesktopServices* pServices) { m_pServices = pServices; }
void CReportCtrl::SortByColumn(int, int) {}
bool CReportCtrl::SortRange(int, int) { return false; }
int CReportCtrl::CompareCells(int, int) const { return 0; }
QRect CReportCtrl::CheckBoxRect(int) const { return {}; }
void CReportCtrl::mousePressEvent(QMouseEvent* event) { QTreeView::mousePressEvent(event); }
void CReportCtrl::mouseDoubleClickEvent(QMouseEvent* event) { QTreeView::mouseDoubleClickEvent(event); }
void CReportCtrl::keyPressEvent(QKeyEvent* event) { QTreeView::keyPressEvent(event); }
