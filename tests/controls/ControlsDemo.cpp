// SPDX-License-Identifier: GPL-2.0-or-later
// A window with a filled result list and two link labels, to look at the
// controls on a real screen. Given a file name, it saves a picture of itself
// there and quits.
#include "HyperLink.h"
#include "ReportCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Two 16-pixel pictures on a magenta ground that must come out transparent.
QPixmap MakeImageStrip() {
    // The 32x16 strip holds two 16x16 pictures side by side: image 0 covers x 0–15 and image 1
    // covers x 16–31.
    QPixmap strip(32, 16);
    // The ground uses the same colour that is handed to SetSmallImages as the transparent colour.
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(3, 1, 10, 13);
    p.setPen(QColor(200, 0, 0));
    p.drawLine(5, 5, 11, 5);
    p.drawLine(5, 8, 11, 8);
    p.drawLine(5, 11, 9, 11);
    p.setBrush(QColor(230, 180, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(17, 2, 12, 12);
    return strip;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QFont font(QStringLiteral("微软雅黑"));
    // The fallback families let the CJK header and row text render on systems without the first
    // font.
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(9);
    QApplication::setFont(font);

    QWidget window;
    window.setWindowTitle(QStringLiteral("controls demo"));
    window.resize(640, 360);

    auto* list = new CReportCtrl(&window);
    list->setGeometry(12, 12, 616, 250);
    // Columns are separated by ';' and each piece is "name,width,alignment". Alignment 2 is right
    // and 1 is centre, and a missing value means left.
    list->BuildColumns(QStringLiteral("检测到的可疑文件,420;大小,80,2;日期,100,1"));
    list->SetSmallImages(MakeImageStrip(), QColor(255, 0, 255));
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_GRIDLINES);
    list->EnableCheckBoxes();
    const char* paths[] = {
        "/srv/www/site/upload/\xB2\xE2\xCA\xD4.asp",   // a GBK name
        "/srv/www/site/admin/\xE5\x90\x8E\xE5\x8F\xB0.asp",
        "/srv/www/site/inc/conn.asp",
        "/srv/www/site/images/logo.gif.asp",
        "/srv/www/site/data/shell.aspx",
    };
    // The sizes mix hex-looking, percent and decimal cells, so sorting the column shows the
    // different cell readings side by side.
    const char* sizes[] = {"4096", "512", "17%", "A0", "1.5"};
    const char* dates[] = {"2024-05-01", "2023-12-31", "2024-01-15", "2022-07-04", "2024-05-02"};
    for (int i = 0; i < 5; ++i) {
        // Inserting at GetItemCount appends each row, so row indices 0 to 4 follow the array
        // order.
        const int row = list->InsertRow(list->GetItemCount(), paths[i]);
        list->SetCellText(row, 1, sizes[i]);
        list->SetCellText(row, 2, dates[i]);
    }
    // Gives row 3's first column the second picture in the strip.
    list->SetItemImage(3, 0, 1);
    list->SetItemStateBits(0, ITEM_STATE_CHECKED);
    // Row 0 is only checked, while row 2 is checked, selected and focused at once.
    list->SetItemStateBits(2, ITEM_STATE_CHECKED | ITEM_STATE_SELECTED | ITEM_STATE_FOCUSED);

    auto* link = new CHyperLink(QStringLiteral("http://www.example.com"), &window);
    link->setGeometry(12, 280, 300, 24);
    // Attach takes over the label. Because the address was given at construction, it is also the
    // label's text.
    link->Attach();
    auto* hovered = new CHyperLink(QStringLiteral("http://www.example.com/hover"), &window);
    hovered->setGeometry(12, 310, 300, 24);
    hovered->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hovered->Attach();
    window.show();

    // With no argument the window simply stays open for a person to look at.
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (!file.isEmpty()) {
        // The 300 ms delay lets the shown window appear before the fake move. The inner 50 ms
        // delay lets the hover look repaint before the grab.
        QTimer::singleShot(300, &window, [&] {
            // Show the hover look on the second label.
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), hovered->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            // The event goes straight to the label, so the saved picture shows hover wherever the
            // real pointer is.
            QApplication::sendEvent(hovered, &move);
            QTimer::singleShot(50, &window, [&] {
                // grab renders the window into a pixmap, and save picks the image format from the
                // file name's suffix.
                window.grab().save(file);
                app.quit();
            });
        });
    }
    return app.exec();
}
