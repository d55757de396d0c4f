// SPDX-License-Identifier: GPL-2.0-or-later
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QStringList>

QFont DialogFont() {
    QFont font(QStringList{QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                           QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                           QStringLiteral("Noto Sans SC"), QStringLiteral("Droid Sans Fallback")});
    font.setPointSize(9);
    return font;
}

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics fm(font);
    // The average width of the 52 Latin letters, rounded as the window
    // system rounds it.
    const int nLetters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // nLetters/26 is twice the average letter width, so adding 1 and halving rounds half up: 364
    // px for the 52 letters gives (14+1)/2 = 7.
    m_nBaseX = (nLetters / 26 + 1) / 2;
    m_nBaseY = fm.height();
    // Both bases are kept at least 1, so a font with empty metrics still gives nonzero sizes.
    if (m_nBaseX < 1) m_nBaseX = 1;
    if (m_nBaseY < 1) m_nBaseY = 1;
}

// This is du*base/4, rounded: with base 7, X(50) = (700+4)/8 = 88.
int CDialogUnits::X(int du) const { return (du * m_nBaseX * 2 + 4) / 8; }
// This is du*base/8, rounded: with base 16, Y(14) = (448+8)/16 = 28.
int CDialogUnits::Y(int du) const { return (du * m_nBaseY * 2 + 8) / 16; }
