#pragma once
// Stand-ins for the parts of the program around the application shell: a
// level window, the rendering framework, the start-up prompts, and a game
// folder with small archives.

#include "gamedata/GobBuilder.h"
#include "gamedata/ImageResource.h"
#include "gamedata/Palette.h"
#include "gamedata/ResourceList.h"
#include "gamedata/tests/AssetSamples.h"
#include "shell/app/LevelWindowHandle.h"
#include "shell/app/RenderFrameworkHost.h"
#include "shell/app/SettingsSheet.h"
#include "shell/app/StartUpPrompts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zotel::test {

class FakeLevelWindow : public QMdiSubWindow, public LevelWindowHandle {
public:
    explicit FakeLevelWindow(const QString& title)
    {
        setWindowTitle(title);
        setWidget(new QLabel(QStringLiteral("map of ") + title));
        setAttribute(Qt::WA_DeleteOnClose);
    }

    Level& level() override { return level_; }
    void repaintMap() override { ++repaints; }
    LevelStatusTexts statusTexts() const override { return texts; }
    bool hasCurrentElement(EditMode mode) const override { return mode != EditMode::Camera || hasCamera; }
    void runViewCommand(int command) override { viewCommands.push_back(command); }
    const ImageResource* findProjectTexture(std::string_view name) const override
    {
        return projectTextures.findAs<ImageResource>(name);
    }
    const Palette& palette() const override { return Palette::builtIn(); }
    void markModified() override { ++modifications; }
    bool drawingSector() const override { return drawing; }
    void setDrawingSector(bool on) override { drawing = on; }

    LevelStatusTexts texts{"Stitching Mode: None", "X: 1.50", "Z: -2.25", "Grid: 8", "Layer: 0"};
    bool hasCamera = false;
    bool drawing = false;
    int repaints = 0;
    int modifications = 0;
    std::vector<int> viewCommands;
    ResourceList projectTextures{AssetKind::Texture};

private:
    Level level_;
};

class FakeFramework : public RenderFrameworkHost {
public:
    bool startUp(const AppFolders&) override
    {
        ++starts;
        return !failWith.has_value();
    }
    std::string lastError() const override { return failWith.value_or(""); }
    void writeLog(std::string_view line) override { log.emplace_back(line); }
    void shutDown() override { ++shutDowns; }

    std::optional<std::string> failWith;
    std::vector<std::string> log;
    int starts = 0;
    int shutDowns = 0;
};

// Answers every question at once and writes down what was asked, in order.
class RecordingPrompts : public StartUpPrompts {
public:
    struct Asked {
        PromptIcon icon;
        QString caption;
        QString text;
        bool owned; // had an owner window
    };

    void message(QWidget* owner, PromptIcon icon, const QString& caption, const QString& text) override
    {
        asked.push_back({icon, caption, text, owner != nullptr});
        if (events != nullptr)
            events->push_back("message: " + caption.toStdString());
    }

    bool runSheet(SettingsSheet& sheet) override
    {
        sheetTitle = sheet.windowTitle();
        sheetPages = sheet.findChildren<CSettingsFoldersPage*>().size();
        if (events != nullptr)
            events->push_back("sheet: " + sheetTitle.toStdString());
        if (!typedFolder)
            return false;
        sheet.foldersPage()->folderEdit()->setText(*typedFolder);
        if (fillSheet)
            fillSheet(sheet);
        return true;
    }

    std::vector<Asked> asked;
    QString sheetTitle;
    qsizetype sheetPages = 0;
    // Typed into the Folders page, which is then closed with OK; none: Cancel.
    std::optional<QString> typedFolder;
    // Then does what else the user does on the sheet before OK.
    std::function<void(SettingsSheet&)> fillSheet;
    std::vector<std::string>* events = nullptr;
};

// Asks `widget` to repaint and waits until it has: what it shows now is on
// the screen. False when no paint came within the time.
inline bool waitForRepaint(QWidget& widget, int timeoutMs = 5000)
{
    struct PaintSpy : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted = true;
            return false;
        }
    } spy;
    widget.installEventFilter(&spy);
    widget.update();
    const bool painted = QTest::qWaitFor([&] { return spy.painted; }, timeoutMs);
    widget.removeEventFilter(&spy);
    return painted;
}

// Writes a GOB of (name, bytes) entries.
inline void writeGob(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries)
{
    GobBuilder builder;
    for (const auto& [name, bytes] : entries)
        builder.addMemory(name, bytes.data);
    builder.write(path);
}

} // namespace zotel::test
