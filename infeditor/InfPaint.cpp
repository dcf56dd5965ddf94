/*
 * Builds what the view draws for each visible line that exists: the margin text from marginText
 * and the line's bytes grouped into runs that share one attribute and one selection state, each
 * run tagged with the visual column it starts at. Tabs are never stored in a run; each one moves
 * the column to the next multiple of InfEditor::kTabWidth and starts a fresh run there.
 */
#include "infeditor/InfPaint.h"

#include "infeditor/InfEditor.h"
#include "infeditor/InfMargin.h"

#include <algorithm>

namespace zotel {

std::vector<InfPaintRow> paintRows(const InfEditor& editor, std::size_t first, std::size_t count, const Level* level)
{
    const InfText& text = editor.text();
    // Clamped so that asking for more rows than the text has just yields fewer rows.
    const std::size_t end = std::min(text.lineCount(), first + count);
    const InfPosition selectionStart = editor.selectionStart();
    const InfPosition selectionEnd = editor.selectionEnd();
    std::vector<InfPaintRow> rows;
    for (std::size_t index = first; index < end; ++index) {
        InfPaintRow row;
        row.line = index;
        row.margin = marginText(text, index, level);
        const std::string& line = text.line(index);
        const std::vector<InfAttribute>& attributes = text.attributes(index);
        std::size_t visual = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const InfPosition at{index, i};
            // The selection is half-open: the byte at selectionEnd is not selected.
            const bool selected = selectionStart <= at && at < selectionEnd;
            if (line[i] == '\t') {
                // Jumps to the next tab stop; with a width of 4, a tab at column 5 moves to 8 and
                // one at column 8 moves to 12.
                visual += InfEditor::kTabWidth - visual % InfEditor::kTabWidth;
                // The empty run pins the tab stop as the start column of whatever follows.
                row.runs.push_back({visual, {}, attributes[i], selected});
                continue;
            }
            if (row.runs.empty() || row.runs.back().attribute != attributes[i] || row.runs.back().selected != selected)
                row.runs.push_back({visual, {}, attributes[i], selected});
            row.runs.back().bytes += line[i];
            ++visual;
        }
        // Removes the empty runs left by tabs at line end or before a byte that started its own
        // run.
        std::erase_if(row.runs, [](const InfPaintRun& run) { return run.bytes.empty(); });
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zotel
