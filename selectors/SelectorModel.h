#pragma once
// The picture browsers docked on the right of the main frame, without their
// widget: what a selector panel shows (filled from the game's lists, the
// active window's project lists or the names the level uses), how large each
// item is drawn, in what order and where, the scroll range, which item a
// point hits, the hover texts, what a press, a move and a release decide, and
// what a pick writes into the level or its objects.
//
// Lifetimes:
// - A SelectorItem's `resource` points into the ResourceList it was filled
//   from (the game lists or a level window's project lists). The items must
//   be refilled (or cleared) before that list changes or goes away: the
//   widget refills when a level window closes or another one becomes
//   active, and clears when the last one closes. Nothing else in the model
//   outlives a call: fill() reads the level and the object list only while it
//   runs and keeps no pointer to them.
// - The apply functions take the level or object list for the one call.
//   They change it, so the caller wraps them in one undo step
//   (EditorHost::beginEdit/endEdit).
//
// Coordinates: press, move, release and hitTest take points in the panel's
// client coordinates; the item area starts kItemAreaTop pixels from the top.
// Item x and y are in the item area before scrolling. A press selects an
// item only inside the item area (the buttons and texts above it have the
// rest), and a release picks only what that press hit.

#include "gamedata/ResourceList.h"
#include "levellib/ObjectList.h"
#include "panels/PanelFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class Level;
class Resource;
struct ImageCell;

enum class SelectorSource { Game, Project, Used };

struct SelectorItem {
    const Resource* resource = nullptr; // not owned, never null after a fill; see Lifetimes above
    std::string name;                   // the resource's name in its list
    int x = 0;
    int y = 0;
    int displayWidth = 0;
    int displayHeight = 0;
    int row = 0;
    int rowHeight = 0;     // the greatest displayHeight of the item's row
    int magnification = 1; // 1, 2, 4, ...: textures, frames and animations
    int reduction = 1;     // 1, 2, 4, ...: textures with textureLimitSize only
};

// The settings of the Selectors page that change how textures are shown.
struct SelectorOptions {
    int textureSorting = 0; // 0 by height, 1 by name, other values keep the order
    bool textureLimitSize = false;
};

// The four hover texts of a selector, top to bottom as the panel shows
// them: texture "Filename:", "Type:", "Width:", "Height:"; FME "Filename:",
// "Type:", "Insert X:", "Insert Y:"; WAX as textures; 3DO "Filename:",
// "Objects:", "Vertices:", "Polygons:"; sound "Filename:", "Type:",
// "Length:" and an empty fourth. All four are empty when nothing is hovered.
struct SelectorInfo {
    std::string filename;
    std::string type;
    std::string first;
    std::string second;

    bool operator==(const SelectorInfo&) const = default;
};

// What a button press decided.
struct SelectorPress {
    bool startResize = false;      // px <= 8: the left edge is dragged (capture the mouse)
    bool selectionChanged = false; // an item was hit and is now selected: redraw
};

// What a pointer movement decided.
struct SelectorMove {
    bool widthChanged = false;   // panelWidth() changed while resizing: redo the frame's layout
    bool sizingCursor = false;   // px < 8: show the horizontal sizing cursor, nothing else changed
    bool hoverChanged = false;   // hoveredIndex() changed: redraw, the sound selector plays it
    bool infoChanged = false;    // the hover texts changed: show hoverInfo()
};

// What a button release decided.
struct SelectorRelease {
    bool endResize = false; // a running edge drag ended (release the capture)
    // Apply the selected item (applyIndex) and close the panel. False for a
    // release with Ctrl held, outside the item area, after a press that hit
    // no item or started an edge drag: then nothing is applied and the panel
    // stays open.
    bool apply = false;
    int applyIndex = -1;
};

class SelectorModel {
public:
    static constexpr int kItemAreaTop = 124;
    static constexpr int kEdgeWidth = 8;
    static constexpr int kModelSize = 160;
    static constexpr int kSoundSize = 64;

    explicit SelectorModel(AssetKind kind);

    AssetKind kind() const { return kind_; }
    // 290 for textures, 64 for the others.
    int minimumWidth() const;

    // --- Filling ------------------------------------------------------------
    // Rebuilds the items from `source`: the game list of the kind (only the
    // members of category `categoryIndex` when it is not 0), the project
    // list (`project` may be null: then the panel is empty), or the names
    // the level (textures) or the object list (the others) uses, looked up
    // in the project list first, then the game list. Then sizes, sorts, keeps
    // the items matching the name filter and lays them out with the last
    // panel width and client height. selectedIndex and hoveredIndex become -1.
    void fill(SelectorSource source, int categoryIndex, const ResourceLists& game, const ResourceLists* project,
              const Level* level, const ObjectList* objects, const SelectorOptions& options);
    // Empties the panel (the lists it pointed into are going away).
    void clear();

    SelectorSource source() const { return source_; }
    // Whether the animation timer should run after the last fill: not for
    // 3DO, and not for a project source without a project list.
    bool animates() const;

    // Keeps only the items whose name contains `text` ignoring case (all for
    // an empty text), in their sorted order, and lays them out again. The
    // selected item stays selected when it is kept.
    void setNameFilter(std::string_view text);
    const std::string& nameFilter() const { return nameFilter_; }

    const std::vector<SelectorItem>& items() const { return items_; }
    // How many items the last fill gave, before the name filter.
    std::size_t filledCount() const { return all_.size(); }
    std::size_t itemCount() const { return items_.size(); }
    const SelectorItem* itemAt(int index) const;

    int selectedIndex() const { return selectedIndex_; }
    int hoveredIndex() const { return hoveredIndex_; }
    void setSelectedIndex(int index); // -1 (or out of range) for none
    void setHoveredIndex(int index);
    // openSelector's preselection: the first item whose name equals `name`
    // ignoring case becomes selected (none when there is none) and the
    // view scrolls to it. Returns the selected index.
    int selectName(std::string_view name);

    // --- Layout and scrolling -----------------------------------------------
    int panelWidth() const { return panelWidth_; }
    int clientHeight() const { return clientHeight_; }
    // Places the items for a panel `panelWidth` wide whose client area is
    // `clientHeight` high, sets the scroll range and scrolls to the top.
    void layout(int panelWidth, int clientHeight);

    // The scroll bar's range: minimum 0, maximum scrollMaximum(), page
    // scrollPage(); positions run from 0 to scrollLimit() (= maximum - page
    // + 1, at least 0), as a scroll bar keeps its thumb within the range.
    int scrollMaximum() const { return scrollMaximum_; }
    int scrollPage() const { return scrollPage_; }
    int scrollLimit() const;
    int scrollPosition() const { return scrollPosition_; }

    void scrollLines(int lines); // 8 pixels a line, negative up
    void scrollPages(int pages); // client height - 204 a page, negative up
    void scrollTo(int position); // thumb position or tracking
    void scrollToTop();
    void scrollToBottom();

    // The first item under the client point (px, py) at the current scroll
    // position, -1 for none.
    int hitTest(int px, int py) const;

    // --- Hover information ----------------------------------------------------
    SelectorInfo info(const SelectorItem& item) const;
    // info() of the hovered item; all empty when none is hovered.
    SelectorInfo hoverInfo() const;

    // --- Mouse ----------------------------------------------------------------
    SelectorPress press(int px, int py);
    SelectorMove move(int px, int py);
    SelectorRelease release(int px, int py, bool ctrlHeld);
    bool resizing() const { return resizing_; }
    // Forgets a press whose release will not come (the panel was hidden or
    // lost the mouse): no drag goes on, no pick follows.
    void cancelPress()
    {
        resizing_ = false;
        pressHit_ = false;
    }
    // Where the last press happened.
    int pressX() const { return pressX_; }
    int pressY() const { return pressY_; }

private:
    void buildVisible();
    void scrollBy(std::int64_t pixels);

    AssetKind kind_;
    SelectorSource source_ = SelectorSource::Used;
    SelectorOptions options_;
    bool hasProjectList_ = true;
    std::vector<SelectorItem> all_;   // sized and sorted, before the name filter
    std::vector<SelectorItem> items_; // what is shown
    std::string nameFilter_;
    int selectedIndex_ = -1;
    int hoveredIndex_ = -1;
    int panelWidth_ = 290;
    int clientHeight_ = 0;
    int scrollMaximum_ = 0;
    int scrollPage_ = 1;
    int scrollPosition_ = 0;
    bool resizing_ = false;
    bool pressHit_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
};

// The cell a texture, frame or animation item shows at animation tick
// `tick` (the cells in turn); none for models, sounds and images without
// cells.
const ImageCell* selectorCell(const Resource* resource, std::uint32_t tick);

// The four hover texts of a resource of `kind` named `name`.
SelectorInfo selectorInfo(AssetKind kind, const Resource* resource, std::string_view name);

// Writes a texture pick into the level: the name joins the texture table
// when it is not there (even when nothing else can be set), then becomes the
// texture of `target` of every selected sector (floor, ceiling) or wall
// (mid, top, bottom, sign), or of the current one when none is selected.
// True when the level changed.
bool applyTexturePick(Level& level, std::string_view name, TextureTarget target);

// Writes an object pick: the name joins the table of the kind (pods,
// sprites, frames, sounds) when absent, and the current object, when it is
// of the selector's class (3D, SPRITE, FRAME, SOUND), gets it as its data
// file and its default logic. A current object of another class changes
// nothing at all. True when the object list changed.
bool applyObjectPick(ObjectList& objects, AssetKind kind, std::string_view name);

// Whether applyObjectPick takes a pick of `kind` at all: the selector picks
// data files and the current object, if any, is of its class. A pick that
// fits may still change nothing (the object has that file already).
bool objectPickFits(const ObjectList& objects, AssetKind kind);

// The object class whose data files a selector of `kind` picks; none for
// textures.
std::optional<ObjectClass> selectorObjectClass(AssetKind kind);

} // namespace zotel
