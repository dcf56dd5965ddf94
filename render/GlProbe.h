#pragma once
// What the framework learns from the current OpenGL context: the facts its
// log records and the features the texture code relies on.

#include "render/GlShareGroup.h"
#include "render/StartupLog.h"

class QOpenGLContext;

namespace zotel {

// `context` must be current.
ContextFacts probeContext(QOpenGLContext& context, GlFeatures& features);

} // namespace zotel
