// SPDX-License-Identifier: GPL-2.0-or-later
#include "MessageBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <deque>

namespace {

// Answers queued by SetNextAnswer, taken oldest first.
std::deque<CMessageBox::Answer>& QueuedAnswers() {
    static std::deque<CMessageBox::Answer> answers;
    return answers;
}
// Every box answered without being shown; boxes actually shown are never added here.
std::vector<CMessageBox::tagSHOWNBOX>& ShownBoxes() {
    static std::vector<CMessageBox::tagSHOWNBOX> boxes;
    return boxes;
}
// When set, boxes with nothing queued are answered with their default instead of being shown.
bool g_bAnswerUnqueued = false;

// Information, and any value not listed, maps to QMessageBox::Information.
QMessageBox::Icon ToQtIcon(CMessageBox::Icon icon) {
    switch (icon) {
    case CMessageBox::Warning: return QMessageBox::Warning;
    case CMessageBox::Question: return QMessageBox::Question;
    case CMessageBox::Information: break;
    }
    return QMessageBox::Information;
}

}  // namespace

CMessageBox::Answer CMessageBox::Show(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                                      Buttons buttons) {
    auto& queued = QueuedAnswers();
    if (!queued.empty() || g_bAnswerUnqueued) {
        // A box with no queued answer gets No for Yes/No and OK otherwise. A queued answer is
        // returned exactly as queued, whatever the buttons.
        Answer answer = buttons == YesNo ? AnswerNo : AnswerOk;
        if (!queued.empty()) {
            answer = queued.front();
            queued.pop_front();
        }
        // The record keeps the answer that was returned, so a test can check both what was asked
        // and how it was answered.
        ShownBoxes().push_back({text, caption, icon, buttons, answer});
        return answer;
    }

    QMessageBox box(ToQtIcon(icon), caption, text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("torvaneMessageBox"));
    // The button texts a Chinese desktop shows, whatever Qt translations
    // are installed.
    if (buttons == YesNo) {
        box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole)->setObjectName(QStringLiteral("yesButton"));
        QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        no->setObjectName(QStringLiteral("noButton"));
        // Escape clicks No, so a question closed with Escape counts as No.
        box.setEscapeButton(no);
    } else {
        QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        ok->setObjectName(QStringLiteral("okButton"));
        box.setEscapeButton(ok);
    }
    // Wide enough for the whole caption, as the window system's own boxes are.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // The minimum width is the caption's pixel width plus 140: a 100 px caption gives 240 px.
        // The spacer goes in a new bottom row spanning every column.
        const int width = box.fontMetrics().horizontalAdvance(caption) + 140;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // If no button was clicked, clickedButton is null and the answer is No.
    if (buttons == YesNo)
        return clicked && box.buttonRole(const_cast<QAbstractButton*>(clicked)) == QMessageBox::YesRole ? AnswerYes
                                                                                                       : AnswerNo;
    return AnswerOk;
}

void CMessageBox::SetNextAnswer(Answer answer) { QueuedAnswers().push_back(answer); }
void CMessageBox::SetAnswerUnqueued(bool bAnswer) { g_bAnswerUnqueued = bAnswer; }
const std::vector<CMessageBox::tagSHOWNBOX>& CMessageBox::History() { return ShownBoxes(); }

// Clears the queue, the history and the flag together, so that nothing from one test carries into
// the next.
void CMessageBox::ResetForTest() {
    QueuedAnswers().clear();
    ShownBoxes().clear();
    g_bAnswerUnqueued = false;
}
