/*
 * Turns script requests into graphics resources. Backgrounds and sprite animations are passed
 * straight to their own loaders, while a model object is built in steps: pick the data from the
 * behaviour's list, make a model, place its root and wrap it.
 */
#include "graphics/scene/GraphicsScriptHost.h"

#include "framework/script/Behaviour.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/AnimeModelData.h"
#include "graphics_core/2d/BG.h"
#include "graphics/3d/S3DObject.h"
#include "graphics_core/2d/SpriteAnime.h"

namespace QXFramework {

std::shared_ptr<QX2D::BG> GraphicsScriptHost::LoadBG(const std::kstring& path) {
    return QX2D::BG::Create(path.c_str(), false, 0);
}

std::shared_ptr<QX2D::SpriteAnime> GraphicsScriptHost::LoadSpriteAnime(const std::kstring& path) {
    return QX2D::SpriteAnime::Create(path.c_str());
}

std::shared_ptr<Object> GraphicsScriptHost::CreateModelObject(Behaviour& behaviour, int index, int filter,
                                                              const std::array<float, 4>& position,
                                                              const std::array<float, 4>& rotation) {
    const auto& models = behaviour.GetModels();
    if (index < 0 || static_cast<std::size_t>(index) >= models.size() ||
        !models[static_cast<std::size_t>(index)])
        return nullptr;
    const std::shared_ptr<QX3D::ModelData>& data = models[static_cast<std::size_t>(index)];
    std::shared_ptr<QX3D::Model> model;
    // The cast gives null for data that is not animated, which then takes the plain model.
    if (auto anime = std::dynamic_pointer_cast<QX3D::AnimeModelData>(data))
        model = QX3D::AnimeModel::Create(anime);
    else
        model = QX3D::Model::Create(data);
    if (!model) return nullptr;
    model->coordinate[0].position = position;
    model->coordinate[0].rotation = rotation;
    // Position and rotation were written directly into the node, so the dirty flag has to be
    // raised by hand.
    model->matrixDirty = 1;
    std::shared_ptr<S3DObject> object = S3DObject::Create(model);
    object->objectFilter = filter;
    return object;
}

} // namespace QXFramework
