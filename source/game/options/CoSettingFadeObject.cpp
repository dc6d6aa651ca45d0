#include "game/options/CoSettingFadeObject.h"

#include "graphics_core/draw/CPolygonBox.h"
#include "kernel/graphics/Graphics.h"

namespace Game {

CoSetting::FadeObject::FadeObject() : m_box(Utility::CPolygonBox::Create()) {}

std::shared_ptr<CoSetting::FadeObject> CoSetting::FadeObject::Create() {
    return QXFramework::CreateObject<FadeObject>();
}

bool CoSetting::FadeObject::Draw() {
    // The screen's size is read each frame: it follows a resized window.
    m_box->SetRect(0, 0, float(Kernel::Graphics::ScreenWidth), float(Kernel::Graphics::ScreenHeight),
                   0x90FFFFFFu);
    m_box->Draw(true);
    return true;
}

} // namespace Game
