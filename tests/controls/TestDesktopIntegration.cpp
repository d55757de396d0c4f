// SPDX-License-Identifier: GPL-2.0-or-later
// The real desktop services against stand-ins for the desktop: a file
// manager on the session bus, and a default web-page program found through
// xdg-mime. Skipped where the bus or xdg-mime is missing.
#include "DefaultBrowser.h"
#include "DesktopServices.h"

#include <QDBusConnection>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Records the URIs a ShowItems call brings.
class CFakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // URIs accumulate across calls and are never cleared.
    QStringList m_uris;

public slots:
    // The D-Bus interface class info together with ExportAllSlots makes this slot callable on the
    // bus as the ShowItems method.
    void ShowItems(const QStringList& uris, const QString& startupId) {
        Q_UNUSED(startupId);
        m_uris += uris;
    }
};

class TestDesktopIntegration : public QObject {
    Q_OBJECT

    static void WriteFile(const QString& path, const QByteArray& text, QFile::Permissions extra = {}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        if (extra) file.setPermissions(file.permissions() | extra);
    }

private slots:
    // Claims the file manager's service name and object path on the session bus, so the real
    // ShowInFileManager call lands in the fake.
    void showInFileManagerSendsTheRawBytes() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) QSKIP("no session bus");
        CFakeFileManager manager;
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        // The raw non-UTF-8 bytes are percent-encoded one by one as they are, and the blank
        // becomes %20.
        DefaultDesktopServices().ShowInFileManager("/srv/www/\xB2\xE2\xCA\xD4 1.asp");
        QCOMPARE(manager.m_uris, QStringList{QStringLiteral("file:///srv/www/%B2%E2%CA%D4%201.asp")});

        // Releases the name and path so this process does not keep them claimed after the test.
        bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
    }

    // Builds a private XDG data and config tree whose only text/html handler runs a script that
    // writes each argument it receives on its own line.
    void defaultBrowserGetsTheAddressAsOneArgument() {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()) QSKIP("xdg-mime is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString data = dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data + QStringLiteral("/applications")));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
        const QString out = dir.filePath(QStringLiteral("args.txt"));
        const QString script = dir.filePath(QStringLiteral("browser.sh"));
        // The script writes to a .part file and renames it at the end, so the file being waited
        // for appears only once it is complete.
        WriteFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.toUtf8() + ".part\"\nmv \"" +
                              out.toUtf8() + ".part\" \"" + out.toUtf8() + "\"\n",
                  QFile::ExeOwner);
        // The Exec line puts an option before the quoted %u and one after it. The expected output
        // shows the option after the placeholder is not passed on.
        WriteFile(data + QStringLiteral("/applications/fakeweb.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Web\nMimeType=text/html;\nExec=" + script.toUtf8() +
                      " --new-window \"%u\" --dropped\n");

        // xdg-mime picks its lookup by desktop environment from these variables. With them unset
        // it uses the generic XDG files under the directories set just below.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
        qunsetenv("KDE_FULL_SESSION");
        qunsetenv("GNOME_DESKTOP_SESSION_ID");
        // Pointing both data variables at the temporary tree means only fakeweb.desktop can be
        // found.
        qputenv("XDG_DATA_HOME", data.toUtf8());
        qputenv("XDG_DATA_DIRS", data.toUtf8());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());

        // The blank, '&', "$(id)" and ';' must reach the program as one untouched argument, which
        // shows no shell parses the address.
        const QString address = QStringLiteral("http://example.org/a b?x=1&y=$(id);z");
        QVERIFY(OpenWithDefaultBrowser(address) > 32);
        // The program is started without waiting for it, so the test polls for its output file for
        // up to 5 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 5000);
        QFile args(out);
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(args.readAll()), QStringLiteral("--new-window\n") + address + u'\n');

        QFile::remove(data + QStringLiteral("/applications/fakeweb.desktop"));
        // With the entry removed no handler is associated, giving 31. The link tests map 31 to the
        // "no application associated" text.
        QCOMPARE(OpenWithDefaultBrowser(address), 31);
    }
};

QTEST_MAIN(TestDesktopIntegration)
#include "TestDesktopIntegration.moc"
