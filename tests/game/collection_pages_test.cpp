/*
 * Checks the page counts of the bag and the prize list, which round up to whole pages, and the
 * text of the gift countdown.
 */
#include <gtest/gtest.h>

#include "ui/bag/pfb_Bag.h"
#include "ui/levelunlock/pfb_LevelUnlockReward.h"

namespace {

struct PagesCase {
    int items;
    int pages;
};

TEST(CollectionPagesTest, TheBagHasTwelveTilesToAPage) {
    // An empty bag still has one page; 12 knives fill it exactly and the 13th opens a second.
    constexpr PagesCase kCases[] = {{0, 1}, {1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}};
    for (const PagesCase& c : kCases) EXPECT_EQ(pfb_Bag::PageCount(c.items), c.pages) << c.items << " knives";
}

TEST(CollectionPagesTest, ThePrizeListHasThreeToAPage) {
    // 16 prizes fill five pages and leave one for a sixth.
    constexpr PagesCase kCases[] = {{1, 1}, {3, 1}, {4, 2}, {7, 3}, {16, 6}};
    for (const PagesCase& c : kCases)
        EXPECT_EQ(pfb_LevelUnlockReward::PageCount(c.items), c.pages) << c.items << " prizes";
}

TEST(CollectionPagesTest, TheGiftCountdownReadsMinutesAndSeconds) {
    EXPECT_EQ(pfb_Bag::TimeCaption(300), "05 : 00");
    EXPECT_EQ(pfb_Bag::TimeCaption(299), "04 : 59");
    EXPECT_EQ(pfb_Bag::TimeCaption(59), "00 : 59");
    EXPECT_EQ(pfb_Bag::TimeCaption(0), "00 : 00");
}

}  // namespace
