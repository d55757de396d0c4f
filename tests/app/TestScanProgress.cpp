// SPDX-License-Identifier: GPL-2.0-or-later
// The counts and the progress line of the footer over two scans. The line
// belongs to the program's run, so this runs in a process of its own and
// its scans happen in order.
#include "AppTestSupport.h"
#include "MakerInfo.h"
#include "MessageBox.h"
#include "RawText.h"
#include "ScanAdapter.h"
#include "ScanNotify.h"
#include "TorvaneDlg.h"

#include <QLabel>
#include <QTest>

class TestScanProgress : public QObject {
    Q_OBJECT

private slots:
    void progressLineRunsAcrossScans();

private:
    // Footer and total count as they stand after each examined file.
    struct tagSEEN {
        QStringList footers;
        QStringList totals;
    };
    static void Watch(CTorvaneDlg& dlg, tagSEEN& seen);
};

void TestScanProgress::Watch(CTorvaneDlg& dlg, tagSEEN& seen) {
    // Connected after the window's own handler, so it sees the display just
    // after each update.
    QObject::connect(
        &dlg.ScanAdapter(), &CScanAdapter::scanNotify, &dlg,
        [&dlg, &seen](const QByteArray&, long code) {
            if (code != SCAN_NOTIFY_FILE) return;
            seen.footers << Label(dlg, "footerLabel")->text();
            seen.totals << Label(dlg, "totalCountLabel")->text();
        },
        Qt::DirectConnection);
}

void TestScanProgress::progressLineRunsAcrossScans() {
    CMessageBox::ResetForTest();
    CMessageBox::SetAnswerUnqueued(true);
    CTempSite first;
    first.AddCleanFiles(70);
    CTempSite second;
    second.AddCleanFiles(3);
    const QString firstPath = DecodeRawText(first.Path());
    auto marks = [&](int n) { return firstPath + QLatin1Char('/') + QString(n, QLatin1Char('+')); };

    CTorvaneDlg dlg;
    dlg.show();
    tagSEEN seen;
    Watch(dlg, seen);

    ChooseFolder(dlg, first.Path());
    QVERIFY(RunScan(dlg));
    QCOMPARE(seen.footers.size(), 70);
    QCOMPARE(seen.footers.at(0), marks(1));
    QCOMPARE(seen.footers.at(1), marks(2));
    QCOMPARE(seen.footers.at(64), marks(65));
    QCOMPARE(seen.footers.at(65), marks(1));   // the line starts over
    QCOMPARE(seen.footers.at(69), marks(5));
    for (int i = 0; i < 70; ++i) QCOMPARE(seen.totals.at(i), QString::number(i + 1));
    // After the scan: the notice without the start-up blank, the counts stay.
    QCOMPARE(Label(dlg, "footerLabel")->text(), MakerNoticeText());
    QCOMPARE(Label(dlg, "totalCountLabel")->text(), QStringLiteral("70"));
    QCOMPARE(Label(dlg, "foundCountLabel")->text(), QStringLiteral("0"));

    // The second scan goes on with the first folder's line.
    seen = {};
    ChooseFolder(dlg, second.Path());
    QVERIFY(RunScan(dlg));
    QCOMPARE(seen.footers, (QStringList{marks(6), marks(7), marks(8)}));
    QCOMPARE(seen.totals, (QStringList{"1", "2", "3"}));
    QCOMPARE(Label(dlg, "totalCountLabel")->text(), QStringLiteral("3"));

    // A scan that examines nothing leaves the footer alone until its end.
    seen = {};
    CTempSite empty;
    ChooseFolder(dlg, empty.Path());
    QVERIFY(RunScan(dlg));
    QVERIFY(seen.footers.isEmpty());
    QCOMPARE(Label(dlg, "totalCountLabel")->text(), QStringLiteral("0"));
    QCOMPARE(CMessageBox::History().back().text, QStringLiteral("扫描完毕，未发现木马文件"));
}

QTEST_MAIN(TestScanProgress)
#include "TestScanProgress.moc"
