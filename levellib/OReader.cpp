#include "levellib/OFormat.h"

#include "gamedata/CleanLines.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"
#include "levellib/ObjectList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zotel {

namespace {

using Tokens = std::vector<std::string_view>;

std::string_view tokenAt(const Tokens& tokens, std::size_t index)
{
    return index < tokens.size() ? tokens[index] : std::string_view{};
}

// The fields of a CLASS line after the class word, in the order the file
// writes them.
enum Field { Data, X, Y, Z, Pitch, Yaw, Roll, Diff, FieldCount };
constexpr std::array<std::string_view, FieldCount> kFieldLabels = {
    "DATA:", "X:", "Y:", "Z:", "PCH:", "YAW:", "ROL:", "DIFF:"};

// The values of a CLASS line. Every token with a colon is a label; a value
// may be glued to it ("Y:-4"). A known label names its field, which keeps its
// first value (further values, "extra fields", are ignored); a label without
// a value leaves its field absent. An unknown label ("FOO: 7") names no
// field, so the fields after it stay in their places; it is kept with its
// values as written, to go back into the file (up to kMaxUnknown bytes of
// whole tokens, so that the line written back stays within the line length
// the readers take). A colon with nothing before it is no label at all: after
// a known label it is skipped, after an unknown one it is kept as written.
struct ClassFields {
    static constexpr std::size_t kMaxUnknown = 1024;

    std::array<std::string_view, FieldCount> values{};
    std::array<bool, FieldCount> present{};
    std::string unknown; // "FOO: 7 BAR: 1", tokens joined by one blank

    ClassFields(const Tokens& tokens, std::size_t first)
    {
        constexpr int kNoLabel = -1;
        constexpr int kUnknownLabel = FieldCount;
        int current = kNoLabel;
        bool unknownFull = false;
        for (std::size_t t = first; t < tokens.size(); ++t) {
            std::string_view token = tokens[t];
            std::size_t colon = token.find(':');
            if (colon == 0) {
                if (current != kUnknownLabel) {
                    token.remove_prefix(1);
                    if (token.empty())
                        continue;
                }
            } else if (colon != std::string_view::npos) {
                std::string_view label = token.substr(0, colon + 1);
                current = kUnknownLabel;
                for (std::size_t f = 0; f < FieldCount; ++f) {
                    if (equalsIgnoringCase(label, kFieldLabels[f]))
                        current = static_cast<int>(f);
                }
                if (current != kUnknownLabel) {
                    token.remove_prefix(colon + 1);
                    if (token.empty())
                        continue;
                }
            }
            if (current == kUnknownLabel) {
                unknownFull = unknownFull || unknown.size() + 1 + token.size() > kMaxUnknown;
                if (unknownFull)
                    continue;
                if (!unknown.empty())
                    unknown.push_back(' ');
                unknown.append(token);
            } else if (current != kNoLabel && !present[static_cast<std::size_t>(current)]) {
                values[static_cast<std::size_t>(current)] = token;
                present[static_cast<std::size_t>(current)] = true;
            }
        }
    }
};

class OReader {
public:
    explicit OReader(ObjectList& list) : list_(list) {}

    void dispatch(std::string& line)
    {
        // The version line: "O 1.1", "O 1.0", ...
        if (startsWithIgnoringCase(line, "O "))
            return;
        glueLabel(line);
        // Logic lines, most of a file, need no tokens.
        if (isKeywordLine(line))
            splitTokens(line, tokens_);
        else
            tokens_.clear();
        if (startsWithIgnoringCase(line, "LEVELNAME")) {
            if (tokens_.size() > 1)
                list_.setName(tokens_[1]);
        } else if (startsWithIgnoringCase(line, "PODS") || startsWithIgnoringCase(line, "SPRS")
            || startsWithIgnoringCase(line, "FMES") || startsWithIgnoringCase(line, "SOUNDS")) {
            // count lines
        } else if (startsWithIgnoringCase(line, "POD:")) {
            resourceLine(list_.pods, 4);
        } else if (startsWithIgnoringCase(line, "SPR:")) {
            resourceLine(list_.sprites, 4);
        } else if (startsWithIgnoringCase(line, "FME:")) {
            resourceLine(list_.frames, 4);
        } else if (startsWithIgnoringCase(line, "SOUND:")) {
            resourceLine(list_.sounds, 6);
        } else if (startsWithIgnoringCase(line, "OBJECTS")) {
            // count line
        } else if (startsWithIgnoringCase(line, "CLASS:")) {
            classLine();
        } else if (line.find(':') != std::string::npos) {
            // Logic lines before the first object have no object to go to.
            if (list_.objectCount() > 0)
                list_.objectAt(static_cast<std::int64_t>(list_.objectCount()) - 1)->addLogicLine(line);
        }
        // Anything else, "SEQ" and "SEQEND" among it, carries nothing.
    }

private:
    static bool isKeywordLine(std::string_view line)
    {
        static constexpr std::string_view kKeywords[] = {"LEVELNAME", "POD:", "SPR:", "FME:", "SOUND:", "CLASS:"};
        for (std::string_view keyword : kKeywords) {
            if (startsWithIgnoringCase(line, keyword))
                return true;
        }
        return false;
    }

    // "class : sprite" is a CLASS line as "class: sprite" is, and so for the
    // resource lines: the blanks before the colon go. Otherwise such a line
    // would be read as a logic line whose key, written back as "CLASS:",
    // would read as a new object the next time.
    static void glueLabel(std::string& line)
    {
        static constexpr std::string_view kLabels[] = {"CLASS", "POD", "SPR", "FME", "SOUND"};
        std::size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0 || line[colon - 1] != ' ')
            return;
        std::size_t end = line.find_last_not_of(' ', colon - 1);
        if (end == std::string::npos)
            return;
        std::string_view word = std::string_view(line).substr(0, end + 1);
        for (std::string_view label : kLabels) {
            if (equalsIgnoringCase(word, label)) {
                line.erase(end + 1, colon - end - 1);
                return;
            }
        }
    }

    // "POD: NAME" or "POD:NAME". A line without a name still holds its place
    // in the table: objects' DATA values count every line, so dropping it
    // would move each later entry to the index of the one before it. The
    // empty entry is written back as the blank line it was.
    void resourceLine(ResourceTable& table, std::size_t labelLength)
    {
        std::string_view name = tokens_[0].substr(labelLength);
        if (name.empty())
            name = tokenAt(tokens_, 1);
        table.add(name);
    }

    void classLine()
    {
        LevelObject& object = *list_.addObject();
        std::string_view word = tokens_[0].substr(6);
        std::size_t next = 1;
        if (word.empty()) {
            word = tokenAt(tokens_, 1);
            // A label in place of the word: the class word is missing.
            if (word.find(':') != std::string_view::npos)
                word = {};
            else
                next = 2;
        }
        object.objectClass = objectClassFromWord(word);

        ClassFields fields(tokens_, next);
        const auto& v = fields.values;
        if (ResourceTable* table = list_.tableFor(object.objectClass))
            object.data = table->at(parseInt(v[Data]));
        object.x = parseFloat(v[X]);
        object.y = parseFloat(v[Y]);
        object.z = parseFloat(v[Z]);
        object.pitch = parseFloat(v[Pitch]);
        object.yaw = parseFloat(v[Yaw]);
        object.roll = parseFloat(v[Roll]);
        // Without a DIFF value the object keeps the default, every difficulty.
        if (fields.present[Diff])
            object.difficulty = parseInt(v[Diff]);
        object.unknownFields = std::move(fields.unknown);
    }

    ObjectList& list_;
    Tokens tokens_;
};

} // namespace

bool readObjects(ObjectList& list, GameFile& source)
{
    list.clear();
    OReader reader(list);
    return forEachCleanLine(source, [&reader](std::string& line) { reader.dispatch(line); });
}

bool readObjectsFile(ObjectList& list, const std::string& path)
{
    GameFile file;
    file.openLoose(path);
    return readObjects(list, file);
}

} // namespace zotel
