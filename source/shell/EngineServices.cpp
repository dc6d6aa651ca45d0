#include "shell/EngineServices.h"

#include "foundation/core/Service.h"
#include "foundation/input/IPadGlyphs.h"
#include "foundation/records/IOptionEffects.h"
#include "shell/GameScriptHost.h"
#include "shell/NetIconHost.h"
#include "shell/OnlineMessageInput.h"
#include "foundation/sound/CSoundManager.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/script/SoundPlayer.h"
#include "graphics_core/2d/UIPad.h"
#include "graphics/3d/SceneDrawLayer.h"
#include "graphics_core/draw/Draw.h"
#include "graphics/scene/NetIcon.h"
#include "graphics_core/resource/Texture.h"
#include "net/QXMatching.h"

namespace EngineServicesLocal {

// The sound player takes the sound manager that exists when it is made, so nothing here makes it
// before the start-up loader has made the manager.
class SoundEffects : public ISoundEffects {
public:
    void PlaySE(std::uint32_t effect) override {
        if (CSoundManager::Instance()) QXFramework::PlaySE(static_cast<int>(effect));
    }
};

class PadGlyphs : public IPadGlyphs {
public:
    int ForcedStyle() override { return QX2D::UIPad::Current().GetForcedStyle(); }
};

class OptionEffects : public GameWork::IOptionEffects {
public:
    void SetDotEffect(int mode) override { QX2D::Texture::SetDotEffect(mode); }
    void SetModelEffect(bool enabled, const std::array<float, 3>* constants) override {
        Draw::ModelEffectSwitch = enabled ? 1 : 0;
        if (!constants) return;
        Draw::SetModelEffectA((*constants)[0]);
        Draw::SetModelEffectB((*constants)[1]);
        Draw::SetModelEffectC((*constants)[2]);
    }
    // Before the loader has made the sound player, the loader applies the option itself.
    void SetVoiceLanguage(unsigned int language) override {
        if (QXFramework::SoundPlayer* player = QXFramework::SoundPlayer::GetInstancePointer())
            player->SetVoiceLanguage(static_cast<int>(language));
    }
};

template <class I> void BindUnlessBound(I& impl) {
    if (!Utility::Service<I>::IsBound()) Utility::Service<I>::Bind(&impl);
}

} // namespace EngineServicesLocal

void BindEngineServices() {
    static EngineServicesLocal::SoundEffects sounds;
    static EngineServicesLocal::PadGlyphs glyphs;
    static EngineServicesLocal::OptionEffects effects;
    static OnlineMessageInput messages;
    static GameScriptHost host;
    // What the game has bound already (its install runs before the start-up) stays.
    EngineServicesLocal::BindUnlessBound<ISoundEffects>(sounds);
    EngineServicesLocal::BindUnlessBound<IPadGlyphs>(glyphs);
    EngineServicesLocal::BindUnlessBound<GameWork::IOptionEffects>(effects);
    EngineServicesLocal::BindUnlessBound<String::IMessageInput>(messages);
    if (!QXFramework::IsScriptHostSet()) QXFramework::SetScriptHost(&host);
    static NetIconHost netIcon(net::QXMatchingInstance());
    QX2D::NetIcon::SetHost(&netIcon);
    Draw::SceneDrawLayer::Install();
}
