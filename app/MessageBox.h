// SPDX-License-Identifier: GPL-2.0-or-later
// Every message box of the window goes through here, so tests can answer
// boxes without showing them and read back what would have been shown.
#pragma once

#include <QString>
#include <vector>

class QWidget;

class CMessageBox {
public:
    enum Icon { Information, Warning, Question };
    enum Buttons { Ok, YesNo };
    // The window system's button numbers.
    enum Answer { AnswerOk = 1, AnswerYes = 6, AnswerNo = 7 };

    struct tagSHOWNBOX {
        QString text;
        QString caption;
        Icon icon;
        Buttons buttons;
        Answer answer;
    };

    // Modal to parent. Shown boxes run their own event loop, so queued and
    // blocking calls from a scan worker keep being handled meanwhile.
    static Answer Show(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons);

    // Test seam: the next box is answered with answer and not shown.
    static void SetNextAnswer(Answer answer);
    // Test seam: boxes without a queued answer are answered with their safe
    // default (OK, or No for a question) instead of being shown.
    static void SetAnswerUnqueued(bool bAnswer);
    // Every box answered through the seams, oldest first.
    static const std::vector<tagSHOWNBOX>& History();
    static void ResetForTest();
};
