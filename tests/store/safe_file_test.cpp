/*
 * Checks that a file is replaced as a whole or not at all. The new content goes to a temporary
 * file beside the target, an optional callback may still stop the save, and only then is the old
 * file replaced. The tests break off at different points and look at the old file and the
 * temporary one.
 */
#include "store/safe_file.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

class SafeFileTest : public StoreTest {
protected:
    // The sink is shared by all writes, so it is reset even when a test ends early at an ASSERT.
    ~SafeFileTest() override { setFileSink(nullptr); }
    std::u16string path() { return dataFolderPath() + u"List.dat"; }
};

}  // namespace

TEST_F(SafeFileTest, ReplacesTheOldFileAndLeavesNoTemporaryFile)
{
    writeAll(path(), {1, 2, 3});
    const std::vector<uint8_t> next = {4, 5, 6, 7};
    ASSERT_TRUE(writeFileSafely(path(), next));
    EXPECT_EQ(readAll(path()), next);
    EXPECT_FALSE(fileExists(temporaryPathFor(path())));
}

TEST_F(SafeFileTest, AWriteFailingHalfWayKeepsTheLastGoodCopy)
{
    const std::vector<uint8_t> old = {1, 2, 3};
    writeAll(path(), old);
    HalfWaySink sink;
    setFileSink(&sink);
    EXPECT_FALSE(writeFileSafely(path(), std::vector<uint8_t>(64, 9)));
    // One call means that a failed write is not tried again.
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(readAll(path()), old);
    EXPECT_FALSE(fileExists(temporaryPathFor(path())));
}

TEST_F(SafeFileTest, BeforeReplaceRunsOnceTheNewFileIsCompleteAndCanAbandonTheSave)
{
    const std::vector<uint8_t> old = {1};
    writeAll(path(), old);
    bool sawComplete = false;
    EXPECT_FALSE(writeFileSafely(path(), std::vector<uint8_t>{2, 2}, [&] {
        // At this moment the temporary file must already hold all the new bytes. Returning false
        // then gives up the save.
        sawComplete = readAll(temporaryPathFor(path())) == std::vector<uint8_t>{2, 2};
        return false;
    }));
    EXPECT_TRUE(sawComplete);
    EXPECT_EQ(readAll(path()), old);
    EXPECT_FALSE(fileExists(temporaryPathFor(path())));
}

TEST_F(SafeFileTest, FailsWhenTheFolderIsMissing)
{
    EXPECT_FALSE(writeFileSafely(dataFolderPath() + u"nowhere/List.dat", std::vector<uint8_t>{1}));
}
