#include "color/ReadabilityChecks.h"

#include "color/ColorPerception.h"
#include "util/Errors.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

namespace {

using namespace color;

// A scheme in which every pair passes for every vision, with and without the two switches.
SlotColors ReadableScheme() {
    const char* html[kSlotCount] = {"#000000", "#0000FF", "#B00000", "#006000",
                                    "#FFFFFF", "#DCD9D3", "#FFFFFF", "#FFFFFF",
                                    "#FFE070", "#FFA0C0", "#FFFFFF"};
    SlotColors colors;
    for (int slot = 0; slot < kSlotCount; ++slot)
        colors[slot] = QColor(QLatin1String(html[slot]));
    return colors;
}

struct Switches {
    bool relationsOn;
    bool includeLists;
};
constexpr Switches kAllSwitches[] = {{true, true}, {true, false}, {false, true}, {false, false}};

using Pair = std::tuple<ReadabilityCheck::Kind, int, int>;

// The pairs of the checks for which `belongs` holds.
template <typename Predicate>
std::set<Pair> PairsWhere(const QList<ReadabilityCheck>& checks, Predicate belongs) {
    std::set<Pair> pairs;
    for (const ReadabilityCheck& check : checks) {
        if (belongs(check))
            pairs.insert({check.kind, check.first, check.second});
    }
    return pairs;
}

const ReadabilityCheck* Find(const QList<ReadabilityCheck>& checks, const char* description) {
    for (const ReadabilityCheck& check : checks) {
        if (check.description == QLatin1String(description))
            return &check;
    }
    return nullptr;
}

constexpr auto Contrast = ReadabilityCheck::Contrast;
constexpr auto Difference = ReadabilityCheck::Difference;

bool IsRelationText(int id) {
    return id >= kStandardText && id <= kDescendantsText;
}

TEST(ReadabilityChecks, TextOnTheSelectedLines) {
    for (const Switches& s : kAllSwitches) {
        const auto checks = ReadabilityChecks(ReadableScheme(), {s.relationsOn, s.includeLists});
        const std::set<Pair> expected =
            s.relationsOn ? std::set<Pair>{{Contrast, kStandardText, kSelectionBackground},
                                           {Contrast, kAncestorsText, kSelectionBackground},
                                           {Contrast, kTreeRootText, kSelectionBackground},
                                           {Contrast, kDescendantsText, kSelectionBackground}}
                          : std::set<Pair>{{Contrast, kStandardText, kSelectionBackground}};
        EXPECT_EQ(
            PairsWhere(checks, [](const auto& c) { return c.second == kSelectionBackground; }),
            expected)
            << s.relationsOn << s.includeLists;
    }
    const auto checks = ReadabilityChecks(ReadableScheme(), {true, false});
    EXPECT_NE(Find(checks, "voorgeslacht op achtergrond selectie"), nullptr);
}

TEST(ReadabilityChecks, TextOnTheListsTakesTheListBackgroundOfTheSwitch) {
    for (const Switches& s : kAllSwitches) {
        const auto checks = ReadabilityChecks(ReadableScheme(), {s.relationsOn, s.includeLists});
        const int background = s.includeLists ? kSecondaryInputBackground : kListGrey;
        std::set<Pair> expected = {{Contrast, kStandardText, background}};
        if (s.relationsOn)
            expected.insert({{Contrast, kAncestorsText, background},
                             {Contrast, kTreeRootText, background},
                             {Contrast, kDescendantsText, background}});
        EXPECT_EQ(PairsWhere(checks,
                             [](const auto& c) {
                                 return c.kind == Contrast && IsRelationText(c.first) &&
                                        c.second != kSelectionBackground &&
                                        c.second != kEventsBackground;
                             }),
                  expected)
            << s.relationsOn << s.includeLists;
    }
    const auto withoutLists = ReadabilityChecks(ReadableScheme(), {false, false});
    const ReadabilityCheck* grey =
        Find(withoutLists, "standaard tekstkleur op lichtgrijze lijstachtergrond");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->secondColor, QColor(0xF0, 0xF0, 0xF0));
    const auto withLists = ReadabilityChecks(ReadableScheme(), {false, true});
    EXPECT_NE(Find(withLists, "standaard tekstkleur op achtergrond secundaire invoer"), nullptr);
}

TEST(ReadabilityChecks, WindowTextOnTheInputFieldsFollowsTheDesktop) {
    for (const Switches& s : kAllSwitches) {
        const auto checks = ReadabilityChecks(ReadableScheme(), {s.relationsOn, s.includeLists});
        const std::set<Pair> expected = {{Contrast, kWindowText, kPrimaryInputBackground},
                                         {Contrast, kWindowText, kSecondaryInputBackground}};
        EXPECT_EQ(PairsWhere(checks, [](const auto& c) { return c.first == kWindowText; }),
                  expected);
    }
    // A desktop with light text on dark fields: the fields of the scheme, white, now hold
    // white text.
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Text, Qt::white);
    QGuiApplication::setPalette(dark);
    const auto checks = ReadabilityChecks(ReadableScheme(), {true, true});
    QGuiApplication::setPalette(before);
    const ReadabilityCheck* fields = Find(checks, "venstertekst op achtergrond primaire invoer");
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->firstColor, QColor(Qt::white));
    EXPECT_DOUBLE_EQ(fields->measure[0], 1.0);
    EXPECT_TRUE(fields->fails());
}

TEST(ReadabilityChecks, BlackReportTextOnTheReportColors) {
    for (const Switches& s : kAllSwitches) {
        const auto checks = ReadabilityChecks(ReadableScheme(), {s.relationsOn, s.includeLists});
        const std::set<Pair> expected = {{Contrast, kReportText, kMaleBox},
                                         {Contrast, kReportText, kFemaleBox},
                                         {Contrast, kReportText, kUnknownSexBox}};
        EXPECT_EQ(PairsWhere(checks, [](const auto& c) { return c.first == kReportText; }),
                  expected);
        for (const ReadabilityCheck& check : checks) {
            if (check.first == kReportText) {
                EXPECT_EQ(check.firstColor, QColor(Qt::black));
            }
        }
    }
    EXPECT_NE(Find(ReadabilityChecks(ReadableScheme(), {true, true}), "rapporttekst op vrouw"),
              nullptr);
}

TEST(ReadabilityChecks, RelationColorsApartFromTheStandardTextOnlyWhenShown) {
    for (const Switches& s : kAllSwitches) {
        const auto checks = ReadabilityChecks(ReadableScheme(), {s.relationsOn, s.includeLists});
        const std::set<Pair> expected =
            s.relationsOn ? std::set<Pair>{{Difference, kAncestorsText, kStandardText},
                                           {Difference, kTreeRootText, kStandardText},
                                           {Difference, kDescendantsText, kStandardText}}
                          : std::set<Pair>{};
        EXPECT_EQ(PairsWhere(checks,
                             [](const auto& c) {
                                 return c.kind == Difference && c.second == kStandardText;
                             }),
                  expected)
            << s.relationsOn << s.includeLists;
    }
    EXPECT_NE(Find(ReadabilityChecks(ReadableScheme(), {true, true}),
                   "nageslacht referentie naast standaard tekstkleur"),
              nullptr);
}

TEST(ReadabilityChecks, ReportColorsApartFromEachOther) {
    for (const Switches& s : kAllSwitches) {
        const auto checks = ReadabilityChecks(ReadableScheme(), {s.relationsOn, s.includeLists});
        const std::set<Pair> expected = {{Difference, kMaleBox, kFemaleBox},
                                         {Difference, kMaleBox, kUnknownSexBox},
                                         {Difference, kFemaleBox, kUnknownSexBox}};
        EXPECT_EQ(PairsWhere(checks, [](const auto& c) { return c.first >= kMaleBox; }), expected);
    }
    EXPECT_NE(Find(ReadabilityChecks(ReadableScheme(), {true, true}), "man naast onbekend"),
              nullptr);
}

TEST(ReadabilityChecks, TheEventsListsTextsOnTheDesktopsListBackground) {
    for (const Switches& s : kAllSwitches) {
        const auto checks = ReadabilityChecks(ReadableScheme(), {s.relationsOn, s.includeLists});
        const std::set<Pair> expected =
            s.relationsOn ? std::set<Pair>{{Contrast, kStandardText, kEventsBackground},
                                           {Contrast, kAncestorsText, kEventsBackground},
                                           {Contrast, kDescendantsText, kEventsBackground}}
                          : std::set<Pair>{{Contrast, kStandardText, kEventsBackground}};
        EXPECT_EQ(PairsWhere(checks, [](const auto& c) { return c.second == kEventsBackground; }),
                  expected);
    }
    // White standard text that reads on a navy selection and on a mid grey list: in the
    // events list it stands white on white.
    SlotColors colors = ReadableScheme();
    colors[kStandardText] = QColor(Qt::white);
    colors[kSelectionBackground] = QColor(0x00, 0x00, 0x80);
    colors[kSecondaryInputBackground] = QColor(0x76, 0x76, 0x76);
    const auto checks = ReadabilityChecks(colors, {false, true});
    EXPECT_EQ(FailingCount(checks), 1);
    const ReadabilityCheck* events = Find(checks, "standaard tekstkleur op gebeurtenissenlijst");
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->secondColor, QGuiApplication::palette().color(QPalette::Base));
    EXPECT_DOUBLE_EQ(events->measure[0], 1.0);
    EXPECT_TRUE(events->fails());
}

TEST(ReadabilityChecks, NoPairBeyondTheRules) {
    // 4 on the selection, 4 on the lists, 3 in the events list, 2 input fields, 3 report
    // colours, 3 relations apart and 3 report pairs; without the relations 1, 1, 1, 2, 3,
    // 0 and 3.
    EXPECT_EQ(ReadabilityChecks(ReadableScheme(), {true, true}).size(), 22);
    EXPECT_EQ(ReadabilityChecks(ReadableScheme(), {true, false}).size(), 22);
    EXPECT_EQ(ReadabilityChecks(ReadableScheme(), {false, true}).size(), 11);
    EXPECT_EQ(ReadabilityChecks(ReadableScheme(), {false, false}).size(), 11);
}

// The ΔE00 of two greys of relative luminance y1 and y2, from the published formulas:
// CIE 1976 L* (white Y = 1) and CIEDE2000, where a' = b' = 0 leaves ΔL' / SL.
double GreyDeltaE(double y1, double y2) {
    const auto lightness = [](double y) {
        return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : 24389.0 / 27 * y;
    };
    const double l1 = lightness(y1);
    const double l2 = lightness(y2);
    const double mean = (l1 + l2) / 2 - 50;
    const double sl = 1 + 0.015 * mean * mean / std::sqrt(20 + mean * mean);
    return std::abs(l1 - l2) / sl;
}

// WCAG 2.x relative luminance of "#RRGGBB", from the published formula.
double Luminance(const char* html) {
    const QColor c(QLatin1String{html});
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

TEST(ReadabilityChecks, TheReportsAreAlsoCheckedInGreyAsTheyArePrinted) {
    const struct {
        const char* male;
        const char* female;
        bool apartInGrey;
    } cases[] = {
        {"#FF0000", "#0080F0", false}, // apart for every vision, ΔE 0.49 in grey
        {"#FFE070", "#FFA0C0", true},
        {"#E06666", "#60A860", false},
    };
    for (const auto& c : cases) {
        SlotColors colors = ReadableScheme();
        colors[kMaleBox] = QColor(QLatin1String{c.male});
        colors[kFemaleBox] = QColor(QLatin1String{c.female});
        const auto checks = ReadabilityChecks(colors, {true, false});
        const ReadabilityCheck* sexes = Find(checks, "man naast vrouw");
        ASSERT_NE(sexes, nullptr);
        ASSERT_EQ(sexes->visionCount, kCheckedVisions.size());
        EXPECT_EQ(kCheckedVisions.back(), Vision::NoColor);
        const double reference = GreyDeltaE(Luminance(c.male), Luminance(c.female));
        EXPECT_NEAR(sexes->measure[4], reference, 0.01) << c.male;
        EXPECT_EQ(sexes->failsFor(4), !c.apartInGrey) << c.male;
        // Black text keeps its contrast in grey: the luminance is all that is left.
        const ReadabilityCheck* text = Find(checks, "rapporttekst op man");
        ASSERT_NE(text, nullptr);
        EXPECT_NEAR(text->measure[4], (Luminance(c.male) + 0.05) / 0.05, 1e-6) << c.male;
    }
    // The screens are not printed: their pairs are not measured in grey.
    for (const ReadabilityCheck& check : ReadabilityChecks(ReadableScheme(), {true, true})) {
        if (check.first != kReportText && check.first < kMaleBox) {
            EXPECT_EQ(check.visionCount, kScreenVisions) << check.description.toStdString();
            EXPECT_FALSE(check.failsFor(4));
        }
    }
}

TEST(ReadabilityChecks, SimulatedColorsAreMeasuredBeforeTheyAreRounded) {
    // Pairs near a limit whose 8-bit simulated colours land on the other side of it:
    // #757590 on white reads 4.515 : 1 with deuteranopia once rounded, 4.497 : 1 exactly;
    // the report colours are ΔE 5.48 apart with protanopia once rounded, 4.98 exactly.
    SlotColors colors = ReadableScheme();
    colors[kStandardText] = QColor(0x75, 0x75, 0x90);
    colors[kMaleBox] = QColor(0x40, 0xC1, 0xB4);
    colors[kFemaleBox] = QColor(0x28, 0xC2, 0xA9);
    const auto checks = ReadabilityChecks(colors, {true, false});
    const ReadabilityCheck* text = Find(checks, "standaard tekstkleur op achtergrond selectie");
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->measure[2], 4.4971, 1e-3);
    EXPECT_TRUE(text->failsFor(2));
    const ReadabilityCheck* sexes = Find(checks, "man naast vrouw");
    ASSERT_NE(sexes, nullptr);
    EXPECT_NEAR(sexes->measure[1], 4.9824, 1e-3);
    EXPECT_TRUE(sexes->failsFor(1));
}

TEST(ReadabilityChecks, TheStrictLimitAsksSevenToOneOfTextOnly) {
    SlotColors colors = ReadableScheme();
    colors[kStandardText] = QColor(0x76, 0x76, 0x76); // 4.54 : 1 on the white selection
    for (const auto& [limit, fails] :
         {std::pair{kMinimumContrast, false}, {kEnhancedContrast, true}}) {
        const auto checks = ReadabilityChecks(colors, {true, true, limit});
        const ReadabilityCheck* text = Find(checks, "standaard tekstkleur op achtergrond selectie");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->limit, limit);
        EXPECT_EQ(text->fails(), fails) << limit;
        EXPECT_EQ(Find(checks, "man naast vrouw")->limit, kClearDifference);
    }
}

TEST(ReadabilityChecks, FailuresAreCountedPerPairAndShownPerVision) {
    for (const Switches& s : kAllSwitches) {
        EXPECT_EQ(
            FailingCount(ReadabilityChecks(ReadableScheme(), {s.relationsOn, s.includeLists})), 0);
    }

    // Women in the colour of men: one pair, too close for every vision.
    SlotColors same = ReadableScheme();
    same[kFemaleBox] = same[kMaleBox];
    auto checks = ReadabilityChecks(same, {true, true});
    EXPECT_EQ(FailingCount(checks), 1);
    const ReadabilityCheck* sexes = Find(checks, "man naast vrouw");
    ASSERT_NE(sexes, nullptr);
    for (std::size_t v = 0; v < kCheckedVisions.size(); ++v) {
        EXPECT_EQ(sexes->measure[v], 0.0);
        EXPECT_TRUE(sexes->failsFor(v));
    }

    // Red on a black selection reads with normal vision (5.25 : 1); with protanopia red
    // turns dark and the pair falls below 4.5 : 1.
    SlotColors red = ReadableScheme();
    red[kTreeRootText] = QColor(Qt::red);
    red[kSelectionBackground] = QColor(Qt::black);
    checks = ReadabilityChecks(red, {true, true});
    const ReadabilityCheck* reference = Find(checks, "referentiepersoon op achtergrond selectie");
    ASSERT_NE(reference, nullptr);
    EXPECT_NEAR(reference->measure[0], 5.252, 1e-3);
    const bool expected[] = {false, true, false, false, false};
    for (std::size_t v = 0; v < kCheckedVisions.size(); ++v)
        EXPECT_EQ(reference->failsFor(v), expected[v]) << v;
    EXPECT_EQ(reference->weakestVision(), 1u);
    EXPECT_EQ(WeakestMeasureText(*reference),
              MeasureText(Contrast, reference->measure[1]) + QStringLiteral(" (protanopie)"));
}

TEST(ReadabilityChecks, MeasuresAreShownRoundedDownSoThatTheLimitDecides) {
    const struct {
        ReadabilityCheck::Kind kind;
        double measure;
        const char* shown;
    } cases[] = {
        {Contrast, 21.0, "21,0 : 1"},
        {Contrast, 4.478, "4,4 : 1"}, // #777777 on white: below 4.5, so not "4,5"
        {Contrast, kMinimumContrast, "4,5 : 1"},
        {Contrast, 3.26, "3,2 : 1"},
        {Contrast, 1.0, "1,0 : 1"},
        {Difference, 4.96, "ΔE 4,9"},
        {Difference, kClearDifference, "ΔE 5,0"},
        {Difference, 0.0, "ΔE 0,0"},
        {Difference, 1234.56, "ΔE 1234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeasureText(c.kind, c.measure), QString::fromUtf8(c.shown)) << c.measure;
}

TEST(ReadabilityChecks, SchemeTextsBecomeColorsWithSystemColorsResolved) {
    ColorSchemeTexts texts = DefaultColors();
    texts[kStandardText] = QStringLiteral("clWindowText");
    texts[kSelectionBackground] = QStringLiteral("clRed");
    const SlotColors colors = SlotColorsOf(texts);
    EXPECT_EQ(colors[kStandardText], QGuiApplication::palette().color(QPalette::Text));
    EXPECT_EQ(colors[kSelectionBackground], QColor(Qt::red));
    EXPECT_EQ(colors[kUnknownSexBox], QColor(Qt::white)); // the default "16777215"

    texts[kFemaleBox] = QStringLiteral("#FF00FF"); // a broken profile's text
    EXPECT_THROW(SlotColorsOf(texts), EConvertError);
}

} // namespace
