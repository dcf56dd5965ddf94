// The logic sequence of an object: typing of key-colon-value lines and the
// sequence as text.

#include "levellib/ObjectList.h"

#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"

#include <algorithm>
#include <utility>

namespace zotel {

namespace {

constexpr std::string_view kIntegerKeys[] = {"FLAGS", "NUM_TERMINATE", "MAX_ALIVE"};
// The list holds "DEALY", not "DELAY": a DELAY line is typed by its value
// like any other key, which keeps it exactly as written.
constexpr std::string_view kFloatKeys[] = {"D_PITCH", "D_YAW", "D_ROLL", "RADIUS", "HEIGHT", "FRAME_RATE", "DEALY",
    "INTERVAL", "MIN_DIST", "MAX_DIST", "WANDER_TIME"};
constexpr std::string_view kTextKeys[] = {"LOGIC", "TYPE", "VUE", "VUE_APPEND", "MASTER"};

template <std::size_t N>
bool isOneOf(std::string_view key, const std::string_view (&keys)[N])
{
    for (std::string_view k : keys) {
        if (equalsIgnoringCase(key, k))
            return true;
    }
    return false;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// An optional sign and digits, nothing else, within 32 bits: parseInt gives
// back exactly this number (beyond 32 bits it would keep the low bits).
bool isWholeInteger(std::string_view text, bool allowPlus)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || (allowPlus && text[i] == '+'))) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return false;
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return false;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > limit)
            return false;
    }
    return negative || magnitude < limit;
}

// An optional minus, digits with at most one point, at least one digit.
bool isPlainDecimal(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    std::size_t end = skipDigits(text, i);
    bool digits = end > i;
    if (end < text.size() && text[end] == '.') {
        std::size_t fraction = skipDigits(text, end + 1);
        digits = digits || fraction > end + 1;
        end = fraction;
    }
    return digits && end == text.size();
}

// isPlainDecimal, also with a plus sign or an exponent.
bool isDecimalNumber(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    std::size_t exponent = text.find_first_of("eE");
    if (exponent == std::string_view::npos)
        return isPlainDecimal(text);
    std::string_view power = text.substr(exponent + 1);
    if (!power.empty() && (power[0] == '+' || power[0] == '-'))
        power.remove_prefix(1);
    return isPlainDecimal(text.substr(0, exponent)) && !power.empty() && skipDigits(power, 0) == power.size();
}

// A decimal number that reads back as itself once stored in a 32-bit float
// and written with two decimals: "1.5" and "2.500" do, "1.234" (1.23), a
// value beyond a float's precision or range, and "1e-5" (0.00) do not.
bool keepsItsValueAsFloat(std::string_view text)
{
    // The common case needs no formatting: up to six digits, at most two of
    // them after the point, are held closely enough by a float (FLT_DIG is 6)
    // for two decimals to give the number back.
    std::size_t point = text.find('.');
    if (text.find_first_of("eE") == std::string_view::npos && std::count_if(text.begin(), text.end(), isDigit) <= 6
        && (point == std::string_view::npos || text.size() - point - 1 <= 2))
        return true;
    std::string written;
    appendFixed(written, parseFloat(text), 2);
    return parseDouble(written) == parseDouble(text);
}

// A byte that cleanLine does more with than keep it.
bool needsCleaning(char c)
{
    return c == '#' || c == '/' || c == '\t' || c == '\r' || c == '\n' || c == 26;
}

} // namespace

LogicProperty::LogicProperty(std::string keyText, std::string text)
    : key(std::move(keyText)), valueType(Type::Text), textValue(std::move(text))
{
}

LogicProperty LogicProperty::fromKeyValue(std::string_view keyText, std::string_view value)
{
    LogicProperty property;
    property.key = std::string(keyText);
    auto typed = [&property, value](Type type) {
        property.valueType = type;
        property.parseValue(value);
        return property;
    };
    if (equalsIgnoringCase(value, "TRUE") || equalsIgnoringCase(value, "FALSE"))
        return typed(Type::Boolean);
    if (isOneOf(keyText, kIntegerKeys)) {
        if (value.empty() || isWholeInteger(value, true))
            return typed(Type::Integer);
        return typed(Type::Text);
    }
    if (isOneOf(keyText, kFloatKeys)) {
        if (value.empty() || (isDecimalNumber(value) && keepsItsValueAsFloat(value)))
            return typed(Type::Float);
        return typed(Type::Text);
    }
    if (isOneOf(keyText, kTextKeys))
        return typed(Type::Text);
    if (value.empty())
        return typed(Type::Integer);
    if (value.find_first_not_of("-0123456789") == std::string_view::npos)
        return typed(isWholeInteger(value, false) ? Type::Integer : Type::Text);
    if (isPlainDecimal(value) && keepsItsValueAsFloat(value))
        return typed(Type::Float);
    return typed(Type::Text);
}

void LogicProperty::parseValue(std::string_view text)
{
    switch (valueType) {
    case Type::Float:
        floatValue = parseFloat(text);
        break;
    case Type::Integer:
        intValue = parseInt(text);
        break;
    case Type::Boolean:
        boolValue = !text.empty() && (text[0] == 't' || text[0] == 'T');
        break;
    case Type::Text:
    default:
        textValue = std::string(text);
        break;
    }
}

void LogicProperty::appendFormatted(std::string& out) const
{
    switch (valueType) {
    case Type::Float:
        appendFixed(out, floatValue, 2);
        break;
    case Type::Integer:
        appendInt(out, intValue);
        break;
    case Type::Boolean:
        out.append(boolValue ? "TRUE" : "FALSE");
        break;
    case Type::Text:
    default:
        out.append(textValue);
        break;
    }
}

std::string LogicProperty::format() const
{
    std::string out;
    appendFormatted(out);
    return out;
}

bool LogicProperty::operator==(const LogicProperty& other) const
{
    if (key != other.key || valueType != other.valueType)
        return false;
    switch (valueType) {
    case Type::Float:
        return floatValue == other.floatValue;
    case Type::Integer:
        return intValue == other.intValue;
    case Type::Boolean:
        return boolValue == other.boolValue;
    case Type::Text:
    default:
        return textValue == other.textValue;
    }
}

void LevelObject::addLogicLine(std::string_view line)
{
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    // Each half is cleaned on its own, as a line of its own would be. A
    // half without comment marks, tabs or line ends (every half of a line
    // the readers cleaned already) only loses its surrounding blanks.
    auto clean = [](std::string_view half, std::string& scratch) {
        if (std::none_of(half.begin(), half.end(), needsCleaning)) {
            std::size_t first = half.find_first_not_of(' ');
            if (first == std::string_view::npos)
                return std::string_view{};
            return half.substr(first, half.find_last_not_of(' ') - first + 1);
        }
        scratch.assign(half);
        bool inComment = false;
        cleanLine(scratch, inComment);
        return std::string_view(scratch);
    };
    std::string keyScratch;
    std::string valueScratch;
    std::string_view key = clean(line.substr(0, colon), keyScratch);
    std::string_view value = clean(line.substr(colon + 1), valueScratch);
    logic.push_back(LogicProperty::fromKeyValue(key, value));
}

void LevelObject::setLogicText(std::string_view text)
{
    logic.clear();
    bool inBlockComment = false;
    std::string piece;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (raw.empty())
            continue;
        piece.assign(raw);
        cleanLine(piece, inBlockComment);
        if (equalsIgnoringCase(piece, "SEQ") || equalsIgnoringCase(piece, "SEQEND"))
            continue;
        addLogicLine(piece);
    }
}

std::string LevelObject::logicText() const
{
    if (logic.empty())
        return "\n";
    std::string out = "\t\tSEQ\n";
    for (const LogicProperty& property : logic) {
        out.append("\t\t\t");
        out.append(property.key);
        out.append(":\t");
        property.appendFormatted(out);
        out.push_back('\n');
    }
    out.append("\t\tSEQEND\n");
    return out;
}

const LogicProperty* LevelObject::property(std::string_view key) const
{
    for (const LogicProperty& p : logic) {
        if (equalsIgnoringCase(p.key, key))
            return &p;
    }
    return nullptr;
}

void LevelObject::setDifficulty(bool easy, bool medium, bool hard)
{
    if (easy && medium && hard)
        difficulty = -3;
    else if (easy && medium && !hard)
        difficulty = -2;
    else if (easy && !medium && !hard)
        difficulty = -1;
    else if (!easy && medium && hard)
        difficulty = 2;
    else if (!easy && !medium && hard)
        difficulty = 3;
}

} // namespace zotel
