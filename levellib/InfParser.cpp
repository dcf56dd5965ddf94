// Reading INF text into the item model: only ITEM, SEQ, CLASS, CLIENT and
// TARGET lines matter here; every other statement lives only in the text.

#include "levellib/InfScript.h"

#include "gamedata/CleanLines.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"

#include <string>
#include <string_view>
#include <vector>

namespace zotel {

namespace {

using Tokens = std::vector<std::string_view>;

constexpr std::string_view kLabels[] = {"ITEM:", "NAME:", "NUM:", "CLASS:"};

// Tokens of a cleaned line, with a value glued to one of the labels
// ("name:door1") split off as a token of its own.
void labelledTokens(std::string_view line, Tokens& tokens, Tokens& scratch)
{
    splitTokens(line, scratch);
    tokens.clear();
    for (std::string_view token : scratch) {
        for (std::string_view label : kLabels) {
            if (token.size() > label.size() && startsWithIgnoringCase(token, label)) {
                tokens.push_back(token.substr(0, label.size()));
                token.remove_prefix(label.size());
                break;
            }
        }
        tokens.push_back(token);
    }
}

// "item : sector name : door1" is read as "item: sector name: door1": the
// blanks between one of the labels and its colon go. Otherwise such an ITEM
// or CLASS line would not be seen at all, and a NAME label would be taken
// for the name.
void glueLabels(std::string& line)
{
    for (std::size_t colon = line.find(':'); colon != std::string::npos; colon = line.find(':', colon + 1)) {
        std::size_t end = colon;
        while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
            --end;
        if (end == colon || end == 0)
            continue;
        std::size_t start = line.find_last_of(" \t", end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        std::string_view word = std::string_view(line).substr(start, end - start);
        for (std::string_view label : kLabels) {
            if (equalsIgnoringCase(word, label.substr(0, label.size() - 1))) {
                line.erase(end, colon - end);
                colon = end;
                break;
            }
        }
    }
}

class InfParser {
public:
    explicit InfParser(InfScript& script) : script_(script) {}

    void dispatch(std::string& line)
    {
        glueLabels(line);
        if (startsWithIgnoringCase(line, "ITEM:")) {
            labelledTokens(line, tokens_, scratch_);
            itemLine();
        } else if (startsWithIgnoringCase(line, "SEQEND")) {
            // the end of a sequence carries nothing
        } else if (startsWithIgnoringCase(line, "SEQ")) {
            if (InfItem* item = lastItem())
                item->addClass();
        } else if (startsWithIgnoringCase(line, "CLASS:")) {
            labelledTokens(line, tokens_, scratch_);
            classLine();
        } else if (startsWithIgnoringCase(line, "CLIENT:")) {
            referenceLine(line, 7, &InfClass::clients);
        } else if (startsWithIgnoringCase(line, "TARGET:")) {
            referenceLine(line, 7, &InfClass::targets);
        }
    }

private:
    InfItem* lastItem() const { return script_.items().empty() ? nullptr : script_.items().back().get(); }

    // ITEM: LEVEL | ITEM: SECTOR NAME: n | ITEM: LINE NAME: n NUM: w. The
    // labels are counted, not compared. A line with a missing token or an
    // unknown type adds nothing; what follows it goes to the previous item.
    void itemLine()
    {
        if (tokens_.size() < 2)
            return;
        std::string_view type = tokens_[1];
        if (equalsIgnoringCase(type, "LEVEL")) {
            script_.addLevelItem();
            return;
        }
        if (tokens_.size() < 4)
            return;
        if (equalsIgnoringCase(type, "SECTOR"))
            script_.addSectorItem(tokens_[3]);
        else if (equalsIgnoringCase(type, "LINE") && tokens_.size() >= 6)
            script_.addLineItem(tokens_[3], parseInt(tokens_[5]));
    }

    // A CLASS line describes the latest sequence of the latest item; before
    // the first SEQ of that item it changes nothing.
    void classLine()
    {
        InfItem* item = lastItem();
        if (item == nullptr || item->classes().empty())
            return;
        InfClass& sequence = *item->classes().back();
        if (tokens_.size() > 1)
            setClass(sequence, tokens_[1]);
        if (tokens_.size() > 2)
            setSubClass(sequence, tokens_[2]);
    }

    // CLIENT: or TARGET: and its first word, kept by the latest sequence of
    // the latest item; a line without a word, or before any SEQ, is dropped.
    void referenceLine(std::string_view line, std::size_t labelSize, std::vector<std::string> InfClass::*list)
    {
        InfItem* item = lastItem();
        if (item == nullptr || item->classes().empty())
            return;
        splitTokens(line.substr(labelSize), scratch_);
        if (!scratch_.empty())
            ((*item->classes().back()).*list).emplace_back(scratch_.front());
    }

    InfScript& script_;
    Tokens tokens_;
    Tokens scratch_;
};

} // namespace

bool readInf(InfScript& script, GameFile& source)
{
    script.clear();
    InfParser parser(script);
    if (!forEachCleanLine(source, [&parser](std::string& line) { parser.dispatch(line); }))
        return false;
    if (script.level != nullptr && script.level->inf == &script)
        script.level->linkInf();
    return true;
}

bool readInfFile(InfScript& script, const std::string& path)
{
    GameFile file;
    file.openLoose(path);
    return readInf(script, file);
}

} // namespace zotel
