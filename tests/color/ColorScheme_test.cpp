#include "color/ColorScheme.h"

#include "util/Errors.h"

#include <gtest/gtest.h>

namespace {

using namespace color;

QString s(const char* t) {
    return QString::fromLatin1(t);
}

TEST(ColorScheme, ColorNumberTextIsThePlainColorABoxShows) {
    struct {
        const char* text;
        const char* number;
    } cases[] = {
        {"0", "0"},
        {"clRed", "255"},
        {"$0077003C", "7798844"},  // #3C0077
        {"16777215", "16777215"},  // white
        {"$00FDFEE2", "16645858"}, // the box's "transparent", written as its number
        {"clNone", "2097151"},     // beyond 24 bits: the box keeps the first six digits
        {"groen", nullptr},
        {"#FF0000", nullptr}, // a file's text, not an HTML colour
    };
    for (const auto& c : cases) {
        if (c.number) {
            EXPECT_EQ(ColorNumberText(s(c.text)), s(c.number)) << c.text;
        } else {
            EXPECT_THROW(ColorNumberText(s(c.text)), EConvertError) << c.text;
        }
    }
    // A system colour is written as the colour it stands for now.
    EXPECT_EQ(ColorNumberText(s("clBtnFace")), QString::number(ColorToRGB(clBtnFace)));
}

TEST(ColorScheme, EachSlotsNameIsThatOfItsBoxAndKey) {
    // The names address the slots everywhere: each must be the slot of its profile key.
    const struct {
        Slot slot;
        const char* key;
    } cases[] = {
        {kStandardText, "ColorStandard"},
        {kAncestorsText, "ColorAncestors"},
        {kTreeRootText, "ColorTreeRoot"},
        {kDescendantsText, "ColorDescendants"},
        {kSelectionBackground, "ColorSelection"},
        {kFrameLines, "ColorFrame"},
        {kPrimaryInputBackground, "ColorPrimary"},
        {kSecondaryInputBackground, "ColorSecondary"},
        {kMaleBox, "ColorMale"},
        {kFemaleBox, "ColorFemale"},
        {kUnknownSexBox, "ColorUnknown"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(kColorSlots[c.slot].key, c.key);
        EXPECT_EQ(QByteArray(kColorSlots[c.slot].comboBox), QByteArray("cb") + c.key);
    }
    EXPECT_STREQ(kColorSlots[kScreenSlots - 1].section, "PreferencesScreen");
    EXPECT_STREQ(kColorSlots[kScreenSlots].section, "PreferencesReportGraphic");
}

TEST(ColorScheme, DefaultTextsAreTheirOwnColorNumbers) {
    // A reset scheme written to a file comes out exactly as the default texts.
    for (const ColorSlot& slot : kColorSlots)
        EXPECT_EQ(ColorNumberText(QLatin1String(slot.defaultText)), QLatin1String(slot.defaultText))
            << slot.key;
}

TEST(ColorScheme, EventsListRowsTakeTheRelationsColors) {
    // Slots told apart by their colours.
    ColorSchemeTexts scheme;
    for (int slot = 0; slot < kSlotCount; ++slot)
        scheme[slot] = QString::number(0x102030 + slot * 0x010101);
    const auto slotColor = [&](int slot) { return StringToColor(scheme[slot]); };
    for (bool relations : {true, false}) {
        for (int row = 0; row < 11; ++row) {
            const bool up = row == 3 || row == 8;
            const bool down = row == 5 || row == 7 || row == 9 || row == 10;
            const TColor expected = !relations ? slotColor(kStandardText)
                                    : up       ? slotColor(kAncestorsText)
                                    : down     ? slotColor(kDescendantsText)
                                               : slotColor(kStandardText);
            EXPECT_EQ(ListRowColor(scheme, row, relations), expected)
                << "row " << row << ", relations " << relations;
        }
    }
}

} // namespace
