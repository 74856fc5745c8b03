/*
 * Defines the colour slots, each with its place in the ini files, its label and its default colour
 * text. It builds on that table to give a full default scheme, to pick the text colour of a list
 * row, and to turn a colour text into its decimal number.
 */
#include "color/ColorScheme.h"

namespace color {

// An entry's position is its slot number, which is what scheme[slot] and a proposal's slot index
// refer to.
const std::array<ColorSlot, kSlotCount> kColorSlots = {{
    {"cbColorStandard", "PreferencesScreen", "ColorStandard", "standaard tekstkleur", "0"},
    {"cbColorAncestors", "PreferencesScreen", "ColorAncestors", "voorgeslacht", "7798844"},
    {"cbColorTreeRoot", "PreferencesScreen", "ColorTreeRoot", "referentiepersoon", "255"},
    {"cbColorDescendants", "PreferencesScreen", "ColorDescendants", "nageslacht referentie",
     "32768"},
    {"cbColorSelection", "PreferencesScreen", "ColorSelection", "achtergrond selectie", "15263976"},
    {"cbColorFrame", "PreferencesScreen", "ColorFrame",
     "kaders en lijnen in tabellen zoals personen en materiaal", "13883868"},
    {"cbColorPrimary", "PreferencesScreen", "ColorPrimary", "achtergrond primaire invoer",
     "16777211"},
    {"cbColorSecondary", "PreferencesScreen", "ColorSecondary", "achtergrond secundaire invoer",
     "15793151"},
    {"cbColorMale", "PreferencesReportGraphic", "ColorMale", "man", "13434879"},
    {"cbColorFemale", "PreferencesReportGraphic", "ColorFemale", "vrouw", "16764159"},
    {"cbColorUnknown", "PreferencesReportGraphic", "ColorUnknown", "onbekend", "16777215"},
}};

ColorSchemeTexts DefaultColors() {
    ColorSchemeTexts scheme;
    for (int slot = 0; slot < kSlotCount; ++slot)
        scheme[slot] = QLatin1String(kColorSlots[slot].defaultText);
    return scheme;
}

// With relations on, rows 5, 7, 9 and 10 take the descendants colour and rows 3 and 8 the
// ancestors colour. Every other row, and every row with relations off, takes the standard text
// colour; row 8 with relations off is standard.
TColor ListRowColor(const ColorSchemeTexts& scheme, int row, bool relationsOn) {
    TColor color = StringToColor(scheme[kStandardText]);
    if (relationsOn && (row == 5 || row == 7 || row == 9 || row == 10))
        color = StringToColor(scheme[kDescendantsText]);
    if (relationsOn && (row == 3 || row == 8))
        color = StringToColor(scheme[kAncestorsText]);
    return color;
}

QString ColorNumberText(const QString& colorText) {
    // Through "#RRGGBB" as the box holds it, which also drops what lies beyond 24 bits.
    return QString::number(*HtmlToColor(ColorToHtml(StringToColor(colorText))));
}

} // namespace color
