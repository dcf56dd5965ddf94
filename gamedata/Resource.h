#pragma once
// The common base of every decoded game resource (textures, frames,
// animations, models, sounds), so that lists and level tables can own any of
// them through one pointer type.

namespace zotel {

class Resource {
public:
    virtual ~Resource() = default;

protected:
    Resource() = default;
    Resource(const Resource&) = default;
    Resource& operator=(const Resource&) = default;
};

} // namespace zotel
