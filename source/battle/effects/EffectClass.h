// The frame of every battle effect class: one instance per class, made on first use (the loader
// thread's LoadResource usually makes it) and released by the class's Script when its scene ends;
// the finaliser list destroys an instance still alive at shutdown. The class keeps the model data
// and sprite files it loaded, in load order; the game thread installs them into the battle
// behaviour (RegisterEffectModels) in the class's Init, after the loader has been joined.
#pragma once

#include "foundation/core/SingletonR.h"

#include <memory>
#include <vector>

namespace QX2D {
class SpriteAnime;
}
namespace QX3D {
class ModelData;
}

namespace Battle {

template <class T> class EffectClass : public Utility::SingletonR<T> {
public:
    ~EffectClass() override = default;

    std::vector<std::shared_ptr<QX3D::ModelData>> models;
    std::vector<std::shared_ptr<QX2D::SpriteAnime>> sprites;
};

} // namespace Battle
