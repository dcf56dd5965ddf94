/*
 * Holds the editor's static menu, prompt, accelerator, tool-bar and status-pane tables and hands
 * them out as spans over constexpr arrays, so the views stay valid for the whole run. There are
 * two menu bars: a short one and a full one adding Edit, Project, Mode, Plugins and Window. Each
 * prompt pairs a command id with a status-bar text and, after a line feed, a tooltip text, which
 * promptStatusPart and promptTipPart split apart.
 */
#include "shell/app/CommandTables.h"

#include "shell/app/CommandIds.h"

namespace zotel {

namespace {

using namespace command;

// Entries with id 0 and empty text sit between item groups; "MRU" holds the menu place of the
// recent-file list, which kRecentFile marks.
constexpr MenuItemEntry kFileWithoutLevel[] = {
    {kFileNew, "&New\tCtrl+N"}, {kFileOpen, "Open..."},   {0, ""}, {kSettings, "Se&ttings..."}, {0, ""},
    {kRecentFile, "MRU"},       {0, ""},                  {kExit, "E&xit"},
};
constexpr MenuItemEntry kViewWithoutLevel[] = {
    {kViewToolbar, "&Toolbar"},
    {kViewStatusBar, "&Status Bar"},
};
// This array's name hides command::kHelp inside this namespace, so the Help command id must be
// written with its namespace qualifier. The same array ends both menu bars.
constexpr MenuItemEntry kHelp[] = {
    {command::kHelp, "&Help..."},
    {0, ""},
    {kAbout, "&About Brimwether Zotel 3.0..."},
};

constexpr MenuPopupEntry kMenuWithoutLevel[] = {
    {"&File", kFileWithoutLevel},
    {"&View", kViewWithoutLevel},
    {"&Help", kHelp},
};

// "&&" is a literal ampersand in menu text, where a single & marks the access key.
constexpr MenuItemEntry kFileWithLevel[] = {
    {kFileNew, "&New\tCtrl+N"},
    {kFileOpen, "&Open..."},
    {kFileClose, "&Close"},
    {0, ""},
    {kFileSave, "&Save"},
    {kFileSaveAs, "Save &As..."},
    {0, ""},
    {kGobAndTest, "&Gob && Test..."},
    {kGobAndTestFromCamera, "Gob && Test from &Camera"},
    {0, ""},
    {kSettings, "Se&ttings..."},
    {0, ""},
    {kRecentFile, "MRU"},
    {0, ""},
    {kExit, "E&xit"},
};
// Undo and Redo also get extra keys in kAccelerators: Alt+Backspace for Undo and Ctrl+Shift+Z for
// Redo.
constexpr MenuItemEntry kEdit[] = {
    {kUndo, "&Undo\tCtrl+Z"}, {kRedo, "&Redo\tCtrl+Y"}, {kSetUndoPoint, "&Set Undo Point"}, {0, ""},
    {kCut, "Cu&t\tCtrl+X"},   {kCopy, "&Copy\tCtrl+C"},           {kPaste, "&Paste\tCtrl+V"},
};
// Of the shortcuts written after the tabs here, only Home and F11 appear in kAccelerators.
constexpr MenuItemEntry kViewWithLevel[] = {
    {kViewToolbar, "&Toolbar"},
    {kViewStatusBar, "&Status Bar"},
    {kPropertiesEditor, "&Properties Editor"},
    {kTextureSelector, "Te&xture Selector"},
    {0, ""},
    {kZoomIn, "Zoom &In\t+ ."},
    {kZoomOut, "Zoom &Out\t- ,"},
    {kFitLevel, "&Fit Level\tHome"},
    {0, ""},
    {kEnlargedPreview, "&Enlarged Preview\tF11"},
    {0, ""},
    {kViewGrid, "View &Grid\tAlt+G"},
    {kIncreaseGrid, "I&ncrease Grid Density\tG"},
    {kDecreaseGrid, "&Decrease Grid Density\tShift+G"},
    {0, ""},
    {kAllLayers, "&All Layers"},
    {kLayerWithShadows, "Current Layer with S&hadows"},
    {kCurrentLayerOnly, "&Current Layer Only"},
    {0, ""},
    {kNextLayer, "Switch to N&ext Layer\tPgUp"},
    {kPreviousLayer, "Switch to P&revious Layer\tPgDn"},
};
constexpr MenuItemEntry kProject[] = {
    {kGlobalProperties, "&Global Properties..."},
    {kCheckLevel, "&Check Level"},
};
constexpr MenuItemEntry kMode[] = {
    {kModeSector, "&Sector\tS", true}, {kModeWall, "&Wall\tW L"},  {kModeVertex, "&Vertex\tV"},
    {kModeObject, "&Object\tO"},       {kModeCamera, "Camera\tR"},
    {0, ""},                           {kModeDrawSector, "&Draw Sector\tD"},
};
constexpr MenuItemEntry kPlugins[] = {
    {kPluginPlaceholder, "PL"},
};
constexpr MenuItemEntry kWindow[] = {
    {kWindowCascade, "&Cascade"},
    {kWindowTile, "&Tile"},
    {kWindowArrange, "&Arrange Icons"},
};

constexpr MenuPopupEntry kMenuWithLevel[] = {
    {"&File", kFileWithLevel},  {"&Edit", kEdit},       {"&View", kViewWithLevel}, {"&Project", kProject},
    {"&Mode", kMode},           {"P&lugins", kPlugins}, {"&Window", kWindow},      {"&Help", kHelp},
};

// Ids are written as numbers equal to the CommandIds.h constants (32773 is kGobAndTest, 57603
// kFileSave). The list is not sorted by id, so commandPrompt scans it in order. The title and
// Ready strings have no line feed and so no tooltip part.
constexpr PromptEntry kPrompts[] = {
    {32773, "Create a GOB and test the level in Dark Forces.\nGob &&& Test"},
    {32860, "Create a GOB and test the level in Dark Forces, starting where the camera stands.\n"
            "Gob &&& Test from Camera"},
    {32774, "Switch to sector editing mode.\nSector Mode"},
    {32775, "Switch to wall editing mode.\nWall Mode"},
    {32776, "Switch to vertex editing mode.\nVertex Mode"},
    {32777, "Show or hide the properties editor.\nToggle Properties Editor"},
    {32781, "Switch to object editing mode.\nObject Mode"},
    {32783, "Show or hide the texture selector.\nToggle Texture Selector"},
    {32785, "Save the level to a new file.\nSave As"},
    {32786, "Zoom in 1.5 times.\nZoom In"},
    {32787, "Zoom out 1.5 times.\nZoom Out"},
    {32788, "Toggle the grid on or off.\nToggle Grid"},
    {32789, "Increase the grid density.\nIncrease Grid"},
    {32790, "Decrease the grid density.\nDecrease Grid"},
    {32799, "Display and edit all layers simultaneously.\nDisplay All Layers"},
    {32800, "Display and edit current layer, with other layers read-only.\nDisplay Layer With Shadows"},
    {32801, "Display and edit current layer only.\nDisplay Current Layer"},
    {32804, "Change program settings.\nSettings"},
    {32805, "Display help about the program.\nHelp"},
    {32810, "Save the level.\nSave"},
    {32811, "Go to the next layer.\nNext Layer"},
    {32812, "Go to the previous layer.\nPrevious Layer"},
    {32814, "Switch to camera editing mode.\nCamera Mode"},
    {32815, "Create a restore point for undo operations.\nSet Undo Point"},
    {32840, "Show the whole level in the view.\nFit Level"},
    {57344, "Brimwether Zotel 3.0"},
    {57345, "Ready"},
    {57600, "Create a new level.\nNew"},
    {57601, "Open an existing level.\nOpen"},
    {57602, "Close the active level.\nClose"},
    {57603, "Save the level.\nSave"},
    {57634, "Copy the selection and put it on the Clipboard.\nCopy"},
    {57635, "Cut the selection and put it on the Clipboard.\nCut"},
    {57637, "Insert Clipboard contents.\nPaste"},
    {57643, "Undo the last actions.\nUndo"},
    {57644, "Redo the previously undone action.\nRedo"},
    {32841, "List what would break the level in the game.\nCheck Level"},
    {32842, "Enlarge the 3D preview to the whole level window, or go back to the map.\nEnlarged Preview"},
    {32843, "Draw a new sector corner by corner.\nDraw Sector"},
    {57649, "Arrange icons at the bottom of the window.\nArrange Icons"},
    {57650, "Arrange windows so they overlap.\nCascade Windows"},
    {57651, "Arrange windows as non-overlapping tiles.\nTile Windows"},
    {57664, "Display program information, version number and copyright.\nAbout"},
    {57665, "Quit the application; prompts to save levels.\nExit"},
    {59392, "Show or hide the toolbar.\nToggle ToolBar"},
    {59393, "Show or hide the status bar.\nToggle StatusBar"},
};

// Virtual key 251 has no counterpart on a PC keyboard under Qt except the
// Zoom key. It appears twice (Copy, then Paste); the first entry of a key
// always wins, so only Copy is bound.
constexpr AcceleratorEntry kAccelerators[] = {
    {"Ctrl+Ins", kCopy},       {"Shift+Del", kCut}, {"Ctrl+X", kCut},   {"Shift+Ins", kPaste},
    {"Alt+Backspace", kUndo}, {"Ctrl+Z", kUndo},   {"Ctrl+N", kFileNew}, {"Ctrl+Zoom", kCopy},
    // The map view leaves Home free.
    {"Home", kFitLevel},
    // The key table leaves F11 free too.
    {"F11", kEnlargedPreview},
    // Every editor saves with Ctrl+S; the map view's S alone stays Sector mode.
    {"Ctrl+S", kFileSave},
    // Redo, which the Edit menu holds beside Undo.
    {"Ctrl+Y", kRedo}, {"Ctrl+Shift+Z", kRedo},
};

// Zero entries separate button groups. Save here is kSave, the tool bar's own id, while the File
// menu and Ctrl+S use kFileSave; both carry the same prompt text.
constexpr ToolButtonEntry kToolBar[] = {
    {kFileNew},       {kFileOpen},           {kSave},         {kGobAndTest},   {kGobAndTestFromCamera}, {0},
    {kCut},           {kCopy},               {kPaste},        {0},             {kModeSector, true},
    {kModeWall, true}, {kModeVertex, true},  {kModeObject, true}, {kModeCamera}, {kModeDrawSector, true}, {0},
    {kZoomIn},        {kZoomOut},            {0},             {kViewGrid},     {kIncreaseGrid},
    {kDecreaseGrid},  {0},                   {kNextLayer},    {kPreviousLayer},
};

constexpr StatusPaneEntry kStatusPanes[] = {
    {kPaneStatusMessage, 100}, {kPaneStitching, 110}, {kPaneMouseX, 55},
    {kPaneMouseZ, 55},         {kPaneGrid, 65},       {kPaneLayer, 50},
};

} // namespace

std::span<const MenuPopupEntry> menuWithoutLevel()
{
    return kMenuWithoutLevel;
}

std::span<const MenuPopupEntry> menuWithLevel()
{
    return kMenuWithLevel;
}

std::span<const PromptEntry> commandPrompts()
{
    return kPrompts;
}

// Gives an empty view for an id without a prompt, such as kGlobalProperties or kPluginPlaceholder;
// with a repeated id the first entry would win.
std::string_view commandPrompt(int id)
{
    for (const PromptEntry& prompt : kPrompts) {
        if (prompt.id == id)
            return prompt.text;
    }
    return {};
}

// With no line feed, find gives npos and substr keeps the whole text: "Ready" stays "Ready", while
// "Save the level.\nSave" gives "Save the level.".
std::string_view promptStatusPart(std::string_view prompt)
{
    return prompt.substr(0, prompt.find('\n'));
}

// The tip is what follows the first line feed, "Save" in the example above, and is empty when
// there is none.
std::string_view promptTipPart(std::string_view prompt)
{
    std::size_t lineFeed = prompt.find('\n');
    return lineFeed == std::string_view::npos ? std::string_view{} : prompt.substr(lineFeed + 1);
}

std::span<const AcceleratorEntry> accelerators()
{
    return kAccelerators;
}

std::span<const ToolButtonEntry> toolBarButtons()
{
    return kToolBar;
}

std::span<const StatusPaneEntry> statusPanes()
{
    return kStatusPanes;
}

} // namespace zotel
