// Distribution: floor and ceiling altitudes or light graded evenly along a
// chain of selected, adjoined sectors, between the values of its two ends.

#include "mapeditor/GeometryOps.h"
#include "mapeditor/SectorArrays.h"

#include <cmath>
#include <cstdint>

namespace zotel {

namespace {

constexpr std::string_view kTooManyEnds = "One of the selected sector arrays have more than two end points. "
                                          "Distribution operations need exactly two end points to work.";
constexpr std::string_view kTooFewEnds = "One of the selected sector arrays does not have enough end points. "
                                         "Distribution operations need exactly two end points to work.";

// Grades one altitude field of the chain from its first member's value to
// its last's. Member j of n gets first + (last - first) * j / (n - 1),
// worked out in double so that the ends keep their exact values. Ends that
// are not finite (a damaged file) leave the field alone.
bool gradeAltitude(const SectorArray& chain, float Sector::*field)
{
    const double first = chain.front()->*field;
    const double last = chain.back()->*field;
    if (!std::isfinite(first) || !std::isfinite(last))
        return false;
    const auto steps = static_cast<double>(chain.size() - 1);
    bool changed = false;
    for (std::size_t j = 0; j < chain.size(); ++j) {
        const auto value = static_cast<float>(first + (last - first) * static_cast<double>(j) / steps);
        changed |= !(chain[j]->*field == value);
        chain[j]->*field = value;
    }
    return changed;
}

// Grades the ambient light: first + (last - first) * j / (n - 1), cut
// toward zero and kept at most 31. The sum is formed over whole numbers
// before the one division, so a member whose share is a whole number gets
// exactly that number.
bool gradeLight(const SectorArray& chain)
{
    const std::int64_t first = chain.front()->ambient();
    const std::int64_t last = chain.back()->ambient();
    const auto steps = static_cast<std::int64_t>(chain.size() - 1);
    bool changed = false;
    for (std::size_t j = 0; j < chain.size(); ++j) {
        const std::int64_t scaled = first * steps + (last - first) * static_cast<std::int64_t>(j);
        std::int64_t value = scaled / steps; // cuts toward zero
        if (value >= Sector::kMaxAmbient)
            value = Sector::kMaxAmbient;
        changed |= chain[j]->ambient() != value;
        chain[j]->setAmbient(static_cast<int>(value));
    }
    return changed;
}

} // namespace

EditOutcome distributeSelected(Level& level, Distribution what, std::vector<std::string>& warnings)
{
    EditOutcome outcome;
    outcome.panels = kSectorPanel;
    std::size_t sectors = 0;
    for (SectorArray& array : sectorArrays(level)) {
        if (array.size() <= 2)
            continue;
        const std::size_t ends = arrayEndPoints(array).size();
        if (ends != 2) {
            warnings.emplace_back(ends > 2 ? kTooManyEnds : kTooFewEnds);
            continue;
        }
        orderAsChain(array);
        switch (what) {
        case Distribution::FloorsAndCeilings:
            outcome.changed |= gradeAltitude(array, &Sector::floorAltitude);
            outcome.changed |= gradeAltitude(array, &Sector::ceilingAltitude);
            break;
        case Distribution::Floors:
            outcome.changed |= gradeAltitude(array, &Sector::floorAltitude);
            break;
        case Distribution::Ceilings:
            outcome.changed |= gradeAltitude(array, &Sector::ceilingAltitude);
            break;
        case Distribution::Light:
            outcome.changed |= gradeLight(array);
            break;
        }
        sectors += array.size();
    }
    if (sectors > 0)
        outcome.status = "Distributed " + std::to_string(sectors) + " sectors.";
    return outcome;
}

} // namespace zotel
