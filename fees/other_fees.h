#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every fee of the regulation's 第十三条 and 第十四条, by kind, reckoned in
// exact decimals to the fen. The kinds, their articles and their figures
// are data (texts/texts.json); this reads them and reckons.
namespace fees {

// What halves an acceptance fee (第十三条's kinds only).
enum class Halving {
    None,
    Mediation,    // 第十五条: 以调解方式结案或者当事人申请撤诉
    Simplified,   // 第十六条: 适用简易程序
    Counterclaim, // 第十八条: 反诉或者有独立请求权的第三人的请求，合并审理
};

// Which amount an acceptance fee is reckoned on.
enum class Instance {
    First,   // the claim
    Appeal,  // 第十七条: the part of the first judgment appealed
    Retrial, // 第十九条: the part of the judgment contested
};

// By the names the page and the tools use: "" (none), "mediation",
// "simplified", "counterclaim"; "" (first instance), "appeal", "retrial".
[[nodiscard]] std::optional<Halving> halvingNamed(std::string_view name);
[[nodiscard]] std::optional<Instance> instanceNamed(std::string_view name);

// One calculation of the other-fees calculator. Texts are UTF-8 as typed:
// an amount is plain decimal digits with at most two places (fen), blanks
// around it allowed; anything else is refused with a message.
struct OtherFeeRequest
{
    std::string_view kind; // a kind's id, e.g. "personality"
    bool reverse = false;  // the amount behind `fee` instead of the fee of `amount`
    std::string_view amount;
    std::string_view fee;
    std::string_view localFee; // the fee per case the local standard fixes, within the range; empty: none
    Halving halving = Halving::None;
    Instance instance = Instance::First;
    std::string_view previousAmount; // 第二十一条: the amount before it was raised or lowered; empty: none
};

struct OtherFeeResult
{
    // Non-empty where no figure could be reckoned: why, in one sentence.
    // Then every other text is empty.
    std::string error;
    std::string amount; // forward: the amount as read; reverse: the amount reckoned
    std::string fee;    // forward: "850", "52.5", or a range "850至1250"; reverse: the fee as read
    // The reckoning, one step a line, each naming its article.
    std::string explanation;
    // What the user must be told beside the figure: a fee no schedule
    // charges, a figure rounded. Empty where there is nothing.
    std::string warning;
};

[[nodiscard]] OtherFeeResult calculateOtherFee(const OtherFeeRequest &request);

// The kinds, as the data lists them, for a page to offer.
struct OtherFeeKindInfo
{
    std::string_view id;
    std::string_view group;
    std::string_view name;
    bool takesAmount;
    bool reversible;
};
[[nodiscard]] std::span<const OtherFeeKindInfo> otherFeeKinds();

} // namespace fees
