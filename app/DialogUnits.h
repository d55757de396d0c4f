// SPDX-License-Identifier: GPL-2.0-or-later
// Dialog templates are measured in dialog units: a quarter of the dialog
// font's average character width across, an eighth of its height down.
// Converting through the real font keeps the template's proportions
// whatever font the desktop substitutes.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// "微软雅黑" 9 pt, then the CJK fonts a Linux desktop has instead.
QFont DialogFont();

class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);

    int X(int du) const;
    int Y(int du) const;
    QRect Rect(int x, int y, int cx, int cy) const { return QRect(X(x), Y(y), X(cx), Y(cy)); }
    QSize Size(int cx, int cy) const { return QSize(X(cx), Y(cy)); }

    int BaseUnitX() const { return m_nBaseX; }
    int BaseUnitY() const { return m_nBaseY; }

private:
    int m_nBaseX;
    int m_nBaseY;
};
