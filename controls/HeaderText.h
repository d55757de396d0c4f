// SPDX-License-Identifier: GPL-2.0-or-later
// Reading the list's header text: "name,width,alignment;..." with one field
// per column. Empty pieces never take a position, so "a,,2" is a column "a"
// two pixels wide, not a column with alignment 2.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

// The non-empty pieces of text between separators.
QStringList SplitByChar(const QString& text, QChar separator);

// The decimal integer at the start of text as atoi reads it: leading white
// space, one optional sign, digits up to the first other character; 0 when
// there are none.
int LeadingInteger(const QString& text);

struct tagCOLUMNDESC {
    QString strName;
    int nWidth = 100;
    Qt::Alignment nAlign = Qt::AlignLeft;
};

// The columns that text describes. Width defaults to 100; alignment 1 is
// centred, 2 right, anything else left; parts after the third are ignored.
std::vector<tagCOLUMNDESC> ParseHeaderText(const QString& text);
