// The drawing of a selector panel's item area: the pictures through the
// palette, cached per cell (or model) and drawn size, and the items with
// their highlight and names.

#include "selectors/qt/SelectorPanel.h"

#include "selectors/SelectorPictures.h"

#include "gamedata/ImageResource.h"
#include "gamedata/Model3do.h"

#include <QPainter>
#include <qdrawutil.h>

#include <cstring>

namespace zotel {

namespace {

// The picture's 32-bit words are copied row by row into a premultiplied ARGB32 image without
// conversion; an empty or sizeless picture gives a null image, which drawPicture then skips.
QImage toImage(const SelectorPicture& picture)
{
    if (picture.empty() || picture.width <= 0 || picture.height <= 0)
        return {};
    QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    const auto width = static_cast<std::size_t>(picture.width);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.pixels.data() + static_cast<std::size_t>(y) * width,
                    width * sizeof(std::uint32_t));
    return image;
}

// More pictures than any panel shows at once; past it the cache starts again.
constexpr std::size_t kMaxCachedPictures = 4096;

} // namespace

// The cache holds pictures for one palette only. The first call always clears it because
// paletteKnown_ starts false, and any later palette that compares unequal drops every cached
// picture.
void SelectorPanel::checkPalette(const Palette& palette)
{
    if (paletteKnown_ && picturePalette_ == palette)
        return;
    pictures_.clear();
    picturePalette_ = palette;
    paletteKnown_ = true;
}

const QImage& SelectorPanel::picture(const SelectorItem& item, const ImageCell* cell)
{
    const bool reduced = item.reduction != 1;
    // Models are keyed by their resource at the fixed model size. Every sound shares one entry,
    // the loudspeaker. Other kinds are keyed by cell, with the size only when reduced: a cell
    // reduced to 32x32 uses (cell, 32, 32), while an unreduced one uses (cell, 0, 0) because
    // drawPicture scales it.
    std::tuple<const void*, int, int> key;
    switch (kind()) {
    case AssetKind::Model:
        key = {item.resource, SelectorModel::kModelSize, SelectorModel::kModelSize};
        break;
    case AssetKind::Sound:
        key = {nullptr, SelectorModel::kSoundSize, SelectorModel::kSoundSize};
        break;
    default:
        key = {cell, reduced ? item.displayWidth : 0, reduced ? item.displayHeight : 0};
        break;
    }
    if (auto it = pictures_.find(key); it != pictures_.end())
        return it->second;
    // At the limit the whole cache is dropped at once rather than single entries.
    if (pictures_.size() >= kMaxCachedPictures)
        pictures_.clear();

    SelectorPicture made;
    if (kind() == AssetKind::Model) {
        // A resource that is not a Model3do leaves `made` empty.
        if (const auto* model = dynamic_cast<const Model3do*>(item.resource))
            made = modelPicture(*model, SelectorModel::kModelSize);
    } else if (kind() == AssetKind::Sound) {
        made = loudspeakerPicture();
    } else if (cell != nullptr) {
        const auto* image = dynamic_cast<const ImageResource*>(item.resource);
        // Frames and animations always blend; textures blend only when their image is transparent.
        const bool blend = kind() != AssetKind::Texture || (image != nullptr && image->isTransparent());
        made = cellPicture(*cell, picturePalette_, blend);
        if (reduced)
            made = reducePicture(made, item.displayWidth, item.displayHeight);
    }
    // A null image is cached too, so a picture that could not be made is not retried on every
    // paint.
    return pictures_.emplace(key, toImage(made)).first->second;
}

void SelectorPanel::drawPicture(QPainter& painter, const SelectorItem& item, int top)
{
    switch (kind()) {
    case AssetKind::Model:
    case AssetKind::Sound:
        painter.drawImage(QPoint(item.x, top), picture(item, nullptr));
        return;
    default:
        break;
    }
    // The timer tick picks which cell of an animated resource is shown.
    const ImageCell* cell = selectorCell(item.resource, tick_);
    if (cell == nullptr)
        return;
    const QImage& image = picture(item, cell);
    if (image.isNull())
        return;
    // A reduced picture already has the display size and is drawn 1:1; a full-size one is scaled
    // into the display rectangle.
    if (item.reduction != 1)
        painter.drawImage(QPoint(item.x, top), image);
    else
        painter.drawImage(QRect(item.x, top, item.displayWidth, item.displayHeight), image);
}

void SelectorPanel::paintItems(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, palette().color(QPalette::Button));
    // Sources are looked up on every paint; without a lookup or a palette only the background and
    // frame are drawn.
    const SelectorSources sources = sources_ ? sources_() : SelectorSources{};
    if (sources.palette != nullptr && filled_) {
        checkPalette(*sources.palette);
        QFont small = font();
        small.setPointSizeF(7.0);
        painter.setFont(small);
        const QFontMetrics metrics(small);
        const int scroll = model_.scrollPosition();
        const int bottom = scroll + area.height();
        const std::vector<SelectorItem>& items = model_.items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const SelectorItem& item = items[i];
            // Items above the view, including the 34 pixels of name below their row, are skipped.
            // The loop stops at the first item starting below the view, so it relies on items
            // coming in rising y.
            if (item.y + item.rowHeight + 34 < scroll)
                continue;
            if (item.y - 4 > bottom)
                break;
            const int top = item.y - scroll;
            const auto index = static_cast<int>(i);
            const QRect back(item.x - 4, top - 4, item.displayWidth + 8, item.rowHeight + 38);
            QColor text = palette().color(QPalette::WindowText);
            // Selection takes precedence over hover, and only the selected item gets the
            // highlighted text colour.
            if (index == model_.selectedIndex()) {
                painter.fillRect(back, palette().color(QPalette::Highlight));
                text = palette().color(QPalette::HighlightedText);
            } else if (index == model_.hoveredIndex()) {
                painter.fillRect(back, QColor::fromRgb(kHotColour));
            }
            drawPicture(painter, item, top);

            // The name, centred under the picture, cut with an ellipsis
            // where it is wider than the picture.
            const QString name = QString::fromLatin1(item.name.data(), static_cast<qsizetype>(item.name.size()));
            const QString shown = metrics.elidedText(name, Qt::ElideRight, item.displayWidth + 4);
            const int width = metrics.horizontalAdvance(shown);
            painter.setPen(text);
            // Centring example: a 64-pixel-wide picture with a 40-pixel name puts the text at
            // item.x + 12.
            painter.drawText(QPoint(item.x + (item.displayWidth - width) / 2, top + item.displayHeight + 4 + metrics.ascent()),
                             shown);
        }
    }
    qDrawShadePanel(&painter, area, palette(), true, 1);
}

QPoint SelectorPanel::itemCentre(int index) const
{
    const SelectorItem* item = model_.itemAt(index);
    // An index without an item gives (0, 0).
    if (item == nullptr)
        return {};
    return QPoint(item->x + item->displayWidth / 2, item->y - model_.scrollPosition() + item->displayHeight / 2);
}

} // namespace zotel
