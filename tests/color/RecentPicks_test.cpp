// The colours picked lately: their order, each once, at most ten, and their text as the
// settings file keeps it, whatever that text holds.

#include "color/RecentPicks.h"

#include <gtest/gtest.h>

namespace {

using namespace color;

const TColor kRed = 0x0000FF;
const TColor kGreen = 0x00FF00;
const TColor kBlue = 0xFF0000;

TEST(RecentPicks, NewestFirstEachOnceAndAtMostTen) {
    RecentPicks picks;
    EXPECT_TRUE(picks.colors().isEmpty());
    EXPECT_EQ(picks.toText(), QString());

    picks.add(kRed);
    picks.add(kGreen);
    picks.add(kBlue);
    EXPECT_EQ(picks.colors(), (QList<TColor>{kBlue, kGreen, kRed}));
    picks.add(kGreen); // picked again: moves to the front, not twice in the list
    EXPECT_EQ(picks.colors(), (QList<TColor>{kGreen, kBlue, kRed}));
    picks.add(kGreen);
    EXPECT_EQ(picks.colors(), (QList<TColor>{kGreen, kBlue, kRed}));

    // Twelve more: the ten newest stay and the oldest drop out.
    for (TColor grey = 1; grey <= 12; ++grey)
        picks.add(grey * 0x010101);
    ASSERT_EQ(picks.colors().size(), RecentPicks::kMost);
    EXPECT_EQ(picks.colors().front(), 12 * 0x010101);
    EXPECT_EQ(picks.colors().back(), 3 * 0x010101);
    // A colour already among the ten moves up; none drops out for it.
    picks.add(3 * 0x010101);
    ASSERT_EQ(picks.colors().size(), RecentPicks::kMost);
    EXPECT_EQ(picks.colors().front(), 3 * 0x010101);
    EXPECT_EQ(picks.colors().back(), 4 * 0x010101);
}

TEST(RecentPicks, TextRoundTrip) {
    RecentPicks picks;
    for (const TColor color : {kRed, TColor(0xD57B3A), kBlue, TColor(0)})
        picks.add(color);
    EXPECT_EQ(picks.toText(), QStringLiteral("#000000,#0000FF,#3A7BD5,#FF0000"));
    EXPECT_EQ(RecentPicks::fromText(picks.toText()).colors(), picks.colors());
}

TEST(RecentPicks, WhatIsNoColourInTheTextIsLeftOut) {
    const struct {
        const char* text;
        QList<TColor> colors;
    } cases[] = {
        {"", {}},
        {",,,", {}},
        {"rood", {}},
        {"#FF0000", {kRed}},
        {" #ff0000 , #00FF00 ", {kRed, kGreen}}, // blanks and lower case
        {"#FF0000,#FF0000,#ff0000", {kRed}},     // repeats
        {"#FF00,#FF00000,FF0000,#FG0000,#-F0000,$FF0000,clRed,#0000FF", {kBlue}},
        {"#FF0000;#00FF00", {}}, // another separator
        {"#0000FF,\x01\xff junk \t,#00FF00", {kBlue, kGreen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RecentPicks::fromText(QString::fromLatin1(c.text)).colors(), c.colors);
    }
}

TEST(RecentPicks, ATextOfMoreThanTenKeepsTheFirstTen) {
    QStringList texts;
    for (int grey = 1; grey <= 15; ++grey)
        texts << QStringLiteral("nix") << ColorToHtml(grey * 0x010101);
    const RecentPicks picks = RecentPicks::fromText(texts.join(QLatin1Char(',')));
    ASSERT_EQ(picks.colors().size(), RecentPicks::kMost);
    EXPECT_EQ(picks.colors().front(), 1 * 0x010101);
    EXPECT_EQ(picks.colors().back(), 10 * 0x010101);
}

} // namespace
