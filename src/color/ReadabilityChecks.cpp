#include "color/ReadabilityChecks.h"

#include "color/ColorPerception.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace color {

namespace {

// The list background of the rules below: kSecondaryInputBackground with "inclusief
// lijsten", else kListGrey.
constexpr int kListBackground = -4;
// The light grey of the lists while "inclusief lijsten" is off: the value that the window's
// model paints there too (kListBackground in app/MainForm_preview.cpp).
constexpr TColor kListGreyColor = 15790320; // 0x00F0F0F0

struct Rule {
    ReadabilityCheck::Kind kind;
    int first;
    int second;
    bool onlyWithRelations;
    bool printed; // a pair of the reports, also measured in grey
};

constexpr auto Contrast = ReadabilityCheck::Contrast;
constexpr auto Difference = ReadabilityCheck::Difference;

// Which colours meet in Genarbo's screens, as the model of the person screen paints them,
// and in its reports. With "Referentie gezet" off the model draws ancestors, the reference
// person and the descendants in kStandardText too: their own slots are then drawn nowhere,
// and their rules drop. Left out: the record code (edCode), whose fixed grey text stays below
// 4.5 : 1 even on white, so its check would fail whatever the scheme.
// clang-format off
constexpr Rule kRules[] = {
    // kind      first             second                     relations printed
    //                                                        only
    // The person's lines on the selection: pnPartner (with the relations off: all of them),
    // pnOuder1 and pnGetuige1, pnGezin2, pnKind2.
    {Contrast,   kStandardText,    kSelectionBackground,      false,    false},
    {Contrast,   kAncestorsText,   kSelectionBackground,      true,     false},
    {Contrast,   kTreeRootText,    kSelectionBackground,      true,     false},
    {Contrast,   kDescendantsText, kSelectionBackground,      true,     false},
    // The lines on the list background: pnGezin1 and pnGezin3 (off: all of them), pnOuder2,
    // pnHuwelijk and pnOverlijden, pnKind1, pnKind3 and pnKind4.
    {Contrast,   kStandardText,    kListBackground,           false,    false},
    {Contrast,   kAncestorsText,   kListBackground,           true,     false},
    {Contrast,   kTreeRootText,    kListBackground,           true,     false},
    {Contrast,   kDescendantsText, kListBackground,           true,     false},
    // ListView1 (off: every row), its rows 3 and 8, its rows 5, 7, 9 and 10.
    {Contrast,   kStandardText,    kEventsBackground,         false,    false},
    {Contrast,   kAncestorsText,   kEventsBackground,         true,     false},
    {Contrast,   kDescendantsText, kEventsBackground,         true,     false},
    // The input fields; Memo1, Memo2.
    {Contrast,   kWindowText,      kPrimaryInputBackground,   false,    false},
    {Contrast,   kWindowText,      kSecondaryInputBackground, false,    false},
    // The reports' boxes of men, of women and of unknown sex.
    {Contrast,   kReportText,      kMaleBox,                  false,    true},
    {Contrast,   kReportText,      kFemaleBox,                false,    true},
    {Contrast,   kReportText,      kUnknownSexBox,            false,    true},
    // A relative from the others.
    {Difference, kAncestorsText,   kStandardText,             true,     false},
    {Difference, kTreeRootText,    kStandardText,             true,     false},
    {Difference, kDescendantsText, kStandardText,             true,     false},
    // The sexes in the reports.
    {Difference, kMaleBox,         kFemaleBox,                false,    true},
    {Difference, kMaleBox,         kUnknownSexBox,            false,    true},
    {Difference, kFemaleBox,       kUnknownSexBox,            false,    true},
};
// clang-format on

QColor ColorOf(int id, const SlotColors& colors) {
    switch (id) {
    case kListGrey:
        return ToQColor(kListGreyColor);
    case kWindowText:
        // Resolved like a system colour in a slot, so that a slot set to "clWindow"
        // meets the text colour of the same desktop.
        return ToQColor(clWindowText);
    case kReportText:
        // The reports are pictures for print, drawn in black whatever the desktop.
        return QColor(Qt::black);
    case kEventsBackground:
        // The list keeps the desktop's background; only its texts take the scheme.
        return ToQColor(clWindow);
    }
    return colors[id];
}

QString NameOf(int id) {
    switch (id) {
    case kListGrey:
        return QStringLiteral("lichtgrijze lijstachtergrond");
    case kWindowText:
        return QStringLiteral("venstertekst");
    case kReportText:
        return QStringLiteral("rapporttekst");
    case kEventsBackground:
        return QStringLiteral("gebeurtenissenlijst");
    }
    return QString::fromUtf8(kColorSlots[id].label);
}

double Measure(ReadabilityCheck::Kind kind, const QColor& first, const QColor& second,
               Vision vision) {
    const LinearRgb a = SimulateVision(ToLinear(first), vision);
    const LinearRgb b = SimulateVision(ToLinear(second), vision);
    return kind == Contrast ? ContrastRatio(RelativeLuminance(a), RelativeLuminance(b))
                            : DeltaE2000(ToLab(a), ToLab(b));
}

QString DutchNumber(double value) {
    QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
    dutch.setNumberOptions(QLocale::OmitGroupSeparator);
    return dutch.toString(value, 'f', 1);
}

} // namespace

bool ReadabilityCheck::failsFor(std::size_t index) const {
    return index < visionCount && measure[index] < limit;
}

bool ReadabilityCheck::fails() const {
    return measure[weakestVision()] < limit;
}

std::size_t ReadabilityCheck::weakestVision() const {
    // A grey pair is seen alike by all: what the rounding of the matrices takes from it is no
    // weakness of a vision.
    constexpr double kAlike = 1e-4;
    std::size_t weakest = 0;
    for (std::size_t i = 1; i < visionCount; ++i) {
        if (measure[i] < measure[weakest] - kAlike)
            weakest = i;
    }
    return weakest;
}

SlotColors SlotColorsOf(const ColorSchemeTexts& texts) {
    SlotColors colors;
    for (int slot = 0; slot < kSlotCount; ++slot)
        colors[slot] = ToQColor(StringToColor(texts[slot]));
    return colors;
}

QList<ReadabilityCheck> ReadabilityChecks(const SlotColors& colors,
                                          const ReadabilityContext& context) {
    QList<ReadabilityCheck> checks;
    for (const Rule& rule : kRules) {
        if (rule.onlyWithRelations && !context.relationsOn)
            continue;
        ReadabilityCheck check;
        check.kind = rule.kind;
        check.first = rule.first;
        check.second = rule.second == kListBackground
                           ? (context.includeLists ? kSecondaryInputBackground : kListGrey)
                           : rule.second;
        check.limit = rule.kind == Contrast ? context.minimumContrast : kClearDifference;
        check.visionCount = rule.printed ? kCheckedVisions.size() : kScreenVisions;
        check.measure.fill(0);
        check.description =
            QStringLiteral("%1 %2 %3")
                .arg(NameOf(check.first),
                     rule.kind == Contrast ? QStringLiteral("op") : QStringLiteral("naast"),
                     NameOf(check.second));
        check.firstColor = ColorOf(check.first, colors);
        check.secondColor = ColorOf(check.second, colors);
        for (std::size_t i = 0; i < check.visionCount; ++i)
            check.measure[i] =
                Measure(rule.kind, check.firstColor, check.secondColor, kCheckedVisions[i]);
        checks.append(check);
    }
    return checks;
}

int FailingCount(const QList<ReadabilityCheck>& checks) {
    return int(std::count_if(checks.begin(), checks.end(),
                             [](const ReadabilityCheck& check) { return check.fails(); }));
}

QString MeasureText(ReadabilityCheck::Kind kind, double measure) {
    // Rounded down, so that a pair shown at the limit ("4,5 : 1", "ΔE 5,0") or above it
    // passes and one shown below it fails: 4.48 : 1 reads "4,4 : 1", not "4,5 : 1".
    const QString number = DutchNumber(std::floor(measure * 10) / 10);
    return kind == ReadabilityCheck::Contrast ? number + QStringLiteral(" : 1")
                                              : QStringLiteral("ΔE ") + number;
}

QString WeakestMeasureText(const ReadabilityCheck& check) {
    const std::size_t weakest = check.weakestVision();
    return QStringLiteral("%1 (%2)").arg(MeasureText(check.kind, check.measure[weakest]),
                                         VisionName(kCheckedVisions[weakest]));
}

} // namespace color
