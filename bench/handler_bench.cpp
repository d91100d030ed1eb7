// The whole click on "计算" or "反算标的" through the real main window on the
// offscreen platform, with 64 KiB and 1 MiB in a field: for information. Only
// the click is timed, not filling the field before it. What the fee rules
// themselves cost on such texts is measured by fees-bench.
#include "field_texts.h"
#include "ui/main_window.h"
#include "ui/pages/calculator_page.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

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

using tessivar::MainWindow;
using tessivar::PageControl;

constexpr int smallSize = 64 * 1024;
constexpr int largeSize = 1024 * 1024;

// Fixed counts: filling a field before each click (not timed) costs far more
// than the click, and a cheap click would make the library run it thousands
// of times, each after laying out a megabyte.
constexpr benchmark::IterationCount iterationsFor(int size)
{
    return size == largeSize ? 30 : 300;
}

MainWindow *window = nullptr;

QString fieldText(const bench::TextShape &shape, int size)
{
    return QString::fromStdU16String(shape.make(std::size_t(size)));
}

void click(benchmark::State &state, MainWindow::Tab tab, bool forward,
           const bench::TextShape &shape)
{
    window->tabStrip()->setCurrentIndex(tab);
    const tessivar::CalculatorPage *page = window->calculatorPage(tab);
    QLineEdit *input = forward ? page->amountField() : page->feeField();
    auto *button = qobject_cast<QAbstractButton *>(
        page->control(forward ? PageControl::CalculateButton : PageControl::ReverseButton));
    const QString text = fieldText(shape, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        input->setText(text);
        state.ResumeTiming();
        button->click();
    }
}

// What Qt alone spends when a click rewrites a field that holds the text:
// dropping the text and its layout for a short one.
void replace(benchmark::State &state, const bench::TextShape &shape)
{
    window->tabStrip()->setCurrentIndex(MainWindow::PropertyTab);
    QLineEdit *input = window->calculatorPage(MainWindow::PropertyTab)->amountField();
    const QString text = fieldText(shape, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        input->setText(text);
        state.ResumeTiming();
        input->setText(QStringLiteral("0"));
    }
}

// Prints as usual and keeps each result's time for the table at the end.
class TableReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            std::string name = run.benchmark_name();
            name.erase(std::min(name.find("/iterations:"), name.size())); // as registered
            microseconds[name] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> microseconds;
};

void registerBothSizes(const std::string &family, auto function, auto... arguments)
{
    for (const int size : {smallSize, largeSize}) {
        benchmark::RegisterBenchmark(family.c_str(), function, arguments...)
            ->Arg(size)
            ->Iterations(iterationsFor(size))
            ->Unit(benchmark::kMicrosecond);
    }
}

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
    for (std::size_t tab = 0; tab < pages.size(); ++tab) {
        for (const bool forward : {true, false}) {
            for (const bench::TextShape &shape : bench::textShapes) {
                if (!shape.everyPage && pages[tab].feeKind != fees::FeeKind::Property)
                    continue;
                const std::string family = std::string("click/") + pages[tab].key
                                           + (forward ? "/forward/" : "/reverse/") + shape.name;
                families.push_back(family);
                registerBothSizes(family, click, MainWindow::Tab(tab), forward, shape);
            }
        }
    }
    for (const bench::TextShape &shape : bench::textShapes)
        registerBothSizes(std::string("replace/") + shape.name, replace, shape);

    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const auto timeOf = [&](const std::string &family, int size) {
        const auto found = reporter.microseconds.find(family + "/" + std::to_string(size));
        return found == reporter.microseconds.end() ? -1.0 : found->second;
    };
    std::printf("\nwhole click (µs), for information; Qt's share: replacing the same text alone\n"
                "  %-40s %9s %9s %7s %11s\n",
                "", "64 KiB", "1 MiB", "ratio", "Qt at 1 MiB");
    for (const std::string &family : families) {
        const double small = timeOf(family, smallSize);
        const double large = timeOf(family, largeSize);
        if (small <= 0 || large <= 0)
            continue; // filtered out
        const std::string shape = family.substr(family.rfind('/') + 1);
        std::printf("  %-40s %9.1f %9.1f %7.2f %11.1f\n", family.c_str(), small, large,
                    large / small, timeOf("replace/" + shape, largeSize));
    }
    benchmark::Shutdown();
    return 0;
}
