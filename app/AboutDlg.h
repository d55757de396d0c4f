// SPDX-License-Identifier: GPL-2.0-or-later
// CAboutDlg: product name and version, the maker's notice and web link.
#pragma once

#include <QDialog>

class CHyperLink;

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

private:
    void OnInitDialog();

    CHyperLink* m_link = nullptr;
};
