#pragma once

// What every benchmark of this folder shares: a run with interleaved repetitions, a
// console report that remembers every repetition, and the ratios printed from them as rows
// of the table ("RATIO | what | ratio | spread | ...") that bench/run.sh gathers.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

// The console report of the medians and of every failure, remembering each benchmark's
// repetitions and their counters, keyed by its name and arguments
// ("WriteTwelveColourKeys/10240").
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    struct Result {
        std::vector<double> times; // each repetition's, in the benchmark's unit, as they ran
        std::map<std::string, std::vector<double>> counters; // likewise
        std::string error;                                   // why a repetition failed

        double time() const { return median(times); }
        double counter(const std::string& name) const { return median(counters.at(name)); }
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            Result& result = results[key(run)];
            if (run.error_occurred) {
                result.error = run.error_message;
                shown.push_back(run);
            } else if (run.run_type == Run::RT_Iteration) {
                result.times.push_back(run.GetAdjustedRealTime());
                for (const auto& [name, counter] : run.counters)
                    result.counters[name].push_back(counter.value);
            } else if (run.aggregate_name == "median" || run.aggregate_name == "stddev") {
                shown.push_back(run);
            }
        }
        ConsoleReporter::ReportRuns(shown);
    }

    // The repetitions of `key`, or nothing when it did not run.
    const Result* find(const std::string& key) const {
        const auto it = results.find(key);
        return it == results.end() ? nullptr : &it->second;
    }

    // Prints one row: the ratio of the medians of `value` to `floor`, the lowest and the
    // highest ratio of the n-th repetition of one to the n-th of the other, and the medians.
    static void row(const std::string& what, const std::vector<double>& value,
                    const std::vector<double>& floor, const char* unit, const char* goal) {
        std::vector<double> ratios;
        for (size_t i = 0; i < std::min(value.size(), floor.size()); ++i)
            ratios.push_back(value[i] / floor[i]);
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("RATIO | %s | %.2fx | %.2f-%.2fx | %.3g vs %.3g %s | goal %s\n", what.c_str(),
                    median(value) / median(floor), *low, *high, median(value), median(floor), unit,
                    goal);
    }

    // A row from the times of two benchmarks; where one of them failed, a row that says so.
    void timeRow(const std::string& what, const std::string& key, const std::string& floorKey,
                 const char* unit, const char* goal) const {
        const Result* value = find(key);
        const Result* floor = find(floorKey);
        if (!value || !floor)
            return;
        if (const Result* failed = !value->error.empty() ? value : floor; !failed->error.empty())
            std::printf("RATIO | %s | FAILED | - | %s: %s | goal %s\n", what.c_str(),
                        (failed == value ? key : floorKey).c_str(), failed->error.c_str(), goal);
        else
            row(what, value->times, floor->times, unit, goal);
    }

private:
    static double median(std::vector<double> values) {
        if (values.empty())
            return 0;
        const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        if (values.size() % 2)
            return *middle;
        return (*middle + *std::max_element(values.begin(), middle)) / 2;
    }

    static std::string key(const Run& run) {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    std::map<std::string, Result> results;
};

// Runs the registered benchmarks with interleaved repetitions (nine unless the command
// line says otherwise) and, afterwards, `printRows` with their results.
inline int runWithRatios(int argc, char** argv, int repetitions,
                         const std::function<void(const RatioReporter&)>& printRows) {
    std::vector<std::string> args(argv, argv + argc);
    std::vector<std::string> defaults = {
        "--benchmark_repetitions=" + std::to_string(repetitions),
        "--benchmark_enable_random_interleaving=true",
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
