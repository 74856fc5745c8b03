// The model follows the colour scheme and the two check boxes.

#include "app/MainFormFixture.h"

#include "color/ColorText.h"
#include "controls/CaptionPanel.h"
#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "util/Errors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

using color::TColor;

// A scheme whose slots are told apart by their colours.
TColor SlotColor(int slot) {
    return 0x102030 + slot * 0x010101;
}

class LivePreview : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        createForm();
        // The user picks a colour for every slot.
        for (int s = 0; s < color::kSlotCount; ++s)
            slotBox(s)->setColorValue(SlotColor(s));
        form->cbColorStandardChange();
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
        return color::FromQColor(w->palette().color(edit ? QPalette::Base : QPalette::Window));
    }
    TColor fontColor(const char* name) const {
        return color::FromQColor(widget(name)->palette().color(QPalette::WindowText));
    }
    void setChecks(bool relations, bool lists) {
        check("cboxReferentie")->setChecked(relations);
        check("cboxInclLists")->setChecked(lists);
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
            const TColor ancestors =
                relations ? slot(color::kAncestorsText) : slot(color::kStandardText);
            const TColor reference =
                relations ? slot(color::kTreeRootText) : slot(color::kStandardText);
            const TColor descendants =
                relations ? slot(color::kDescendantsText) : slot(color::kStandardText);
            const TColor list = lists ? slot(color::kSecondaryInputBackground) : kGrey;
            const struct {
                std::initializer_list<const char*> names;
                bool font;
                TColor color;
            } rows[] = {
                {{"edCode", "Memo1", "Memo2"}, false, slot(color::kSecondaryInputBackground)},
                {{"edNaam",          "edNaam1",        "edNaam2",     "edNaam3",    "edGeboren",
                  "edGeboren1",      "edDopen",        "edDopen1",    "edOvl",      "edOvl1",
                  "edBgr",           "edBgr1",         "edTijd",      "edlengte",   "edBron",
                  "edAangifteDatum", "edAangifteBron", "edDoopDatum", "edDoopBron", "edDoopPlaats"},
                 false,
                 slot(color::kPrimaryInputBackground)},
                {{"pnPartner", "pnKind2", "pnOuder1", "pnGezin2", "pnGetuige1"},
                 false,
                 slot(color::kSelectionBackground)},
                {{"pnPartner", "pnGezin1", "pnGezin3"}, true, slot(color::kStandardText)},
                {{"pnOuder1", "pnOuder2", "pnGetuige1"}, true, ancestors},
                {{"pnGezin2", "pnHuwelijk", "pnOverlijden"}, true, reference},
                {{"pnKind1", "pnKind2", "pnKind3", "pnKind4"}, true, descendants},
                {{"pnHuw", "pnOuders", "pnGezin", "pnKinderen", "pnHuwelijk", "pnOverlijden",
                  "pnKind1", "pnKind3", "pnKind4", "pnOuder2", "pnGezin1", "pnGezin3",
                  "pnGetuigen"},
                 false,
                 list},
                {{"pnColorMale"}, false, slot(color::kMaleBox)},
                {{"pnColorFemale"}, false, slot(color::kFemaleBox)},
                {{"pnColorUnknown"}, false, slot(color::kUnknownSexBox)},
            };
            for (const auto& row : rows) {
                for (const char* name : row.names) {
                    EXPECT_EQ(row.font ? fontColor(name) : background(name), row.color)
                        << name << (row.font ? " font" : " background");
                }
            }
            for (int s = 0; s < color::kSlotCount; ++s)
                EXPECT_EQ(slotBox(s)->ColorValue(), slot(s)) << "box " << s;
        }
    }
}

TEST_F(LivePreview, CheckBoxesRecolorWithoutMarkingModified) {
    form->DoAllColors();
    form->ShowModified(false);
    check("cboxReferentie")->setChecked(false);
    EXPECT_EQ(fontColor("pnGezin2"), SlotColor(color::kStandardText));
    check("cboxInclLists")->setChecked(true);
    EXPECT_EQ(background("pnHuw"), SlotColor(color::kSecondaryInputBackground));
    check("cboxReferentie")->setChecked(true);
    EXPECT_EQ(fontColor("pnGezin2"), SlotColor(color::kTreeRootText));
    EXPECT_EQ(status(0), QStringLiteral("ongewijzigd"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(LivePreview, EveryChangeCopiesAllElevenBoxes) {
    form->ResetKleuren();
    form->ShowModified(false);
    box("cbColorTreeRoot")->setColorValue(color::clLime);
    form->cbColorStandardChange();
    box("cbColorMale")->setColorValue(color::clBlue);
    form->cbColorStandardChange();
    // The first pick is kept, and the other slots keep their colours.
    EXPECT_EQ(fontColor("pnGezin2"), color::clLime);
    EXPECT_EQ(fontColor("pnGezin1"), color::clBlack);
    EXPECT_EQ(fontColor("pnOuder1"), 7798844);
    EXPECT_EQ(background("edCode"), 15793151);
    EXPECT_EQ(background("pnColorMale"), color::clBlue);
    EXPECT_EQ(status(0), QStringLiteral("gewijzigd"));
}

TEST_F(LivePreview, SlotFiveColorsNothingInTheModel) {
    form->DoAllColors();
    QList<QPalette> before;
    const auto widgets = child("JvCaptionPanel1")->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        before << w->palette();
    box("cbColorFrame")->setColorValue(color::clRed);
    form->cbColorStandardChange();
    for (int i = 0; i < widgets.size(); ++i)
        EXPECT_EQ(widgets[i]->palette(), before[i]) << widgets[i]->objectName().toStdString();
    EXPECT_EQ(box("cbColorFrame")->ColorValue(), color::clRed);
}

TEST_F(LivePreview, ANonColorStopsTheRecoloringAtItsElement) {
    // A palette whose report colour for men is no colour: reading keeps the report
    // colours unchecked, and the recolouring after it meets the text.
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("p.palt"));
    QByteArray content = "[PreferencesScreen]\n";
    for (int s = 0; s < color::kScreenSlots; ++s)
        content += QByteArray(color::kColorSlots[s].key) + "=clNavy\n";
    content += "[PreferencesReportGraphic]\nColorMale=paars\nColorFemale=clNavy\n"
               "ColorUnknown=clNavy\n";
    writeFile(path, content);
    nextFile = platform::FileDialogAnswer{path, 1};
    try {
        form->LoadColorPalette();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("''paars'' is not a valid integer value"));
    }
    // The boxes come first: the screens' are new, the reports' and the model old.
    for (int s = 0; s < color::kSlotCount; ++s)
        EXPECT_EQ(slotBox(s)->ColorValue(), s < color::kScreenSlots ? 0x800000 : SlotColor(s)) << s;
    EXPECT_EQ(background("edCode"), SlotColor(color::kSecondaryInputBackground));
}

TEST_F(LivePreview, EventsListIsDrawnInTheRowsColors) {
    check("cboxReferentie")->setChecked(true);
    form->DoAllColors();
    QTreeWidget* list = child<QTreeWidget>("ListView1");
    list->resize(list->size()); // laid out as on the screen
    const QImage drawn = list->viewport()->grab().toImage();
    const auto rowHas = [&](int row, color::TColor color) {
        const QRect rect = list->visualRect(list->model()->index(row, 1));
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (color::FromQColor(drawn.pixelColor(x, y)) == color)
                    return true;
        return false;
    };
    EXPECT_TRUE(rowHas(3, SlotColor(color::kAncestorsText)));   // "grootvader"
    EXPECT_TRUE(rowHas(5, SlotColor(color::kDescendantsText))); // "zoon"
    EXPECT_TRUE(rowHas(0, SlotColor(color::kStandardText)));    // "nicht"
    EXPECT_FALSE(rowHas(0, SlotColor(color::kAncestorsText)));
}

} // namespace
