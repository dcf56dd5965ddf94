/*
 * Qt widget for one asset kind's selector. It holds source buttons, a category list, an info
 * group, a name filter and an item area with a scroll bar, all backed by a SelectorModel that
 * keeps the items, layout, scrolling, hover and selection. Mouse events from both the panel and
 * the item area are converted to the model's client coordinates and routed through press, move and
 * release. Their results drive repaints, info captions, the sound preview, width changes and the
 * picked and closeRequested signals. fill asks the sources_ and options_ callbacks for fresh data
 * each time, and syncScrollBar copies the model's scroll state into the bar.
 */
#include "selectors/qt/SelectorPanel.h"

#include "selectors/qt/SoundPreview.h"

#include "gamedata/ResourceCategories.h"
#include "gamedata/VocSound.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace zotel {

namespace {

// The captions and control ids of one kind's panel.
struct PanelTexts {
    std::array<const char*, 3> sources; // game, project, used
    std::array<int, 3> sourceIds;
    int listId;
    const char* group;
    int groupId;
    // The four info captions, laid out two to a row; a caption whose id is 0 gets no object name.
    std::array<const char*, 4> texts;
    std::array<int, 4> textIds;
};

const PanelTexts& panelTexts(AssetKind kind)
{
    static const PanelTexts kTexts[] = {
        {{"Dark Forces Textures", "Project Textures", "Used Textures"},
         {1167, 1168, 1175},
         1075,
         "Selected Texture",
         1173,
         {"Filename:", "Type:", "Size X:", "Size Y:"},
         {1169, 1170, 1171, 1172}},
        {{"Dark Forces FMEs", "Project FMEs", "Used FMEs"},
         {1179, 1180, 1181},
         1182,
         "Selected FME",
         1183,
         {"Filename:", "Type:", "Insert X:", "Insert Y:"},
         {1184, 1185, 1186, 1187}},
        {{"Dark Forces WAXes", "Project WAXes", "Used WAXes"},
         {1203, 1204, 1205},
         1206,
         "Selected WAX",
         1207,
         {"Filename:", "Type:", "Size X:", "Size Y:"},
         {1208, 1209, 1210, 1211}},
        {{"Dark Forces 3DOs", "Project 3DOs", "Used 3DOs"},
         {1188, 1189, 1190},
         1191,
         "Selected 3DO",
         1192,
         {"Filename:", "Objects:", "Vertices:", "Polygons:"},
         {1193, 1212, 1213, 1214}},
        {{"Dark Forces Sounds", "Project Sounds", "Used Sounds"},
         {1195, 1197, 1196},
         1198,
         "Selected Sound",
         1199,
         {"Filename:", "Type:", "Length:", ""},
         {1200, 1201, 1202, 0}},
    };
    // The row is chosen by the numeric value of kind, so the order of the rows must match the
    // AssetKind values.
    return kTexts[static_cast<std::size_t>(kind)];
}

constexpr std::size_t sourceIndex(SelectorSource source)
{
    return static_cast<std::size_t>(source);
}

} // namespace

// The item area: the panel draws it and hears its mouse. Its points are
// handed on in the model's client coordinates, where the item area starts
// kItemAreaTop pixels down.
class SelectorItemArea : public QWidget {
public:
    // Mouse tracking lets move() follow hovering without a button held, and the opaque attribute
    // tells Qt the widget paints every pixel itself, so Qt does not erase the background first.
    explicit SelectorItemArea(SelectorPanel& panel) : QWidget(&panel), panel_(panel)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMinimumHeight(64);
    }

    static QPoint toClient(QPointF local)
    {
        // Fractions are truncated and y is shifted down by kItemAreaTop, so the local point (10.7,
        // 0) becomes the client point (10, kItemAreaTop).
        return QPoint(static_cast<int>(local.x()), static_cast<int>(local.y()) + SelectorModel::kItemAreaTop);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        panel_.paintItems(painter, rect());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            panel_.press(toClient(event->position()), event->globalPosition().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        panel_.move(toClient(event->position()), event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            panel_.release(toClient(event->position()), event->modifiers().testFlag(Qt::ControlModifier));
    }
    void leaveEvent(QEvent*) override { panel_.leave(); }
    void wheelEvent(QWheelEvent* event) override
    {
        // Three lines a notch, as a scroll bar's owner would scroll; the
        // small steps of a touchpad add up to notches.
        wheelRest_ += event->angleDelta().y();
        // angleDelta is in eighths of a degree, 120 to a standard notch, and the remainder carries
        // over. Three touchpad steps of 50 make 150: one notch, so wheelScroll(−3), with 30 kept
        // for later.
        const int notches = wheelRest_ / 120;
        wheelRest_ -= notches * 120;
        if (notches != 0)
            panel_.wheelScroll(-3 * notches);
        event->accept();
    }
    void resizeEvent(QResizeEvent*) override { panel_.relayout(); }

private:
    SelectorPanel& panel_;
    int wheelRest_ = 0; // eighths of a degree not yet scrolled
};

// model_ is built before the body runs, so setPanelWidth can already lay it out at its minimum
// width.
SelectorPanel::SelectorPanel(AssetKind kind, QWidget* parent) : QWidget(parent), model_(kind)
{
    setMouseTracking(true);
    buildTop();
    setPanelWidth(model_.minimumWidth());
}

SelectorPanel::~SelectorPanel()
{
    // Stops any preview sound before the panel goes away.
    stopSound();
}

void SelectorPanel::buildTop()
{
    const PanelTexts& texts = panelTexts(kind());
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);

    // Buttons, list and group keep a blank strip on the left: the edge that
    // resizes the panel.
    auto* top = new QGridLayout;
    // The left margin keeps kEdgeWidth + 2 pixels clear for the resize edge.
    top->setContentsMargins(SelectorModel::kEdgeWidth + 2, 6, 6, 0);
    sourceGroup_ = new QButtonGroup(this);
    // Exclusive, so checking one source button, as fill does, unchecks the other two.
    sourceGroup_->setExclusive(true);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(texts.sources[i]), this);
        button->setObjectName(QStringLiteral("button%1").arg(texts.sourceIds[i]));
        button->setCheckable(true);
        // The ids in the button group are the SelectorSource values, matching the indices of
        // sourceButtons_.
        sourceGroup_->addButton(button, static_cast<int>(i));
        sourceButtons_[i] = button;
        const auto source = static_cast<SelectorSource>(i);
        connect(button, &QPushButton::clicked, this, [this, source] { sourceClicked(source); });
    }
    // Used starts checked, the same source prepareOpen fills from by default.
    sourceButtons_[sourceIndex(SelectorSource::Used)]->setChecked(true);

    categories_ = new QComboBox(this);
    categories_->setObjectName(QStringLiteral("field%1").arg(texts.listId));
    categories_->setAccessibleName(QStringLiteral("Category"));
    for (const ResourceCategory& category : resourceCategories(kind()))
        categories_->addItem(QString::fromLatin1(category.name.data(), static_cast<qsizetype>(category.name.size())));
    categories_->setMaxVisibleItems(std::max(1, categoryVisibleRows(kind())));
    categories_->setCurrentIndex(0);
    // activated fires only when the user chooses an entry, not on setCurrentIndex, so selecting
    // index 0 above does not trigger a fill.
    connect(categories_, &QComboBox::activated, this, &SelectorPanel::categoryChosen);

    top->addWidget(sourceButtons_[0], 0, 0);
    top->addWidget(sourceButtons_[1], 0, 1);
    top->addWidget(categories_, 1, 0);
    top->addWidget(sourceButtons_[2], 1, 1);

    infoGroup_ = new QGroupBox(QString::fromLatin1(texts.group), this);
    infoGroup_->setObjectName(QStringLiteral("group%1").arg(texts.groupId));
    auto* info = new QGridLayout(infoGroup_);
    for (std::size_t i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(texts.texts[i]), infoGroup_);
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(1);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (texts.textIds[i] != 0)
            label->setObjectName(QStringLiteral("text%1").arg(texts.textIds[i]));
        infoTexts_[i] = label;
        info->addWidget(label, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    top->addWidget(infoGroup_, 2, 0, 1, 2);

    // The filter narrows the items by name as one types.
    auto* form = new QFormLayout;
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("filter"));
    filter_->setClearButtonEnabled(true);
    form->addRow(QStringLiteral("Filter:"), filter_);
    top->addLayout(form, 3, 0, 1, 2);
    connect(filter_, &QLineEdit::textChanged, this, &SelectorPanel::filterEdited);
    outer->addLayout(top);

    auto* items = new QHBoxLayout;
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    area_ = new SelectorItemArea(*this);
    area_->setObjectName(QStringLiteral("items"));
    // Derived from the group caption; for example, "Selected Texture" becomes "Items: Texture".
    area_->setAccessibleName(QString::fromLatin1(texts.group).replace(QStringLiteral("Selected"), QStringLiteral("Items:")));
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("itemScrollBar"));
    scrollBar_->setAccessibleName(QStringLiteral("Scroll items"));
    connect(scrollBar_, &QScrollBar::actionTriggered, this, &SelectorPanel::scrollAction);
    // A value equal to the model's position is an echo of scrollAction's setSliderPosition and is
    // ignored; any other value scrolls the model.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        if (value == model_.scrollPosition())
            return;
        model_.scrollTo(value);
        area_->update();
    });
    items->addWidget(area_, 1);
    items->addWidget(scrollBar_);
    outer->addLayout(items, 1);
    // Copies the empty model's scroll range into the bar now that the bar exists.
    syncScrollBar();
}

QWidget* SelectorPanel::itemArea() const
{
    return area_;
}

QAbstractButton* SelectorPanel::sourceButton(SelectorSource source) const
{
    return sourceButtons_[sourceIndex(source)];
}

void SelectorPanel::setPanelWidth(int width)
{
    // A width below the model's minimum is raised to it.
    width = std::max(width, model_.minimumWidth());
    setFixedWidth(width);
    // The model is laid out again before syncScrollBar reads its new limits.
    model_.layout(width, clientHeight());
    syncScrollBar();
    update();
}

int SelectorPanel::clientHeight() const
{
    // Includes kItemAreaTop because the model's coordinates start above the item area; before the
    // area exists, only that top strip counts.
    return (area_ != nullptr ? area_->height() : 0) + SelectorModel::kItemAreaTop;
}

// --- Filling -------------------------------------------------------------------

void SelectorPanel::fill(SelectorSource source, int category)
{
    // The hovered sound and the cached pictures belong to the old items, so both are dropped
    // first.
    stopSound();
    pictures_.clear();
    category_ = category;
    sourceButtons_[sourceIndex(source)]->setChecked(true);
    // Sources are fetched anew on every fill, so a changed level or project shows up; without a
    // callback, or with invalid sources, the panel is emptied instead.
    const SelectorSources sources = sources_ ? sources_() : SelectorSources{};
    if (!sources.valid()) {
        clearItems();
        return;
    }
    const SelectorOptions options = options_ ? options_() : SelectorOptions{};
    // The wait cursor is restored straight after model_.fill, so every override is paired with a
    // restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_.layout(panelWidth(), clientHeight());
    model_.fill(source, category, *sources.game, sources.project, sources.level, sources.objects, options);
    QApplication::restoreOverrideCursor();
    // Marks the panel as filled, so refill and restartTimer know there are items to redo or
    // animate.
    filled_ = true;
    restartTimer();
    syncScrollBar();
    area_->update();
}

void SelectorPanel::refill()
{
    // Refills only a panel that has been filled before, keeping its source and category.
    if (filled_)
        fill(model_.source(), category_);
}

void SelectorPanel::clearItems()
{
    stopSound();
    timer_.stop();
    model_.clear();
    pictures_.clear();
    filled_ = false;
    // Empty info clears all four captions.
    showInfo({});
    syncScrollBar();
    area_->update();
}

void SelectorPanel::prepareOpen(const std::optional<std::string>& name)
{
    // Items hidden by the filter still count: the panel keeps its source.
    if (model_.filledCount() == 0)
        fill(SelectorSource::Used, category_);
    if (name) {
        model_.selectName(*name);
        syncScrollBar();
        area_->update();
    }
}

void SelectorPanel::sourceClicked(SelectorSource source)
{
    fill(source, category_);
}

void SelectorPanel::categoryChosen(int index)
{
    // Choosing a category always switches to the game source; a negative index is treated as 0.
    fill(SelectorSource::Game, std::max(index, 0));
}

void SelectorPanel::filterEdited(const QString& text)
{
    stopSound();
    // The filter text is converted as Latin-1, the same encoding used to show item names.
    model_.setNameFilter(text.toLatin1().toStdString());
    showInfo(model_.hoverInfo());
    syncScrollBar();
    area_->update();
}

void SelectorPanel::restartTimer()
{
    timer_.stop();
    // The timer runs only while the filled items animate, so still panels cost no repaints.
    if (filled_ && model_.animates())
        timer_.start(kTimerMs, this);
}

void SelectorPanel::timerEvent(QTimerEvent* event)
{
    // Only the panel's own timer is handled here; any other timer goes to QWidget.
    if (event->timerId() != timer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    // tick_ advances once every kTimerMs, and the area is repainted after each step.
    ++tick_;
    area_->update();
}

// --- Layout and scrolling ----------------------------------------------------------

void SelectorPanel::relayout()
{
    model_.layout(panelWidth(), clientHeight());
    // The layout starts at the top; a selected item stays in view.
    if (const SelectorItem* selected = model_.itemAt(model_.selectedIndex()))
        model_.scrollTo(selected->y >= 9 ? selected->y - 8 : 0);
    syncScrollBar();
    area_->update();
}

void SelectorPanel::syncScrollBar()
{
    if (scrollBar_ == nullptr)
        return;
    // Signals are blocked so that setting the range and value does not reach the valueChanged
    // handler.
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setRange(0, model_.scrollLimit());
    scrollBar_->setPageStep(std::max(1, model_.scrollPage()));
    scrollBar_->setSingleStep(8);
    scrollBar_->setValue(model_.scrollPosition());
}

void SelectorPanel::scrollAction(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        model_.scrollLines(1);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        model_.scrollLines(-1);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        model_.scrollPages(1);
        break;
    case QAbstractSlider::SliderPageStepSub:
        model_.scrollPages(-1);
        break;
    case QAbstractSlider::SliderToMinimum:
        model_.scrollToTop();
        break;
    case QAbstractSlider::SliderToMaximum:
        model_.scrollToBottom();
        break;
    case QAbstractSlider::SliderMove:
        // For a drag, the slider's own position is handed to the model, which may adjust it.
        model_.scrollTo(scrollBar_->sliderPosition());
        break;
    default:
        return;
    }
    // The slider takes the model's position instead of its own step.
    scrollBar_->setSliderPosition(model_.scrollPosition());
    area_->update();
}

void SelectorPanel::wheelScroll(int lines)
{
    model_.scrollLines(lines);
    syncScrollBar();
    area_->update();
}

// --- Mouse -----------------------------------------------------------------------------

namespace {

// A point of the panel above (or beside) the item area in the model's client
// coordinates: always above the items.
QPoint topClient(QPointF local)
{
    // y is capped at kItemAreaTop − 1, so a point the panel itself receives always maps into the
    // top strip and never onto an item row.
    return QPoint(static_cast<int>(local.x()), std::min(static_cast<int>(local.y()), SelectorModel::kItemAreaTop - 1));
}

} // namespace

void SelectorPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        press(topClient(event->position()), event->globalPosition().toPoint());
}

void SelectorPanel::mouseMoveEvent(QMouseEvent* event)
{
    move(topClient(event->position()), event->globalPosition().toPoint());
}

void SelectorPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        release(topClient(event->position()), event->modifiers().testFlag(Qt::ControlModifier));
}

void SelectorPanel::press(QPoint client, QPoint global)
{
    const SelectorPress result = model_.press(client.x(), client.y());
    // The press x is kept so that move can build edge-drag points from it.
    pressClientX_ = client.x();
    if (result.startResize) {
        // The width and screen x at the start of a resize let move follow the pointer in global
        // coordinates.
        dragStartWidth_ = panelWidth();
        dragStartGlobalX_ = global.x();
    }
    if (result.selectionChanged)
        area_->update();
}

void SelectorPanel::move(QPoint client, QPoint global)
{
    QPoint at = client;
    if (model_.resizing()) {
        // The model widens the panel by its press x minus the point it is
        // given. The point it gets is the one that makes the width follow
        // the pointer on the screen, wherever the frame's layout has moved
        // the panel's left edge since the press.
        const int wanted = std::max(model_.minimumWidth(), dragStartWidth_ + dragStartGlobalX_ - global.x());
        // At the first move, with a width of 200, a press x of 2 and the pointer 30 pixels left of
        // where it was pressed, wanted is 230 and at.x is 2 + 200 − 230 = −28.
        at.setX(pressClientX_ + model_.panelWidth() - wanted);
        // Nothing is hovered while the edge moves.
        at.setY(0);
    }
    const SelectorMove result = model_.move(at.x(), at.y());
    if (result.widthChanged) {
        setPanelWidth(model_.panelWidth());
        emit panelWidthChanged(panelWidth());
    }
    // The sizing cursor shows both over the edge and for the whole of a drag, even when the
    // pointer strays off the edge.
    const Qt::CursorShape shape = result.sizingCursor || model_.resizing() ? Qt::SizeHorCursor : Qt::ArrowCursor;
    // The panel and the item area each carry their own cursor, so both are set, and only when the
    // shape actually changes.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(area_)}) {
        if (widget->cursor().shape() != shape)
            widget->setCursor(shape);
    }
    // While the pointer is over the edge, the hover info and the sound are left as they were.
    if (result.sizingCursor)
        return;
    if (result.infoChanged)
        showInfo(model_.hoverInfo());
    if (result.hoverChanged) {
        area_->update();
        // Only a sound panel with a preview plays; hovering an item that is not a VocSound, or
        // empty space, stops playback.
        if (kind() == AssetKind::Sound && preview_ != nullptr) {
            const SelectorItem* hovered = model_.itemAt(model_.hoveredIndex());
            const auto* sound = hovered != nullptr ? dynamic_cast<const VocSound*>(hovered->resource) : nullptr;
            if (sound != nullptr)
                preview_->play(*sound);
            else
                preview_->stop();
        }
    }
}

void SelectorPanel::release(QPoint client, bool ctrl)
{
    // Read before model_.release, which can end the resize.
    const bool edgeDrag = model_.resizing();
    const SelectorRelease result = model_.release(client.x(), client.y(), ctrl);
    if (result.apply) {
        // An index with no item emits nothing.
        if (const SelectorItem* item = model_.itemAt(result.applyIndex))
            emit picked(QString::fromLatin1(item->name.data(), static_cast<qsizetype>(item->name.size())));
    }
    // A release in the item area ends the selection, whether or not it
    // picked something; Ctrl keeps the panel open, and so does the end of
    // an edge drag.
    const bool inItems = client.x() > SelectorModel::kEdgeWidth - 1 && client.y() > SelectorModel::kItemAreaTop - 1;
    if (inItems && !ctrl && !edgeDrag)
        emit closeRequested();
}

void SelectorPanel::leave()
{
    // The pointer may leave during an edge drag; the hover and sound are kept until the drag ends.
    if (model_.resizing())
        return;
    stopSound();
    if (model_.hoveredIndex() >= 0) {
        model_.setHoveredIndex(-1);
        area_->update();
    }
    showInfo({});
}

void SelectorPanel::hideEvent(QHideEvent* event)
{
    stopSound();
    model_.setHoveredIndex(-1);
    // Cancels a press still in progress, so a drag or selection does not carry over when the panel
    // is shown again.
    model_.cancelPress();
    QWidget::hideEvent(event);
}

void SelectorPanel::stopSound()
{
    if (preview_ != nullptr)
        preview_->stop();
}

void SelectorPanel::showInfo(const SelectorInfo& info)
{
    // The order matches the captions: filename and type, then the two fields specific to the kind.
    const std::string* texts[] = {&info.filename, &info.type, &info.first, &info.second};
    for (std::size_t i = 0; i < 4; ++i)
        infoTexts_[i]->setText(QString::fromLatin1(texts[i]->data(), static_cast<qsizetype>(texts[i]->size())));
}

} // namespace zotel
