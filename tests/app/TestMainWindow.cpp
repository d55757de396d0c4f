// SPDX-License-Identifier: GPL-2.0-or-later
// The main window after start-up: layout, banner rotation, link area,
// window menu and About box.
#include "AboutDlg.h"
#include "AppTestSupport.h"
#include "HyperLink.h"
#include "MakerInfo.h"
#include "MessageBox.h"
#include "ReportCtrl.h"
#include "ResourceIds.h"
#include "ShellHelper.h"
#include "TorvaneDlg.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUpLayout();
    void bannerRotatesAndPausesInLinkArea();
    void linkAreaClick_data();
    void linkAreaClick();
    void linkLabelOpensItsOwnAddress();
    void aboutBoxOpensAndCloses_data();
    void aboutBoxOpensAndCloses();
    void windowMenuOffersAbout();
    void windowMenuOpensFromKeyboard();

private:
    void MoveTo(const QPoint& pt);
    // A point of the window's own background, right of the Stop button.
    QPoint Background() const {
        const QRect stop = Button(*m_dlg, "stopButton")->geometry();
        return QPoint(stop.right() + 40, stop.center().y());
    }
    // The banner is read from the label's dynamic "bannerId" property, not from its pixmap. Tests
    // can then compare it directly with the IDB_BANNER_* ids.
    int BannerId() const { return Label(*m_dlg, "bannerLabel")->property("bannerId").toInt(); }

    // init builds a fresh window for each test slot and cleanup destroys it, so no state left on
    // screen carries over between slots.
    std::unique_ptr<CTorvaneDlg> m_dlg;
    // The window is given this object through SetDesktopServices in init. Its `opened` list shows
    // what the maker link label opened by itself.
    CRecordingDesktop m_desktop;
    // Holds every address passed to the opener that init installs, in call order. init clears it
    // before each slot.
    QStringList m_opened;
};

void TestMainWindow::init() {
    CMessageBox::ResetForTest();
    m_opened.clear();
    // The recording opener is installed before the window is built, so every link-area click the
    // window handles lands in m_opened instead of opening anything.
    SetAddressOpener([this](const QString& address) {
        m_opened << address;
        return 42;
    });
    m_dlg = std::make_unique<CTorvaneDlg>();
    m_dlg->SetDesktopServices(&m_desktop);
    m_dlg->show();
    // Waiting until the window is exposed means the layout has been applied. The geometry checks
    // in the slots then measure real positions.
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
}

void TestMainWindow::cleanup() {
    // Teardown runs in reverse order of init. The window goes first, then the opener is cleared,
    // which drops the lambda that captures this test object.
    m_dlg.reset();
    SetAddressOpener({});
}

void TestMainWindow::MoveTo(const QPoint& pt) {
    // The event carries the window-relative point and the matching global point from mapToGlobal.
    // It has no button pressed, so it acts only as a hover.
    QMouseEvent move(QEvent::MouseMove, pt, m_dlg->mapToGlobal(pt), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_dlg.get(), &move);
}

void TestMainWindow::startUpLayout() {
    CTorvaneDlg& dlg = *m_dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Kestrune - 网站杀毒"));

    auto* list = dlg.findChild<CReportCtrl*>(QStringLiteral("resultsView"));
    QVERIFY(list);
    QCOMPARE(list->GetColumnCount(), 1);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("检测到的可疑文件"));
    // The single column must fill exactly the list's client width. The check against 500 makes
    // sure that width is measured at run time and is not one fixed number.
    const int clientWidth = list->contentsRect().width();
    QCOMPARE(list->GetColumnWidth(0), clientWidth);
    QVERIFY(clientWidth != 500);

    QPushButton* actions = Button(dlg, "actionsButton");
    // The Actions button sits 20 px right of the list's client width, at y 85. For example, a
    // client width of 480 puts it at (500, 85).
    QCOMPARE(actions->pos(), QPoint(clientWidth + 20, 85));
    QVERIFY(!actions->isEnabled());
    QVERIFY(actions->geometry().left() > list->geometry().right());   // beside the list, not on it
    QVERIFY(Button(dlg, "startButton")->isEnabled());
    QVERIFY(Button(dlg, "stopButton")->isEnabled());
    QVERIFY(Button(dlg, "browseButton")->isEnabled());

    // At start-up the footer shows the maker notice with one leading space. TestScanProgress
    // checks that the text drops this space after a scan.
    QCOMPARE(Label(dlg, "footerLabel")->text(), QStringLiteral(" ") + MakerNoticeText());
    QCOMPARE(Label(dlg, "totalCountLabel")->text(), QStringLiteral("0"));
    QCOMPARE(Label(dlg, "foundCountLabel")->text(), QStringLiteral("0"));
    auto* path = dlg.findChild<QLineEdit*>(QStringLiteral("folderLineEdit"));
    QVERIFY(path->isReadOnly());
    QVERIFY(path->text().isEmpty());

    auto* link = dlg.findChild<CHyperLink*>(QStringLiteral("makerLink"));
    QCOMPARE(link->GetURL(), MakerWebAddress());
    // The link lies inside the footer, and the footer spans the window.
    QVERIFY(Label(dlg, "footerLabel")->geometry().intersects(link->geometry()));

    auto* timer = dlg.findChild<QTimer*>(QStringLiteral("bannerTimer"));
    QVERIFY(timer && timer->isActive());
    // The banner timer runs with BANNER_PERIOD_MS as its interval. The first banner shown is
    // IDB_BANNER_2.
    QCOMPARE(timer->interval(), BANNER_PERIOD_MS);
    QCOMPARE(BannerId(), IDB_BANNER_2);
    QVERIFY(!Label(dlg, "bannerLabel")->pixmap().isNull());
    QVERIFY(!dlg.windowIcon().isNull());
}

void TestMainWindow::bannerRotatesAndPausesInLinkArea() {
    // The position in the cycle lives as long as the program, so follow the
    // cycle from whatever the first tick shows.
    static const int kCycle[] = {IDB_BANNER_1, IDB_BANNER_2, IDB_BANNER_3};
    // Returns the id that follows `id` in kCycle, wrapping from the third entry to the first. An
    // id outside the cycle gives -1, so the comparison fails.
    auto next = [](int id) {
        for (int i = 0; i < 3; ++i)
            if (kCycle[i] == id) return kCycle[(i + 1) % 3];
        return -1;
    };
    // The first tick fixes a known start, because the cycle position left behind by earlier slots
    // is unknown.
    m_dlg->OnTimer(ID_TIMER_BANNER);
    int shown = BannerId();
    // Four ticks pass the end of the three-entry cycle at least once, so the wrap-around is
    // checked too.
    for (int tick = 0; tick < 4; ++tick) {
        m_dlg->OnTimer(ID_TIMER_BANNER);
        QCOMPARE(BannerId(), next(shown));
        shown = BannerId();
    }
    m_dlg->OnTimer(ID_TIMER_BANNER + 1);   // another timer changes nothing
    QCOMPARE(BannerId(), shown);

    const QRect banner = Label(*m_dlg, "bannerLabel")->geometry();
    // Hovering the banner puts the mouse in the link area and shows the program's hand cursor.
    // Banner ticks are then expected to leave the shown banner unchanged.
    MoveTo(banner.center());
    QVERIFY(m_dlg->IsMouseInLinkArea());
    QCOMPARE(m_dlg->cursor().shape(), Qt::BitmapCursor);   // the program's own hand
    for (int tick = 0; tick < 6; ++tick) m_dlg->OnTimer(ID_TIMER_BANNER);
    QCOMPARE(BannerId(), shown);

    // Leaving the link area restores the arrow cursor. The next tick resumes rotation from the
    // banner shown before the pause.
    MoveTo(Background());
    QVERIFY(!m_dlg->IsMouseInLinkArea());
    QCOMPARE(m_dlg->cursor().shape(), Qt::ArrowCursor);
    m_dlg->OnTimer(ID_TIMER_BANNER);
    QCOMPARE(BannerId(), next(shown));

    // The footer is part of the link area too.
    MoveTo(Label(*m_dlg, "footerLabel")->geometry().topLeft() + QPoint(3, 3));
    QVERIFY(m_dlg->IsMouseInLinkArea());
}

void TestMainWindow::linkAreaClick_data() {
    // "where" names the click target. "opens" says whether the maker address must reach the opener
    // exactly once.
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("opens");
    QTest::newRow("banner") << "banner" << true;
    QTest::newRow("footer start") << "footer" << true;
    QTest::newRow("footer end") << "footerEnd" << true;
    QTest::newRow("background") << "background" << false;
    QTest::newRow("right button on banner") << "bannerRight" << false;
}

void TestMainWindow::linkAreaClick() {
    QFETCH(QString, where);
    QFETCH(bool, opens);
    const QRect banner = Label(*m_dlg, "bannerLabel")->geometry();
    const QRect footer = Label(*m_dlg, "footerLabel")->geometry();
    // By default the click is a left click at the banner centre. Each row changes only the point
    // or only the button, so "bannerRight" keeps the banner centre.
    QPoint pt = banner.center();
    Qt::MouseButton button = Qt::LeftButton;
    if (where == QLatin1String("footer")) pt = footer.topLeft() + QPoint(4, 4);
    if (where == QLatin1String("footerEnd")) pt = QPoint(footer.right() - 4, footer.center().y());
    if (where == QLatin1String("background")) pt = Background();
    if (where == QLatin1String("bannerRight")) button = Qt::RightButton;
    if (button == Qt::RightButton) {
        // A right click would open the window menu; only the press matters.
        QMouseEvent press(QEvent::MouseButtonPress, pt, m_dlg->mapToGlobal(pt), button, button, Qt::NoModifier);
        QApplication::sendEvent(m_dlg.get(), &press);
    } else {
        // mouseClick sends a press and then a release at pt, the same as a real left click.
        QTest::mouseClick(m_dlg.get(), button, Qt::NoModifier, pt);
    }
    // A left click anywhere in the link area hands the maker address to the opener once. A click
    // on the background or with the right button records nothing.
    QCOMPARE(m_opened, opens ? QStringList{MakerWebAddress()} : QStringList{});
}

void TestMainWindow::linkLabelOpensItsOwnAddress() {
    // The label inside the footer opens the address itself; the window's
    // link area must not open it a second time.
    auto* link = m_dlg->findChild<CHyperLink*>(QStringLiteral("makerLink"));
    // The click lands 3 px from the label's left edge, at half its height, so it hits the label
    // itself rather than the footer around it.
    QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(3, link->height() / 2));
    QVERIFY(m_opened.isEmpty());
    // The label opens its address through the desktop services object set in init, and not through
    // the address opener.
    QCOMPARE(m_desktop.opened, QStringList{MakerWebAddress()});
}

void TestMainWindow::aboutBoxOpensAndCloses_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("ok button") << "ok";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close box") << "close";
}

void TestMainWindow::aboutBoxOpensAndCloses() {
    QFETCH(QString, how);
    bool seen = false;
    // The zero-delay timer fires inside the About box's modal loop, because OnSysCommand does not
    // return until the box closes. A failing QVERIFY here only leaves the lambda, so `seen` is
    // checked afterwards.
    QTimer::singleShot(0, this, [&] {
        auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
        QVERIFY(about);
        seen = true;
        QCOMPARE(about->windowTitle(), QStringLiteral("关于"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("productLabel"))->text(),
                 QStringLiteral("Kestrune网站杀毒 4.3 版"));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("noticeLabel"))->text(), MakerNoticeText());
        QCOMPARE(about->findChild<CHyperLink*>(QStringLiteral("aboutLink"))->GetURL(), MakerWebAddress());
        QVERIFY(about->isModal());
        if (how == QLatin1String("ok"))
            QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(about, Qt::Key_Escape);
        else
            about->close();
    });
    m_dlg->OnSysCommand(IDM_ABOUTBOX | 0x2, 0);   // the low four bits are ignored
    // `seen` proves the box actually appeared. After it closes, the main window stays visible and
    // keeps its title.
    QVERIFY(seen);
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Kestrune - 网站杀毒"));
}

void TestMainWindow::windowMenuOffersAbout() {
    auto* menu = m_dlg->findChild<QMenu*>(QStringLiteral("windowMenu"));
    QVERIFY(menu);
    auto* about = m_dlg->findChild<QAction*>(QStringLiteral("aboutAction"));
    QVERIFY(about);
    QCOMPARE(about->text(), QStringLiteral("关于 Torvane(&A)..."));
    // The window menu's first entry is a separator.
    QVERIFY(menu->actions().first()->isSeparator());
    bool opened = false;
    // The lambda sets `opened` only if the active modal widget is an About box. It then rejects
    // the box so that trigger() can return.
    QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
            opened = true;
            box->reject();
        }
    });
    about->trigger();
    QVERIFY(opened);
}

void TestMainWindow::windowMenuOpensFromKeyboard() {
    // Alt+Space is delivered to the active window, so the window must be active before the key is
    // sent.
    m_dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_dlg.get()));
    bool shown = false;
    // The popup menu opens from the key handling. The timer inspects the active popup and closes
    // it so that keyClick returns.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        shown = menu && menu->objectName() == QLatin1String("windowMenu");
        if (menu) menu->close();
    });
    QTest::keyClick(m_dlg.get(), Qt::Key_Space, Qt::AltModifier);
    QVERIFY(shown);
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
