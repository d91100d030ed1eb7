// Time per calculation of the fee rules, the same source built natively and
// to WebAssembly: fees::calculate over a fixed set of inputs, typed ones and
// a pasted text of 64 Ki digits, on all four pages in both directions.
// Prints, per set, the median over repetitions of the nanoseconds per
// calculation:
//   calculation-bench            "typed NS" and "pasted NS", one a line
//   calculation-bench --cases    the inputs as JSON, for the engine.js timing
#include "fees/calculation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Case
{
    fees::FeeKind kind;
    fees::Direction direction;
    std::u16string amount;
    std::u16string fee;
};

struct Set
{
    const char *name;
    std::vector<Case> cases;
};

constexpr const char *pageKeys[] = {"divorce", "property", "enforcement", "preservation"};
constexpr fees::FeeKind kinds[] = {fees::FeeKind::Divorce, fees::FeeKind::Property,
                                   fees::FeeKind::Enforcement, fees::FeeKind::Preservation};
constexpr int repetitions = 9;

// The texts read: an amount for the fee, or a fee for the amount.
Set makeSet(const char *name, const std::vector<std::u16string> &texts)
{
    Set set{name, {}};
    for (fees::FeeKind kind : kinds) {
        for (const std::u16string &text : texts) {
            set.cases.push_back({kind, fees::Direction::Forward, text, u""});
            set.cases.push_back({kind, fees::Direction::Reverse, u"", text});
        }
    }
    return set;
}

std::vector<Set> makeSets()
{
    // What people type or paste from a judgment: whole yuan, fen, blanks
    // around, full-width digits, and words after the number.
    const std::vector<std::u16string> typed = {
        u"8000", u"50", u"250000", u"1234567.89", u"  3500000 ", u"１２００００", u"98000元整",
    };
    // A long paste: the parse reads all 64 Ki digits.
    const std::vector<std::u16string> pasted = {std::u16string(64 * 1024, u'7')};
    return {makeSet("typed", typed), makeSet("pasted", pasted)};
}

std::size_t runOnce(const Set &set)
{
    std::size_t written = 0;
    for (const Case &c : set.cases) {
        const fees::FieldTexts shown = fees::calculate(c.kind, c.direction, c.amount, c.fee);
        written += shown.amount.size() + shown.fee.size() + shown.amountExplanation.size()
                 + shown.feeExplanation.size();
    }
    return written;
}

volatile std::size_t sink;

double nanosecondsPerCalculation(const Set &set)
{
    using clock = std::chrono::steady_clock;
    // About 0.2 s a repetition, so that the clock's grain does not count.
    auto start = clock::now();
    sink = runOnce(set);
    const double once = std::chrono::duration<double>(clock::now() - start).count();
    const long rounds = std::max(1L, long(0.2 / std::max(once, 1e-9)));
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r) {
        start = clock::now();
        for (long i = 0; i < rounds; ++i)
            sink = sink + runOnce(set);
        const std::chrono::duration<double, std::nano> elapsed = clock::now() - start;
        times.push_back(elapsed.count() / double(rounds * long(set.cases.size())));
    }
    std::nth_element(times.begin(), times.begin() + repetitions / 2, times.end());
    return times[repetitions / 2];
}

void printJsonString(const std::u16string &text)
{
    std::putchar('"');
    for (char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7f && unit != u'"' && unit != u'\\')
            std::putchar(char(unit));
        else
            std::printf("\\u%04x", unsigned(unit));
    }
    std::putchar('"');
}

void printCases(const std::vector<Set> &sets)
{
    std::printf("{");
    for (std::size_t s = 0; s < sets.size(); ++s) {
        std::printf("%s\"%s\": [", s ? ", " : "", sets[s].name);
        for (std::size_t i = 0; i < sets[s].cases.size(); ++i) {
            const Case &c = sets[s].cases[i];
            std::printf("%s{\"page\": \"%s\", \"direction\": \"%s\", \"amount\": ", i ? ", " : "",
                        pageKeys[int(c.kind)],
                        c.direction == fees::Direction::Forward ? "forward" : "reverse");
            printJsonString(c.amount);
            std::printf(", \"fee\": ");
            printJsonString(c.fee);
            std::printf("}");
        }
        std::printf("]");
    }
    std::printf("}\n");
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<Set> sets = makeSets();
    if (argc > 1 && std::strcmp(argv[1], "--cases") == 0) {
        printCases(sets);
        return 0;
    }
    for (const Set &set : sets)
        std::printf("%s %.1f\n", set.name, nanosecondsPerCalculation(set));
    return 0;
}
