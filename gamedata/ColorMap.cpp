/*
 * Reads and writes a colour map as a light table followed by a tail, each a fixed-size byte array.
 * Reading never fails on size: short data fills what it can and leaves the rest as a fresh
 * ColorMap holds it, and bytes past both tables are dropped, with either case described in problem
 * when the caller asks for it. Saving writes both tables through writeFileAtomically.
 */
#include "gamedata/ColorMap.h"

#include "gamedata/GameFile.h"
#include "gamedata/SafeFile.h"

#include <algorithm>

namespace zotel {

bool ColorMap::write(std::ostream& out) const
{
    // Written back to back in the order readColorMap reads them.
    out.write(reinterpret_cast<const char*>(lightTable.data()), static_cast<std::streamsize>(lightTable.size()));
    out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
    // The stream state after both writes, so a failure in either write gives false.
    return static_cast<bool>(out);
}

bool ColorMap::save(const std::string& path) const
{
    return writeFileAtomically(path, [this](std::ostream& out) { return write(out); });
}

ColorMap readColorMap(std::span<const std::uint8_t> data, std::string* problem)
{
    ColorMap map;
    // With 100 bytes of data, only the first 100 bytes of the light table are filled and the tail
    // is left untouched.
    std::size_t table = std::min(data.size(), ColorMap::kLightTableBytes);
    std::copy_n(data.begin(), table, map.lightTable.begin());
    if (data.size() > ColorMap::kLightTableBytes) {
        auto rest = data.subspan(ColorMap::kLightTableBytes);
        std::copy_n(rest.begin(), std::min(rest.size(), ColorMap::kTailBytes), map.tail.begin());
    }
    // problem is optional; it is cleared first, so a message from an earlier read does not outlive
    // a read of the right size.
    if (problem != nullptr) {
        problem->clear();
        if (data.size() < ColorMap::kBytes)
            *problem = "colour map is " + std::to_string(data.size()) + " bytes long, 8320 expected; the rest is 0";
        else if (data.size() > ColorMap::kBytes)
            *problem = "colour map file has " + std::to_string(data.size() - ColorMap::kBytes)
                + " bytes after its 8320 bytes; they are not kept";
    }
    return map;
}

ColorMap readColorMap(GameFile& file, std::string* problem)
{
    if (!file.begin()) {
        if (problem != nullptr)
            *problem = "cannot open " + file.name();
        // A file that cannot be opened gives a default map, with the reason in problem when one is
        // asked for.
        return ColorMap();
    }
    ColorMap map = readColorMap(file.contents(), problem);
    file.close();
    return map;
}

ColorMap readColorMapFile(const std::string& path, std::string* problem)
{
    GameFile file;
    file.openLoose(path);
    return readColorMap(file, problem);
}

} // namespace zotel
