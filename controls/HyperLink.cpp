// SPDX-License-Identifier: GPL-2.0-or-later
#include "HyperLink.h"

CHyperLink::CHyperLink(QWidget* parent) : QLabel(parent) {}
CHyperLink::CHyperLink(const QString& text, QWidget* parent) : QLabel(text, parent) {}
CHyperLink::~CHyperLink() = default;
void CHyperLink::Attach() { m_bAttached = true; }
void CHyperLink::SetURL(const QString& address) { m_strAddress = address; }
void CHyperLink::SetHandCursor(const QCursor& cursor) { m_hCursor = cursor; }
void CHyperLink::LoadFallbackCursor() {}
void CHyperLink::SetDesktopServices(IDesktopServices* pServices) { m_pServices = pServices; }
void CHyperLink::FitToText() {}
int CHyperLink::OpenAddress(const QString&) { return 31; }
void CHyperLink::ReportOpenFailure(int) {}
QString CHyperLink::OpenFailureText(int) { return {}; }
void CHyperLink::SetFailureReporter(FailureReporter) {}
QColor CHyperLink::CurrentColor() const { return m_clrNormal; }
void CHyperLink::mouseMoveEvent(QMouseEvent* event) { QLabel::mouseMoveEvent(event); }
void CHyperLink::mouseReleaseEvent(QMouseEvent* event) { QLabel::mouseReleaseEvent(event); }
void CHyperLink::timerEvent(QTimerEvent* event) { QLabel::timerEvent(event); }
void CHyperLink::paintEvent(QPaintEvent* event) { QLabel::paintEvent(event); }
void CHyperLink::showEvent(QShowEvent* event) { QLabel::showEvent(event); }
