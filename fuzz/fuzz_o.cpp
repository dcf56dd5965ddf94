// O text from untrusted bytes: whatever the reader makes of it, the text the
// writer produces for those objects must read back into objects that write
// the very same bytes again. The editing operations run on the result too.

#include "gamedata/GameFile.h"
#include "levellib/Level.h"
#include "levellib/OFormat.h"
#include "levellib/ObjectList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace zotel;

namespace {

void read(ObjectList& list, std::vector<std::uint8_t> bytes)
{
    GameFile file;
    file.openMemory("fuzz.o", std::move(bytes));
    if (!readObjects(list, file))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Level level;
    level.newLevelContent();
    ObjectList list;
    list.level = &level;
    level.objects = &list;
    read(list, std::vector<std::uint8_t>(data, data + size));
    std::string first = objectsText(list);

    ObjectList again;
    read(again, std::vector<std::uint8_t>(first.begin(), first.end()));
    std::string second = objectsText(again);
    if (first != second) {
        std::size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at])
            ++at;
        std::fprintf(stderr, "written text differs from its rewrite at byte %zu\n", at);
        std::abort();
    }

    // Editing on whatever was read.
    if (LevelObject* object = list.objectNear(0.0f, 0.0f, 0.0f)) {
        LevelObject* copy = list.duplicateObject(*object);
        copy->setLogicText(object->logicText());
        copy->applyDefaultLogic();
        list.placeObject(*copy, 0.0f, 0.0f);
        list.removeObject(object);
    }
    level.addCameraAtPlayer();
    if (!list.pods.empty())
        list.removeResource(list.pods.at(0));
    objectsText(list);
    return 0;
}
