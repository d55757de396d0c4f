// SPDX-License-Identifier: GPL-2.0-or-later
#include "HeaderText.h"

#include <limits>

QStringList SplitByChar(const QString& text, QChar separator) {
    // Qt::SkipEmptyParts is what keeps empty pieces from taking a position, so "a,,2" yields only
    // "a" and "2".
    QStringList pieces = text.split(separator, Qt::SkipEmptyParts);
    return pieces;
}

int LeadingInteger(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isBlank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
    };
    while (i < n && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    // Digits stop accumulating once the value reaches INT_MAX and the clamp below trims any
    // overshoot, so "99999999999" reads as 2147483647 and a negative result is never below
    // -INT_MAX.
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        // Saturate rather than overflow on absurdly long digit runs.
        if (value < std::numeric_limits<int>::max()) value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
    return static_cast<int>(negative ? -value : value);
}

std::vector<tagCOLUMNDESC> ParseHeaderText(const QString& text) {
    std::vector<tagCOLUMNDESC> columns;
    for (const QString& field : SplitByChar(text, u';')) {
        const QStringList parts = SplitByChar(field, u',');
        // A field made only of commas has no pieces and yields no column.
        if (parts.isEmpty()) continue;
        tagCOLUMNDESC column;
        column.strName = parts[0];
        // Example: "Name,200;Size,80,2" gives Name 200 wide and left-aligned, then Size 80 wide
        // and right-aligned; a width written "12px" reads as 12.
        if (parts.size() > 1) column.nWidth = LeadingInteger(parts[1]);
        if (parts.size() > 2) {
            const int align = LeadingInteger(parts[2]);
            if (align == 1) column.nAlign = Qt::AlignHCenter;
            else if (align == 2) column.nAlign = Qt::AlignRight;
        }
        columns.push_back(column);
    }
    return columns;
}
