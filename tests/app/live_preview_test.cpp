// The model follows the colour scheme and the two check boxes.

#include "support/MainFormFixture.h"

#include "app/live_preview.h"
#include "controls/CaptionPanel.h"
#include "controls/FlatCheckBox.h"
#include "controls/VLKColorComboBoxCSS.h"
#include "platform/ColorText.h"
#include "platform/Errors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

using platform::TColor;

// A scheme whose slots are told apart by their colours.
TColor SlotColor(int slot) {
    return 0x102030 + slot * 0x010101;
}

class LivePreview : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        createForm();
        for (int s = 0; s < kSlotCount; ++s)
            form->ColorScheme[s] = QString::number(SlotColor(s));
    }
    QWidget* widget(const char* name) const {
        auto* w = form->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    TColor background(const char* name) const {
        const QWidget* w = widget(name);
        const bool edit =
            qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
        return platform::FromQColor(w->palette().color(edit ? QPalette::Base : QPalette::Window));
    }
    TColor fontColor(const char* name) const {
        return platform::FromQColor(widget(name)->palette().color(QPalette::WindowText));
    }
    void setChecks(bool relations, bool lists) {
        form->ui.cboxReferentie->setChecked(relations);
        form->ui.cboxInclLists->setChecked(lists);
        form->DoAllColors();
    }
};

TEST_F(LivePreview, MappingOfSlotsOntoTheModel) {
    constexpr TColor kGrey = 15790320;
    const auto slot = [](int s) { return SlotColor(s); };
    for (bool relations : {true, false}) {
        for (bool lists : {true, false}) {
            SCOPED_TRACE(testing::Message() << "relations " << relations << ", lists " << lists);
            setChecks(relations, lists);
            const TColor ancestors = relations ? slot(1) : slot(0);
            const TColor reference = relations ? slot(2) : slot(0);
            const TColor descendants = relations ? slot(3) : slot(0);
            const TColor list = lists ? slot(7) : kGrey;
            const struct {
                std::initializer_list<const char*> names;
                bool font;
                TColor color;
            } rows[] = {
                {{"edCode", "Memo1", "Memo2"}, false, slot(7)},
                {{"edNaam",          "edNaam1",        "edNaam2",     "edNaam3",    "edGeboren",
                  "edGeboren1",      "edDopen",        "edDopen1",    "edOvl",      "edOvl1",
                  "edBgr",           "edBgr1",         "edTijd",      "edlengte",   "edBron",
                  "edAangifteDatum", "edAangifteBron", "edDoopDatum", "edDoopBron", "edDoopPlaats"},
                 false,
                 slot(6)},
                {{"pnPartner", "pnKind2", "pnOuder1", "pnGezin2", "pnGetuige1"}, false, slot(4)},
                {{"pnPartner", "pnGezin1", "pnGezin3"}, true, slot(0)},
                {{"pnOuder1", "pnOuder2", "pnGetuige1"}, true, ancestors},
                {{"pnGezin2", "pnHuwelijk", "pnOverlijden"}, true, reference},
                {{"pnKind1", "pnKind2", "pnKind3", "pnKind4"}, true, descendants},
                {{"pnHuw", "pnOuders", "pnGezin", "pnKinderen", "pnHuwelijk", "pnOverlijden",
                  "pnKind1", "pnKind3", "pnKind4", "pnOuder2", "pnGezin1", "pnGezin3",
                  "pnGetuigen"},
                 false,
                 list},
                {{"pnColorMale"}, false, slot(8)},
                {{"pnColorFemale"}, false, slot(9)},
                {{"pnColorUnknown"}, false, slot(10)},
            };
            for (const auto& row : rows) {
                for (const char* name : row.names) {
                    EXPECT_EQ(row.font ? fontColor(name) : background(name), row.color)
                        << name << (row.font ? " font" : " background");
                }
            }
            for (int s = 0; s < kSlotCount; ++s)
                EXPECT_EQ(form->ui.ColorBoxes[s]->ColorValue(), slot(s)) << "box " << s;
            for (int row = 0; row < 11; ++row) {
                const bool up = row == 3 || row == 8;
                const bool down = row == 5 || row == 7 || row == 9 || row == 10;
                const TColor expected = up ? ancestors : down ? descendants : slot(0);
                EXPECT_EQ(ListRowColor(form->ColorScheme, row, relations), expected)
                    << "row " << row;
            }
        }
    }
}

TEST_F(LivePreview, CheckBoxesRecolourWithoutMarkingModified) {
    form->DoAllColors();
    form->ShowModified(false);
    form->ui.cboxReferentie->setChecked(false);
    EXPECT_EQ(fontColor("pnGezin2"), SlotColor(0));
    form->ui.cboxInclLists->setChecked(true);
    EXPECT_EQ(background("pnHuw"), SlotColor(7));
    form->ui.cboxReferentie->setChecked(true);
    EXPECT_EQ(fontColor("pnGezin2"), SlotColor(2));
    EXPECT_EQ(form->ui.StatusPanels[0]->text(), QStringLiteral("ongewijzigd"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LivePreview, EveryChangeCopiesAllElevenBoxes) {
    form->ResetKleuren();
    form->ShowModified(false);
    form->ui.cbColorTreeRoot->setColorValue(platform::clLime);
    form->cbColorStandardChange();
    form->ui.cbColorMale->setColorValue(platform::clBlue);
    form->cbColorStandardChange();
    EXPECT_EQ(form->ColorScheme[2], QStringLiteral("clLime")); // the first pick is kept
    EXPECT_EQ(form->ColorScheme[8], QStringLiteral("clBlue"));
    // Decimal defaults are now held as colour strings.
    EXPECT_EQ(form->ColorScheme[0], QStringLiteral("clBlack"));
    EXPECT_EQ(form->ColorScheme[1], QStringLiteral("$0077003C"));
    EXPECT_EQ(form->ColorScheme[7], QStringLiteral("clCream"));
    EXPECT_EQ(fontColor("pnGezin2"), platform::clLime);
    EXPECT_EQ(background("pnColorMale"), platform::clBlue);
    EXPECT_EQ(form->ui.StatusPanels[0]->text(), QStringLiteral("gewijzigd"));
}

TEST_F(LivePreview, SlotFiveColoursNothingInTheModel) {
    form->DoAllColors();
    QList<QPalette> before;
    const auto widgets = form->ui.JvCaptionPanel1->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        before << w->palette();
    form->ColorScheme[5] = QStringLiteral("clRed");
    form->DoAllColors();
    for (int i = 0; i < widgets.size(); ++i)
        EXPECT_EQ(widgets[i]->palette(), before[i]) << widgets[i]->objectName().toStdString();
    EXPECT_EQ(form->ui.cbColorFrame->ColorValue(), platform::clRed);
}

TEST_F(LivePreview, ANonColourStopsTheRecolouringAtItsElement) {
    form->DoAllColors();
    for (int s = 0; s < kSlotCount; ++s)
        form->ColorScheme[s] = QStringLiteral("clNavy");
    form->ColorScheme[4] = QStringLiteral("paars");
    try {
        form->DoAllColors();
        FAIL() << "no error";
    } catch (const platform::EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("''paars'' is not a valid integer value"));
    }
    // The boxes come first: those before slot 4 are new, the rest and the model old.
    for (int s = 0; s < kSlotCount; ++s)
        EXPECT_EQ(form->ui.ColorBoxes[s]->ColorValue(), s < 4 ? 0x800000 : SlotColor(s)) << s;
    EXPECT_EQ(background("edCode"), SlotColor(7));
}

TEST_F(LivePreview, EventsListIsDrawnInTheRowsColours) {
    form->ui.cboxReferentie->setChecked(true);
    form->DoAllColors();
    QTreeWidget* list = form->ui.ListView1;
    list->resize(list->size()); // laid out as on the screen
    const QImage drawn = list->viewport()->grab().toImage();
    const auto rowHas = [&](int row, platform::TColor color) {
        const QRect rect = list->visualRect(list->model()->index(row, 1));
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (platform::FromQColor(drawn.pixelColor(x, y)) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(rowHas(3, SlotColor(1))); // "grootvader"
    EXPECT_TRUE(rowHas(5, SlotColor(3))); // "zoon"
    EXPECT_TRUE(rowHas(0, SlotColor(0))); // "nicht"
    EXPECT_FALSE(rowHas(0, SlotColor(1)));
}

} // namespace
