/*
 * Resolves an object's 3DO model from the project list, then the game list, then the game's
 * DEFAULT.3DO; with no game list, a project miss returns null.
 */
#include "mapeditor/ModelSource.h"

#include "gamedata/Model3do.h"
#include "gamedata/ResourceList.h"

namespace zotel {

const Model3do* CatalogueModelSource::findModel(std::string_view dataFile) const
{
    if (project_ != nullptr)
        if (const auto* model = project_->findAs<Model3do>(dataFile))
            return model;
    if (game_ == nullptr)
        return nullptr;
    if (const auto* model = game_->findAs<Model3do>(dataFile))
        return model;
    return game_->findAs<Model3do>("DEFAULT.3DO");
}

} // namespace zotel
