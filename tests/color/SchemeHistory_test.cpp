// The steps of the scheme's history as the window's commands make them.

#include "color/SchemeHistory.h"

#include "util/Errors.h"

#include <gtest/gtest.h>

namespace {

using namespace color;

TEST(SchemeHistory, AChangeThatFailsPartWayIsStillOneStepAndNoChangeIsNone) {
    SchemeModel scheme;
    scheme.setTexts(DefaultColors());
    SchemeHistory history(scheme);

    history.record(QStringLiteral("niets"), [] {});
    history.record(QStringLiteral("niets"), [&] {
        scheme.setText(color::kStandardText, scheme.text(color::kStandardText));
    });
    EXPECT_EQ(history.stack().count(), 0);

    // As a file whose second colour key is no colour: the first slot is read, then it stops.
    EXPECT_THROW(history.record(QStringLiteral("laden van p"),
                                [&] {
                                    scheme.setText(color::kStandardText, QStringLiteral("clRed"));
                                    scheme.setIncludeLists(true);
                                    throw EConvertError(QStringLiteral("no colour"));
                                }),
                 EConvertError);
    ASSERT_EQ(history.stack().count(), 1);
    EXPECT_EQ(history.stack().undoText(), QStringLiteral("laden van p"));
    history.stack().undo();
    EXPECT_EQ(scheme.texts(), DefaultColors());
    EXPECT_FALSE(scheme.includeLists());
    history.stack().redo();
    EXPECT_EQ(scheme.text(color::kStandardText), QStringLiteral("clRed"));
    EXPECT_TRUE(scheme.includeLists());
}

} // namespace
