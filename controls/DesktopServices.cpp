// SPDX-License-Identifier: GPL-2.0-or-later
#include "DesktopServices.h"

IDesktopServices::~IDesktopServices() = default;

namespace {

class CStubDesktopServices final : public IDesktopServices {
public:
    bool RemoveFile(const std::string&) override { return false; }
    void ShowInFileManager(const std::string&) override {}
    int OpenAddress(const QString&) override { return 31; }
    void Sleep(int) override {}
};

}  // namespace

IDesktopServices& DefaultDesktopServices() {
    static CStubDesktopServices services;
    return services;
}
