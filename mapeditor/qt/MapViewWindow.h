#pragma once
// The map view's window: a native OpenGL window (shown inside a level
// window through QWidget::createWindowContainer) that hands its mouse,
// wheel and key events to the MapView as plain inputs, acts on what the view
// answers and draws the view's frame with the map renderer on the
// framework's device.
//
// A native window draws straight to the screen; an OpenGL widget would be
// drawn into a texture and the whole main window composed through OpenGL on
// every frame, which costs far more than the map itself on a software
// renderer.
//
// The window's context shares the framework's context group, so the
// textures made once serve every map. The device belongs to that context
// and is released before the context goes.
//
// Frames are drawn only when asked for (update()); the requests of a burst
// (wheel notches, key repeat, a drag) give one frame at the next display
// refresh.
//
// A window container forwards nothing to the widgets around it: keys the
// view leaves unhandled end here, while the main window's shortcuts still
// reach their actions, since Qt tries them before the key is delivered.

#include "mapeditor/MapInput.h"

#include <QElapsedTimer>
#include <QOpenGLWindow>
#include <QTimer>

#include <functional>
#include <memory>

namespace zotel {

class GlDevice;
class MapRenderer;
class MapView;
class ModelSource;

class MapViewWindow : public QOpenGLWindow {
    Q_OBJECT

public:
    // Hears every answer of the view after the window has acted on its
    // repaint and focus requests (panels, mode, status panes).
    using Responder = std::function<void(const ViewResponse&)>;

    // `view` and `models` (none: 3DO objects are not drawn) must outlive
    // the window.
    MapViewWindow(MapView& view, const ModelSource* models);
    ~MapViewWindow() override;

    void setResponder(Responder responder) { responder_ = std::move(responder); }
    // Called when a mouse button is pressed in the map, before the view
    // hears of it: the level window comes to the front and becomes the
    // active one.
    void setPressed(std::function<void()> pressed) { pressed_ = std::move(pressed); }
    // Whether the window has a device to draw with (false before its first
    // exposure and when the device could not be made).
    bool hasDevice() const { return device_ != nullptr; }
    // The view drawn now into an image of the window's size in device
    // pixels, as the next frame would show it; a null image without a
    // device.
    QImage grabMap();

protected:
    void initializeGL() override;
    void paintGL() override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void respond(const ViewResponse& response);
    void resizeView();
    // Frees the device's GL objects while its context still exists.
    void releaseDevice();

    MapView& view_;
    std::unique_ptr<MapRenderer> renderer_;
    std::unique_ptr<GlDevice> device_;
    QMetaObject::Connection contextGoing_;
    // Steps the preview's camera while fly keys are held.
    QTimer flyTimer_;
    QElapsedTimer flyClock_;
    Responder responder_;
    std::function<void()> pressed_;
};

} // namespace zotel
