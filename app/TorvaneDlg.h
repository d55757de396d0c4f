// SPDX-License-Identifier: GPL-2.0-or-later
// CTorvaneDlg: the main window. Choose a web site's folder, scan it with
// live progress, act on the suspicious files it finds.
//
// The handlers live in files by concern: start-up, banner and link area in
// TorvaneDlg.cpp, scan notifications in ScanProgress.cpp, folder/start/
// stop/close in ScanCommands.cpp, the Actions menu in FileActions.cpp.
#pragma once

#include <QByteArray>
#include <QCursor>
#include <QDialog>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CHyperLink;
class CMouseHandStatic;
class CReportCtrl;
class CScanAdapter;
class IDesktopServices;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;

class CTorvaneDlg : public QDialog {
    Q_OBJECT

public:
    explicit CTorvaneDlg(QWidget* parent = nullptr);
    ~CTorvaneDlg() override;

    // The desktop the result list and the link label act on (tests pass a
    // recorder; nullptr = the real one).
    void SetDesktopServices(IDesktopServices* pServices);
    CScanAdapter& ScanAdapter() { return *m_pScanAdapter; }

    bool IsMouseInLinkArea() const { return m_bMouseInLinkArea; }
    bool IsScanning() const;
    const std::string& ScanPath() const { return m_strScanPath; }

public slots:
    // Menu and button commands, named as in the window's message map.
    void OnSysCommand(unsigned nID, long lParam);
    void OnTimer(int nIDEvent);
    void OnScanNotify(const QByteArray& path, long lParam);
    void OnBrowseFolder();
    void OnStartScan();
    void OnStopScan();
    void OnFileActions();
    void OnOpenContainingFolder();
    void OnDeleteChecked();
    void OnDeleteAll();
    // The close request: true when the window may close.
    bool OnClose();

public:
    // The Actions popup (menu 134), built afresh for each use.
    QMenu* CreateActionsMenu(QWidget* parent) const;
    // Runs the command of a popup item.
    void OnCommand(int nID);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void accept() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void PlaceActionsButton();
    void ShowBanner(int nIndex);
    void ShowWindowMenu(const QPoint& globalPos);
    bool IsInLinkArea(const QPoint& pt) const;
    // Data exchange toward the controls: path box and footer.
    void UpdateData();
    void UpdateScanProgress();
    void ShowScanSummary();
    void ReportUndeletedFiles(const std::vector<std::string>& failed);
    int ShowActionsMenu(QWidget* pWindow);
    int TrackPopupAtCursor(QMenu* pPopup, QWidget* pWindow);
    bool RefuseWhileScanning();
    // While a scan runs, the footer and the file count change with every
    // file and the list with every finding; they are repainted on a short
    // timer instead.
    std::array<QWidget*, 3> ScanDisplayWidgets() const;
    void HoldScanDisplay(bool bHold);
    void RefreshScanDisplay();

    // Members in the order of the window's data model.
    const std::uint32_t m_nMaxProgressMarks = 65;
    std::int64_t m_nTotalFiles = 0;
    std::int64_t m_nFoundFiles = 0;
    QRect m_rcList;
    bool m_bMouseInLinkArea = false;
    std::atomic<bool> m_bStopScan{false};
    std::optional<QCursor> m_hHandCursor;
    std::array<QPixmap, 3> m_hBanners;

    QTabWidget* m_tabFrame = nullptr;
    CReportCtrl* m_listResult = nullptr;
    std::string m_strScanPath;              // raw bytes of the chosen folder
    QPushButton* m_btnStart = nullptr;
    QLabel* m_staticTotal = nullptr;
    QLabel* m_staticFound = nullptr;
    QLabel* m_staticFooter = nullptr;
    QString m_strFooter;
    CMouseHandStatic* m_banner = nullptr;
    CHyperLink* m_link = nullptr;

    QLineEdit* m_editScanPath = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    QPushButton* m_btnActions = nullptr;
    QPushButton* m_btnStop = nullptr;
    QTimer* m_timerBanner = nullptr;
    QTimer* m_timerScanDisplay = nullptr;
    QMenu* m_pWindowMenu = nullptr;
    CScanAdapter* m_pScanAdapter = nullptr;
    bool m_bCloseApproved = false;   // the close request passed OnClose
    bool m_bShuttingDown = false;    // the window is going; no more boxes
};
