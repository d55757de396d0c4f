// SPDX-License-Identifier: GPL-2.0-or-later
// The fallback for opening a web address when the desktop's own opener
// fails: the default program for text/html, run from its desktop entry's
// Exec line without a shell.
#pragma once

#include <QString>
#include <QStringList>

// The Exec value of the [Desktop Entry] group of a desktop file's text;
// empty when there is none.
QString DesktopEntryExec(const QString& desktopFileText);

// Program and arguments that open address: the Exec line is cut at its
// first file or URL placeholder (%u, %U, %f, %F; quoted or not), so what
// followed it is dropped, and the address is appended as one argument of
// its own. Other field codes are dropped, "%%" is a percent sign. Empty
// when the line names no program.
QStringList BrowserCommandFor(const QString& execLine, const QString& address);

// Asks xdg-mime for the default text/html program and starts it on address.
// Above 32 on success; 31 when no program is associated; 2 when it could
// not be started.
int OpenWithDefaultBrowser(const QString& address);
