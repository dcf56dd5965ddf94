/*
 * Adapts the RenderFramework singleton to the RenderFrameworkHost interface. Start-up fills
 * FrameworkOptions from the application title and the folders, and the log, the error text,
 * shut-down and the texture check all go to that same singleton. The concrete class lives in an
 * anonymous namespace, so callers reach it only through makeOpenGlFrameworkHost.
 */
#include "shell/app/AppFolders.h"
#include "shell/app/CommandTables.h"
#include "shell/app/RenderFrameworkHost.h"

#include "render/RenderFramework.h"

namespace zotel {

namespace {

class OpenGlFrameworkHost : public RenderFrameworkHost {
public:
    bool startUp(const AppFolders& folders) override
    {
        FrameworkOptions options;
        options.productTitle = std::string(kApplicationTitle) + std::string(kReleaseSuffix);
        options.maker = "Brimwether";
        // Program and data folder are both set to the log folder, which is where the interface
        // places the framework's log.
        options.programFolder = folders.logFolder;
        options.dataFolder = folders.logFolder;
        started_ = RenderFramework::instance().startUp(options);
        return started_;
    }

    std::string lastError() const override { return RenderFramework::instance().lastError(); }

    void writeLog(std::string_view line) override
    {
        RenderLog& log = RenderFramework::instance().log();
        // A line written before start-up, or once the log is closed, is dropped without an error.
        if (!log.isOpen())
            return;
        log.write(line);
        log.write("\n");
    }

    // Also after a failed start: the log then ends as it should.
    void shutDown() override
    {
        RenderFramework::instance().shutDown();
        started_ = false;
    }

    bool supportsCompressedTextures() const override
    {
        RenderFramework& framework = RenderFramework::instance();
        // The caps are read only from a started framework, so before start-up this reports no DXT1
        // support.
        return framework.isStarted() && framework.caps().formats.dxt1;
    }

private:
    bool started_ = false;
};

} // namespace

std::unique_ptr<RenderFrameworkHost> makeOpenGlFrameworkHost()
{
    return std::make_unique<OpenGlFrameworkHost>();
}

void prepareOpenGlApplication()
{
    RenderFramework::prepareApplication();
}

} // namespace zotel
