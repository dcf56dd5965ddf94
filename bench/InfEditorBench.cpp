// The INF editor on a script the size of the largest community levels'
// (about 170 KB in 5,000 lines): loading it and painting the first screen,
// and one keystroke with the repaint that follows it. The view paints into
// an image on the offscreen platform, so the figures are the editor's own
// work (analysis, margin, layout, glyphs), without a display server.

#include "infeditor/InfEditor.h"
#include "infeditor/InfEditorHost.h"
#include "infeditor/qt/InfEditorWindow.h"
#include "infeditor/qt/InfTextView.h"
#include "levellib/Level.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>

#include <memory>
#include <string>

namespace zotel {
namespace {

// A script of elevators, doors and triggers with comments, as large levels
// have them: 5,000 lines, about 170 KB.
std::string largeScript()
{
    std::string text = "INF 1.0\r\n\r\nLEVELNAME BIGLEVEL\r\n\r\nitems 500\r\n\r\n";
    int line = 6;
    for (int item = 0; line < 5000; ++item) {
        const std::string name = "elev" + std::to_string(item);
        const std::string block[] = {
            "/* " + name + ": the lift by the east door, raised by the switch in the control room */",
            "item: sector name: " + name,
            "    seq",
            "        class: elevator move_floor",
            "        event_mask: 52",
            "        entity_mask: *",
            "        flags: 3",
            "        stop: -16.00 hold       /* waits for the switch */",
            "        stop: 0.00 10           /* then comes back down */",
            "        speed: 20",
            "        message: 1 door" + std::to_string(item) + "(2) set_bits 1 9",
            "    seqend",
        };
        for (const std::string& row : block) {
            if (line++ < 5000)
                text += row + "\r\n";
        }
    }
    return text;
}

class BenchHost : public InfEditorHost {
public:
    BenchHost()
    {
        for (int i = 0; i < 500; ++i)
            level_.addSector()->setName("elev" + std::to_string(i));
    }
    const Level* level() const override { return &level_; }
    std::string levelTitle() const override { return "BIGLEVEL"; }
    std::string dialogFolder() const override { return {}; }
    std::string nameLevel(const std::string&, std::string&) override { return {}; }
    void infSaved(const std::string&) override {}

private:
    Level level_;
};

struct Editor {
    Editor() : window(host, std::string())
    {
        window.resize(1024, 768);
        window.show();
        QApplication::processEvents();
    }
    void paint()
    {
        QWidget* surface = window.view()->viewport();
        if (image.size() != surface->size())
            image = QImage(surface->size(), QImage::Format_RGB32);
        // As the window system's repaint: the view paints its whole area.
        surface->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }

    BenchHost host;
    InfEditorWindow window;
    QImage image;
};

void BM_LoadAndPaintFirstScreen(benchmark::State& state)
{
    const std::string script = largeScript();
    Editor editor;
    for (auto _ : state) {
        editor.window.editor().load(InfText::fromBytes(script));
        editor.window.view()->textChanged();
        editor.paint();
    }
    state.counters["bytes"] = static_cast<double>(script.size());
    state.counters["lines"] = static_cast<double>(editor.window.editor().text().lineCount());
}
BENCHMARK(BM_LoadAndPaintFirstScreen)->Unit(benchmark::kMillisecond);

void BM_KeystrokeWithRepaint(benchmark::State& state)
{
    Editor editor;
    editor.window.editor().load(InfText::fromBytes(largeScript()));
    editor.window.editor().placeCaret({2500, 8}, false);
    editor.window.view()->textChanged();
    QWidget* view = editor.window.view();
    bool typeNext = true;
    for (auto _ : state) {
        // A character, then Backspace, so the text stays the same size.
        QKeyEvent key(QEvent::KeyPress, typeNext ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                      typeNext ? QStringLiteral("x") : QString());
        QApplication::sendEvent(view, &key);
        editor.paint();
        typeNext = !typeNext;
    }
}
BENCHMARK(BM_KeystrokeWithRepaint)->Unit(benchmark::kMicrosecond);


} // namespace
} // namespace zotel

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
