/*
 * Wraps PreviewRenderer for one level window. The constructor installs the level's meshErrorHook.
 * The destructor removes the hook and flushes the level's device textures, so the hook never
 * outlives the preview. Each draw compares the document's palette with the copy kept here and
 * flushes the textures when the palette changed. It then renders into the inset, with the
 * project's textures before the game's, and picks a texture filter by whether the device
 * rasterizes in hardware.
 */
#include "shell/app/LevelPreview.h"

#include "render/RenderFramework.h"
#include "shell/document/LevelDocument.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

namespace zotel {

LevelPreview::LevelPreview(LevelDocument& document, const LevelPreviewSetup& setup)
    : document_(&document), setup_(setup), cache_(RenderFramework::instance().textures()),
      palette_(document.palette())
{
    cache_.setAllowDxt(setup.allowDxt);
    // Meshes are built by the frame and by the pick in the inset; either
    // way the notice waits for the event loop.
    document.level().meshErrorHook = [this](int sector, Level&) {
        // The posted call copies meshFailed and the sector index and does not capture this. A
        // notice that runs after the frame or the pick has returned therefore does not touch the
        // preview.
        QTimer::singleShot(0, [report = meshFailed, sector] {
            if (report)
                report(sector);
        });
    };
}

LevelPreview::~LevelPreview()
{
    document_->level().meshErrorHook = nullptr;
    flushLevelTextures(document_->level());
}

void LevelPreview::draw(RenderDevice& device, const PixelRect& inset)
{
    Level& level = document_->level();
    if (!(document_->palette() == palette_)) {
        flushLevelTextures(level);
        palette_ = document_->palette();
        texturesBuilt_ = false;
    }
    // Only the first draw after construction or after a palette change shows the wait cursor, and
    // only when the level has textures to build.
    const bool firstBuild = !texturesBuilt_ && level.textures.size() > 0;
    if (firstBuild)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // A software renderer samples the nearest texel, as the device is set
    // up for one.
    const TextureFilter filter = RenderFramework::instance().caps().hardwareRasterization ? TextureFilter::Anisotropic
                                                                                          : TextureFilter::Point;
    const PreviewTextures textures{&cache_, &palette_, {&document_->projectLists().textures, setup_.gameTextures}};
    renderer_.draw(level, device, Viewport{inset.x, inset.y, inset.width, inset.height, 0.0f, 1.0f},
                   PreviewSettings{setup_.background, setup_.showSelected, filter}, textures);
    if (firstBuild)
        QGuiApplication::restoreOverrideCursor();
    texturesBuilt_ = true;
}

std::string tesselationErrorText(int sector)
{
    // snprintf cuts the text at the 200-byte buffer, including the terminating null.
    char text[200];
    std::snprintf(text, sizeof text,
                  "An error occoured when the floor/ceiling of sector %i was rendered.\n\nIf possible, please "
                  "modify the sector to avoid further problems.\n",
                  sector);
    return text;
}

} // namespace zotel
