// SPDX-License-Identifier: GPL-2.0-or-later
// The program's own resources by number: pictures, cursor, icon, strings.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <optional>

// Registers the compiled-in pictures; safe to call more than once.
void InitTorvaneResources();

QPixmap LoadBitmap(int nId);                 // null when there is none
QIcon LoadAppIcon();
std::optional<QCursor> LoadHandCursor();     // nothing when the picture is missing
QString LoadResourceString(int nId);         // empty when there is none
