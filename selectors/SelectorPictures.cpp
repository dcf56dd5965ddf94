#include "selectors/SelectorPictures.h"

#include "gamedata/ImageResource.h"
#include "gamedata/Model3do.h"
#include "gamedata/Palette.h"

namespace zotel {

SelectorPicture cellPicture(const ImageCell&, const Palette&, bool blend)
{
    SelectorPicture picture;
    picture.blend = blend;
    return picture;
}

SelectorPicture reducePicture(const SelectorPicture& picture, int, int)
{
    SelectorPicture out;
    out.blend = picture.blend;
    return out;
}

SelectorPicture modelPicture(const Model3do&, int)
{
    return {};
}

SelectorPicture loudspeakerPicture()
{
    return {};
}

} // namespace zotel
