#include "number_text.h"

#include "double_reading.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace fees {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// A Chinese input method in full-width mode types the characters of a number
// full-width: these read as their ASCII twins. Other full-width forms, and the
// ideographic full stop "。", end a number as any other character does.
char asciiTwin(char16_t c)
{
    if (c < 0x80)
        return static_cast<char>(c);
    if (c >= u'\uFF10' && c <= u'\uFF19') // ０ to ９
        return static_cast<char>('0' + (c - u'\uFF10'));
    switch (c) {
    case u'\uFF0E': return '.'; // ．
    case u'\uFF0B': return '+'; // ＋
    case u'\uFF0D': return '-'; // －
    case u'\uFF25': return 'E'; // Ｅ
    case u'\uFF45': return 'e'; // ｅ
    case u'\uFF24': return 'D'; // Ｄ
    case u'\uFF44': return 'd'; // ｄ
    case u'\uFF06': return '&'; // ＆
    case u'\uFF28': return 'H'; // Ｈ
    case u'\uFF48': return 'h'; // ｈ
    case u'\uFF2F': return 'O'; // Ｏ
    case u'\uFF4F': return 'o'; // ｏ
    default: return 0;
    }
}

// Walks a field's text one character at a time, stepping over the blanks the
// parse ignores and reading full-width forms as their ASCII twins.
class FieldScanner
{
public:
    explicit FieldScanner(std::u16string_view text)
        : m_text(text)
    {
        skipBlanks();
    }

    // The current character folded to ASCII, or 0 past the end and for any
    // character that cannot be part of a number.
    [[nodiscard]] char peek() const
    {
        if (m_pos >= m_text.size())
            return 0;
        return asciiTwin(m_text[m_pos]);
    }

    void advance()
    {
        ++m_pos;
        skipBlanks();
    }

    // Where the next character stands in the text.
    [[nodiscard]] std::size_t position() const { return m_pos; }

    [[nodiscard]] bool take(char expected)
    {
        if (peek() != expected)
            return false;
        advance();
        return true;
    }

    // Hands each digit of the run accepted by isDigit to onDigit, and
    // returns how many there were.
    template<typename IsDigit, typename OnDigit>
    std::size_t takeDigits(IsDigit isDigit, OnDigit onDigit)
    {
        std::size_t count = 0;
        for (char c = peek(); c != 0 && isDigit(c); c = peek()) {
            onDigit(c);
            advance();
            ++count;
        }
        return count;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && isFieldBlank(m_text[m_pos]))
            ++m_pos;
    }

    std::u16string_view m_text;
    std::size_t m_pos = 0;
};

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }
bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Hexadecimal digits as a non-negative whole number, correctly rounded; too
// many digits for a double give infinity rather than wrapping around.
double hexDigitsValue(const std::string &digits)
{
    if (digits.empty())
        return 0;
    return readDouble(digits, DigitBase::Hexadecimal).value_or(infinity);
}

// Regroups octal digits (3 bits each) into hexadecimal ones (4 bits each).
std::string octalToHex(const std::string &octal)
{
    static constexpr char hexChars[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(octal.size() * 3 / 4 + 1);
    const std::size_t bits = octal.size() * 3;
    int pending = static_cast<int>((4 - bits % 4) % 4); // zero bits padded on the left
    unsigned nibble = 0;
    for (char digit : octal) {
        const unsigned value = static_cast<unsigned>(digit - '0');
        for (int bit = 2; bit >= 0; --bit) {
            nibble = (nibble << 1) | ((value >> bit) & 1U);
            if (++pending == 4) {
                hex.push_back(hexChars[nibble]);
                nibble = 0;
                pending = 0;
            }
        }
    }
    return hex;
}

// A whole number's significant digits, up to a number past which its value
// is beyond any double anyway: 256 hexadecimal or 342 octal digits already
// make 2^1024. Leading zeros are not kept; digits past the limit are counted.
class SignificantDigits
{
public:
    explicit SignificantDigits(std::size_t limit)
        : m_limit(limit)
    {
    }

    void add(char digit)
    {
        if (m_digits.empty() && digit == '0')
            return;
        if (m_digits.size() < m_limit)
            m_digits.push_back(digit);
        else
            m_beyondLimit = true;
    }

    [[nodiscard]] const std::string &digits() const { return m_digits; }
    [[nodiscard]] bool beyondLimit() const { return m_beyondLimit; }

private:
    std::size_t m_limit;
    std::string m_digits;
    bool m_beyondLimit = false;
};

// Reads the digits after "&H" or "&O"; false if there are none.
bool parseRadix(FieldScanner &scanner, char radixMark, double &value)
{
    const bool hex = radixMark == 'H';
    SignificantDigits digits(hex ? 257 : 343);
    const auto add = [&digits](char digit) { digits.add(digit); };
    const std::size_t count = hex ? scanner.takeDigits(isHexDigit, add)
                                  : scanner.takeDigits(isOctalDigit, add);
    if (count == 0)
        return false;
    value = digits.beyondLimit()
                ? infinity
                : hexDigitsValue(hex ? digits.digits() : octalToHex(digits.digits()));
    return true;
}

// A decimal text that reads as out of range is either too large or
// too small for a double; its decimal exponent tells which.
double outOfRangeValue(const std::string &text)
{
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t point = text.find('.');
    const std::size_t mark = text.find('e');
    const std::size_t mantissaEnd = mark == std::string::npos ? text.size() : mark;
    const std::size_t intEnd = point == std::string::npos ? mantissaEnd : point;

    // Position of the first significant digit as a power of ten.
    std::int64_t magnitude = 0;
    std::size_t i = negative ? 1 : 0;
    while (i < intEnd && text[i] == '0')
        ++i;
    if (i < intEnd) {
        magnitude = static_cast<std::int64_t>(intEnd - i) - 1;
    } else if (point != std::string::npos) {
        std::size_t j = point + 1;
        while (j < mantissaEnd && text[j] == '0')
            ++j;
        magnitude = -static_cast<std::int64_t>(j - point);
    }

    std::int64_t exponent = 0;
    if (mark != std::string::npos) {
        std::size_t j = mark + 1;
        const bool negativeExponent = text[j] == '-';
        if (text[j] == '-' || text[j] == '+')
            ++j;
        constexpr std::int64_t saturation = std::int64_t{1} << 40;
        for (; j < text.size() && exponent < saturation; ++j)
            exponent = exponent * 10 + (text[j] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }

    if (magnitude + exponent < 0)
        return 0; // underflow: nearer to zero than any double
    return negative ? -infinity : infinity;
}

// The significant digits a decimal text's value needs, however long the text:
// any decimal number rounds to the same double as its first 800 significant
// digits followed by a non-zero digit where any later digit is non-zero.
class DecimalDigits
{
public:
    static constexpr std::size_t kept = 800;

    void addWholeDigit(char digit)
    {
        if (m_digits.empty() && digit == '0')
            return;
        if (keep(digit))
            return;
        ++m_shift; // a dropped whole digit: the kept ones stand for ten times more
    }

    void addFractionDigit(char digit)
    {
        if (m_digits.empty() && digit == '0') {
            --m_shift;
            return;
        }
        if (keep(digit))
            --m_shift;
    }

    [[nodiscard]] bool isZero() const { return m_digits.empty(); }

    // The number as [-]digits e exponent, which readDouble reads.
    [[nodiscard]] std::string text(bool negative, std::int64_t exponent) const
    {
        std::string text = negative ? "-" : "";
        text += m_digits;
        std::int64_t shift = m_shift;
        if (m_droppedNonZero) {
            text.push_back('1');
            --shift;
        }
        text.push_back('e');
        text += std::to_string(shift + exponent);
        return text;
    }

private:
    // Keeps the digit if there is room; otherwise remembers whether it was zero.
    bool keep(char digit)
    {
        if (m_digits.size() < kept) {
            m_digits.push_back(digit);
            return true;
        }
        m_droppedNonZero = m_droppedNonZero || digit != '0';
        return false;
    }

    std::string m_digits;
    std::int64_t m_shift = 0; // the power of ten the kept digits are to be scaled by
    bool m_droppedNonZero = false;
};

// An exponent's digits, saturating far beyond any double's range.
std::int64_t exponentValue(FieldScanner &scanner)
{
    constexpr std::int64_t saturation = std::int64_t{1} << 40;
    std::int64_t value = 0;
    scanner.takeDigits(isDecimalDigit, [&value](char digit) {
        if (value < saturation)
            value = value * 10 + (digit - '0');
    });
    return value;
}

// Reads [sign] digits [. digits] [E|D [sign] digits]; false if there is no
// digit. An exponent mark without digits is not read.
bool parseDecimal(FieldScanner &scanner, double &value)
{
    bool negative = false;
    if (scanner.take('-'))
        negative = true;
    else
        (void)scanner.take('+');

    DecimalDigits mantissa;
    std::size_t digits = scanner.takeDigits(isDecimalDigit,
                                            [&mantissa](char d) { mantissa.addWholeDigit(d); });
    if (scanner.peek() == '.') {
        scanner.advance();
        digits += scanner.takeDigits(isDecimalDigit,
                                     [&mantissa](char d) { mantissa.addFractionDigit(d); });
    }
    if (digits == 0)
        return false;

    std::int64_t exponent = 0;
    const char mark = upper(scanner.peek());
    if (mark == 'E' || mark == 'D') {
        // The exponent counts only if at least one digit follows its mark.
        const FieldScanner beforeMark = scanner;
        scanner.advance();
        bool negativeExponent = false;
        if (scanner.peek() == '-' || scanner.peek() == '+') {
            negativeExponent = scanner.peek() == '-';
            scanner.advance();
        }
        if (isDecimalDigit(scanner.peek())) {
            exponent = exponentValue(scanner);
            if (negativeExponent)
                exponent = -exponent;
        } else {
            scanner = beforeMark;
        }
    }
    if (mantissa.isZero()) {
        value = negative ? -0.0 : 0.0;
        return true;
    }

    const std::string text = mantissa.text(negative, exponent);
    const std::optional<double> read = readDouble(text, DigitBase::Decimal);
    value = read ? *read : outOfRangeValue(text);
    return true;
}

} // namespace

bool isFieldBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\u3000'; // ideographic space
}

FieldReading readField(std::u16string_view text)
{
    FieldScanner scanner(text);
    const FieldReading nothingRead{0, scanner.position()};
    FieldReading reading;
    if (scanner.peek() == '&') {
        scanner.advance();
        const char radixMark = upper(scanner.peek());
        if (radixMark != 'H' && radixMark != 'O')
            return nothingRead;
        scanner.advance();
        if (!parseRadix(scanner, radixMark, reading.value))
            return nothingRead;
    } else if (!parseDecimal(scanner, reading.value)) {
        return nothingRead;
    }
    reading.end = scanner.position();
    return reading;
}

double parseField(std::u16string_view text)
{
    return readField(text).value;
}

double roundHalfEven(double value)
{
    // nearbyint rounds in the current mode, which the program never changes
    // from its default, round-to-nearest-even.
    return std::nearbyint(value);
}

std::string displayField(const FieldValue &value)
{
    if (const auto *marker = std::get_if<Marker>(&value))
        return std::string(marker->text);

    const double number = std::get<double>(value);
    if (!std::isfinite(number))
        return std::string(outOfRangeText);
    if (number == 0)
        return "0"; // also for negative zero

    std::array<char, 32> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                         std::chars_format::general, 15);
    return std::string(buffer.data(), end);
}

} // namespace fees
