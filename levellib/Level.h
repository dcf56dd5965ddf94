#pragma once
// The in-memory level: sectors with their vertices and walls, the texture
// table, the editor cameras and the editor state saved with the level.
//
// Elements are owned by their container through unique_ptr, so their
// addresses never change while they exist; links between elements (a wall's
// vertices, adjoin sector, mirror wall, walk sector, a texture reference's
// entry) are plain pointers inside the level. Indices exist only in files.
// Whatever removes an element first clears every link to it.
//
// Altitudes are stored as the game's files hold them, Y pointing down: a
// ceiling above its floor has the smaller altitude. flipAltitudes makes the
// user-facing accessors show and take them the other way up.

#include "levellib/ResourceTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zotel {

class Level;
class Sector;
class Wall;
class ObjectList;
class InfScript;
class InfItem;

enum class EditMode : std::int32_t { Sector = 1, Wall = 2, Vertex = 3, Object = 4, Camera = 5 };

// A texture placed on a surface: the entry of the level's texture table (or
// none), its offsets and the fourth number of a LEV texture field, which is
// kept and written back as it was read.
struct TextureRef {
    ResourceEntry* texture = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    std::int32_t extra = 0;
};

// The cached floor and ceiling triangulation of a sector, built by the
// renderer. The level only discards it when the outline changes.
struct SectorMesh {
    std::vector<std::array<std::int32_t, 3>> triangles;
    std::vector<std::array<float, 2>> points;
    std::vector<std::array<std::int32_t, 2>> edges;
    bool valid = false;

    void invalidate()
    {
        triangles.clear();
        triangles.shrink_to_fit();
        valid = false;
    }
};

class Vertex {
public:
    bool selected = false;
    bool moved = false; // scratch mark of moveLinked
    Vertex* copyLink = this;
    float x = 0.0f;
    float z = 0.0f;

    Sector* sector() const { return sector_; }

private:
    friend class Level;
    friend class Sector;
    explicit Vertex(Sector* owner, float px, float pz) : x(px), z(pz), sector_(owner) {}
    Sector* sector_;
    mutable std::size_t index_ = 0; // position cache, checked before use
};

class Wall {
public:
    static constexpr int kMaxLight = 31;

    bool selected = false;
    Wall* copyLink = this;
    Vertex* left = nullptr;
    Vertex* right = nullptr;
    TextureRef mid;
    TextureRef top;
    TextureRef bottom;
    TextureRef sign;
    Sector* adjoinSector = nullptr;
    Wall* mirrorWall = nullptr;
    Sector* walkSector = nullptr;
    // The index form of the three links: filled by the LEV reader and
    // recomputed from the pointers by Level::adjoinNumber and friends.
    std::int32_t adjoinIndex = -1;
    std::int32_t mirrorIndex = -1;
    std::int32_t walkIndex = -1;
    // Two numbers that neither the files nor the editor use; plug-ins may.
    std::int32_t spare1 = 0;
    std::int32_t spare2 = 0;
    std::int32_t flags1 = 0;
    std::int32_t flags2 = 0;
    std::int32_t flags3 = 0;
    InfItem* infItem = nullptr;
    bool drawnMark = false; // the shared edge was drawn already (map drawing)

    std::int16_t light() const { return light_; }
    // Limited to -31..31.
    void setLight(int value);

    Sector* sector() const { return sector_; }
    bool hasVertices() const { return left != nullptr && right != nullptr; }

private:
    friend class Level;
    friend class Sector;
    explicit Wall(Sector* owner) : sector_(owner) {}
    std::int16_t light_ = 0;
    Sector* sector_;
    mutable std::size_t index_ = 0;
};

class Sector {
public:
    static constexpr std::size_t kMaxName = 32;
    static constexpr int kMaxAmbient = 31;

    bool selected = false;
    std::int32_t currentWall = 0;
    std::int32_t currentVertex = 0;
    Sector* copyLink = this;
    TextureRef floor;
    TextureRef ceiling;
    SectorMesh mesh;
    float floorAltitude = 0.0f;
    float ceilingAltitude = 0.0f;
    float secondAltitude = 0.0f;
    std::int32_t flags1 = 0;
    std::int32_t flags2 = 0;
    std::int32_t flags3 = 0;
    std::int32_t layer = 0;
    InfItem* infItem = nullptr;

    Level* level() const { return level_; }

    const std::string& name() const { return name_; }
    // At most 32 characters, upper case.
    void setName(std::string_view name);

    std::uint8_t ambient() const { return ambient_; }
    // Limited to 0..31.
    void setAmbient(int value);

    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t wallCount() const { return walls_.size(); }
    // None for an index out of range, negative included.
    Vertex* vertexAt(std::int64_t index) const;
    Wall* wallAt(std::int64_t index) const;
    const std::vector<std::unique_ptr<Vertex>>& vertices() const { return vertices_; }
    const std::vector<std::unique_ptr<Wall>>& walls() const { return walls_; }

    void invalidateMesh() { mesh.invalidate(); }

private:
    friend class Level;
    explicit Sector(Level* owner) : level_(owner) {}
    Level* level_;
    std::string name_;
    std::uint8_t ambient_ = kMaxAmbient;
    std::vector<std::unique_ptr<Vertex>> vertices_;
    std::vector<std::unique_ptr<Wall>> walls_;
    mutable std::size_t index_ = 0;
};

struct EditorCamera {
    float x = 0.0f;
    float y = 0.0f; // file orientation
    float z = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    float mapZoom = 1.0f;
};

struct Bounds {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
};

// Data a renderer keeps with the level (vertex buffers and the like). The
// level owns it and releases it when it is destroyed.
class RendererResources {
public:
    virtual ~RendererResources() = default;
};

class Level {
public:
    static constexpr std::size_t kMaxName = 8;
    static constexpr std::size_t kMaxFileName = 12;

    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // --- Header -------------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string_view name); // at most 8 characters, upper case
    const std::string& palette() const { return palette_; }
    void setPalette(std::string_view name); // at most 12 characters, case kept
    const std::string& music() const { return music_; }
    void setMusic(std::string_view name); // at most 12 characters, upper case
    float parallaxX = 1024.0f;
    float parallaxY = 1024.0f;

    ResourceTable textures{ResourceKind::Texture};

    // --- Links to the other level files (owned by the level window) ---------
    ObjectList* objects = nullptr;
    InfScript* inf = nullptr;

    // --- Hooks --------------------------------------------------------------
    // Called with (sector index, level) when the triangulation of a sector fails.
    std::function<void(int, Level&)> meshErrorHook;
    // The LEV reader hands every cleaned line that no keyword matched to this hook.
    std::function<void(std::string_view line)> lineHook;
    // The LEV writer lets this hook add text right after the PARALLAX line.
    std::function<void(std::string& out)> saveHook;
    void* ownerWindow = nullptr;

    // --- Editor state saved with the level ----------------------------------
    std::int32_t currentSector = 0;
    std::int32_t flipAltitudes = 0;
    EditMode editMode = EditMode::Sector;
    bool gridVisible = false;
    std::int32_t gridSize = 8;
    std::int32_t gridDivisor = 1;
    std::int32_t layerDisplayMode = 2; // 1 all layers, 2 current with shadows, 3 current only
    std::int32_t currentLayer = 0;
    float viewOffsetX = 0.0f;
    float viewOffsetZ = 0.0f;
    float zoom = 1.0f;
    std::int32_t viewCentreX = 0;
    std::int32_t viewCentreY = 0;
    std::int32_t currentCamera = 0;
    bool rubberBandActive = false;
    std::int32_t rubberBandStartX = 0;
    std::int32_t rubberBandStartY = 0;
    std::int32_t rubberBandEndX = 0;
    std::int32_t rubberBandEndY = 0;
    bool noEditorInfo = true;
    std::int32_t stitchingMode = 0;
    std::unique_ptr<RendererResources> rendererResources;

    // Altitudes as the user sees and types them, following flipAltitudes.
    float toUserAltitude(float stored) const { return flipAltitudes ? -stored : stored; }
    float fromUserAltitude(float user) const { return flipAltitudes ? -user : user; }

    // --- Sectors, vertices, walls -------------------------------------------
    std::size_t sectorCount() const { return sectors_.size(); }
    Sector* sectorAtIndex(std::int64_t index) const;
    const std::vector<std::unique_ptr<Sector>>& sectors() const { return sectors_; }

    // A sector with the defaults, appended.
    Sector* addSector();
    // addSector with its ceiling 16 above its floor (stored -16, whatever
    // flipAltitudes shows) on the current layer.
    Sector* newSector();
    Vertex* addVertex(Sector& sector, float x, float z);
    Vertex* addVertexCopy(Sector& sector, const Vertex& vertex) { return addVertex(sector, vertex.x, vertex.z); }
    // `left` and `right` must be vertices of `sector` or none.
    Wall* addWall(Sector& sector, Vertex* left, Vertex* right);
    // Room for this many vertices or walls in the sector, for a reader that
    // knows how many follow; fitElements gives back the room not used.
    void reserveVertices(Sector& sector, std::size_t count);
    void reserveWalls(Sector& sector, std::size_t count);
    void fitElements(Sector& sector);

    // Removes and destroys the element after clearing every link to it.
    void removeSector(Sector* sector);
    void removeWall(Wall* wall);
    // Destroys every sector; objects and INF items lose their links to them.
    void clearSectors();
    // Replaces the header (name, palette, music, parallax), the texture
    // table and every sector with those of `source`, which is left without
    // textures and sectors. Objects lose their links to the old sectors, the
    // INF links are made again and currentSector stays within the new
    // sectors; the view state and the cameras stay as they are.
    void takeGeometry(Level& source);

    // --- Copies for undo (LevelClone.cpp) -----------------------------------
    // Makes `target`'s header, texture table and sectors an exact copy of
    // this level's: the same entries in the same order, the same fields and
    // links, the same selection; meshes and INF links are not copied.
    void cloneGeometryInto(Level& target) const;
    // Exchanges the header, texture table and sectors of two levels, with
    // the fix-ups of takeGeometry on both sides.
    void swapGeometry(Level& other);
    // About how much memory the header, textures and sectors take.
    std::size_t geometryBytes() const;

    // --- Cameras ------------------------------------------------------------
    std::size_t cameraCount() const { return cameras_.size(); }
    EditorCamera* cameraAt(std::int64_t index) const;
    EditorCamera* addCamera();
    // A camera at (x, z), 5.7 units above the floor of the sector there.
    EditorCamera* addCameraAt(float x, float z);
    // A camera at the player start (the first SPIRIT object), at eye height
    // and with the player's pitch and yaw; none without one.
    EditorCamera* addCameraAtPlayer();
    void removeCamera(EditorCamera* camera);

    // --- Lookups ------------------------------------------------------------
    Sector* sectorByName(std::string_view name) const;
    int sectorIndex(const Sector* sector) const;
    static int wallIndex(const Sector& sector, const Wall* wall);
    static int vertexIndex(const Sector& sector, const Vertex* vertex);
    static int leftNumber(const Wall& wall);
    static int rightNumber(const Wall& wall);
    // The link numbers as the LEV file writes them; each also refreshes the
    // wall's index field.
    int adjoinNumber(Wall& wall) const;
    int mirrorNumber(Wall& wall) const;
    int walkNumber(Wall& wall) const;
    static Wall* nextWall(const Wall& wall);
    static Wall* previousWall(const Wall& wall);
    static Wall* wallEndingAt(const Vertex& vertex);
    static Wall* wallStartingAt(const Vertex& vertex);
    ResourceEntry* textureAt(std::int64_t index) const { return textures.at(index); }
    int textureIndex(const ResourceEntry* entry) const { return textures.indexOf(entry); }

    // --- Geometry (LevelGeometry.cpp) ---------------------------------------
    // Even-odd rule over the walls; walls without both vertices are left out.
    static bool containsPoint(const Sector& sector, float x, float z);
    static bool containsPoint3D(const Sector& sector, float x, float y, float z);
    Sector* sectorAt(float x, float z) const;
    Sector* sectorAt3D(float x, float y, float z) const;
    static Bounds bounds(const Sector& sector);
    Bounds levelBounds() const;
    static std::array<float, 2> centre(const Sector& sector);

    // --- Editing primitives (LevelEdit.cpp) ---------------------------------
    // Links two walls as the two sides of one edge. Unless `force`, the end
    // points must match exactly (a's left on b's right and a's right on b's
    // left); otherwise nothing changes and the result is false. Earlier
    // partners of either wall are unlinked first.
    bool adjoin(Wall& a, Wall& b, bool force);
    void unadjoin(Wall& wall);
    void removeVertex(Sector& sector, Vertex* vertex);
    // Moves a vertex and, through the adjoins, the coincident vertices of the
    // neighbouring sectors. Clears the level's vertex marks first.
    void moveLinked(Vertex& vertex, float dx, float dz);
    // The same without clearing the marks, for moving several vertices in one
    // step: call clearAllVertexMarks() once, then this for each vertex.
    void moveLinkedMarked(Vertex& vertex, float dx, float dz);
    // How near a mirror's end must lie to a vertex to be the same corner.
    static constexpr float kLinkedTouching = 0.01f;
    // The walls ending and starting at a vertex (either may be none).
    using WallsAt = std::function<std::pair<Wall*, Wall*>(const Vertex&)>;
    // Appends to `found` the vertex and every coincident vertex reached
    // through mirror walls whose end lies at the same place, marking each
    // (`moved`); vertices already marked are passed over.
    static void collectLinked(Vertex& start, const WallsAt& wallsAt, std::vector<Vertex*>& found);
    // Appends copies of all (or the selected) sectors to `target`, keeping the
    // adjoins between copied sectors.
    void copyInto(Level& target, bool allSectors, bool selectCopies);
    static void clearWallMarks(Sector& sector);
    static void clearVertexMarks(Sector& sector);
    void clearAllWallMarks();
    void clearAllVertexMarks();
    void clearMeshes();
    // Makes sure the texture table holds a texture of this name; returns its entry.
    ResourceEntry* ensureTexture(std::string_view name);
    void ensureDefaultTextures();
    // The two sectors of a new level: "START" and "COMPLETE".
    void newLevelContent();
    // Points every sector at the INF sector item of its name and every wall
    // at the line item of its sector name and wall number; without an INF
    // script, or for an unnamed sector, the links become none.
    void linkInf();

private:
    template <typename T>
    static int cachedIndex(const std::vector<std::unique_ptr<T>>& list, const T* element);
    // Clears every link that points at the wall or sector, so it can be destroyed.
    void forgetWall(const Wall* wall);
    void forgetSector(const Sector* sector);
    // Clears every link from outside the sectors into them.
    void forgetAllSectors();

    std::string name_ = "SECBASE";
    std::string palette_ = "SECBASE.PAL";
    std::string music_ = "DEFAULT.GMD";
    std::vector<std::unique_ptr<Sector>> sectors_;
    std::vector<std::unique_ptr<EditorCamera>> cameras_;
};

} // namespace zotel
