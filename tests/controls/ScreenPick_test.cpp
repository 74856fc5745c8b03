// A pick from the screen through a panel, without a window: the panel's mouse, a desktop
// given by the test, and the one result a pick hands on.

#include "controls/Magnifier.h"
#include "controls/Panel.h"
#include "controls/ScreenPick.h"
#include "platform/MessageBoxes.h"
#include "support/FakeScreen.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Outcome = platform::ScreenAccess::PickAnswer::Outcome;

const color::TColor kBefore = 0x00102030; // the panel's colour before a pick

class ScreenPickFromPanel : public ::testing::Test {
protected:
    void SetUp() override {
        panel.setGeometry(100, 80, 220, 48);
        panel.setColor(kBefore);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        magnifier.setScreenAccess(&fake);
        platform::MessageBoxes::setHandler(
            [this](platform::MessageBoxes::Kind, const QString& text) { messages << text; });
    }
    void TearDown() override {
        platform::MessageBoxes::setHandler({});
        EXPECT_FALSE(magnifier.Picking());
    }

    // The desktop's colour at a point in the panel's coordinates.
    QColor desktopAt(const QPoint& p) const {
        return QColor(fake.desktop.pixel(panel.mapToGlobal(p)));
    }

    void press(Qt::MouseButton button, const QPoint& p) {
        QTest::mousePress(&panel, button, {}, p);
    }
    void move(const QPoint& p) { QTest::mouseMove(&panel, p); }
    void release(Qt::MouseButton button, const QPoint& p) {
        QTest::mouseRelease(&panel, button, {}, p);
    }
    // The colours the pick handed on, as they are painted.
    QList<QColor> results() const {
        QList<QColor> colors;
        for (const QList<QVariant>& args : picked)
            colors << color::ToQColor(args.at(0).value<color::TColor>());
        return colors;
    }

    FakeScreen fake;
    TPanel panel;
    TMagnifier magnifier;
    ScreenPick pick{&panel, &magnifier};
    QSignalSpy picked{&pick, &ScreenPick::colorPicked};
    QStringList messages;
};

TEST_F(ScreenPickFromPanel, DragGivesTheColourUnderTheLastPointOnce) {
    press(Qt::LeftButton, {10, 10});
    EXPECT_TRUE(magnifier.Picking());
    const QPoint moves[] = {{30, 20}, {-50, 200}, {250, 7}};
    for (const QPoint& m : moves) {
        move(m);
        EXPECT_EQ(color::ToQColor(panel.Color()), desktopAt(m)) << m.x() << "," << m.y();
    }
    EXPECT_TRUE(picked.isEmpty()) << "no result before the release";

    release(Qt::LeftButton, {250, 7});
    EXPECT_FALSE(magnifier.Picking());
    EXPECT_EQ(results(), QList<QColor>{desktopAt({250, 7})});
    EXPECT_EQ(color::ToQColor(panel.Color()), desktopAt({250, 7}));

    move({40, 30}); // moves after the pick change nothing
    release(Qt::LeftButton, {40, 30});
    EXPECT_EQ(picked.size(), 1);
    EXPECT_EQ(color::ToQColor(panel.Color()), desktopAt({250, 7}));
}

TEST_F(ScreenPickFromPanel, EscapePutsThePanelColourBackAndGivesNothing) {
    press(Qt::LeftButton, {10, 10});
    move({30, 20});
    // Another button pressed during the pick starts it over; the colour to go back to
    // stays the one from before the pick.
    press(Qt::MiddleButton, {60, 10});
    move({70, 15});
    ASSERT_NE(panel.Color(), kBefore);

    QTest::keyClick(&panel, Qt::Key_Escape);
    EXPECT_FALSE(magnifier.Picking());
    EXPECT_EQ(panel.Color(), kBefore);
    release(Qt::LeftButton, {70, 15});
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_EQ(panel.Color(), kBefore);
}

// Presses that start no pick: their moves and releases give nothing and leave the panel.
TEST_F(ScreenPickFromPanel, NoPickNoResult) {
    struct Case {
        const char* what;
        Qt::MouseButton button; // pressed, or NoButton for none
        Outcome desktopPicker;  // where the screen cannot be read
        bool screenReadable;
    };
    const Case cases[] = {
        {"the right button, which opens the panel's menu", Qt::RightButton, Outcome::Picked, true},
        {"a release without a press", Qt::NoButton, Outcome::Picked, true},
        {"the desktop's picker cancelled", Qt::LeftButton, Outcome::Cancelled, false},
        {"no picker at all", Qt::LeftButton, Outcome::Unavailable, false},
    };
    const platform::DesktopSnapshot readable = fake.snapshot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.snapshot = c.screenReadable ? readable : platform::DesktopSnapshot();
        fake.pickAnswer = {c.desktopPicker, QColor(0x12, 0x34, 0x56)};
        const int grabs = fake.grabs;
        if (c.button != Qt::NoButton)
            press(c.button, {10, 10});
        EXPECT_FALSE(magnifier.Picking());
        move({30, 20});
        release(c.button == Qt::NoButton ? Qt::LeftButton : c.button, {30, 20});
        EXPECT_TRUE(picked.isEmpty());
        EXPECT_EQ(panel.Color(), kBefore);
        if (c.button == Qt::RightButton) {
            EXPECT_EQ(fake.grabs, grabs) << "the screen is not read";
        }
    }
    EXPECT_EQ(messages.size(), 1) << "the desktop without a picker says so";
}

TEST_F(ScreenPickFromPanel, DesktopPickerAnswersLikeARelease) {
    fake.snapshot = {};
    fake.pickAnswer = {Outcome::Picked, QColor(0x12, 0x34, 0x56)};
    press(Qt::LeftButton, {10, 10});
    // Red in the low byte, as the profiles keep a colour.
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(0).value<color::TColor>(), 0x00563412);
    EXPECT_EQ(color::ToQColor(panel.Color()), QColor(0x12, 0x34, 0x56));
    release(Qt::LeftButton, {10, 10});
    EXPECT_EQ(picked.size(), 1) << "the release after the desktop's answer adds nothing";
}

} // namespace
