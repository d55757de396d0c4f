// SPDX-License-Identifier: GPL-2.0-or-later
#include "MouseHandStatic.h"

// Nothing is set up beyond what the base label does.
CMouseHandStatic::CMouseHandStatic(QWidget* parent) : QLabel(parent) {}

CMouseHandStatic::~CMouseHandStatic() = default;
