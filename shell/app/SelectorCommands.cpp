/*
 * Runs the five asset selector panels in their docks and ties them to the property panels and the
 * active level window. Each panel reads its items from sources(), which gives lists only while the
 * remembered window is the active one. Switching windows refills the panels, and having no level
 * window closes and empties them. Changes of the property panels' targets open or close selectors,
 * and each pick becomes a beginEdit/endEdit pair on the active window. The flag closing_ blocks
 * re-entry, since hiding a dock emits the visibility signal that would close the selector again.
 */
#include "shell/app/SelectorCommands.h"

#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/LevelWindow.h"
#include "shell/app/MainFrame.h"
#include "shell/document/LevelDocument.h"
#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "selectors/qt/SelectorPanel.h"
#include "selectors/qt/SoundPreview.h"

#include <QDockWidget>
#include <QMdiArea>

namespace zotel {

namespace {

constexpr AssetKind kKinds[] = {AssetKind::Texture, AssetKind::Frame, AssetKind::Animation, AssetKind::Model,
                                AssetKind::Sound};
// Texture is left out because it is the only kind not chosen by an object's class.
constexpr AssetKind kObjectKinds[] = {AssetKind::Frame, AssetKind::Animation, AssetKind::Model, AssetKind::Sound};

// The selector that picks data files of an object class; none for SPIRIT and SAFE.
std::optional<AssetKind> selectorFor(ObjectClass objectClass)
{
    // A class without a case gets no selector, so pressing the data-file button for it only closes
    // the other selectors.
    switch (objectClass) {
    case ObjectClass::Sprite:
        return AssetKind::Animation;
    case ObjectClass::Frame:
        return AssetKind::Frame;
    case ObjectClass::Model3D:
        return AssetKind::Model;
    case ObjectClass::Sound:
        return AssetKind::Sound;
    default:
        return std::nullopt;
    }
}

std::optional<std::string> nameOf(const TextureRef& ref)
{
    // An unset texture gives nullopt rather than a name.
    if (ref.texture == nullptr)
        return std::nullopt;
    return ref.texture->name();
}

} // namespace

SelectorCommands::SelectorCommands(CommandRouter& router, CMainFrame& frame, PropertyPanels& panels,
                                   const ResourceLists& game, std::function<SelectorOptions()> options)
    : QObject(&frame), router_(&router), frame_(&frame), panels_(&panels), game_(&game), options_(std::move(options))
{
    for (AssetKind kind : kKinds) {
        auto* panel = new SelectorPanel(kind);
        // Sources and options are passed as callbacks, so the panel reads them when it needs them
        // rather than once at construction.
        panel->setSources([this] { return sources(); });
        // When options_ is empty, the panel gets default options.
        panel->setOptions([this] { return options_ ? options_() : SelectorOptions{}; });
        panel->setPanelWidth(frame.selectorPanelWidth());
        selectors_[index(kind)] = panel;
        connect(panel, &SelectorPanel::picked, this, [this, panel](const QString& name) { apply(*panel, name); });
        connect(panel, &SelectorPanel::closeRequested, this, [this, panel] { closeSelector(*panel); });
        // Without a dock the panel is not placed; dock() then returns null for it, and
        // openSelector does nothing.
        if (QDockWidget* place = frame.selectorDock(static_cast<int>(index(kind)))) {
            place->setWidget(panel);
            // Closing the dock by its own button closes the selector; a dock
            // shown from the frame's dock menu opens it.
            connect(place, &QDockWidget::visibilityChanged, this, [this, place, panel](bool visible) {
                // closeSelector and the destructor set closing_ while docks change, so the signals
                // this causes are ignored.
                if (closing_)
                    return;
                // isHidden tells a real close apart from a dock that is only out of sight, such as
                // a tab behind another.
                if (!visible && place->isHidden())
                    closeSelector(*panel);
                else if (visible && !panel->filled() && activeWindow() != nullptr)
                    openSelector(*panel, std::nullopt);
            });
        }
    }
    connect(&panels, &PropertyPanels::textureTargetChanged, this, &SelectorCommands::textureTargetChanged);
    connect(&panels, &PropertyPanels::dataFileTargetChanged, this, &SelectorCommands::dataFileTargetChanged);
    connect(frame.mdiArea(), &QMdiArea::subWindowActivated, this, &SelectorCommands::windowActivated);

    // View › Texture Selector shows or hides the texture selector.
    router.addLevel(
        command::kTextureSelector,
        [this](LevelWindowHandle&, int) {
            // selectors_ holds QPointers, so the panel may already be gone.
            SelectorPanel* texture = panel(AssetKind::Texture);
            if (texture == nullptr)
                return;
            if (isOpen(AssetKind::Texture))
                closeSelector(*texture);
            else
                openSelector(*texture, std::nullopt);
        },
        [this](LevelWindowHandle&, int) { return isOpen(AssetKind::Texture); });
    // Runs once here so a window that is already active is picked up.
    windowActivated();
}

SelectorCommands::~SelectorCommands()
{
    // The toggle command is removed first, before the panels it refers to are deleted.
    router_->remove(command::kTextureSelector);
    // Set before the deletes, so dock visibility changes during deletion reach the early return in
    // the handler.
    closing_ = true;
    for (const QPointer<SelectorPanel>& selector : selectors_)
        delete selector.data();
}

SelectorPanel* SelectorCommands::panel(AssetKind kind) const
{
    return selectors_[index(kind)].data();
}

QDockWidget* SelectorCommands::dock(AssetKind kind) const
{
    return frame_ != nullptr ? frame_->selectorDock(static_cast<int>(index(kind))) : nullptr;
}

bool SelectorCommands::isOpen(AssetKind kind) const
{
    const QDockWidget* place = dock(kind);
    // A selector counts as open when its dock is not hidden, whether or not the dock is on screen.
    return place != nullptr && !place->isHidden();
}

LevelWindow* SelectorCommands::activeWindow() const
{
    if (frame_ == nullptr)
        return nullptr;
    return qobject_cast<LevelWindow*>(frame_->mdiArea()->currentSubWindow());
}

SelectorSources SelectorCommands::sources() const
{
    LevelWindow* window = shownWindow_.data();
    // Lists are given out only for the window the panels were last filled for, and only while it
    // is active; otherwise the sources are empty.
    if (window == nullptr || window != activeWindow())
        return {};
    LevelDocument& document = window->document();
    SelectorSources sources;
    sources.game = game_;
    // A level never saved has no project folder, so no project lists.
    sources.project = document.projectFolder().empty() ? nullptr : &document.projectLists();
    sources.level = &document.level();
    sources.objects = &document.objects();
    sources.palette = &document.palette();
    return sources;
}

void SelectorCommands::windowActivated()
{
    LevelWindow* window = activeWindow();
    // The early return needs both the same address and a live remembered window, so a window
    // deleted and replaced at the same address still refills.
    if (window == shownWindowId_ && window == shownWindow_.data())
        return;
    shownWindow_ = window;
    shownWindowId_ = window;
    if (window == nullptr) {
        // No level window: nothing to show and nothing to pick into.
        for (const QPointer<SelectorPanel>& selector : selectors_) {
            if (selector == nullptr)
                continue;
            if (isOpen(selector->kind()))
                closeSelector(*selector);
            selector->clearItems();
        }
        return;
    }
    // UniqueConnection means activating a window again does not add a second handler.
    connect(window, &QObject::destroyed, this, &SelectorCommands::windowGone, Qt::UniqueConnection);
    // The items pointed into the previous window's lists.
    for (const QPointer<SelectorPanel>& selector : selectors_) {
        if (selector != nullptr)
            selector->refill();
    }
}

void SelectorCommands::windowGone(QObject* window)
{
    // Only the death of the window the panels were filled for clears the items; other windows
    // dying leave them alone.
    if (window != shownWindowId_)
        return;
    // Clearing the id also makes the next windowActivated call refill, even for a window at the
    // same address.
    shownWindowId_ = nullptr;
    for (const QPointer<SelectorPanel>& selector : selectors_) {
        if (selector != nullptr)
            selector->clearItems();
    }
}

void SelectorCommands::openSelector(SelectorPanel& panel, const std::optional<std::string>& name)
{
    QDockWidget* place = dock(panel.kind());
    if (place == nullptr || activeWindow() == nullptr)
        return;
    // Brings the panels in line with the active window before opening, refilling them if the
    // window changed.
    windowActivated();
    // The sound preview is made on the first opening of the sound selector, then kept with this
    // object as parent.
    if (panel.kind() == AssetKind::Sound && preview_ == nullptr) {
        preview_ = new SoundPreview(this);
        panel.setSoundPreview(preview_);
    }
    panel.prepareOpen(name);
    // Each opening starts with no pick, so closing without a pick does not release the data-file
    // target.
    pickedSinceOpen_[index(panel.kind())] = false;
    place->show();
    place->raise();
}

void SelectorCommands::closeSelector(SelectorPanel& panel)
{
    if (closing_)
        return;
    // Set while the dock hides, so the dock's visibility handler does not call back in.
    closing_ = true;
    if (QDockWidget* place = dock(panel.kind()))
        place->hide();
    if (panels_ != nullptr) {
        // The texture selector always releases the texture targets on close; a data-file selector
        // releases its target only if a pick was made since it opened.
        if (panel.kind() == AssetKind::Texture)
            panels_->releaseTextureTargets();
        else if (pickedSinceOpen_[index(panel.kind())])
            panels_->releaseDataFileTarget();
    }
    pickedSinceOpen_[index(panel.kind())] = false;
    closing_ = false;
}

void SelectorCommands::apply(SelectorPanel& panel, const QString& name)
{
    LevelWindow* window = activeWindow();
    // A pick goes only to the window the panel items came from, so names from another window's
    // lists never land in this level.
    if (window == nullptr || window != shownWindow_.data())
        return;
    const std::string text = name.toLatin1().toStdString();
    LevelDocument& document = window->document();
    if (panel.kind() == AssetKind::Texture) {
        // Without property panels the target is None, and applyTexturePick gets it as such.
        const TextureTarget target = panels_ != nullptr ? panels_->textureTarget() : TextureTarget::None;
        window->beginEdit("Pick Texture");
        window->endEdit(applyTexturePick(document.level(), text, target));
    } else {
        // A pick the object's class refuses leaves the File toggle as it is;
        // any other lets it go, a pick of the file the object has included.
        pickedSinceOpen_[index(panel.kind())] = objectPickFits(document.objects(), panel.kind());
        window->beginEdit("Pick Data File");
        window->endEdit(applyObjectPick(document.objects(), panel.kind(), text));
    }
    // Every panel is refreshed so the picked name shows at once.
    window->refreshPanels(kAllPanels);
}

std::optional<std::string> SelectorCommands::currentTextureName(TextureTarget target) const
{
    LevelWindow* window = activeWindow();
    if (window == nullptr)
        return std::nullopt;
    const Level& level = window->document().level();
    const Sector* sector = level.sectorAtIndex(level.currentSector);
    // With no current sector there is no name for any target.
    if (sector == nullptr)
        return std::nullopt;
    switch (target) {
    case TextureTarget::Floor:
        return nameOf(sector->floor);
    case TextureTarget::Ceiling:
        return nameOf(sector->ceiling);
    default:
        break;
    }
    // Floor and ceiling came from the sector above; the other targets need the current wall, so
    // Mid with no current wall returns nullopt.
    const Wall* wall = sector->wallAt(sector->currentWall);
    if (wall == nullptr)
        return std::nullopt;
    switch (target) {
    case TextureTarget::Mid:
        return nameOf(wall->mid);
    case TextureTarget::Top:
        return nameOf(wall->top);
    case TextureTarget::Bottom:
        return nameOf(wall->bottom);
    case TextureTarget::Sign:
        return nameOf(wall->sign);
    default:
        return std::nullopt;
    }
}

void SelectorCommands::textureTargetChanged(TextureTarget target)
{
    SelectorPanel* texture = panel(AssetKind::Texture);
    if (texture == nullptr)
        return;
    // None means the panels no longer want a texture, so the selector closes; any other target
    // opens it with that surface's current texture name.
    if (target == TextureTarget::None)
        closeSelector(*texture);
    else
        openSelector(*texture, currentTextureName(target));
}

void SelectorCommands::dataFileTargetChanged(bool pressed)
{
    std::optional<AssetKind> wanted;
    std::optional<std::string> name;
    // A released button skips the lookup and leaves wanted empty, so every open object selector
    // closes below.
    if (LevelWindow* window = pressed ? activeWindow() : nullptr) {
        const ObjectList& objects = window->document().objects();
        if (const LevelObject* object = objects.objectAt(objects.currentObject)) {
            wanted = selectorFor(object->objectClass);
            if (object->data != nullptr)
                name = object->data->name();
        }
    }
    // A pressed data-file button first closes an open texture selector.
    if (SelectorPanel* texture = panel(AssetKind::Texture); pressed && texture != nullptr && isOpen(AssetKind::Texture))
        closeSelector(*texture);
    for (AssetKind kind : kObjectKinds) {
        SelectorPanel* selector = panel(kind);
        // Every object selector except the wanted one closes; for a Sound object only the sound
        // selector stays.
        if (selector != nullptr && kind != wanted && isOpen(kind))
            closeSelector(*selector);
    }
    if (wanted) {
        // The selector opens with the object's current data file name when it has one.
        if (SelectorPanel* selector = panel(*wanted))
            openSelector(*selector, name);
    }
}

} // namespace zotel
