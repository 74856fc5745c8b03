// The colour panel: the eleven colour slots with their labels, the commands, the
// installation folder box, the report colour samples and the screen colour-pick panel.

#include "app/MainFormLayout.h"
#include "app/MainFormUi.h"
#include "color/ColorScheme.h"
#include "color/ColorText.h"
#include "controls/ButtonEdit.h"
#include "controls/CaptionPanel.h"
#include "controls/ColorComboBox.h"
#include "controls/FlatCheckBox.h"
#include "controls/FlatGroupBox.h"
#include "controls/ImageButton.h"
#include "controls/Magnifier.h"
#include "controls/Panel.h"
#include "controls/PngImageList.h"
#include "settings/ProgramSettings.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

using namespace mainform_layout;

namespace {

// Right-clicking the widget, or a child of it that has no menu of its own, opens `menu`.
void popupOnRightClick(QWidget* widget, QMenu* menu) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](const QPoint& pos) { menu->popup(widget->mapToGlobal(pos)); });
}

TColorComboBox* colorSlot(MainFormUi& ui, QWidget* parent, const char* name, color::Slot slot,
                          const QRect& geometry, int rectWidth) {
    auto* box = place<TColorComboBox>(parent, name, geometry.x(), geometry.y(), geometry.width(),
                                      geometry.height());
    box->setTag(slot);
    box->setRectWidth(rectWidth);
    box->setShowText(false);
    box->setShowHTMLText(false);
    box->setTransparent(false);
    box->setAccessibleName(QLatin1String(name));
    popupOnRightClick(box, ui.PopupMenuCopy);
    ui.ColorBoxes[slot] = box;
    return box;
}

// The eight slots of Genarbo's screens, one below the other, each under its label.
TColorComboBox* screenSlot(MainFormUi& ui, const char* name, color::Slot slot, int top) {
    return colorSlot(ui, ui.JvCaptionPanel2, name, slot, QRect(9, top, 135, 22), 112);
}

// The three report colours, each beside its sample panel.
TColorComboBox* reportSlot(MainFormUi& ui, const char* name, color::Slot slot, int left, int top) {
    return colorSlot(ui, ui.SpTBXGroupBox1, name, slot, QRect(left, top, 100, 22), 75);
}

QLabel* reportSample(QWidget* parent, const char* name, int top, const QString& caption) {
    QLabel* sample =
        panelLabel(parent, name, QRect(9, top, 94, 42), caption, Qt::AlignHCenter, tahoma8());
    sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sample->setLineWidth(1);
    return sample;
}

// A command button that shows its action's caption and runs the action.
TImageButton* commandButton(MainFormUi& ui, const char* name, int top, QAction* action,
                            int imageIndex) {
    auto* button = place<TImageButton>(ui.JvCaptionPanel2, name, 156, top, 220, 31);
    button->setText(action->text());
    button->setImages(ui.PngImageList1);
    button->setImageIndex(imageIndex);
    button->setSpacing(4);
    button->setBitmapLayout(vlkBitmapLeft);
    button->setStoredHotTrackFont(tahoma8(), color::ToQColor(color::clMaroon));
    button->setHotTrack(true);
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    return button;
}

TFlatGroupBox* flatGroupBox(QWidget* parent, const char* name, const QRect& geometry,
                            const QString& caption) {
    auto* box = place<TFlatGroupBox>(parent, name, geometry.x(), geometry.y(), geometry.width(),
                                     geometry.height());
    box->setTitle(caption);
    box->setBorderColor(color::ToQColor(7440275));
    return box;
}

// A label whose caption wraps onto two lines within its fixed size.
QLabel* wrappedLabel(QWidget* panel, const char* name, const QRect& geometry,
                     const QString& caption) {
    auto* control =
        place<QLabel>(panel, name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    control->setText(caption);
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    control->setWordWrap(true);
    return control;
}

// The labels of the eight screen slots, by slot.
std::array<QLabel*, color::kScreenSlots> setupSlotLabels(QWidget* panel) {
    const QFont font = tahoma8();
    return {
        label(panel, "Label9", 9, 38, QStringLiteral("standaard tekstkleur"), font),
        label(panel, "Label12", 9, 97, QStringLiteral("voorgeslacht"), font),
        label(panel, "Label11", 9, 157, QStringLiteral("referentiepersoon"), font),
        label(panel, "Label10", 9, 217, QStringLiteral("nageslacht referentie"), font),
        label(panel, "Label5", 9, 277, QStringLiteral("achtergrond selectie"), font),
        wrappedLabel(panel, "Label8", QRect(9, 326, 137, 26),
                     QStringLiteral("kaders en lijnen in tabellen zoals personen en materiaal")),
        label(panel, "Label6", 9, 399, QStringLiteral("achtergrond primaire invoer"), font),
        wrappedLabel(panel, "Label7", QRect(9, 447, 117, 26),
                     QStringLiteral("achtergrond secundaire invoer")),
    };
}

} // namespace

namespace mainform_layout {

void setupColorPanel(MainFormUi& ui) {
    QWidget* panel = ui.JvCaptionPanel2;
    popupOnRightClick(panel, ui.pmBewaarKleur);

    const std::array<QLabel*, color::kScreenSlots> slotLabels = setupSlotLabels(panel);
    ui.cbColorStandard = screenSlot(ui, "cbColorStandard", color::kStandardText, 53);
    ui.cbColorAncestors = screenSlot(ui, "cbColorAncestors", color::kAncestorsText, 113);
    ui.cbColorTreeRoot = screenSlot(ui, "cbColorTreeRoot", color::kTreeRootText, 174);
    ui.cbColorDescendants = screenSlot(ui, "cbColorDescendants", color::kDescendantsText, 234);
    ui.cbColorSelection = screenSlot(ui, "cbColorSelection", color::kSelectionBackground, 294);
    ui.cbColorFrame = screenSlot(ui, "cbColorFrame", color::kFrameLines, 354);
    ui.cbColorPrimary = screenSlot(ui, "cbColorPrimary", color::kPrimaryInputBackground, 415);
    ui.cbColorSecondary = screenSlot(ui, "cbColorSecondary", color::kSecondaryInputBackground, 475);
    // Screen readers name each colour box by its label (on Linux a combo box's own name is
    // its current text).
    for (int slot = 0; slot < color::kScreenSlots; ++slot)
        slotLabels[slot]->setBuddy(ui.ColorBoxes[slot]);
    ui.cboxInclLists = flatCheckBox(panel, "cboxInclLists", QRect(9, 507, 97, 17),
                                    QStringLiteral("inclusief lijsten"), false);

    ui.JvGroupBox1 = flatGroupBox(panel, "JvGroupBox1", QRect(156, 40, 220, 53),
                                  QStringLiteral(" Genarbo map "));
    ui.edGenarboMap = place<TButtonEdit>(ui.JvGroupBox1, "edGenarboMap", 11, 21, 199, 21);
    ui.edGenarboMap->setText(settings::kNone);
    ui.edGenarboMap->setButtonCaption(QStringLiteral("..."));
    ui.edGenarboMap->setToolTip(QStringLiteral(
        "Selecteer hier de map waarin Genarbo geinstalleerd is, doe dit als eerste"));
    ui.edGenarboMap->setAccessibleName(QStringLiteral("edGenarboMap"));

    ui.SpeedButton1 = commandButton(ui, "SpeedButton1", 100, ui.act_LaadPaletteKleuren, 0);
    ui.SpeedButton2 = commandButton(ui, "SpeedButton2", 132, ui.act_BewaarPaletteKleuren, 4);
    ui.btnLaadKleuren = commandButton(ui, "btnLaadKleuren", 170, ui.act_LaadProfielKleuren, 0);
    ui.btnBewaarKleuren =
        commandButton(ui, "btnBewaarKleuren", 202, ui.act_BewaarProfielKleuren, 4);
    ui.vlkButtonEX1 =
        commandButton(ui, "vlkButtonEX1", 234, ui.act_BewaarKleureninAlleProfielen, 4);
    ui.btnResetKleuren =
        commandButton(ui, "btnResetKleuren", 272, ui.act_ResetKleurennaarDefault, 14);
    ui.btnResetKleuren->setToolTip(
        QStringLiteral("Hiermee reset u de kleuren naar de Genarbo standaard"));

    ui.SpTBXGroupBox1 = flatGroupBox(panel, "SpTBXGroupBox1", QRect(156, 308, 220, 162),
                                     QStringLiteral(" Achtergrondkleur grafische rapporten "));
    ui.pnColorMale = reportSample(ui.SpTBXGroupBox1, "pnColorMale", 19, QStringLiteral("man"));
    ui.pnColorFemale =
        reportSample(ui.SpTBXGroupBox1, "pnColorFemale", 66, QStringLiteral("vrouw"));
    ui.pnColorUnknown =
        reportSample(ui.SpTBXGroupBox1, "pnColorUnknown", 112, QStringLiteral("onbekend"));
    ui.cbColorMale = reportSlot(ui, "cbColorMale", color::kMaleBox, 109, 19);
    ui.cbColorFemale = reportSlot(ui, "cbColorFemale", color::kFemaleBox, 109, 66);
    ui.cbColorUnknown = reportSlot(ui, "cbColorUnknown", color::kUnknownSexBox, 111, 112);
    ui.pnColorMale->setBuddy(ui.cbColorMale);
    ui.pnColorFemale->setBuddy(ui.cbColorFemale);
    ui.pnColorUnknown->setBuddy(ui.cbColorUnknown);

    ui.ColorPanel = place<TPanel>(panel, "ColorPanel", 156, 476, 220, 48);
    ui.ColorPanel->setText(QStringLiteral("klik en beweeg voor een schermkleur"));
    ui.ColorPanel->setFont(tahoma8());
    ui.ColorPanel->setColor(color::clInactiveCaption);
    ui.Magnifier = new TMagnifier(panel);
    ui.Magnifier->setObjectName(QStringLiteral("Magnifier"));
    ui.Magnifier->setSize(75);
    ui.Magnifier->setZoomFactor(8);
    ui.Magnifier->setBorderColor(color::clRed);
    ui.Magnifier->setShowCrossHair(true);
    ui.Magnifier->setOutColor(color::clBlack);
}

} // namespace mainform_layout
