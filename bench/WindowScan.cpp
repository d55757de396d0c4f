// SPDX-License-Identifier: GPL-2.0-or-later
// Scans a folder once through the real main window (offscreen by default)
// and exits: Start is clicked, the summary box is answered, the program
// ends when Start is enabled again. For comparing the window's scan time
// with torvane-scan's on the same tree (bench/compare-window-scan.sh).
#include "FolderChooser.h"
#include "MessageBox.h"
#include "ScanAdapter.h"
#include "TorvaneDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvane-window-scan FOLDER\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    CMessageBox::SetAnswerUnqueued(true);
    CTorvaneDlg dlg;
    dlg.show();
    CFolderChooser::SetNextFolder(std::string(argv[1]));
    dlg.findChild<QPushButton*>(QStringLiteral("browseButton"))->click();

    QElapsedTimer clock;
    QObject::connect(&dlg.ScanAdapter(), &CScanAdapter::finished, &app, [&] {
        std::fprintf(stderr, "%s files, %s found, %.3f s\n",
                     qPrintable(dlg.findChild<QLabel*>(QStringLiteral("totalCountLabel"))->text()),
                     qPrintable(dlg.findChild<QLabel*>(QStringLiteral("foundCountLabel"))->text()),
                     clock.nsecsElapsed() / 1e9);
        QCoreApplication::exit(0);   // quit() would ask the window to close first
    });
    QTimer::singleShot(0, &dlg, [&] {
        clock.start();
        dlg.findChild<QPushButton*>(QStringLiteral("startButton"))->click();
    });
    return app.exec();
}
