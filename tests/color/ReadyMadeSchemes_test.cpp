#include "color/ReadyMadeSchemes.h"

#include "color/ReadabilityChecks.h"

#include <gtest/gtest.h>

namespace {

using namespace color;

TEST(ReadyMadeSchemes, EveryPairPassesAtSevenToOneWithEitherSwitch) {
    for (const ReadyMadeScheme& scheme : kReadyMadeSchemes) {
        const SlotColors colors = SlotColorsOf(TextsOf(scheme));
        for (bool relationsOn : {true, false}) {
            for (bool includeLists : {true, false}) {
                for (const ReadabilityCheck& check :
                     ReadabilityChecks(colors, {relationsOn, includeLists, kEnhancedContrast}))
                    EXPECT_FALSE(check.fails())
                        << scheme.name << ": " << check.description.toStdString();
            }
        }
        // Each text names the colour of its slot.
        for (int slot = 0; slot < kSlotCount; ++slot)
            EXPECT_EQ(colors[slot].name().toUpper(), QLatin1String(scheme.html[slot]));
    }
}

} // namespace
