// The veil behind the title's options screen: the whole screen in white at alpha 0x90.
#pragma once

#include "framework/object/Object.h"
#include "game/options/CoSetting.h"

#include <memory>

namespace Utility {
class CPolygonBox;
}

namespace Game {

class CoSetting::FadeObject : public QXFramework::Object {
public:
    FadeObject();
    static std::shared_ptr<FadeObject> Create();

    bool Draw() override;

private:
    std::shared_ptr<Utility::CPolygonBox> m_box;
};

} // namespace Game
