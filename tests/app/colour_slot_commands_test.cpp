// Copy, paste and a colour of one's own from the colour slots' pop-up menu.

#include "support/MainFormFixture.h"

#include "controls/VLKColorComboBoxCSS.h"
#include "platform/ColorDialog.h"
#include "platform/ColorText.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QTest>

namespace {

class ColourSlotCommands : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        createForm();
        form->ShowModified(false);
    }
    void TearDown() override {
        platform::ColorDialog::setHandler({});
        MainFormFixture::TearDown();
    }
    void press(TVLKColorComboBoxCSS* box, Qt::MouseButton button) {
        QTest::mousePress(box, button, {}, QPoint(5, 5));
        QTest::mouseRelease(box, button, {}, QPoint(5, 5));
        box->hidePopup();
    }
};

TEST_F(ColourSlotCommands, CopyFromOneSlotAndPasteIntoAnother) {
    form->ui.cbColorFemale->setColorValue(0xFF00FF);
    press(form->ui.cbColorFemale, Qt::RightButton);
    form->ui.copytoclipboard1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#FF00FF"));
    EXPECT_EQ(form->ui.StatusPanels[0]->text(), QStringLiteral("ongewijzigd"));

    press(form->ui.cbColorTreeRoot, Qt::LeftButton); // opening the list records it too
    form->ui.pastefromclipboard1->trigger();
    EXPECT_EQ(form->ui.cbColorTreeRoot->ColorValue(), 0xFF00FF);
    EXPECT_EQ(form->ColorScheme[2], QStringLiteral("clFuchsia"));
    EXPECT_EQ(platform::FromQColor(form->ui.pnGezin2->palette().color(QPalette::WindowText)),
              0xFF00FF);
    EXPECT_EQ(form->ui.StatusPanels[0]->text(), QStringLiteral("gewijzigd"));
}

TEST_F(ColourSlotCommands, NothingToPasteOrACancelledDialogStillMarksModified) {
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    press(form->ui.cbColorMale, Qt::RightButton);
    const platform::TColor before = form->ui.cbColorMale->ColorValue();
    form->ui.pastefromclipboard1->trigger();
    EXPECT_EQ(messages, QStringList{QStringLiteral("There is no color text on the Clipboard")});
    EXPECT_EQ(form->ui.StatusPanels[0]->text(), QStringLiteral("gewijzigd"));

    form->ShowModified(false);
    int dialogs = 0;
    platform::ColorDialog::setHandler([&dialogs](const QColor&) -> std::optional<QColor> {
        ++dialogs;
        return std::nullopt;
    });
    form->ui.CustomColor1->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(form->ui.cbColorMale->ColorValue(), before);
    EXPECT_EQ(form->ui.StatusPanels[0]->text(), QStringLiteral("gewijzigd"));
}

TEST_F(ColourSlotCommands, ACustomColourGoesIntoThePressedSlot) {
    platform::ColorDialog::setHandler(
        [](const QColor&) -> std::optional<QColor> { return QColor(0x56, 0x34, 0x12); });
    press(form->ui.cbColorUnknown, Qt::RightButton);
    form->ui.CustomColor1->trigger();
    EXPECT_EQ(form->ui.cbColorUnknown->HTMLcolor(), QStringLiteral("#563412"));
    EXPECT_EQ(form->ColorScheme[10], QStringLiteral("$00123456"));
    EXPECT_EQ(platform::FromQColor(form->ui.pnColorUnknown->palette().color(QPalette::Window)),
              0x123456);
}

} // namespace
