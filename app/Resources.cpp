// SPDX-License-Identifier: GPL-2.0-or-later
#include "Resources.h"

#include "ResourceIds.h"

#include <QFile>

void InitTorvaneResources() {
    // A function-local static is initialized once, even across threads, so the resources are
    // registered only on the first call.
    static const bool s_bDone = [] {
        Q_INIT_RESOURCE(torvane);
        return true;
    }();
    (void)s_bDone;
}

QPixmap LoadBitmap(int nId) {
    InitTorvaneResources();
    // The path is built from the number: 130 becomes ":/res/bitmap/130.png". A missing file yields
    // a null pixmap.
    return QPixmap(QStringLiteral(":/res/bitmap/%1.png").arg(nId));
}

QIcon LoadAppIcon() {
    InitTorvaneResources();
    QIcon icon;
    // Both sizes go into one icon, and Qt picks the closest size at each use.
    icon.addFile(QStringLiteral(":/res/icon/%1.png").arg(IDR_MAINFRAME));
    icon.addFile(QStringLiteral(":/res/icon/%1-32.png").arg(IDR_MAINFRAME));
    return icon;
}

std::optional<QCursor> LoadHandCursor() {
    InitTorvaneResources();
    const QPixmap picture(QStringLiteral(":/res/cursor/%1.png").arg(IDC_CURSOR_HAND));
    if (picture.isNull()) return std::nullopt;
    return QCursor(picture, HAND_CURSOR_HOTSPOT_X, HAND_CURSOR_HOTSPOT_Y);
}

QString LoadResourceString(int nId) {
    switch (nId) {
    case IDS_ABOUTBOX: return QStringLiteral("关于 Torvane(&A)...");
    // Any id not handled in this switch gives an empty string.
    default: return QString();
    }
}
