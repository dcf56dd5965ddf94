/*
 * Zotel plug-in interface. A plug-in includes this header alone.
 *
 * A plug-in is an ELF shared object named NAME.zop in the Plugins folder
 * beside the program (or in the user's data folder). It exports these plain
 * C functions, each with default visibility:
 *
 *   void QueryPlugin(int32_t* requiredBuild);
 *       Called once while loading, with *requiredBuild preset to 0. The
 *       plug-in writes the lowest host build it needs; a host older than
 *       that refuses it.
 *   void InitPlugin(char* name, int32_t* reserved, const ZotelPluginApi* api);
 *       Called once after the plug-in is accepted. The plug-in copies its
 *       menu text into `name` (ZOTEL_PLUGIN_NAME_SIZE bytes, zeroed; at most
 *       255 characters) and may keep `api` for every later call.
 *   void PluginMain(void* module, void* mainWindow);
 *       Called each time the user chooses the plug-in's menu item, with the
 *       plug-in's own dlopen handle and the editor's main window (a
 *       QWidget*, the parent for the plug-in's dialogs). Everything the
 *       plug-in changes in the active level while it runs is one step of
 *       the level's undo history.
 *   void UnloadPlugin(void);  (optional)
 *       Called once when the editor exits. The library stays mapped.
 *
 * The host also finds each entry point under its name with a leading
 * underscore ("_QueryPlugin").
 *
 * Handles. Every handle is an opaque value that the host looks up and checks
 * on each call; it never is the address of an editor object. A null handle
 * means "none". A handle whose element has gone (removed, its level closed)
 * or that the host never gave out is refused: getters answer null, 0, -1 or
 * an empty string, setters change nothing. The active level and its
 * elements can only be reached while PluginMain runs.
 *
 * Texts are NUL-terminated 8-bit strings. Booleans come back as 0 or 1; any
 * non-zero argument counts as true. A returned text points into the
 * editor's own field: it stays valid while the element lives and the text
 * is not set again.
 */
#ifndef ZOTEL_PLUGIN_H
#define ZOTEL_PLUGIN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
/* In C++ the slot checks use the keyword static_assert; the macro hides the spelling difference so
   one list of checks compiles in both languages, and it is undefined at the end so it does not
   reach plug-in code. */
#define ZOTEL_PLUGIN_ASSERT static_assert
#else
/* C spells the check _Static_assert, which needs C11 or later; an older C compiler stops at the
   first slot check. */
#define ZOTEL_PLUGIN_ASSERT _Static_assert
#endif

/* The host's build number; QueryPlugin answers the lowest one it needs. */
#define ZOTEL_HOST_BUILD 4700
/* The InitPlugin name buffer: 256 bytes hold the 255 characters allowed plus a NUL, and because
   the buffer arrives zeroed, any name of up to 255 characters copied in stays terminated. */
#define ZOTEL_PLUGIN_NAME_SIZE 256
/* Slots run 0 to 181; the size check after the last slot ties ZotelPluginApi to this count, so a
   new slot needs this number raised as well. */
#define ZOTEL_PLUGIN_SLOT_COUNT 182

/* Object class codes of AddObject, SetObjectClass and GetObjectClass. */
#define ZOTEL_CLASS_SPIRIT 1
/* The class codes run 1 to 6 with none at 0; a plug-in passes them to AddObject and SetObjectClass
   and compares GetObjectClass answers against them. */
#define ZOTEL_CLASS_SAFE 2
#define ZOTEL_CLASS_SPRITE 3
#define ZOTEL_CLASS_FRAME 4
#define ZOTEL_CLASS_3D 5
#define ZOTEL_CLASS_SOUND 6

/* Each handle type points to its own struct that is declared but never defined, so a plug-in can
   neither look inside a handle nor pass one kind where another is expected without a cast. */
typedef struct ZotelLevel_* ZotelLevel;
/* A sector belongs to one level, which GetSectorLevel answers; GetWallLevel reaches its own answer
   through that same slot. */
typedef struct ZotelSector_* ZotelSector;
/* A wall is either listed in a sector or, when made by CreateWall, loose; a loose wall reports the
   sector it claimed through SetWallSector. */
typedef struct ZotelWall_* ZotelWall;
/* A vertex belongs to a sector, and a wall's ends must be vertices of that wall's own sector. */
typedef struct ZotelVertex_* ZotelVertex;
/* A wall's texture getters answer a handle to the ref stored inside the wall; CreateTextureRef
   makes a ref that stands alone. */
typedef struct ZotelTextureRef_* ZotelTextureRef;
typedef struct ZotelResource_* ZotelResource;     /* texture table entry, object data file */
typedef struct ZotelObjectList_* ZotelObjectList; /* the objects of a level (its O file) */
/* An object lives in one object list, which GetObjectOwner answers. */
typedef struct ZotelObject_* ZotelObject;
typedef struct ZotelInfScript_* ZotelInfScript;
/* An INF item belongs to a level's INF script; SetWallInfItem refuses an item whose script is not
   that of the wall's own level. */
typedef struct ZotelInfItem_* ZotelInfItem;
/* ReadLevel and ReadObjectList are the only slots that take a text source. */
typedef struct ZotelTextSource_* ZotelTextSource; /* no slot makes one */

/*
 * The function table. Slot n lies at byte offset n * sizeof(void*); the
 * order never changes. Index arguments out of range give null; a function
 * answering an index gives -1 when the element is absent. A string setter
 * keeps at most the field's length (level name 8, palette and music 12,
 * sector name 32, object list name 8). Copy links are values the plug-in
 * chooses; an element's copy link starts as its own handle.
 */
typedef struct ZotelPluginApi {
    /*   0 */ ZotelLevel (*GetActiveLevel)(void);
    /*   1 */ ZotelObjectList (*GetActiveObjectList)(void);
    /*   2 */ ZotelLevel (*CreateLevel)(void);
    /*   3 */ void (*DeleteLevel)(ZotelLevel level);
    /*   4 */ int32_t (*LoadLevelFile)(ZotelLevel level, const char* path);
    /*   5 */ int32_t (*ReadLevel)(ZotelLevel level, ZotelTextSource source);
    /*   6 */ void (*SetLevelName)(ZotelLevel level, const char* name);
    /*   7 */ const char* (*GetLevelName)(ZotelLevel level);
    /*   8 */ void (*SetLevelPalette)(ZotelLevel level, const char* name);
    /*   9 */ const char* (*GetLevelPalette)(ZotelLevel level);
    /*  10 */ void (*SetLevelMusic)(ZotelLevel level, const char* name);
    /*  11 */ const char* (*GetLevelMusic)(ZotelLevel level);
    /*  12 */ void (*SetLevelParallax)(ZotelLevel level, float x, float y);
    /*  13 */ void (*GetLevelParallax)(ZotelLevel level, float* x, float* y);
    /*  14 */ ZotelSector (*AddSector)(ZotelLevel level);
    /*  15 */ int32_t (*GetSectorCount)(ZotelLevel level);
    /*  16 */ ZotelSector (*GetSector)(ZotelLevel level, uint32_t index);
    /*  17 */ ZotelSector (*GetSectorByName)(ZotelLevel level, const char* name);
    /*  18 */ ZotelSector (*GetSectorByCopyLink)(ZotelLevel level, uintptr_t copyLink);
    /*  19 */ int32_t (*GetSectorIndex)(ZotelLevel level, ZotelSector sector);
    /*  20 */ int32_t (*SetCurrentSector)(ZotelLevel level, ZotelSector sector);
    /*  21 */ void (*GetLevelBounds)(ZotelLevel level, float* minX, float* minZ, float* maxX, float* maxZ);
    /*  22 */ ZotelSector (*GetSectorAt)(ZotelLevel level, float x, float z);
    /*  23 */ ZotelSector (*GetSectorAt3D)(ZotelLevel level, float x, float y, float z);
    /*  24 */ void (*ClearWallMarks)(ZotelLevel level);
    /*  25 */ void (*ClearVertexMarks)(ZotelLevel level);
    /*  26 */ void (*SetLevelObjectList)(ZotelLevel level, ZotelObjectList list);
    /*  27 */ ZotelObjectList (*GetLevelObjectList)(ZotelLevel level);
    /*  28 */ void (*SetLevelInf)(ZotelLevel level, ZotelInfScript script);
    /*  29 */ ZotelInfScript (*GetLevelInf)(ZotelLevel level);
    /*  30 */ void (*DiscardTessellations)(ZotelLevel level);
    /*  31 */ ZotelTextureRef (*CreateTextureRef)(void);
    /*  32 */ void (*DeleteTextureRef)(ZotelTextureRef ref);
    /*  33 */ void (*SetTextureOffsets)(ZotelTextureRef ref, float x, float y);
    /*  34 */ void (*GetTextureOffsets)(ZotelTextureRef ref, float* x, float* y);
    /*  35 */ void (*SetTextureExtra)(ZotelTextureRef ref, int32_t value);
    /*  36 */ int32_t (*GetTextureExtra)(ZotelTextureRef ref);
    /*  37 */ void (*SetTexture)(ZotelTextureRef ref, ZotelResource texture);
    /*  38 */ ZotelResource (*GetTexture)(ZotelTextureRef ref);
    /*  39 */ ZotelSector (*CreateSector)(ZotelLevel level);
    /*  40 */ void (*DeleteSector)(ZotelSector sector);
    /*  41 */ void (*SetFloorTexture)(ZotelSector sector, ZotelTextureRef ref);
    /*  42 */ ZotelTextureRef (*GetFloorTexture)(ZotelSector sector);
    /*  43 */ void (*SetCeilingTexture)(ZotelSector sector, ZotelTextureRef ref);
    /*  44 */ ZotelTextureRef (*GetCeilingTexture)(ZotelSector sector);
    /*  45 */ void (*SetSectorName)(ZotelSector sector, const char* name);
    /*  46 */ const char* (*GetSectorName)(ZotelSector sector);
    /*  47 */ void (*SetSectorAmbient)(ZotelSector sector, int32_t value);
    /*  48 */ int32_t (*GetSectorAmbient)(ZotelSector sector);
    /*  49 */ void (*SetFloorAltitude)(ZotelSector sector, float altitude);
    /*  50 */ float (*GetFloorAltitude)(ZotelSector sector);
    /*  51 */ void (*SetCeilingAltitude)(ZotelSector sector, float altitude);
    /*  52 */ float (*GetCeilingAltitude)(ZotelSector sector);
    /*  53 */ void (*SetSecondAltitude)(ZotelSector sector, float altitude);
    /*  54 */ float (*GetSecondAltitude)(ZotelSector sector);
    /*  55 */ void (*SetSectorFlags1)(ZotelSector sector, int32_t value);
    /*  56 */ int32_t (*GetSectorFlags1)(ZotelSector sector);
    /*  57 */ void (*SetSectorFlags2)(ZotelSector sector, int32_t value);
    /*  58 */ int32_t (*GetSectorFlags2)(ZotelSector sector);
    /*  59 */ void (*SetSectorFlags3)(ZotelSector sector, int32_t value);
    /*  60 */ int32_t (*GetSectorFlags3)(ZotelSector sector);
    /*  61 */ void (*SetSectorLayer)(ZotelSector sector, int32_t layer);
    /*  62 */ int32_t (*GetSectorLayer)(ZotelSector sector);
    /*  63 */ ZotelWall (*AddWall)(ZotelSector sector);
    /*  64 */ ZotelVertex (*AddVertex)(ZotelSector sector);
    /*  65 */ int32_t (*GetVertexCount)(ZotelSector sector);
    /*  66 */ ZotelVertex (*GetVertex)(ZotelSector sector, uint32_t index);
    /*  67 */ ZotelVertex (*GetVertexByCopyLink)(ZotelSector sector, uintptr_t copyLink);
    /*  68 */ int32_t (*GetVertexIndex)(ZotelSector sector, ZotelVertex vertex);
    /*  69 */ int32_t (*GetWallCount)(ZotelSector sector);
    /*  70 */ ZotelWall (*GetWall)(ZotelSector sector, uint32_t index);
    /*  71 */ ZotelWall (*GetWallByCopyLink)(ZotelSector sector, uintptr_t copyLink);
    /*  72 */ int32_t (*GetWallIndex)(ZotelSector sector, ZotelWall wall);
    /*  73 */ ZotelLevel (*GetSectorLevel)(ZotelSector sector);
    /*  74 */ void (*GetSectorBounds)(ZotelSector sector, float* minX, float* minZ, float* maxX, float* maxZ);
    /*  75 */ void (*GetSectorCentre)(ZotelSector sector, float* x, float* z);
    /*  76 */ int32_t (*IsPointInSector)(ZotelSector sector, float x, float z);
    /*  77 */ int32_t (*IsPointInSector3D)(ZotelSector sector, float x, float y, float z);
    /*  78 */ void (*ClearSectorVertexMarks)(ZotelSector sector);
    /*  79 */ void* Reserved79; /* always null: never call it */
    /*  80 */ void (*SetSectorInfItem)(ZotelSector sector, ZotelInfItem item);
    /*  81 */ ZotelInfItem (*GetSectorInfItem)(ZotelSector sector);
    /*  82 */ void (*SetSectorCopyLink)(ZotelSector sector, uintptr_t copyLink);
    /*  83 */ uintptr_t (*GetSectorCopyLink)(ZotelSector sector);
    /*  84 */ ZotelVertex (*CreateVertex)(ZotelSector sector);
    /*  85 */ void (*DeleteVertex)(ZotelVertex vertex);
    /*  86 */ void (*SetVertexPosition)(ZotelVertex vertex, float x, float z);
    /*  87 */ void (*GetVertexPosition)(ZotelVertex vertex, float* x, float* z);
    /*  88 */ void (*SetVertexSector)(ZotelVertex vertex, ZotelSector sector);
    /*  89 */ ZotelSector (*GetVertexSector)(ZotelVertex vertex);
    /*  90 */ ZotelLevel (*GetVertexLevel)(ZotelVertex vertex);
    /*  91 */ void (*SetVertexMoved)(ZotelVertex vertex, int32_t moved);
    /*  92 */ int32_t (*GetVertexMoved)(ZotelVertex vertex);
    /*  93 */ void (*SetVertexCopyLink)(ZotelVertex vertex, uintptr_t copyLink);
    /*  94 */ uintptr_t (*GetVertexCopyLink)(ZotelVertex vertex);
    /*  95 */ ZotelWall (*CreateWall)(ZotelSector sector);
    /*  96 */ void (*DeleteWall)(ZotelWall wall);
    /*  97 */ void (*SetWallLeftVertex)(ZotelWall wall, ZotelVertex vertex);
    /*  98 */ ZotelVertex (*GetWallLeftVertex)(ZotelWall wall);
    /*  99 */ void (*SetWallRightVertex)(ZotelWall wall, ZotelVertex vertex);
    /* 100 */ ZotelVertex (*GetWallRightVertex)(ZotelWall wall);
    /* 101 */ void (*SetWallMidTexture)(ZotelWall wall, ZotelTextureRef ref);
    /* 102 */ ZotelTextureRef (*GetWallMidTexture)(ZotelWall wall);
    /* 103 */ void (*SetWallTopTexture)(ZotelWall wall, ZotelTextureRef ref);
    /* 104 */ ZotelTextureRef (*GetWallTopTexture)(ZotelWall wall);
    /* 105 */ void (*SetWallBottomTexture)(ZotelWall wall, ZotelTextureRef ref);
    /* 106 */ ZotelTextureRef (*GetWallBottomTexture)(ZotelWall wall);
    /* 107 */ void (*SetWallSignTexture)(ZotelWall wall, ZotelTextureRef ref);
    /* 108 */ ZotelTextureRef (*GetWallSignTexture)(ZotelWall wall);
    /* 109 */ void (*SetWallAdjoin)(ZotelWall wall, ZotelSector sector);
    /* 110 */ ZotelSector (*GetWallAdjoin)(ZotelWall wall);
    /* 111 */ void (*SetWallMirror)(ZotelWall wall, ZotelWall mirror);
    /* 112 */ ZotelWall (*GetWallMirror)(ZotelWall wall);
    /* 113 */ void (*SetWallWalk)(ZotelWall wall, ZotelSector sector);
    /* 114 */ ZotelSector (*GetWallWalk)(ZotelWall wall);
    /* 115 */ void (*SetWallSpare1)(ZotelWall wall, int32_t value);
    /* 116 */ int32_t (*GetWallSpare1)(ZotelWall wall);
    /* 117 */ void (*SetWallSpare2)(ZotelWall wall, int32_t value);
    /* 118 */ int32_t (*GetWallSpare2)(ZotelWall wall);
    /* 119 */ void (*SetWallAdjoinIndex)(ZotelWall wall, int32_t value);
    /* 120 */ int32_t (*GetWallAdjoinIndex)(ZotelWall wall);
    /* 121 */ void (*SetWallMirrorIndex)(ZotelWall wall, int32_t value);
    /* 122 */ int32_t (*GetWallMirrorIndex)(ZotelWall wall);
    /* 123 */ void (*SetWallWalkIndex)(ZotelWall wall, int32_t value);
    /* 124 */ int32_t (*GetWallWalkIndex)(ZotelWall wall);
    /* 125 */ void (*SetWallFlags1)(ZotelWall wall, int32_t value);
    /* 126 */ int32_t (*GetWallFlags1)(ZotelWall wall);
    /* 127 */ void (*SetWallFlags2)(ZotelWall wall, int32_t value);
    /* 128 */ int32_t (*GetWallFlags2)(ZotelWall wall);
    /* 129 */ void (*SetWallFlags3)(ZotelWall wall, int32_t value);
    /* 130 */ int32_t (*GetWallFlags3)(ZotelWall wall);
    /* 131 */ int32_t (*SetWallLight)(ZotelWall wall, int32_t value);
    /* 132 */ int32_t (*GetWallLight)(ZotelWall wall);
    /* 133 */ void (*SetWallSector)(ZotelWall wall, ZotelSector sector);
    /* 134 */ ZotelSector (*GetWallSector)(ZotelWall wall);
    /* 135 */ ZotelLevel (*GetWallLevel)(ZotelWall wall);
    /* 136 */ int32_t (*GetLeftVertexIndex)(ZotelWall wall);
    /* 137 */ int32_t (*GetRightVertexIndex)(ZotelWall wall);
    /* 138 */ int32_t (*UpdateAdjoinIndex)(ZotelWall wall);
    /* 139 */ int32_t (*UpdateMirrorIndex)(ZotelWall wall);
    /* 140 */ int32_t (*UpdateWalkIndex)(ZotelWall wall);
    /* 141 */ void (*GetWallNormal)(ZotelWall wall, float* x, float* z);
    /* 142 */ float (*GetWallLength)(ZotelWall wall);
    /* 143 */ float (*GetWallSectorHeight)(ZotelWall wall);
    /* 144 */ void (*SetWallDrawnMark)(ZotelWall wall, int32_t drawn);
    /* 145 */ int32_t (*GetWallDrawnMark)(ZotelWall wall);
    /* 146 */ ZotelWall (*GetPreviousWall)(ZotelWall wall);
    /* 147 */ ZotelWall (*GetNextWall)(ZotelWall wall);
    /* 148 */ void (*SetWallInfItem)(ZotelWall wall, ZotelInfItem item);
    /* 149 */ ZotelInfItem (*GetWallInfItem)(ZotelWall wall);
    /* 150 */ void (*SetWallCopyLink)(ZotelWall wall, uintptr_t copyLink);
    /* 151 */ uintptr_t (*GetWallCopyLink)(ZotelWall wall);
    /* 152 */ ZotelObjectList (*CreateObjectList)(void);
    /* 153 */ void (*DeleteObjectList)(ZotelObjectList list);
    /* 154 */ int32_t (*ReadObjectList)(ZotelObjectList list, ZotelTextSource source);
    /* 155 */ void (*SetObjectListLevelName)(ZotelObjectList list, const char* name);
    /* 156 */ const char* (*GetObjectListLevelName)(ZotelObjectList list);
    /* 157 */ ZotelObject (*AddObject)(ZotelObjectList list, int32_t objectClass);
    /* 158 */ int32_t (*GetObjectCount)(ZotelObjectList list);
    /* 159 */ ZotelObject (*GetObject)(ZotelObjectList list, uint32_t index);
    /* 160 */ void (*SetObjectListLevel)(ZotelObjectList list, ZotelLevel level);
    /* 161 */ ZotelLevel (*GetObjectListLevel)(ZotelObjectList list);
    /* 162 */ ZotelObject (*CreateObject)(ZotelObjectList list);
    /* 163 */ void (*DeleteObject)(ZotelObject object);
    /* 164 */ int32_t (*SetObjectClass)(ZotelObject object, int32_t objectClass);
    /* 165 */ int32_t (*GetObjectClass)(ZotelObject object);
    /* 166 */ void (*SetObjectData)(ZotelObject object, ZotelResource data);
    /* 167 */ ZotelResource (*GetObjectData)(ZotelObject object);
    /* 168 */ void (*SetObjectPosition)(ZotelObject object, float x, float y, float z);
    /* 169 */ void (*GetObjectPosition)(ZotelObject object, float* x, float* y, float* z);
    /* 170 */ void (*SetObjectOrientation)(ZotelObject object, float pitch, float yaw, float roll);
    /* 171 */ void (*GetObjectOrientation)(ZotelObject object, float* pitch, float* yaw, float* roll);
    /* 172 */ void (*SetObjectDifficulty)(ZotelObject object, int32_t difficulty);
    /* 173 */ int32_t (*GetObjectDifficulty)(ZotelObject object);
    /* 174 */ void (*SetObjectSector)(ZotelObject object, ZotelSector sector);
    /* 175 */ ZotelSector (*GetObjectSector)(ZotelObject object);
    /* 176 */ ZotelObjectList (*GetObjectOwner)(ZotelObject object);
    /* 177 */ int32_t (*GetSequenceEntryCount)(ZotelObject object);
    /* 178 */ void (*SetSequence)(ZotelObject object, const char* text);
    /* 179 */ int32_t (*ClearSequence)(ZotelObject object);
    /* 180 */ int32_t (*GetSequenceValue)(ZotelObject object, const char* key, char* buffer, uint32_t size);
    /* 181 */ int32_t (*GetSequenceEntry)(ZotelObject object, uint32_t index, char* buffer, uint32_t size);
} ZotelPluginApi;

/* Each check pins one member to slot n at byte n * sizeof(void*); inserting, dropping or
   reordering a member stops the build here rather than shifting every later slot under plug-ins
   already built. offsetof is what stddef.h is included for. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetActiveLevel) == 0 * sizeof(void*), "slot 0");
/* Counting in units of sizeof(void*) lets the same checks hold on 32-bit and 64-bit builds, while
   taking every function pointer to be as wide as void*. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetActiveObjectList) == 1 * sizeof(void*), "slot 1");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, CreateLevel) == 2 * sizeof(void*), "slot 2");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, DeleteLevel) == 3 * sizeof(void*), "slot 3");
/* Both loaders answer an int32_t; LoadLevelFile takes a path as a NUL-terminated 8-bit string,
   ReadLevel a text source. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, LoadLevelFile) == 4 * sizeof(void*), "slot 4");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, ReadLevel) == 5 * sizeof(void*), "slot 5");
/* The level texts follow the table's length rule: a 10-character name such as "LEVELNAME1" is kept
   to 8 characters, while palette and music keep up to 12. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetLevelName) == 6 * sizeof(void*), "slot 6");
/* The getters answer pointers into the editor's fields, valid until the element goes or the text
   is set again, so a plug-in copies a name it wants to keep across a later SetLevelName. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetLevelName) == 7 * sizeof(void*), "slot 7");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetLevelPalette) == 8 * sizeof(void*), "slot 8");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetLevelPalette) == 9 * sizeof(void*), "slot 9");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetLevelMusic) == 10 * sizeof(void*), "slot 10");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetLevelMusic) == 11 * sizeof(void*), "slot 11");
/* Parallax is a pair of floats; like every getter with out-pointers, GetLevelParallax writes
   through x and y rather than returning a value. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetLevelParallax) == 12 * sizeof(void*), "slot 12");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetLevelParallax) == 13 * sizeof(void*), "slot 13");
/* Both AddSector and CreateSector (slot 39) take a level; the wall block repeats the split as
   AddWall (63) and CreateWall (95), where the created wall is loose rather than listed. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, AddSector) == 14 * sizeof(void*), "slot 14");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorCount) == 15 * sizeof(void*), "slot 15");
/* The index is unsigned, so -1 passed by a plug-in arrives as 4294967295 and falls under the
   out-of-range rule, giving null. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSector) == 16 * sizeof(void*), "slot 16");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorByName) == 17 * sizeof(void*), "slot 17");
/* Slots 18, 67 and 71 are the only lookups keyed by a uintptr_t copy link rather than a handle or
   an index; the matching setters are 82, 93 and 150. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorByCopyLink) == 18 * sizeof(void*), "slot 18");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorIndex) == 19 * sizeof(void*), "slot 19");
/* SetCurrentSector answers an int32_t, unlike the void setters around it. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetCurrentSector) == 20 * sizeof(void*), "slot 20");
/* Geometry queries work in the x-z plane that vertex positions (slot 86) use; only GetSectorAt3D
   and IsPointInSector3D also take y. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetLevelBounds) == 21 * sizeof(void*), "slot 21");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorAt) == 22 * sizeof(void*), "slot 22");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorAt3D) == 23 * sizeof(void*), "slot 23");
/* These clear marks across a whole level; slot 78 clears vertex marks in one sector, and each
   wall's drawn mark is set and read through slots 144 and 145. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, ClearWallMarks) == 24 * sizeof(void*), "slot 24");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, ClearVertexMarks) == 25 * sizeof(void*), "slot 25");
/* A level links one object list and one INF script; the items of the script linked here are the
   ones a wall of that level may take through SetWallInfItem. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetLevelObjectList) == 26 * sizeof(void*), "slot 26");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetLevelObjectList) == 27 * sizeof(void*), "slot 27");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetLevelInf) == 28 * sizeof(void*), "slot 28");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetLevelInf) == 29 * sizeof(void*), "slot 29");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, DiscardTessellations) == 30 * sizeof(void*), "slot 30");
/* A ref made by CreateTextureRef is removed with DeleteTextureRef; a ref reached through a wall's
   texture getter is a field inside that wall. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, CreateTextureRef) == 31 * sizeof(void*), "slot 31");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, DeleteTextureRef) == 32 * sizeof(void*), "slot 32");
/* Offsets are a pair of floats and the extra value an int32_t; SetTexture links a texture table
   entry, which GetTexture answers as a resource handle. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetTextureOffsets) == 33 * sizeof(void*), "slot 33");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetTextureOffsets) == 34 * sizeof(void*), "slot 34");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetTextureExtra) == 35 * sizeof(void*), "slot 35");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetTextureExtra) == 36 * sizeof(void*), "slot 36");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetTexture) == 37 * sizeof(void*), "slot 37");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetTexture) == 38 * sizeof(void*), "slot 38");
/* CreateSector sits apart from AddSector; DeleteSector takes only the sector, whose level
   GetSectorLevel can already answer. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, CreateSector) == 39 * sizeof(void*), "slot 39");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, DeleteSector) == 40 * sizeof(void*), "slot 40");
/* Floor and ceiling refs use the same set and get pattern as the four wall texture slots, 101 to
   108. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetFloorTexture) == 41 * sizeof(void*), "slot 41");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetFloorTexture) == 42 * sizeof(void*), "slot 42");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetCeilingTexture) == 43 * sizeof(void*), "slot 43");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetCeilingTexture) == 44 * sizeof(void*), "slot 44");
/* A sector name keeps at most 32 characters; GetSectorByName (slot 17) looks sectors up by this
   text. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSectorName) == 45 * sizeof(void*), "slot 45");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorName) == 46 * sizeof(void*), "slot 46");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSectorAmbient) == 47 * sizeof(void*), "slot 47");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorAmbient) == 48 * sizeof(void*), "slot 48");
/* GetWallSectorHeight (slot 143) answers the floor altitude minus the ceiling altitude of the
   wall's sector, as set through slots 49 and 51: floor 0 and ceiling -16 give 16. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetFloorAltitude) == 49 * sizeof(void*), "slot 49");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetFloorAltitude) == 50 * sizeof(void*), "slot 50");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetCeilingAltitude) == 51 * sizeof(void*), "slot 51");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetCeilingAltitude) == 52 * sizeof(void*), "slot 52");
/* The second altitude is a third float of the sector, read and written like the other two. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSecondAltitude) == 53 * sizeof(void*), "slot 53");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSecondAltitude) == 54 * sizeof(void*), "slot 54");
/* The three flag words travel as plain int32_t values, as the wall's three do at slots 125 to 130. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSectorFlags1) == 55 * sizeof(void*), "slot 55");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorFlags1) == 56 * sizeof(void*), "slot 56");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSectorFlags2) == 57 * sizeof(void*), "slot 57");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorFlags2) == 58 * sizeof(void*), "slot 58");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSectorFlags3) == 59 * sizeof(void*), "slot 59");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorFlags3) == 60 * sizeof(void*), "slot 60");
/* Layer is an int32_t pair like the flags. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSectorLayer) == 61 * sizeof(void*), "slot 61");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorLayer) == 62 * sizeof(void*), "slot 62");
/* AddWall and AddVertex take the sector directly, beside separate CreateVertex and CreateWall
   slots (84 and 95); a wall from CreateWall is loose and reports its sector only through a claim
   made by SetWallSector. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, AddWall) == 63 * sizeof(void*), "slot 63");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, AddVertex) == 64 * sizeof(void*), "slot 64");
/* Counts come back as int32_t while indices go in as uint32_t, so a loop from 0 to below the count
   stays inside the range the getters accept. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertexCount) == 65 * sizeof(void*), "slot 65");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertex) == 66 * sizeof(void*), "slot 66");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertexByCopyLink) == 67 * sizeof(void*), "slot 67");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertexIndex) == 68 * sizeof(void*), "slot 68");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallCount) == 69 * sizeof(void*), "slot 69");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWall) == 70 * sizeof(void*), "slot 70");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallByCopyLink) == 71 * sizeof(void*), "slot 71");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallIndex) == 72 * sizeof(void*), "slot 72");
/* GetWallLevel calls this slot through the table after finding the wall's sector, a claimed one
   included. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorLevel) == 73 * sizeof(void*), "slot 73");
/* Bounds and centre write through their out-pointers; the level's own bounds are slot 21. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorBounds) == 74 * sizeof(void*), "slot 74");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorCentre) == 75 * sizeof(void*), "slot 75");
/* Point tests answer 0 or 1, like every boolean in the table. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, IsPointInSector) == 76 * sizeof(void*), "slot 76");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, IsPointInSector3D) == 77 * sizeof(void*), "slot 77");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, ClearSectorVertexMarks) == 78 * sizeof(void*), "slot 78");
/* Slot 79 is a plain void*, not a function pointer, holding its place so that slots 80 onward keep
   their offsets; removing it would move every later slot down by one pointer. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, Reserved79) == 79 * sizeof(void*), "slot 79");
/* A sector's INF item pair matches the wall's at 148 and 149. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSectorInfItem) == 80 * sizeof(void*), "slot 80");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorInfItem) == 81 * sizeof(void*), "slot 81");
/* Copy links are set and read per element; the lookups at 18, 67 and 71 search by them. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSectorCopyLink) == 82 * sizeof(void*), "slot 82");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSectorCopyLink) == 83 * sizeof(void*), "slot 83");
/* A created vertex pairs with DeleteVertex, as a created wall pairs with DeleteWall, which
   disposes of a loose wall through the host and asks the level to remove a listed one. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, CreateVertex) == 84 * sizeof(void*), "slot 84");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, DeleteVertex) == 85 * sizeof(void*), "slot 85");
/* Vertex positions are x and z only; GetWallLength and GetWallNormal compute from these
   coordinates of a wall's ends, so ends at (0, 0) and (3, 4) give length 5. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetVertexPosition) == 86 * sizeof(void*), "slot 86");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertexPosition) == 87 * sizeof(void*), "slot 87");
/* A wall accepts as an end only a vertex whose sector is the wall's own, so the sector a vertex
   reports decides which walls may use it. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetVertexSector) == 88 * sizeof(void*), "slot 88");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertexSector) == 89 * sizeof(void*), "slot 89");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertexLevel) == 90 * sizeof(void*), "slot 90");
/* The moved flag is a boolean pair: any non-zero sets it, and the getter answers 0 or 1. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetVertexMoved) == 91 * sizeof(void*), "slot 91");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertexMoved) == 92 * sizeof(void*), "slot 92");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetVertexCopyLink) == 93 * sizeof(void*), "slot 93");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetVertexCopyLink) == 94 * sizeof(void*), "slot 94");
/* Slots 95 to 151 form the wall block, every one of which fillWallSlots assigns by member name; on
   a 64-bit build slot 95 sits at byte 95 * 8 = 760. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, CreateWall) == 95 * sizeof(void*), "slot 95");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, DeleteWall) == 96 * sizeof(void*), "slot 96");
/* The vertex setters accept a null vertex, which clears the end; GetLeftVertexIndex and
   GetRightVertexIndex (136, 137) answer -1 for an end left unset. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallLeftVertex) == 97 * sizeof(void*), "slot 97");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallLeftVertex) == 98 * sizeof(void*), "slot 98");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallRightVertex) == 99 * sizeof(void*), "slot 99");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallRightVertex) == 100 * sizeof(void*), "slot 100");
/* The four texture getters answer handles to refs held in the wall; the setters hand the ref over
   together with the wall's level. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallMidTexture) == 101 * sizeof(void*), "slot 101");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallMidTexture) == 102 * sizeof(void*), "slot 102");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallTopTexture) == 103 * sizeof(void*), "slot 103");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallTopTexture) == 104 * sizeof(void*), "slot 104");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallBottomTexture) == 105 * sizeof(void*), "slot 105");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallBottomTexture) == 106 * sizeof(void*), "slot 106");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallSignTexture) == 107 * sizeof(void*), "slot 107");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallSignTexture) == 108 * sizeof(void*), "slot 108");
/* Adjoin, mirror and walk links take only elements of the wall's own level, and a null argument
   clears the link; a refused argument leaves the old link in place. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallAdjoin) == 109 * sizeof(void*), "slot 109");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallAdjoin) == 110 * sizeof(void*), "slot 110");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallMirror) == 111 * sizeof(void*), "slot 111");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallMirror) == 112 * sizeof(void*), "slot 112");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallWalk) == 113 * sizeof(void*), "slot 113");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallWalk) == 114 * sizeof(void*), "slot 114");
/* Spare, index and flag words are stored exactly as given; a refused wall reads 0 from each
   getter. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallSpare1) == 115 * sizeof(void*), "slot 115");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallSpare1) == 116 * sizeof(void*), "slot 116");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallSpare2) == 117 * sizeof(void*), "slot 117");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallSpare2) == 118 * sizeof(void*), "slot 118");
/* The three index fields hold raw numbers; slots 138 to 140 instead ask the level to compute them. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallAdjoinIndex) == 119 * sizeof(void*), "slot 119");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallAdjoinIndex) == 120 * sizeof(void*), "slot 120");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallMirrorIndex) == 121 * sizeof(void*), "slot 121");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallMirrorIndex) == 122 * sizeof(void*), "slot 122");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallWalkIndex) == 123 * sizeof(void*), "slot 123");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallWalkIndex) == 124 * sizeof(void*), "slot 124");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallFlags1) == 125 * sizeof(void*), "slot 125");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallFlags1) == 126 * sizeof(void*), "slot 126");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallFlags2) == 127 * sizeof(void*), "slot 127");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallFlags2) == 128 * sizeof(void*), "slot 128");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallFlags3) == 129 * sizeof(void*), "slot 129");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallFlags3) == 130 * sizeof(void*), "slot 130");
/* SetWallLight keeps only the low 16 bits of its argument, read as signed, and answers the light
   actually stored, so 0x0001FFFF is taken as -1 before the limit. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallLight) == 131 * sizeof(void*), "slot 131");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallLight) == 132 * sizeof(void*), "slot 132");
/* SetWallSector acts only on a loose wall, and a listed wall keeps its sector; GetWallSector and
   GetWallLevel both follow a loose wall's claim. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallSector) == 133 * sizeof(void*), "slot 133");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallSector) == 134 * sizeof(void*), "slot 134");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallLevel) == 135 * sizeof(void*), "slot 135");
/* -1 for a refused wall or an unset end; otherwise the index counts within the wall's own sector. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetLeftVertexIndex) == 136 * sizeof(void*), "slot 136");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetRightVertexIndex) == 137 * sizeof(void*), "slot 137");
/* Each Update slot calls markChanged before computing, even when the number stays the same, and
   answers -1 for a refused wall. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, UpdateAdjoinIndex) == 138 * sizeof(void*), "slot 138");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, UpdateMirrorIndex) == 139 * sizeof(void*), "slot 139");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, UpdateWalkIndex) == 140 * sizeof(void*), "slot 140");
/* The normal is unit length, (0, -1) for a wall from (0, 0) to (4, 0); a wall without both ends
   gets (0, 0), a refused wall has nothing written. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallNormal) == 141 * sizeof(void*), "slot 141");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallLength) == 142 * sizeof(void*), "slot 142");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallSectorHeight) == 143 * sizeof(void*), "slot 143");
/* Setting the drawn mark makes no markChanged call, unlike the other wall setters. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallDrawnMark) == 144 * sizeof(void*), "slot 144");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallDrawnMark) == 145 * sizeof(void*), "slot 145");
/* The level decides previous and next from the wall alone; a refused wall answers null. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetPreviousWall) == 146 * sizeof(void*), "slot 146");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetNextWall) == 147 * sizeof(void*), "slot 147");
/* Only an item of the INF script of the wall's own level is taken; null clears the link. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallInfItem) == 148 * sizeof(void*), "slot 148");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallInfItem) == 149 * sizeof(void*), "slot 149");
/* Last slots of the wall block; the wall's copy link is kept by templates parameterised by element
   kind. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetWallCopyLink) == 150 * sizeof(void*), "slot 150");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetWallCopyLink) == 151 * sizeof(void*), "slot 151");
/* An object list can stand alone after CreateObjectList and be tied to a level through
   SetLevelObjectList or SetObjectListLevel; its level name keeps at most 8 characters, the same
   limit as a level's own name. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, CreateObjectList) == 152 * sizeof(void*), "slot 152");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, DeleteObjectList) == 153 * sizeof(void*), "slot 153");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, ReadObjectList) == 154 * sizeof(void*), "slot 154");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetObjectListLevelName) == 155 * sizeof(void*), "slot 155");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectListLevelName) == 156 * sizeof(void*), "slot 156");
/* AddObject takes one of the ZOTEL_CLASS_ codes, 1 to 6. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, AddObject) == 157 * sizeof(void*), "slot 157");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectCount) == 158 * sizeof(void*), "slot 158");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObject) == 159 * sizeof(void*), "slot 159");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetObjectListLevel) == 160 * sizeof(void*), "slot 160");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectListLevel) == 161 * sizeof(void*), "slot 161");
/* CreateObject and DeleteObject pair like the other create and delete slots; GetObjectOwner (176)
   answers the list an object sits in. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, CreateObject) == 162 * sizeof(void*), "slot 162");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, DeleteObject) == 163 * sizeof(void*), "slot 163");
/* SetObjectClass answers an int32_t, unlike the plain setters, and takes the same class codes as
   AddObject. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetObjectClass) == 164 * sizeof(void*), "slot 164");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectClass) == 165 * sizeof(void*), "slot 165");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetObjectData) == 166 * sizeof(void*), "slot 166");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectData) == 167 * sizeof(void*), "slot 167");
/* Position is x, y and z and orientation pitch, yaw and roll, all floats; the getters write
   through three out-pointers each. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetObjectPosition) == 168 * sizeof(void*), "slot 168");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectPosition) == 169 * sizeof(void*), "slot 169");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetObjectOrientation) == 170 * sizeof(void*), "slot 170");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectOrientation) == 171 * sizeof(void*), "slot 171");
/* Difficulty is a plain int32_t pair. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetObjectDifficulty) == 172 * sizeof(void*), "slot 172");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectDifficulty) == 173 * sizeof(void*), "slot 173");
/* An object's sector is set and read by handle. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetObjectSector) == 174 * sizeof(void*), "slot 174");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectSector) == 175 * sizeof(void*), "slot 175");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetObjectOwner) == 176 * sizeof(void*), "slot 176");
/* SetSequence takes the whole text, ClearSequence answers an int32_t, and the two readers copy
   into a caller's buffer whose capacity travels as a uint32_t size. */
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSequenceEntryCount) == 177 * sizeof(void*), "slot 177");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, SetSequence) == 178 * sizeof(void*), "slot 178");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, ClearSequence) == 179 * sizeof(void*), "slot 179");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSequenceValue) == 180 * sizeof(void*), "slot 180");
ZOTEL_PLUGIN_ASSERT(offsetof(ZotelPluginApi, GetSequenceEntry) == 181 * sizeof(void*), "slot 181");
/* Catches a slot added without raising ZOTEL_PLUGIN_SLOT_COUNT, and any padding or member wider
   than a pointer; with 182 slots the table is 1456 bytes on a 64-bit build and 728 on a 32-bit
   one. */
ZOTEL_PLUGIN_ASSERT(sizeof(ZotelPluginApi) == ZOTEL_PLUGIN_SLOT_COUNT * sizeof(void*), "slot count");

/* The entry points' types, for the host and for plug-ins that check their own declarations. */
typedef void (*ZotelQueryPluginFn)(int32_t* requiredBuild);
/* name points to the ZOTEL_PLUGIN_NAME_SIZE-byte buffer; api is a pointer to const, so a plug-in
   can read and keep the table but not write slots through it. */
typedef void (*ZotelInitPluginFn)(char* name, int32_t* reserved, const ZotelPluginApi* api);
/* module and mainWindow arrive as void*, which is why the header needs neither dlfcn.h nor Qt
   headers; the plug-in casts mainWindow to QWidget* itself. */
typedef void (*ZotelPluginMainFn)(void* module, void* mainWindow);
/* The optional UnloadPlugin type; since the library stays mapped afterwards, the plug-in's code
   and static data remain in memory after it returns. */
typedef void (*ZotelUnloadPluginFn)(void);

#ifdef __cplusplus
}
#endif

#undef ZOTEL_PLUGIN_ASSERT

#endif /* ZOTEL_PLUGIN_H */
