/*
 * Reads a typed sum of money into plain digits, or gives the message that refuses it. Text that is
 * already a plain number, or a marker, goes back unchanged; anything else loses its currency
 * prefix and goes to the Arabic or the Chinese reader, chosen by its first character. The readers
 * take what they understand off the front of a shared view, so whatever is left at the end shows
 * that the text was not an amount. Failure travels as a message in Parsed, and each step has to
 * check it before touching the value.
 */
#include "written_amount.h"

#include "exact_decimal.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

namespace fees {

namespace {

// An amount of 10^15 yuan or more is beyond what the fields show to the yuan.
constexpr std::size_t mostWholeDigits = 15;
constexpr std::size_t mostFractionDigits = 8; // of a number before 万 or 亿
constexpr std::size_t mostDigits = 18;        // what a 64-bit exact decimal holds
constexpr long long tenThousand = 10000;
constexpr long long hundredMillion = 100000000;
// One more than the largest number of mostWholeDigits digits, and the figure named in tooLarge:
// the three have to change together.
constexpr long long limit = 1000000000000000; // 10^15

const std::string notAnAmount = "不是金额：请写数字，如 150000、15万、1,500,000 或 壹拾伍万元整";
const std::string tooLarge = "过大：本页计算不足1000万亿元的金额";
const std::string tooManyDigits = "的位数过多：小数最多8位，整数和小数合计最多18位";
const std::string ambiguous = "中“万”“千”“百”之后的数字省略了单位，可能有歧义，请写全，如“一万五千”";
const std::string badGrouping = "的分节号位置不对：从个位起每三位一节，如 1,500,000";

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000' || c == u'\u00a0'
           || c == u'\u2009' || c == u'\u202f';
}

// The spaces here are blanks too. readArabicNumber tells the two roles apart by what follows: in
// "1 500" the space groups, in "150 元" it ends the number.
bool isGroupSeparator(char16_t c)
{
    return c == u',' || c == u'，' || c == u' ' || c == u'\u2009' || c == u'\u202f' || c == u'\u00a0';
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// 0-9 for an ASCII or full-width digit, else -1.
int arabicDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'０' && c <= u'９')
        return c - u'０';
    return -1;
}

// The value is the position in the table, so the order of the entries matters. Everyday and formal
// forms share an entry; -1 for any other character.
int chineseDigit(char16_t c)
{
    constexpr std::u16string_view digits[] = {u"零〇", u"一壹", u"二贰两", u"三叁", u"四肆",
                                              u"五伍", u"六陆", u"七柒", u"八捌", u"九玖"};
    for (int d = 0; d < 10; ++d) {
        if (digits[d].find(c) != std::u16string_view::npos)
            return d;
    }
    return -1;
}

// The units that fall within one section of four digits; 0 means the character is none of them.
long long chineseUnit(char16_t c)
{
    if (c == u'十' || c == u'拾')
        return 10;
    if (c == u'百' || c == u'佰')
        return 100;
    if (c == u'千' || c == u'仟')
        return 1000;
    return 0;
}

// The units that close a section and multiply all of it; 0 means the character is neither.
long long bigUnit(char16_t c)
{
    if (c == u'万' || c == u'萬')
        return tenThousand;
    if (c == u'亿' || c == u'億')
        return hundredMillion;
    return 0;
}

// Shortens the view only on a match, so a failed try leaves the text as it was for the next one.
bool consume(std::u16string_view &text, std::u16string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes one prefix at most: after "元" a second "元" stays in the text and gets it refused.
bool consumeAny(std::u16string_view &text, std::initializer_list<std::u16string_view> prefixes)
{
    for (std::u16string_view prefix : prefixes) {
        if (consume(text, prefix))
            return true;
    }
    return false;
}

// Either error is empty and value is set, or error says why and value is empty. Callers
// dereference value on the strength of an empty error.
struct Parsed
{
    std::optional<ExactDecimal> value;
    std::string error;
};

Parsed refusal(const std::string &why)
{
    return {std::nullopt, why};
}

// A plain number the fee rules read as typed: [+-]digits[.digits], ASCII.
bool isPlainNumber(std::u16string_view text)
{
    if (!text.empty() && (text.front() == u'+' || text.front() == u'-'))
        text.remove_prefix(1);
    const std::size_t point = text.find(u'.');
    const std::u16string_view whole = text.substr(0, point);
    const std::u16string_view fraction = point == std::u16string_view::npos ? u"" : text.substr(point + 1);
    const auto digits = [](std::u16string_view part) {
        for (char16_t c : part) {
            if (c < u'0' || c > u'9')
                return false;
        }
        // An empty part fails, so "5.", ".5" and a lone sign are not plain numbers.
        return !part.empty();
    };
    return digits(whole) && (point == std::u16string_view::npos || digits(fraction));
}

// "<" or ">" directly before an unsigned plain number, as in ">150000". The length is checked
// first, which makes text[1] valid.
bool isMarker(std::u16string_view text)
{
    return text.size() > 1 && (text.front() == u'<' || text.front() == u'>') && isPlainNumber(text.substr(1))
           && text[1] != u'+' && text[1] != u'-';
}

// Whole digits without sign, fraction or leading zeros: "-000150.5" has 3, "0.5" has none.
std::size_t wholeDigits(std::u16string_view plain)
{
    if (!plain.empty() && (plain.front() == u'+' || plain.front() == u'-'))
        plain.remove_prefix(1);
    plain = plain.substr(0, plain.find(u'.'));
    const std::size_t first = plain.find_first_not_of(u'0');
    return first == std::u16string_view::npos ? 0 : plain.size() - first;
}

// One number of Arabic digits, grouped by threes or not, with its fraction.
Parsed readArabicNumber(std::u16string_view &text, bool &hasFraction)
{
    long long units = 0;
    std::size_t wholeCount = 0;
    std::size_t groupLength = 0;
    bool grouped = false;
    while (!text.empty()) {
        const int digit = arabicDigit(text.front());
        if (digit >= 0) {
            // Leading zeros do not count towards the size limit, though they do count towards the
            // length of their group.
            if (wholeCount > 0 || digit > 0)
                ++wholeCount;
            // Refusing here, before the digit is added, keeps units below 10^15; with the later
            // limit of 18 digits in all it stays below 10^18, which a long long holds.
            if (wholeCount > mostWholeDigits)
                return refusal(tooLarge);
            units = units * 10 + digit;
            ++groupLength;
            text.remove_prefix(1);
            continue;
        }
        // A separator counts as grouping only where a digit follows it.
        if (isGroupSeparator(text.front()) && text.size() > 1 && arabicDigit(text[1]) >= 0) {
            // The first group may have one to three digits, each later one exactly three.
            // "1500,000" fails at its comma with a group of 4, "1,50,000" at its second comma with
            // a group of 2.
            if (grouped ? groupLength != 3 : (groupLength == 0 || groupLength > 3))
                return refusal(badGrouping);
            grouped = true;
            groupLength = 0;
            text.remove_prefix(1);
            continue;
        }
        break;
    }
    // The last group has no separator after it to trigger the check above: "1,50" is caught here.
    if (grouped && groupLength != 3)
        return refusal(badGrouping);
    int places = 0;
    hasFraction = false;
    if (!text.empty() && (text.front() == u'.' || text.front() == u'．')) {
        text.remove_prefix(1);
        while (!text.empty() && arabicDigit(text.front()) >= 0) {
            if (++places > int(mostFractionDigits) || wholeCount + std::size_t(places) > mostDigits)
                return refusal(tooManyDigits);
            units = units * 10 + arabicDigit(text.front());
            text.remove_prefix(1);
        }
        if (places == 0)
            return refusal(notAnAmount);
        hasFraction = true;
    }
    // The digits were gathered without the point, so "12.5" is 125 units at 1 place.
    return {ExactDecimal::fromUnits(units, places), {}};
}

// Arabic numbers, each with 亿 or 万 after it or none, the units falling:
// "3亿5000万", "12.5万", "1,500,000".
Parsed readArabic(std::u16string_view &text)
{
    // In "3亿5000万" the second part must be below 10^8 / 10^4 = 10000, and 5000 is. A last part
    // without a unit counts in yuan: "15万3000" gives 153000, while "15万20000" is refused. A blank
    // between parts ends the loop, and the caller then refuses the rest.
    ExactDecimal total;
    long long lastUnit = 0; // none yet
    bool fractionSeen = false;
    while (!text.empty() && arabicDigit(text.front()) >= 0) {
        if (fractionSeen)
            return refusal(notAnAmount); // "1.5亿2000万": a fraction only in the last part
        bool hasFraction = false;
        const Parsed number = readArabicNumber(text, hasFraction);
        if (!number.error.empty())
            return number;
        fractionSeen = hasFraction;
        long long unit = 1;
        if (!text.empty() && bigUnit(text.front()) > 0) {
            unit = bigUnit(text.front());
            text.remove_prefix(1);
        }
        // Each part below the unit of the part before it: "3亿5000万", not "3亿50000万".
        if (lastUnit != 0 && (unit >= lastUnit || *number.value >= ExactDecimal::whole(lastUnit / unit)))
            return refusal(notAnAmount);
        lastUnit = unit;
        total = total + *number.value * ExactDecimal::whole(unit);
    }
    if (lastUnit == 0)
        return refusal(notAnAmount);
    return {total, {}};
}

// Chinese numerals: "壹拾伍万", "一百二十万零五百", "十五万", "贰仟".
Parsed readChineseWhole(std::u16string_view &text)
{
    // Traced for "一百二十万零五百": 100 + 20 makes group 120, 万 moves it to tenThousands and clears
    // group, 五百 makes group 500, and the sum is 120 × 10000 + 500 = 1200500.
    long long total = 0;   // 亿 and above
    long long tenThousands = 0;
    long long group = 0;   // below 万
    int pending = -1;      // a digit not yet given its unit
    long long lastUnit = tenThousand;
    bool afterZero = false;
    bool afterBigUnit = false;     // the last character was 百, 千, 万 or 亿
    bool pendingOmitsUnit = false; // "一万五": 五 stands for 五千, or for 五
    bool seenTenThousand = false;
    bool seenHundredMillion = false;
    bool any = false;
    while (!text.empty()) {
        const char16_t c = text.front();
        if (const int digit = chineseDigit(c); digit >= 0) {
            if (pending >= 0)
                return refusal(notAnAmount); // "一二": no unit between
            if (digit == 0) {
                afterZero = true;
            } else {
                // "一万五" may mean 15000 or 10005, so it is marked; "一万零五" is plainly 10005. After 十
                // nothing is marked, since "二十五" can only be 25.
                pendingOmitsUnit = afterBigUnit && !afterZero;
                pending = digit;
            }
            afterBigUnit = false;
        } else if (const long long unit = chineseUnit(c); unit > 0) {
            long long times = pending;
            if (times < 0) {
                // Only 十 may stand without a digit, and only at the start of a section or after 零:
                // "一百十" is refused.
                if (unit != 10 || (group != 0 && !afterZero))
                    return refusal(notAnAmount);
                times = 1; // "十五万": ten
            }
            // Units have to fall within a section, so "一百二千" is refused.
            if (unit >= lastUnit)
                return refusal(notAnAmount);
            group += times * unit;
            lastUnit = unit;
            pending = -1;
            afterZero = false;
            afterBigUnit = unit > 10;
        } else if (const long long big = bigUnit(c); big > 0) {
            // "三百五万" could be 350万 or 305万.
            if (pending >= 0 && pendingOmitsUnit)
                return refusal(ambiguous);
            // A digit directly before the big unit counts as ones: "十五万" has 10 + 5 = 15 in group.
            group += std::max(pending, 0);
            pending = -1;
            if (big == tenThousand) {
                if (group == 0 || seenTenThousand)
                    return refusal(notAnAmount);
                tenThousands = group;
                seenTenThousand = true;
            } else {
                // Everything read so far is multiplied, including a 万 part: "一万亿" has 1 × 10000 +
                // 0 = 10000 here.
                const long long below = tenThousands * tenThousand + group;
                if (below == 0 || seenHundredMillion)
                    return refusal(notAnAmount);
                total = below;
                tenThousands = 0;
                // Allows one more 万 below the 亿, as in "一万亿五千万".
                seenTenThousand = false;
                seenHundredMillion = true;
            }
            group = 0;
            // A new section starts, in which 千 is allowed again.
            lastUnit = tenThousand;
            afterZero = false;
            afterBigUnit = true;
        } else {
            break;
        }
        any = true;
        text.remove_prefix(1);
    }
    if (!any)
        return refusal(notAnAmount);
    if (pending >= 0 && pendingOmitsUnit)
        return refusal(ambiguous);
    // Each section is at most 9999, so this stays below 10^8 and cannot run into the 亿 part.
    const long long belowHundredMillion = tenThousands * tenThousand + group + std::max(pending, 0);
    // total below 10^7 亿 keeps the sum below 10^15.
    if (total >= limit / hundredMillion)
        return refusal(tooLarge);
    return {ExactDecimal::whole(total) * ExactDecimal::whole(hundredMillion)
                + ExactDecimal::whole(belowHundredMillion),
            {}};
}

// 角 and 分 after 元: "伍角", "零伍分", "叁角陆分".
std::optional<ExactDecimal> readJiaoFen(std::u16string_view &text)
{
    ExactDecimal fraction;
    // 角 is tried before 分, and either may be absent. The text moves on only when digit and mark
    // both fit, so a stray 零 is left for the caller to refuse. "叁角陆分" adds 3 at one place and 6 at
    // two: 0.36.
    for (const auto &[mark, places] : {std::pair{u'角', 1}, std::pair{u'分', 2}}) {
        std::u16string_view rest = text;
        consume(rest, u"零");
        if (rest.size() >= 2 && chineseDigit(rest[0]) > 0 && rest[1] == mark) {
            fraction = fraction + ExactDecimal::fromUnits(chineseDigit(rest[0]), places);
            text = rest.substr(2);
        }
    }
    return fraction;
}

Parsed readPeopleWritten(std::u16string_view text)
{
    if (consume(text, u"人民币"))
        text = trimmed(text);
    if (consumeAny(text, {u"￥", u"¥"}))
        text = trimmed(text);
    if (text.empty())
        return refusal(notAnAmount);

    Parsed read;
    if (arabicDigit(text.front()) >= 0) {
        read = readArabic(text);
        // Allows "150 元"; the Chinese branch does not trim, so a blank after its numerals gets the
        // text refused.
        text = trimmed(text);
    } else {
        read = readChineseWhole(text);
    }
    if (!read.error.empty())
        return read;
    if (consumeAny(text, {u"元", u"圆"})) {
        // readJiaoFen returns a value even when it finds nothing; a shorter text is the sign that
        // it read something.
        const std::size_t before = text.size();
        const std::optional<ExactDecimal> fraction = readJiaoFen(text);
        if (text.size() != before)
            read.value = *read.value + *fraction;
    }
    consumeAny(text, {u"整", u"正"});
    // Anything left over refuses the whole text, so "150元左右" is not quietly read as 150.
    if (!text.empty())
        return refusal(notAnAmount);
    // The digit limit in readArabicNumber looks at a number before its unit: "20000000亿" has only
    // 8 digits but comes to 2 × 10^15.
    if (!read.value->isExact() || *read.value >= ExactDecimal::whole(limit))
        return refusal(tooLarge);
    return read;
}

// Narrows each unit to one byte, which is right only for ASCII. Both callers pass text that
// isMarker or isPlainNumber has accepted.
std::string ascii(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

} // namespace

AmountReading readWrittenAmount(std::u16string_view typed)
{
    const std::u16string_view text = trimmed(typed);
    if (text.empty())
        return {{}, {}, "没有填写"};
    if (isMarker(text))
        return {ascii(text), {}, {}};
    // Has to come before readPeopleWritten, which knows no signs and would refuse "-5". Full-width
    // digits are not plain, so they are rewritten with a note.
    if (isPlainNumber(text)) {
        if (wholeDigits(text) > mostWholeDigits)
            return {{}, {}, tooLarge};
        return {ascii(text), {}, {}};
    }
    const Parsed read = readPeopleWritten(text);
    if (!read.error.empty())
        return {{}, {}, read.error};
    const std::string digits = read.value->text();
    return {digits, "读作 " + digits + "元", {}};
}

} // namespace fees
