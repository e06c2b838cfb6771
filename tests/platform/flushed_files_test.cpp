#include "platform/FlushedFiles.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t kHourNs = int64_t(3600) * 1000000000;

platform::FileStamp StampOf(uint64_t inode, int64_t size, int64_t modifiedNs)
{
    platform::FileStamp stamp;
    stamp.Identity = {42, inode};
    stamp.Size = size;
    stamp.ModifiedNs = modifiedNs;
    stamp.ChangedNs = modifiedNs;
    return stamp;
}

}  // namespace

// A file is held while its identity, size and time of content are as remembered, whatever its time
// of status (a new name for it, or one gone, changes that); a file whose time could be met again by
// a write right after its stamp was taken is not remembered.
TEST(FlushedFiles, HoldsAFileWhileItsIdentitySizeAndTimeOfContentAreAsFlushed)
{
    const int64_t lookedAt = platform::TFlushedFiles::ClockNs();
    const int64_t settled = lookedAt - kHourNs + 123456789;
    platform::TFlushedFiles record;
    record.Remember("/menus/one", {StampOf(1, 100, settled)}, lookedAt);

    platform::FileStamp relinked = StampOf(1, 100, settled);
    relinked.ChangedNs = lookedAt;
    platform::FileStamp otherDevice = StampOf(1, 100, settled);
    otherDevice.Identity.Device = 43;
    const struct {
        const char* what;
        platform::FileStamp stamp;
        bool held;
    } looks[] = {
        {"as flushed", StampOf(1, 100, settled), true},
        {"given another name since", relinked, true},
        {"written in place, another size", StampOf(1, 101, settled), false},
        {"written in place, the same size", StampOf(1, 100, settled + 1), false},
        {"another file", StampOf(2, 100, settled), false},
        {"a file of another file system", otherDevice, false},
    };
    for (const auto& look : looks)
        EXPECT_EQ(record.Holds(look.stamp), look.held) << look.what;

    const struct {
        const char* what;
        int64_t modifiedNs;
    } unsettled[] = {
        {"changed as its stamp was taken", lookedAt - 1},
        {"changed after the moment, as by a clock set back since", lookedAt + kHourNs},
        {"of whole seconds", (lookedAt - kHourNs) / 1000000000 * 1000000000},
    };
    for (const auto& file : unsettled) {
        record.Remember("/menus/one", {StampOf(3, 100, file.modifiedNs)}, lookedAt);
        EXPECT_FALSE(record.Holds(StampOf(3, 100, file.modifiedNs))) << file.what;
    }
}

// Each project folder's last save is remembered: another folder's save leaves it, the folder's next
// save replaces it.
TEST(FlushedFiles, EachOwnersFilesAreReplacedByItsNextFlushAlone)
{
    const int64_t lookedAt = platform::TFlushedFiles::ClockNs();
    const int64_t settled = lookedAt - kHourNs + 1;
    platform::TFlushedFiles record;
    record.Remember("/menus/one", {StampOf(1, 10, settled), StampOf(2, 20, settled)}, lookedAt);
    record.Remember("/menus/two", {StampOf(3, 30, settled)}, lookedAt);
    record.Remember("/menus/one", {StampOf(2, 20, settled), StampOf(4, 40, settled)}, lookedAt);
    EXPECT_FALSE(record.Holds(StampOf(1, 10, settled)));
    EXPECT_TRUE(record.Holds(StampOf(2, 20, settled)));
    EXPECT_TRUE(record.Holds(StampOf(3, 30, settled)));
    EXPECT_TRUE(record.Holds(StampOf(4, 40, settled)));
    record.Remember("/menus/two", {}, lookedAt);
    EXPECT_FALSE(record.Holds(StampOf(3, 30, settled)));
    EXPECT_TRUE(record.Holds(StampOf(4, 40, settled)));
}
