// SPDX-License-Identifier: GPL-2.0-or-later
// The header text: which columns it makes, with which width and alignment.
#include "HeaderText.h"
#include "ReportCtrl.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

class TestHeaderText : public QObject {
    Q_OBJECT

private slots:
    void splitDropsEmptyPieces() {
        // Empty pieces are dropped wherever they occur, including at the start and end.
        QCOMPARE(SplitByChar(QStringLiteral("a;;b;"), u';'), QStringList({"a", "b"}));
        QCOMPARE(SplitByChar(QString(), u';'), QStringList());
        QCOMPARE(SplitByChar(QStringLiteral(";;"), u';'), QStringList());
    }

    // LeadingInteger skips leading blanks and tabs, takes at most one sign, and reads digits up to
    // the first non-digit. With no digits the result is 0.
    void leadingInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "80" << 80;
        QTest::newRow("blanks and sign") << " \t-12px" << -12;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("no digits") << "xyz" << 0;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("two signs") << "+-3" << 0;
        QTest::newRow("digits stop at other") << "12 3" << 12;
    }
    void leadingInteger() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(LeadingInteger(text), value);
    }

    // Each row: header text, then the expected columns as
    // "name/width/alignment" with alignment L, C or R.
    void buildColumns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("columns");
        // Splitting drops the empty piece, so "2" becomes the width rather than the alignment.
        QTest::newRow("empty piece is dropped, 2 is the width") << "a,,2" << QStringList{"a/2/L"};
        // Without a width the column is 100 wide.
        QTest::newRow("name only") << "a" << QStringList{"a/100/L"};
        // A width that is not a number reads as 0 through LeadingInteger.
        QTest::newRow("width not a number") << "a,xyz" << QStringList{"a/0/L"};
        // Alignment 1 is centre and 2 is right, while 3 falls back to left.
        QTest::newRow("three alignments") << "a,80,1;b,60,2;c,40,3" << QStringList{"a/80/C", "b/60/R", "c/40/L"};
        QTest::newRow("extra parts ignored") << "a,10,2,9,9" << QStringList{"a/10/R"};
        QTest::newRow("name kept untrimmed") << " a ,10" << QStringList{" a /10/L"};
        // The trailing ';' leaves an empty piece, which is dropped.
        QTest::newRow("main window header") << QStringLiteral("检测到的可疑文件,500;")
                                            << QStringList{QStringLiteral("检测到的可疑文件/500/L")};
        QTest::newRow("two semicolons") << ";;" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void buildColumns() {
        QFETCH(QString, text);
        QFETCH(QStringList, columns);
        CReportCtrl list;
        // The list starts with two columns and a row, to show that BuildColumns replaces old
        // columns and clears every row even when it makes no column.
        list.BuildColumns(QStringLiteral("old,50;older,60"));
        list.InsertRow(0, "row");

        // BuildColumns returns true only when at least one column was made.
        QCOMPARE(list.BuildColumns(text), !columns.isEmpty());
        QCOMPARE(list.GetItemCount(), 0);
        QStringList got;
        for (int c = 0; c < list.GetColumnCount(); ++c) {
            const QString name = list.model()->headerData(c, Qt::Horizontal).toString();
            const int align = list.model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
            const QString a = (align & Qt::AlignHCenter) ? "C" : (align & Qt::AlignRight) ? "R" : "L";
            got << QStringLiteral("%1/%2/%3").arg(name).arg(list.GetColumnWidth(c)).arg(a);
        }
        QCOMPARE(got, columns);
    }
};

QTEST_MAIN(TestHeaderText)
#include "TestHeaderText.moc"
