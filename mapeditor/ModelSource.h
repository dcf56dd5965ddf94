#pragma once
// Where the map finds the 3DO model of an object.

#include <string_view>

namespace zotel {

class Model3do;
class ResourceList;

class ModelSource {
public:
    virtual ~ModelSource() = default;
    // The model for an object's data file name, or none.
    virtual const Model3do* findModel(std::string_view dataFile) const = 0;
};

// Looks a name up, ignoring case, in the project's model list, then in the
// game's, then takes the game's "DEFAULT.3DO". Either list may be absent.
class CatalogueModelSource : public ModelSource {
public:
    CatalogueModelSource(const ResourceList* projectModels, const ResourceList* gameModels)
        : project_(projectModels), game_(gameModels)
    {
    }

    const Model3do* findModel(std::string_view dataFile) const override;

private:
    const ResourceList* project_;
    const ResourceList* game_;
};

} // namespace zotel
