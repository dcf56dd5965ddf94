/*
 * Connects a native QOpenGLWindow to the MapView. Each Qt input event becomes a plain input and
 * goes to the view. respond acts on the view's repaint and focus requests, then calls the
 * responder. The window also reports each press before the view sees it. It steps the preview
 * camera on a 16 ms timer while fly keys are held. grabMap can draw one frame into an offscreen
 * framebuffer. The device is made per context in initializeGL and freed by releaseDevice before
 * the context goes.
 */
#include "mapeditor/qt/MapViewWindow.h"

#include "mapeditor/MapRenderer.h"
#include "mapeditor/MapView.h"
#include "mapeditor/qt/MapEvents.h"
#include "render/GlDevice.h"
#include "render/RenderFramework.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPalette>
#include <QWheelEvent>

#include <cmath>

namespace zotel {

MapViewWindow::MapViewWindow(MapView& view, const ModelSource* models)
    : QOpenGLWindow(QOpenGLContext::globalShareContext(), QOpenGLWindow::NoPartialUpdate), view_(view),
      renderer_(std::make_unique<MapRenderer>(&RenderFramework::instance().textures(), models))
{
    setObjectName(QStringLiteral("mapView"));
    setCursor(Qt::ArrowCursor);
    view_.highlight = QGuiApplication::palette().color(QPalette::Highlight).rgba() | 0xFF000000u;
    // 16 ms gives about 60 camera steps a second.
    flyTimer_.setInterval(16);
    connect(&flyTimer_, &QTimer::timeout, this, [this] {
        // The timer stops itself once no fly key is held, so it runs only while flying.
        if (!view_.flyKeysHeld()) {
            flyTimer_.stop();
            return;
        }
        // restart returns the milliseconds since the previous step, or since the press that
        // started the timer, and resets the clock. A 16 ms gap becomes a step of 0.016 s.
        respond(view_.flyStep(static_cast<double>(flyClock_.restart()) / 1000.0));
    });
}

MapViewWindow::~MapViewWindow()
{
    // The context goes with the window, after this object is half
    // destroyed; it must not call back into it.
    disconnect(contextGoing_);
    releaseDevice();
}

void MapViewWindow::initializeGL()
{
    // initializeGL runs for each new context. Dropping the old connection first leaves only the
    // current context wired to releaseDevice.
    disconnect(contextGoing_);
    device_ = RenderFramework::instance().createDevice();
    // A direct connection frees the device during the signal, while the context still exists.
    contextGoing_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &MapViewWindow::releaseDevice,
                            Qt::DirectConnection);
}

void MapViewWindow::releaseDevice()
{
    if (!device_)
        return;
    if (context() != nullptr) {
        makeCurrent();
        device_->release();
        doneCurrent();
    }
    device_.reset();
}

void MapViewWindow::resizeView()
{
    const qreal ratio = devicePixelRatio();
    view_.resize(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
}

void MapViewWindow::paintGL()
{
    resizeView();
    if (!device_) {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    view_.paint(*renderer_, *device_);
}

QImage MapViewWindow::grabMap()
{
    if (!device_ || context() == nullptr)
        return {};
    makeCurrent();
    // The size is updated after makeCurrent and before the framebuffer is sized from it, so the
    // image matches the window in device pixels.
    resizeView();
    QImage image;
    {
        QOpenGLFramebufferObject target(QSize(view_.width(), view_.height()),
                                        QOpenGLFramebufferObject::CombinedDepthStencil);
        // If the framebuffer cannot be bound, nothing is drawn and the image stays null.
        if (target.bind()) {
            view_.paint(*renderer_, *device_);
            image = target.toImage();
            target.release();
        }
    }
    doneCurrent();
    return image;
}

void MapViewWindow::respond(const ViewResponse& response)
{
    if (response.repaint)
        update();
    // isActive() is true for a child window whenever its top-level window
    // is active; the keys come here only while this is the focus window.
    if (response.takeFocus && QGuiApplication::focusWindow() != this)
        requestActivate();
    if (responder_)
        responder_(response);
}

void MapViewWindow::mousePressEvent(QMouseEvent* event)
{
    // Runs for every button, including ones the view ignores.
    if (pressed_)
        pressed_();
    if (!mapButton(event->button())) {
        event->ignore();
        return;
    }
    respond(view_.mousePress(mapMouseInput(*event, devicePixelRatio())));
}

void MapViewWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mapButton(event->button())) {
        event->ignore();
        return;
    }
    respond(view_.mouseRelease(mapMouseInput(*event, devicePixelRatio())));
}

void MapViewWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!mapButton(event->button())) {
        event->ignore();
        return;
    }
    respond(view_.mouseDoubleClick(mapMouseInput(*event, devicePixelRatio())));
}

void MapViewWindow::mouseMoveEvent(QMouseEvent* event)
{
    const MouseInput input = mapMouseInput(*event, devicePixelRatio());
    // A release lost to a grab or a focus change ends its drag first.
    const Qt::MouseButtons buttons = event->buttons();
    respond(view_.syncButtons(buttons.testFlag(Qt::LeftButton), buttons.testFlag(Qt::MiddleButton),
                              buttons.testFlag(Qt::RightButton)));
    respond(view_.mouseMove(input));
    const Qt::CursorShape shape = mapCursorShape(view_.cursorAt(input.x, input.y));
    // The cursor is set only when its shape changes.
    if (cursor().shape() != shape)
        setCursor(shape);
}

void MapViewWindow::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    respond(view_.wheel(delta));
}

void MapViewWindow::keyPressEvent(QKeyEvent* event)
{
    const KeyInput input = mapKeyInput(*event);
    if (input.key != Key::None) {
        const ViewResponse response = view_.keyPress(input);
        respond(response);
        // A key press can start flying. The clock starts together with the timer, so the first
        // step measures from this press.
        if (view_.flyKeysHeld() && !flyTimer_.isActive()) {
            flyClock_.start();
            flyTimer_.start();
        }
        if (response.handled)
            return;
    }
    event->ignore();
}

void MapViewWindow::keyReleaseEvent(QKeyEvent* event)
{
    const KeyInput input = mapKeyInput(*event);
    // Auto-repeated releases are skipped, so a held key, fly keys included, stays held between
    // repeats.
    if (input.key != Key::None && !event->isAutoRepeat()) {
        const ViewResponse response = view_.keyRelease(input);
        respond(response);
        if (response.handled)
            return;
    }
    event->ignore();
}

void MapViewWindow::focusInEvent(QFocusEvent* event)
{
    view_.focusGained();
    QOpenGLWindow::focusInEvent(event);
}

void MapViewWindow::focusOutEvent(QFocusEvent* event)
{
    respond(view_.focusLost());
    QOpenGLWindow::focusOutEvent(event);
}

} // namespace zotel
