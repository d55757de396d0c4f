// SPDX-License-Identifier: GPL-2.0-or-later
#include "HyperLink.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimerEvent>

namespace {

// One reporter shared by every link in the process; while it holds no function the message box is
// used.
CHyperLink::FailureReporter& Reporter() {
    static CHyperLink::FailureReporter reporter;
    return reporter;
}

}  // namespace

CHyperLink::CHyperLink(QWidget* parent) : CHyperLink(QString(), parent) {}

CHyperLink::CHyperLink(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Tracking delivers move events with no button held, and the first such move is what starts
    // the hover state.
    setMouseTracking(true);
    // The label paints its own face, so the text never sits on stale pixels.
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    // Starts in the normal colour, since the label is neither hovered nor opened yet.
    ApplyColor();
}

// The timer posts its events to this object, so it is stopped before the object goes.
CHyperLink::~CHyperLink() { m_hoverTimer.stop(); }

// With no services set, the process-wide default is used.
IDesktopServices& CHyperLink::Services() const { return m_pServices ? *m_pServices : DefaultDesktopServices(); }

void CHyperLink::SetDesktopServices(IDesktopServices* pServices) { m_pServices = pServices; }

void CHyperLink::Attach() {
    // Runs once; later calls, including every later show, return at once.
    if (m_bAttached) return;
    if (m_strAddress.isEmpty()) m_strAddress = text();
    if (text().isEmpty()) setText(m_strAddress);
    // Both fonts are copied from the font in force now; a font set after attaching is not picked
    // up when hover switches fonts.
    m_fontNormal = font();
    m_fontHover = font();
    m_fontHover.setUnderline(true);
    m_bAttached = true;
    FitToText();
    // A cursor set before attaching is kept.
    LoadFallbackCursor();
    setToolTip(m_strAddress);
}

void CHyperLink::showEvent(QShowEvent* event) {
    // Attaching before the base show means the label has its fonts and size when it is first
    // drawn.
    Attach();
    QLabel::showEvent(event);
}

void CHyperLink::SetURL(const QString& address) {
    m_strAddress = address;
    // Before attaching only the address is stored; Attach fits the label and sets the tooltip
    // later.
    if (!m_bAttached) return;
    FitToText();
    setToolTip(m_strAddress);
}

void CHyperLink::SetHandCursor(const QCursor& cursor) {
    m_hCursor = cursor;
    setCursor(cursor);
}

void CHyperLink::LoadFallbackCursor() {
    if (m_hCursor) return;
    SetHandCursor(QCursor(Qt::PointingHandCursor));
}

void CHyperLink::FitToText() {
    // Measuring in the underlined font sizes the label for its hover look, so the label does not
    // change size when the pointer enters.
    QFont measureFont = m_bAttached ? m_fontHover : font();
    measureFont.setUnderline(true);
    const QSize textSize = QFontMetrics(measureFont).size(Qt::TextSingleLine, text());
    // The frame and contents margins come from the difference between the widget and its contents
    // rectangle, and the label's margin is added on both sides.
    const int cx = textSize.width() + (width() - contentsRect().width()) + 2 * margin();
    const int cy = textSize.height() + (height() - contentsRect().height()) + 2 * margin();

    QRect r = geometry();
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignVCenter) {
        // Example: a label 31 pixels high whose text needs 20 gets d = 5 and ends 21 high around
        // the same centre; a label smaller than its text gets a negative d and grows.
        const int d = (r.height() - cy) / 2;   // truncates towards zero
        r.adjust(0, d, 0, -d);
    } else {
        r.setHeight(cy);
    }
    if (align & Qt::AlignHCenter) {
        const int d = (r.width() - cx) / 2;
        r.adjust(d, 0, -d, 0);
    } else if (align & Qt::AlignRight) {
        // Moves the left edge so the width becomes cx while the right edge stays where it was.
        r.setLeft(r.left() + r.width() - cx);
    } else {
        r.setWidth(cx);
    }
    setGeometry(r);
}

QColor CHyperLink::CurrentColor() const {
    // Hover wins over visited, and visited wins over normal.
    if (m_bMouseOver) return m_clrHover;
    if (m_bOpened) return m_clrVisited;
    return m_clrNormal;
}

void CHyperLink::ApplyColor() {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, CurrentColor());
    setPalette(pal);
}

void CHyperLink::mouseMoveEvent(QMouseEvent* event) {
    // Only the first move after the pointer enters changes state and starts the timer; later moves
    // are just passed on to the label.
    if (!m_bMouseOver) {
        m_bMouseOver = true;
        // Before attaching the hover and normal fonts are unset, so the label's font is left
        // alone.
        if (m_bAttached) setFont(m_fontHover);
        ApplyColor();
        update();
        m_hoverTimer.start(m_nHoverPeriodMs, this);
    }
    QLabel::mouseMoveEvent(event);
}

void CHyperLink::timerEvent(QTimerEvent* event) {
    // Polling the pointer rather than waiting for a leave event: a leave
    // that happens while another window grabs the mouse is never reported.
    if (!rect().contains(mapFromGlobal(QCursor::pos()))) {
        // Once the pointer is outside the label, the hover state ends and the timer stays stopped
        // until the next move starts it again.
        m_bMouseOver = false;
        m_hoverTimer.stop();
        if (m_bAttached) setFont(m_fontNormal);
        ApplyColor();
        update(rect().adjusted(0, 0, 0, 10));
    }
    QLabel::timerEvent(event);
}

void CHyperLink::mousePressEvent(QMouseEvent* event) {
    // A plain label lets presses through to the window below; the link
    // keeps the left button's press so the click is its own.
    if (event->button() == Qt::LeftButton) event->accept();
    else QLabel::mousePressEvent(event);
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after dragging off it, opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) OnLinkClicked();
}

void CHyperLink::OnLinkClicked() {
    // Cleared first so the colour applied below is the visited or normal one, not the hover
    // colour.
    m_bMouseOver = false;
    const int result = OpenAddress(m_strAddress);
    // A failed open also clears an earlier visited state, so the link returns to the normal
    // colour.
    m_bOpened = result > 32;
    ApplyColor();
    if (m_bOpened) {
        update();
    } else {
        QApplication::beep();
        ReportOpenFailure(result);
    }
    // Emitted after success and failure alike.
    emit linkClicked(result);
}

int CHyperLink::OpenAddress(const QString& address) { return Services().OpenAddress(address); }

QString CHyperLink::OpenFailureText(int code) {
    switch (code) {
    case 0: return QStringLiteral("The operating system is out\nof memory or resources.");
    case 2: return QStringLiteral("The specified file was not found.");
    case 3: return QStringLiteral("The specified path was not found.");
    case 5: return QStringLiteral("The operating system denied\naccess to the specified file.");
    case 8: return QStringLiteral("There was not enough memory to complete the operation.");
    case 11: return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26: return QStringLiteral("A sharing violation occurred. ");
    case 27: return QStringLiteral("The filename association is\nincomplete or invalid.");
    case 28: return QStringLiteral("The DDE transaction could not\nbe completed because the request timed out.");
    case 29: return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral(
            "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
    case 31: return QStringLiteral("There is no application associated\nwith the given filename extension.");
    case 32: return QStringLiteral("The specified dynamic-link library was not found.");
    // A code with no text of its own, such as 7, gives "Unknown Error (7) occurred.".
    default: return QStringLiteral("Unknown Error (%1) occurred.").arg(code);
    }
}

// Takes effect for every link at once; an empty function brings back the message box.
void CHyperLink::SetFailureReporter(FailureReporter reporter) { Reporter() = std::move(reporter); }

void CHyperLink::ReportOpenFailure(int code) {
    const QString text = QStringLiteral("Unable to open hyperlink:\n\n") + OpenFailureText(code);
    if (Reporter()) {
        // The owner passed on is the label's top-level window.
        Reporter()(window(), text);
        return;
    }
    QMessageBox::warning(window(), QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}
