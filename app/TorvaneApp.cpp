// SPDX-License-Identifier: GPL-2.0-or-later
#include "TorvaneApp.h"

#include "HyperLink.h"
#include "MessageBox.h"
#include "Resources.h"
#include "TorvaneDlg.h"

CTorvaneApp::CTorvaneApp(int& argc, char** argv) : QApplication(argc, argv) {}

bool CTorvaneApp::InitInstance() {
    InitTorvaneResources();
    // The settings scope the window framework expects; nothing is stored.
    setOrganizationName(QStringLiteral("应用程序向导生成的本地应用程序"));
    setWindowIcon(LoadAppIcon());
    // The link labels report a failed launch through the window's boxes.
    CHyperLink::SetFailureReporter([](QWidget* owner, const QString& text) {
        CMessageBox::Show(owner ? owner->window() : nullptr, text, QApplication::applicationDisplayName(),
                          CMessageBox::Warning, CMessageBox::Ok);
    });

    CTorvaneDlg dlg;
    dlg.exec();
    return false;
}
