// SPDX-License-Identifier: GPL-2.0-or-later
// How two cells compare when the list sorts: hexadecimal, decimal, date,
// then text, and the OLE date values behind the date reading.
#include "CellReadings.h"
#include "OleDate.h"

#include <QTest>

class TestCellReadings : public QObject {
    Q_OBJECT

private slots:
    // Each row gives two cell texts and the expected sign. compare() also checks the swapped
    // order, which must give the negated sign.
    void compare_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("hex 9 < A") << QByteArray("9") << QByteArray("A") << -1;
        QTest::newRow("hex A < 10") << QByteArray("A") << QByteArray("10") << -1;
        // Both cells read as hex first (0x1E5 and 0x2E3), so "e" is never taken as a decimal
        // exponent.
        QTest::newRow("hex 1e5 < 2e3, never decimal") << QByteArray("1e5") << QByteArray("2e3") << -1;
        QTest::newRow("hex with prefix and blanks") << QByteArray(" 0x1F") << QByteArray("20") << -1;
        // "-1" wraps to 0xFFFFFFFF when read as hex, which is greater than 5.
        QTest::newRow("hex -1 is 0xFFFFFFFF") << QByteArray("-1") << QByteArray("5") << 1;
        QTest::newRow("hex beyond 32 bits equal") << QByteArray("123456789") << QByteArray("0FFFFFFFFF") << 0;
        // The '.' rules out hex, so both cells are read as decimals: 1.5 < 12.
        QTest::newRow("decimal 1.5 < 12") << QByteArray("1.5") << QByteArray("12") << -1;
        // The '%' keeps both cells out of the hex reading. As decimals, 45 > 7.5.
        QTest::newRow("decimal percent") << QByteArray("45%") << QByteArray("7.5%") << 1;
        // 'd' serves as an exponent marker, so "1.5d2" is 150, which is greater than 2.0.
        QTest::newRow("decimal d exponent") << QByteArray("1.5d2") << QByteArray("2.0") << 1;
        // "5.5%%" fails the decimal reading, so both cells compare as text, and '5' sorts after
        // '1'.
        QTest::newRow("decimal two percent signs is text") << QByteArray("5.5%%") << QByteArray("10.5") << 1;
        QTest::newRow("iso dates") << QByteArray("2024-05-01") << QByteArray("2023-12-31") << 1;
        // A blank or a 'T' both separate date from time, so 09:00 is later than 08:59:59 on the
        // same day.
        QTest::newRow("iso date-times") << QByteArray("2024-05-01 09:00") << QByteArray("2024-05-01T08:59:59") << 1;
        // Raw OLE values would give 06:00 as -1.25 and 18:00 as -1.75, which is the wrong order.
        // ToContinuousDate maps them to -0.75 and -0.25, which keeps time order.
        QTest::newRow("before 1899-12-30 in time order")
            << QByteArray("1899-12-29T06:00") << QByteArray("1899-12-29T18:00") << -1;
        // With the US locale the order is month/day/year, so 1/2/24 is January 2, 2024, which is
        // later than December 1, 2023.
        QTest::newRow("us short dates") << QByteArray("1/2/24") << QByteArray("12/1/23") << 1;
        // When only one side reads as a date, both sides compare as text, and '2' sorts before
        // 'a'.
        QTest::newRow("date against text is text") << QByteArray("2024-05-01") << QByteArray("abc") << -1;
        QTest::newRow("empty before text") << QByteArray("") << QByteArray("abc") << -1;
        // Text compares byte by byte without folding case: 'B' (0x42) sorts before 'a' (0x61).
        QTest::newRow("text is case-sensitive") << QByteArray("C:\\B.asp") << QByteArray("C:\\a.asp") << -1;
        QTest::newRow("number against text") << QByteArray("1.5") << QByteArray("abc") << -1;
        QTest::newRow("equal text") << QByteArray("/srv/x.asp") << QByteArray("/srv/x.asp") << 0;
        // GBK bytes sort by lead byte, then trail byte, after every ASCII byte.
        QTest::newRow("gbk after ascii") << QByteArray("\xB2\xE2.asp") << QByteArray("z.asp") << 1;
        QTest::newRow("gbk by trail byte") << QByteArray("\xB2\xE2") << QByteArray("\xB2\xE3") << -1;
    }
    void compare() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(int, sign);
        // A fixed US English locale keeps date readings independent of the machine's locale.
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(CompareCellTexts(a.toStdString(), b.toStdString(), us), sign);
        QCOMPARE(CompareCellTexts(b.toStdString(), a.toStdString(), us), -sign);
    }

    void hexReading() {
        // ReadHexCell yields 32 bits, and a leading minus wraps around, so "-2" gives 0xFFFFFFFE.
        std::uint32_t v = 0;
        QVERIFY(ReadHexCell("ffffffff", &v));
        QCOMPARE(v, 0xFFFFFFFFu);
        QVERIFY(ReadHexCell("-2", &v));
        QCOMPARE(v, 0xFFFFFFFEu);
        QVERIFY(!ReadHexCell("0x", &v));     // the "x" is left over
        QVERIFY(!ReadHexCell("12g", &v));
        QVERIFY(!ReadHexCell("  ", &v));
    }

    void decimalReading() {
        double v = 0;
        // ReadDecimalCell accepts leading blanks, a sign, a bare leading dot, a signed exponent
        // and one trailing '%'. Here -.5e+1 gives -5.
        QVERIFY(ReadDecimalCell(" -.5e+1%", &v));
        QCOMPARE(v, -5.0);
        QVERIFY(ReadDecimalCell("7.", &v));
        QCOMPARE(v, 7.0);
        QVERIFY(ReadDecimalCell("3e", &v) == false);   // "e" left over
        QVERIFY(!ReadDecimalCell(".", &v));
        QVERIFY(!ReadDecimalCell("%", &v));
        // Input beyond the double range still counts as read, giving a value above 1e300.
        QVERIFY(ReadDecimalCell("1e999", &v));
        QVERIFY(v > 1e300);
    }

    void oleDates() {
        // Day 0 is 1899-12-30 at midnight, and 2000-01-01 falls 36526 days later.
        QCOMPARE(ToOleDate(QDate(1899, 12, 30), QTime(0, 0)), 0.0);
        QCOMPARE(ToOleDate(QDate(2000, 1, 1), QTime(0, 0)), 36526.0);
        // Before day 0 the whole part counts days back and the time of day adds to the magnitude:
        // -1 - 0.25 = -1.25.
        QCOMPARE(ToOleDate(QDate(1899, 12, 29), QTime(6, 0)), -1.25);
        QCOMPARE(ToContinuousDate(-1.25), -0.75);
        // Non-negative values and whole negative days pass through unchanged. Only negative values
        // with a fraction are remapped.
        QCOMPARE(ToContinuousDate(5.5), 5.5);
        QCOMPARE(ToContinuousDate(-2.0), -2.0);

        double d = 0;
        QVERIFY(ParseOleDate(QStringLiteral("2024-05-01 12:00"), QLocale::c(), &d));
        // 2024-05-01 is day 45413, and noon adds .5.
        QCOMPARE(d, 45413.5);
        QVERIFY(ParseOleDate(QStringLiteral("Wednesday, May 1, 2024"), QLocale(QLocale::English, QLocale::UnitedStates), &d));
        QCOMPARE(d, 45413.0);
        // Month 13, text that is not a date and an empty string all fail to parse.
        QVERIFY(!ParseOleDate(QStringLiteral("2024-13-01"), QLocale::c(), &d));
        QVERIFY(!ParseOleDate(QStringLiteral("abc"), QLocale::c(), &d));
        QVERIFY(!ParseOleDate(QString(), QLocale::c(), &d));
    }
};

QTEST_MAIN(TestCellReadings)
#include "TestCellReadings.moc"
