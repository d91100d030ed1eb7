// The fees of 第十三条 and 第十四条 by kind: a fee per case (fixed, or
// within a range the local standard fixes), a cumulative scale on an
// amount, a share of a scale, a cap, and what 第十五条 to 第二十一条 change.
// Every figure is an exact decimal; only the last one is rounded to the fen,
// and the explanation says so.
#include "other_fees.h"

#include "breakdown.h"
#include "fee_kinds_data.h"
#include "plain_amount.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace fees {

namespace {

// Decimal places of a fen, a hundredth of a yuan. Shares that do not divide, the final fee and an
// amount reckoned back are rounded to this.
constexpr int fenPlaces = 2;

std::string yuan(ExactDecimal amount)
{
    return amount.text() + "元";
}

// Half has its own word; any other share is spelt as a fraction, so 1 and 3 give "的1/3".
std::string shareText(const OtherFeeKind &kind)
{
    if (kind.shareNumerator == 1 && kind.shareDenominator == 2)
        return "减半";
    return "的" + std::to_string(kind.shareNumerator) + "/" + std::to_string(kind.shareDenominator);
}

// Returns a pointer into the data table rather than a copy, or nullptr for an unknown id, which
// settingsOf turns into a refusal.
const OtherFeeKind *kindOf(std::string_view id)
{
    const auto found = std::ranges::find(data::kinds, id, &OtherFeeKind::id);
    return found == std::end(data::kinds) ? nullptr : &*found;
}

// The comparison is strict: equal ends mean a fixed fee, and two zeros mean no fee per case, so
// neither counts as a range.
bool hasRange(const OtherFeeKind &kind)
{
    return kind.perCaseFrom < kind.perCaseTo;
}

// The fee of one amount, before it is rounded: the low and high ends of a
// range, or one figure twice; and the steps that reach it.
struct Reckoning
{
    ExactDecimal low;
    ExactDecimal high;
    std::vector<std::string> steps;
    // Set by the share step of reckon, not by the final rounding. forward needs it because a share
    // already rounded to the fen looks unchanged when it is rounded again.
    bool rounded = false; // a share was rounded to the fen
};

// What the scale gives an amount: its base up to the first bound, and the
// share of each bracket above it.
ExactDecimal scaleValue(const FeeScale &scale, ExactDecimal amount, std::vector<std::string> *steps)
{
    FeeBreakdown breakdown;
    // The sum starts at the base, so the bracket shares are added on top of it. An amount within
    // the first bound reaches no bracket and pays the base alone.
    breakdown.sum = ExactDecimal::whole(scale.base);
    addShareSteps(breakdown, amount, scale.shares);
    // A null `steps` asks for the value only, with no wording.
    if (steps) {
        const std::string upTo = "不超过" + boundText(ExactDecimal::whole(scale.upTo)) + "元的，";
        steps->push_back(upTo + (scale.base > 0 ? "每件交纳" + yuan(ExactDecimal::whole(scale.base)) : "不另行交纳"));
        steps->insert(steps->end(), breakdown.steps.begin(), breakdown.steps.end());
        // Without bracket steps the base line already states the whole sum, so a total would only
        // repeat it.
        if (!breakdown.steps.empty())
            steps->push_back("合计 " + yuan(breakdown.sum));
    }
    return breakdown.sum;
}

// For a fixed fee the local figure is not looked at. For a range, the wording depends on whether a
// figure was given and on whether the provinces set it.
std::string perCaseStep(const OtherFeeKind &kind, std::optional<ExactDecimal> local)
{
    const std::string from = yuan(ExactDecimal::whole(kind.perCaseFrom));
    if (!hasRange(kind))
        return "每件交纳" + from;
    std::string step = "每件交纳" + from + "至" + yuan(ExactDecimal::whole(kind.perCaseTo));
    if (local)
        return step + (kind.localStandard ? "，本地标准每件 " + yuan(*local) + "（第十三条末款）" : "，本页按每件 " + yuan(*local) + "计");
    return step + (kind.localStandard ? "，具体数额以本地标准为准（第十三条末款）" : "，具体数额在此幅度内确定");
}

std::string halvingStep(Halving halving)
{
    switch (halving) {
    case Halving::Mediation:
        return "以调解方式结案或者当事人申请撤诉的，减半交纳（第十五条）";
    case Halving::Simplified:
        return "适用简易程序审理的，减半交纳（第十六条）";
    case Halving::Counterclaim:
        return "反诉或者有独立请求权的第三人的请求合并审理的，该请求按其自身数额计算，减半交纳（第十八条）";
    case Halving::None:
        break;
    }
    return {};
}

std::string rangeText(ExactDecimal low, ExactDecimal high)
{
    return low == high ? low.text() : low.text() + "至" + high.text();
}

// The fee of `amount` (none: the kind takes none, or it was left out), with
// the local figure of a range where one was given.
Reckoning reckon(const OtherFeeKind &kind, std::optional<ExactDecimal> amount,
                 std::optional<ExactDecimal> local, Halving halving)
{
    // The order of the stages matters: fee per case, scale, share, cap, then halving. reverse
    // undoes the same stages from the other end, so a change of order here must be matched there.
    Reckoning reckoning;
    ExactDecimal low;
    ExactDecimal high;
    if (kind.perCaseFrom > 0) {
        reckoning.steps.push_back(perCaseStep(kind, local));
        // A local figure replaces both ends, so the range becomes one figure and low == high from
        // here on. Without one, both ends are carried through every later stage.
        low = local.value_or(ExactDecimal::whole(kind.perCaseFrom));
        high = local.value_or(ExactDecimal::whole(kind.perCaseTo));
    }
    if (kind.scale) {
        ExactDecimal byScale;
        if (amount) {
            reckoning.steps.push_back(std::string(kind.amountName) + " " + yuan(*amount) + "：");
            byScale = scaleValue(*kind.scale, *amount, &reckoning.steps);
        } else {
            // With no amount given, only the scale's base is charged. The share and the cap below
            // still apply to it.
            byScale = ExactDecimal::whole(kind.scale->base);
            reckoning.steps.push_back("未填" + std::string(kind.amountName) + "，"
                                      + (kind.scale->base > 0 ? "每件交纳" + yuan(byScale) : "不另行交纳"));
        }
        low = low + byScale;
        high = high + byScale;
        if (kind.shareDenominator != 1) {
            // First tries the division with one decimal place more than the product has, then
            // multiplies back to see whether anything was lost. Half of 100.25 gives 50.125, which
            // is exact. A third of 100 gives 33.3, and 33.3 × 3 = 99.9 is not 100, so the result
            // is 33.33 and `rounded` is set.
            const auto share = [&](ExactDecimal whole) {
                // Exact where the share divides (a half always does), else
                // to the fen, before any cap is weighed.
                const ExactDecimal times = whole * ExactDecimal::whole(kind.shareNumerator);
                const ExactDecimal exact = times.dividedBy(kind.shareDenominator, times.places() + 1);
                if (exact * ExactDecimal::whole(kind.shareDenominator) == times)
                    return exact;
                reckoning.rounded = true;
                return times.dividedBy(kind.shareDenominator, fenPlaces);
            };
            // Kept because `low` is overwritten next, while the step shows the figure before the
            // share.
            const ExactDecimal before = low;
            low = share(low);
            high = share(high);
            reckoning.steps.push_back("按上述标准" + shareText(kind) + "交纳：" + yuan(before) + " × "
                                      + std::to_string(kind.shareNumerator) + "/"
                                      + std::to_string(kind.shareDenominator) + (reckoning.rounded ? " ≈ " : " = ")
                                      + yuan(low) + (reckoning.rounded ? "（四舍五入到分）" : ""));
        }
        // Testing the high end is enough, since the low end is never above it. With a cap of 5000,
        // a range of 4000 to 6000 becomes 4000 to 5000, and 5500 to 6000 becomes 5000 twice.
        if (kind.cap > 0 && high > ExactDecimal::whole(kind.cap)) {
            low = std::min(low, ExactDecimal::whole(kind.cap));
            high = ExactDecimal::whole(kind.cap);
            reckoning.steps.push_back("但最多不超过" + boundText(high) + "元，交纳 " + yuan(high));
        }
    }
    // Halving comes after the cap, so a fee held at a cap of 5000 becomes 2500. The step is
    // written before the two ends are changed because it shows both the full and the halved
    // figures.
    if (halving != Halving::None) {
        reckoning.steps.push_back(halvingStep(halving) + "：" + yuan(low) + " ÷ 2 = " + yuan(low.half())
                                  + (low == high ? "" : "，" + yuan(high) + " ÷ 2 = " + yuan(high.half())));
        low = low.half();
        high = high.half();
    }
    reckoning.low = low;
    reckoning.high = high;
    return reckoning;
}

// The instance changes no figure; it only adds a sentence on which amount to enter. A kind without
// an amount, or a first instance, gives an empty text, which callers leave out.
std::string instanceStep(const OtherFeeKind &kind, Instance instance)
{
    if (kind.amountName.empty())
        return {};
    switch (instance) {
    case Instance::Appeal:
        return "上诉的，按不服一审判决部分的上诉请求数额交纳（第十七条）";
    case Instance::Retrial:
        return "再审的，按不服原判决部分的再审请求数额交纳（第十九条）";
    case Instance::First:
        break;
    }
    return {};
}

std::string headline(const OtherFeeKind &kind)
{
    return std::string(kind.fullName) + "（" + std::string(kind.article) + std::string(kind.item) + "）：";
}

// Puts each step on its own line. A step ending in "：" introduces the lines after it and gets no
// further mark; the last step ends with "。" and the others with "；".
std::string joined(const std::string &head, const std::vector<std::string> &steps)
{
    std::string text = head;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string &step = steps[i];
        text += "\n" + step;
        if (!step.ends_with("："))
            text += i + 1 == steps.size() ? "。" : "；";
    }
    return text;
}

// Only the error is filled in. Partial results are dropped, so a refusal never carries a figure,
// an explanation or a warning.
OtherFeeResult refused(std::string why)
{
    OtherFeeResult result;
    result.error = std::move(why);
    return result;
}

const std::string tooLarge = "数额过大，无法精确计算";

// What is common to both directions: the kind, and what the request may
// change of its fee.
struct Settings
{
    // Null only when `error` is set, so `error` must be checked before this is dereferenced.
    const OtherFeeKind *kind = nullptr;
    std::optional<ExactDecimal> local;
    std::string error;
};

Settings settingsOf(const OtherFeeRequest &request)
{
    Settings settings;
    settings.kind = kindOf(request.kind);
    // Must come first, as the checks below all read the kind.
    if (!settings.kind) {
        settings.error = "没有这一种费用";
        return settings;
    }
    const OtherFeeKind &kind = *settings.kind;
    // Halving and a later instance are refused for application fees rather than silently ignored.
    if (!kind.acceptanceFee && (request.halving != Halving::None || request.instance != Instance::First)) {
        settings.error = "减半交纳和上诉、再审只适用于案件受理费（第十五条至第十九条）";
        return settings;
    }
    // Text in a field the kind does not use is refused too, so that nobody believes it was
    // counted. The same goes for the former amount below.
    if (!hasRange(kind) && !readPlainAmount(request.localFee, {}).blank()) {
        settings.error = "此项费用没有每件交纳的幅度，不必填写每件交纳的数额";
        return settings;
    }
    if (!(kind.acceptanceFee && !kind.amountName.empty()) && !readPlainAmount(request.previousAmount, {}).blank()) {
        settings.error = "变更前的请求数额只适用于按数额交纳的案件受理费（第二十一条）";
        return settings;
    }
    // Both ends of the range are allowed. A blank field is no error: `local` stays empty, forward
    // then answers with a range, and reverse asks for the figure.
    if (hasRange(kind)) {
        const PlainAmount local = readPlainAmount(request.localFee, "每件交纳的数额");
        const ExactDecimal from = ExactDecimal::whole(kind.perCaseFrom);
        const ExactDecimal to = ExactDecimal::whole(kind.perCaseTo);
        if (!local.error.empty())
            settings.error = local.error;
        else if (local.value && (*local.value < from || *local.value > to))
            settings.error = "每件交纳的数额应在" + yuan(from) + "至" + yuan(to) + "之间";
        settings.local = local.value;
    }
    return settings;
}

OtherFeeResult forward(const OtherFeeRequest &request, const Settings &settings)
{
    const OtherFeeKind &kind = *settings.kind;
    std::optional<ExactDecimal> amount;
    std::optional<ExactDecimal> previous;
    // For a kind that takes no amount, the amount text is not read and the result's amount stays
    // empty.
    if (!kind.amountName.empty()) {
        const PlainAmount read = readPlainAmount(request.amount, kind.amountName);
        if (!read.error.empty())
            return refused(read.error);
        // A blank amount passes only where the data says when it may be left out; reckon then
        // charges the base.
        if (read.blank() && kind.amountOptional.empty())
            return refused("请填写" + std::string(kind.amountName));
        amount = read.value;
        // For other kinds settingsOf has already refused a former amount that was filled in.
        if (kind.acceptanceFee) {
            const PlainAmount before = readPlainAmount(request.previousAmount, "变更前的请求数额");
            if (!before.error.empty())
                return refused(before.error);
            previous = before.value;
        }
    }

    Reckoning reckoning = reckon(kind, amount, settings.local, request.halving);
    // reckon has already listed its steps, so this one is put in at the front to be read first.
    if (const std::string step = instanceStep(kind, request.instance); !step.empty())
        reckoning.steps.insert(reckoning.steps.begin(), step);
    // The one rounding of the final fee. Everything before it is exact, except a share that did
    // not divide.
    const ExactDecimal low = reckoning.low.roundedTo(fenPlaces);
    const ExactDecimal high = reckoning.high.roundedTo(fenPlaces);
    if (!low.isExact() || !high.isExact())
        return refused(tooLarge);

    OtherFeeResult result;
    // Covers both places where rounding can happen and decides the warning. The extra step below
    // is only for the final rounding, since a rounded share has said so in its own step.
    const bool rounded = reckoning.rounded || low != reckoning.low || high != reckoning.high;
    if (low != reckoning.low || high != reckoning.high)
        reckoning.steps.push_back("四舍五入到分：" + rangeText(reckoning.low, reckoning.high) + "元 ≈ "
                                  + rangeText(low, high) + "元");
    reckoning.steps.push_back(std::string(kind.acceptanceFee ? "应交纳案件受理费 " : "应交纳申请费 ")
                              + rangeText(low, high) + "元");
    if (previous) {
        // The former amount goes through the same local figure and halving, so the two fees differ
        // only by the amount.
        const Reckoning before = reckon(kind, previous, settings.local, request.halving);
        // Both fees are rounded before subtracting, so the difference agrees with the figures
        // shown. For an open range the low ends are compared.
        const ExactDecimal difference = low - before.low.roundedTo(fenPlaces);
        if (!difference.isExact())
            return refused(tooLarge);
        const std::string reckoned = "变更前的请求数额 " + yuan(*previous) + " 应交纳 "
                                     + rangeText(before.low.roundedTo(fenPlaces), before.high.roundedTo(fenPlaces))
                                     + "元；";
        // The sign picks the case: 80 now against 50 before means 30 more to pay. With 50 now
        // against 80 before the difference is −30, and it is taken from zero to show a refund of
        // 30.
        if (difference > ExactDecimal())
            reckoning.steps.push_back(reckoned + "增加诉讼请求数额的，按增加后的数额计算补交（第二十一条（一））：应补交 "
                                      + yuan(difference));
        else if (difference < ExactDecimal())
            reckoning.steps.push_back(reckoned + "在法庭调查终结前减少诉讼请求数额的，按减少后的数额计算退还（第二十一条（二））：应退还 "
                                      + yuan(ExactDecimal() - difference));
        else
            reckoning.steps.push_back(reckoned + "变更前后的案件受理费相同，不补交也不退还（第二十一条）");
    }
    result.amount = amount ? amount->text() : std::string();
    result.fee = rangeText(low, high);
    result.explanation = joined(headline(kind), reckoning.steps);
    if (rounded)
        result.warning = "费用除不尽的部分已四舍五入到分，以法院收费为准。";
    return result;
}

// The scale's value at each bracket's lower bound.
std::vector<ExactDecimal> valuesAtBounds(const FeeScale &scale)
{
    // Entry i is the value at shares[i].above, and the last bracket has no upper bound to add.
    // With base 50, 25‰ above 10000 and 20‰ above 100000, the values are 50 and 50 + 90000 × 0.025
    // = 2300.
    std::vector<ExactDecimal> values{ExactDecimal::whole(scale.base)};
    for (std::size_t i = 0; i + 1 < scale.shares.size(); ++i) {
        const ExactDecimal part = ExactDecimal::whole(scale.shares[i + 1].above - scale.shares[i].above);
        values.push_back(values.back() + part * ExactDecimal::perMille(scale.shares[i].perMille));
    }
    return values;
}

// Finds an amount that leads to the given fee by undoing reckon backwards: halving, share, fee per
// case, then the bracket of the scale. The fee is first checked against the cap and the least
// possible fee.
OtherFeeResult reverse(const OtherFeeRequest &request, const Settings &settings)
{
    const OtherFeeKind &kind = *settings.kind;
    if (!kind.scale)
        return refused("此项费用按件交纳，与数额无关，不能反算");
    // An open range would leave the part to subtract unknown, so one figure is required.
    if (hasRange(kind) && !settings.local) {
        return refused("反算需要每件交纳的具体数额：请填写" + yuan(ExactDecimal::whole(kind.perCaseFrom)) + "至"
                       + yuan(ExactDecimal::whole(kind.perCaseTo)) + "之间的数额");
    }
    const PlainAmount read = readPlainAmount(request.fee, "费用");
    if (!read.error.empty())
        return refused(read.error);
    if (read.blank())
        return refused("请填写费用");
    const ExactDecimal fee = *read.value;
    OtherFeeResult result;
    std::vector<std::string> steps;
    if (const std::string step = instanceStep(kind, request.instance); !step.empty())
        steps.push_back(step);
    steps.push_back("费用 " + yuan(fee));

    // `whole` is the fee before halving. The cap and the least fee are compared with it, not with
    // `fee`, because reckon halves last.
    ExactDecimal whole = fee;
    if (request.halving != Halving::None) {
        whole = fee * ExactDecimal::whole(2);
        steps.push_back(halvingStep(request.halving) + "，减半前为 " + yuan(whole));
    }
    const FeeScale &scale = *kind.scale;
    const ExactDecimal perCase = settings.local.value_or(ExactDecimal::whole(kind.perCaseFrom));
    const ExactDecimal cap = ExactDecimal::whole(kind.cap);
    // The least fee the kind can give: the fee per case and the base, times the share, rounded to
    // the fen as forward rounds. No amount leads to anything lower.
    const ExactDecimal least = (perCase + ExactDecimal::whole(scale.base)) * ExactDecimal::whole(kind.shareNumerator);
    const auto leastFee = least.dividedBy(kind.shareDenominator, fenPlaces);
    if (kind.cap > 0 && whole > cap)
        return refused(std::string(kind.name) + "最多不超过" + yuan(cap) + "，没有数额交纳 " + yuan(whole));
    if (whole < leastFee)
        return refused(std::string(kind.name) + "每件最少交纳" + yuan(leastFee) + "，没有数额交纳 " + yuan(whole));

    // Back through the share and the fee per case, to what the scale gives.
    ExactDecimal target = whole;
    if (kind.shareDenominator != 1) {
        // Multiplies before dividing and keeps at least the places already there, so a share such
        // as 1/3 is undone without a further loss.
        target = whole * ExactDecimal::whole(kind.shareDenominator);
        target = target.dividedBy(kind.shareNumerator, std::max(target.places(), fenPlaces));
        steps.push_back("按上述标准" + shareText(kind) + "交纳，全额为 " + yuan(target));
        // Tests whether 1/denominator ends as a decimal: 1/2 multiplies back to 1, while 1/3 cut
        // at 18 places does not. In the second case the full fee is not unique: 100 gives 33.33,
        // but 33.33 × 3 is 99.99.
        if (ExactDecimal::whole(1).dividedBy(kind.shareDenominator, 18) * ExactDecimal::whole(kind.shareDenominator)
            != ExactDecimal::whole(1)) {
            result.warning = "费用是" + std::to_string(kind.shareNumerator) + "/" + std::to_string(kind.shareDenominator)
                             + "四舍五入到分的结果，得出同一费用的全额可在" + std::to_string(kind.shareDenominator)
                             + "分的幅度内；本页按费用的" + std::to_string(kind.shareDenominator) + "倍反算。";
        }
    }
    // What remains is the scale's part alone, which can be compared with the values at the bounds.
    if (perCase > ExactDecimal()) {
        target = target - perCase;
        steps.push_back("减去每件交纳的 " + yuan(perCase) + "，按比例交纳的部分为 " + yuan(target));
    }

    const std::vector<ExactDecimal> values = valuesAtBounds(scale);
    const std::string amountName(kind.amountName);
    ExactDecimal amount;
    // Every amount up to the first bound pays the same, so the bound itself is written. This
    // branch also guards the search below, which relies on the first value being under the target.
    if (target <= values.front()) {
        amount = ExactDecimal::whole(scale.upTo);
        steps.push_back(amountName + "不超过" + boundText(amount) + "元的，费用都是 " + yuan(fee) + "：本页写入 "
                        + yuan(amount));
    } else {
        std::size_t i = values.size() - 1;
        // Equality moves down a bracket, so a target equal to a bound's value gives that bound.
        // With values 50 and 2300, a target of 2300 uses the first bracket: 2250 × 1000 ÷ 25 =
        // 90000, plus 10000 is 100000.
        while (values[i] >= target)
            --i;
        const ShareBracket &bracket = scale.shares[i];
        const ExactDecimal above = ExactDecimal::whole(bracket.above);
        const ExactDecimal excess = (target - values[i]) * ExactDecimal::whole(1000);
        const ExactDecimal part = excess.dividedBy(bracket.perMille, fenPlaces);
        // Multiplying back shows whether the rounding lost anything: 1000 ÷ 9 gives 111.11, and
        // 111.11 × 9 = 999.99, so it is marked as approximate.
        const bool exact = part * ExactDecimal::whole(bracket.perMille) == excess;
        amount = above + part;
        steps.push_back(amountName + bracketText(above, boundOf(scale.shares, i + 1)) + "：" + boundText(above)
                        + " + (" + target.text() + " − " + values[i].text() + ") ÷ " + rateText(bracket.perMille)
                        + (exact ? " = " : " ≈ ") + yuan(amount) + (exact ? "" : "（四舍五入到分）"));
        // Appended, because the warning about the share may already be there.
        if (!exact)
            result.warning += "反算的数额除不尽，已四舍五入到分。";
        // At the cap larger amounts pay the same fee, so the text says that the amount found is
        // only the lower end.
        if (kind.cap > 0 && whole == cap)
            steps.push_back(amountName + "不少于此数的，费用都是最高额 " + yuan(cap));
    }
    if (!amount.isExact() || !target.isExact())
        return refused(tooLarge);
    result.amount = amount.text();
    // The fee as it was read, not one recomputed from the amount found.
    result.fee = fee.text();
    result.explanation = joined(headline(kind), steps);
    return result;
}

// The kinds as a page lists them, made once from the data.
std::vector<OtherFeeKindInfo> kindInfos()
{
    std::vector<OtherFeeKindInfo> infos;
    // The last flag tells whether the kind has a scale, which reverse requires.
    for (const OtherFeeKind &kind : data::kinds)
        infos.push_back({kind.id, kind.group, kind.name, !kind.amountName.empty(), kind.scale != nullptr});
    return infos;
}

} // namespace

// A name outside the table gives nullopt rather than None, so a caller can tell a mistyped setting
// from no halving.
std::optional<Halving> halvingNamed(std::string_view name)
{
    constexpr std::array<std::pair<std::string_view, Halving>, 4> names{{
        {"", Halving::None},
        {"mediation", Halving::Mediation},
        {"simplified", Halving::Simplified},
        {"counterclaim", Halving::Counterclaim},
    }};
    const auto found = std::ranges::find(names, name, &std::pair<std::string_view, Halving>::first);
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Instance> instanceNamed(std::string_view name)
{
    constexpr std::array<std::pair<std::string_view, Instance>, 3> names{{
        {"", Instance::First},
        {"appeal", Instance::Appeal},
        {"retrial", Instance::Retrial},
    }};
    const auto found = std::ranges::find(names, name, &std::pair<std::string_view, Instance>::first);
    return found == names.end() ? std::nullopt : std::optional(found->second);
}

OtherFeeResult calculateOtherFee(const OtherFeeRequest &request)
{
    const Settings settings = settingsOf(request);
    // Must precede both directions, which dereference the kind without checking it.
    if (!settings.error.empty())
        return refused(settings.error);
    return request.reverse ? reverse(request, settings) : forward(request, settings);
}

std::span<const OtherFeeKindInfo> otherFeeKinds()
{
    // Built on the first call and kept for the rest of the program, so the returned span stays
    // valid after the function returns.
    static const std::vector<OtherFeeKindInfo> infos = kindInfos();
    return infos;
}

} // namespace fees
