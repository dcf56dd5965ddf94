// The property panels on a level the size of the largest community levels
// (4,000 six-sided sectors) with 1,000 sectors selected: a refresh of all
// five panels, and a floor altitude typed into the sector panel and
// committed (the altitude goes to the 1,000 selected sectors, as one undo
// step of a real undo history). Each should stay under 10 ms and ask the map
// for one frame.

#include "bench/AdjoinedGrid.h"
#include "levellib/ObjectList.h"
#include "mapeditor/EditorHost.h"
#include "mapeditor/UndoHistory.h"
#include "panels/qt/PropertyPanels.h"
#include "panels/qt/ValidatingLineEdit.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QObject>

#include <memory>

namespace {

using namespace zotel;
using namespace zotel::bench;

// A level window as the panels meet it: edits go to an undo history, and
// repaints are requests that the next frame answers all at once.
class WindowHost : public EditorHost {
public:
    explicit WindowHost(Level& level) : history(level) {}

    void beginEdit(std::string_view operation) override
    {
        if (keepHistory)
            history.begin(operation);
    }
    void endEdit(bool changed) override
    {
        if (keepHistory)
            history.end(changed);
        if (changed)
            repaintMap();
    }
    void refreshPanels(unsigned which) override
    {
        if (panels != nullptr)
            panels->refresh(which);
    }
    void repaintMap() override { framePending = true; }
    void showStatusMessage(std::string_view) override {}
    void showNotice(std::string_view, std::string_view) override {}
    void focusPanel(EditMode) override {}
    void openInfEditor() override {}
    void copy() override {}
    void paste() override {}
    std::optional<SubsectorRequest> askSubsector() override { return std::nullopt; }
    // The frame the window draws for the requests since the last one.
    int drawFrame()
    {
        const int frames = framePending ? 1 : 0;
        framePending = false;
        return frames;
    }

    UndoHistory history;
    bool keepHistory = true;
    PropertyPanels* panels = nullptr;
    bool framePending = false;
};

struct PanelLevel {
    QObject window;
    Level level;
    ObjectList objects;
    WindowHost host{level};
    PropertyPanels panels;

    PanelLevel()
    {
        addAdjoinedGrid(level, level.ensureTexture("RWCLEAN1.BM"));
        objects.level = &level;
        level.objects = &objects;
        objects.newLevelObjects();
        level.addCamera();
        for (std::size_t i = 0; i < level.sectorCount(); i += 4)
            level.sectorAtIndex(static_cast<std::int64_t>(i))->selected = true;
        level.currentSector = 1;
        host.panels = &panels;
        panels.setTarget(PanelTarget{&window, &level, &host});
    }
    ~PanelLevel() { level.objects = nullptr; }
};

void BM_RefreshAllPanels(benchmark::State& state)
{
    PanelLevel p;
    int step = 0;
    for (auto _ : state) {
        p.level.currentSector = step++ % 4000;
        p.panels.refresh(kAllPanels);
    }
}
BENCHMARK(BM_RefreshAllPanels)->Unit(benchmark::kMillisecond);

// Argument 1: with the undo history's snapshot of the level before the
// edit; 0: the panel's own work alone.
void BM_FloorAltitudeOverSelectedSectors(benchmark::State& state)
{
    PanelLevel p;
    p.host.keepHistory = state.range(0) != 0;
    ValidatingLineEdit* field = p.panels.editField(PanelField::FloorAltitude);
    int step = 0;
    int frames = 0;
    for (auto _ : state) {
        // The user's typing, then the field loses the focus.
        field->setText(QString::number(step++ % 100));
        emit field->textEdited(field->text());
        emit field->focusLeft();
        frames += p.host.drawFrame();
    }
    if (frames != static_cast<int>(state.iterations()))
        state.SkipWithError("a commit did not ask for exactly one frame");
    state.counters["frames per commit"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FloorAltitudeOverSelectedSectors)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
