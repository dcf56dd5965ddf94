#pragma once
// What an operation on a level document has to tell the user, sorted by how
// much it matters.

#include <string>
#include <vector>

namespace zotel {

struct DocumentReport {
    // Failures: a level that could not be opened, a file that was not written.
    // Each names the file concerned.
    std::vector<std::string> errors;
    // What the user must know because something is not as it seems: a file
    // of the level that could not be read and will not be overwritten, a
    // level cut short, a stand-in where the level's own palette or colour map
    // was not found.
    std::vector<std::string> warnings;
    // What was worked around with nothing lost: a game file standing in for
    // one the project lacks, a file of the project folder left out.
    std::vector<std::string> notes;
    // Files brought into the project folder from elsewhere, by name (Save As
    // into another folder).
    std::vector<std::string> copied;

    bool ok() const { return errors.empty(); }

    // Adds the lines of `other` after these.
    void append(DocumentReport other)
    {
        auto move = [](std::vector<std::string>& to, std::vector<std::string>& from) {
            for (std::string& line : from)
                to.push_back(std::move(line));
        };
        move(errors, other.errors);
        move(warnings, other.warnings);
        move(notes, other.notes);
        move(copied, other.copied);
    }
};

} // namespace zotel
