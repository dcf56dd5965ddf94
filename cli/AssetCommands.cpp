// zotel-cli asset: facts about a game asset, and its picture as a PNG file.

#include "CliCommon.h"

#include "gamedata/BmTexture.h"
#include "gamedata/ColorMap.h"
#include "gamedata/FileLookup.h"
#include "gamedata/Fme.h"
#include "gamedata/Model3do.h"
#include "gamedata/Palette.h"
#include "gamedata/SafeFile.h"
#include "gamedata/TextLine.h"
#include "gamedata/TextNumbers.h"
#include "gamedata/VocSound.h"
#include "gamedata/Wax.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string_view>

namespace zotel::cli {

namespace {

// Printed alone for --help or -h, and appended to every argument error so the user sees the
// accepted forms next to the complaint.
constexpr const char* kAssetUsage =
    "usage: zotel-cli asset info FILE\n"
    "       zotel-cli asset png FILE OUT.PNG [--pal PALETTE]\n"
    "info  format, sizes and counts of a BM, FME, WAX, 3DO, VOC, PAL or CMP file\n"
    "png   its picture: the image, or a sheet of every cell of a multiple BM or a WAX;\n"
    "      a 3DO as a wireframe; a palette as a 16 x 16 swatch; a colour map as its\n"
    "      32 light levels. Colours come from PALETTE (FILE or ARCHIVE.GOB:ENTRY),\n"
    "      else from the built-in palette; colour 0 of sprites and transparent\n"
    "      textures is left transparent\n";

// The seven kinds of file the asset commands accept. formatName maps each one to the extension
// that formatOf looks for and to the label that info prints.
enum class Format { Bm, Fme, Wax, Model, Voc, Pal, Cmp };

// Each format's upper-case extension also serves as its printed label. The closing empty string is
// reached only for a value outside the enum, because every enumerator has a case.
const char* formatName(Format format)
{
    switch (format) {
    case Format::Bm:
        return "BM";
    case Format::Fme:
        return "FME";
    case Format::Wax:
        return "WAX";
    case Format::Model:
        return "3DO";
    case Format::Voc:
        return "VOC";
    case Format::Pal:
        return "PAL";
    case Format::Cmp:
        return "CMP";
    }
    return "";
}

// By the name's extension; a file without a known one is recognised by its
// contents where the format has a signature.
std::optional<Format> formatOf(std::string_view name, std::span<const std::uint8_t> data)
{
    // The last dot of the file-name part starts the extension, so "A.B.WAX" yields WAX, and a dot
    // earlier in the path is not used.
    std::string_view file = fileNamePart(name);
    std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos) {
        std::string_view extension = file.substr(dot + 1);
        // A known extension decides the format even when the contents would say otherwise, and the
        // comparison ignores case, so "x.bm" is a BM.
        for (Format format : {Format::Bm, Format::Fme, Format::Wax, Format::Model, Format::Voc, Format::Pal,
                              Format::Cmp}) {
            if (equalsIgnoringCase(extension, formatName(format)))
                return format;
        }
    }
    // This lambda compares the leading bytes with a signature. A file shorter than the signature
    // never matches, and the string_view of a literal leaves out its terminating zero.
    auto startsWith = [data](std::string_view signature) {
        return data.size() >= signature.size() && std::equal(signature.begin(), signature.end(), data.begin());
    };
    // Only BM, VOC and 3DO are recognised by content. An FME, WAX, PAL or CMP file without its
    // extension gets no format, and load reports it.
    if (startsWith("BM \x1E"))
        return Format::Bm;
    if (startsWith("Creative Voice File"))
        return Format::Voc;
    if (startsWith("3DO"))
        return Format::Model;
    return std::nullopt;
}

// This is what load hands to info and png. resource holds a decoded BM, FME, WAX, 3DO or VOC and
// stays null for PAL and CMP, which fill palette or colorMap instead. problem holds a decoder's
// complaint that did not stop decoding.
struct Asset {
    Format format = Format::Bm;
    std::string name;
    std::unique_ptr<Resource> resource;
    Palette palette;
    ColorMap colorMap;
    std::string problem;
};

// Every failure path has already printed its message through fail or openInput before returning
// nullopt, so callers only return 1.
std::optional<Asset> load(const std::string& argument)
{
    auto input = openInput(argument);
    if (!input)
        return std::nullopt;
    GameFile& file = input->file;
    if (!file.begin()) {
        fail("cannot read " + argument);
        return std::nullopt;
    }
    auto data = file.contents();
    std::string name(fileNamePart(file.name()));
    std::optional<Format> format = formatOf(name, data);
    if (!format) {
        fail("cannot tell the format of " + argument + " (expected BM, FME, WAX, 3DO, VOC, PAL or CMP)");
        return std::nullopt;
    }
    Asset asset;
    asset.format = *format;
    asset.name = name;
    switch (*format) {
    case Format::Bm:
        // Each decoder gets the bytes and the file name. The result is moved into a heap object
        // that later code reaches through the Resource base, and downcasts according to format.
        asset.resource = std::make_unique<BmTexture>(decodeBm(data, name));
        break;
    case Format::Fme:
        asset.resource = std::make_unique<FmeFrame>(decodeFme(data, name));
        break;
    case Format::Wax:
        asset.resource = std::make_unique<WaxAnimation>(decodeWax(data, name));
        break;
    case Format::Model:
        asset.resource = std::make_unique<Model3do>(parse3do(data, name));
        // The decoder's problem text is copied into the Asset. For an image resource, the check
        // below overwrites it with the image's own problem.
        asset.problem = static_cast<Model3do&>(*asset.resource).problem;
        break;
    case Format::Voc:
        asset.resource = std::make_unique<VocSound>(decodeVoc(data, name));
        asset.problem = static_cast<VocSound&>(*asset.resource).problem;
        break;
    case Format::Pal:
        // The reader writes any complaint through the pointer into problem, and resource stays
        // null for this format.
        asset.palette = readPalette(data, &asset.problem);
        break;
    case Format::Cmp:
        asset.colorMap = readColorMap(data, &asset.problem);
        break;
    }
    // For any ImageResource, its problem replaces what was set above. An image with no cells is
    // fatal and is reported with the problem text, or "no image" when there is none. A problem
    // with cells present is only printed later as a warning.
    if (auto* image = dynamic_cast<ImageResource*>(asset.resource.get())) {
        asset.problem = image->problem;
        if (image->cells.empty()) {
            fail(argument + ": " + (asset.problem.empty() ? std::string("no image") : asset.problem));
            return std::nullopt;
        }
    }
    return asset;
}

const char* yesNo(bool value)
{
    return value ? "yes" : "no";
}

std::string sizeText(std::int64_t w, std::int64_t h)
{
    return std::to_string(w) + " x " + std::to_string(h);
}

void printBm(const BmTexture& bm)
{
    // This table is indexed by the underlying value of bm.compression: 0 prints none, 1 prints RLE
    // and 2 prints RLE0.
    static const char* const kCompression[] = {"none", "RLE", "RLE0"};
    // A multiple BM has no single size, so the size of each cell is listed after the counts
    // instead.
    if (bm.multiple)
        std::cout << "size: multiple\n";
    else
        std::cout << "size: " << sizeText(bm.width, bm.height) << '\n';
    std::cout << "compression: " << kCompression[static_cast<int>(bm.compression)] << '\n'
              << "transparent: " << yesNo(bm.transparent) << '\n'
              << "weapon: " << yesNo(bm.weapon) << '\n'
              << "cells: " << bm.cells.size() << '\n';
    if (bm.multiple) {
        for (std::size_t i = 0; i < bm.cells.size(); ++i)
            std::cout << "cell " << i << ": " << sizeText(bm.cells[i].width, bm.cells[i].height) << '\n';
    }
}

void printFme(const FmeFrame& frame)
{
    std::cout << "size: " << sizeText(frame.width, frame.height) << '\n'
              << "insert: " << frame.insertX << ", " << frame.insertY << '\n'
              << "flipped: " << yesNo(frame.flipped) << '\n'
              << "compressed: " << yesNo(frame.compressed) << '\n'
              << "cells: " << frame.cells.size() << '\n';
}

void printWax(const WaxAnimation& wax)
{
    // Counting the slots that are not kWaxNone, beside actions.size(), shows slots that share an
    // action. For example, 27 filled slots pointing at 13 actions print "27 (13 distinct)".
    std::size_t actions = 0;
    for (auto slot : wax.actionSlots) {
        if (slot != kWaxNone)
            ++actions;
    }
    // Width and height are maximised separately, so the largest cell printed may match no real
    // cell: cells of 10 x 40 and 30 x 20 print 30 x 40.
    std::int32_t widest = 0;
    std::int32_t tallest = 0;
    for (const auto& cell : wax.cells) {
        widest = std::max(widest, cell.width);
        tallest = std::max(tallest, cell.height);
    }
    // The counts from the header are printed beside the decoded counts, so any difference between
    // them is visible.
    std::cout << "actions: " << actions << " (" << wax.actions.size() << " distinct)\n"
              << "sequences: " << wax.sequences.size() << '\n'
              << "frames: " << wax.frames.size() << '\n'
              << "cells: " << wax.cells.size() << '\n'
              << "header counts: " << wax.sequenceCount << " sequences, " << wax.frameCount << " frames, "
              << wax.cellCount << " cells\n"
              << "compressed: " << yesNo(wax.anyCellCompressed()) << '\n'
              << "largest cell: " << sizeText(widest, tallest) << '\n';
}

void printModel(const Model3do& model)
{
    // Quads and triangles are summed over every object here, while the vertex and polygon totals
    // come from the model's own methods.
    std::size_t quads = 0;
    std::size_t triangles = 0;
    for (const auto& object : model.objects) {
        quads += object.quads.size();
        triangles += object.triangles.size();
    }
    std::cout << "model name: " << model.modelName << '\n'
              << "palette: " << model.paletteName << '\n'
              << "objects: " << model.objects.size() << '\n'
              << "vertices: " << model.vertexCount() << '\n'
              << "polygons: " << model.polygonCount() << '\n'
              << "quads: " << quads << '\n'
              << "triangles: " << triangles << '\n'
              << "textures: " << model.textures.size();
    for (const auto& texture : model.textures)
        std::cout << ' ' << texture;
    std::cout << '\n';
    // The line prints each coordinate of the minimum corner, then "to", then each coordinate of
    // the maximum corner, all with two decimals.
    Model3doBounds box = model.bounds();
    std::cout << "bounds:";
    for (float value : box.min)
        std::cout << ' ' << formatFixed(value, 2);
    std::cout << " to";
    for (float value : box.max)
        std::cout << ' ' << formatFixed(value, 2);
    std::cout << '\n';
}

void printVoc(const VocSound& sound)
{
    // totalBytes is printed as the sample count and split into the part played once and the part
    // that repeats.
    std::cout << "type: " << (sound.repeating ? "Repeating" : "Single") << '\n'
              << "sample rate: " << sound.sampleRate << '\n'
              << "length: " << formatFixed(sound.lengthSeconds(), 2) << " s\n"
              << "samples: " << sound.totalBytes << " (" << sound.firstPart.size() << " once, "
              << sound.repeatingPart.size() << " repeating)\n";
}

// The command takes exactly one file. It returns 0 even when a problem line is printed, because
// only load failures give status 1.
int info(const Args& args)
{
    if (args.size() != 1)
        return fail(std::string("asset info takes one file\n") + kAssetUsage);
    std::optional<Asset> asset = load(args[0]);
    if (!asset)
        return 1;
    std::cout << "format: " << formatName(asset->format) << '\n' << "name: " << asset->name << '\n';
    switch (asset->format) {
    case Format::Bm:
        // The static_casts in this switch match load, which created exactly this type for this
        // format.
        printBm(static_cast<const BmTexture&>(*asset->resource));
        break;
    case Format::Fme:
        printFme(static_cast<const FmeFrame&>(*asset->resource));
        break;
    case Format::Wax:
        printWax(static_cast<const WaxAnimation&>(*asset->resource));
        break;
    case Format::Model:
        printModel(static_cast<const Model3do&>(*asset->resource));
        break;
    case Format::Voc:
        printVoc(static_cast<const VocSound&>(*asset->resource));
        break;
    case Format::Pal:
        // PAL and CMP carry no decoded details beyond their fixed sizes, so only the class
        // constants are printed.
        std::cout << "colours: " << Palette::kColours << '\n';
        break;
    case Format::Cmp:
        std::cout << "light levels: " << ColorMap::kLightLevels << '\n';
        break;
    }
    if (!asset->problem.empty())
        std::cout << "problem: " << asset->problem << '\n';
    return 0;
}

// Pictures are composed as 32-bit ARGB, alpha in the top byte, which is
// QImage's ARGB32 layout.
struct Picture {
    int width = 0;
    int height = 0;
    // The pixels are stored row by row from the top, at index y * width + x, with width * height
    // entries.
    std::vector<std::uint32_t> pixels;

    // The product is taken in size_t, so a large width times height cannot overflow int.
    Picture(int w, int h, std::uint32_t fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill)
    {
    }
    // Writes outside the picture are dropped, so drawLine and the fill loops may pass any
    // coordinates.
    void set(int x, int y, std::uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = colour;
    }
};

// Every cell side by side in rows no wider than about the square root of
// their total area, 2 pixels apart, on a transparent background.
Picture contactSheet(const std::vector<ImageCell>& cells, const Palette& palette, bool zeroIsTransparent)
{
    constexpr int kGap = 2;
    // A single cell becomes the picture itself, with no gap and no layout.
    if (cells.size() == 1) {
        const ImageCell& cell = cells[0];
        Picture picture(cell.width, cell.height, 0);
        toColour(cell.pixels, palette, picture.pixels, zeroIsTransparent);
        return picture;
    }
    // The area includes each cell's gap, so its square root approximates the side of a square
    // sheet. rowLimit is never below the widest cell. Example: 16 cells of 30 x 30 give an area of
    // 16 * 32 * 32 = 16384 and a rowLimit of 128, so four cells go in each row at x = 0, 32, 64
    // and 96, making a sheet of 126 x 126.
    double area = 0;
    int widest = 0;
    for (const auto& cell : cells) {
        area += double(cell.width + kGap) * double(cell.height + kGap);
        widest = std::max(widest, cell.width);
    }
    int rowLimit = std::max(widest, static_cast<int>(std::sqrt(area)));
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0, rowHeight = 0, sheetWidth = 0;
    for (const auto& cell : cells) {
        // A row wraps when the next cell would pass rowLimit, but never while the row is empty, so
        // every row takes at least one cell.
        if (x > 0 && x + cell.width > rowLimit) {
            y += rowHeight + kGap;
            x = 0;
            rowHeight = 0;
        }
        places.push_back({x, y});
        // The sheet is as wide as its widest used row, without a trailing gap. Its height is the
        // last row's top plus that row's tallest cell.
        sheetWidth = std::max(sheetWidth, x + cell.width);
        rowHeight = std::max(rowHeight, cell.height);
        x += cell.width + kGap;
    }
    Picture sheet(sheetWidth, y + rowHeight, 0);
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const ImageCell& cell = cells[i];
        // Each cell is coloured into a scratch buffer and then copied row by row to its place.
        // Background pixels keep 0, whose zero alpha is transparent.
        colours.assign(cell.pixels.size(), 0);
        toColour(cell.pixels, palette, colours, zeroIsTransparent);
        for (int row = 0; row < cell.height; ++row) {
            std::copy_n(colours.begin() + static_cast<std::ptrdiff_t>(row) * cell.width, cell.width,
                        sheet.pixels.begin()
                            + static_cast<std::ptrdiff_t>(places[i].y + row) * sheet.width + places[i].x);
        }
    }
    return sheet;
}

void drawLine(Picture& picture, double x0, double y0, double x1, double y1, std::uint32_t colour)
{
    // The line steps one pixel along its longer axis. From (0,0) to (10,3) there are 10 steps,
    // drawing 11 points at t = 0, 0.1, …, 1, each rounded to the nearest pixel.
    double steps = std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)));
    // The test is written as a negation so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(steps < 1e6))
        return; // not finite, or absurdly long
    for (int i = 0; i <= static_cast<int>(steps); ++i) {
        // A zero-length line has steps 0 and draws its one point with t = 0, which avoids dividing
        // by zero.
        double t = steps > 0 ? i / steps : 0;
        picture.set(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
                    colour);
    }
}

// White edges of every quad and triangle on opaque blue, seen from the front,
// a little from the side and from above; the model's Y axis points down.
Picture wireframe(const Model3do& model)
{
    constexpr int kSize = 512;
    constexpr double kMargin = 16;
    Picture picture(kSize, kSize, 0xFF0000FFu);
    // The angles are in radians. Yaw turns the model about the vertical axis, then pitch tilts the
    // turned depth into screen y. There is no perspective, so depth never shrinks anything.
    const double yaw = 0.6;
    const double pitch = 0.4;
    auto project = [&](const std::array<float, 3>& v) {
        double x = v[0] * std::cos(yaw) + v[2] * std::sin(yaw);
        double z = -v[0] * std::sin(yaw) + v[2] * std::cos(yaw);
        double y = v[1] * std::cos(pitch) - z * std::sin(pitch);
        return std::array<double, 2>{x, y};
    };
    // This is the projected bounding box over all vertices. With no vertices it stays at zero, and
    // the extent below falls back to 1e-6.
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const auto& object : model.objects) {
        for (const auto& vertex : object.vertices) {
            auto p = project(vertex);
            minX = any ? std::min(minX, p[0]) : p[0];
            maxX = any ? std::max(maxX, p[0]) : p[0];
            minY = any ? std::min(minY, p[1]) : p[1];
            maxY = any ? std::max(maxY, p[1]) : p[1];
            any = true;
        }
    }
    // One scale serves both axes, so the aspect ratio is kept, and the longer span leaves kMargin
    // at each edge. The offsets centre the shorter span. Spans of 100 by 50 give a scale of 480 /
    // 100 = 4.8, an offsetX of 16 and an offsetY of (512 - 240) / 2 = 136.
    double extent = std::max({maxX - minX, maxY - minY, 1e-6});
    double scale = (kSize - 2 * kMargin) / extent;
    double offsetX = (kSize - (maxX - minX) * scale) / 2;
    double offsetY = (kSize - (maxY - minY) * scale) / 2;
    auto screen = [&](const std::array<float, 3>& v) {
        auto p = project(v);
        return std::array<double, 2>{offsetX + (p[0] - minX) * scale, offsetY + (p[1] - minY) * scale};
    };
    // Each corner is joined to the next, and the last corner wraps back to the first. An edge with
    // kNoVertex at either end is skipped, while the other edges of that polygon are still drawn.
    auto edges = [&](const Model3doObject& object, const Model3doPolygon& polygon, std::size_t corners) {
        for (std::size_t c = 0; c < corners; ++c) {
            std::int32_t a = polygon.vertices[c];
            std::int32_t b = polygon.vertices[(c + 1) % corners];
            if (a == kNoVertex || b == kNoVertex)
                continue;
            auto p = screen(object.vertices[static_cast<std::size_t>(a)]);
            auto q = screen(object.vertices[static_cast<std::size_t>(b)]);
            drawLine(picture, p[0], p[1], q[0], q[1], 0xFFFFFFFFu);
        }
    };
    for (const auto& object : model.objects) {
        for (const auto& quad : object.quads)
            edges(object, quad, 4);
        for (const auto& triangle : object.triangles)
            edges(object, triangle, 3);
    }
    return picture;
}

// Index row * 16 + column fills a 16 x 16-pixel block, so index 0 is at the top left and 255 at
// the bottom right. The palette's own alpha is used as it is.
Picture swatch(const Palette& palette)
{
    constexpr int kCell = 16;
    Picture picture(16 * kCell, 16 * kCell, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.set(x, y, palette.argb(static_cast<std::uint8_t>((y / kCell) * 16 + x / kCell)));
    }
    return picture;
}

// Colour index across, light level down (brightest at the bottom), each 2 x 4 pixels.
Picture lightLevels(const ColorMap& map, const Palette& palette)
{
    // x / 2 picks the colour index and y / 4 picks the light level. Each shade from the map is
    // coloured through the chosen palette, which is the --pal palette or the built-in one, not
    // anything taken from the CMP.
    Picture picture(256 * 2, static_cast<int>(ColorMap::kLightLevels) * 4, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            auto light = static_cast<std::size_t>(y / 4);
            picture.set(x, y, palette.argb(map.shade(light, static_cast<std::uint8_t>(x / 2))));
        }
    }
    return picture;
}

bool savePng(const Picture& picture, const std::string& path)
{
    // Rows are copied one at a time to each scanLine, whose 32-bit layout matches Picture's ARGB
    // values.
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    for (int y = 0; y < picture.height; ++y) {
        std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width, picture.width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded into memory first, so an encoding failure returns false before the output
    // path is written.
    if (!image.save(&buffer, "PNG"))
        return false;
    return writeFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// --pal may appear anywhere and takes the next argument, and a repeated --pal keeps the last one.
// The remaining arguments must be exactly the input and the output.
int png(const Args& args)
{
    std::vector<std::string> positional;
    std::string paletteSpec;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pal") {
            if (i + 1 == args.size())
                return fail(std::string("--pal needs a palette file\n") + kAssetUsage);
            paletteSpec = args[++i];
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2)
        return fail(std::string("asset png takes a file and an output PNG\n") + kAssetUsage);
    std::optional<Asset> asset = load(positional[0]);
    if (!asset)
        return 1;

    // A palette read with a problem is still used after a warning, but a palette that cannot be
    // opened stops the command.
    Palette palette = Palette::builtIn();
    if (!paletteSpec.empty()) {
        auto input = openInput(paletteSpec);
        if (!input)
            return 1;
        std::string problem;
        palette = readPalette(input->file, &problem);
        if (!problem.empty())
            std::cerr << "zotel-cli: " << paletteSpec << ": " << problem << '\n';
    }

    std::optional<Picture> picture;
    // Every case either sets picture or returns, so the dereference below has a value. A PAL shows
    // its own colours and ignores --pal. A VOC fails before its problem warning is printed.
    switch (asset->format) {
    case Format::Bm:
    case Format::Fme:
    case Format::Wax: {
        const auto& image = static_cast<const ImageResource&>(*asset->resource);
        // The image's isTransparent result decides whether index 0 is left transparent.
        picture = contactSheet(image.cells, palette, image.isTransparent());
        break;
    }
    case Format::Model:
        picture = wireframe(static_cast<const Model3do&>(*asset->resource));
        break;
    case Format::Pal:
        picture = swatch(asset->palette);
        break;
    case Format::Cmp:
        picture = lightLevels(asset->colorMap, palette);
        break;
    case Format::Voc:
        return fail(positional[0] + " is a sound; it has no picture");
    }
    if (!asset->problem.empty())
        std::cerr << "zotel-cli: " << positional[0] << ": " << asset->problem << '\n';
    if (!savePng(*picture, positional[1]))
        return fail("cannot write " + positional[1]);
    return 0;
}

} // namespace

// A help flag anywhere, even after a valid command, prints the usage and succeeds, because
// wantsHelp runs before dispatch. The first argument names the command, and the rest are passed to
// it.
int runAsset(const Args& args)
{
    if (args.empty())
        return fail(std::string("asset needs a command\n") + kAssetUsage);
    if (wantsHelp(args)) {
        std::cout << kAssetUsage;
        return 0;
    }
    Args rest(args.begin() + 1, args.end());
    if (args[0] == "info")
        return info(rest);
    if (args[0] == "png")
        return png(rest);
    return fail("unknown asset command '" + args[0] + "'\n" + kAssetUsage);
}

} // namespace zotel::cli
