// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the program's pictures (icon, hand cursor, banners, list images)
// into PNG files. Run it after changing a picture and commit its output:
//   torvane-make-pictures res/pictures
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

const QColor kDeepBlue(0x0b, 0x3d, 0x6e);
const QColor kBlue(0x1f, 0x6f, 0xb8);
const QColor kTeal(0x21, 0xa3, 0x9a);
const QColor kAmber(0xf2, 0xa9, 0x1d);
const QColor kRed(0xd9, 0x3b, 0x30);

QFont UiFont(int pixelSize, bool bold) {
    QFont font(QStringList{QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"),
                           QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// The product's mark: a shield with a magnifying glass, in a square of side s.
void DrawShield(QPainter& p, const QRectF& box) {
    const qreal s = box.width();
    const qreal x = box.left(), y = box.top();
    QPainterPath shield;
    shield.moveTo(x + s * 0.50, y + s * 0.04);
    shield.cubicTo(x + s * 0.66, y + s * 0.14, x + s * 0.80, y + s * 0.16, x + s * 0.90, y + s * 0.16);
    shield.cubicTo(x + s * 0.90, y + s * 0.55, x + s * 0.78, y + s * 0.80, x + s * 0.50, y + s * 0.96);
    shield.cubicTo(x + s * 0.22, y + s * 0.80, x + s * 0.10, y + s * 0.55, x + s * 0.10, y + s * 0.16);
    shield.cubicTo(x + s * 0.20, y + s * 0.16, x + s * 0.34, y + s * 0.14, x + s * 0.50, y + s * 0.04);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, kTeal);
    fill.setColorAt(1, kDeepBlue);
    p.setPen(QPen(Qt::white, s * 0.035));
    p.setBrush(fill);
    p.drawPath(shield);

    // Magnifier: ring and handle.
    const QPointF centre(x + s * 0.46, y + s * 0.44);
    const qreal r = s * 0.17;
    p.setBrush(QColor(255, 255, 255, 60));
    p.setPen(QPen(Qt::white, s * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(centre, r, r);
    p.drawLine(QPointF(centre.x() + r * 0.72, centre.y() + r * 0.72), QPointF(x + s * 0.70, y + s * 0.70));
    // A small red bug inside the lens: what the scanner hunts.
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(centre, r * 0.38, r * 0.48);
}

QImage MakeIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawShield(p, QRectF(0, 0, size, size));
    return img;
}

// A pointing hand, 32 x 32, fingertip at (9, 1): the hot spot.
QImage MakeHandCursor() {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(6.5, 0.5, 5, 16), 2.5, 2.5);       // index finger
    hand.addRoundedRect(QRectF(11.5, 8.5, 4.5, 10), 2.2, 2.2);    // middle finger
    hand.addRoundedRect(QRectF(16, 9.5, 4.5, 10), 2.2, 2.2);      // ring finger
    hand.addRoundedRect(QRectF(20.5, 11, 4.5, 9), 2.2, 2.2);      // little finger
    QPainterPath thumb;
    thumb.moveTo(7, 14);
    thumb.lineTo(3.5, 11.5);
    thumb.cubicTo(1, 10, -0.5, 13.5, 2, 16);
    thumb.lineTo(7.5, 22);
    hand.addPath(thumb);
    hand.addRoundedRect(QRectF(6.5, 13.5, 18.5, 15), 4, 4);       // palm
    hand = hand.simplified();
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.9));
    p.drawLine(QPointF(11.5, 14), QPointF(11.5, 18));
    p.drawLine(QPointF(16, 14), QPointF(16, 19));
    p.drawLine(QPointF(20.5, 14), QPointF(20.5, 19));
    return img;
}

QImage MakeBanner(const QColor& from, const QColor& to, const QString& title, const QString& line) {
    QImage img(668, 60, QImage::Format_RGB888);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, 668, 60);
    bg.setColorAt(0, from);
    bg.setColorAt(1, to);
    p.fillRect(img.rect(), bg);
    // Faint circuit-like rings on the right give the strip some depth.
    p.setPen(QPen(QColor(255, 255, 255, 28), 2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(610, 30), 14.0 + i * 16, 14.0 + i * 16);
    // Everything that must be seen stays within the middle 44 rows: a
    // window whose font is smaller than the template's shows the banner
    // centred in a lower control and cuts its top and bottom.
    DrawShield(p, QRectF(50, 8, 44, 44));
    p.setPen(Qt::white);
    p.setFont(UiFont(20, true));
    p.drawText(QRect(108, 8, 520, 25), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setPen(QColor(0xe8, 0xf1, 0xfa));
    p.setFont(UiFont(12, false));
    p.drawText(QRect(109, 33, 520, 18), Qt::AlignLeft | Qt::AlignVCenter, line);
    return img;
}

// Four 16 x 16 images on magenta, the transparent colour of the list.
QImage MakeImageStrip() {
    QImage img(64, 16, QImage::Format_RGB888);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    // No antialiasing: blended edges would tint the magenta mask.
    // 0: a suspicious file: a page with a red warning mark.
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 10, 13);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawPolygon(QPolygon({QPoint(10, 6), QPoint(15, 15), QPoint(5, 15)}));
    p.setPen(Qt::white);
    p.drawLine(10, 9, 10, 12);
    p.drawPoint(10, 14);
    // 1: a clean file: a page with a green tick.
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(Qt::white);
    p.drawRect(18, 1, 10, 13);
    p.setPen(QPen(QColor(0x2e, 0x9e, 0x44), 2));
    p.drawLine(21, 8, 23, 11);
    p.drawLine(23, 11, 27, 5);
    // 2: a folder.
    p.setPen(QColor(0x9a, 0x6b, 0x0e));
    p.setBrush(kAmber);
    p.drawRect(33, 4, 13, 9);
    p.drawRect(33, 2, 5, 2);
    // 3: a deleted file: a grey page with a cross.
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(QColor(0xe0, 0xe0, 0xe0));
    p.drawRect(50, 1, 10, 13);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    p.drawLine(52, 4, 58, 11);
    p.drawLine(58, 4, 52, 11);
    return img;
}

bool Save(const QImage& img, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (img.save(path, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvane-make-pictures OUTPUT-FOLDER\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) return 1;
    bool ok = Save(MakeIcon(256), dir, QStringLiteral("icon-128.png"));
    ok = Save(MakeIcon(32), dir, QStringLiteral("icon-128-32.png")) && ok;
    ok = Save(MakeHandCursor(), dir, QStringLiteral("cursor-135.png")) && ok;
    ok = Save(MakeBanner(kDeepBlue, kBlue, QStringLiteral("Kestrune 网站杀毒"),
                         QStringLiteral("一键扫描网站目录，揪出隐藏在网页中的木马后门")),
              dir, QStringLiteral("banner-130.png")) && ok;
    ok = Save(MakeBanner(QColor(0x0d, 0x4f, 0x4a), kTeal, QStringLiteral("专查 ASP 网页木马"),
                         QStringLiteral("内置特征库，连脚本加密过的页面也能识别")),
              dir, QStringLiteral("banner-131.png")) && ok;
    ok = Save(MakeBanner(QColor(0x3b, 0x2a, 0x6e), QColor(0x6a, 0x4c, 0xb0), QStringLiteral("发现即清理"),
                         QStringLiteral("勾选可疑文件，打开所在文件夹或一次删除")),
              dir, QStringLiteral("banner-133.png")) && ok;
    ok = Save(MakeImageStrip(), dir, QStringLiteral("images-136.png")) && ok;
    return ok ? 0 : 1;
}
