/*
 * Keeps the INF item model: a script owns its items, each item owns its sequences, and sequences
 * and items hold back-pointers to their owners. Items are appended in the order they are added, so
 * the lookups return the earliest match. clear takes away every sector and wall link of the
 * script's level that points at one of its items before destroying them, and the destructor relies
 * on it. Class and sub-class words become numbers through two word tables.
 */
#include "levellib/InfScript.h"

#include "gamedata/TextLine.h"
#include "levellib/Level.h"

#include <algorithm>
#include <unordered_set>

namespace zotel {

namespace {

struct Word {
    std::string_view word;
    std::int32_t value;
};

constexpr Word kClassWords[] = {
    {"ELEVATOR", InfClass::kElevator},
    {"TRIGGER", InfClass::kTrigger},
    {"TELEPORTER", InfClass::kTeleporter},
};

// CHUTE maps to 1, outside the numbered ranges; no word gives 202, so a line item's default
// sub-class comes only from the InfClass constructor.
constexpr Word kSubClassWords[] = {
    {"CHANGE_LIGHT", 101},
    {"BASIC", 102},
    {"INV", 103},
    {"MOVE_FLOOR", 104},
    {"MOVE_CEILING", 105},
    {"MOVE_FC", 106},
    {"SCROLL_FLOOR", 107},
    {"SCROLL_CEILING", 108},
    {"MOVE_OFFSET", 109},
    {"BASIC_AUTO", 110},
    {"CHANGE_WALL_LIGHT", 111},
    {"MORPH_MOVE1", 112},
    {"MORPH_MOVE2", 113},
    {"MORPH_SPIN1", 114},
    {"MORPH_SPIN2", 115},
    {"MOVE_WALL", 116},
    {"ROTATE_WALL", 117},
    {"SCROLL_WALL", 118},
    {"DOOR", 119},
    {"DOOR_MID", 120},
    {"DOOR_INV", 121},
    {"STANDARD", 201},
    {"SWITCH", 203},
    {"SINGLE", 204},
    {"TOGGLE", 205},
    {"CHUTE", InfClass::kChute},
};

// Scans in table order and takes the first word equal ignoring case, so "door" sets 119; an
// unknown or empty word leaves the target untouched.
template <std::size_t N>
void setFromWord(std::int32_t& target, const Word (&words)[N], std::string_view word)
{
    for (const Word& w : words) {
        if (equalsIgnoringCase(word, w.word)) {
            target = w.value;
            return;
        }
    }
}

} // namespace

InfClass::InfClass(InfItem* owner) : item_(owner)
{
    // Any other owner, or none, keeps the member defaults: a basic elevator.
    if (owner != nullptr && owner->kind() == InfItemKind::Line) {
        infClass = kTrigger;
        subClass = kLineTrigger;
    }
}

InfItem::InfItem(InfScript* owner, InfItemKind kind, std::string_view name, std::int32_t number)
    : wallNumber(number), script_(owner), kind_(kind)
{
    setName(name);
}

void InfItem::setName(std::string_view name)
{
    name_ = upperCut(name, kMaxName);
}

InfClass* InfItem::addClass()
{
    // The returned pointer stays valid while the vector grows, since only the owning pointers
    // move.
    classes_.push_back(std::make_unique<InfClass>(this));
    return classes_.back().get();
}

InfScript::~InfScript()
{
    clear();
    if (level != nullptr && level->inf == this)
        level->inf = nullptr;
}

InfItem* InfScript::append(std::unique_ptr<InfItem> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

InfItem* InfScript::addLevelItem()
{
    return append(std::make_unique<InfItem>(this, InfItemKind::Level));
}

InfItem* InfScript::addSectorItem(std::string_view name)
{
    return append(std::make_unique<InfItem>(this, InfItemKind::Sector, name));
}

InfItem* InfScript::addLineItem(std::string_view name, std::int32_t wallNumber)
{
    return append(std::make_unique<InfItem>(this, InfItemKind::Line, name, wallNumber));
}

void InfScript::clear()
{
    if (items_.empty())
        return;
    // A script with no level only destroys its items.
    if (level != nullptr) {
        // Links are compared by address only: nothing is read through them.
        std::unordered_set<const InfItem*> mine;
        // Collecting the addresses first makes each link test a set lookup instead of a scan over
        // all items.
        mine.reserve(items_.size());
        for (const auto& item : items_)
            mine.insert(item.get());
        for (const auto& sector : level->sectors()) {
            if (sector->infItem != nullptr && mine.count(sector->infItem) != 0)
                sector->infItem = nullptr;
            for (const auto& wall : sector->walls()) {
                if (wall->infItem != nullptr && mine.count(wall->infItem) != 0)
                    wall->infItem = nullptr;
            }
        }
    }
    while (!items_.empty())
        items_.pop_back();
}

InfItem* sectorItem(const InfScript& script, std::string_view name)
{
    // Stored names are cut to their field; a longer name matches its cut form.
    name = name.substr(0, std::min(name.size(), InfItem::kMaxName));
    // Example: a 40-character name is compared as its first 32 characters, which equal the stored
    // upper-case cut ignoring case.
    for (const auto& item : script.items()) {
        if (item->kind() == InfItemKind::Sector && equalsIgnoringCase(item->name(), name))
            return item.get();
    }
    return nullptr;
}

InfItem* lineItem(const InfScript& script, std::string_view name, std::int32_t wallNumber)
{
    name = name.substr(0, std::min(name.size(), InfItem::kMaxName));
    for (const auto& item : script.items()) {
        // Name and wall number must both match; a duplicate item later in the list is never
        // returned.
        if (item->kind() == InfItemKind::Line && item->wallNumber == wallNumber && equalsIgnoringCase(item->name(), name))
            return item.get();
    }
    return nullptr;
}

void setClass(InfClass& infClass, std::string_view word)
{
    setFromWord(infClass.infClass, kClassWords, word);
}

void setSubClass(InfClass& infClass, std::string_view word)
{
    setFromWord(infClass.subClass, kSubClassWords, word);
}

} // namespace zotel
