/*
 * Runs the sleep beast's scene as a state machine: a call returns true to be called again and
 * false once it has finished. Each call continues at m_resume, returns at once while the beast's
 * current animation is playing, and otherwise starts the next sound and animation and moves on.
 * Locals are lost between calls, so the beast, its animation number and the palette work are
 * members. Without a beast object the animation waits end immediately, but the sleep counter is
 * still cleared.
 */
#include "battle/sequences/CoBattleInn.h"

#include "battle/effects/EffectSteps.h"
#include "battle/load/BattleResources.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "graphics/3d/S3DObject.h"

#include <array>

namespace Battle {

namespace CoBattleInnLocal {

constexpr int kSleepEntry = 1;
constexpr TextID kWokeUpText = 455;
constexpr int kBeastAppears = 12;
constexpr int kBeastBites = 13;
constexpr int kBeastChews = 3;
constexpr int kBeastLeaves = 4;
// NENAI_00 stands at model entry 14; its motions are animations 47-51.
constexpr int kBeastModel = 14;
constexpr int kFirstAnime = 47;
constexpr std::array<int, 5> kMotionGroups{0, 1, 2, 3, 4};
constexpr int kOnceAndHold = 6;
constexpr int kTranslucentFadeOut = 0x10003;

// The Nitroglycerin and revival sequences fill model entry 14 and animations 47 to 51 with their
// own data, so the entries must be set anew on each run. Animation 47 + i plays motion group i: 49
// plays group 2.
void Install(QXFramework::Behaviour& behaviour) {
    PutModelEntry(behaviour, std::size_t(kBeastModel), Resources().reviveModels[0]);
    for (std::size_t i = 0; i < kMotionGroups.size(); ++i)
        SetAnimeEntry(kFirstAnime + int(i), kMotionGroups[i], 0);
}

} // namespace CoBattleInnLocal

// Advances before playing, so m_anime names the running animation: kBegin starts 47, and the four
// calls from kOut to kLeave play 48, 49, 50 and 51.
void CoBattleInn::Next(const QXFramework::Behaviour::Ptr& self) {
    if (!m_beast) return;
    ++m_anime;
    PlayModelAnime(self, m_beast, m_anime, CoBattleInnLocal::kOnceAndHold);
}

// A beast that could not be created counts as finished; otherwise the sequence would wait for
// good.
bool CoBattleInn::BeastFinished() const {
    return !m_beast || IsAnimeFinished(m_beast);
}

bool CoBattleInn::operator()(QXFramework::Behaviour::Ptr self) {
    GameWork::Param* param = GetSlot(m_slot)->param;
    const int s = FrameDivisor();
    switch (m_resume) {
    case kBegin: {
        CoBattleInnLocal::Install(*self);
        DarkenScreen(self);
        QXFramework::PlaySE(CoBattleInnLocal::kBeastAppears);
        const float* at = SlotModelPosition(m_slot);
        const bool left = at[0] < 0.0f;
        m_beast = CreateModelObject(self, CoBattleInnLocal::kBeastModel, {0.0f, 0.0f, 0.0f, 1.0f},
                                    {0.0f, left ? 180.0f : 0.0f, 0.0f, 1.0f}, GetSlot(m_slot)->modelMatrix);
        m_anime = CoBattleInnLocal::kFirstAnime;
        if (m_beast) {
            PlayModelAnime(self, m_beast, m_anime, CoBattleInnLocal::kOnceAndHold);
            m_beast->alpha = 1.0f;
            // Both divisions drop the remainder: with a frame divisor of 2 the last argument is 30
            // / 8 = 3.
            m_palette = AddPcWork(m_beast->GetModel(), 0, 8, (60 / s) / 8);
        }
        // The camera looks at the beast 500 up and 1300 behind the fighter; the beast of a fighter on
        // the left is turned round, and its place with it (the slot's transform gives it only its
        // origin), so the camera looks 1300 the other way.
        const float offset[4] = {0.0f, -500.0f, left ? 1300.0f : -1300.0f, 1.0f};
        MoveCamera(at, offset, left ? 10 : 2, 360, 400.0f, 120 / s);
        m_resume = kOut;
        return true;
    }
    case kOut:
        if (!BeastFinished()) return true;
        QXFramework::PlaySE(CoBattleInnLocal::kBeastBites);
        Next(self);
        m_resume = kBite;
        return true;
    case kBite:
        if (!BeastFinished()) return true;
        Next(self);
        m_resume = kChew;
        return true;
    case kChew:
        if (!BeastFinished()) return true;
        QXFramework::PlaySE(CoBattleInnLocal::kBeastChews);
        Next(self);
        MoveCameraToSlot(m_slot, 1, 360, 1000.0f, 180 / s);
        m_resume = kLeave;
        return true;
    case kLeave:
        if (!BeastFinished()) return true;
        QXFramework::PlaySE(CoBattleInnLocal::kBeastLeaves);
        // The fighter's record changes here, ahead of the fade and the message.
        if (param) param->status[CoBattleInnLocal::kSleepEntry] = 0;
        SetSlotStance(self, m_slot);
        QXFramework::StopSE(CoBattleInnLocal::kBeastChews, std::uint32_t(60 / s));
        ClearScreenTint(self);
        // The palette work was made on the beast's model, so it goes while m_beast is still held.
        if (m_palette) RemovePcWork(m_palette);
        m_palette = nullptr;
        Next(self);
        if (m_beast) {
            m_beast->blend = 1;
            AddTaWork(m_beast, 60 / s, nullptr, nullptr, CoBattleInnLocal::kTranslucentFadeOut);
        }
        m_resume = kFading;
        return true;
    case kFading: {
        // The fade started in kLeave is over when the object is no longer visible; only then is it
        // taken out of the scene.
        if (m_beast && (m_beast->GetAttr() & QXFramework::S3DObject::kVisible) != 0) return true;
        if (m_beast) RemoveSceneObject(self, m_beast);
        m_beast.reset();
        // Set before the message: when MessageWait yields, the next call goes to the default case
        // and ends instead of showing the text again.
        m_resume = kDone;
        auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
        if (game && param &&
            game->MessageWait(CoBattleInnLocal::kWokeUpText, 0, {QXFramework::String_Arg(param->name)}))
            return true;
        [[fallthrough]];
    }
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
