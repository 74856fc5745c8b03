#include "color/ReadyMadeSchemes.h"

namespace color {

// clang-format off
const std::array<ReadyMadeScheme, 2> kReadyMadeSchemes = {{
    // Dark texts on light backgrounds, the relations in dark blue, red and green.
    {"Hoog contrast",
     {"#000000", "#0000A0", "#910D01", "#005000", "#FFFFC0", "#808080",
      "#FFFFFF", "#FFFFFF", "#A0C8FF", "#EB9E9F", "#FFFFFF"}},
    // From Okabe and Ito's colours for every colour vision: the relations their blue,
    // vermilion and bluish green darkened until they read at 7 : 1; the reports sky blue,
    // yellow and white, which stay apart for each deficiency and in grey, and under which
    // black text reads (their blue #0072B2 would not).
    {"Kleurenblind-veilig",
     {"#000000", "#00436A", "#742D00", "#004B30", "#F0E442", "#999999",
      "#FFFFFF", "#FFFFFF", "#56B4E9", "#F0E442", "#FFFFFF"}},
}};
// clang-format on

ColorSchemeTexts TextsOf(const ReadyMadeScheme& scheme) {
    ColorSchemeTexts texts;
    for (int slot = 0; slot < kSlotCount; ++slot)
        texts[slot] = ColorToString(*HtmlToColor(QLatin1String(scheme.html[slot])));
    return texts;
}

} // namespace color
