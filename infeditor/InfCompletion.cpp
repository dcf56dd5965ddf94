/*
 * Offers completions for the word before the caret: the fixed item templates after "item:", and
 * the level's sector names after "name:". A chosen entry goes back to the editor through
 * insertCompletion as one text insertion.
 */
#include "infeditor/InfCompletion.h"

#include "gamedata/TextLine.h"
#include "infeditor/InfEditor.h"
#include "levellib/Level.h"

namespace zotel {

std::vector<InfCompletionEntry> completionsFor(std::string_view word, const Level* level)
{
    if (equalsIgnoringCase(word, "item:")) {
        return {
            {"item: sector elevator",
             " sector name: <sector>\n\t\tseq\n\t\t\tclass: elevator <type>\n\t\t\tstop: <position> <command>\n"
             "\t\t\tspeed: <speed>\n\t\tseqend\n\n"},
            {"item: sector trigger",
             " sector name: <sector>\n\t\tseq\n\t\t\tclass: trigger <type>\n\t\t\tclient: <sector>\n"
             "\t\t\t\tmessage: <message>\n\t\tseqend\n\n"},
            {"item: line",
             " line name: <sector> num: <line>\n\t\tseq\n\t\t\tclass: trigger <type>\n\t\t\tclient: <sector>\n"
             "\t\t\t\tmessage: <message>\n\t\tseqend\n\n"},
            {"item: level", " level\n\t\tseq\n\t\t\tamb_sound: <file>\n\t\tseqend\n\n"},
        };
    }
    // Any other word, or "name:" with no level, gives an empty list.
    std::vector<InfCompletionEntry> entries;
    if (equalsIgnoringCase(word, "name:") && level != nullptr) {
        // Names follow the sectors' index order, and a name borne by several sectors is listed
        // once per sector.
        for (std::size_t i = 0; i < level->sectorCount(); ++i) {
            const std::string& name = level->sectorAtIndex(static_cast<std::int64_t>(i))->name();
            if (!name.empty())
                entries.push_back({name, " " + name});
        }
    }
    return entries;
}

void insertCompletion(InfEditor& editor, const InfCompletionEntry& entry)
{
    // The templates' tabs become blanks, and insertText records the whole entry as one history
    // step.
    editor.insertText(entry.inserted, true);
}

} // namespace zotel
