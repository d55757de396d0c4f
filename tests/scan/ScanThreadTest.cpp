// SPDX-License-Identifier: GPL-2.0-or-later
// The worker routine on a thread of its own, as the window starts it.
#include "RecordingOwner.h"
#include "ScanWorker.h"
#include "TempTree.h"
#include "TrojanKeywords.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(ScanThreadTest, DisablesStartWalksReportsDoneThenEnablesStart) {
    BuildTrojanKeywords();
    CTempTree tree;
    tree.File("a.asp", "<% eval request(\"x\") %>");
    CRecordingOwner owner(tree.Root());
    owner.m_bStop = true;  // a stop pressed while no scan ran is forgotten
    std::uint32_t exitCode = 0;
    std::thread worker([&] { exitCode = ScanThreadProc(static_cast<IScanOwner*>(&owner)); });
    worker.join();
    EXPECT_EQ(exitCode, 1u);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"start off", "file a.asp", "found a.asp", "done", "start on"}));
}

TEST(ScanThreadTest, MissingFolderStillEndsWithDone) {
    CTempTree tree;
    CRecordingOwner owner(tree.Path("nowhere"));
    ScanThreadProc(static_cast<IScanOwner*>(&owner));
    EXPECT_EQ(owner.events, (std::vector<std::string>{"start off", "done", "start on"}));
}

}  // namespace
