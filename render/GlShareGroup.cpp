/*
 * Owns the framework's context and its off-screen surface, and lends a current context to code
 * that touches shared GL objects. Current either reuses a sharing context that is already current
 * or makes the group's own context current on its surface, and in that case restores the previous
 * context when it is destroyed.
 */
#include "render/GlShareGroup.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace zotel {

GlShareGroup::GlShareGroup(std::unique_ptr<QOpenGLContext> context, std::unique_ptr<QOffscreenSurface> surface,
                           const GlFeatures& features)
    : context_(std::move(context)), surface_(std::move(surface)), features_(features)
{
}

GlShareGroup::~GlShareGroup()
{
    // The context is released before it is deleted, and reset before the surface it was made
    // current on.
    if (context_ && QOpenGLContext::currentContext() == context_.get())
        context_->doneCurrent();
    context_.reset();
    surface_.reset();
}

GlShareGroup::Current::Current(const GlShareGroup& group)
{
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current != nullptr && QOpenGLContext::areSharing(current, group.context())) {
        functions_ = current->functions();
        return;
    }
    // The previous context is recorded only when switching; if makeCurrent fails, made_ stays
    // null, ok() is false and the destructor restores nothing.
    previous_ = current;
    previousSurface_ = current != nullptr ? current->surface() : nullptr;
    if (group.context() == nullptr || !group.context()->makeCurrent(group.surface_.get()))
        return;
    made_ = group.context();
    functions_ = made_->functions();
}

GlShareGroup::Current::~Current()
{
    if (made_ == nullptr)
        return;
    made_->doneCurrent();
    // A previous context with no surface is not made current again.
    if (previous_ != nullptr && previousSurface_ != nullptr)
        previous_->makeCurrent(previousSurface_);
}

} // namespace zotel
