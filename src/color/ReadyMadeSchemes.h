#pragma once

#include "color/ColorScheme.h"

#include <array>

namespace color {

// Schemes to start from that pass every readability check at 7 : 1 with and without
// "Referentie gezet" and "inclusief lijsten", on a desktop with dark text on light fields.
struct ReadyMadeScheme {
    const char* name;                         // as menu "Kleurenschema's" shows it
    std::array<const char*, kSlotCount> html; // by slot
};

extern const std::array<ReadyMadeScheme, 2> kReadyMadeSchemes;

// The scheme's colour texts, as colours chosen in the boxes give them.
ColorSchemeTexts TextsOf(const ReadyMadeScheme& scheme);

} // namespace color
