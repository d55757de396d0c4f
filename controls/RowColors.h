// SPDX-License-Identifier: GPL-2.0-or-later
// The colour record of one result-list row: a text and a background colour
// for every column, taken from the palette when the row was added.
#pragma once

#include <QColor>
#include <QList>
#include <QMetaType>

struct tagROWCOLORS {
    QList<QColor> arrTextColor;   // index = column number
    QList<QColor> arrBackColor;   // index = column number
};

Q_DECLARE_METATYPE(tagROWCOLORS)
