// SPDX-License-Identifier: GPL-2.0-or-later
// What the desktop services hand on: file URIs made from raw bytes, the
// folder of a file, and the browser command taken from a desktop entry.
#include "DefaultBrowser.h"
#include "FileManagerUri.h"

#include <QDir>
#include <QTest>
#include <QUrl>

class TestDesktopServices : public QObject {
    Q_OBJECT

private slots:
    // Every byte outside plain path characters is percent-encoded on its own, UTF-8 or not, while
    // '/' stays as it is.
    void fileUri_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("uri");
        QTest::newRow("plain") << QByteArray("/srv/www/a.asp") << QByteArray("file:///srv/www/a.asp");
        QTest::newRow("blank, hash, query, percent")
            << QByteArray("/srv/a b#c?d%e.asp") << QByteArray("file:///srv/a%20b%23c%3Fd%25e.asp");
        QTest::newRow("gbk bytes stay bytes") << QByteArray("/srv/\xB2\xE2\xCA\xD4.asp")
                                               << QByteArray("file:///srv/%B2%E2%CA%D4.asp");
        QTest::newRow("utf-8 bytes") << QByteArray("/srv/\xE6\xB5\x8B.asp") << QByteArray("file:///srv/%E6%B5%8B.asp");
    }
    void fileUri() {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, uri);
        const std::string made = FileUriFromRawPath(path.toStdString());
        QCOMPARE(QByteArray::fromStdString(made), uri);
        // Qt reads the URI back to the same bytes and does not re-encode it.
        const QUrl url = QUrl::fromEncoded(uri, QUrl::StrictMode);
        QVERIFY(url.isValid());
        QCOMPARE(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()), path);
        QCOMPARE(url.toEncoded(), uri);
    }

    void relativePathIsTakenFromCurrentFolder() {
        // A relative path is made absolute against the current folder before it becomes a URI.
        const std::string made = FileUriFromRawPath("x.asp");
        const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(made));
        QCOMPARE(url.toLocalFile(), QDir::current().filePath(QStringLiteral("x.asp")));
    }

    void parentFolder() {
        // A trailing slash is ignored, the root stays "/", and a name with no slash gives ".".
        QCOMPARE(ParentFolder("/srv/www/a.asp"), std::string("/srv/www"));
        QCOMPARE(ParentFolder("/a.asp"), std::string("/"));
        QCOMPARE(ParentFolder("a.asp"), std::string("."));
        QCOMPARE(ParentFolder("/srv/www/"), std::string("/srv"));
    }

    // Quotes group words. The first %u or %U becomes the address and everything after it is
    // dropped. Without a placeholder the address is appended. Other field codes are removed, and
    // %% becomes %.
    void browserCommand_data() {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("command");
        const QString address = QStringLiteral("http://example.org/a b");
        QTest::newRow("quoted placeholder, options after dropped")
            << "\"/opt/web browser/run\" --new-window \"%u\" --private" << QStringList{"/opt/web browser/run", "--new-window", address};
        QTest::newRow("bare placeholder") << "firefox-esr %u" << QStringList{"firefox-esr", address};
        QTest::newRow("list placeholder") << "chromium %U --flag" << QStringList{"chromium", address};
        QTest::newRow("no placeholder") << "lynx -accept_all_cookies" << QStringList{"lynx", "-accept_all_cookies", address};
        QTest::newRow("other field codes dropped") << "browser %i --class=%% %F" << QStringList{"browser", "--class=%", address};
        // Shell characters stay plain words because no shell ever reads the command.
        QTest::newRow("shell words stay words") << "browser ; rm -rf / %u" << QStringList{"browser", ";", "rm", "-rf", "/", address};
        // An Exec holding only a placeholder leaves no program to run, so the command is empty.
        QTest::newRow("nothing to run") << "%u" << QStringList{};
    }
    void browserCommand() {
        QFETCH(QString, exec);
        QFETCH(QStringList, command);
        QCOMPARE(BrowserCommandFor(exec, QStringLiteral("http://example.org/a b")), command);
    }

    void desktopEntryExec() {
        // Only the [Desktop Entry] group counts: an action's Exec is ignored, and with no such
        // group the result is empty.
        const QString entry = QStringLiteral(
            "[Desktop Entry]\nName=Web\nExec=web --new %u\n\n[Desktop Action private]\nExec=web --private %u\n");
        QCOMPARE(DesktopEntryExec(entry), QStringLiteral("web --new %u"));
        QCOMPARE(DesktopEntryExec(QStringLiteral("[Desktop Action x]\nExec=web\n")), QString());
    }
};

QTEST_MAIN(TestDesktopServices)
#include "TestDesktopServices.moc"
