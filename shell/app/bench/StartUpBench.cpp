// Start-up of the editor to a usable main frame, with a game folder whose
// four archives hold 1,500 entries each: the settings, the main frame with
// its menus and docks, and the game's resource lists. The splash's minimum
// time is left out (it is a wait, not work); the rendering framework is a
// stand-in, since its start is measured with the renderer.

#include "gamedata/GobBuilder.h"
#include "gamedata/tests/AssetSamples.h"
#include "shell/app/RenderFrameworkHost.h"
#include "shell/app/StartUpPrompts.h"
#include "shell/app/ZotelApp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace zotel {
namespace {

constexpr int kEntries = 1500;

class NoFramework : public RenderFrameworkHost {
public:
    bool startUp(const AppFolders&) override { return true; }
    std::string lastError() const override { return {}; }
    void writeLog(std::string_view) override {}
    void shutDown() override {}
};

class SilentPrompts : public StartUpPrompts {
public:
    void message(QWidget*, PromptIcon, const QString&, const QString&) override {}
    bool runSheet(SettingsSheet&) override { return false; }
};

void writeArchive(const std::string& path, const char* extension, const test::Bytes& sample)
{
    GobBuilder builder;
    for (int i = 0; i < kEntries; ++i) {
        std::string name = "E" + std::to_string(i) + extension;
        builder.addMemory(name, sample.data);
    }
    builder.write(path);
}

// The program folder with a zotel.ini naming the game folder beside it.
struct Installation {
    Installation()
    {
        std::string root = folder.path().toStdString();
        program = root + "/program/";
        std::string game = root + "/dark/";
        std::filesystem::create_directories(program);
        std::filesystem::create_directories(game);
        writeArchive(game + "TEXTURES.GOB", ".BM", test::sampleBm(64, 64));
        writeArchive(game + "SPRITES.GOB", ".FME", test::sampleFme());
        writeArchive(game + "DARK.GOB", ".3DO", test::sample3do());
        writeArchive(game + "SOUNDS.GOB", ".VOC", test::sampleVoc());
        std::ofstream(program + "zotel.ini") << "[Paths]\r\nDFPath=" << game << "\r\n";
    }

    QTemporaryDir folder;
    std::string program;
};

void BM_StartUpToMainFrame(benchmark::State& state)
{
    static Installation installation;
    NoFramework framework;
    SilentPrompts prompts;
    std::size_t listed = 0;
    for (auto _ : state) {
        StartUpEnvironment environment;
        environment.folders = chooseAppFolders(installation.program, "", "", [](const std::string&) { return true; });
        environment.screenWidth = 1920;
        environment.arguments = {QStringLiteral("zotel")};
        environment.prompts = &prompts;
        environment.framework = &framework;
        environment.splashMinimumMs = 0;
        ZotelApp app(std::move(environment));
        if (!app.startUp()) {
            state.SkipWithError("start-up failed");
            return;
        }
        const ResourceLists& lists = app.gameLists();
        listed = lists.textures.size() + lists.frames.size() + lists.models.size() + lists.sounds.size();
        state.PauseTiming();
        app.exitProgram();
        state.ResumeTiming();
    }
    if (listed != 4 * kEntries)
        state.SkipWithError("the game's lists do not hold every entry");
    state.counters["entries"] = static_cast<double>(listed);
}
BENCHMARK(BM_StartUpToMainFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
} // namespace zotel

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
