// Test support: runs calculations given as JSON lines on standard input and
// answers each with the two field texts, as JSON lines on standard output.
//   {"page": "property", "direction": "forward", "amount": "150000", "fee": ""}
//   -> {"amount":"150000","fee":"3300"}
// By default it calls the fee rules the pages call; with --gui it types into
// the real main window on the offscreen platform and clicks its buttons.
// With --explain (not with --gui) each answer also has the two explanations,
// "amountExplanation" and "feeExplanation", and the "warning", each empty
// where there is none.
// A request for page "other" is one of the browser edition's other-fees
// calculator, answered from the fee rules whatever the options:
//   {"page": "other", "kind": "personality", "direction": "forward", "amount": "150000",
//    "fee": "", "local": "", "halving": "", "instance": "", "previous": ""}
//   -> {"amount":"150000","fee":"850至1250","explanation":"…","warning":"","error":""}
#include "fees/other_fees.h"
#include "ui/main_window.h"
#include "ui/pages/calculator_page_descriptor.h"
#include "ui/startup.h"
#include "ui/tab_strip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace {

using tessivar::CalculatorPageDescriptor;

// One accepted line, with its page already looked up. Both calculating functions take it, so the
// two modes start from the same data.
struct Request
{
    // Index in calculatorPages(), used as the index in the tab strip as well, so the two must keep
    // the same order.
    int tab;
    // Points to an entry of calculatorPages() and is not owned. It is set in each request that
    // readRequest returns, since an unknown page is refused.
    const CalculatorPageDescriptor *page;
    fees::Direction direction;
    QString amount;
    QString fee;
};

// Reads one request, or says in `error` why the line is not one.
std::optional<Request> readRequest(const std::string &line, QString &error)
{
    QJsonParseError parseError{};
    // fromRawData wraps the line's bytes without copying them, so the line must stay unchanged
    // until the parse is done.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(line.data(), qsizetype(line.size())), &parseError);
    // Valid JSON that is not an object, such as an array, has no parse error of its own, so it
    // gets a message of ours.
    if (!document.isObject()) {
        error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                             : QStringLiteral("not an object");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // A missing field counts as empty, but a number is refused: toString() would turn 150000
    // without quotes into an empty text and the answer would be for no amount.
    for (const char *key : {"amount", "fee"}) {
        if (object.contains(QLatin1String(key)) && !object.value(QLatin1String(key)).isString()) {
            error = QStringLiteral("%1 must be a string").arg(QLatin1String(key));
            return std::nullopt;
        }
    }

    // Forward is the starting value, so the check further down only has to switch to Reverse or
    // refuse. The tab and page stay unset until the key is found.
    Request request{-1, nullptr, fees::Direction::Forward,
                    object.value(QLatin1String("amount")).toString(),
                    object.value(QLatin1String("fee")).toString()};
    const QString page = object.value(QLatin1String("page")).toString();
    const auto pages = tessivar::calculatorPages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (page == QLatin1String(pages[i].key)) {
            request.tab = int(i);
            request.page = &pages[i];
        }
    }
    if (!request.page) {
        error = QStringLiteral("unknown page: %1").arg(page);
        return std::nullopt;
    }
    const QString direction = object.value(QLatin1String("direction")).toString();
    if (direction == QLatin1String("reverse")) {
        request.direction = fees::Direction::Reverse;
    } else if (direction != QLatin1String("forward")) {
        error = QStringLiteral("unknown direction: %1").arg(direction);
        return std::nullopt;
    }
    return request;
}

// The answer to a request for the other-fees calculator; none for another page.
std::optional<QJsonObject> otherFeeAnswer(const std::string &line)
{
    // The line is parsed here on its own. Broken JSON gives an empty object, so it counts as
    // another page and is left for readRequest to report.
    const QJsonObject object = QJsonDocument::fromJson(
        QByteArray::fromRawData(line.data(), qsizetype(line.size()))).object();
    if (object.value(QLatin1String("page")).toString() != QLatin1String("other"))
        return std::nullopt;
    // A missing field or one that is not a string becomes empty here, without the type error that
    // readRequest gives.
    const auto text = [&](const char *key) { return object.value(QLatin1String(key)).toString().toStdString(); };
    const std::string kind = text("kind");
    const std::string amount = text("amount");
    const std::string fee = text("fee");
    const std::string local = text("local");
    const std::string previous = text("previous");
    const std::string direction = text("direction");
    const auto halving = fees::halvingNamed(text("halving"));
    const auto instance = fees::instanceNamed(text("instance"));
    // This returns an answer rather than none: with none, main would pass the line on to
    // readRequest, which reads requests for the pages in calculatorPages().
    if (!halving || !instance || (direction != "forward" && direction != "reverse"))
        return QJsonObject{{"error", QStringLiteral("unknown direction, halving or instance")}};
    const fees::OtherFeeResult result = fees::calculateOtherFee(
        {kind, direction == "reverse", amount, fee, local, *halving, *instance, previous});
    return QJsonObject{{"amount", QString::fromStdString(result.amount)},
                       {"fee", QString::fromStdString(result.fee)},
                       {"explanation", QString::fromStdString(result.explanation)},
                       {"warning", QString::fromStdString(result.warning)},
                       {"error", QString::fromStdString(result.error)}};
}

// Hands both field texts and the direction to the fee rules, as UTF-16 in and UTF-8 out. The
// explanations are added only on request, so that the plain answer has the same two keys as the
// one from the window.
QJsonObject calculateDirectly(const Request &request, bool explain)
{
    const fees::FieldTexts shown = fees::calculate(request.page->feeKind, request.direction,
                                                   request.amount.toStdU16String(),
                                                   request.fee.toStdU16String());
    QJsonObject answer{{"amount", QString::fromStdString(shown.amount)},
                       {"fee", QString::fromStdString(shown.fee)}};
    if (explain) {
        answer.insert("amountExplanation", QString::fromStdString(shown.amountExplanation));
        answer.insert("feeExplanation", QString::fromStdString(shown.feeExplanation));
        answer.insert("warning", QString::fromStdString(shown.warning));
    }
    return answer;
}

// The same window serves all requests, so the tab is chosen and both fields are overwritten each
// time; nothing of an earlier answer may remain in them.
QJsonObject calculateInWindow(tessivar::MainWindow &window, const Request &request)
{
    window.tabStrip()->setCurrentIndex(request.tab);
    auto *amount = window.findChild<QLineEdit *>(QLatin1String(request.page->amountField));
    auto *fee = window.findChild<QLineEdit *>(QLatin1String(request.page->feeField));
    const char *buttonName = request.direction == fees::Direction::Forward
                                 ? request.page->calculateButton
                                 : request.page->reverseButton;
    auto *button = window.findChild<QAbstractButton *>(QLatin1String(buttonName));
    // A control that is not found by its object name fails this request only; the next line is
    // still answered.
    if (!amount || !fee || !button)
        return {{"error", QStringLiteral("page controls not found")}};
    amount->setText(request.amount);
    fee->setText(request.fee);
    // The fields are read right after this call, so the page must have written its results by the
    // time click() returns.
    button->click();
    return {{"amount", amount->text()}, {"fee", fee->text()}};
}

} // namespace

int main(int argc, char *argv[])
{
    bool gui = false;
    bool explain = false;
    for (int i = 1; i < argc; ++i) {
        gui = gui || std::string(argv[i]) == "--gui";
        explain = explain || std::string(argv[i]) == "--explain";
    }
    // Refused before any input is read, with 2 as the exit code, so a caller gets no answers that
    // lack the explanations it asked for.
    if (gui && explain) {
        std::fputs("fee-probe: --explain answers from the fee rules, not with --gui\n", stderr);
        return 2;
    }
    // This must come before QApplication, which picks its platform when it is constructed. A
    // platform the caller has set is kept.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    // Declared after app so that it is destroyed before it, as widgets must be.
    std::unique_ptr<tessivar::MainWindow> window;
    if (gui)
        window = tessivar::showMainWindow();

    std::string line;
    while (std::getline(std::cin, line)) {
        // Blank lines get no answer, so a caller that matches answers to requests by position must
        // not count them.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        QString error;
        QJsonObject answer;
        // Other-fees requests are taken out first and never reach the window, even with --gui.
        if (const std::optional<QJsonObject> other = otherFeeAnswer(line)) {
            answer = *other;
        } else if (const std::optional<Request> request = readRequest(line, error)) {
            answer = gui ? calculateInWindow(*window, *request)
                         : calculateDirectly(*request, explain);
        } else {
            answer = {{"error", error}};
        }
        // Compact form escapes line breaks inside strings, so an answer takes exactly one line.
        const QByteArray out = QJsonDocument(answer).toJson(QJsonDocument::Compact);
        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
        std::fputc('\n', stdout);
        // Output to a pipe is buffered in blocks; without the flush a caller that waits for one
        // answer before sending the next request would hang.
        std::fflush(stdout);
    }
    return 0;
}
