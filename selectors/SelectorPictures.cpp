/*
 * Builds the small pixel pictures the selector panels show: palette cells turned into
 * premultiplied colour, area-weighted reductions, flat white renderings of 3DO models on a
 * background, and a supersampled loudspeaker icon. Each public function checks its sides against
 * kMaxPictureSide and starts from blankPicture, so pixels holds width × height values.
 * reducePicture uses axisSpans to turn each axis into integer weights. modelPicture sends every
 * triangle through ModelRasterizer, which clips it in depth, projects it and fills pixel centres.
 * The loudspeaker is sampled from loudspeakerAt sixteen times per pixel.
 */
#include "selectors/SelectorPictures.h"

#include "gamedata/ImageResource.h"
#include "gamedata/Model3do.h"
#include "gamedata/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>

namespace zotel {

namespace {

// Accepts sides from 1 to kMaxPictureSide; width and height are checked one at a time, so a
// picture is at most 4096 × 4096.
bool sideFits(std::int64_t side)
{
    return side > 0 && side <= kMaxPictureSide;
}

SelectorPicture blankPicture(int width, int height, std::uint32_t colour, bool blend)
{
    SelectorPicture picture;
    picture.width = width;
    picture.height = height;
    // The product is taken in size_t; with both sides within kMaxPictureSide, it is at most 4096 ×
    // 4096.
    picture.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
    picture.blend = blend;
    return picture;
}

// ---- Reduction ----------------------------------------------------------

// The source texels one output pixel's footprint covers along one axis, and
// how much of each. Positions are scaled by both lengths so that every
// overlap is a whole number: source texel i spans [i * to, (i + 1) * to),
// output pixel o spans [o * from, (o + 1) * from), and the weights of one
// output pixel add up to `from`.
struct AxisSpan {
    std::size_t first = 0;
    std::vector<std::uint64_t> weights;
};

// Worked example, reducing 3 texels to 2: output 0 spans [0, 3) and takes texel 0 ([0, 2)) with
// weight 2 and texel 1 ([2, 4)) with weight 1. Output 1 spans [3, 6) and takes texel 1 with weight
// 1 and texel 2 with weight 2. Each set of weights adds up to 3. Enlarging works too: from 2 to 4,
// each output has one weight of 2.
std::vector<AxisSpan> axisSpans(std::int64_t from, std::int64_t to)
{
    std::vector<AxisSpan> spans(static_cast<std::size_t>(to));
    for (std::int64_t o = 0; o < to; ++o) {
        std::int64_t begin = o * from;
        std::int64_t end = begin + from;
        std::int64_t firstTexel = begin / to;
        // The min keeps the last texel inside the source row when the footprint's end reaches the
        // source's end.
        std::int64_t lastTexel = std::min((end - 1) / to, from - 1);
        auto& span = spans[static_cast<std::size_t>(o)];
        span.first = static_cast<std::size_t>(firstTexel);
        for (std::int64_t i = firstTexel; i <= lastTexel; ++i) {
            std::int64_t overlap = std::min(end, (i + 1) * to) - std::max(begin, i * to);
            // Texels between firstTexel and lastTexel always overlap the footprint; the clamp only
            // keeps the unsigned cast from wrapping.
            span.weights.push_back(static_cast<std::uint64_t>(std::max<std::int64_t>(overlap, 0)));
        }
    }
    return spans;
}

// ---- Model rendering ----------------------------------------------------

struct ViewPoint {
    // A corner in view space, with z being its depth in front of the eye.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Depth limits of the view: anything nearer than kNear or farther than kFar is clipped away, which
// also keeps the perspective divide away from zero.
constexpr double kNear = 0.1;
constexpr double kFar = 200.0;
// Both colours are packed 0xAARRGGBB with alpha 0xFF, so a model picture is fully opaque.
constexpr std::uint32_t kModelBackground = 0xFF0000FFu;
constexpr std::uint32_t kModelFill = 0xFFFFFFFFu;

// Clips a convex polygon to the side of the plane z = limit that `keep` names.
std::vector<ViewPoint> clipDepth(const std::vector<ViewPoint>& polygon, double limit, bool keepBeyond)
{
    // Walks each edge a→b once: an inside start corner is kept, and an edge that crosses the plane
    // adds its crossing point. A triangle can come out with up to four corners, or with none when
    // it lies wholly outside.
    std::vector<ViewPoint> out;
    auto inside = [&](const ViewPoint& p) { return keepBeyond ? p.z >= limit : p.z <= limit; };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ViewPoint& a = polygon[i];
        const ViewPoint& b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            out.push_back(a);
        if (inside(a) != inside(b)) {
            // t is the fraction along a→b at which z reaches the limit; exactly one end is inside,
            // so a.z and b.z differ and the division is defined.
            double t = (limit - a.z) / (b.z - a.z);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, limit});
        }
    }
    return out;
}

class ModelRasterizer {
public:
    // scale_ is the focal factor for a 50 degree field of view (a half angle of 25 degrees), and
    // half_ maps the projected range −1..1 onto pixels. Only the width is used, because
    // modelPicture always asks for a square.
    ModelRasterizer(SelectorPicture& picture, double eyeDistance)
        : picture_(picture), eye_(eyeDistance),
          scale_(1.0 / std::tan(25.0 * std::numbers::pi / 180.0)), half_(picture.width / 2.0)
    {
    }

    void triangle(const std::array<float, 3>& a, const std::array<float, 3>& b, const std::array<float, 3>& c)
    {
        // Looking from (0, 0, d) at the origin with up (0, -1, 0) in a
        // left-handed view space: view x is x, view y is -y, depth is d - z.
        std::vector<ViewPoint> polygon;
        for (const auto* v : {&a, &b, &c}) {
            ViewPoint p{(*v)[0], -double((*v)[1]), eye_ - (*v)[2]};
            // Any non-finite coordinate drops the whole triangle before clipping.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return;
            polygon.push_back(p);
        }
        // Clipping at the near plane first leaves every z at least kNear, so the divides below are
        // by a positive depth.
        polygon = clipDepth(clipDepth(polygon, kNear, true), kFar, false);
        if (polygon.size() < 3)
            return;
        std::vector<std::array<double, 2>> screen;
        for (const auto& p : polygon) {
            // Worked example at size 160 (half_ = 80): a point on the view axis lands on 80, and a
            // point with x = z·tan 25° gives x·scale_/z = 1 and so sx = 160, the right edge.
            double sx = (p.x * scale_ / p.z + 1.0) * half_;
            double sy = (1.0 - p.y * scale_ / p.z) * half_;
            screen.push_back({sx, sy});
        }
        // The clipped polygon stays convex, so a fan of triangles from its first corner covers it.
        for (std::size_t i = 1; i + 1 < screen.size(); ++i)
            fill(screen[0], screen[i], screen[i + 1]);
    }

private:
    // Fills the pixels whose centres lie inside the triangle or on its edges,
    // whichever way round it is wound.
    void fill(const std::array<double, 2>& a, const std::array<double, 2>& b, const std::array<double, 2>& c)
    {
        // Twice the signed area of p, q and (x, y); its sign tells which side of the line p→q the
        // point is on.
        auto edge = [](const std::array<double, 2>& p, const std::array<double, 2>& q, double x, double y) {
            return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0]);
        };
        double area = edge(a, b, c[0], c[1]);
        // A degenerate (zero area) or non-finite triangle draws nothing.
        if (area == 0.0 || !std::isfinite(area))
            return;
        double side = static_cast<double>(picture_.width);
        // Pixel x has its centre at x + 0.5, so 0.5 is subtracted before floor and ceil to turn
        // the triangle's extent into a range of pixel indices; the range is then clamped to the
        // square picture.
        double minX = std::max(0.0, std::floor(std::min({a[0], b[0], c[0]}) - 0.5));
        double maxX = std::min(side - 1.0, std::ceil(std::max({a[0], b[0], c[0]}) - 0.5));
        double minY = std::max(0.0, std::floor(std::min({a[1], b[1], c[1]}) - 0.5));
        double maxY = std::min(side - 1.0, std::ceil(std::max({a[1], b[1], c[1]}) - 0.5));
        // Written with ! so that a NaN bound also skips the triangle.
        if (!(minX <= maxX) || !(minY <= maxY))
            return;
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y) {
            double py = y + 0.5;
            for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
                double px = x + 0.5;
                double e0 = edge(a, b, px, py);
                double e1 = edge(b, c, px, py);
                double e2 = edge(c, a, px, py);
                // Both signs are accepted, so either winding is filled and nothing is culled; the
                // >= and <= tests take in pixel centres that lie exactly on an edge.
                bool inside = area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0);
                if (inside)
                    picture_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width)
                                    + static_cast<std::size_t>(x)] = kModelFill;
            }
        }
    }

    SelectorPicture& picture_;
    double eye_;
    double scale_;
    double half_;
};

// ---- Loudspeaker --------------------------------------------------------

// Which colour the loudspeaker has at a point of its 64 x 64 square, or 0
// outside it. Later shapes lie over earlier ones.
std::uint32_t loudspeakerAt(double x, double y)
{
    constexpr std::uint32_t kOutline = 0xFF202020u;
    constexpr std::uint32_t kBody = 0xFF606060u;
    constexpr std::uint32_t kCone = 0xFFA0A0A0u;
    constexpr std::uint32_t kWave = 0xFF000000u;

    // The magnet box.
    if (x >= 9 && x <= 23 && y >= 23 && y <= 41)
        return (x >= 11 && x <= 21 && y >= 25 && y <= 39) ? kBody : kOutline;
    // The cone: from the box's height at x = 23 out to the full height at x = 37.
    if (x > 23 && x <= 37) {
        // t runs from 0 to 1 across the cone, so the half height grows from 9, the magnet box's
        // half height about y = 32, up to 23.
        double t = (x - 23.0) / 14.0;
        double halfHeight = 9.0 + t * 14.0;
        double dy = std::abs(y - 32.0);
        if (dy <= halfHeight)
            return (dy <= halfHeight - 2.0 && x <= 35) ? kCone : kOutline;
    }
    // Two sound waves: arcs around the cone's mouth within 45 degrees of the axis.
    double dx = x - 37.0;
    double dy = y - 32.0;
    // Requiring |dy| <= dx keeps the arcs to the right of the mouth, within 45 degrees of the
    // axis.
    if (dx > 0 && std::abs(dy) <= dx) {
        double r = std::hypot(dx, dy);
        if ((r >= 7.0 && r <= 10.0) || (r >= 15.0 && r <= 18.0) || (r >= 23.0 && r <= 26.0))
            return kWave;
    }
    return 0;
}

} // namespace

SelectorPicture cellPicture(const ImageCell& cell, const Palette& palette, bool blend)
{
    // A zero, negative or oversized cell gives an empty picture that still carries the blend flag.
    if (!sideFits(cell.width) || !sideFits(cell.height)) {
        SelectorPicture picture;
        picture.blend = blend;
        return picture;
    }
    SelectorPicture picture = blankPicture(cell.width, cell.height, 0, blend);
    // A cell whose pixel array does not match its size keeps index 0 where
    // pixels are missing.
    std::vector<std::uint8_t> padded;
    std::span<const std::uint8_t> indices = cell.pixels;
    if (indices.size() < picture.pixels.size()) {
        padded.assign(picture.pixels.size(), 0);
        std::copy(indices.begin(), indices.end(), padded.begin());
        indices = padded;
    }
    // Trims a pixel array that is longer than the cell, so toColour gets exactly one index per
    // output pixel.
    indices = indices.first(picture.pixels.size());
    toColour(indices, palette, picture.pixels, blend);
    if (blend) {
        // Premultiplied: alpha 0 takes the colour with it.
        for (auto& pixel : picture.pixels)
            if ((pixel >> 24) == 0)
                pixel = 0;
    }
    return picture;
}

SelectorPicture reducePicture(const SelectorPicture& picture, int width, int height)
{
    if (!sideFits(width) || !sideFits(height)) {
        SelectorPicture empty;
        empty.blend = picture.blend;
        return empty;
    }
    // The output is allocated before the source is checked, so a malformed or empty source still
    // gives a transparent picture of the size asked for.
    SelectorPicture out = blankPicture(width, height, 0, picture.blend);
    std::int64_t fromWidth = picture.width;
    std::int64_t fromHeight = picture.height;
    // The pixel count must equal width × height for the spans to index inside the array.
    if (!sideFits(fromWidth) || !sideFits(fromHeight)
        || picture.pixels.size() != static_cast<std::size_t>(fromWidth * fromHeight))
        return out;

    auto columns = axisSpans(fromWidth, width);
    auto rows = axisSpans(fromHeight, height);
    // Every output pixel's weights add up to fromWidth * fromHeight.
    std::uint64_t total = static_cast<std::uint64_t>(fromWidth) * static_cast<std::uint64_t>(fromHeight);
    auto stride = static_cast<std::size_t>(fromWidth);
    for (std::size_t oy = 0; oy < rows.size(); ++oy) {
        const auto& row = rows[oy];
        for (std::size_t ox = 0; ox < columns.size(); ++ox) {
            const auto& column = columns[ox];
            std::array<std::uint64_t, 4> sums{};
            for (std::size_t j = 0; j < row.weights.size(); ++j) {
                // Each weighted row starts at source row row.first + j and source column
                // column.first, and the weights cover consecutive texels from there.
                const std::uint32_t* line = picture.pixels.data() + (row.first + j) * stride + column.first;
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    std::uint64_t weight = row.weights[j] * column.weights[i];
                    std::uint32_t pixel = line[i];
                    for (std::size_t c = 0; c < 4; ++c)
                        sums[c] += ((pixel >> (8 * c)) & 0xFFu) * weight;
                }
            }
            std::uint32_t result = 0;
            for (std::size_t c = 0; c < 4; ++c)
                result |= static_cast<std::uint32_t>((sums[c] + total / 2) / total) << (8 * c);
            out.pixels[oy * static_cast<std::size_t>(width) + ox] = result;
        }
    }
    return out;
}

SelectorPicture modelPicture(const Model3do& model, int size)
{
    if (!sideFits(size))
        return {};
    // The background is filled before the bounds are checked, so a degenerate model still gives
    // the plain square.
    SelectorPicture picture = blankPicture(size, size, kModelBackground, false);
    Model3doBounds bounds = model.bounds();
    double dx = double(bounds.max[0]) - bounds.min[0];
    double dy = double(bounds.max[1]) - bounds.min[1];
    double dz = double(bounds.max[2]) - bounds.min[2];
    // The eye distance d is the length of the bounds' diagonal; for example, bounds of 3 × 4 × 0
    // give d = 5, putting the eye at (0, 0, 5).
    double eye = std::sqrt(dx * dx + dy * dy + dz * dz);
    // With the eye on the origin there is no direction to look in.
    if (!std::isfinite(eye) || eye <= 0.0)
        return picture;

    ModelRasterizer rasterizer(picture, eye);
    for (const auto& object : model.objects) {
        // Turns a polygon's vertex index into a pointer, giving null for a negative or
        // out-of-range index so that draw skips that polygon.
        auto corner = [&object](std::int32_t index) -> const std::array<float, 3>* {
            if (index < 0 || static_cast<std::size_t>(index) >= object.vertices.size())
                return nullptr;
            return &object.vertices[static_cast<std::size_t>(index)];
        };
        auto draw = [&](std::int32_t i, std::int32_t j, std::int32_t k) {
            const auto* a = corner(i);
            const auto* b = corner(j);
            const auto* c = corner(k);
            if (a && b && c)
                rasterizer.triangle(*a, *b, *c);
        };
        for (const auto& quad : object.quads) {
            // A quad is split along the diagonal between its second and fourth corners, into
            // triangles 0, 1, 3 and 1, 2, 3.
            draw(quad.vertices[0], quad.vertices[1], quad.vertices[3]);
            draw(quad.vertices[1], quad.vertices[2], quad.vertices[3]);
        }
        for (const auto& triangle : object.triangles)
            draw(triangle.vertices[0], triangle.vertices[1], triangle.vertices[2]);
    }
    return picture;
}

SelectorPicture loudspeakerPicture()
{
    // Each pixel averages 4 × 4 samples, which antialiases the shape's edges.
    constexpr int kSide = 64;
    constexpr int kSamples = 4;
    SelectorPicture picture = blankPicture(kSide, kSide, 0, true);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::array<std::uint32_t, 4> sums{};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    std::uint32_t colour
                        = loudspeakerAt(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    for (std::size_t c = 0; c < 4; ++c)
                        sums[c] += (colour >> (8 * c)) & 0xFFu;
                }
            std::uint32_t pixel = 0;
            constexpr std::uint32_t count = kSamples * kSamples;
            for (std::size_t c = 0; c < 4; ++c)
                pixel |= ((sums[c] + count / 2) / count) << (8 * c);
            picture.pixels[static_cast<std::size_t>(y) * kSide + static_cast<std::size_t>(x)] = pixel;
        }
    }
    return picture;
}

} // namespace zotel
