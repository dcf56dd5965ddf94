// The game catalogue loader over an untrusted GOB: the archive is loaded as
// each of the four game archives; every listed resource carries a short
// upper-case name and an image resource always has a cell to draw.

#include "gamedata/GameCatalogue.h"
#include "gamedata/ImageResource.h"

#include <cstdint>
#include <cstdlib>
#include <span>

using namespace zotel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::span<const std::uint8_t> file(data, size);
    ResourceLists lists;
    LoadNotes notes;
    for (const auto& info : gameArchives())
        loadGameArchiveBytes(info.archive, file, lists, &notes);
    for (AssetKind kind :
         {AssetKind::Texture, AssetKind::Frame, AssetKind::Animation, AssetKind::Model, AssetKind::Sound}) {
        const ResourceList& list = lists.list(kind);
        for (const auto& entry : list.entries()) {
            if (entry.name.empty() || entry.name.size() > ResourceList::kMaxName || !entry.resource)
                std::abort();
            for (char c : entry.name) {
                if (c >= 'a' && c <= 'z')
                    std::abort();
            }
            if (list.find(entry.name) == nullptr)
                std::abort();
            if (auto* image = dynamic_cast<const ImageResource*>(entry.resource.get()); image && image->cells.empty())
                std::abort();
        }
    }
    return 0;
}
