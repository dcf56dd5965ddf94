#pragma once
// How the application starts and stops the rendering framework and writes
// to its log. The program uses the OpenGL framework; tests put a fake in
// its place, since the offscreen platform cannot make a context.

#include <memory>
#include <string>
#include <string_view>

namespace zotel {

struct AppFolders;

class RenderFrameworkHost {
public:
    virtual ~RenderFrameworkHost() = default;

    // Starts the framework with its log in `folders`' log folder. False when
    // it cannot start; lastError() then says why.
    virtual bool startUp(const AppFolders& folders) = 0;
    virtual std::string lastError() const = 0;
    // One line for the log (a line end is added); nothing before start-up.
    virtual void writeLog(std::string_view line) = 0;
    virtual void shutDown() = 0;
    // The started device can make compressed (DXT1) textures.
    virtual bool supportsCompressedTextures() const { return false; }
};

// The OpenGL rendering framework of the program.
std::unique_ptr<RenderFrameworkHost> makeOpenGlFrameworkHost();
// Prepares the application for the OpenGL framework (one share group for
// every context); call before the QApplication is made.
void prepareOpenGlApplication();

} // namespace zotel
