// The cost of one click on "计算" or "反算标的" as the field text grows: with
// 1 MiB in a field a click may cost at most 20 times what it costs with
// 64 KiB (16 times is linear). Runs the real main window on the offscreen
// platform; only the click is timed, not filling the field before it.
#include "calculator_page_descriptor.h"
#include "main_window.h"
#include "startup.h"
#include "tab_strip.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int smallSize = 64 * 1024;
constexpr int largeSize = 1024 * 1024;
constexpr double allowedRatio = 20;

struct Pattern
{
    const char *name;
    QString (*make)(int size);
};

// Texts that make the parse walk the whole field, or stop at once.
const Pattern patterns[] = {
    {"digits", [](int size) { return QString(size, QChar(u'7')); }},
    {"blanks", [](int size) { return QString(size - 1, QChar(u' ')) + "5"; }},
    {"junk", [](int size) { return "5" + QString(size - 1, QChar(u'万')); }},
};
// Read on one page only: the other forms share the parse with "digits".
const Pattern propertyOnlyPatterns[] = {
    {"fraction", [](int size) { return "1." + QString(size - 2, QChar(u'3')); }},
    {"hex", [](int size) { return "&H" + QString(size - 2, QChar(u'F')); }},
    {"octal", [](int size) { return "&O" + QString(size - 2, QChar(u'7')); }},
};

// Fixed counts: filling a field before each click (not timed) costs far more
// than the click, and a cheap click would make the library run it thousands
// of times, each after laying out a megabyte.
constexpr benchmark::IterationCount iterationsFor(int size)
{
    return size == largeSize ? 30 : 300;
}

tessivar::MainWindow *window = nullptr;

void click(benchmark::State &state, int tab, const tessivar::CalculatorPageDescriptor &page,
           bool forward, const Pattern &pattern)
{
    window->tabStrip()->setCurrentIndex(tab);
    auto *input = window->findChild<QLineEdit *>(
        QLatin1String(forward ? page.amountField : page.feeField));
    auto *button = window->findChild<QAbstractButton *>(
        QLatin1String(forward ? page.calculateButton : page.reverseButton));
    const QString text = pattern.make(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        input->setText(text);
        state.ResumeTiming();
        button->click();
    }
}

// What Qt alone spends when a click rewrites a field that holds the text:
// dropping the text and its layout for a short one. Every click pays it; the
// calculation's own share of a click is what it costs beyond this.
void replace(benchmark::State &state, const Pattern &pattern)
{
    const auto page = tessivar::calculatorPages()[1];
    window->tabStrip()->setCurrentIndex(1);
    auto *input = window->findChild<QLineEdit *>(QLatin1String(page.amountField));
    const QString text = pattern.make(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        input->setText(text);
        state.ResumeTiming();
        input->setText(QStringLiteral("0"));
    }
}

// Prints as usual and keeps each result's time for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(OO_None)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            std::string name = run.benchmark_name();
            name.erase(std::min(name.find("/iterations:"), name.size())); // as registered
            times[name] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto mainWindow = tessivar::showMainWindow();
    window = mainWindow.get();

    const auto pages = tessivar::calculatorPages();
    std::vector<std::string> families;
    const auto add = [&](std::size_t tab, bool forward, const Pattern &pattern) {
        const std::string family = std::string("click/") + pages[tab].key
                                   + (forward ? "/forward/" : "/reverse/") + pattern.name;
        families.push_back(family);
        for (const int size : {smallSize, largeSize}) {
            benchmark::RegisterBenchmark(family.c_str(), click, int(tab), pages[tab], forward,
                                         pattern)
                ->Arg(size)
                ->Iterations(iterationsFor(size))
                ->Unit(benchmark::kMicrosecond);
        }
    };
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        for (const bool forward : {true, false}) {
            for (const Pattern &pattern : patterns)
                add(tab, forward, pattern);
            if (pages[tab].feeKind == fees::FeeKind::Property) {
                for (const Pattern &pattern : propertyOnlyPatterns)
                    add(tab, forward, pattern);
            }
        }
    }

    for (const Pattern &pattern : patterns) {
        for (const int size : {smallSize, largeSize}) {
            benchmark::RegisterBenchmark((std::string("replace/") + pattern.name).c_str(),
                                         replace, pattern)
                ->Arg(size)
                ->Iterations(iterationsFor(size))
                ->Unit(benchmark::kMicrosecond);
        }
    }

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto timeOf = [&](const std::string &family, int size) {
        const auto found = reporter.times.find(family + "/" + std::to_string(size));
        return found == reporter.times.end() ? -1.0 : found->second;
    };
    std::printf("\nclick cost, 1 MiB against 64 KiB in the field (linear: 16, goal: at most %.0f)\n"
                "  %-40s %8s %14s\n",
                allowedRatio, "", "whole click", "beyond Qt's");
    int over = 0;
    int measured = 0;
    for (const std::string &family : families) {
        const double small = timeOf(family, smallSize);
        const double large = timeOf(family, largeSize);
        if (small <= 0 || large <= 0)
            continue; // filtered out
        const double ratio = large / small;
        over += ratio > allowedRatio;
        ++measured;
        // The same kind of text's field rewrite, measured alone, taken off
        // both; where the calculation's own share is within noise, no ratio.
        std::string pattern = family.substr(family.rfind('/') + 1);
        if (pattern != "blanks" && pattern != "junk")
            pattern = "digits"; // all ASCII digits or letters, laid out alike
        const double floorSmall = timeOf("replace/" + pattern, smallSize);
        const double floorLarge = timeOf("replace/" + pattern, largeSize);
        constexpr double noiseMicroseconds = 10;
        if (floorSmall > 0 && floorLarge > 0 && small - floorSmall > noiseMicroseconds
            && large > floorLarge)
            std::printf("  %-40s %8.2f %14.2f\n", family.c_str(), ratio,
                        (large - floorLarge) / (small - floorSmall));
        else
            std::printf("  %-40s %8.2f %14s\n", family.c_str(), ratio, "-");
    }
    std::printf("%d of %d clicks over the goal as a whole\n", over, measured);
    benchmark::Shutdown();
    return 0;
}
