// SPDX-License-Identifier: GPL-2.0-or-later
// The Actions button and its three commands on the listed files.
#include "AppTestSupport.h"
#include "MessageBox.h"
#include "ReportCtrl.h"
#include "ResourceIds.h"
#include "TorvaneDlg.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// lstat rather than stat, so the check concerns the directory entry itself; a dangling symbolic
// link still counts as existing.
bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}
}  // namespace

// Before each test, init() builds a fresh site with three shell pages and two clean ones and scans
// it through the real buttons, so every test starts with exactly three listed rows.
class TestFileActions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menuOffersThreeCommands();
    void commandsWithEmptyListDoNothing();
    void promptsWhenNothingTicked_data();
    void promptsWhenNothingTicked();
    void deleteCheckedRemovesTickedFiles();
    void deleteCheckedNoKeepsEverything();
    void deleteAll_data();
    void deleteAll();
    void undeletableFilesKeepTheirRows_data();
    void undeletableFilesKeepTheirRows();
    void openContainingFolders();

private:
    CReportCtrl* List() { return m_dlg->findChild<CReportCtrl*>(QStringLiteral("resultsView")); }
    // Row index of a listed path.
    int RowOf(const std::string& path);

    std::unique_ptr<CTorvaneDlg> m_dlg;
    std::unique_ptr<CTempSite> m_site;
    CRecordingDesktop m_desktop;
    // The raw paths returned by CTempSite::Add, in creation order; the tests index these rather
    // than list rows, because row order comes from the scan.
    std::vector<std::string> m_shells;   // a.asp, b.asp, c.asp
};

void TestFileActions::init() {
    CMessageBox::ResetForTest();
    CMessageBox::SetAnswerUnqueued(true);
    // QtTest runs every slot on this one object, so the recording desktop is replaced here to stop
    // one test's records from leaking into the next.
    m_desktop = CRecordingDesktop();
    m_site = std::make_unique<CTempSite>();
    m_shells.clear();
    for (const char* name : {"a.asp", "b.asp", "c.asp"}) m_shells.push_back(m_site->Add(QString::fromLatin1(name), kShellPage));
    m_site->AddCleanFiles(2);
    m_dlg = std::make_unique<CTorvaneDlg>();
    m_dlg->SetDesktopServices(&m_desktop);
    m_dlg->show();
    ChooseFolder(*m_dlg, m_site->Path());
    QVERIFY(RunScan(*m_dlg));
    QCOMPARE(List()->GetItemCount(), 3);
    // The message-box state is reset again after the scan, so History() holds only the boxes
    // raised by the test's own commands.
    CMessageBox::ResetForTest();
    CMessageBox::SetAnswerUnqueued(true);
}

void TestFileActions::cleanup() {
    // The window is destroyed before the temporary site, so it lets go of the listed files before
    // the folder is deleted.
    m_dlg.reset();
    m_site.reset();
}

// Linear search on the raw path in column 0; returns -1 when the path is not listed.
int TestFileActions::RowOf(const std::string& path) {
    for (int i = 0; i < List()->GetItemCount(); ++i)
        if (List()->GetItemRawText(i, 0) == path) return i;
    return -1;
}

void TestFileActions::menuOffersThreeCommands() {
    QStringList texts;
    // The zero-delay timer fires once the menu is showing and processing events. It records each
    // entry, with separators written as "-", then closes the popup so that mouseClick can return.
    QTimer::singleShot(0, this, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(popup);
        for (QAction* action : popup->actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        popup->close();
    });
    QTest::mouseClick(Button(*m_dlg, "actionsButton"), Qt::LeftButton);
    QCOMPARE(texts, (QStringList{QStringLiteral("打开选定文件所在的文件夹"), QStringLiteral("-"),
                                 QStringLiteral("删除选定的木马文件"), QStringLiteral("删除所有的木马文件")}));
    QVERIFY(CMessageBox::History().empty());
}

void TestFileActions::commandsWithEmptyListDoNothing() {
    // With the list emptied, none of the three commands raises any box, touches any file or
    // disables Actions.
    List()->DeleteItems(ITEM_STATE_ALL);
    m_dlg->OnOpenContainingFolder();
    m_dlg->OnDeleteChecked();
    m_dlg->OnDeleteAll();
    QVERIFY(CMessageBox::History().empty());
    QVERIFY(Button(*m_dlg, "actionsButton")->isEnabled());
    for (const auto& shell : m_shells) QVERIFY(Exists(shell));
}

void TestFileActions::promptsWhenNothingTicked_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("prompt");
    // Delete all is absent from this table because it asks its question even when nothing is
    // ticked.
    QTest::newRow("open folders") << ID_OPEN_CONTAINING_FOLDER << QStringLiteral("请先指定文件（在方框上打勾“√”）");
    QTest::newRow("delete checked") << ID_DELETE_CHECKED << QStringLiteral("请选定文件（在方框上打勾“√”）");
}

void TestFileActions::promptsWhenNothingTicked() {
    QFETCH(int, command);
    QFETCH(QString, prompt);
    m_dlg->OnCommand(command);
    QCOMPARE(CMessageBox::History().size(), std::size_t(1));   // no question follows
    QCOMPARE(CMessageBox::History().front().text, prompt);
    QCOMPARE(CMessageBox::History().front().caption, QStringLiteral("Kestrune-网站杀毒"));
    QCOMPARE(CMessageBox::History().front().icon, CMessageBox::Information);
    QCOMPARE(List()->GetItemCount(), 3);
    QVERIFY(m_desktop.shown.empty());
}

void TestFileActions::deleteCheckedRemovesTickedFiles() {
    // First and third rows ticked; one of them read-only.
    const std::string first = List()->GetItemRawText(0, 0);
    const std::string second = List()->GetItemRawText(1, 0);
    const std::string third = List()->GetItemRawText(2, 0);
    // The read-only file shows that deletion still removes it. The found-count label stays at "3"
    // because it counts what the scan found, not the rows that remain.
    chmod(third.c_str(), 0444);
    List()->SetCheck(0, true);
    List()->SetCheck(2, true);
    CMessageBox::SetNextAnswer(CMessageBox::AnswerYes);
    m_dlg->OnDeleteChecked();
    QCOMPARE(CMessageBox::History().size(), std::size_t(1));
    QCOMPARE(CMessageBox::History().front().text, QStringLiteral("确实要删除选定的文件吗？"));
    QCOMPARE(CMessageBox::History().front().icon, CMessageBox::Question);
    QVERIFY(!Exists(first));
    QVERIFY(!Exists(third));
    QVERIFY(Exists(second));
    QCOMPARE(List()->GetItemCount(), 1);
    QCOMPARE(List()->GetItemRawText(0, 0), second);
    QCOMPARE(Label(*m_dlg, "foundCountLabel")->text(), QStringLiteral("3"));
}

void TestFileActions::deleteCheckedNoKeepsEverything() {
    List()->SetCheck(1, true);
    CMessageBox::SetNextAnswer(CMessageBox::AnswerNo);
    m_dlg->OnDeleteChecked();
    QCOMPARE(List()->GetItemCount(), 3);
    for (const auto& shell : m_shells) QVERIFY(Exists(shell));
}

void TestFileActions::deleteAll_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goneBeforehand");
    QTest::newRow("no") << int(CMessageBox::AnswerNo) << false;
    QTest::newRow("yes") << int(CMessageBox::AnswerYes) << false;
    QTest::newRow("yes, one file already gone") << int(CMessageBox::AnswerYes) << true;
}

void TestFileActions::deleteAll() {
    QFETCH(int, answer);
    QFETCH(bool, goneBeforehand);
    chmod(m_shells[1].c_str(), 0444);
    // In the third row the first file disappears before the command runs; it still loses its row,
    // because RemoveFile reports a missing file as removed.
    if (goneBeforehand) unlink(m_shells[0].c_str());
    CMessageBox::SetNextAnswer(CMessageBox::Answer(answer));
    m_dlg->OnDeleteAll();
    QCOMPARE(CMessageBox::History().size(), std::size_t(1));   // the question only: a gone file is no failure
    QCOMPARE(CMessageBox::History().front().text, QStringLiteral("确实要删除所有可疑文件吗？"));
    const bool yes = answer == CMessageBox::AnswerYes;
    QCOMPARE(List()->GetItemCount(), yes ? 0 : 3);
    for (std::size_t i = 0; i < m_shells.size(); ++i)
        QCOMPARE(Exists(m_shells[i]), !yes && !(goneBeforehand && i == 0));
    QVERIFY(Button(*m_dlg, "actionsButton")->isEnabled());
    QCOMPARE(Label(*m_dlg, "foundCountLabel")->text(), QStringLiteral("3"));
}

void TestFileActions::undeletableFilesKeepTheirRows_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("delete checked") << ID_DELETE_CHECKED;
    QTest::newRow("delete all") << ID_DELETE_ALL;
}

void TestFileActions::undeletableFilesKeepTheirRows() {
    QFETCH(int, command);
    // m_shells[1] is refused and m_shells[2] is unticked. Delete checked removes only m_shells[0],
    // leaving 2 rows. Delete all also removes m_shells[2], leaving 1 row. History then holds the
    // question plus one warning listing the file that stayed.
    m_desktop.refuseToRemove = {m_shells[1]};
    for (int i = 0; i < 3; ++i) List()->SetCheck(i, true);
    List()->SetCheck(RowOf(m_shells[2]), false);   // unticked: delete all still takes it
    CMessageBox::SetNextAnswer(CMessageBox::AnswerYes);
    m_dlg->OnCommand(command);

    QVERIFY(Exists(m_shells[1]));
    QVERIFY(!Exists(m_shells[0]));
    QCOMPARE(Exists(m_shells[2]), command == ID_DELETE_CHECKED);
    QVERIFY(RowOf(m_shells[1]) >= 0);
    QCOMPARE(List()->GetCheck(RowOf(m_shells[1])), true);   // keeps its tick for another try
    QCOMPARE(List()->GetItemCount(), command == ID_DELETE_CHECKED ? 2 : 1);
    QCOMPARE(CMessageBox::History().size(), std::size_t(2));
    const auto& report = CMessageBox::History().back();
    QCOMPARE(report.caption, QStringLiteral("Kestrune-网站杀毒"));
    QCOMPARE(report.icon, CMessageBox::Warning);
    QVERIFY(report.text.contains(QStringLiteral("1 个文件未能删除")));
    QVERIFY(report.text.contains(QString::fromStdString(m_shells[1])));
}

void TestFileActions::openContainingFolders() {
    List()->SetCheck(0, true);
    List()->SetCheck(2, true);
    bool actionsDisabledMeanwhile = true;
    // The &= keeps the flag true only if Actions was disabled on every ShowInFileManager call;
    // afterwards the button must be enabled again.
    m_desktop.onShow = [&] { actionsDisabledMeanwhile &= !Button(*m_dlg, "actionsButton")->isEnabled(); };
    m_dlg->OnCommand(ID_OPEN_CONTAINING_FOLDER);
    QCOMPARE(m_desktop.shown, (std::vector<std::string>{List()->GetItemRawText(0, 0), List()->GetItemRawText(2, 0)}));
    QVERIFY(actionsDisabledMeanwhile);
    QVERIFY(Button(*m_dlg, "actionsButton")->isEnabled());
    QVERIFY(CMessageBox::History().empty());
}

// QTEST_MAIN creates the application and runs each private slot in turn, with init() before it and
// cleanup() after it.
QTEST_MAIN(TestFileActions)
#include "TestFileActions.moc"
