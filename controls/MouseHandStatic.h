// SPDX-License-Identifier: GPL-2.0-or-later
// CMouseHandStatic: the banner picture's label. It adds nothing to a plain
// label; the class exists so the banner keeps a type of its own.
#pragma once

#include <QLabel>

class CMouseHandStatic : public QLabel {
    Q_OBJECT

public:
    explicit CMouseHandStatic(QWidget* parent = nullptr);
    ~CMouseHandStatic() override;
};
