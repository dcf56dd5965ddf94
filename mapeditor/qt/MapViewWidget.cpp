/*
 * Connects a QOpenGLWidget to the MapView. Each Qt input event becomes a plain input and goes to
 * the view. respond then acts on the view's repaint and focus requests and hands the answer to the
 * responder. The GL device is made in initializeGL for the current context and freed by
 * releaseDevice when that context is about to go or the widget is destroyed. paintGL draws through
 * the device, or clears to black without one.
 */
#include "mapeditor/qt/MapViewWidget.h"

#include "mapeditor/MapRenderer.h"
#include "mapeditor/MapView.h"
#include "render/GlDevice.h"
#include "render/RenderFramework.h"
#include "mapeditor/qt/MapEvents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWheelEvent>

#include <cmath>

namespace zotel {

MapViewWidget::MapViewWidget(MapView& view, const ModelSource* models, QWidget* parent)
    : QOpenGLWidget(parent), view_(view),
      renderer_(std::make_unique<MapRenderer>(&RenderFramework::instance().textures(), models))
{
    setObjectName(QStringLiteral("mapView"));
    // Moves arrive with no button held, so the cursor shape follows the hover.
    setMouseTracking(true);
    // Takes focus by click and by Tab, so key events come here.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    // The alpha byte is forced to 255, so the highlight is opaque whatever the palette holds.
    view_.highlight = palette().color(QPalette::Highlight).rgba() | 0xFF000000u;
}

MapViewWidget::~MapViewWidget()
{
    // The context may still go after this object is half destroyed; it must
    // not call back into it.
    disconnect(contextGoing_);
    releaseDevice();
}

void MapViewWidget::initializeGL()
{
    // initializeGL runs again for each new context. The old connection goes first, so only the
    // current context calls releaseDevice.
    disconnect(contextGoing_);
    device_ = RenderFramework::instance().createDevice();
    // A direct connection frees the device inside the signal, while the context can still be made
    // current.
    contextGoing_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &MapViewWidget::releaseDevice,
                            Qt::DirectConnection);
}

void MapViewWidget::releaseDevice()
{
    if (!device_)
        return;
    // Without a context the GL objects cannot be freed; only the object is dropped.
    if (context() != nullptr) {
        makeCurrent();
        device_->release();
        doneCurrent();
    }
    device_.reset();
}

void MapViewWidget::resizeView()
{
    const qreal ratio = devicePixelRatioF();
    view_.resize(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
}

void MapViewWidget::resizeGL(int, int)
{
    resizeView();
}

void MapViewWidget::paintGL()
{
    // The view is sized before every frame as well as in resizeGL, so it always paints at the
    // current device pixel size.
    resizeView();
    if (!device_) {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    view_.paint(*renderer_, *device_);
}

void MapViewWidget::respond(const ViewResponse& response)
{
    if (response.repaint)
        update();
    if (response.takeFocus && !hasFocus())
        setFocus(Qt::MouseFocusReason);
    if (responder_)
        responder_(response);
}

void MapViewWidget::mousePressEvent(QMouseEvent* event)
{
    // Back, forward and other unknown buttons get the base class's default handling.
    if (!mapButton(event->button())) {
        QOpenGLWidget::mousePressEvent(event);
        return;
    }
    respond(view_.mousePress(mapMouseInput(*event, devicePixelRatioF())));
}

void MapViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mapButton(event->button())) {
        QOpenGLWidget::mouseReleaseEvent(event);
        return;
    }
    respond(view_.mouseRelease(mapMouseInput(*event, devicePixelRatioF())));
}

void MapViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!mapButton(event->button())) {
        QOpenGLWidget::mouseDoubleClickEvent(event);
        return;
    }
    respond(view_.mouseDoubleClick(mapMouseInput(*event, devicePixelRatioF())));
}

void MapViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    const MouseInput input = mapMouseInput(*event, devicePixelRatioF());
    // A release lost to a grab or a focus change ends its drag first.
    const Qt::MouseButtons buttons = event->buttons();
    respond(view_.syncButtons(buttons.testFlag(Qt::LeftButton), buttons.testFlag(Qt::MiddleButton),
                              buttons.testFlag(Qt::RightButton)));
    respond(view_.mouseMove(input));
    // The cursor follows what lies under the pointer after the move has been handled.
    setCursor(mapCursorShape(view_.cursorAt(input.x, input.y)));
}

void MapViewWidget::wheelEvent(QWheelEvent* event)
{
    // Only vertical wheel steps count; a purely horizontal scroll goes to the base class.
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QOpenGLWidget::wheelEvent(event);
        return;
    }
    respond(view_.wheel(delta));
}

// Keys the view does not know or leaves unhandled get the default
// processing (the main window's shortcuts, the parent).
void MapViewWidget::keyPressEvent(QKeyEvent* event)
{
    const KeyInput input = mapKeyInput(*event);
    if (input.key != Key::None) {
        const ViewResponse response = view_.keyPress(input);
        respond(response);
        if (response.handled)
            return;
    }
    QOpenGLWidget::keyPressEvent(event);
}

void MapViewWidget::keyReleaseEvent(QKeyEvent* event)
{
    const KeyInput input = mapKeyInput(*event);
    // Auto-repeated releases are skipped, so a held key is not seen as let go between repeats.
    if (input.key != Key::None && !event->isAutoRepeat()) {
        const ViewResponse response = view_.keyRelease(input);
        respond(response);
        if (response.handled)
            return;
    }
    QOpenGLWidget::keyReleaseEvent(event);
}

void MapViewWidget::focusInEvent(QFocusEvent* event)
{
    view_.focusGained();
    QOpenGLWidget::focusInEvent(event);
}

void MapViewWidget::focusOutEvent(QFocusEvent* event)
{
    respond(view_.focusLost());
    QOpenGLWidget::focusOutEvent(event);
}

bool MapViewWidget::focusNextPrevChild(bool)
{
    return false;
}

} // namespace zotel
