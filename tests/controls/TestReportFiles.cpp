// SPDX-License-Identifier: GPL-2.0-or-later
// DeleteItems against real files through the real desktop services:
// read-only files, missing files, a folder in the way, GBK names and links.
#include "ReportCtrl.h"

#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat reports a link itself, so a link exists whether or not its target does, and a removed link
// is not mistaken for its target.
bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

void MakeFile(const std::string& path, mode_t mode = 0644) {
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
    QVERIFY(fd >= 0);
    QCOMPARE(write(fd, "<%eval request(\"x\")%>", 21), 21);
    close(fd);
    // open's mode is cut by the umask, so chmod sets the exact bits asked for, 0444 included.
    chmod(path.c_str(), mode);
}

mode_t Mode(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    // Permission bits only, so 0444 compares without the file-type bits.
    return st.st_mode & 07777;
}

}  // namespace

class TestReportFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::string m_root;

    std::string Path(const std::string& name) const { return m_root + "/" + name; }

    static void Fill(CReportCtrl& list, const std::vector<std::string>& paths) {
        list.BuildColumns(QStringLiteral("Path,400"));
        list.EnableCheckBoxes();
        // One path column, check boxes on, rows appended in the order given.
        for (const std::string& path : paths) list.InsertRow(list.GetItemCount(), path);
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        // The path as native bytes, so names built from it hold the same raw bytes the list keeps.
        m_root = QFile::encodeName(m_dir.path()).toStdString();
    }

    void deletesCheckedFilesAndKeepsRowsThatFail() {
        const std::string gbk = Path("\xB2\xE2\xCA\xD4.asp");      // "测试.asp" in GBK
        const std::string gbkTwin = Path("\xE6\xB5\x8B\xE8\xAF\x95.asp");  // the same name in UTF-8
        const std::string readOnly = Path("readonly.asp");
        const std::string missing = Path("gone.asp");
        const std::string folder = Path("folder.asp");
        const std::string kept = Path("kept.asp");
        MakeFile(gbk);
        MakeFile(gbkTwin);
        MakeFile(readOnly, 0444);
        MakeFile(kept);
        QCOMPARE(mkdir(folder.c_str(), 0755), 0);

        CReportCtrl list;
        Fill(list, {gbk, readOnly, kept, missing, folder});
        // Checked: the GBK file, the read-only file, the missing file and the folder; kept.asp
        // stays unchecked.
        for (int row : {0, 1, 3, 4}) list.SetItemStateBits(row, ITEM_STATE_CHECKED);

        std::vector<std::string> failed;
        // Three rows go: the GBK and read-only files are removed and the missing file's row is
        // dropped unreported; only the folder, not removed, comes back as failed and keeps its row
        // after kept.asp.
        QCOMPARE(list.DeleteItems(ITEM_STATE_CHECKED, &failed), 3);
        QVERIFY(!Exists(gbk));
        QVERIFY(Exists(gbkTwin));                 // never a different file
        QVERIFY(!Exists(readOnly));
        QVERIFY(Exists(kept));
        QVERIFY(Exists(folder));
        QCOMPARE(failed, std::vector<std::string>{folder});
        QCOMPARE(list.GetItemCount(), 2);
        QCOMPARE(list.GetItemRawText(0, 0), kept);
        QCOMPARE(list.GetItemRawText(1, 0), folder);
    }

    void deletingALinkKeepsItsTarget() {
        const std::string target = Path("target.asp");
        const std::string link = Path("link.asp");
        MakeFile(target, 0444);
        QCOMPARE(symlink(target.c_str(), link.c_str()), 0);

        CReportCtrl list;
        Fill(list, {link});
        list.SetItemStateBits(0, ITEM_STATE_CHECKED);
        // Removing the link leaves the target in place with its 0444 mode unchanged.
        QCOMPARE(list.DeleteItems(ITEM_STATE_CHECKED), 1);
        QVERIFY(!Exists(link));
        QVERIFY(Exists(target));
        QCOMPARE(Mode(target), mode_t(0444));
    }

    void deleteAllRemovesRowsOnly() {
        const std::string file = Path("a.asp");
        MakeFile(file);
        CReportCtrl list;
        Fill(list, {file, file});
        list.SetItemStateBits(0, ITEM_STATE_CHECKED);
        // ITEM_STATE_ALL drops both rows for the same path, the checked one too, and leaves the
        // file on disk.
        QCOMPARE(list.DeleteItems(ITEM_STATE_ALL), 2);
        QVERIFY(Exists(file));
    }

    void fileInAProtectedFolderStays() {
        if (geteuid() == 0) QSKIP("root may unlink anywhere");
        const std::string sub = Path("locked");
        const std::string file = sub + "/a.asp";
        QCOMPARE(mkdir(sub.c_str(), 0755), 0);
        MakeFile(file);
        // Without write permission on the folder its entries cannot be unlinked.
        chmod(sub.c_str(), 0555);
        CReportCtrl list;
        Fill(list, {file});
        list.SetItemStateBits(0, ITEM_STATE_CHECKED);
        std::vector<std::string> failed;
        QCOMPARE(list.DeleteItems(ITEM_STATE_CHECKED, &failed), 0);
        // Write permission comes back before the checks, since a failing QCOMPARE returns at once
        // and would leave a folder the temporary directory cannot clear.
        chmod(sub.c_str(), 0755);
        QCOMPARE(failed, std::vector<std::string>{file});
        QCOMPARE(list.GetItemCount(), 1);
        QVERIFY(Exists(file));
    }
};

QTEST_MAIN(TestReportFiles)
#include "TestReportFiles.moc"
