#pragma once
// The map view's window: an OpenGL widget that hands its mouse, wheel and
// key events to the MapView as plain inputs, acts on what the view answers
// and draws the view's frame with the map renderer on the framework's
// device.
//
// The device belongs to the widget's context. Qt makes a new context when
// the widget moves to another top-level window, so the device is released
// when a context is about to go and made anew in initializeGL.

#include "mapeditor/MapInput.h"

#include <QOpenGLWidget>

#include <functional>
#include <memory>

namespace zotel {

class GlDevice;
class MapRenderer;
class MapView;
class ModelSource;

class MapViewWidget : public QOpenGLWidget {
    Q_OBJECT

public:
    // Hears every answer of the view after the widget has acted on its
    // repaint and focus requests (panels, mode, status panes).
    using Responder = std::function<void(const ViewResponse&)>;

    // `view` and `models` (none: 3DO objects are not drawn) must outlive
    // the widget.
    MapViewWidget(MapView& view, const ModelSource* models, QWidget* parent = nullptr);
    ~MapViewWidget() override;

    void setResponder(Responder responder) { responder_ = std::move(responder); }
    // Whether the widget has a device to draw with (false before its first
    // show and when the device could not be made).
    bool hasDevice() const { return device_ != nullptr; }

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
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
    // Tab belongs to the view (it shows and hides the preview inset), not
    // to the focus chain.
    bool focusNextPrevChild(bool next) override;

private:
    void respond(const ViewResponse& response);
    void resizeView();
    // Frees the device's GL objects while its context still exists.
    void releaseDevice();

    MapView& view_;
    std::unique_ptr<MapRenderer> renderer_;
    std::unique_ptr<GlDevice> device_;
    QMetaObject::Connection contextGoing_;
    Responder responder_;
};

} // namespace zotel
