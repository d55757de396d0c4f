// SPDX-License-Identifier: GPL-2.0-or-later
// The folder walk on real temporary trees: order, skips, stop, and the
// strange things live sites hold (links, FIFOs, deep chains, GBK names).
#include "FileAttributes.h"
#include "RecordingOwner.h"
#include "ScanWorker.h"
#include "TempTree.h"
#include "TrojanKeywords.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Events = std::vector<std::string>;

// Only files holding this content give a "found" event.
const std::string kShell = "<% CreateObject(\"WScript.Shell\") %>";

// The count includes ".", ".." and the descriptor opendir itself uses. These extras are the same
// on every call, so two counts that agree mean the walk closed every descriptor it opened.
int OpenDescriptorCount() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

class ScanFolderTest : public ::testing::Test {
protected:
    void SetUp() override { BuildTrojanKeywords(); }
    CTempTree tree;
};

// "." and ".." sit among the names but give no events. Folder b is walked fully between a.asp and
// d.asp, and its "found" comes right after its "file".
TEST_F(ScanFolderTest, WalksDepthFirstInListingOrder) {
    tree.File("a.asp", "clean");
    tree.File("b/c.asp", kShell);
    tree.File("d.asp", "clean");
    CRecordingOwner owner(tree.Root());
    CScriptedCursor cursor;
    cursor.order = {".", "a.asp", "..", "b", "d.asp"};
    ScanFolder(owner, tree.Root().c_str(), cursor);
    EXPECT_EQ(owner.events, (Events{"file a.asp", "file b/c.asp", "found b/c.asp", "file d.asp"}));
    EXPECT_TRUE(owner.problems.empty());
}

// Hidden or system files are skipped even when they hold the shell. Folders with those attributes
// are still entered, and a leading dot has no effect.
TEST_F(ScanFolderTest, SkipsHiddenAndSystemFilesButEntersEveryFolder) {
    tree.File("hidden.asp", kShell);
    tree.File("system.asp", kShell);
    tree.File("secret/inner.asp", "x");
    tree.File("sys/inner.asp", "x");
    tree.File(".dotfile", "x");  // no such attribute on Linux: an ordinary file
    CRecordingOwner owner(tree.Root());
    CScriptedCursor cursor;
    cursor.order = {"hidden.asp", "system.asp", "secret", "sys", ".dotfile"};
    cursor.extraAttributes = {{"hidden.asp", FILE_ATTRIBUTE_HIDDEN},
                              {"system.asp", FILE_ATTRIBUTE_SYSTEM},
                              {"secret", FILE_ATTRIBUTE_HIDDEN},
                              {"sys", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN}};
    ScanFolder(owner, tree.Root().c_str(), cursor);
    EXPECT_EQ(owner.events, (Events{"file secret/inner.asp", "file sys/inner.asp", "file .dotfile"}));
}

// The links to "." and ".." give no second visit to real/page.asp. A link to a file is scanned as
// its target, and a dangling link gives a "file" event and one problem. The FIFO, the link to it
// and the link to /dev/zero give no event and no problem.
TEST_F(ScanFolderTest, LinksFifosAndDevicesNeitherLoopNorHang) {
    tree.File("real/page.asp", kShell);
    tree.File("target.asp", kShell);
    ASSERT_EQ(symlink(".", tree.Path("real/loop").c_str()), 0);
    ASSERT_EQ(symlink("..", tree.Path("real/up").c_str()), 0);
    ASSERT_EQ(symlink("target.asp", tree.Path("link.asp").c_str()), 0);
    ASSERT_EQ(symlink("missing.asp", tree.Path("dangling.asp").c_str()), 0);
    ASSERT_EQ(mkfifo(tree.Path("pipe.asp").c_str(), 0644), 0);
    ASSERT_EQ(symlink("pipe.asp", tree.Path("pipelink.asp").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", tree.Path("zero.asp").c_str()), 0);
    CRecordingOwner owner(tree.Root());
    CScriptedCursor cursor;
    cursor.order = {"real", "target.asp", "link.asp", "dangling.asp", "pipe.asp", "pipelink.asp", "zero.asp"};
    ScanFolder(owner, tree.Root().c_str(), cursor);
    EXPECT_EQ(owner.events, (Events{"file real/page.asp", "found real/page.asp", "file target.asp", "found target.asp",
                                    "file link.asp", "found link.asp", "file dangling.asp"}));
    EXPECT_EQ(owner.problems, (Events{"dangling.asp"}));
}

// The empty file is scanned without a problem. gone.asp is deleted after the listing, so it gets a
// "file" event and a problem but no verdict, and the walk still reaches last.asp.
TEST_F(ScanFolderTest, FilesThatCannotBeReadAreReportedAndTheWalkGoesOn) {
    tree.File("empty.asp", "");
    tree.File("gone.asp", kShell);
    tree.File("last.asp", kShell);
    CRecordingOwner owner(tree.Root());
    CScriptedCursor cursor;
    cursor.order = {"empty.asp", "gone.asp", "last.asp"};
    cursor.afterListing = [&] { unlink(tree.Path("gone.asp").c_str()); };
    ScanFolder(owner, tree.Root().c_str(), cursor);
    EXPECT_EQ(owner.events, (Events{"file empty.asp", "file gone.asp", "file last.asp", "found last.asp"}));
    EXPECT_EQ(owner.problems, (Events{"gone.asp"}));
}

// A denied folder gives a problem and no events, and its contents are never visited. A denied file
// gets its "file" event first and then the problem. Problems keep the listing order.
TEST_F(ScanFolderTest, UnlistableFolderIsSkipped) {
    tree.File("locked/inner.asp", kShell);
    tree.File("open.asp", kShell);
    tree.File("unreadable.asp", kShell);
    CRecordingOwner owner(tree.Root());
    CScriptedCursor cursor;
    cursor.order = {"locked", "unreadable.asp", "open.asp"};
    cursor.deniedNames = {"locked", "unreadable.asp"};
    ScanFolder(owner, tree.Root().c_str(), cursor);
    EXPECT_EQ(owner.events, (Events{"file unreadable.asp", "file open.asp", "found open.asp"}));
    EXPECT_EQ(owner.problems, (Events{"locked", "unreadable.asp"}));
}

// Non-UTF-8 bytes pass through to the notifications unchanged, and no conversion is made.
TEST_F(ScanFolderTest, NamesThatAreNotUtf8TravelAsTheirBytes) {
    const std::string gbkName = "\xC4\xBE\xC2\xED.asp";  // "木马" in GBK
    tree.File(gbkName, kShell);
    CRecordingOwner owner(tree.Root());
    ScanFolder(owner, tree.Root().c_str());
    EXPECT_EQ(owner.events, (Events{"file " + gbkName, "found " + gbkName}));
}

// Both a missing path and a regular file used as the root give exactly one problem, and no
// notifications at all, not even "done".
TEST_F(ScanFolderTest, MissingFolderOrAFileGivesNothing) {
    const std::string file = tree.File("plain.asp", kShell);
    for (const std::string& path : {tree.Path("missing"), file}) {
        CRecordingOwner owner(path);
        ScanFolder(owner, path.c_str());
        EXPECT_TRUE(owner.events.empty()) << path;
        EXPECT_EQ(owner.problems.size(), 1u) << path;
    }
}

// If the path were joined with a second slash, Relative would strip only root + "/" and leave
// "/a.asp".
TEST_F(ScanFolderTest, TrailingSlashGivesNoDoubleSlash) {
    tree.File("a.asp", kShell);
    CRecordingOwner owner(tree.Root());
    std::vector<std::string> paths;
    owner.onFile = [&](const std::string& rel) { paths.push_back(rel); };
    ScanFolder(owner, (tree.Root() + "/").c_str());
    EXPECT_EQ(paths, (Events{"a.asp"}));
}

// Builds a chain of depth folders named "d", each holding "f.asp"; the
// deepest one holds the shell. Made with openat so no path is ever spelt
// out whole: it is far longer than PATH_MAX.
void MakeDeepChain(const std::string& root, int depth) {
    // Each level is created relative to the descriptor of its parent, and the parent is closed
    // once the child is open. At most one folder descriptor is open at a time.
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(mkdirat(fd, "dddddddd", 0755), 0);
        const int child = openat(fd, "dddddddd", O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = child;
        const int file = openat(fd, "f.asp", O_WRONLY | O_CREAT, 0644);
        // Only the deepest level gets the shell; every other f.asp is clean.
        const std::string& content = i == depth - 1 ? kShell : std::string("clean");
        ASSERT_EQ(write(file, content.data(), content.size()), static_cast<ssize_t>(content.size()));
        close(file);
    }
    close(fd);
}

TEST_F(ScanFolderTest, WalksDeeperThanPathMaxWithoutSkipping) {
    // Each level adds "dddddddd/", which is 9 bytes, so the deepest relative path is 3000 * 9 + 5
    // = 27005 bytes, far above Linux's PATH_MAX of 4096.
    constexpr int kDepth = 3000;
    MakeDeepChain(tree.Root(), kDepth);
    CRecordingOwner owner(tree.Root());
    std::size_t files = 0, longest = 0;
    owner.onFile = [&](const std::string& rel) {
        ++files;
        longest = std::max(longest, rel.size());
    };
    const int fdsBefore = OpenDescriptorCount();
    ScanFolder(owner, tree.Root().c_str());
    EXPECT_EQ(OpenDescriptorCount(), fdsBefore);
    EXPECT_EQ(files, static_cast<std::size_t>(kDepth));
    EXPECT_EQ(longest, kDepth * 9 + 5u);
    EXPECT_GT(longest, 4096u);
    const auto found = std::find_if(owner.events.begin(), owner.events.end(),
                                    [](const std::string& e) { return e.rfind("found ", 0) == 0; });
    ASSERT_NE(found, owner.events.end());
    // The "found " prefix is 6 bytes. Only the deepest f.asp holds the shell, so the match must be
    // reported under that full-length path.
    EXPECT_EQ(found->size(), 6 + longest);  // the deepest file
    EXPECT_TRUE(owner.problems.empty());
}

// The folder is listed before f.asp, so the walk reaches level 200 first and reports its files
// from the deepest upward. Stop is set at the 100th file, level 101. Levels 100 to 1 and
// zz-after.asp must never be reported, and every open listing must be closed as the walk unwinds.
TEST_F(ScanFolderTest, StopInADeepWalkEndsEveryLevelAndClosesListings) {
    MakeDeepChain(tree.Root(), 200);
    tree.File("zz-after.asp", "clean");
    CRecordingOwner owner(tree.Root());
    int files = 0;
    owner.onFile = [&](const std::string&) {
        if (++files == 100) owner.m_bStop = true;
    };
    const int fdsBefore = OpenDescriptorCount();
    CScriptedCursor cursor;
    cursor.order = {"dddddddd", "f.asp", "zz-after.asp"};
    ScanFolder(owner, tree.Root().c_str(), cursor);
    EXPECT_EQ(files, 100);
    EXPECT_EQ(OpenDescriptorCount(), fdsBefore);
}

}  // namespace
