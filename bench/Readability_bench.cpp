// The proposals of the readability list against the measuring that every colour change
// already does, side by side in one run, on Genarbo's own colours (five weak pairs at
// 4.5 : 1, six at 7 : 1): the search for each weak pair's proposal, the whole scheme made
// readable, and the checks alone as the floor.

#include "Ratios.h"

#include "color/ReadableProposal.h"

#include <QGuiApplication>

namespace {

using namespace color;

const SlotColors& Genarbo() {
    static const SlotColors colors = SlotColorsOf(DefaultColors());
    return colors;
}

ReadabilityContext Context(benchmark::State& state) {
    return {true, false, state.range(0) ? kEnhancedContrast : kMinimumContrast};
}

void Checks(benchmark::State& state) {
    const ReadabilityContext context = Context(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadabilityChecks(Genarbo(), context));
}

void ChecksAndProposals(benchmark::State& state) {
    const ReadabilityContext context = Context(state);
    for (auto _ : state) {
        const auto checks = ReadabilityChecks(Genarbo(), context);
        benchmark::DoNotOptimize(ProposeForWeakPairs(Genarbo(), context, checks));
    }
}

void MakeReadableOnce(benchmark::State& state) {
    const ReadabilityContext context = Context(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeReadable(Genarbo(), context));
}

BENCHMARK(Checks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ChecksAndProposals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(MakeReadableOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The grid of the search is made on first use, as in the program: not timed.
    ProposeForSlot(Genarbo(), {}, 3);
    return bench::runWithRatios(argc, argv, 5, [](const bench::RatioReporter& r) {
        for (const char* limit : {"0", "1"}) {
            const std::string at = limit[0] == '0' ? " (4.5 : 1)" : " (7 : 1)";
            r.timeRow("checks with the weak pairs' proposals / checks alone" + at,
                      std::string("ChecksAndProposals/") + limit, std::string("Checks/") + limit,
                      "ms", "-");
            r.timeRow("make readable / checks alone" + at, std::string("MakeReadableOnce/") + limit,
                      std::string("Checks/") + limit, "ms", "-");
        }
    });
}
