#pragma once
// What the INF editor's view draws for its visible lines, worked out without
// any window: per line the margin text and the runs of characters with their
// colour attribute and selection. The widget only turns runs into pixels.

#include "infeditor/InfText.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zotel {

class InfEditor;
class Level;

struct InfPaintRun {
    // The visual column of the run's first character (tabs expanded).
    std::size_t column = 0;
    // Characters, without tabs (a tab only moves the next run).
    std::string bytes;
    InfAttribute attribute = InfAttribute::Plain;
    bool selected = false;
};

struct InfPaintRow {
    std::size_t line = 0;
    std::string margin;
    std::vector<InfPaintRun> runs;
};

// The rows of the lines [first, first + count) that exist.
std::vector<InfPaintRow> paintRows(const InfEditor& editor, std::size_t first, std::size_t count, const Level* level);

} // namespace zotel
