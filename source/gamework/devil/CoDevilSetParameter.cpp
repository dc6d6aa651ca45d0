/*
 * Turns a player into the devil: the record is changed in the first step, and a long show over the
 * darkened board follows. The fighter values are the devil's from the start, but the type that
 * goes with them waits for the white flash, after which the piece is swapped. One sprite id serves
 * the four effect stages in turn, paced by flashes, waits and animations. The effect set must be
 * read and appended before the first stage, and Finish erases it at the end.
 */
#include "gamework/devil/CoDevilSetParameter.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/SceneWork.h"
#include "gamework/item/Item.h"
#include "gamework/rules/DevilRules.h"
#include "graphics/board/FieldMap.h"

namespace GameWork {

namespace CoDevilSetParameterLocal {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kDarkened,
    kReading,
    kWaiting,
    kFlashes,
    kFlashed,
    kRisen,
    kPosed,
    kSecond,
    kThird,
    kThirdDone,
    kFourth,
    kWhite,
    kWhiteDone,
    kDevilPose,
    kDark,
    kDarkDone,
    kMusic,
    kMessage,
    kBrightened,
    kEnd,
};

constexpr int kEffect = 350;
constexpr int kMusicFade = 30;
constexpr int kDarkenFrames = 3;
constexpr int kDevilMusic = 24;
constexpr int kSE051 = 50;
constexpr int kSE057 = 54;
constexpr int kSE145 = 125;
constexpr int kAttained = 2410;
constexpr int kPieceOverEffects = 2;
constexpr float kWide = 4.0f / 3.0f;

} // namespace CoDevilSetParameterLocal

// Counts in calls of this behaviour, the present one included; kWaiting lowers m_frames once per
// call and goes on at next when it reaches 0.
bool CoDevilSetParameter::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDevilSetParameterLocal::kWaiting;
    return true;
}

// Taken from m_load at each stage, so it is meant for the steps between Append and Erase; -1
// stands for a set that did not load.
int CoDevilSetParameter::Set() const {
    return m_load.FirstLoaded() ? m_load.First() : -1;
}

// Drops the effect set before reporting the end, since no step is left to do it once m_resume is
// kFinished.
bool CoDevilSetParameter::Finish(QXFramework::Behaviour& self) {
    m_load.Erase(self);
    m_resume = kFinished;
    return false;
}

bool CoDevilSetParameter::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilSetParameterLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game || player < 0 || player >= 4) {
        m_resume = kFinished;
        return false;
    }
    L::Behaviour& self = *game;
    for (;;) {
        switch (m_resume) {
        case L::kStart: {
            DevilRules::EnterDevilForm(player, keep);
            Param& p = GetPlayerParam(player).p;
            // The devil type is set just for CalcFighterParam, so that the values are worked out
            // for the devil. The type from w_type then applies until kWhiteDone sets the devil
            // type for good, which keeps the piece from changing early.
            p.type = DevilRules::kDevilType;
            Game::CalcFighterParam(player);
            p.type = GetPlayerParam(player).w_type;
            // Follows the recalculation, so that hp is filled to the devil's max_hp and not to an
            // earlier one.
            p.hp = p.max_hp;

            QXFramework::StopBGM(L::kMusicFade);
            // Taken before Append, so the count leaves out the effect set.
            SceneAnimeBase = int(self.SpriteAnimeCount());
            if (QXFramework::Main* main = self.GetMain())
                if (auto piece = main->GetObject(player)) main->SetObjectPriority(piece, L::kPieceOverEffects);
            m_load.Start("Read F_EF_12", {"EFFECT12_00.spranm"});
            m_resume = L::kDarkened;
            if (game->FieldDarken(L::kDarkenFrames)) return true;
            continue;
        }
        case L::kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(self.GetMain())) map->DisableCloud();
            m_resume = L::kReading;
            continue;

        case L::kReading:
            // Gives back a frame at a time until reading is over; a load that finished while the
            // field darkened costs no extra frame here.
            if (m_load.Reading()) return true;
            m_load.Append(self);
            m_count = 0;
            m_resume = L::kFlashes;
            continue;

        case L::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case L::kFlashes:
            // Three rounds of white flash, sound and a 20-frame wait come first: m_count is 0, 1
            // and 2 on the passes that flash, and at 3 the first effect stage begins.
            if (m_count == 3) {
                self.CreateSpriteObjectAt(L::kEffect, Set(), 0, -40, -8, 0x1101);
                QXFramework::PlaySE(L::kSE051);
                m_resume = L::kRisen;
                // Waits on the sprite id created just above, so the creation has to come first.
                if (game->AnimeWait(L::kEffect, false)) return true;
                continue;
            }
            ++m_count;
            m_resume = L::kFlashed;
            if (self.Flash(255, 255, 255, 3, 0, 3)) return true;
            continue;

        case L::kFlashed:
            QXFramework::PlaySE(L::kSE051);
            return Wait(20, L::kFlashes);

        case L::kRisen:
            m_resume = L::kPosed;
            if (Game::PlayerObject(self, player, 17, 2)) return true;
            continue;

        case L::kPosed:
            return Wait(60, L::kSecond);

        case L::kSecond:
            // Each stage is created under this same id, the one kWhiteDone hides in the end.
            self.CreateSpriteObjectAt(L::kEffect, Set(), 1, -40, -8, 0x1111);
            return Wait(120, L::kThird);

        case L::kThird:
            // The third and fourth stages are widened by a third and keep their height.
            if (auto effect = self.CreateSpriteObjectAt(L::kEffect, Set(), 2, -40, -8, 0x1103))
                effect->SetScale(L::kWide, 1.0f);
            QXFramework::PlaySE(L::kSE145);
            m_resume = L::kThirdDone;
            if (game->AnimeWait(L::kEffect, false)) return true;
            continue;

        case L::kThirdDone:
            if (auto effect = self.CreateSpriteObjectAt(L::kEffect, Set(), 3, -40, -8, 0x1111))
                effect->SetScale(L::kWide, 1.0f);
            m_count = 0;
            m_resume = L::kFourth;
            continue;

        case L::kFourth:
            // The sound plays three times, 40 frames apart, so the fourth stage has 120 frames
            // before the white flash.
            if (m_count == 3) {
                m_resume = L::kWhite;
                continue;
            }
            ++m_count;
            QXFramework::PlaySE(L::kSE145);
            return Wait(40, L::kFourth);

        case L::kWhite:
            QXFramework::PlaySE(L::kSE057);
            m_resume = L::kWhiteDone;
            if (self.Flash(255, 255, 255, 0, 16, 0)) return true;
            continue;

        case L::kWhiteDone:
            // The old piece, object 5 and the effect are hidden before the new look is set, so the
            // change itself is not seen.
            if (QXFramework::Main* main = self.GetMain()) {
                if (auto piece = main->GetObject(player)) piece->SetVisible(0);
                if (auto other = main->GetObject(5)) other->SetVisible(0);
            }
            if (auto effect = self.GetObject(L::kEffect)) effect->SetVisible(0);
            // Set ahead of SetPlayerPieceState and PlayerObject, so that both find the devil type
            // in the record.
            GetPlayerParam(player).p.type = DevilRules::kDevilType;
            game->SetPlayerPieceState(player);
            m_resume = L::kDevilPose;
            if (Game::PlayerObject(self, player, 1, 2)) return true;
            continue;

        case L::kDevilPose:
            m_resume = L::kDark;
            if (self.Flash(-150, -150, -150, 0, 16, 0)) return true;
            continue;

        case L::kDark:
            return Wait(4, L::kDarkDone);

        case L::kDarkDone:
            // Falls between two short waits, 4 frames before it and 12 after, so the order of the
            // pieces changes ahead of the music and the message.
            Item::SetMainObjectPriority3(self);
            return Wait(12, L::kMusic);

        case L::kMusic:
            QXFramework::PlayBGM(L::kDevilMusic, 0);
            m_resume = L::kMessage;
            if (game->MessageWait(L::kAttained, 0, {QXFramework::String_Arg(GetPlayerParam(player).p.name)}))
                return true;
            continue;

        case L::kMessage:
            m_resume = L::kBrightened;
            if (game->FieldBrighten(L::kDarkenFrames)) return true;
            continue;

        case L::kBrightened:
            m_resume = L::kEnd;
            if (Game::PlayerObject(self, player, 1, 0)) return true;
            continue;

        case L::kEnd:
        default:
            // Also reached by a step value without a case of its own, so the effect set is erased
            // then too.
            return Finish(self);
        }
    }
}

} // namespace GameWork
