// The fee rules alone on long field texts: fees::calculate, exactly as a
// click calls it, on 64 KiB, 1 MiB and 16 MiB texts of every shape the click
// benchmark uses. The rules must stay linear: time per input character at
// 16 MiB at most 1.25 times that at 64 KiB.
#include "fees/calculation.h"
#include "field_texts.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kib = 1024;
constexpr std::size_t sizes[] = {64 * kib, 1024 * kib, 16 * 1024 * kib};
constexpr double allowedRatio = 1.25;
// This machine's speed wanders from second to second: each figure is the
// median of several repetitions.
constexpr int repetitions = 5;

struct Page
{
    const char *key;
    fees::FeeKind kind;
};

constexpr Page pages[] = {
    {"divorce", fees::FeeKind::Divorce},
    {"property", fees::FeeKind::Property},
    {"enforcement", fees::FeeKind::Enforcement},
    {"preservation", fees::FeeKind::Preservation},
};

// About 32 MiB of text a repetition, whatever the size.
benchmark::IterationCount iterationsFor(std::size_t size)
{
    return std::max<benchmark::IterationCount>(2, benchmark::IterationCount(32 * 1024 * kib / size));
}

void calculate(benchmark::State &state, fees::FeeKind kind, bool forward,
               const bench::TextShape &shape)
{
    const std::u16string text = shape.make(std::size_t(state.range(0)));
    for (auto _ : state) {
        const fees::FieldTexts shown = forward
            ? fees::calculate(kind, fees::Direction::Forward, text, u"")
            : fees::calculate(kind, fees::Direction::Reverse, u"", text);
        benchmark::DoNotOptimize(shown);
    }
}

// Prints as usual and keeps each median's time for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.aggregate_name != "median")
                continue;
            std::string name = run.run_name.function_name + "/" + run.run_name.args;
            microseconds[name] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> microseconds;
};

} // namespace

int main(int argc, char *argv[])
{
    std::vector<std::string> families;
    for (const Page &page : pages) {
        for (const bool forward : {true, false}) {
            for (const bench::TextShape &shape : bench::textShapes) {
                if (!shape.everyPage && page.kind != fees::FeeKind::Property)
                    continue;
                const std::string family = std::string("fees/") + page.key
                                           + (forward ? "/forward/" : "/reverse/") + shape.name;
                families.push_back(family);
                for (const std::size_t size : sizes) {
                    benchmark::RegisterBenchmark(family.c_str(), calculate, page.kind, forward,
                                                 shape)
                        ->Arg(int64_t(size))
                        ->Iterations(iterationsFor(size))
                        ->Repetitions(repetitions)
                        ->ReportAggregatesOnly(true)
                        ->Unit(benchmark::kMicrosecond);
                }
            }
        }
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\ntime per input character (ns), and 16 MiB against 64 KiB (goal: at most %.2f)\n"
                "  %-36s %9s %9s %9s %7s\n",
                allowedRatio, "", "64 KiB", "1 MiB", "16 MiB", "ratio");
    int over = 0;
    int measured = 0;
    for (const std::string &family : families) {
        double perCharacter[std::size(sizes)] = {};
        bool complete = true;
        for (std::size_t i = 0; i < std::size(sizes); ++i) {
            const auto found = reporter.microseconds.find(family + "/" + std::to_string(sizes[i]));
            complete = complete && found != reporter.microseconds.end();
            if (complete)
                perCharacter[i] = found->second * 1000 / double(sizes[i]); // µs to ns
        }
        if (!complete)
            continue; // filtered out
        const double ratio = perCharacter[2] / perCharacter[0];
        over += ratio > allowedRatio;
        ++measured;
        std::printf("  %-36s %9.4f %9.4f %9.4f %7.2f\n", family.c_str(), perCharacter[0],
                    perCharacter[1], perCharacter[2], ratio);
    }
    std::printf("%d of %d over the goal\n", over, measured);
    benchmark::Shutdown();
    return 0;
}
