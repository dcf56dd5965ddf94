#pragma once
// The INF editor's questions answered from a script, for the level window
// tests.

#include "infeditor/qt/InfEditorWindow.h"

#include <string>
#include <vector>

namespace zotel::test {

class ScriptedInfPrompts : public InfEditorPrompts {
public:
    Choice askSaveChanges(QWidget*) override
    {
        asked.push_back("save changes");
        return closeChoice;
    }
    bool askRepairHeader(QWidget*) override
    {
        asked.push_back("repair header");
        return repair;
    }
    QString savePath(QWidget*, const QString&) override { return savePathAnswer; }
    void error(QWidget*, const QString& text) override { asked.push_back("error: " + text.toStdString()); }
    std::optional<QString> findText(QWidget*, const QString&) override { return std::nullopt; }
    std::optional<int> lineNumber(QWidget*, int, int) override { return std::nullopt; }

    Choice closeChoice = Choice::Cancel;
    bool repair = true;
    QString savePathAnswer;
    std::vector<std::string> asked;
};

} // namespace zotel::test
