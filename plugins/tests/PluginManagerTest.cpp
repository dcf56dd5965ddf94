// Discovery and loading of real plug-in libraries built beside the tests,
// and what a run does around the plug-in's call.

#include "plugins/PluginManager.h"

#include "levellib/Level.h"
#include "mapeditor/EditorHost.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zotel {
namespace {

namespace fs = std::filesystem;

// The test plug-ins with a file that is no library and one that is no
// plug-in at all, in a folder of their own.
struct PluginFolder : ::testing::Test {
    // The folder name includes the process id and the test name, so concurrent processes and
    // separate tests never share plug-in files.
    fs::path folder;
    PluginHost host;
    PluginManager manager{host};
    std::vector<std::string> notices;

    PluginFolder()
    {
        folder = fs::temp_directory_path() / ("zotel-plugins-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same process id and test name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Each test loads its own copies from its own folder, so its loaded libraries are separate
        // files from those of another test.
        for (const auto& file : fs::directory_iterator(ZOTEL_TEST_PLUGINS))
            fs::copy_file(file.path(), folder / file.path().filename());
        std::ofstream(folder / "Broken.zop") << "not a library\n";
        std::ofstream(folder / "Readme.txt") << "not a plug-in\n";
    }

    ~PluginFolder() override { fs::remove_all(folder); }

    void discover()
    {
        // The trailing slash makes the path a folder prefix, and every notice is collected in the
        // order it was reported.
        manager.discover({folder.string() + "/"}, [this](const std::string& text) { notices.push_back(text); });
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (std::size_t i = 0; i < manager.count(); ++i)
            found.push_back(manager.name(i));
        return found;
    }

    // A counter of a loaded test plug-in.
    int counter(const char* file, const char* name) const
    {
        // RTLD_NOLOAD returns a handle only if the manager already loaded this file, so -1 means
        // it is not loaded. The dlclose then drops the extra reference this dlopen added.
        void* module = dlopen((folder / file).c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (module == nullptr)
            return -1;
        int value = *static_cast<int*>(dlsym(module, name));
        dlclose(module);
        return value;
    }
};

// Records the edit hooks and the refresh and repaint hooks in call order, and ignores the rest.
struct RecordingEditor final : EditorHost {
    std::vector<std::string> calls;
    void beginEdit(std::string_view operation) override { calls.push_back("begin " + std::string(operation)); }
    void endEdit(bool changed) override { calls.push_back(changed ? "end changed" : "end unchanged"); }
    void showStatusMessage(std::string_view) override {}
    void showNotice(std::string_view, std::string_view) override {}
    void refreshPanels(unsigned panels) override { calls.push_back(panels == kAllPanels ? "panels" : "some panels"); }
    void repaintMap() override { calls.push_back("repaint"); }
    void focusPanel(EditMode) override {}
    void openInfEditor() override {}
    void copy() override {}
    void paste() override {}
    std::optional<SubsectorRequest> askSubsector() override { return std::nullopt; }
};

// Plug-ins are indexed in sorted name order, and notices come in file order. Readme.txt gets no
// notice at all, so only .zop files are tried.
TEST_F(PluginFolder, LoadsThePlugInsInNameOrderAndNamesEveryFileSkipped)
{
    discover();
    EXPECT_EQ(names(), (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
    EXPECT_EQ(notices, (std::vector<std::string>{
                           "The plugin Broken.zop could not be loaded, since it is not a plugin library.",
                           "The plugin Future.zop could not be loaded, since it requires a later version of Zotel "
                           "than is currently running.",
                           "The plugin NoMain.zop could not be loaded, since it lacks the entry point PluginMain.",
                           "The plugin NoQuery.zop could not be loaded, since it lacks the entry point QueryPlugin.",
                       }));
}

TEST_F(PluginFolder, OnlyAbsolutePathsAreOpened)
{
    fs::path previous = fs::current_path();
    fs::current_path(folder);
    // The relative folders and the empty string are skipped without any notice. Only the direct
    // load of a relative file name reports one.
    manager.discover({"./", "", "Plugins/"}, [this](const std::string& text) { notices.push_back(text); });
    EXPECT_FALSE(manager.load("Alpha.zop", [this](const std::string& text) { notices.push_back(text); }));
    // Restored before the destructor removes the folder it points into.
    fs::current_path(previous);
    EXPECT_EQ(manager.count(), 0u);
    EXPECT_EQ(notices, std::vector<std::string>{"The plugin Alpha.zop could not be loaded, since its path is not absolute."});
}

TEST_F(PluginFolder, ARunIsOneEditOfTheActiveLevel)
{
    discover();
    Level level;
    RecordingEditor editor;
    // Index 1 is BETA because of the name order.
    ASSERT_TRUE(manager.run(1, &level, &editor, nullptr)); // BETA: underscored entry points
    EXPECT_EQ(level.name(), "BETA");
    ASSERT_EQ(level.sectorCount(), 1u);
    EXPECT_EQ(level.sectorAtIndex(0)->name(), "BETA");
    // A run is wrapped as begin edit, named after the plug-in, then end edit with a changed flag,
    // a full panel refresh, and a repaint.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"begin BETA", "end changed", "panels", "repaint"}));

    editor.calls.clear();
    ASSERT_TRUE(manager.run(2, &level, &editor, nullptr)); // GAMMA only reads
    // GAMMA only reads, so the end reports unchanged, while the refresh and repaint still follow.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"begin GAMMA", "end unchanged", "panels", "repaint"}));
    EXPECT_EQ(counter("Gamma.zop", "testRuns"), 1);
    EXPECT_EQ(counter("Alpha.zop", "testRuns"), 0);

    editor.calls.clear();
    // Index 3 is one past the last plug-in and size_t(-1) is the largest index; both are refused
    // before any editor hook is called.
    EXPECT_FALSE(manager.run(3, &level, &editor, nullptr));
    EXPECT_FALSE(manager.run(static_cast<std::size_t>(-1), &level, &editor, nullptr));
    EXPECT_TRUE(editor.calls.empty());

    // After the run the level is out of the plug-ins' reach.
    EXPECT_EQ(host.table()->GetActiveLevel(), nullptr);
}

TEST_F(PluginFolder, TheEndCallsEachUnloadOnce)
{
    discover();
    // A second unloadAll must not call UnloadPlugin again. Because the counters are read through
    // RTLD_NOLOAD, the libraries must still be mapped afterwards.
    manager.unloadAll();
    manager.unloadAll();
    EXPECT_EQ(counter("Alpha.zop", "testUnloads"), 1);
    EXPECT_EQ(counter("Gamma.zop", "testUnloads"), 1);
    EXPECT_EQ(counter("Beta.zop", "testUnloads"), 0); // it has no UnloadPlugin
    // A run after unloadAll is refused.
    EXPECT_FALSE(manager.run(0, nullptr, nullptr, nullptr));
}

TEST(Seeksec, NamesItselfAndExportsOnlyItsEntryPoints)
{
    PluginHost host;
    PluginManager manager{host};
    std::vector<std::string> notices;
    ASSERT_TRUE(manager.load(ZOTEL_SEEKSEC, [&](const std::string& text) { notices.push_back(text); }));
    EXPECT_EQ(manager.name(0), "Demo - Find Sector by Name");
    EXPECT_TRUE(notices.empty());

    // nm lists the dynamic symbols the library defines, and each line ends with the symbol name.
    std::string command = std::string("nm -D --defined-only ") + ZOTEL_SEEKSEC;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> symbols;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        // Takes the text after the last space up to the newline. For "0000000000001139 T
        // PluginMain\n" the last space is at 18 and the last non-newline at 28, giving substr(19,
        // 10), which is "PluginMain".
        symbols.push_back(text.substr(text.find_last_of(' ') + 1, text.find_last_not_of('\n') - text.find_last_of(' ')));
    }
    // pclose gives nm's exit status, and 0 means it succeeded.
    EXPECT_EQ(pclose(pipe), 0);
    // Sorting makes the comparison independent of nm's output order.
    std::sort(symbols.begin(), symbols.end());
    EXPECT_EQ(symbols, (std::vector<std::string>{"InitPlugin", "PluginMain", "QueryPlugin", "UnloadPlugin"}));
}

} // namespace
} // namespace zotel
