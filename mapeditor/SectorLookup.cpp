#include "mapeditor/SectorLookup.h"

#include <algorithm>
#include <cmath>

namespace zotel {

namespace {

constexpr std::size_t kMaxBands = 1024;

} // namespace

SectorLookup::SectorLookup(const Level& level)
{
    entries_.reserve(level.sectorCount());
    float minZ = 0.0f;
    float maxZ = 0.0f;
    for (const auto& sector : level.sectors()) {
        if (sector->vertexCount() == 0)
            continue; // holds no point
        const Bounds bounds = Level::bounds(*sector);
        if (!std::isfinite(bounds.minZ) || !std::isfinite(bounds.maxZ))
            continue; // the readers and the editor only make finite coordinates
        if (entries_.empty()) {
            minZ = bounds.minZ;
            maxZ = bounds.maxZ;
        }
        minZ = std::min(minZ, bounds.minZ);
        maxZ = std::max(maxZ, bounds.maxZ);
        entries_.push_back({sector.get(), bounds});
    }
    if (entries_.empty())
        return;

    const std::size_t bandCount = std::clamp<std::size_t>(entries_.size() / 4, 1, kMaxBands);
    minZ_ = minZ;
    maxZ_ = maxZ;
    const double extent = static_cast<double>(maxZ) - minZ;
    bandHeight_ = extent > 0.0 ? extent / static_cast<double>(bandCount) : 1.0;
    if (!(bandHeight_ > 0.0) || !std::isfinite(bandHeight_))
        bandHeight_ = 1.0;
    bands_.resize(bandCount);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::size_t last = bandOf(entries_[i].bounds.maxZ);
        for (std::size_t band = bandOf(entries_[i].bounds.minZ); band <= last; ++band)
            bands_[band].push_back(static_cast<std::uint32_t>(i));
    }
}

// The same rising mapping for sectors and points, so a point within a
// sector's Z extent always falls in one of the sector's bands.
std::size_t SectorLookup::bandOf(float z) const
{
    const double band = std::floor((static_cast<double>(z) - minZ_) / bandHeight_);
    if (!(band > 0.0))
        return 0;
    return std::min(static_cast<std::size_t>(std::min(band, 1e9)), bands_.size() - 1);
}

const Sector* SectorLookup::sectorAt3D(float x, float y, float z) const
{
    // Outside the Z extent of every sector (or not a number): no wall
    // crosses the point's height.
    if (bands_.empty() || !(z >= minZ_ && z <= maxZ_))
        return nullptr;
    for (std::uint32_t index : bands_[bandOf(z)]) {
        const Entry& entry = entries_[index];
        if (z < entry.bounds.minZ || z > entry.bounds.maxZ || x > entry.bounds.maxX)
            continue;
        if (Level::containsPoint3D(*entry.sector, x, y, z))
            return entry.sector;
    }
    return nullptr;
}

} // namespace zotel
