// The shared text path of every reader: lines from a GameFile, cleaned,
// split into tokens and converted to numbers. Checks that the reader always
// moves forward and keeps to its limit, that cleaned lines are trimmed, and
// that numbers written back read as the same text.

#include "gamedata/GameFile.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zotel;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks a line limit, small ones included, so that cut
    // lines are common.
    std::size_t limit = size > 0 ? 1 + data[0] % 80 : GameFile::kLineLimit;
    if (size > 0 && data[0] >= 160)
        limit = GameFile::kLineLimit;

    GameFile file;
    file.openMemory("fuzz.txt", std::vector<std::uint8_t>(data, data + size));
    check(file.begin());
    bool inBlockComment = false;
    std::string line;
    std::vector<std::string_view> tokens;
    while (!file.atEnd()) {
        std::size_t before = file.position();
        check(file.readLine(line, limit));
        check(file.position() > before);
        check(line.size() <= limit);
        check(line.find_first_of("\r\n") == std::string::npos);

        std::size_t rawSize = line.size();
        // The rest of an information line ("#%!") is kept as it is.
        bool informationLine = line.find("#%!") != std::string::npos;
        cleanLine(line, inBlockComment);
        check(line.size() <= rawSize);
        if (!line.empty())
            check(line.front() != ' ' && line.back() != ' ');
        if (!informationLine)
            check(line.find_first_of("\x1a\t") == std::string::npos);

        splitTokens(line, tokens);
        for (std::string_view token : tokens) {
            check(!token.empty());
            check(token.find_first_of(" \t") == std::string_view::npos);
            std::int32_t integer = parseInt(token);
            check(parseInt(formatInt(integer)) == integer);
            float value = parseFloat(token);
            check(std::isfinite(value));
            for (int decimals : {2, 4}) {
                std::string text = formatFixed(value, decimals);
                check(formatFixed(parseFloat(text), decimals) == text);
            }
        }
    }
    check(!file.readLine(line, limit));
    return 0;
}
