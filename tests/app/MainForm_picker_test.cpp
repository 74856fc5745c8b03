// Picking a colour from the screen as a person does, on a real X server: real pointer
// input (XTest through xdotool), real screen contents, the clipboard read by another
// program.

#include "app/MainFormFixture.h"

#include "controls/ColorComboBox.h"
#include "controls/Magnifier.h"
#include "controls/Panel.h"
#include "support/RealInput.h"
#include "support/ScreenChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace {

using real_input::clipboardOfOtherProgram;

using real_input::button;
using real_input::moveTo;
using real_input::xdotool;
using screen_checks::screenshot;

const QColor kTarget(0x3A, 0x7B, 0xD5);

class ScreenPick : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        qunsetenv("XDG_SESSION_TYPE"); // a desktop session of the runner's is not this X server
        target.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        target.setGeometry(1040, 680, 200, 200);
        target.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));

        createForm();
        form->move(0, 0);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_FALSE(form->frameGeometry().intersects(target.geometry()));
    }

    void TearDown() override {
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        MainFormFixture::TearDown();
    }

    // The square's place on the screen when the pointer is at `p`: 75 pixels centred on it.
    static QRect squareAt(const QPoint& p) { return QRect(p - QPoint(37, 37), QSize(75, 75)); }

    // The screen shows the square's red frame centred on `p`.
    static bool squareShownAt(const QPoint& p) {
        const QImage screen = screenshot();
        const QRect frame = squareAt(p);
        for (const QPoint corner :
             {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()})
            if (screen.pixelColor(corner) != QColor(Qt::red))
                return false;
        return true;
    }

    // The screen around the square's place at `p` is as in `before`, without a trace.
    static bool noSquareAt(const QPoint& p, const QImage& before) {
        const QRect around = squareAt(p).adjusted(-5, -5, 5, 5);
        return QTest::qWaitFor([&] { return screenshot().copy(around) == before.copy(around); },
                               3000);
    }

    // The screen shows ColorPanel in `color` on a bare spot of it, beside its caption.
    bool panelShows(const QColor& color) const {
        const QPoint bare = child<TPanel>("ColorPanel")->mapToGlobal(QPoint(6, 6));
        return QTest::qWaitFor([&] { return screenshot().pixelColor(bare) == color; }, 3000);
    }

    QPoint panelCentre() const {
        return child<TPanel>("ColorPanel")
            ->mapToGlobal(child<TPanel>("ColorPanel")->rect().center());
    }

    // Presses on ColorPanel and drags over the screen to `to`, button held.
    void dragFromPanelTo(const QPoint& to) {
        moveTo(panelCentre());
        button("mousedown", 1);
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return child<TMagnifier>("Magnifier")->Picking(); }, 3000));
        moveTo(panelCentre() + QPoint(40, -60)); // over the window
        moveTo(QPoint(600, 800));                // over the bare desktop
        moveTo(to);
        ASSERT_TRUE(QTest::qWaitFor([&] { return squareShownAt(to); }, 3000));
    }

    screen_checks::Plain target{kTarget};
};

TEST_F(ScreenPick, DragOntoAWindowPutsItsColourOnTheClipboard) {
    EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), color::clInactiveCaption);
    const QPoint onTarget = target.geometry().center();
    const QImage before = screenshot();
    ASSERT_EQ(before.pixelColor(onTarget), kTarget);

    ASSERT_NO_FATAL_FAILURE(dragFromPanelTo(onTarget));

    // The pointer is hidden, the panel shows the colour under it, and the square with its
    // red frame and inverting cross-hair is centred on the pointer.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), color::FromQColor(kTarget));
    EXPECT_TRUE(panelShows(kTarget));
    const QImage during = screenshot();
    const QRect panel(child<TPanel>("ColorPanel")->mapToGlobal(QPoint()),
                      child<TPanel>("ColorPanel")->size());
    const QRect frame = squareAt(onTarget);
    for (int i = 0; i < 75; ++i) {
        SCOPED_TRACE(i);
        for (const QPoint p : {frame.topLeft() + QPoint(i, 0), frame.topLeft() + QPoint(0, i),
                               frame.bottomLeft() + QPoint(i, 0), frame.topRight() + QPoint(0, i)})
            ASSERT_EQ(during.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    }
    const QColor inverted(255 - kTarget.red(), 255 - kTarget.green(), 255 - kTarget.blue());
    for (const QPoint arm : {QPoint(-30, 0), QPoint(30, 0), QPoint(0, -30), QPoint(0, 30),
                             QPoint(-1, 0), QPoint(0, 1)})
        EXPECT_EQ(during.pixelColor(onTarget + arm), inverted);
    EXPECT_EQ(during.pixelColor(onTarget), kTarget);
    EXPECT_EQ(during.pixelColor(onTarget + QPoint(5, 5)), kTarget);

    button("mouseup", 1);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !child<TMagnifier>("Magnifier")->Picking(); }, 3000));

    // The square is gone without a trace and the pointer is back.
    EXPECT_TRUE(noSquareAt(onTarget, before));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    EXPECT_EQ(clipboardOfOtherProgram(), QStringLiteral("#3A7BD5"));
    EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), color::FromQColor(kTarget));
    // The panel's own face in that colour, as the drag showed it.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return screenshot().copy(panel) == during.copy(panel); }, 3000));

    // "Plakken" on a colour slot takes the colour.
    TColorComboBox* treeRoot = box("cbColorTreeRoot");
    const QPoint onBox = treeRoot->mapToGlobal(treeRoot->rect().center());
    moveTo(onBox);
    button("click", 3);
    QMenu* popup = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 3000));
    ASSERT_EQ(popup, menu("PopupMenuCopy"));
    QTest::qWait(100);
    moveTo(popup->mapToGlobal(popup->actionGeometry(action("pastefromclipboard1")).center()));
    button("click", 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return treeRoot->HTMLcolor() == QLatin1String("#3A7BD5"); }, 3000));
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
}

TEST_F(ScreenPick, PressAndReleaseWithoutMoveReadsThePressPoint) {
    // A pick elsewhere first, so that an old point would show.
    ASSERT_NO_FATAL_FAILURE(dragFromPanelTo(target.geometry().center()));
    button("mouseup", 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return clipboardOfOtherProgram() == QLatin1String("#3A7BD5"); }, 3000));

    // A click on a bare spot of the panel, painted white for the test, reads white there.
    child<TPanel>("ColorPanel")->setColor(color::clWhite);
    QTest::qWait(100);
    moveTo(child<TPanel>("ColorPanel")->mapToGlobal(QPoint(6, 6)));
    button("click", 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return clipboardOfOtherProgram() != QLatin1String("#3A7BD5"); }, 3000));
    EXPECT_EQ(clipboardOfOtherProgram(), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), color::clWhite);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ScreenPick, EscapeEndsThePickWithNothingChanged) {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const QImage before = screenshot();
    ASSERT_NO_FATAL_FAILURE(dragFromPanelTo(target.geometry().center()));
    EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), color::FromQColor(kTarget));

    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !child<TMagnifier>("Magnifier")->Picking(); }, 3000));
    EXPECT_TRUE(noSquareAt(target.geometry().center(), before));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const QColor inactiveCaption = color::ToQColor(color::clInactiveCaption);
    EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), color::clInactiveCaption);
    EXPECT_TRUE(panelShows(inactiveCaption));

    button("mouseup", 1); // the release after Esc reads nothing
    QTest::qWait(200);
    EXPECT_EQ(clipboardOfOtherProgram(), QStringLiteral("kept"));
    EXPECT_EQ(child<TPanel>("ColorPanel")->Color(), color::clInactiveCaption);
    EXPECT_TRUE(panelShows(inactiveCaption));
}

} // namespace
