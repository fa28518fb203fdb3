/*
 * Pins the order that tix::Sortiere gives to a range of a text array, down to where equal keys end
 * up. A call takes the inclusive bounds, the texts, a mode, a partner switch and a partner array.
 * Most arrays carry a filler at index 0, because the ranges here start at 1 or later. Modes 1 and
 * 2 compare texts upwards and downwards, 3 compares numbers upwards, and 4 and 9 compare them
 * downwards.
 */
#include "core/sorting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using Partner = std::vector<int32_t>;

TEST(SortingSortiere, ModesOrderByTextOrNumber)
{
    const struct {
        int16_t modus;
        Texts in, out;
    } cases[] = {
        {1, {"", "b", "a", "c"}, {"", "a", "b", "c"}},
        {1, {"", "a", "B", "b"}, {"", "B", "a", "b"}},  // by character codes
        {2, {"", "a", "c", "b"}, {"", "c", "b", "a"}},
        {1, {"", "10", "9", "2"}, {"", "10", "2", "9"}},
        {3, {"", "10", "9", "2"}, {"", "2", "9", "10"}},
        {3, {"", "5b", "3", "5a", "05"}, {"", "3", "05", "5a", "5b"}},  // equal numbers by text
        {3, {"", "x", "-1", "1.5"}, {"", "-1", "x", "1.5"}},            // no number counts as 0
        {4, {"", "1", "3", "2"}, {"", "3", "2", "1"}},
        {4, {"", "5a", "7", "5b"}, {"", "7", "5b", "5a"}},
        {9, {"", "1", "3", "2"}, {"", "3", "2", "1"}},
    };
    for (const auto& c : cases) {
        Texts t = c.in;
        Partner none;
        // The upper bound is the last index, not the count. With the switch at 0 the partner may
        // be empty.
        tix::Sortiere(1, static_cast<int32_t>(t.size()) - 1, t, c.modus, 0, none);
        EXPECT_EQ(t, c.out) << "modus " << c.modus << " " << c.in[1];
    }
}

TEST(SortingSortiere, PartnerFollowsEveryExchange)
{
    Texts t{"", "b", "a", "c"};
    Partner p{0, 1, 2, 3};
    tix::Sortiere(1, 3, t, 1, 1, p);
    EXPECT_EQ(t, (Texts{"", "a", "b", "c"}));
    // Each partner entry travels with its text: "a" stood at index 2, so 2 is now at index 1.
    EXPECT_EQ(p, (Partner{0, 2, 1, 3}));

    // Equal keys show the pivot rule: index lo/2 + hi/2 rounded half to even.
    Texts same{"", "a", "a", "b", "a", "b", "a"};
    Partner pos{0, 1, 2, 3, 4, 5, 6};
    // For 1 to 6 the rule gives 0.5 + 3 = 3.5, so the first pivot is index 4.
    tix::Sortiere(1, 6, same, 1, 1, pos);
    EXPECT_EQ(same, (Texts{"", "a", "a", "a", "a", "b", "b"}));
    // The four "a" come from 4, 6, 1 and 2, so equal keys do not keep their order. Another sort
    // algorithm would fail here even with the texts in order.
    EXPECT_EQ(pos, (Partner{0, 4, 6, 1, 2, 3, 5}));

    Texts u{"", "b", "a"};
    Partner q{7, 8, 9};
    tix::Sortiere(1, 2, u, 1, 2, q);  // any value but 1 leaves the partner alone
    EXPECT_EQ(q, (Partner{7, 8, 9}));
}

TEST(SortingSortiere, OnlyTheRangeIsTouched)
{
    Texts t{"z", "y", "d", "c", "b", "a"};
    Partner none;
    tix::Sortiere(2, 4, t, 1, 0, none);
    EXPECT_EQ(t, (Texts{"z", "y", "b", "c", "d", "a"}));

    Texts one{"", "b", "a"};
    tix::Sortiere(2, 2, one, 1, 0, none);
    // An upper bound below the lower one is an empty range and changes nothing.
    tix::Sortiere(2, 1, one, 1, 0, none);
    EXPECT_EQ(one, (Texts{"", "b", "a"}));
}

TEST(SortingSortiere, IndexOutsideTheArraysEndsSilently)
{
    Texts t{"", "c", "b", "a"};
    Partner none;
    // Index 10 lies past the four elements. The array must not grow; the order it is left in is
    // not checked.
    EXPECT_NO_THROW(tix::Sortiere(1, 10, t, 1, 0, none));
    EXPECT_EQ(t.size(), 4u);

    Texts u{"", "c", "b", "a"};
    Partner kurz{0, 1};
    EXPECT_NO_THROW(tix::Sortiere(1, 3, u, 1, 1, kurz));
    EXPECT_EQ(kurz, (Partner{0, 1}));

    // 1e999 is beyond the range of a double, so reading it as a number must not throw.
    Texts v{"", "1e999", "2"};
    EXPECT_NO_THROW(tix::Sortiere(1, 2, v, 3, 0, none));
}

TEST(SortingSortiere, LargeListsEndSortedWithTheirPartner)
{
    Texts t(1);
    Partner p(1);
    for (int i = 1; i <= 3000; ++i) {
        // 7919 shares no factor with 1000, so every value from 0 to 999 occurs three times and
        // equal keys are plentiful.
        t.push_back(std::to_string((i * 7919) % 1000));
        p.push_back(i);
    }
    const Texts before = t;
    tix::Sortiere(1, 3000, t, 3, 1, p);
    for (int i = 2; i <= 3000; ++i) ASSERT_LE(std::stoi(t[i - 1]), std::stoi(t[i]));
    // p holds the old index of each text, so looking it up in the unsorted copy must give the same
    // text.
    for (int i = 1; i <= 3000; ++i) ASSERT_EQ(before[p[i]], t[i]);
}

}  // namespace
