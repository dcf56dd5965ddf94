#pragma once
// The light model the level library keeps of a level's INF script: its items
// (the level item, sector items by sector name, line items by sector name
// and wall number) and, for each item, the class and sub-class of each of its
// sequences. The script text itself lives on disk and in the INF editor; this
// model is never written back.
//
// Sectors and walls of the level point at items (Sector::infItem,
// Wall::infItem, refreshed by Level::linkInf). Whatever destroys items first
// takes those links away, so no sector or wall keeps pointing at a destroyed
// item.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zotel {

class GameFile;
class InfItem;
class InfScript;
class Level;

enum class InfItemKind : std::int32_t { Level = 0, Sector = 1, Line = 2 };

// One sequence of an item: its class and sub-class.
class InfClass {
public:
    // Class values.
    static constexpr std::int32_t kElevator = 0;
    static constexpr std::int32_t kTrigger = 1;
    static constexpr std::int32_t kTeleporter = 3;
    // Sub-classes: elevators lie in 101..121, triggers in 201..205, and
    // CHUTE is the teleporter's. 202 is only the default of a line item.
    static constexpr std::int32_t kBasic = 102;
    static constexpr std::int32_t kLineTrigger = 202;
    static constexpr std::int32_t kSwitch = 203;
    static constexpr std::int32_t kChute = 1;

    explicit InfClass(InfItem* owner);

    std::int32_t infClass = kElevator;
    std::int32_t subClass = kBasic;
    // The CLIENT and TARGET values of the sequence as written: a sector
    // name, or a sector name and a wall number ("DOOR1(3)").
    std::vector<std::string> clients;
    std::vector<std::string> targets;

    InfItem* item() const { return item_; }

private:
    InfItem* item_;
};

class InfItem {
public:
    static constexpr std::size_t kMaxName = 32;

    InfItem(InfScript* owner, InfItemKind kind, std::string_view name = {}, std::int32_t wallNumber = 0);
    virtual ~InfItem() = default;
    InfItem(const InfItem&) = delete;
    InfItem& operator=(const InfItem&) = delete;

    InfScript* script() const { return script_; }
    InfItemKind kind() const { return kind_; }
    // The sector name of a sector or line item: at most 32 characters,
    // upper case. Empty for the level item.
    const std::string& name() const { return name_; }
    void setName(std::string_view name);
    // The wall of a line item.
    std::int32_t wallNumber = 0;

    const std::vector<std::unique_ptr<InfClass>>& classes() const { return classes_; }
    // Appends a sequence with the defaults of the item's kind: a trigger with
    // sub-class 202 for a line item, a basic elevator otherwise.
    InfClass* addClass();

private:
    InfScript* script_;
    InfItemKind kind_;
    std::string name_;
    std::vector<std::unique_ptr<InfClass>> classes_;
};

class InfScript {
public:
    InfScript() = default;
    // Destroys the items (see clear) and lets go of the level's link to this
    // script. Destroy the script before its level, or reset `level` first.
    ~InfScript();
    InfScript(const InfScript&) = delete;
    InfScript& operator=(const InfScript&) = delete;

    // The level whose sectors and walls link to the items; set by whoever
    // owns both (Level::linkInf sets it when it is still unset).
    Level* level = nullptr;

    const std::vector<std::unique_ptr<InfItem>>& items() const { return items_; }
    std::size_t itemCount() const { return items_.size(); }

    InfItem* addLevelItem();
    InfItem* addSectorItem(std::string_view name);
    InfItem* addLineItem(std::string_view name, std::int32_t wallNumber);

    // Destroys every item, last first, after clearing every sector and wall
    // link of `level` that points at one of them.
    void clear();

private:
    InfItem* append(std::unique_ptr<InfItem> item);
    std::vector<std::unique_ptr<InfItem>> items_;
};

// Parses INF text into the script. The existing items are destroyed first,
// so a source that cannot be opened leaves the script empty (and false is
// returned). When the script's level points at this script, its sectors and
// walls are linked to the new items afterwards.
bool readInf(InfScript& script, GameFile& source);
bool readInfFile(InfScript& script, const std::string& path);

// The first sector item whose name equals `name` ignoring case, or none.
InfItem* sectorItem(const InfScript& script, std::string_view name);
// The first line item for that sector name (ignoring case) and wall number.
InfItem* lineItem(const InfScript& script, std::string_view name, std::int32_t wallNumber);

// Sets the class from ELEVATOR, TRIGGER or TELEPORTER (ignoring case); any
// other word leaves it unchanged.
void setClass(InfClass& infClass, std::string_view word);
// Sets the sub-class from its word (ignoring case); any other word leaves it
// unchanged.
void setSubClass(InfClass& infClass, std::string_view word);

} // namespace zotel
