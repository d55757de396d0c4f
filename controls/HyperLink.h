// SPDX-License-Identifier: GPL-2.0-or-later
// CHyperLink: a label that acts as a web link. Link, visited and hover
// colours; underlined while the pointer is over it (a 100 ms timer notices
// when it has left); a hand cursor; the address as tooltip; a click opens the
// address in the web browser and reports a failure in a message box.
#pragma once

#include "DesktopServices.h"

#include <QBasicTimer>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <functional>
#include <optional>

class CHyperLink : public QLabel {
    Q_OBJECT

public:
    explicit CHyperLink(QWidget* parent = nullptr);
    explicit CHyperLink(const QString& text, QWidget* parent = nullptr);
    ~CHyperLink() override;

    // Takes the label over once its text, font and geometry are in place
    // (the dialog calls it after laying the label out; a label shown before
    // that attaches itself). An empty address takes the text; an empty
    // text takes the address. Fits the label to its text.
    void Attach();
    bool IsAttached() const { return m_bAttached; }

    // The address a click opens and the tooltip shows. Refits the label;
    // its text stays.
    void SetURL(const QString& address);
    QString GetURL() const { return m_strAddress; }
    void SetLinkAddress(const QString& address) { SetURL(address); }

    // The cursor over the label; the fallback is the system's pointing hand.
    void SetHandCursor(const QCursor& cursor);
    void LoadFallbackCursor();

    void SetDesktopServices(IDesktopServices* pServices);   // nullptr = real

    // Sizes the label to its text in the underlined font: a right-aligned
    // label keeps its right edge, a centred one its centre, others the left
    // edge; a vertically centred one keeps its vertical centre.
    void FitToText();

    // Opens address; above 32 on success, else a failure code.
    int OpenAddress(const QString& address);
    // Shows "Unable to open hyperlink:" with the text for code.
    void ReportOpenFailure(int code);
    static QString OpenFailureText(int code);

    // Where ReportOpenFailure's text goes; by default a warning message box
    // owned by the label's window. The application routes it through its
    // own message-box helper.
    using FailureReporter = std::function<void(QWidget* owner, const QString& text)>;
    static void SetFailureReporter(FailureReporter reporter);

    QColor NormalColor() const { return m_clrNormal; }
    QColor VisitedColor() const { return m_clrVisited; }
    QColor HoverColor() const { return m_clrHover; }
    // The colour the text is drawn in now.
    QColor CurrentColor() const;
    bool IsMouseOver() const { return m_bMouseOver; }
    bool IsOpened() const { return m_bOpened; }

signals:
    // After every click, with the result of opening the address.
    void linkClicked(int nResult);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void OnLinkClicked();
    void ApplyColor();
    IDesktopServices& Services() const;

    QColor m_clrNormal{0, 0, 238};
    QColor m_clrVisited{85, 26, 139};
    QColor m_clrHover{255, 0, 0};
    bool m_bMouseOver = false;
    bool m_bOpened = false;
    QString m_strAddress;
    QFont m_fontHover;
    QFont m_fontNormal;
    std::optional<QCursor> m_hCursor;
    QBasicTimer m_hoverTimer;
    static constexpr int m_nHoverPeriodMs = 100;
    bool m_bAttached = false;
    IDesktopServices* m_pServices = nullptr;
};
