// SPDX-License-Identifier: GPL-2.0-or-later
#include "ShellHelper.h"

#include "DesktopServices.h"

namespace {
// Function-local static: built on first use, empty until SetAddressOpener fills it.
AddressOpener& Opener() {
    static AddressOpener opener;
    return opener;
}
}  // namespace

int ShellOpenAddress(const QString& address) {
    // A set opener takes every request, and its result is returned unchanged.
    if (Opener()) return Opener()(address);
    return DefaultDesktopServices().OpenAddress(address);
}

void SetAddressOpener(AddressOpener opener) { Opener() = std::move(opener); }
