// Reading INF text into the item model: only ITEM, SEQ and CLASS lines matter
// here; every other statement lives only in the text.

#include "levellib/InfScript.h"

#include "gamedata/CleanLines.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"
#include "levellib/Level.h"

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

class InfParser {
public:
    explicit InfParser(InfScript& script) : script_(script) {}

    void dispatch(std::string_view line)
    {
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

    InfScript& script_;
    Tokens tokens_;
    Tokens scratch_;
};

} // namespace

bool readInf(InfScript& script, GameFile& source)
{
    script.clear();
    InfParser parser(script);
    if (!forEachCleanLine(source, [&parser](const std::string& line) { parser.dispatch(line); }))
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
