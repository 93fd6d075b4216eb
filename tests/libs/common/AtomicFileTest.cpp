/*
 * Tests common::writeFileAtomically and common::PendingFile, each in a private WorkDir: replacing
 * content, the permissions a file gets, failing without a temporary, leaving the target alone
 * without a commit, and committing a temporary another writer filled. Comparing entries before and
 * after shows no temporary stays behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "WorkDir.h"
#include "common/AtomicFile.h"

namespace {

using Names = std::vector<std::string>;

TEST(CommonAtomicFile, ReplacesTheTargetAndLeavesNothingElse) {
    const WorkDir dir;
    const Names before = dir.entries();
    dir.write("plan.txt", "old\n");
    // The length argument keeps the embedded NUL byte, which a plain C string would cut off.
    ASSERT_TRUE(common::writeFileAtomically(dir.file("plan.txt"), std::string("new\0bytes\n", 10)));
    EXPECT_EQ(dir.read("plan.txt"), std::string("new\0bytes\n", 10));
    Names expected = before;
    expected.push_back("plan.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
}

TEST(CommonAtomicFile, GetsThePermissionsOfAPlainlyCreatedFile) {
    const WorkDir dir;
    // With mask 027 a plainly created 0666 file gets 0640; the old mask is restored before any
    // assertion can return early.
    const mode_t mask = umask(027);
    const bool written = common::writeFileAtomically(dir.file("out.fp"), "1\n");
    umask(mask);
    ASSERT_TRUE(written);
    struct stat info {};
    ASSERT_EQ(stat(dir.file("out.fp").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(CommonAtomicFile, WithoutATemporaryTellsWhyAndTouchesNothing) {
    const WorkDir dir;
    common::PendingFile file(dir.file("missing/plan.txt"));
    EXPECT_FALSE(file.created());
    // The parent directory does not exist, so no temporary can be created.
    EXPECT_EQ(file.error(), ENOENT);
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(common::writeFileAtomically(dir.file("missing/plan.txt"), "x"));
    EXPECT_FALSE(dir.exists("missing"));
}

TEST(CommonAtomicFile, AnUncommittedOrRefusedFileLeavesTheTargetAsItWas) {
    const WorkDir dir;
    const Names before = dir.entries();
    dir.write("pair.blocks", "old\n");
    {
        common::PendingFile file(dir.file("pair.blocks"));
        ASSERT_TRUE(file.write("new\n"));
    }
    // Leaving the scope without commit keeps the old content.
    EXPECT_EQ(dir.read("pair.blocks"), "old\n");
    std::filesystem::create_directory(dir.file("taken"));
    std::ofstream(dir.file("taken/inside")) << "kept";
    EXPECT_FALSE(common::writeFileAtomically(dir.file("taken"), "x"));  // no file over a directory
    // The directory and its contents survive the refusal.
    EXPECT_EQ(dir.read("taken/inside"), "kept");
    Names expected = before;
    expected.push_back("pair.blocks");
    expected.push_back("taken");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
}

TEST(CommonAtomicFile, AnotherProgramMayWriteTheTemporary) {
    const WorkDir dir;
    common::PendingFile file(dir.file("stencil.oas"));
    ASSERT_TRUE(file.created());
    const std::string temporary = file.path();
    // A separate stream writes through the temporary's path; commit then puts it at the target.
    std::ofstream(temporary) << "converted";
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(dir.read("stencil.oas"), "converted");
    // After the commit the temporary no longer exists under its own name.
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

}  // namespace
