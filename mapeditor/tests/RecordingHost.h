#pragma once
// An editor host for tests: it records what the map editor asks of its
// window, one line per request, and answers the subsector dialog with a
// request set beforehand.

#include "mapeditor/EditorHost.h"

#include <string>
#include <vector>

namespace zotel::test {

class RecordingHost : public EditorHost {
public:
    // Requests, in order: "changed <operation>", "copy", "paste", "inf",
    // "focus <mode number>", "ask subsector".
    std::vector<std::string> calls;
    std::vector<std::string> statusMessages;
    std::vector<std::string> notices;
    unsigned refreshedPanels = 0;
    int repaints = 0;
    bool modified = false;
    // The answer of the subsector dialog; none is a cancelled dialog.
    std::optional<SubsectorRequest> subsector = SubsectorRequest{8.0, 4, 45.0};

    // The texture sizes stitching works from.
    FixedTextureSizes sizes;

    // Edits begun and not yet ended; a test fails on an unbalanced pair.
    int openEdits = 0;

    void beginEdit(std::string_view operation) override
    {
        ++openEdits;
        operation_ = operation;
    }
    void endEdit(bool changed) override
    {
        --openEdits;
        if (!changed)
            return;
        modified = true;
        calls.push_back("changed " + operation_);
    }
    void showStatusMessage(std::string_view text) override { statusMessages.emplace_back(text); }
    void showNotice(std::string_view text, std::string_view) override { notices.emplace_back(text); }
    void refreshPanels(unsigned panels) override { refreshedPanels |= panels; }
    void repaintMap() override { ++repaints; }
    void focusPanel(EditMode mode) override { calls.push_back("focus " + std::to_string(static_cast<int>(mode))); }
    void openInfEditor() override { calls.emplace_back("inf"); }
    void copy() override { calls.emplace_back("copy"); }
    void paste() override { calls.emplace_back("paste"); }
    std::optional<SubsectorRequest> askSubsector() override
    {
        calls.emplace_back("ask subsector");
        return subsector;
    }

    const TextureSizes& textureSizes() const override { return sizes; }

private:
    std::string operation_;
};

} // namespace zotel::test
