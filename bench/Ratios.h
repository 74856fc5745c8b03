#pragma once

// What every benchmark of this folder shares: a run with interleaved repetitions, a
// console report that remembers the medians, and the ratios printed from them as rows of
// the table ("RATIO | what | ratio | ...") that bench/run.sh gathers.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report, remembering each benchmark's median time and counters, keyed by
// its name and arguments ("WriteTwelveColourKeys/10240").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    struct Median {
        double time = 0; // in the benchmark's unit
        std::map<std::string, double> counters;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                Median& m = medians[key(run)];
                m.time = run.GetAdjustedRealTime();
                for (const auto& [name, counter] : run.counters)
                    m.counters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of `key`, or nothing when it did not run.
    const Median* find(const std::string& key) const {
        const auto it = medians.find(key);
        return it == medians.end() ? nullptr : &it->second;
    }

    // Prints one row: the ratio of `value` to `floor` and both figures.
    static void row(const std::string& what, double value, double floor, const char* unit,
                    const char* goal) {
        std::printf("RATIO | %s | %.2fx | %.3g vs %.3g %s | goal %s\n", what.c_str(), value / floor,
                    value, floor, unit, goal);
    }

    // A row from the median times of two benchmarks, when both ran.
    void timeRow(const std::string& what, const std::string& key, const std::string& floorKey,
                 const char* unit, const char* goal) const {
        const Median* value = find(key);
        const Median* floor = find(floorKey);
        if (value && floor)
            row(what, value->time, floor->time, unit, goal);
    }

private:
    static std::string key(const Run& run) {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    std::map<std::string, Median> medians;
};

// Runs the registered benchmarks with interleaved repetitions (nine unless the command
// line says otherwise) and, afterwards, `printRows` with the medians.
inline int runWithRatios(int argc, char** argv, int repetitions,
                         const std::function<void(const RatioReporter&)>& printRows) {
    std::vector<std::string> args(argv, argv + argc);
    std::vector<std::string> defaults = {
        "--benchmark_repetitions=" + std::to_string(repetitions),
        "--benchmark_enable_random_interleaving=true",
        "--benchmark_report_aggregates_only=true",
    };
    // Defaults first: a flag given on the command line comes later and wins.
    args.insert(args.begin() + 1, defaults.begin(), defaults.end());
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    int count = static_cast<int>(pointers.size());
    benchmark::Initialize(&count, pointers.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRows(reporter);
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
