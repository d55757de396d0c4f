// SPDX-License-Identifier: GPL-2.0-or-later
// CTorvaneApp: starts the program, runs the main window modally and ends
// when it closes.
#pragma once

#include <QApplication>

class CTorvaneApp : public QApplication {
    Q_OBJECT

public:
    CTorvaneApp(int& argc, char** argv);

    // Runs the main window; false, because the program ends with it.
    bool InitInstance();
};
