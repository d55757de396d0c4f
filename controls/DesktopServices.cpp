// SPDX-License-Identifier: GPL-2.0-or-later
#include "DesktopServices.h"

#include "DefaultBrowser.h"
#include "FileManagerUri.h"
#include "FileRemoval.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QUrl>
#include <chrono>
#include <thread>

IDesktopServices::~IDesktopServices() = default;

namespace {

constexpr int kOpened = 33;   // anything above 32 means success
constexpr int kFileNotFound = 2;

QString Latin1(const std::string& ascii) { return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())); }

class CDesktopServices final : public IDesktopServices {
public:
    bool RemoveFile(const std::string& rawPath) override { return RemoveFileClearingReadOnly(rawPath); }

    void ShowInFileManager(const std::string& rawPath) override {
        // The freedesktop file-manager interface opens the folder with the
        // file selected. The URI is pure ASCII, so it crosses D-Bus intact.
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{Latin1(FileUriFromRawPath(rawPath))} << QString();
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
            if (reply.type() == QDBusMessage::ReplyMessage) return;
            // A file manager that is still starting answers late; opening the
            // folder as well would give the user two windows.
            if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.NoReply") ||
                reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.Timeout"))
                return;
        }
        // No file manager answered: open the folder at least.
        QDesktopServices::openUrl(QUrl::fromEncoded(QByteArray::fromStdString(FileUriFromRawPath(ParentFolder(rawPath))), QUrl::StrictMode));
    }

    int OpenAddress(const QString& address) override {
        const QUrl url = QUrl::fromUserInput(address);
        if (!url.isValid()) return kFileNotFound;
        if (QDesktopServices::openUrl(url)) return kOpened;
        return OpenWithDefaultBrowser(address);
    }

    void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

IDesktopServices& DefaultDesktopServices() {
    static CDesktopServices services;
    return services;
}
