// The INF editor's text from untrusted bytes: a load and a save must keep
// every byte but the line ends (a second load and save gives the same bytes),
// and the analysis, the margin, the header check and repair, and a few edits
// must stay within the text.

#include "infeditor/InfEditor.h"
#include "infeditor/InfHeader.h"
#include "infeditor/InfMargin.h"
#include "levellib/Level.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace zotel;

namespace {

std::string withoutLineEnds(std::string_view bytes)
{
    std::string kept;
    for (char c : bytes) {
        if (c != '\r' && c != '\n')
            kept += c;
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const InfText text = InfText::fromBytes(bytes);
    const std::string saved = text.toBytes();
    if (withoutLineEnds(saved) != withoutLineEnds(bytes) || InfText::fromBytes(saved).toBytes() != saved)
        std::abort();

    static Level level;
    if (level.sectorCount() == 0)
        level.addSector()->setName("DOOR1");
    for (std::size_t line = 0; line < text.lineCount(); ++line)
        (void)marginText(text, line, &level);

    InfEditor editor(text);
    editor.move(InfMove::TextEnd, false);
    editor.enter();
    editor.tab();
    editor.type('x');
    editor.move(InfMove::PageUp, true, 7);
    editor.backspace();
    editor.insertText(bytes.substr(0, 64), true);
    editor.deleteLine();
    (void)editor.find("item:");
    repairInfHeader(editor, checkInfHeader(editor.text(), "FUZZ"), "FUZZ");
    // Analysed edit by edit, the text reads as it would afresh.
    const InfText fresh = InfText::fromBytes(editor.text().toBytes());
    for (std::size_t line = 0; line < fresh.lineCount(); ++line) {
        if (fresh.attributes(line) != editor.text().attributes(line) || !(fresh.context(line) == editor.text().context(line)))
            std::abort();
    }
    if (fresh.itemLineCount() != editor.text().itemLineCount())
        std::abort();
    while (editor.undo()) {
    }
    if (editor.text().toBytes() != saved)
        std::abort();
    return 0;
}
