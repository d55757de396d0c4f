// SPDX-License-Identifier: GPL-2.0-or-later
#include "TorvaneApp.h"

int main(int argc, char** argv) {
    CTorvaneApp app(argc, argv);
    // InitInstance returns false once the window closes, giving exit status 0.
    return app.InitInstance() ? 1 : 0;
}
