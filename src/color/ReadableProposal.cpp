#include "color/ReadableProposal.h"

#include "color/ColorPerception.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace color {

namespace {

constexpr std::size_t kVisions = kCheckedVisions.size();

// A check of the slot, with its other colour as each vision sees it, ready to measure
// candidates for the slot against.
struct Constraint {
    ReadabilityCheck::Kind kind;
    double limit;
    std::size_t visionCount;
    bool candidateFirst; // the slot is the check's first colour: measured in the same order
    std::array<double, kVisions> otherLuminance;
    std::array<Lab, kVisions> otherLab;
};

// Every check that involves the slot, as the checks measure it: from the simulated colours
// before rounding, the contrasts (cheap) first.
class SlotConstraints {
public:
    SlotConstraints(const SlotColors& colors, const ReadabilityContext& context, int slot) {
        for (const ReadabilityCheck& check : ReadabilityChecks(colors, context)) {
            if (check.first != slot && check.second != slot)
                continue;
            Constraint c{check.kind, check.limit, check.visionCount, check.first == slot, {}, {}};
            const QColor& other = c.candidateFirst ? check.secondColor : check.firstColor;
            for (std::size_t v = 0; v < c.visionCount; ++v) {
                const LinearRgb seen = SimulateVision(ToLinear(other), kCheckedVisions[v]);
                c.otherLuminance[v] = RelativeLuminance(seen);
                if (c.kind == ReadabilityCheck::Difference)
                    c.otherLab[v] = ToLab(seen);
            }
            m_visionCount = std::max(m_visionCount, c.visionCount);
            (c.kind == ReadabilityCheck::Contrast ? m_contrasts : m_differences).push_back(c);
        }
    }

    bool passes(QRgb candidate) const {
        const LinearRgb linear = ToLinear(QColor(candidate));
        std::array<LinearRgb, kVisions> seen;
        for (std::size_t v = 0; v < m_visionCount; ++v)
            seen[v] = SimulateVision(linear, kCheckedVisions[v]);
        for (const Constraint& c : m_contrasts) {
            for (std::size_t v = 0; v < c.visionCount; ++v) {
                if (ContrastRatio(RelativeLuminance(seen[v]), c.otherLuminance[v]) < c.limit)
                    return false;
            }
        }
        std::array<std::optional<Lab>, kVisions> lab;
        for (const Constraint& c : m_differences) {
            for (std::size_t v = 0; v < c.visionCount; ++v) {
                if (!lab[v])
                    lab[v] = ToLab(seen[v]);
                const double measure = c.candidateFirst ? DeltaE2000(*lab[v], c.otherLab[v])
                                                        : DeltaE2000(c.otherLab[v], *lab[v]);
                if (measure < c.limit)
                    return false;
            }
        }
        return true;
    }

private:
    std::vector<Constraint> m_contrasts;
    std::vector<Constraint> m_differences;
    std::size_t m_visionCount = 0;
};

struct Candidate {
    QRgb rgb;
    Lab lab;
};

// A grid over the whole of sRGB, kGridValues values a channel from 0 to 255; its Lab
// values are computed once.
constexpr int kGridValues = 18;
const std::vector<Candidate>& Grid() {
    static const std::vector<Candidate> grid = [] {
        std::vector<Candidate> points;
        const auto value = [](int i) {
            return (i * 255 + (kGridValues - 1) / 2) / (kGridValues - 1);
        };
        for (int r = 0; r < kGridValues; ++r)
            for (int g = 0; g < kGridValues; ++g)
                for (int b = 0; b < kGridValues; ++b) {
                    const QColor c(value(r), value(g), value(b));
                    points.push_back({c.rgb(), ToLab(c)});
                }
        return points;
    }();
    return grid;
}

// The colour mixed with black and with white, in 64 steps each: darker and lighter at its
// own hue, where the nearest passing colour mostly lies.
std::vector<Candidate> AtItsHue(QRgb rgb) {
    constexpr int kSteps = 64;
    std::vector<Candidate> line;
    for (int i = 1; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        const auto toward = [t](int channel, int end) {
            return int(std::lround(channel + (end - channel) * t));
        };
        for (int end : {0, 255}) {
            const QColor mixed(toward(qRed(rgb), end), toward(qGreen(rgb), end),
                               toward(qBlue(rgb), end));
            line.push_back({mixed.rgb(), ToLab(mixed)});
        }
    }
    return line;
}

// From a passing colour, to the passing colour nearest to `target` in the box of
// kReach values around it on each channel, and on from there, as long as one is nearer.
// A box, not steps to neighbours: where two limits leave only a thin layer of passing
// colours, every step off the line would leave it.
constexpr int kReach = 3;
std::pair<QRgb, double> Refine(QRgb start, double startDistance, const Lab& target,
                               const SlotConstraints& constraints) {
    std::pair<QRgb, double> at{start, startDistance};
    for (int reach : {24, 12, 6, kReach}) {
        const int step = std::max(1, reach / kReach);
        for (bool moved = true; moved;) {
            moved = false;
            const QRgb centre = at.first;
            for (int dr = -reach; dr <= reach; dr += step)
                for (int dg = -reach; dg <= reach; dg += step)
                    for (int db = -reach; db <= reach; db += step) {
                        const int r = qRed(centre) + dr;
                        const int g = qGreen(centre) + dg;
                        const int b = qBlue(centre) + db;
                        if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
                            continue;
                        const QRgb next = qRgb(r, g, b);
                        const double d = DeltaE2000(target, ToLab(QColor(next)));
                        if (d < at.second && constraints.passes(next)) {
                            at = {next, d};
                            moved = true;
                        }
                    }
        }
    }
    return at;
}

// Refined from this many of the nearest passing candidates, each more than kApart values
// from the others on some channel: the passing colours may lie in separate parts.
constexpr int kStarts = 4;
constexpr int kApart = 24;

} // namespace

std::optional<ReadableProposal> ProposeForSlot(const SlotColors& colors,
                                               const ReadabilityContext& context, int slot) {
    const QRgb now = colors[slot].rgb() | 0xFF000000u;
    const SlotConstraints constraints(colors, context, slot);
    if (constraints.passes(now))
        return ReadableProposal{slot, QColor(now), 0};
    const Lab target = ToLab(QColor(now));

    std::vector<Candidate> candidates = AtItsHue(now);
    const std::vector<Candidate>& grid = Grid();
    candidates.insert(candidates.end(), grid.begin(), grid.end());
    std::vector<std::pair<double, QRgb>> nearestFirst;
    nearestFirst.reserve(candidates.size());
    for (const Candidate& c : candidates)
        nearestFirst.push_back({DeltaE2000(target, c.lab), c.rgb});
    std::sort(nearestFirst.begin(), nearestFirst.end());

    std::optional<std::pair<QRgb, double>> best;
    std::vector<QRgb> starts;
    const auto near = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))}) <= kApart;
    };
    for (const auto& [distance, rgb] : nearestFirst) {
        if (int(starts.size()) == kStarts || (best && distance >= best->second))
            break;
        const QRgb candidate = rgb; // a lambda may not name a structured binding in C++17
        if (std::any_of(starts.begin(), starts.end(), [&](QRgb s) { return near(s, candidate); }) ||
            !constraints.passes(rgb))
            continue;
        starts.push_back(rgb);
        const auto refined = Refine(rgb, distance, target, constraints);
        if (!best || refined.second < best->second)
            best = refined;
    }
    if (!best)
        return std::nullopt;
    return ReadableProposal{slot, QColor(best->first), best->second};
}

namespace {

// The smaller change of the two; the first where they are equal.
std::optional<ReadableProposal> Smaller(std::optional<ReadableProposal> a,
                                        std::optional<ReadableProposal> b) {
    return b && (!a || b->deltaE < a->deltaE) ? b : a;
}

std::optional<ReadableProposal>
ProposeForPair(const ReadabilityCheck& weak,
               const std::function<std::optional<ReadableProposal>(int)>& proposeForSlot) {
    std::optional<ReadableProposal> best;
    for (int slot : {weak.first, weak.second}) {
        if (slot >= 0)
            best = Smaller(best, proposeForSlot(slot));
    }
    return best;
}

} // namespace

std::optional<ReadableProposal> ProposeReadable(const SlotColors& colors,
                                                const ReadabilityContext& context,
                                                const ReadabilityCheck& weak) {
    return ProposeForPair(weak, [&](int slot) { return ProposeForSlot(colors, context, slot); });
}

QList<std::optional<ReadableProposal>> ProposeForWeakPairs(const SlotColors& colors,
                                                           const ReadabilityContext& context,
                                                           const QList<ReadabilityCheck>& checks) {
    std::array<std::optional<std::optional<ReadableProposal>>, kSlotCount> bySlot;
    const auto proposeForSlot = [&](int slot) {
        if (!bySlot[slot])
            bySlot[slot] = ProposeForSlot(colors, context, slot);
        return *bySlot[slot];
    };
    QList<std::optional<ReadableProposal>> proposals;
    for (const ReadabilityCheck& check : checks)
        proposals.append(check.fails() ? ProposeForPair(check, proposeForSlot) : std::nullopt);
    return proposals;
}

namespace {

// Proposals taken one after another, the smallest first: each mends at least one weak pair
// and leaves every pair of its slot passing, and the pairs of other slots unchanged, so
// the weak pairs only become fewer; a background made white (each at most once) ends too. With
// `textsFirst`, a background (the background of a text, which many pairs share) changes only where
// no text can: a background changed for one text may leave no colour for the others. The first
// background of a weak text that is not white and has not been made white before, as the change to
// white.
std::optional<ReadableProposal> WhiteBackground(const MadeReadable& made, QList<int>& whitened) {
    for (const ReadabilityCheck& weak : made.stillWeak) {
        const int background = weak.second;
        if (weak.kind != ReadabilityCheck::Contrast || background < 0 ||
            whitened.contains(background) || made.colors[background] == QColor(Qt::white))
            continue;
        whitened.append(background);
        const QColor white(Qt::white);
        return ReadableProposal{background, white, DeltaE2000(made.colors[background], white)};
    }
    return std::nullopt;
}

MadeReadable Mend(const SlotColors& colors, const ReadabilityContext& context, bool textsFirst) {
    MadeReadable made{colors, {}, {}};
    QList<int> whitened;
    for (;;) {
        made.stillWeak.clear();
        QList<int> involved; // the slots of the weak pairs
        QList<int> backgrounds;
        for (const ReadabilityCheck& check : ReadabilityChecks(made.colors, context)) {
            if (check.kind == ReadabilityCheck::Contrast && !backgrounds.contains(check.second))
                backgrounds.append(check.second);
            if (!check.fails())
                continue;
            made.stillWeak.append(check);
            for (int slot : {check.first, check.second}) {
                if (slot >= 0 && !involved.contains(slot))
                    involved.append(slot);
            }
        }
        std::sort(involved.begin(), involved.end());
        std::optional<ReadableProposal> smallest;
        for (bool backgroundsToo : {!textsFirst, true}) {
            for (int slot : involved) {
                if (backgroundsToo || !backgrounds.contains(slot))
                    smallest = Smaller(smallest, ProposeForSlot(made.colors, context, slot));
            }
            if (smallest)
                break;
        }
        if (!smallest) {
            // A background that no colour frees for its texts, nor any text for it: white,
            // on which dark texts can then be found, once for each background.
            smallest = WhiteBackground(made, whitened);
            if (!smallest)
                break;
        }
        made.colors[smallest->slot] = smallest->color;
        if (!made.changedSlots.contains(smallest->slot))
            made.changedSlots.append(smallest->slot);
    }
    std::sort(made.changedSlots.begin(), made.changedSlots.end());
    return made;
}

double TotalChange(const SlotColors& from, const MadeReadable& made) {
    double total = 0;
    for (int slot : made.changedSlots)
        total += DeltaE2000(from[slot], made.colors[slot]);
    return total;
}

} // namespace

MadeReadable MakeReadable(const SlotColors& colors, const ReadabilityContext& context) {
    // Both ways; the one that leaves fewer weak pairs, then changes fewer slots, then less.
    MadeReadable best = Mend(colors, context, false);
    if (best.stillWeak.isEmpty() && best.changedSlots.size() <= 1)
        return best;
    const MadeReadable textsFirst = Mend(colors, context, true);
    const auto rank = [&colors](const MadeReadable& made) {
        return std::tuple(made.stillWeak.size(), made.changedSlots.size(),
                          TotalChange(colors, made));
    };
    return rank(textsFirst) < rank(best) ? textsFirst : best;
}

} // namespace color
