#include "battle/aftermath/CoScenarioMain.h"

#include "battle/aftermath/Fireworks.h"
#include "battle/effects/EffectSteps.h"
#include "battle/present/BattleModels.h"
#include "framework/script/Main.h"
#include "graphics/3d/S3DObject.h"

#include <cstdint>

namespace Battle {
namespace CoScenarioMainLocal {

// Model list entry 14 holds the title model, installed by the aftermath.
constexpr int kTitleModelEntry = 14;
constexpr int kTitleAnimation = 47;
// Play once and hold the last frame; the end is told by the pause bit.
constexpr int kPlayOnce = 6;
constexpr std::uint32_t kSetFirst = 0x404, kCleared = 0x100, kSetThen = 0x8 | 0x10;

} // namespace CoScenarioMainLocal

void CoScenarioMain::ShowTitle(const QXFramework::Behaviour::Ptr& self) {
    m_title = CreateModelObject(self, CoScenarioMainLocal::kTitleModelEntry, {0.0f, 0.0f, 800.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f},
                                nullptr);
    if (!m_title) return;
    m_title->SetAttr((m_title->GetAttr() | CoScenarioMainLocal::kSetFirst) & ~CoScenarioMainLocal::kCleared);
    m_title->SetAttr(m_title->GetAttr() | CoScenarioMainLocal::kSetThen);
    m_title->colour = {0.7998f, 0.7998f, 0.7998f, 1.0f};
    m_title->SetLight(1, {0.0f, -100.0f, 0.0f, 1.0f}, {0.498f, 0.498f, 1.0f, 1.0f});
    PlayModelAnime(self, m_title, CoScenarioMainLocal::kTitleAnimation, CoScenarioMainLocal::kPlayOnce);
}

bool CoScenarioMain::TitleEnded(const QXFramework::Behaviour::Ptr& self) const {
    if (IsAnimeFinished(m_title)) return true;
    // A title that has left the scene is no longer stepped: nothing is left to wait for.
    QXFramework::Main* main = self ? self->GetMain() : nullptr;
    return !main || !main->FindRegistered3D(m_title);
}

bool CoScenarioMain::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case kOpen:
        Open(self);
        ShowTitle(self);
        StartFireworks(self);
        m_resume = kAnimation;
        [[fallthrough]];
    case kAnimation:
        if (!TitleEnded(self)) return true;
        m_resume = kPress;
        [[fallthrough]];
    case kPress:
        if (WaitForPress(self)) return true;
        StopFireworks(self);
        m_resume = kFinished;
        return false;
    default:
        return false;
    }
}

} // namespace Battle
