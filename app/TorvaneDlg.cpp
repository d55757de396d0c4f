// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's start-up, banner, link area and window menu.
#include "TorvaneDlg.h"

#include "AboutDlg.h"
#include "DialogUnits.h"
#include "HyperLink.h"
#include "MakerInfo.h"
#include "MouseHandStatic.h"
#include "RawText.h"
#include "ReportCtrl.h"
#include "ResourceIds.h"
#include "Resources.h"
#include "ScanAdapter.h"
#include "ShellHelper.h"
#include "TrojanKeywords.h"

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

namespace {

// The template's flat buttons: a thin frame instead of a raised one.
const char* const kFlatButtonStyle =
    "QPushButton { border: 1px solid #8c8c8c; border-radius: 2px; background: #f3f3f3; padding: 2px 6px; }"
    "QPushButton:hover { border-color: #2b7bd0; background: #e6f0fb; }"
    "QPushButton:pressed { background: #cfe2f7; }"
    "QPushButton:disabled { color: #9a9a9a; border-color: #c6c6c6; background: #f3f3f3; }";

// A plain-text label, left-aligned and vertically centred at rect. The object name is set only
// when one is given, so the captions created without a name stay anonymous.
QLabel* MakeStatic(QWidget* parent, const QString& text, const QRect& rect, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (name) label->setObjectName(QLatin1String(name));
    return label;
}

// Every button gets the flat style and is not auto-default, so pressing Enter in the window does
// not click whichever button has focus.
QPushButton* MakeButton(QWidget* parent, const QString& text, const QRect& rect, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(rect);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    button->setStyleSheet(QLatin1String(kFlatButtonStyle));
    return button;
}

}  // namespace

// Order matters: the adapter must exist before CreateControls connects its signals, and
// OnInitDialog configures the controls CreateControls made. The adapter is given the window's stop
// flag, an atomic that cannot be copied, so the window and the scan share it.
CTorvaneDlg::CTorvaneDlg(QWidget* parent) : QDialog(parent) {
    InitTorvaneResources();
    setObjectName(QStringLiteral("torvaneDialog"));
    setWindowIcon(LoadAppIcon());
    m_pScanAdapter = new CScanAdapter(m_bStopScan, this);
    CreateControls();
    OnInitDialog();
}

CTorvaneDlg::~CTorvaneDlg() {
    // The worker uses this window until its last step; let it finish first.
    m_bShuttingDown = true;
    // The flag goes up before the wait, so whatever the worker's last steps reach already sees the
    // window as going.
    m_pScanAdapter->WaitForWorker();
}

// The controls of dialog template 102, in template order.
void CTorvaneDlg::CreateControls() {
    // The font comes first because the dialog units are derived from it, and every rectangle below
    // is given in those units.
    const QFont font = DialogFont();
    setFont(font);
    const CDialogUnits du(font);
    setWindowTitle(QStringLiteral("Torvane"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(du.Size(400, 215));
    // Without tracking, move events arrive only while a button is held. The hand cursor and the
    // banner pause need them while the pointer merely hovers.
    setMouseTracking(true);

    m_staticFooter = MakeStatic(this, MakerNoticeText(), du.Rect(6, 205, 383, 8), "footerLabel");
    m_link = new CHyperLink(MakerWebAddress(), this);
    m_link->setObjectName(QStringLiteral("makerLink"));
    m_link->setGeometry(du.Rect(114, 205, 86, 8));
    m_staticFound = MakeStatic(this, QStringLiteral("0"), du.Rect(160, 191, 66, 8), "foundCountLabel");
    m_btnBrowse = MakeButton(this, QStringLiteral("..."), du.Rect(329, 27, 13, 12), "browseButton");
    MakeStatic(this, QStringLiteral("网站所在的文件夹"), du.Rect(8, 18, 68, 8), "folderCaptionLabel");
    m_editScanPath = new QLineEdit(this);
    m_editScanPath->setObjectName(QStringLiteral("folderLineEdit"));
    m_editScanPath->setGeometry(du.Rect(8, 27, 320, 12));
    m_editScanPath->setReadOnly(true);
    m_listResult = new CReportCtrl(this);
    m_listResult->setObjectName(QStringLiteral("resultsView"));
    m_listResult->setGeometry(du.Rect(8, 41, 320, 87));
    m_btnActions = MakeButton(this, QStringLiteral("可疑文件操作"), du.Rect(329, 58, 63, 14), "actionsButton");
    m_btnActions->setEnabled(false);
    m_btnStart = MakeButton(this, QStringLiteral("开始扫描"), du.Rect(8, 132, 68, 21), "startButton");
    m_btnStop = MakeButton(this, QStringLiteral("停止扫描"), du.Rect(79, 132, 68, 21), "stopButton");
    MakeStatic(this, QStringLiteral("总文件个数："), du.Rect(9, 191, 47, 8), "totalCaptionLabel");
    m_staticTotal = MakeStatic(this, QStringLiteral("0"), du.Rect(53, 191, 50, 8), "totalCountLabel");
    MakeStatic(this, QStringLiteral("木马文件个数："), du.Rect(108, 191, 51, 8), "foundCaptionLabel");
    m_banner = new CMouseHandStatic(this);
    m_banner->setObjectName(QStringLiteral("bannerLabel"));
    m_banner->setGeometry(du.Rect(8, 158, 382, 28));
    m_tabFrame = new QTabWidget(this);
    m_tabFrame->setObjectName(QStringLiteral("tabFrame"));
    m_tabFrame->setGeometry(du.Rect(330, 3, 19, 14));
    // The tab control is only a frame behind everything else.
    m_tabFrame->lower();

    // Neither the footer nor the banner (nor the frame behind them) takes
    // pointer input: moves and clicks over them reach the window, which
    // treats them as the link area. The link label keeps its own clicks.
    for (QWidget* w : {static_cast<QWidget*>(m_staticFooter), static_cast<QWidget*>(m_banner),
                       static_cast<QWidget*>(m_tabFrame)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without this, a click on the link would also reach the window's mousePressEvent, which opens
    // the same address for a click over the footer.
    m_link->setAttribute(Qt::WA_NoMousePropagation);
    // The link sits on the footer, which shows the progress line during a
    // scan; it paints its own background so the two texts never mix.
    m_link->setAutoFillBackground(true);
    // raise keeps the link above every sibling, the footer included, whatever the creation order.
    m_link->raise();

    connect(m_btnBrowse, &QPushButton::clicked, this, &CTorvaneDlg::OnBrowseFolder);
    connect(m_btnActions, &QPushButton::clicked, this, &CTorvaneDlg::OnFileActions);
    connect(m_btnStart, &QPushButton::clicked, this, &CTorvaneDlg::OnStartScan);
    connect(m_btnStop, &QPushButton::clicked, this, &CTorvaneDlg::OnStopScan);
    // The adapter emits on this thread, while the worker waits for the call.
    connect(m_pScanAdapter, &CScanAdapter::scanNotify, this, &CTorvaneDlg::OnScanNotify);
    // The adapter drives the Start button's enabled state, and IsScanning reads it back, so the
    // button doubles as the scanning flag.
    connect(m_pScanAdapter, &CScanAdapter::startButtonEnabled, m_btnStart, &QPushButton::setEnabled);
}

void CTorvaneDlg::OnInitDialog() {
    // The window menu's About item (the desktop's own window menu cannot be
    // extended, so the window offers its own: right click or Alt+Space).
    const QString strAboutMenu = LoadResourceString(IDS_ABOUTBOX);
    m_pWindowMenu = new QMenu(this);
    m_pWindowMenu->setObjectName(QStringLiteral("windowMenu"));
    // With no About string the menu stays empty and ShowWindowMenu shows nothing. With one, the
    // menu holds a separator and then the About item.
    if (!strAboutMenu.isEmpty()) {
        m_pWindowMenu->addSeparator();
        QAction* about = m_pWindowMenu->addAction(strAboutMenu);
        about->setObjectName(QStringLiteral("aboutAction"));
        connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX, 0); });
    }
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    // Alt+Space opens the menu at the window's top-left corner, since a key press has no pointer
    // position.
    connect(menuKey, &QShortcut::activated, this, [this] { ShowWindowMenu(mapToGlobal(QPoint(0, 0))); });

    m_hHandCursor = LoadHandCursor();
    m_bMouseInLinkArea = false;
    setWindowTitle(QStringLiteral("Kestrune - 网站杀毒"));

    const QRect client = rect();
    m_tabFrame->addTab(new QWidget, QStringLiteral("选项"));
    // The frame is placed again here, replacing its template rectangle: 8 pixels in from the left,
    // top and right, with its bottom 27 pixels above the window's.
    m_tabFrame->setGeometry(8, 8, client.width() - 16, client.height() - 35);

    // The list is polished first so the style's frame is applied and contentsRect gives the final
    // inner size.
    m_listResult->ensurePolished();
    const QRect rcList = m_listResult->contentsRect();
    m_listResult->BuildColumns(QStringLiteral("检测到的可疑文件,500;"));
    m_listResult->SetSmallImages(LoadBitmap(IDB_LIST_IMAGES), QColor(255, 0, 255));
    // Column 0 is then sized to the inner width read before BuildColumns, replacing the width
    // given in the column string.
    m_listResult->SetColumnWidth(0, rcList.width());
    m_listResult->SetExtendedStyle(m_listResult->GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES |
                                   LVS_EX_FULLROWSELECT);
    m_listResult->EnableCheckBoxes();

    m_strFooter = QStringLiteral(" ") + MakerNoticeText();

    m_link->SetLinkAddress(MakerWebAddress());
    // The link shares the loaded hand cursor; when none was loaded, it loads its own fallback.
    if (m_hHandCursor)
        m_link->SetHandCursor(*m_hHandCursor);
    else
        m_link->LoadFallbackCursor();
    m_link->Attach();

    // The pictures are loaded in the same order as kBannerIds in ShowBanner, so one index picks
    // both the picture and its id.
    m_hBanners = {LoadBitmap(IDB_BANNER_1), LoadBitmap(IDB_BANNER_2), LoadBitmap(IDB_BANNER_3)};
    m_banner->setAlignment(Qt::AlignCenter);
    ShowBanner(1);

    m_timerBanner = new QTimer(this);
    m_timerBanner->setObjectName(QStringLiteral("bannerTimer"));
    connect(m_timerBanner, &QTimer::timeout, this, [this] { OnTimer(ID_TIMER_BANNER); });
    m_timerBanner->start(BANNER_PERIOD_MS);

    m_timerScanDisplay = new QTimer(this);
    m_timerScanDisplay->setObjectName(QStringLiteral("scanDisplayTimer"));
    // Only the interval is set here and the timer is not started. At 40 ms the refresh runs about
    // 25 times a second while the timer is active.
    m_timerScanDisplay->setInterval(40);
    connect(m_timerScanDisplay, &QTimer::timeout, this, &CTorvaneDlg::RefreshScanDisplay);

    // The keyword table is built before the window can start any scan.
    BuildTrojanKeywords();

    // The rectangle is moved to the origin, so only the list's inner width and height survive and
    // its left and top become 0.
    m_rcList = rcList.translated(-rcList.topLeft());
    PlaceActionsButton();
    UpdateData();
}

// Because m_rcList starts at 0,0, the button lands at x = inner width + 20 and y = 85 in window
// coordinates. An inner width of 480 gives (500, 85).
void CTorvaneDlg::PlaceActionsButton() {
    // Beside the list: 20 pixels right of its client width, 85 pixels down.
    m_btnActions->move(m_rcList.left() + m_rcList.width() + 20, m_rcList.top() + 85);
}

void CTorvaneDlg::SetDesktopServices(IDesktopServices* pServices) {
    m_listResult->SetDesktopServices(pServices);
    m_link->SetDesktopServices(pServices);
}

// Returns true while Start is disabled; the adapter's startButtonEnabled signal keeps that button
// in step with the scan.
bool CTorvaneDlg::IsScanning() const { return !m_btnStart->isEnabled(); }

void CTorvaneDlg::UpdateData() {
    // The box gets a decoded copy for display, and m_strScanPath keeps its raw bytes unchanged.
    m_editScanPath->setText(DecodeRawText(m_strScanPath));
    m_staticFooter->setText(m_strFooter);
}

void CTorvaneDlg::OnSysCommand(unsigned nID, long /*lParam*/) {
    // The low four bits are masked off before the comparison, so an id that differs from
    // IDM_ABOUTBOX only in those bits also opens the box.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.exec();
    }
}

void CTorvaneDlg::ShowWindowMenu(const QPoint& globalPos) {
    if (!m_pWindowMenu->actions().isEmpty()) m_pWindowMenu->exec(globalPos);
}

void CTorvaneDlg::contextMenuEvent(QContextMenuEvent* event) {
    QWidget* child = childAt(event->pos());
    // Over the result list or any widget inside it, the default handling runs; anywhere else the
    // window menu opens.
    if (child && (child == m_listResult || m_listResult->isAncestorOf(child))) {
        QDialog::contextMenuEvent(event);
        return;
    }
    ShowWindowMenu(event->globalPos());
}

void CTorvaneDlg::ShowBanner(int nIndex) {
    // The resource ids are in the same order as m_hBanners. nIndex must be 0, 1 or 2, because
    // neither array is bounds-checked here.
    static constexpr int kBannerIds[3] = {IDB_BANNER_1, IDB_BANNER_2, IDB_BANNER_3};
    // Centred in the control: a control smaller than the picture shows its
    // middle, where the pictures keep their content.
    m_banner->setPixmap(m_hBanners[static_cast<std::size_t>(nIndex)]);
    // The shown picture's id is kept as a dynamic property named bannerId.
    m_banner->setProperty("bannerId", kBannerIds[nIndex]);
}

void CTorvaneDlg::OnTimer(int nIDEvent) {
    // Program-lifetime position in the cycle 130, 131, 133; start-up shows
    // 131, so the first tick shows 130.
    static int s_nBannerIndex = 0;
    // While the pointer is over the banner or the footer, the picture holds and the index does not
    // advance; rotation resumes where it stopped.
    if (nIDEvent == ID_TIMER_BANNER && !m_bMouseInLinkArea) {
        ShowBanner(s_nBannerIndex);
        // The index wraps from 2 back to 0. Being static, the position is shared by every window
        // of this class.
        s_nBannerIndex = (s_nBannerIndex + 1) % 3;
    }
}

bool CTorvaneDlg::IsInLinkArea(const QPoint& pt) const {
    // Both rectangles are in window coordinates, matching the event positions passed in. The link
    // label lies inside the footer, but its own clicks stop at the label.
    return m_banner->geometry().contains(pt) || m_staticFooter->geometry().contains(pt);
}

void CTorvaneDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    if (IsInLinkArea(pt)) {
        setCursor(m_hHandCursor ? *m_hHandCursor : QCursor(Qt::PointingHandCursor));
        m_bMouseInLinkArea = true;
    } else {
        unsetCursor();
        m_bMouseInLinkArea = false;
    }
    QDialog::mouseMoveEvent(event);
}

void CTorvaneDlg::mousePressEvent(QMouseEvent* event) {
    // Only a left click inside the link area opens the address, and the launch result is not
    // checked here.
    if (event->button() == Qt::LeftButton && IsInLinkArea(event->position().toPoint())) {
        ShellOpenAddress(MakerWebAddress());
        // The event is accepted and the handler returns, so the default press handling does not
        // also run.
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}
