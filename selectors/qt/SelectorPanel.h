#pragma once
// SelectorPanel: the widget of one picture browser (textures, frames,
// animations, models or sounds). At the top the three source buttons, the
// category list and the information group with its four hover texts, then a
// filter field, then the item area with its own scroll bar, drawn here with
// QPainter from the SelectorModel's items.
//
// The panel never changes a level. A pick is announced with `picked` and a
// release that ends the selection with `closeRequested`; whoever docks the
// panel applies the pick as one edit and hides it.
//
// What it reads (the game lists, the active level window's project lists,
// level, objects and palette) comes from the sources lookup at the moment it
// is needed. The items point into those lists: whoever owns the lists calls
// refill() or clearItems() before the lists change or go away (a level window
// closing, another one becoming active).
//
// Pictures are made once per cell (or model) and display size through the
// active palette and kept until the palette changes or the items are
// rebuilt.

#include "selectors/SelectorModel.h"

#include "gamedata/Palette.h"

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace zotel {

class SoundPreview;
class SelectorItemArea;

// What a selector works from; all null while no level window is active.
struct SelectorSources {
    const ResourceLists* game = nullptr;
    const ResourceLists* project = nullptr; // the active window's project lists
    const Level* level = nullptr;
    const ObjectList* objects = nullptr;
    const Palette* palette = nullptr;

    bool valid() const { return game != nullptr && level != nullptr && palette != nullptr; }
};

class SelectorPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTimerMs = 500;
    // The colour of the item under the pointer.
    static constexpr QRgb kHotColour = 0xFFFCCA69;

    explicit SelectorPanel(AssetKind kind, QWidget* parent = nullptr);
    ~SelectorPanel() override;

    AssetKind kind() const { return model_.kind(); }
    const SelectorModel& model() const { return model_; }

    using SourcesLookup = std::function<SelectorSources()>;
    using OptionsLookup = std::function<SelectorOptions()>;
    void setSources(SourcesLookup sources) { sources_ = std::move(sources); }
    void setOptions(OptionsLookup options) { options_ = std::move(options); }
    // The sound selector plays the hovered sound through it; none plays nothing.
    void setSoundPreview(SoundPreview* preview) { preview_ = preview; }

    // The panel's width; it keeps it as its fixed width.
    void setPanelWidth(int width);
    int panelWidth() const { return model_.panelWidth(); }

    // Rebuilds the items from `source` (the category counts for the game
    // source) and restarts the animation timer; the source's button becomes
    // the checked one. Without valid sources the panel is emptied.
    void fill(SelectorSource source, int category = 0);
    // fill() again with the source and category shown, for another level
    // window; an empty panel stays empty.
    void refill();
    // No items, no timer, no pictures.
    void clearItems();
    bool filled() const { return filled_; }
    // What openSelector does before showing the panel: an empty panel is
    // filled from the used source, then the item named `name` (ignoring
    // case) becomes selected and scrolled to.
    void prepareOpen(const std::optional<std::string>& name);

    // --- For the frame and for tests ------------------------------------------
    std::uint32_t tick() const { return tick_; }
    bool timerRunning() const { return timer_.isActive(); }
    QAbstractButton* sourceButton(SelectorSource source) const;
    QComboBox* categoryList() const { return categories_; }
    QLineEdit* filterField() const { return filter_; }
    QGroupBox* infoGroup() const { return infoGroup_; }
    // The four information texts, top left to bottom right.
    QLabel* infoText(int index) const { return infoTexts_[static_cast<std::size_t>(index)]; }
    QWidget* itemArea() const;
    QScrollBar* scrollBar() const { return scrollBar_; }
    // The centre of the item's picture in item-area coordinates, at the
    // current scroll position.
    QPoint itemCentre(int index) const;
    // How many pictures are cached.
    std::size_t cachedPictures() const { return pictures_.size(); }

signals:
    // The user picked the item (a release on it without Ctrl).
    void picked(const QString& name);
    // A release in the item area without Ctrl: the panel is done.
    void closeRequested();
    // The left edge was dragged: the panel is now `width` pixels wide.
    void panelWidthChanged(int width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    friend class SelectorItemArea;

    void buildTop();
    void sourceClicked(SelectorSource source);
    void categoryChosen(int index);
    void filterEdited(const QString& text);

    // Mouse input in the model's client coordinates (item area from y 124).
    void press(QPoint client, QPoint global);
    void move(QPoint client, QPoint global);
    void release(QPoint client, bool ctrl);
    void leave();
    void showInfo(const SelectorInfo& info);

    int clientHeight() const;
    void relayout();
    void syncScrollBar();
    void scrollAction(int action);
    void wheelScroll(int lines);
    void restartTimer();
    void stopSound();

    // Drawing of the item area.
    void paintItems(QPainter& painter, const QRect& area);
    void drawPicture(QPainter& painter, const SelectorItem& item, int top);
    const QImage& picture(const SelectorItem& item, const ImageCell* cell);
    void checkPalette(const Palette& palette);

    SelectorModel model_;
    SourcesLookup sources_;
    OptionsLookup options_;
    SoundPreview* preview_ = nullptr;

    int category_ = 0;
    bool filled_ = false;
    std::uint32_t tick_ = 0;
    QBasicTimer timer_;
    // An edge drag follows the pointer from where it started.
    int dragStartWidth_ = 0;
    int dragStartGlobalX_ = 0;
    int pressClientX_ = 0;

    QButtonGroup* sourceGroup_ = nullptr;
    std::array<QAbstractButton*, 3> sourceButtons_{};
    QComboBox* categories_ = nullptr;
    QGroupBox* infoGroup_ = nullptr;
    std::array<QLabel*, 4> infoTexts_{};
    QLineEdit* filter_ = nullptr;
    SelectorItemArea* area_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;

    // Pictures by cell (or resource) and drawn size; made through
    // `picturePalette_`.
    std::map<std::tuple<const void*, int, int>, QImage> pictures_;
    Palette picturePalette_;
    bool paletteKnown_ = false;
};

} // namespace zotel
