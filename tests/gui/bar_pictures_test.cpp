// Every bitmap id stands for one picture: the record bar's arrows and the help window's
// history arrows once shared 232 and 235, and the bar showed the help window's strips.
#include "gui_support.h"
#include "resources/resource.h"
#include "shell/button_tables.h"

#include <gtest/gtest.h>

namespace {

SIZE bitmapSize(int id)
{
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info{};
    if (bitmap) GetObjectW(bitmap, sizeof info, &info);
    if (bitmap) DeleteObject(bitmap);
    return {info.bmWidth, info.bmHeight};
}

}  // namespace

TEST(BarPictures, TheRecordBarArrowsAreBarPicturesAndTheHelpArrowsStripsOfTheirOwn)
{
    for (const int id : {static_cast<int>(kImageBack), static_cast<int>(kImageForward), static_cast<int>(kImageStart)}) {
        const SIZE size = bitmapSize(id);
        EXPECT_EQ(size.cx, bitmapSize(kImageStart).cx) << id;
        EXPECT_EQ(size.cy, bitmapSize(kImageStart).cy) << id;
    }
    for (const int id : {IDB_HELP_HISTORY_BACK, IDB_HELP_HISTORY_FORWARD, IDB_HELP_NEXT, IDB_HELP_PREVIOUS}) {
        EXPECT_EQ(bitmapSize(id).cy, 16) << id;
        EXPECT_NE(id, static_cast<int>(kImageBack)) << id;
        EXPECT_NE(id, static_cast<int>(kImageForward)) << id;
    }
}
