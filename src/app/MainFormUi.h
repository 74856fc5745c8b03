#pragma once

#include "color/ColorScheme.h"
#include "color/ColorVision.h"
#include "color/RecentPicks.h"

#include <array>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QTreeWidget;
class QWidget;

class TCaptionPanel;
class TButtonEdit;
class TFlatCheckBox;
class TFlatGroupBox;
class TMagnifier;
class TPanel;
class TPngImageList;
class TColorComboBox;
class TImageButton;
class THoverPanel;

// The main window's controls by their names. setupMainFormUi() builds them; each widget's
// objectName is its name here.
struct MainFormUi {
    TPngImageList* PngImageList1 = nullptr;

    THoverPanel* vlkPanel1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 4> StatusPanels{};  // panels 0..3 of StatusBar1
    std::array<int, 4> StatusPanelWidths{}; // as set; see SetStatusPanelWidth()

    // The model of Genarbo's person screen.
    TCaptionPanel* JvCaptionPanel1 = nullptr;
    QFrame* Panel12 = nullptr; // the model below its caption: the person and the families
    QLineEdit *edCode = nullptr, *edNaam = nullptr, *edNaam1 = nullptr, *edNaam2 = nullptr,
              *edNaam3 = nullptr, *edGeboren = nullptr, *edGeboren1 = nullptr, *edDopen = nullptr,
              *edDopen1 = nullptr, *edOvl = nullptr, *edOvl1 = nullptr, *edBgr = nullptr,
              *edBgr1 = nullptr;
    QFrame *pnHuw = nullptr, *pnKinderen = nullptr, *pnOuders = nullptr, *pnGezin = nullptr;
    QLabel *pnPartner = nullptr, *pnKind1 = nullptr, *pnKind2 = nullptr, *pnKind3 = nullptr,
           *pnKind4 = nullptr, *pnOuder1 = nullptr, *pnOuder2 = nullptr, *pnGezin1 = nullptr,
           *pnGezin2 = nullptr, *pnGezin3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit *edTijd = nullptr, *edlengte = nullptr, *edBron = nullptr, *edAangifteDatum = nullptr,
              *edAangifteBron = nullptr, *edDoopDatum = nullptr, *edDoopPlaats = nullptr,
              *edDoopBron = nullptr;
    QFrame* pnGetuigen = nullptr;
    QLabel* pnGetuige1 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel *pnHuwelijk = nullptr, *pnOverlijden = nullptr;
    TFlatCheckBox* cboxReferentie = nullptr;

    // The colour panel.
    TCaptionPanel* JvCaptionPanel2 = nullptr;
    TColorComboBox *cbColorStandard = nullptr, *cbColorAncestors = nullptr,
                   *cbColorTreeRoot = nullptr, *cbColorDescendants = nullptr,
                   *cbColorSelection = nullptr, *cbColorFrame = nullptr, *cbColorPrimary = nullptr,
                   *cbColorSecondary = nullptr, *cbColorMale = nullptr, *cbColorFemale = nullptr,
                   *cbColorUnknown = nullptr;
    std::array<TColorComboBox*, color::kSlotCount> ColorBoxes{}; // by slot (Tag)
    TFlatCheckBox* cboxInclLists = nullptr;
    TPanel* ColorPanel = nullptr;
    TMagnifier* Magnifier = nullptr; // picks colours from the screen through ColorPanel
    // SpeedButton1 and 2: "Laad kleurenpalet ..." and "Bewaar kleurenpalet ..."; vlkButtonEX1:
    // "Bewaar kleuren in alle profielen".
    TImageButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *btnLaadKleuren = nullptr,
                 *btnBewaarKleuren = nullptr, *vlkButtonEX1 = nullptr, *btnResetKleuren = nullptr;
    TFlatGroupBox* JvGroupBox1 = nullptr;
    TButtonEdit* edGenarboMap = nullptr;
    TFlatGroupBox* SpTBXGroupBox1 = nullptr;
    QLabel *pnColorMale = nullptr, *pnColorFemale = nullptr, *pnColorUnknown = nullptr;

    // Actions.
    QAction *act_ResetKleurennaarDefault = nullptr, *act_BewaarProfielKleuren = nullptr,
            *act_LaadProfielKleuren = nullptr, *act_BewaarPaletteKleuren = nullptr,
            *act_LaadPaletteKleuren = nullptr, *act_BewaarKleureninAlleProfielen = nullptr;

    // Main menu; N1 is "Bewaar kleuren in actuele profiel", Help2 "Help".
    QMenu *Bestand1 = nullptr, *Kleuren1 = nullptr, *Profielen1 = nullptr, *Help1 = nullptr;
    QAction *Sluitprogramma1 = nullptr, *Openkleurenpalet1 = nullptr,
            *Bewaarkleurenpalet1 = nullptr, *LaadkleurenvanGenarboprofiel1 = nullptr, *N1 = nullptr,
            *Bewaarkleureninalleprofielen1 = nullptr, *ResetnaarstandaardGenarbokleuren1 = nullptr,
            *Help2 = nullptr, *OpenAbout = nullptr;

    QAction *undoItem = nullptr, *redoItem = nullptr; // at the top of "Kleuren"
    QAction* restoreItem = nullptr;                   // "Profielen terugzetten…"
    // Readability, together at the end of menu "Kleuren": the list of the colour pairs and
    // the model as seen with another vision.
    QAction* readabilityItem = nullptr;
    QAction* strictReadabilityItem = nullptr; // checkable; off: 4.5 : 1, on: 7 : 1
    QAction* makeReadableItem = nullptr;
    QMenu* schemesMenu = nullptr; // "Kleurenschema's": an item for each ready-made scheme
    QMenu* viewAsMenu = nullptr;
    std::array<QAction*, color::kVisionCount> viewAsItems{}; // by Vision; one checked

    // Pop-up menu of the colour panel.
    QMenu* pmBewaarKleur = nullptr;
    QAction *Laadkleurenpalet1 = nullptr, *Bewaarkleurenpalet2 = nullptr,
            *Laadkleurenvanactueleprofiel1 = nullptr, *Bewaarkleureninactueleprofiel1 = nullptr,
            *Bewaarkleureninalleprofielen2 = nullptr, *StandaardGenarbokleuren1 = nullptr;
    // At its end, behind a separator, the colours picked lately, newest first; the items
    // beyond those colours are hidden, the separator too when there are none.
    QAction* recentPicksSeparator = nullptr;
    std::array<QAction*, color::RecentPicks::kMost> recentPickItems{};

    // Pop-up menu of the colour slots.
    QMenu* PopupMenuCopy = nullptr;
    QAction *copytoclipboard1 = nullptr, *pastefromclipboard1 = nullptr, *CustomColor1 = nullptr;
};
