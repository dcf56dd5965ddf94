#pragma once
// The five selector panels in the main frame: each goes into its dock on the
// right, works from the game's lists and the active level window's project
// lists, level, objects and palette, and opens and closes with the property
// panels' texture-target toggles and File toggle and with View › "Texture
// Selector". A pick becomes one edit of the active level window.
//
// The panels' items point into the lists of the window that was active when
// they were filled, so whenever another level window becomes active (or the
// last one closes) every panel is filled again for it (or emptied and
// hidden).

#include "gamedata/ResourceList.h"
#include "panels/qt/PropertyPanels.h"
#include "selectors/SelectorModel.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <string>

class QDockWidget;

namespace zotel {

class CMainFrame;
class CommandRouter;
class LevelWindow;
class SelectorPanel;
class SoundPreview;
struct SelectorSources;

class SelectorCommands : public QObject {
    Q_OBJECT

public:
    // `game` and what `options` reads must outlive this object.
    SelectorCommands(CommandRouter& router, CMainFrame& frame, PropertyPanels& panels, const ResourceLists& game,
                     std::function<SelectorOptions()> options);
    // Takes the panels out of their docks.
    ~SelectorCommands() override;

    // The panel of a kind (textures, frames, animations, models, sounds).
    SelectorPanel* panel(AssetKind kind) const;
    QDockWidget* dock(AssetKind kind) const;
    bool isOpen(AssetKind kind) const;

    // Fills an empty panel from the used source, selects the item named
    // `name` (ignoring case) and shows the panel. Nothing opens while no
    // level window is active.
    void openSelector(SelectorPanel& panel, const std::optional<std::string>& name);
    // Hides the panel. The texture selector lets go of the six texture
    // toggles; an object selector closed after a pick lets go of the File
    // toggle.
    void closeSelector(SelectorPanel& panel);

private slots:
    void windowActivated();
    void textureTargetChanged(zotel::TextureTarget target);
    void dataFileTargetChanged(bool pressed);

private:
    static std::size_t index(AssetKind kind) { return static_cast<std::size_t>(kind); }
    LevelWindow* activeWindow() const;
    SelectorSources sources() const;
    void apply(SelectorPanel& panel, const QString& name);
    void windowGone(QObject* window);
    std::optional<std::string> currentTextureName(TextureTarget target) const;

    CommandRouter* router_;
    QPointer<CMainFrame> frame_;
    QPointer<PropertyPanels> panels_;
    const ResourceLists* game_;
    std::function<SelectorOptions()> options_;
    std::array<QPointer<SelectorPanel>, 5> selectors_{};
    std::array<bool, 5> pickedSinceOpen_{};
    SoundPreview* preview_ = nullptr; // made when the sound selector first opens
    // The level window the panels were filled for.
    QPointer<LevelWindow> shownWindow_;
    const QObject* shownWindowId_ = nullptr;
    bool closing_ = false;
};

} // namespace zotel
