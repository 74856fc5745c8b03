#include "color/ReadableProposal.h"

#include "color/ColorPerception.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace color;

// Whether every check that involves the slot passes.
bool SlotPasses(const SlotColors& colors, const ReadabilityContext& context, int slot) {
    for (const ReadabilityCheck& check : ReadabilityChecks(colors, context)) {
        if ((check.first == slot || check.second == slot) && check.fails())
            return false;
    }
    return true;
}

SlotColors FromHtml(const std::array<const char*, kSlotCount>& html) {
    SlotColors colors;
    for (int slot = 0; slot < kSlotCount; ++slot)
        colors[slot] = QColor(QLatin1String(html[slot]));
    return colors;
}

const ReadabilityCheck& Find(const QList<ReadabilityCheck>& checks, const char* description) {
    for (const ReadabilityCheck& check : checks) {
        if (check.description == QLatin1String(description))
            return check;
    }
    throw std::runtime_error(description);
}

TEST(ReadableProposal, GenarbosGreenDescendantsOnTheListGreyTurnADarkerGreen) {
    const SlotColors colors = SlotColorsOf(DefaultColors());
    const ReadabilityContext context{true, false};
    const auto checks = ReadabilityChecks(colors, context);
    const ReadabilityCheck& weak =
        Find(checks, "nageslacht referentie op lichtgrijze lijstachtergrond");
    ASSERT_TRUE(weak.fails());
    const auto proposal = ProposeReadable(colors, context, weak);
    ASSERT_TRUE(proposal);
    EXPECT_EQ(proposal->slot, kDescendantsText);
    SlotColors changed = colors;
    changed[kDescendantsText] = proposal->color;
    EXPECT_TRUE(SlotPasses(changed, context, kDescendantsText))
        << proposal->color.name().toStdString();
    EXPECT_NEAR(proposal->deltaE, DeltaE2000(colors[kDescendantsText], proposal->color), 1e-9);
    // #107400 passes at ΔE 4.1: nothing farther is proposed, and the same again each time.
    changed[kDescendantsText] = QColor(0x10, 0x74, 0x00);
    EXPECT_TRUE(SlotPasses(changed, context, kDescendantsText));
    EXPECT_NEAR(DeltaE2000(colors[kDescendantsText], changed[kDescendantsText]), 4.1, 0.05);
    EXPECT_LE(proposal->deltaE, 4.1);
    const auto again = ProposeReadable(colors, context, weak);
    EXPECT_EQ(again->color, proposal->color);
    // A slot whose checks pass already is left as it is.
    const auto passing = ProposeForSlot(colors, context, kStandardText);
    ASSERT_TRUE(passing);
    EXPECT_EQ(passing->color, colors[kStandardText]);
    EXPECT_EQ(passing->deltaE, 0);
}

TEST(ReadableProposal, NoProposalWhereTheLimitsOfTheSlotCannotAllBeMet) {
    // Black and white texts on one selection: at 7 : 1 it would have to be darker than
    // the one and lighter than the other.
    SlotColors colors = SlotColorsOf(DefaultColors());
    colors[kStandardText] = QColor(Qt::black);
    colors[kAncestorsText] = QColor(Qt::white);
    const ReadabilityContext strict{true, false, kEnhancedContrast};
    EXPECT_FALSE(ProposeForSlot(colors, strict, kSelectionBackground));
    // The pair can still be mended through its text.
    const QList<ReadabilityCheck> checks = ReadabilityChecks(colors, strict);
    const ReadabilityCheck& weak = Find(checks, "voorgeslacht op achtergrond selectie");
    const auto proposal = ProposeReadable(colors, strict, weak);
    ASSERT_TRUE(proposal);
    EXPECT_EQ(proposal->slot, kAncestorsText);
}

// Random schemes, the same each run.
SlotColors RandomScheme(std::mt19937& random) {
    SlotColors colors;
    for (QColor& color : colors)
        color = QColor(int(random() % 256), int(random() % 256), int(random() % 256));
    return colors;
}

TEST(ReadableProposal, NoPassingColorOfACoarseGridIsNearerThanTheProposal) {
    std::mt19937 random(2);
    int proposed = 0;
    for (int sample = 0; sample < 6; ++sample) {
        const SlotColors colors = RandomScheme(random);
        const ReadabilityContext context{true, sample % 2 == 0,
                                         sample % 3 == 0 ? kEnhancedContrast : kMinimumContrast};
        const int slot = int(random() % kSlotCount);
        const auto proposal = ProposeForSlot(colors, context, slot);
        const Lab now = ToLab(colors[slot]);
        // Every colour of a grid 17 values apart on each channel that lies nearer by more
        // than a quarter of ΔE00, far below what an eye tells apart (about 1): the search
        // refines from the nearest passing colours, which need not find the last hundredth.
        constexpr double kTolerance = 0.25;
        for (int r = 0; r <= 255; r += 17)
            for (int g = 0; g <= 255; g += 17)
                for (int b = 0; b <= 255; b += 17) {
                    const QColor candidate(r, g, b);
                    if (proposal &&
                        DeltaE2000(now, ToLab(candidate)) >= proposal->deltaE - kTolerance)
                        continue;
                    SlotColors changed = colors;
                    changed[slot] = candidate;
                    EXPECT_FALSE(SlotPasses(changed, context, slot))
                        << sample << " " << candidate.name().toStdString();
                }
        if (!proposal)
            continue;
        ++proposed;
        SlotColors changed = colors;
        changed[slot] = proposal->color;
        EXPECT_TRUE(SlotPasses(changed, context, slot)) << sample;
    }
    EXPECT_GT(proposed, 0);
}

TEST(ReadableProposal, MakeReadableLeavesNoWeakPairOrOnlyPairsNoProposalCanMend) {
    const std::array<const char*, kSlotCount> allWhite = {
        "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF",
        "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF"};
    SlotColors paleYellowOnWhite = SlotColorsOf(DefaultColors());
    paleYellowOnWhite[kStandardText] = QColor(0xFF, 0xFF, 0x99);
    paleYellowOnWhite[kSelectionBackground] = QColor(Qt::white);
    SlotColors redGreenReports = SlotColorsOf(DefaultColors());
    redGreenReports[kMaleBox] = QColor(0xE0, 0x66, 0x66);
    redGreenReports[kFemaleBox] = QColor(0x60, 0xA8, 0x60);
    std::vector<std::pair<const char*, SlotColors>> schemes = {
        {"Genarbo", SlotColorsOf(DefaultColors())},
        {"all white", FromHtml(allWhite)},
        {"pale yellow on white", paleYellowOnWhite},
        {"red and green reports", redGreenReports},
    };
    std::mt19937 random(3);
    for (int i = 0; i < 3; ++i)
        schemes.push_back({"random", RandomScheme(random)});

    for (const auto& [name, colors] : schemes) {
        for (double limit : {kMinimumContrast, kEnhancedContrast}) {
            for (bool relationsOn : {true, false}) {
                const ReadabilityContext context{relationsOn, !relationsOn, limit};
                const MadeReadable made = MakeReadable(colors, context);
                const auto checks = ReadabilityChecks(made.colors, context);
                EXPECT_EQ(FailingCount(checks), made.stillWeak.size()) << name;
                for (const ReadabilityCheck& weak : made.stillWeak) {
                    EXPECT_FALSE(ProposeReadable(made.colors, context, weak))
                        << name << ": " << weak.description.toStdString();
                }
                for (int slot = 0; slot < kSlotCount; ++slot) {
                    EXPECT_EQ(made.changedSlots.contains(slot), made.colors[slot] != colors[slot])
                        << name << " " << slot;
                }
                // Genarbo's own colours, white only (where the backgrounds must not be
                // changed first) and the report pairs can all be mended.
                if (name != std::string("random")) {
                    EXPECT_TRUE(made.stillWeak.isEmpty()) << name << " " << limit;
                }
            }
        }
    }
}

} // namespace
