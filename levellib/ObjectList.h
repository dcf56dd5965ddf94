#pragma once
// The objects of a level (the O file): the resource lists they draw on, and
// each object's class, data file, position, orientation, difficulty and logic
// sequence.
//
// The list owns its objects and their logic; the objects point into the
// list's four resource tables. A level points at its list through
// Level::objects without owning it.

#include "levellib/ResourceTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class Level;
class Sector;
class ObjectList;

enum class ObjectClass : std::int32_t { Spirit = 1, Safe = 2, Sprite = 3, Frame = 4, Model3D = 5, Sound = 6 };

// The class word of the O file ("SPIRIT", "3D", ...), empty for a value
// outside the six classes.
std::string_view objectClassName(ObjectClass objectClass);
// The class of a word, compared ignoring case; SAFE for any other word.
ObjectClass objectClassFromWord(std::string_view word);

// One key-colon-value line of an object's logic sequence, with its value typed.
class LogicProperty {
public:
    enum class Type : std::int32_t { Text = 1, Float = 2, Integer = 3, Boolean = 4 };

    // Types the value of a logic line by its key and its text:
    //   1. "TRUE" or "FALSE" (any case) is a boolean;
    //   2. FLAGS, NUM_TERMINATE, MAX_ALIVE are integers;
    //   3. D_PITCH, D_YAW, D_ROLL, RADIUS, HEIGHT, FRAME_RATE, DEALY, INTERVAL,
    //      MIN_DIST, MAX_DIST, WANDER_TIME are floats;
    //   4. LOGIC, TYPE, VUE, VUE_APPEND, MASTER are text;
    //   5. any other key: an integer when the value is one ("-12"), a float
    //      when it is a plain decimal number ("1.5", "-.5"), else text. An
    //      empty value is the integer 0.
    // A value that a numeric rule would change on the way back to text
    // ("1.2.3", a lone "-", "0x10", a number beyond 32 bits, a float with
    // more than two decimals such as "1.234") stays text, so writing the
    // sequence never turns it into another value.
    static LogicProperty fromKeyValue(std::string_view key, std::string_view value);

    LogicProperty() = default;
    LogicProperty(std::string key, std::string text);

    std::string key; // as written in the file after cleaning, case kept
    Type valueType = Type::Text;
    std::string textValue;
    float floatValue = 0.0f;
    std::int32_t intValue = 0;
    bool boolValue = false;

    // Reads `text` into the value of the current type with the lenient
    // conversions; a boolean is true when the text starts with 't' or 'T'.
    void parseValue(std::string_view text);
    // Text as stored, a float with two decimals, an integer in decimal, a
    // boolean as "TRUE" or "FALSE".
    std::string format() const;
    void appendFormatted(std::string& out) const;

    bool operator==(const LogicProperty& other) const;
};

class LevelObject {
public:
    explicit LevelObject(ObjectList* owner) : list_(owner) {}

    bool selected = false;
    ObjectClass objectClass = ObjectClass::Safe;
    // The data file: an entry of the owner's table for the class (pods for
    // 3D, sprites for SPRITE, frames for FRAME, sounds for SOUND); none for
    // SPIRIT and SAFE.
    ResourceEntry* data = nullptr;
    float x = 0.0f;
    float y = 0.0f; // file orientation, Y down
    float z = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    std::int32_t difficulty = 1;
    // Labelled fields of the CLASS line that the editor does not know
    // ("FOO: 7"), as read; written back at the end of the line.
    std::string unknownFields;
    std::vector<LogicProperty> logic;
    // The sector that held the object at the last objectNear search.
    Sector* sector = nullptr;

    ObjectList* list() const { return list_; }

    // The difficulty the three check boxes Easy, Medium, Hard stand for:
    // all three -3, easy and medium -2, easy alone -1, medium and hard 2,
    // hard alone 3. Any other combination leaves the difficulty as it is.
    void setDifficulty(bool easy, bool medium, bool hard);

    // Appends the property of a key-colon-value line; the key is the text
    // before the first colon and the value the text after it, both with
    // blanks and comments removed. A line without a colon is ignored.
    void addLogicLine(std::string_view line);
    // Replaces the whole sequence with the lines of `text` (split at line
    // feeds; "SEQ" and "SEQEND" lines and lines without a colon are skipped).
    void setLogicText(std::string_view text);
    // "\t\tSEQ\n", one "\t\t\tKEY:\tVALUE\n" line per property, "\t\tSEQEND\n";
    // a single line feed when there is no property.
    std::string logicText() const;
    void clearLogic() { logic.clear(); }
    // The first property whose key equals `key` ignoring case, or none.
    const LogicProperty* property(std::string_view key) const;

    // Replaces the logic with what the game expects for the class and data
    // file (DefaultLogic.cpp): a SPIRIT is the player; sprites, frames and 3D
    // models of the game's own files get their usual logic; everything else
    // is left without logic.
    void applyDefaultLogic();

private:
    friend class ObjectList;
    ObjectList* list_;
};

class ObjectList {
public:
    static constexpr std::size_t kMaxName = 8;

    ObjectList() = default;
    // Lets go of the level's link to this list when the level still holds it.
    // Destroy the list before its level, or reset `level` first.
    ~ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    std::int32_t currentObject = 0;
    ResourceTable pods{ResourceKind::Pod};
    ResourceTable sprites{ResourceKind::Sprite};
    ResourceTable frames{ResourceKind::Frame};
    ResourceTable sounds{ResourceKind::Sound};
    // The level the objects belong to; set by whoever owns both.
    Level* level = nullptr;

    const std::string& name() const { return name_; }
    // At most 8 characters, upper case.
    void setName(std::string_view name);

    std::size_t objectCount() const { return objects_.size(); }
    // None for an index out of range, negative included.
    LevelObject* objectAt(std::int64_t index) const;
    int objectIndex(const LevelObject* object) const;
    const std::vector<std::unique_ptr<LevelObject>>& objects() const { return objects_; }

    // The resource table that holds data files of the class; none for
    // SPIRIT, SAFE and values outside the six classes.
    ResourceTable* tableFor(ObjectClass objectClass);
    const ResourceTable* tableFor(ObjectClass objectClass) const;

    // Appends an object with the defaults and returns it.
    LevelObject* addObject();
    // Appends a copy of `source`: class, data, position, orientation,
    // difficulty, unknown fields and logic. A source from another list has
    // its data file looked up by name in this list's table (added when
    // missing), so the copy never points into another list.
    LevelObject* duplicateObject(const LevelObject& source);
    // Removes and destroys the object when it is in the list; currentObject
    // then stays within the remaining objects.
    void removeObject(const LevelObject* object);
    // Removes every object and empties the four resource tables.
    void clear();
    // Replaces the name, the objects and the four resource tables with those
    // of `source`, which is left empty; currentObject stays within the new
    // objects. The objects' sectors are found again at the next search.
    void takeContents(ObjectList& source);
    // Makes `target`'s name, objects and resource tables an exact copy of
    // this list's (its level and current object stay its own).
    void cloneInto(ObjectList& target) const;
    // Exchanges name, objects and resource tables with `other`; each list's
    // current object stays within its new objects.
    void swapContents(ObjectList& other);
    // About how much memory the objects and tables take.
    std::size_t contentBytes() const;
    // Removes a resource entry from its table after taking it away from
    // every object that uses it as data file.
    void removeResource(const ResourceEntry* entry);

    // The first SPIRIT object (the player start), or none.
    LevelObject* firstSpirit() const;

    // The object nearest to the map point (x, z) among the objects that can
    // be edited: outside layer display mode 1 only those in a sector of the
    // current layer or in no sector at all. Each object's `sector` is
    // refreshed on the way. Ties keep the earlier object. None when there is
    // no such object, or when maxDistance is positive and the nearest one is
    // at least that far.
    LevelObject* objectNear(float x, float z, float maxDistance);

    // Moves the object to (x, z) when there is no level or the level has a
    // sector there (on the current layer unless all layers are shown);
    // otherwise the object stays where it is.
    void placeObject(LevelObject& object, float x, float z) const;

    // Appends the objects of a new level: the player start (SPIRIT at the
    // origin, all difficulties, TYPE:PLAYER and EYE:TRUE) and a SAFE at X 1.
    void newLevelObjects();

    void clearObjectMarks();
    bool anyObjectSelected() const;

private:
    std::string name_ = "SECBASE";
    std::vector<std::unique_ptr<LevelObject>> objects_;
};

} // namespace zotel
