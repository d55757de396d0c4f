// SPDX-License-Identifier: GPL-2.0-or-later
#include "AboutDlg.h"

#include "DialogUnits.h"
#include "HyperLink.h"
#include "MakerInfo.h"
#include "ResourceIds.h"
#include "Resources.h"

#include <QLabel>
#include <QPushButton>

// Lays out a fixed-size modal dialog by converting dialog-unit rectangles through the dialog font,
// so every position and size follows that font's real metrics; each widget is created with this
// dialog as its parent.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    InitTorvaneResources();
    setObjectName(QStringLiteral("aboutDialog"));
    const QFont font = DialogFont();
    setFont(font);
    // The units are measured from the same font the dialog was just given, so the rectangles fit
    // the text as it is drawn.
    const CDialogUnits du(font);
    setWindowTitle(QStringLiteral("关于"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // With a horizontal base of 7 px, the width is X(179) = (179*7*2+4)/8 = 313 px.
    setFixedSize(du.Size(179, 76));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("aboutIconLabel"));
    icon->setGeometry(du.Rect(6, 10, 18, 18));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(LoadAppIcon().pixmap(32, 32));

    auto* product = new QLabel(QStringLiteral("Kestrune网站杀毒 4.3 版"), this);
    product->setObjectName(QStringLiteral("productLabel"));
    product->setTextFormat(Qt::PlainText);
    product->setGeometry(du.Rect(34, 10, 114, 8));

    auto* notice = new QLabel(MakerNoticeText(), this);
    notice->setObjectName(QStringLiteral("noticeLabel"));
    notice->setTextFormat(Qt::PlainText);
    notice->setGeometry(du.Rect(34, 22, 114, 8));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(du.Rect(122, 55, 50, 14));
    ok->setDefault(true);
    // OK ends the dialog through accept.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    m_link = new CHyperLink(MakerWebAddress(), this);
    m_link->setObjectName(QStringLiteral("aboutLink"));
    m_link->setGeometry(du.Rect(34, 37, 79, 8));

    // Runs last because it uses m_link, which is only created just above; calling it earlier would
    // dereference a null pointer.
    OnInitDialog();
}

void CAboutDlg::OnInitDialog() {
    m_link->SetLinkAddress(MakerWebAddress());
    // The resource cursor is used when its picture loads; when the picture is missing, the link
    // falls back to a cursor of its own.
    if (const auto cursor = LoadHandCursor())
        m_link->SetHandCursor(*cursor);
    else
        m_link->LoadFallbackCursor();
    // Attach comes after the address and cursor have been set.
    m_link->Attach();
}
