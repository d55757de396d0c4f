// SPDX-License-Identifier: GPL-2.0-or-later
#include "DefaultBrowser.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kOpened = 33;             // anything above 32 means success
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

// Where the placeholder starts, a quote before it included; -1 if none.
qsizetype PlaceholderAt(const QString& line) {
    // Quoted forms are searched first so the cut also removes the opening quote: in app "%u" the
    // cut falls on the quote instead of leaving a lone one.
    static const QStringList codes = {QStringLiteral("%u"), QStringLiteral("%U"), QStringLiteral("%f"),
                                      QStringLiteral("%F")};
    qsizetype best = -1;
    for (const QString& code : codes) {
        const qsizetype quoted = line.indexOf(u'"' + code + u'"');
        if (quoted >= 0 && (best < 0 || quoted < best)) best = quoted;
    }
    if (best >= 0) return best;
    // Only when no quoted form exists does the earliest bare code win, e.g. app --new %U is cut
    // just before "%U".
    for (const QString& code : codes) {
        const qsizetype bare = line.indexOf(code);
        if (bare >= 0 && (best < 0 || bare < best)) best = bare;
    }
    return best;
}

}  // namespace

QString DesktopEntryExec(const QString& desktopFileText) {
    bool inEntry = false;
    // Each group header switches inEntry, so only keys under [Desktop Entry] count and the first
    // Exec there is returned; a key with anything else before "=", after trimming, is skipped.
    for (const QString& rawLine : desktopFileText.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inEntry) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || line.left(eq).trimmed() != QStringLiteral("Exec")) continue;
        return line.mid(eq + 1).trimmed();
    }
    return {};
}

QStringList BrowserCommandFor(const QString& execLine, const QString& address) {
    QString line = execLine;
    const qsizetype at = PlaceholderAt(line);
    if (at >= 0) line.truncate(at);

    QStringList args;
    // splitCommand honours the Exec line's quoting, so a quoted program path with spaces stays one
    // argument.
    for (const QString& arg : QProcess::splitCommand(line)) {
        // Field codes that would need the entry's icon, name or location.
        if (arg.size() == 2 && arg[0] == u'%' && arg[1] != u'%') continue;
        QString plain = arg;
        plain.replace(QStringLiteral("%%"), QStringLiteral("%"));
        args.append(plain);
    }
    // A line that names no program returns empty without the address, which the caller reports as
    // no association.
    if (args.isEmpty()) return {};
    args.append(address);
    return args;
}

int OpenWithDefaultBrowser(const QString& address) {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    // Waits at most 5000 ms; a timeout, a crash or a nonzero exit all count as no association.
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return kNoAssociation;
    const QString desktopId = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    // A desktop id with a slash is refused, so only a plain file name is looked up among the
    // application folders.
    if (desktopId.isEmpty() || desktopId.contains(u'/')) return kNoAssociation;

    const QString entryPath = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    QFile entry(entryPath);
    if (entryPath.isEmpty() || !entry.open(QIODevice::ReadOnly)) return kNoAssociation;
    const QStringList command = BrowserCommandFor(DesktopEntryExec(QString::fromUtf8(entry.readAll())), address);
    if (command.isEmpty()) return kNoAssociation;

    // An argument list, never a shell: the address cannot become a command.
    return QProcess::startDetached(command.first(), command.mid(1)) ? kOpened : kFileNotFound;
}
