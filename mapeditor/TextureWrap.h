#pragma once
// Bringing texture offsets back into one repeat of their texture, as the
// stitching operations do while they walk a chain of walls.
//
// Each function gives the result that subtracting (or adding) the size one
// step at a time until the condition fails would give, but reaches it in one
// step through fmod, so that an offset many times the size (a damaged file
// may hold 1e30) costs no time. Sizes are above 0; a value that is not
// finite, or a size that is not above 0 and finite, is given back unchanged.

#include <cmath>

namespace zotel {

namespace wrapdetail {

inline bool usable(double value, double size)
{
    return std::isfinite(value) && std::isfinite(size) && size > 0.0;
}

} // namespace wrapdetail

// While e > w: e -= w. A value above w lands in (0, w]; others stay.
inline double wrapAtMost(double e, double w)
{
    if (!wrapdetail::usable(e, w) || !(e > w))
        return e;
    const double rest = std::fmod(e, w);
    return rest > 0.0 ? rest : w;
}

// While e < -w: e += w. A value below -w lands in [-w, 0); others stay.
inline double wrapAtLeast(double e, double w)
{
    if (!wrapdetail::usable(e, w) || !(e < -w))
        return e;
    const double rest = std::fmod(e, w);
    return rest < 0.0 ? rest : -w;
}

// While s > h: s -= h; then while s < -h: s += h. The result lies in
// [-h, h].
inline double wrapWithin(double s, double h)
{
    return wrapAtLeast(wrapAtMost(s, h), h);
}

} // namespace zotel
