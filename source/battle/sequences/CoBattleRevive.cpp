/*
 * Shows a revival that the records already contain, as a state machine over two figures. The first
 * figure rises, the second appears at its place, the camera closes in, and then both fade while
 * the fighter takes its stance and the messages run. A state that must wait returns true and is
 * entered again on the next call; one with nothing to wait for continues into the next state
 * within the same call. Missing figures or a behaviour that is no GameBehaviour shorten the scene
 * but do not stop it.
 */
#include "battle/sequences/CoBattleRevive.h"

#include "battle/effects/EffectSteps.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/influence/InfluenceSupport.h"
#include "battle/load/BattleResources.h"
#include "battle/magic/EffectPieces.h"
#include "battle/present/BattleCamera.h"
#include "battle/present/BattleModels.h"
#include "battle/present/BattlePresentation.h"
#include "battle/present/BattleWorks.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/state/ScreenFlash.h"
#include "foundation/records/Param.h"
#include "framework/script/SoundPlayer.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/GoodsCategory.h"
#include "graphics/3d/S3DObject.h"

namespace Battle {

namespace CoBattleReviveLocal {

constexpr unsigned int kRevival = 3;
constexpr unsigned int kResurrector = 59;
constexpr int kRevivalItemUsedUp = 2;
constexpr int kResurrectorBroke = 4;
constexpr TextID kBackToLifeText = 528;
constexpr TextID kVanishedText = 529;
// REVIVE_00 and REVIVE_01 stand at model entries 14 and 15; their motions are animations 47-51.
constexpr int kFirstModel = 14;
constexpr int kSecondModel = 15;
constexpr int kFirstAnime = 47;
constexpr int kSecondAnime = 49;
// The first two belong to the first figure (47 once, 48 looping), the last three to the second (49
// once, 50 looping, 51 once at the end).
constexpr std::array<int, 5> kMotionGroups{0, 1, 0, 1, 2};
constexpr int kOnceAndHold = 6;
constexpr int kLoop = 0;
constexpr int kFadeOut = 3;
constexpr int kTranslucentFadeOut = 0x10003;

// These entries are shared with the sleep beast and the Nitroglycerin explosion, so each run has
// to install its own models and motions before it creates a figure.
void Install(QXFramework::Behaviour& behaviour) {
    const BattleResources& r = Resources();
    PutModelEntry(behaviour, std::size_t(kFirstModel), r.reviveModels[1]);
    PutModelEntry(behaviour, std::size_t(kSecondModel), r.reviveModels[2]);
    for (std::size_t i = 0; i < kMotionGroups.size(); ++i)
        SetAnimeEntry(kFirstAnime + int(i), kMotionGroups[i], 0);
}

// Returns a copy with w = 1, which stays usable after the object is gone; without an object or
// model it is the origin.
Vector4 PositionOf(const std::shared_ptr<QXFramework::S3DObject>& object) {
    if (!object || !object->GetModel()) return {0.0f, 0.0f, 0.0f, 1.0f};
    const auto& p = object->GetModel()->GetPosition();
    return {p[0], p[1], p[2], 1.0f};
}

// A missing figure counts as finished, so no state waits for an animation that never started.
bool Finished(const std::shared_ptr<QXFramework::S3DObject>& object) {
    return !object || IsAnimeFinished(object);
}

} // namespace CoBattleReviveLocal

// Only code 2 gives item 3; every other code gives item 59, so 3 and 4 share the Resurrector.
unsigned int CoBattleRevive::RevivalItem(int restoreCode) {
    return restoreCode == CoBattleReviveLocal::kRevivalItemUsedUp ? CoBattleReviveLocal::kRevival : CoBattleReviveLocal::kResurrector;
}

// Each figure has its own counter, passed by reference so that the step is remembered between
// calls. It does not advance for a missing figure.
void CoBattleRevive::Next(const QXFramework::Behaviour::Ptr& self,
                          const std::shared_ptr<QXFramework::S3DObject>& object, int& anime, int mode) {
    if (!object) return;
    ++anime;
    PlayModelAnime(self, object, anime, mode);
}

bool CoBattleRevive::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    const GameWork::Param* param = GetSlot(m_slot)->param;
    // Built again on every call, because locals do not survive a yield and both kCameraDone and
    // kNamed need it.
    const QXFramework::String_Arg item = Influence::GoodsArg(GameWork::kGoodsItem, unsigned(RevivalItem(m_restoreCode)));
    const int s = FrameDivisor();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            CoBattleReviveLocal::Install(*self);
            DarkenScreen(self);
            m_first = CreateModelObject(self, CoBattleReviveLocal::kFirstModel,
                                        CoBattleReviveLocal::PositionOf(SlotModelObject(m_slot)),
                                        {0.0f, 0.0f, 0.0f, 1.0f}, nullptr);
            m_firstAnime = CoBattleReviveLocal::kFirstAnime;
            if (m_first) PlayModelAnime(self, m_first, m_firstAnime, CoBattleReviveLocal::kOnceAndHold);
            QXFramework::PlaySE(1);
            // The last argument combines the count with bit 0x8000: with a frame divisor of 2 it
            // is 60 | 0x8000 = 0x803C.
            if (m_first) AddOlWork(m_first, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 255, 200, 200}, (120 / s) | 0x8000);
            m_resume = kRising;
            return true;
        }
        case kRising:
            if (!CoBattleReviveLocal::Finished(m_first)) return true;
            QXFramework::PlaySE(2);
            m_second = CreateModelObject(self, CoBattleReviveLocal::kSecondModel,
                                         CoBattleReviveLocal::PositionOf(m_first), {0.0f, 0.0f, 0.0f, 1.0f},
                                         nullptr);
            m_secondAnime = CoBattleReviveLocal::kSecondAnime;
            if (m_second) {
                PlayModelAnime(self, m_second, m_secondAnime, CoBattleReviveLocal::kOnceAndHold);
                // Integer division: a frame divisor of 2 gives 30 / 15 = 2.
                m_palette = AddPcWork(m_second->GetModel(), 0, 15, (60 / s) / 15);
            }
            // The first figure goes on looping until it fades in kCameraDone, so the next state
            // waits for the second figure alone.
            Next(self, m_first, m_firstAnime, CoBattleReviveLocal::kLoop);
            m_resume = kGlowing;
            return true;
        case kGlowing:
            if (!CoBattleReviveLocal::Finished(m_second)) return true;
            MoveCameraToSlot(m_slot, 1, 360, 650.0f, 120 / s);
            // A looping motion fills the time of the camera move, whose length is not tied to any
            // animation.
            Next(self, m_second, m_secondAnime, CoBattleReviveLocal::kLoop);
            m_resume = kCameraDone;
            return true;
        case kCameraDone:
            // The battle's exec hook moves the camera; a scene without it has nothing to wait for.
            if (dynamic_cast<BattleBehaviour*>(self.get()) && GetBattleCamera().mode != kCameraStill)
                return true;
            // Moves the second figure from its loop (50) to its closing motion (51), which plays
            // while it fades.
            Next(self, m_second, m_secondAnime, CoBattleReviveLocal::kOnceAndHold);
            if (m_first) AddTaWork(m_first, 30 / s, nullptr, nullptr, CoBattleReviveLocal::kFadeOut);
            if (m_second) {
                m_second->blend = 1;
                AddTaWork(m_second, 30 / s, nullptr, nullptr, CoBattleReviveLocal::kTranslucentFadeOut);
            }
            SetSlotStance(self, m_slot);
            ClearScreenTint(self);
            // The palette work was made on the second figure's model, so it is removed before
            // kClosed releases that figure.
            if (m_palette) RemovePcWork(m_palette);
            m_palette = nullptr;
            // Advanced before the message is shown: the call after the yield then continues in
            // kNamed and message 528 appears once.
            m_resume = kNamed;
            if (game && param &&
                game->MessageWait(CoBattleReviveLocal::kBackToLifeText, 1, {QXFramework::String_Arg(param->name), item}))
                return true;
            continue;
        case kNamed:
            m_resume = kClosed;
            if (game) {
                // Message 528 is followed by one of two endings: code 4 adds message 529 about the
                // vanished item, the other codes close the window. For both, m_resume already
                // stands at kClosed, so neither is repeated.
                if (m_restoreCode == CoBattleReviveLocal::kResurrectorBroke) {
                    if (game->MessageWait(CoBattleReviveLocal::kVanishedText, 2, {item})) return true;
                } else if (game->MessageWindowClose(true)) {
                    return true;
                }
            }
            continue;
        case kClosed:
            // The figures are taken out of the scene first, while the pointers still name them,
            // and released afterwards.
            if (m_first) RemoveSceneObject(self, m_first);
            if (m_second) RemoveSceneObject(self, m_second);
            m_first.reset();
            m_second.reset();
            m_resume = kFlashWait;
            continue;
        case kFlashWait:
            // Asked again on each call, so the sequence does not report its end to the waiting
            // caller while a screen flash is still running.
            if (IsScreenFlashBusy(self)) return true;
            [[fallthrough]];
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Battle
