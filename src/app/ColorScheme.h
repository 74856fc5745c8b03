#pragma once

#include <QString>

#include <array>

// The eleven colour slots of a scheme, numbered by the Tag of their colour box.
constexpr int kSlotCount = 11;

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

// "RRGGBB" → "BBGGRR": RightStr(t, 2) + MidStr(t, 3, 2) + LeftStr(t, 2).
QString HtmlToBgrHex(const QString& text);
// "$" + text read as a hexadecimal 64-bit integer; throws EConvertError otherwise.
qint64 HexToColorNumber(const QString& text);
// The colour number text a file receives for a colour box's HTML colour.
QString ColorNumberText(const QString& htmlColor);
