#pragma once

#include "color/ColorText.h"

#include <QString>

#include <array>

namespace color {

// The eleven colour slots of a scheme, numbered by the Tag of their colour box and named
// after what they colour in Genarbo; beside each, its label on the colour panel.
enum Slot : int {
    kStandardText,             // "standaard tekstkleur"
    kAncestorsText,            // "voorgeslacht"
    kTreeRootText,             // "referentiepersoon"
    kDescendantsText,          // "nageslacht referentie"
    kSelectionBackground,      // "achtergrond selectie"
    kFrameLines,               // "kaders en lijnen in tabellen zoals personen en materiaal"
    kPrimaryInputBackground,   // "achtergrond primaire invoer"
    kSecondaryInputBackground, // "achtergrond secundaire invoer"
    kMaleBox,                  // "man": the reports' boxes of men
    kFemaleBox,                // "vrouw"
    kUnknownSexBox,            // "onbekend"
};
constexpr int kSlotCount = kUnknownSexBox + 1;
// The colours of Genarbo's screens come first, those of its reports from kMaleBox on.
constexpr int kScreenSlots = kMaleBox;

struct ColorSlot {
    const char* comboBox; // objectName of the slot's colour box
    const char* section;  // profile section
    const char* key;      // profile key
    const char* label;    // label on the colour panel
    const char* defaultText;
};

extern const std::array<ColorSlot, kSlotCount> kColorSlots;

// The scheme is held as colour texts, converted each time a colour is used.
using ColorSchemeTexts = std::array<QString, kSlotCount>;

// Genarbo's own colours, the slots' defaults.
ColorSchemeTexts DefaultColors();

// The text colour of a row of the model's events list: kStandardText, or with the
// relations on kAncestorsText for the ancestors' rows and kDescendantsText for the
// descendants' rows. Throws EConvertError for a slot text that is no colour.
TColor ListRowColor(const ColorSchemeTexts& scheme, int row, bool relationsOn);

// The colour number text a file receives for a slot's colour text: the plain colour its
// colour box shows (system colours as they are now), in decimal. Throws EConvertError for
// a text that is no colour.
QString ColorNumberText(const QString& colorText);

} // namespace color
