#pragma once

#include "color/ColorPerception.h"
#include "color/ColorScheme.h"
#include "color/ColorVision.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>

namespace color {

// The colours beside the slots that a check can name (a slot by its Slot).
constexpr int kListGrey = -1;         // the list background while "inclusief lijsten" is off
constexpr int kWindowText = -2;       // the text of the input fields: clWindowText as shown now
constexpr int kReportText = -3;       // the text of the graphic reports: black
constexpr int kEventsBackground = -5; // the events list's background: clWindow as shown now

// The visions the checks are made for; a check's measures follow this order. The reports
// are printed, often in grey: their pairs are also measured in grey, the last vision.
constexpr std::array<Vision, 5> kCheckedVisions = {
    Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia, Vision::NoColor};
constexpr std::size_t kScreenVisions = 4; // the screens are not printed

// What the checks depend on beside the colours.
struct ReadabilityContext {
    bool relationsOn = true;   // "Referentie gezet"
    bool includeLists = false; // "inclusief lijsten"
    // The least contrast of text: kMinimumContrast, or kEnhancedContrast for older eyes.
    double minimumContrast = kMinimumContrast;
};

struct ReadabilityCheck {
    enum Kind {
        Contrast,  // text on its background: WCAG contrast ratio, at least the context's
        Difference // colours that must be told apart: ΔE00, at least kClearDifference
    };

    Kind kind;
    QString description; // "voorgeslacht op achtergrond selectie"
    int first;           // the text colour for a contrast: a slot, kWindowText, kReportText
    int second;          // the background for a contrast: a slot or kListGrey
    QColor firstColor;
    QColor secondColor;
    double limit; // the least measure that passes
    // How many of kCheckedVisions the pair is measured for: kScreenVisions, or all of
    // them for the reports.
    std::size_t visionCount;
    // The contrast ratio or ΔE00 as seen with each vision of kCheckedVisions, measured from
    // the simulated colours before they are rounded to 8 bits.
    std::array<double, kCheckedVisions.size()> measure;

    // Whether the pair is too close as seen with the vision of kCheckedVisions[index].
    bool failsFor(std::size_t index) const;
    // Whether it is too close for any of them.
    bool fails() const;
    // The index of the vision with the smallest measure (the first of equal ones, normal
    // vision where all are alike).
    std::size_t weakestVision() const;
};

using SlotColors = std::array<QColor, kSlotCount>;

// The colours of a scheme's texts (system colours resolved as they are now). Throws
// EConvertError for a text that is no colour.
SlotColors SlotColorsOf(const ColorSchemeTexts& texts);

// The pairs of the scheme's colours that must stay readable or apart, as Genarbo's screens
// and reports put them together in the context, measured for every vision of
// kCheckedVisions that sees them. colors are plain colours (system colours already
// resolved).
QList<ReadabilityCheck> ReadabilityChecks(const SlotColors& colors,
                                          const ReadabilityContext& context);
// How many of the checks fail for at least one vision.
int FailingCount(const QList<ReadabilityCheck>& checks);

// A measure as the window shows it, in Dutch: "3,3 : 1" for a contrast ratio, "ΔE 4,5" for
// a difference.
QString MeasureText(ReadabilityCheck::Kind kind, double measure);
// The check's weakest measure and its vision: "ΔE 0,6 (deuteranopie)".
QString WeakestMeasureText(const ReadabilityCheck& check);

} // namespace color
