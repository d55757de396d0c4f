// SPDX-License-Identifier: GPL-2.0-or-later
// Scanning from the window: folder choice, findings, summary boxes, Stop,
// the close request and the dialog states around a running worker.
#include "AppTestSupport.h"
#include "FolderChooser.h"
#include "MessageBox.h"
#include "ReportCtrl.h"
#include "ScanAdapter.h"
#include "ScanNotify.h"
#include "TorvaneDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <system_error>

// Each slot gets a new window and a new temporary site. Message boxes are answered without real
// modal windows, and CMessageBox::History records every box shown.
class TestScanFlow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chooseFolder_data();
    void chooseFolder();
    void startWithoutFolderDoesNothing();
    void findingsAndSummary_data();
    void findingsAndSummary();
    void stopEndsScanAtNextEntry();
    void stopWhileIdleDoesNotAffectNextScan();
    void closingIsRefusedWhileScanning();
    void closeAfterScan_data();
    void closeAfterScan();
    void scanGoesOnBehindMessageBox();
    void failedWorkerStartReturnsToIdle();
    void startIsDisabledBeforeTheWorkerExists();

private:
    // Runs action on the user-interface thread when the worker reports its
    // nth examined file, while the worker waits.
    void AtFile(int n, std::function<void()> action);
    // The results list is looked up by object name on each call, so it always belongs to the
    // current window.
    CReportCtrl* List() { return m_dlg->findChild<CReportCtrl*>(QStringLiteral("resultsView")); }

    std::unique_ptr<CTorvaneDlg> m_dlg;
    std::unique_ptr<CTempSite> m_site;
    // Counts file notifications seen by AtFile handlers. Because it only grows, each AtFile action
    // fires once. init resets it to zero.
    int m_nFiles = 0;
};

void TestScanFlow::init() {
    CMessageBox::ResetForTest();
    // Boxes are answered at once and not shown as modal windows, so scans never block on them.
    // Their text, caption, icon and buttons are still recorded.
    CMessageBox::SetAnswerUnqueued(true);
    m_site = std::make_unique<CTempSite>();
    m_dlg = std::make_unique<CTorvaneDlg>();
    m_dlg->show();
    m_nFiles = 0;
}

void TestScanFlow::cleanup() {
    // The window, together with any scan it holds, is destroyed before the temporary site is
    // deleted.
    m_dlg.reset();
    m_site.reset();
}

void TestScanFlow::AtFile(int n, std::function<void()> action) {
    // The direct connection runs the lambda inside the scanNotify emission. It stays connected for
    // the rest of the test, including any later scans.
    connect(
        &m_dlg->ScanAdapter(), &CScanAdapter::scanNotify, m_dlg.get(),
        [this, n, action](const QByteArray&, long code) {
            // n counts from 1. For example, AtFile(10) runs the action on the tenth
            // SCAN_NOTIFY_FILE.
            if (code == SCAN_NOTIFY_FILE && ++m_nFiles == n) action();
        },
        Qt::DirectConnection);
}

void TestScanFlow::chooseFolder_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("accepted");
    // Folders shorter than four bytes are refused with an information box and the previous folder
    // is kept. "/" and "/ab" are refused, while "/abc" is accepted.
    QTest::newRow("root folder") << "/" << false;
    QTest::newRow("three bytes") << "/ab" << false;
    QTest::newRow("four bytes") << "/abc" << true;
    QTest::newRow("site folder") << "/srv/www/site" << true;
}

void TestScanFlow::chooseFolder() {
    QFETCH(QString, chosen);
    QFETCH(bool, accepted);
    auto* path = m_dlg->findChild<QLineEdit*>(QStringLiteral("folderLineEdit"));
    // A valid folder is chosen first, so a refused choice can be seen leaving the old value in
    // place.
    ChooseFolder(*m_dlg, "/var/www/before");
    ChooseFolder(*m_dlg, chosen.toStdString());
    const QString expected = accepted ? chosen : QStringLiteral("/var/www/before");
    QCOMPARE(path->text(), expected);
    // ScanPath must always hold the same folder as the line edit shows.
    QCOMPARE(QString::fromStdString(m_dlg->ScanPath()), expected);
    if (accepted) {
        QVERIFY(CMessageBox::History().empty());
    } else {
        QCOMPARE(CMessageBox::History().size(), std::size_t(1));
        const auto& box = CMessageBox::History().front();
        QCOMPARE(box.text, QStringLiteral("请选择网站所在的目录"));
        QCOMPARE(box.caption, QStringLiteral("Kestrune-网站杀毒"));
        QCOMPARE(box.icon, CMessageBox::Information);
    }
    // Cancelling the chooser changes nothing.
    CFolderChooser::SetNextFolder(std::nullopt);
    QTest::mouseClick(Button(*m_dlg, "browseButton"), Qt::LeftButton);
    QCOMPARE(path->text(), expected);
}

// With no folder chosen, Start starts no worker, leaves the buttons enabled and shows no box.
void TestScanFlow::startWithoutFolderDoesNothing() {
    QTest::mouseClick(Button(*m_dlg, "startButton"), Qt::LeftButton);
    QVERIFY(!m_dlg->ScanAdapter().IsRunning());
    QVERIFY(Button(*m_dlg, "startButton")->isEnabled());
    QVERIFY(Button(*m_dlg, "browseButton")->isEnabled());
    QVERIFY(CMessageBox::History().empty());
}

void TestScanFlow::findingsAndSummary_data() {
    QTest::addColumn<int>("shells");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    // The two outcomes differ in text, caption and icon. Findings give a Warning and a clean site
    // gives Information.
    QTest::newRow("three findings") << 3 << QStringLiteral("扫描完毕，共发现 3 个疑似木马文件，详见列表")
                                    << QStringLiteral("Kestrune木马杀毒") << int(CMessageBox::Warning);
    QTest::newRow("clean site") << 0 << QStringLiteral("扫描完毕，未发现木马文件")
                                << QStringLiteral("Kestrune-网站杀毒") << int(CMessageBox::Information);
}

void TestScanFlow::findingsAndSummary() {
    QFETCH(int, shells);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    m_site->AddCleanFiles(4);
    for (int i = 0; i < shells; ++i) m_site->Add(QStringLiteral("dir%1/shell%1.asp").arg(i), kShellPage);
    CNotifyRecorder recorder(*m_dlg);
    // With no shells, no finding can set this flag, so it starts true to let the later check pass.
    bool actionsEnabledAtFirstFinding = shells == 0;
    connect(
        &m_dlg->ScanAdapter(), &CScanAdapter::scanNotify, m_dlg.get(),
        [&](const QByteArray&, long code) {
            // An item count of 1 means the window has already listed the first finding. The flag
            // then records whether Actions was enabled by that same moment.
            if (code == SCAN_NOTIFY_FOUND && List()->GetItemCount() == 1)
                actionsEnabledAtFirstFinding = Button(*m_dlg, "actionsButton")->isEnabled();
        },
        Qt::DirectConnection);

    ChooseFolder(*m_dlg, m_site->Path());
    QVERIFY(RunScan(*m_dlg));

    // The recorder keeps found paths in notification order, while the list shows the newest first.
    // With 3 findings, row 0 holds found[2] and row 2 holds found[0].
    const std::vector<std::string> found = recorder.Found();
    QCOMPARE(int(found.size()), shells);
    QCOMPARE(List()->GetItemCount(), shells);
    for (int i = 0; i < shells; ++i) {
        // Newest finding first, with image 0.
        QCOMPARE(List()->GetItemRawText(i, 0), found[found.size() - 1 - std::size_t(i)]);
        QCOMPARE(List()->GetItemImage(i, 0), 0);
    }
    QVERIFY(actionsEnabledAtFirstFinding);
    QCOMPARE(Button(*m_dlg, "actionsButton")->isEnabled(), shells > 0);
    QCOMPARE(Label(*m_dlg, "foundCountLabel")->text(), QString::number(shells));
    // The total counts every examined file: the 4 clean files plus one per shell.
    QCOMPARE(Label(*m_dlg, "totalCountLabel")->text(), QString::number(4 + shells));
    QCOMPARE(CMessageBox::History().size(), std::size_t(1));
    const auto& box = CMessageBox::History().back();
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, caption);
    QCOMPARE(int(box.icon), icon);
    QCOMPARE(box.buttons, CMessageBox::Ok);
    QVERIFY(Button(*m_dlg, "browseButton")->isEnabled());

    // A second Start empties the list and the counts before the new worker.
    bool emptiedFirst = false;
    // This AtFile hook fires on the first file of the second scan, before any new finding. It sees
    // whether the earlier results were already cleared.
    AtFile(1, [&] {
        emptiedFirst = Label(*m_dlg, "foundCountLabel")->text() == QLatin1String("0") && List()->GetItemCount() == 0;
    });
    QVERIFY(RunScan(*m_dlg));
    QVERIFY(emptiedFirst);
    QCOMPARE(List()->GetItemCount(), shells);
}

void TestScanFlow::stopEndsScanAtNextEntry() {
    // The shell is added after 300 clean files. Stopping at the tenth file means the walk is not
    // expected to reach it.
    m_site->AddCleanFiles(300);
    m_site->Add(QStringLiteral("late/shell.asp"), kShellPage);
    AtFile(10, [&] {
        QVERIFY(!Button(*m_dlg, "startButton")->isEnabled());
        QVERIFY(!Button(*m_dlg, "browseButton")->isEnabled());
        QTest::mouseClick(Button(*m_dlg, "stopButton"), Qt::LeftButton);
    });
    ChooseFolder(*m_dlg, m_site->Path());
    QVERIFY(RunScan(*m_dlg));
    // A total of 10 shows the worker stopped right after the file on which Stop was clicked. The
    // summary then reports no findings.
    QCOMPARE(Label(*m_dlg, "totalCountLabel")->text(), QStringLiteral("10"));
    QCOMPARE(CMessageBox::History().back().text, QStringLiteral("扫描完毕，未发现木马文件"));
    QVERIFY(Button(*m_dlg, "startButton")->isEnabled());
    QVERIFY(Button(*m_dlg, "browseButton")->isEnabled());
}

// Pressing Stop with no scan running must not carry over, so the next scan still examines all 25
// files.
void TestScanFlow::stopWhileIdleDoesNotAffectNextScan() {
    m_site->AddCleanFiles(25);
    ChooseFolder(*m_dlg, m_site->Path());
    QTest::mouseClick(Button(*m_dlg, "stopButton"), Qt::LeftButton);
    QVERIFY(RunScan(*m_dlg));
    QCOMPARE(Label(*m_dlg, "totalCountLabel")->text(), QStringLiteral("25"));
}

void TestScanFlow::closingIsRefusedWhileScanning() {
    m_site->AddCleanFiles(40);
    bool stillOpen = false;
    // At the fifth file each of the three ending requests is refused with its own box. The
    // disabled Start ignores the click, and the window stays open.
    AtFile(5, [&] {
        QVERIFY(!m_dlg->close());                              // the close box, Alt+F4
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape);          // Escape
        QMetaObject::invokeMethod(m_dlg.get(), "accept");      // Enter's default ending
        QTest::mouseClick(Button(*m_dlg, "startButton"), Qt::LeftButton);   // disabled: ignored
        stillOpen = m_dlg->isVisible();
    });
    ChooseFolder(*m_dlg, m_site->Path());
    QVERIFY(RunScan(*m_dlg));
    QVERIFY(stillOpen);
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(Label(*m_dlg, "totalCountLabel")->text(), QStringLiteral("40"));   // the scan went on
    const auto& boxes = CMessageBox::History();
    QCOMPARE(boxes.size(), std::size_t(4));   // three refusals and the summary
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(boxes[i].text, QStringLiteral("请先停止扫描"));
        QCOMPARE(boxes[i].caption, QStringLiteral("Kestrune-网站杀毒"));
        QCOMPARE(boxes[i].icon, CMessageBox::Warning);
    }
}

void TestScanFlow::closeAfterScan_data() {
    QTest::addColumn<int>("shells");
    QTest::addColumn<bool>("deleteAllFirst");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    // deleteAllFirst clears the findings with Delete All before closing. asked says whether the
    // close question is shown and answer says how it is answered. The third row shows the question
    // still comes after the list has been emptied.
    QTest::newRow("findings, no") << 2 << false << int(CMessageBox::AnswerNo) << true << false;
    QTest::newRow("findings, yes") << 2 << false << int(CMessageBox::AnswerYes) << true << true;
    QTest::newRow("findings deleted, still asks") << 2 << true << int(CMessageBox::AnswerNo) << true << false;
    // The answer 0 is never used, since a clean scan asks nothing.
    QTest::newRow("clean scan") << 0 << false << 0 << false << true;
}

void TestScanFlow::closeAfterScan() {
    QFETCH(int, shells);
    QFETCH(bool, deleteAllFirst);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    m_site->AddCleanFiles(2);
    for (int i = 0; i < shells; ++i) m_site->Add(QStringLiteral("s%1.asp").arg(i), kShellPage);
    ChooseFolder(*m_dlg, m_site->Path());
    QVERIFY(RunScan(*m_dlg));
    if (deleteAllFirst) {
        CMessageBox::SetNextAnswer(CMessageBox::AnswerYes);
        m_dlg->OnDeleteAll();
        QCOMPARE(List()->GetItemCount(), 0);
    }
    // `before` covers every box shown so far, such as the summary and the Delete All confirmation.
    // Only the close question is counted after it.
    const std::size_t before = CMessageBox::History().size();
    // An answer is queued only when a box is expected, so no answer is left over for a later box.
    if (asked) CMessageBox::SetNextAnswer(CMessageBox::Answer(answer));
    m_dlg->close();
    QCOMPARE(m_dlg->isVisible(), !closes);
    QCOMPARE(CMessageBox::History().size(), before + (asked ? 1 : 0));
    if (asked) {
        const auto& box = CMessageBox::History().back();
        QCOMPARE(box.text, QStringLiteral("已发现可疑木马文件，建议退出前进行清理，确实要退出吗？"));
        QCOMPARE(box.icon, CMessageBox::Question);
        QCOMPARE(box.buttons, CMessageBox::YesNo);
    }
}

void TestScanFlow::scanGoesOnBehindMessageBox() {
    // Real boxes this time: the refusal box stays open until the scan has
    // visibly gone on behind it.
    CMessageBox::SetAnswerUnqueued(false);
    // Enough files that the walk outlasts the window's first stretch of
    // taking notifications, after which the close request is handled.
    m_site->AddCleanFiles(5000);
    QPointer<QMessageBox> refusal;
    QString totalWhenRefused;
    bool advancedBehindBox = false;
    QTimer poll;
    // Every 5 ms the handler looks at the active modal box. The refusal is left open and the total
    // at that moment is noted. When the summary appears, it checks that the refusal is still open
    // and that the total has moved, then presses OK on the summary.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (box->text() == QStringLiteral("请先停止扫描")) {
            if (!refusal) {
                refusal = box;
                totalWhenRefused = Label(*m_dlg, "totalCountLabel")->text();
            }
            return;   // left open: the scan must end behind it
        }
        // The summary: the whole walk happened while the refusal stood open.
        advancedBehindBox = refusal && refusal->isVisible() &&
                            Label(*m_dlg, "totalCountLabel")->text() != totalWhenRefused;
        box->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        // The refusal is closed on a later pass of the event loop, after the summary's OK click
        // has been handled.
        QTimer::singleShot(0, this, [&] {
            if (refusal) refusal->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
    });
    poll.start(5);
    // The close is posted to the window's event loop instead of being called inside the
    // notification. It is handled later, while the walk goes on, and it opens the real refusal
    // box.
    AtFile(3, [&] { QTimer::singleShot(0, m_dlg.get(), [&] { m_dlg->close(); }); });
    ChooseFolder(*m_dlg, m_site->Path());
    // The longer timeout of 60000 ms gives time for 5000 files with real boxes on screen.
    QVERIFY(RunScan(*m_dlg, 60000));
    QVERIFY(advancedBehindBox);
    QCOMPARE(Label(*m_dlg, "totalCountLabel")->text(), QStringLiteral("5000"));
}

void TestScanFlow::failedWorkerStartReturnsToIdle() {
    m_site->AddCleanFiles(1);
    // The starter throws a std::system_error, as creating a thread can. Start must then return the
    // window to its idle state with one warning box.
    m_dlg->ScanAdapter().SetThreadStarter([](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    });
    ChooseFolder(*m_dlg, m_site->Path());
    QTest::mouseClick(Button(*m_dlg, "startButton"), Qt::LeftButton);
    QVERIFY(Button(*m_dlg, "startButton")->isEnabled());
    QVERIFY(Button(*m_dlg, "browseButton")->isEnabled());
    QVERIFY(!Button(*m_dlg, "actionsButton")->isEnabled());
    QVERIFY(!m_dlg->IsScanning());
    QCOMPARE(CMessageBox::History().size(), std::size_t(1));
    QCOMPARE(CMessageBox::History().front().icon, CMessageBox::Warning);
    QCOMPARE(CMessageBox::History().front().caption, QStringLiteral("Kestrune-网站杀毒"));
    // The window can still be closed: no scan holds it.
    QVERIFY(m_dlg->close());

    // And with a working thread the next Start scans.
    m_dlg->ScanAdapter().SetThreadStarter({});
    // The window is shown again because the close above hid it.
    m_dlg->show();
    QVERIFY(RunScan(*m_dlg));
    QCOMPARE(Label(*m_dlg, "totalCountLabel")->text(), QStringLiteral("1"));
}

void TestScanFlow::startIsDisabledBeforeTheWorkerExists() {
    // Nothing may slip in between Start and the worker's own first step.
    m_site->AddCleanFiles(3);
    bool startEnabledAtCreation = true;
    bool closeRefusedAtCreation = false;
    // The starter runs exactly when the worker thread is created. It records the window's state at
    // that moment and then starts the body as usual.
    m_dlg->ScanAdapter().SetThreadStarter([&](std::function<void()> body) {
        startEnabledAtCreation = Button(*m_dlg, "startButton")->isEnabled();
        closeRefusedAtCreation = m_dlg->IsScanning();
        return std::thread(std::move(body));
    });
    ChooseFolder(*m_dlg, m_site->Path());
    QVERIFY(RunScan(*m_dlg));
    QVERIFY(!startEnabledAtCreation);
    QVERIFY(closeRefusedAtCreation);
    QCOMPARE(Label(*m_dlg, "totalCountLabel")->text(), QStringLiteral("3"));
}

QTEST_MAIN(TestScanFlow)
#include "TestScanFlow.moc"
