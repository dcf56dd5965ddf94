#pragma once
// Command identifiers of the menus, the tool bar and the accelerators.

namespace zotel::command {

inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 32785;
inline constexpr int kSave = 32810; // the tool bar's Save button
inline constexpr int kGobAndTest = 32773;
inline constexpr int kGobAndTestFromCamera = 32860;
inline constexpr int kSettings = 32804;
inline constexpr int kRecentFile = 57616; // first recent file; also the list's place in the menu
inline constexpr int kRecentFileLast = 57631;
inline constexpr int kExit = 57665;

inline constexpr int kUndo = 57643;
inline constexpr int kSetUndoPoint = 32815;
inline constexpr int kRedo = 57644;
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;

inline constexpr int kViewToolbar = 59392;
inline constexpr int kViewStatusBar = 59393;
inline constexpr int kPropertiesEditor = 32777;
inline constexpr int kTextureSelector = 32783;
inline constexpr int kZoomIn = 32786;
inline constexpr int kZoomOut = 32787;
inline constexpr int kViewGrid = 32788;
inline constexpr int kIncreaseGrid = 32789;
inline constexpr int kDecreaseGrid = 32790;
inline constexpr int kAllLayers = 32799;
inline constexpr int kLayerWithShadows = 32800;
inline constexpr int kCurrentLayerOnly = 32801;
inline constexpr int kNextLayer = 32811;
inline constexpr int kPreviousLayer = 32812;
inline constexpr int kFitLevel = 32840;
inline constexpr int kCheckLevel = 32841;
inline constexpr int kEnlargedPreview = 32842;

inline constexpr int kGlobalProperties = 32819;

inline constexpr int kModeSector = 32774;
inline constexpr int kModeWall = 32775;
inline constexpr int kModeVertex = 32776;
inline constexpr int kModeObject = 32781;
inline constexpr int kModeCamera = 32814;
inline constexpr int kModeDrawSector = 32843;

inline constexpr int kPluginPlaceholder = 32820;
inline constexpr int kPluginFirst = 10000;
inline constexpr int kPluginLast = 11024;

inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
// The Window pop-up's list of level windows: one command per window, in the
// MDI area's order.
inline constexpr int kWindowFirst = 65280;
inline constexpr int kWindowLast = 65535;

inline constexpr int kHelp = 32805;
inline constexpr int kAbout = 57664;

// String table entries that are not command prompts.
inline constexpr int kTitleString = 57344;
inline constexpr int kReadyString = 57345;

// Status bar panes after the prompt pane.
inline constexpr int kPaneStatusMessage = 132;
inline constexpr int kPaneStitching = 131;
inline constexpr int kPaneMouseX = 103;
inline constexpr int kPaneMouseZ = 104;
inline constexpr int kPaneGrid = 101;
inline constexpr int kPaneLayer = 102;

} // namespace zotel::command
