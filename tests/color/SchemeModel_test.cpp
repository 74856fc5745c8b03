#include "color/SchemeModel.h"

#include "util/Errors.h"

#include <QSignalSpy>

#include <functional>
#include <gtest/gtest.h>

namespace {

using color::SchemeModel;

// Each change is told once; writing what is already held is no change.
TEST(SchemeModel, TellsEachChangeOnce) {
    SchemeModel scheme;
    QSignalSpy changed(&scheme, &SchemeModel::changed);
    const struct {
        const char* what;
        std::function<void()> change;
        int told;
    } steps[] = {
        {"defaults", [&] { scheme.setTexts(color::DefaultColors()); }, 1},
        {"the same defaults", [&] { scheme.setTexts(color::DefaultColors()); }, 0},
        {"one slot", [&] { scheme.setText(color::kTreeRootText, QStringLiteral("clRed")); }, 1},
        {"the same slot text",
         [&] { scheme.setText(color::kTreeRootText, QStringLiteral("clRed")); }, 0},
        // The text is what came in, not its colour: another text of the same colour counts.
        {"the colour's number",
         [&] { scheme.setText(color::kTreeRootText, QStringLiteral("255")); }, 1},
        {"lists on", [&] { scheme.setIncludeLists(true); }, 1},
        {"lists on again", [&] { scheme.setIncludeLists(true); }, 0},
        {"modified", [&] { scheme.setModified(true); }, 1},
        {"modified again", [&] { scheme.setModified(true); }, 0},
    };
    for (const auto& step : steps) {
        changed.clear();
        step.change();
        EXPECT_EQ(changed.count(), step.told) << step.what;
    }
    EXPECT_EQ(scheme.text(color::kTreeRootText), QStringLiteral("255"));
    EXPECT_EQ(scheme.color(color::kTreeRootText), color::clRed);
    EXPECT_TRUE(scheme.includeLists());
    EXPECT_TRUE(scheme.modified());
}

// A text that is no colour is held as it came, and met where its colour is asked for.
TEST(SchemeModel, KeepsATextThatIsNoColor) {
    SchemeModel scheme;
    scheme.setTexts(color::DefaultColors());
    scheme.setText(color::kMaleBox, QStringLiteral("paars"));
    EXPECT_EQ(scheme.text(color::kMaleBox), QStringLiteral("paars"));
    EXPECT_THROW(scheme.color(color::kMaleBox), EConvertError);
    EXPECT_EQ(scheme.color(color::kFemaleBox), 16764159);
}

} // namespace
