// SPDX-License-Identifier: GPL-2.0-or-later
// How raw name bytes are shown: UTF-8 when valid, else GBK, with iconv as
// the judge of what the GBK bytes of a name are.
#include "RawText.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// The GBK bytes of text, made by iconv.
QByteArray GbkByIconv(const QString& text) {
    // iconv reads the UTF-8 text on standard input and writes GBK on standard output; closing the
    // write channel is what lets it see the end of input and exit.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("GBK")});
    iconv.write(text.toUtf8());
    iconv.closeWriteChannel();
    // A run that takes over five seconds or exits non-zero gives an empty array, which the
    // caller's first check reports as a failure.
    if (!iconv.waitForFinished(5000) || iconv.exitCode() != 0) return {};
    return iconv.readAllStandardOutput();
}

}  // namespace

class TestRawText : public QObject {
    Q_OBJECT

private slots:
    void gbkNamesAsIconvWritesThem_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("two characters") << QStringLiteral("/srv/www/测试.asp");
        QTest::newRow("folders") << QStringLiteral("/srv/www/后台管理/上传文件.asp");
        QTest::newRow("full-width brackets") << QStringLiteral("中文（全角）、副本.asp");
    }
    void gbkNamesAsIconvWritesThem() {
        if (QStandardPaths::findExecutable(QStringLiteral("iconv")).isEmpty()) QSKIP("iconv is not installed");
        QFETCH(QString, name);
        const QByteArray gbk = GbkByIconv(name);
        QVERIFY(!gbk.isEmpty());
        // The GBK bytes must differ from the UTF-8 bytes, or the next comparison would go through
        // the UTF-8 path and never exercise the GBK fallback.
        QVERIFY(gbk != name.toUtf8());
        QCOMPARE(DecodeRawText(gbk.toStdString()), name);
        QCOMPARE(DecodeRawText(name.toUtf8().toStdString()), name);
    }

    void bytesThatAreNeitherShowReplacementCharacters_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lone 0xFF") << QByteArray("a\xFF" "b") << QStringLiteral("a\uFFFDb");
        // A GBK lead byte with nothing after it is shown as one replacement character.
        QTest::newRow("lead byte at the end") << QByteArray("ab\xB2") << QStringLiteral("ab\uFFFD");
        // After the bad byte is replaced, decoding picks up again at the next byte, so the pair
        // that follows is still read as GBK.
        QTest::newRow("good gbk after a bad byte") << QByteArray("\xFF\xB2\xE2") << QStringLiteral("\uFFFD测");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void bytesThatAreNeitherShowReplacementCharacters() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(DecodeRawText(bytes.toStdString()), shown);
    }
};

QTEST_MAIN(TestRawText)
#include "TestRawText.moc"
