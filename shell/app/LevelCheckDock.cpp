/*
 * Lists the level check's findings for one level window in a three-column tree and jumps to the
 * element a finding names. check() binds the dock to a window and rebuilds the list; the dock then
 * rebuilds itself after each of that window's saves. refresh() fills findings_ first and then
 * makes one row per finding, so that a row's index is its finding's index. goTo() turns a row into
 * a map place through targetOf, switches the edit mode, centres the map and tells the frame to
 * update. CheckCommands places the dock in the frame, registers the Check Level command and
 * removes the command when it is destroyed.
 */
#include "shell/app/LevelCheckDock.h"

#include "levellib/Level.h"
#include "levellib/ObjectList.h"
#include "mapeditor/EditModes.h"
#include "shell/app/CommandIds.h"
#include "shell/app/CommandRouter.h"
#include "shell/app/LevelWindow.h"
#include "shell/app/MainFrame.h"
#include "shell/document/LevelDocument.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <optional>

namespace zotel {

namespace {

// The explicit length means the view need not end in a null byte; each byte becomes one character.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The place on the map a finding's element stands at, and the edit mode in
// which it is the current element; none for the level, a resource or an INF
// item.
struct Target {
    EditMode mode;
    float x;
    float z;
};

// Also makes the element the current one of the level, as a side effect. Each index is looked up
// before anything is set, so a finding whose element was deleted after the check gives none and
// changes nothing. Objects are found by finding.index alone; every other element first needs
// finding.sector to exist.
std::optional<Target> targetOf(Level& level, const CheckFinding& finding)
{
    if (finding.element == CheckElement::Object) {
        const LevelObject* object = level.objects != nullptr ? level.objects->objectAt(finding.index) : nullptr;
        if (object == nullptr)
            return std::nullopt;
        level.objects->currentObject = finding.index;
        return Target{EditMode::Object, object->x, object->z};
    }
    Sector* sector = level.sectorAtIndex(finding.sector);
    if (sector == nullptr)
        return std::nullopt;
    switch (finding.element) {
    case CheckElement::Sector: {
        level.currentSector = finding.sector;
        const auto centre = Level::centre(*sector);
        return Target{EditMode::Sector, centre[0], centre[1]};
    }
    case CheckElement::Wall: {
        const Wall* wall = sector->wallAt(finding.index);
        // The midpoint below reads both the left and the right vertex, so a wall for which
        // hasVertices() is false gives no place.
        if (wall == nullptr || !wall->hasVertices())
            return std::nullopt;
        level.currentSector = finding.sector;
        sector->currentWall = finding.index;
        // Example: a wall from (0, 0) to (64, 32) centres the map at (32, 16).
        return Target{EditMode::Wall, (wall->left->x + wall->right->x) * 0.5f, (wall->left->z + wall->right->z) * 0.5f};
    }
    case CheckElement::Vertex: {
        const Vertex* vertex = sector->vertexAt(finding.index);
        if (vertex == nullptr)
            return std::nullopt;
        level.currentSector = finding.sector;
        sector->currentVertex = finding.index;
        return Target{EditMode::Vertex, vertex->x, vertex->z};
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// The double-click lambda maps the item back to its row. The "Nothing found." row of an empty
// check maps to row 0, which goTo refuses because findings_ is then empty.
LevelCheckDock::LevelCheckDock(QWidget* parent) : QDockWidget(QStringLiteral("Level Check"), parent)
{
    setObjectName(QStringLiteral("levelCheck"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("levelCheckList"));
    list_->setAccessibleName(QStringLiteral("Level check findings"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Element"), QStringLiteral("Finding")});
    list_->header()->setStretchLastSection(true);
    setWidget(list_);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { goTo(list_->indexOfTopLevelItem(item)); });
}

void LevelCheckDock::check(LevelWindow& window)
{
    // Moving to another window drops the old save connection first, so the old level's saves stop
    // rebuilding this list. Checking the same window again keeps its one connection instead of
    // adding a second.
    if (window_ != &window) {
        disconnect(saved_);
        window_ = &window;
        saved_ = connect(&window, &LevelWindow::documentSaved, this, [this] { refresh(); });
    }
    // The dock starts hidden, so each command shows it and brings it to the front.
    refresh();
    show();
    raise();
}

void LevelCheckDock::refresh()
{
    list_->clear();
    findings_.clear();
    // window_ is a QPointer: once its window is deleted it reads as null, and the list stays
    // empty.
    if (window_ == nullptr)
        return;
    const LevelDocument& document = window_->document();
    findings_ = checkLevel(document.level(), &document.objects(), &document.inf());
    for (const CheckFinding& finding : findings_) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, latin1(severityWord(finding.severity)));
        item->setText(1, latin1(describeElement(finding)));
        item->setText(2, latin1(finding.message));
    }
    // This row has no finding behind it.
    if (findings_.empty())
        new QTreeWidgetItem(list_, {QString(), QString(), QStringLiteral("Nothing found.")});
}

bool LevelCheckDock::goTo(int row)
{
    // This also refuses a row from the list's stale state and the placeholder row.
    if (window_ == nullptr || row < 0 || static_cast<std::size_t>(row) >= findings_.size())
        return false;
    Level& level = window_->document().level();
    const std::optional<Target> target = targetOf(level, findings_[static_cast<std::size_t>(row)]);
    if (!target)
        return false;
    // targetOf has already made the element current, so the mode switch shows it as the current
    // element.
    setEditMode(level, target->mode);
    window_->mapView().centreOn(target->x, target->z);
    // The frame follows as after a click on the map: mode, panels, panes.
    emit window_->viewResponded(
        ViewResponse{.handled = true, .repaint = true, .refreshPanels = true, .modeChanged = true});
    window_->repaintMap();
    return true;
}

// The frame parents the dock and so owns it. dock_ is a QPointer, which lets the command handler
// do nothing once the dock is gone.
CheckCommands::CheckCommands(CommandRouter& router, CMainFrame& frame) : router_(&router)
{
    dock_ = new LevelCheckDock(&frame);
    frame.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();
    // Only a LevelWindow can be checked; any other kind of handle is ignored.
    router.addLevel(command::kCheckLevel, [this](LevelWindowHandle& handle, int) {
        if (auto* window = dynamic_cast<LevelWindow*>(&handle); window != nullptr && dock_ != nullptr)
            dock_->check(*window);
    });
}

CheckCommands::~CheckCommands()
{
    // The registered handler captures this object, so it must leave the router before the object
    // goes.
    router_->remove(command::kCheckLevel);
}

} // namespace zotel
