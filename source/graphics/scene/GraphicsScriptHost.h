// The script host's resource services over the graphics layer: backgrounds and sprite animations
// read from the data folder, and model objects made from a behaviour's model list. The game's own
// host derives from it and adds input, fades and the online services.
#pragma once

#include "framework/script/ScriptHost.h"

namespace QXFramework {

class GraphicsScriptHost : public ScriptHost {
public:
    std::shared_ptr<QX2D::BG> LoadBG(const std::kstring& path) override;
    std::shared_ptr<QX2D::SpriteAnime> LoadSpriteAnime(const std::kstring& path) override;
    // An S3DObject over a new model of entry index of the behaviour's model list (an animated model
    // for animated data), its root node at position and rotation, showing part filter only when
    // filter is 0 or more. Null for an index outside the list.
    std::shared_ptr<Object> CreateModelObject(Behaviour& behaviour, int index, int filter,
                                              const std::array<float, 4>& position,
                                              const std::array<float, 4>& rotation) override;
};

} // namespace QXFramework
