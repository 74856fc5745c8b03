// On a real X server, as a person uses it: a dark selection under dark text is reported in
// the status bar and named in the list, and clears again; "Bekijk als" draws the model on
// the screen as seen with a colour-vision deficiency, and switching back restores every
// pixel. Real pointer and keyboard input, the screen's own pixels.

#include "app/ReadabilityFixture.h"

#include "color/ColorVision.h"
#include "controls/CaptionPanel.h"
#include "controls/ColorComboBox.h"
#include "platform/Fonts.h"
#include "support/RealInput.h"
#include "support/ScreenChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QTest>

namespace {

using real_input::button;
using real_input::keys;
using real_input::moveTo;
using screen_checks::screenshot;
using screen_checks::shows;

constexpr int kNavy = 4; // entries below "Black" in a colour box's list
constexpr int kWhite = 15;
// Where the pointer rests between the steps: on the bare screen, so that nothing of the
// window shows the pointer over it.
const QPoint kRestingPlace(1200, 1000);

class ReadabilityShown : public ReadabilityFixture {
protected:
    void SetUp() override {
        platform::LoadApplicationFonts(); // as the program starts
        ReadabilityFixture::SetUp();
        form->move(0, 0);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    static void clickOn(const QWidget* widget, const QPoint& place) {
        moveTo(widget->mapToGlobal(place));
        button("click", 1);
    }
    static void clickOn(const QWidget* widget) { clickOn(widget, widget->rect().center()); }

    // Opens a colour box's list and picks the entry `steps` below the first.
    void pick(const char* box, int steps) const {
        clickOn(this->box(box));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }, 3000));
        keys(QStringList{QStringLiteral("Home")} + QStringList(steps, QStringLiteral("Down")) +
             QStringList{QStringLiteral("Return")});
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 3000));
    }

    // Chooses an item of submenu "Bekijk als" of menu "Kleuren" with the pointer.
    void viewAs(const char* item) const {
        QMenuBar* bar = form->menuBar();
        QMenu* colors = menu("Kleuren1");
        QMenu* viewAs = menu("viewAsMenu");
        clickOn(bar, bar->actionGeometry(colors->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([colors] { return colors->isVisible(); }, 3000));
        moveTo(colors->mapToGlobal(colors->actionGeometry(viewAs->menuAction()).center()));
        ASSERT_TRUE(QTest::qWaitFor([viewAs] { return viewAs->isVisible(); }, 3000));
        clickOn(viewAs, viewAs->actionGeometry(action(item)).center());
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 3000));
        moveTo(kRestingPlace);
    }

    bool statusShows(const QString& text) const {
        return QTest::qWaitFor([&] { return status(2) == text; }, 3000);
    }

    // The model's place on the screen.
    QRect model() const {
        const QWidget* panel = child<QWidget>("JvCaptionPanel1");
        return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    }
    QRect colorPanel() const {
        const QWidget* panel = child<QWidget>("JvCaptionPanel2");
        return QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    }
};

TEST_F(ReadabilityShown, ADarkSelectionUnderDarkTextIsReportedNamedAndClearedAgain) {
    ASSERT_TRUE(statusShows(QStringLiteral("leesbaarheid: goed")));
    pick("cbColorSelection", kNavy);
    EXPECT_TRUE(statusShows(QStringLiteral("leesbaarheid: 4 problemen")))
        << status(2).toStdString();

    clickOn(child<QLabel>("StatusPanel2"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return list() && list()->isVisible(); }, 3000));
    QTreeWidgetItem* pair = row("standaard tekstkleur op achtergrond selectie");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(rows()->indexOfTopLevelItem(pair), 0);
    EXPECT_EQ(pair->toolTip(1), QStringLiteral("#000000, #000080"));
    EXPECT_EQ(pair->text(3), QStringLiteral("normaal zicht, protanopie, deuteranopie, tritanopie"));
    // The list leaves the colour boxes free to use.
    for (int slot = 0; slot < color::kSlotCount; ++slot) {
        const TColorComboBox* box = slotBox(slot);
        EXPECT_FALSE(
            list()->frameGeometry().intersects(QRect(box->mapToGlobal(QPoint(0, 0)), box->size())))
            << slot;
    }

    pick("cbColorSelection", kWhite);
    EXPECT_TRUE(statusShows(QStringLiteral("leesbaarheid: goed"))) << status(2).toStdString();
    EXPECT_EQ(row("standaard tekstkleur op achtergrond selectie")->text(3), QString());
    EXPECT_EQ(child<QLabel>("ReadabilitySummary")->text(),
              QStringLiteral("Alle 22 paren zijn goed."));

    clickOn(list()->findChild<QAbstractButton*>(QStringLiteral("ReadabilityClose")));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !list()->isVisible(); }, 3000));
}

TEST_F(ReadabilityShown, AProposalIsTakenWithTheKeyboardAndTakenBackWithCtrlZ) {
    form->ResetKleuren();
    clickOn(child<QLabel>("StatusPanel2"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return list() && list()->isActiveWindow(); }, 3000));
    // The list stands beside the window: the model stays in sight.
    EXPECT_FALSE(list()->frameGeometry().intersects(
        QRect(child<QWidget>("JvCaptionPanel1")->mapToGlobal(QPoint(0, 0)),
              child<QWidget>("JvCaptionPanel1")->size())));
    // Tab brings the keyboard to the rows; the first weak pair is Genarbo's red reference
    // person on the selection, the second its green descendants.
    QWidget* pairs = rows();
    for (int i = 0; i < 5 && !pairs->hasFocus(); ++i)
        keys({QStringLiteral("Tab")});
    ASSERT_TRUE(QTest::qWaitFor([pairs] { return pairs->hasFocus(); }, 3000));
    keys({QStringLiteral("Home"), QStringLiteral("Down")});
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return rows()->currentItem() &&
                   rows()->currentItem()->text(0) ==
                       QStringLiteral("nageslacht referentie op achtergrond selectie");
        },
        3000));
    const QLabel* child1 = child<QLabel>("pnKind1");
    const QImage before = screenshot();
    clickOn(list()->findChild<QAbstractButton*>(QStringLiteral("ReadabilityUseProposal")));
    EXPECT_TRUE(statusShows(QStringLiteral("leesbaarheid: 3 problemen")))
        << status(2).toStdString();
    EXPECT_EQ(slotBox(color::kDescendantsText)->ColorValue(), html("#0F7500"));
    // The children's lines of the model are drawn in the new green.
    const QRect line(child1->mapToGlobal(QPoint(0, 0)), child1->size());
    const auto drawnIn = [](const QImage& image, const QColor& color) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return drawnIn(screenshot().copy(line), QColor(0x0F, 0x75, 0x00)); }, 3000));
    EXPECT_FALSE(drawnIn(screenshot().copy(line), QColor(0x00, 0x80, 0x00)));

    // Ctrl+Z in the main window takes it back.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    keys({QStringLiteral("ctrl+z")});
    EXPECT_TRUE(statusShows(QStringLiteral("leesbaarheid: 5 problemen")))
        << status(2).toStdString();
    EXPECT_EQ(slotBox(color::kDescendantsText)->ColorValue(), html("#008000"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return screenshot().copy(line) == before.copy(line); }, 3000));
}

TEST_F(ReadabilityShown, TheModelIsSeenWithTheVisionAndSwitchingBackRestoresEveryPixel) {
    // Something of every kind of the scheme's colours on the model.
    pick("cbColorTreeRoot", 9); // "Red"
    moveTo(kRestingPlace);
    QTest::qWait(200);
    const QImage before = screenshot();
    const QRect model = this->model().adjusted(
        0, child<TCaptionPanel>("JvCaptionPanel1")->CaptionHeight(), 0, 0); // below the caption
    for (const VisionItem& v : kOtherVisions) {
        viewAs(v.item);
        EXPECT_TRUE(shows(model, color::SimulateVision(before.copy(model), v.vision))) << v.item;
        // The colour panel as it was, but for the samples of the report colours.
        QImage panel = before.copy(colorPanel());
        {
            QPainter onPanel(&panel);
            for (const char* name : {"pnColorMale", "pnColorFemale", "pnColorUnknown"}) {
                const QWidget* sample = child<QWidget>(name);
                const QRect part(sample->mapToGlobal(QPoint(0, 0)), sample->size());
                onPanel.drawImage(part.topLeft() - colorPanel().topLeft(),
                                  color::SimulateVision(before.copy(part), v.vision));
            }
        }
        EXPECT_EQ(screenshot().copy(colorPanel()), panel) << v.item;
    }
    viewAs("viewAsNormal");
    EXPECT_TRUE(shows(this->model(), before.copy(this->model())));
    EXPECT_EQ(screenshot().copy(colorPanel()), before.copy(colorPanel()));
}

} // namespace
