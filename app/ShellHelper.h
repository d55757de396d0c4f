// SPDX-License-Identifier: GPL-2.0-or-later
// Opening a web address through the desktop, behind a seam so that tests
// see the request instead of a browser starting.
#pragma once

#include <QString>
#include <functional>

// Opens address in the default web browser. Above 32 on success, else a
// failure code.
int ShellOpenAddress(const QString& address);

// Test seam: every ShellOpenAddress goes to opener instead; an empty
// function puts the desktop back.
using AddressOpener = std::function<int(const QString& address)>;
void SetAddressOpener(AddressOpener opener);
