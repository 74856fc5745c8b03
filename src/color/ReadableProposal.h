#pragma once

#include "color/ReadabilityChecks.h"

#include <QColor>
#include <QList>

#include <optional>

namespace color {

// A colour for one slot with which every check of that slot passes.
struct ReadableProposal {
    int slot = 0;
    QColor color;      // a plain 8-bit colour
    double deltaE = 0; // ΔE00 from the slot's colour now
};

// The colour nearest to the slot's colour now (smallest ΔE00) with which every check that
// involves the slot passes for every vision it is measured for, the other colours as they
// are. Empty where no colour does (a limit that cannot be met against the others).
std::optional<ReadableProposal> ProposeForSlot(const SlotColors& colors,
                                               const ReadabilityContext& context, int slot);

// For a weak check: the proposal for that one of its slots whose change is the smaller
// (the first slot of the two where they are equal). Empty where neither slot has one.
std::optional<ReadableProposal> ProposeReadable(const SlotColors& colors,
                                                const ReadabilityContext& context,
                                                const ReadabilityCheck& weak);

// One proposal for each of the checks, as ProposeReadable gives it for a weak one (each
// slot searched once); empty for a check that passes.
QList<std::optional<ReadableProposal>> ProposeForWeakPairs(const SlotColors& colors,
                                                           const ReadabilityContext& context,
                                                           const QList<ReadabilityCheck>& checks);

// The scheme with the fewest and smallest changes that proposals give: the smallest
// proposal of all weak pairs is taken, and so on until none is weak or none has one; also
// with the texts changed before their backgrounds, and the better of the two kept (fewer
// pairs left weak, then fewer slots changed, then the smaller change).
struct MadeReadable {
    SlotColors colors;
    QList<int> changedSlots;           // in slot order
    QList<ReadabilityCheck> stillWeak; // the weak pairs no proposal could mend
};
MadeReadable MakeReadable(const SlotColors& colors, const ReadabilityContext& context);

} // namespace color
