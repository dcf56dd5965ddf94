#pragma once
// Completion in the INF editor: after "item:" the four item templates, after
// "name:" the names of the level's sectors.

#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class InfEditor;
class Level;

struct InfCompletionEntry {
    std::string shown;
    // Inserted at the caret: the part up to the first line feed goes into the
    // caret's line, every further piece becomes a line after it, and each tab
    // becomes four blanks.
    std::string inserted;
};

// The entries offered for the word before the caret (compared ignoring
// case); none when the word offers no completion. `level` may be none.
std::vector<InfCompletionEntry> completionsFor(std::string_view word, const Level* level);

// Inserts an entry at the caret as one edit.
void insertCompletion(InfEditor& editor, const InfCompletionEntry& entry);

} // namespace zotel
