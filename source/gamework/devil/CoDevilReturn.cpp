/*
 * Takes the devil form off a player at once and then, unless quiet, plays the change over the
 * darkened board. The record is restored in the first step, while the piece is refreshed only
 * after the red flash. The effect set is read across frames, appended before the orbs use it and
 * erased in Finish. The draw hook of the shared Devil object serves the aura and has to be taken
 * out again before the scene ends.
 */
#include "gamework/devil/CoDevilReturn.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/effects/ObjMoveStep.h"
#include "game/map/BoardMap.h"
#include "game/pieces/CoPlFadeIn.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "gamework/SceneWork.h"
#include "gamework/devil/Devil.h"
#include "gamework/item/Item.h"
#include "gamework/rules/DevilRules.h"
#include "graphics/board/FieldMap.h"
#include "random/CRandom.h"

namespace GameWork {

namespace CoDevilReturnLocal {

using QXFramework::Behaviour;

enum Step {
    kStart = Behaviour::Co::kStart,
    kDarkened,
    kReading,
    kWaiting,
    kOrbs,
    kGathered,
    kAura,
    kBurst,
    kRed,
    kRedDone,
    kPosed,
    kDark,
    kDarkDone,
    kMusic,
    kMessage,
    kBrightened,
    kEnd,
};

constexpr int kFirstOrb = 350;
constexpr int kLastEffect = 379;
constexpr int kMusicFade = 30;
constexpr int kDarkenFrames = 3;
constexpr int kSE010 = 10;
constexpr int kSE057 = 54;
constexpr int kSE145 = 125;
constexpr int kRunOut = 2409;
constexpr int kOrbStep = 4;
constexpr int kPieceOverEffects = 2;

} // namespace CoDevilReturnLocal

// Ends the current frame, so a step returns it after starting its effects. Wait(100, kAura) gives
// back 100 frames in all: this one and 99 from kWaiting.
bool CoDevilReturn::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDevilReturnLocal::kWaiting;
    return true;
}

// Gives the sprite calls the list number of the effect set, or -1 when it did not load; the
// scene's steps and waits run either way.
int CoDevilReturn::Set() const {
    return m_load.FirstLoaded() ? m_load.First() : -1;
}

// The common end once m_load has been started. The guard and the quiet branch leave without it, as
// they come before Start.
bool CoDevilReturn::Finish(QXFramework::Behaviour& self) {
    m_load.Erase(self);
    m_resume = kFinished;
    return false;
}

// Goes on through the orbs even after finding one still on its way, so that none stands still for
// a frame. With no orbs it returns true, which is why its caller also compares the count.
bool CoDevilReturn::MoveOrbs(QXFramework::Behaviour& self) {
    bool all = true;
    for (int i = 0; i < orbs; ++i) {
        const auto& t = targets[static_cast<std::size_t>(i)];
        if (Game::ObjMoveStep(CoDevilReturnLocal::kFirstOrb + i, t[0], t[1], CoDevilReturnLocal::kOrbStep, self) == 0)
            all = false;
    }
    return all;
}

bool CoDevilReturn::operator()(QXFramework::Behaviour::Ptr owner) {
    namespace L = CoDevilReturnLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(owner.get());
    if (!game || player < 0 || player >= 4) {
        m_resume = kFinished;
        return false;
    }
    L::Behaviour& self = *game;
    for (;;) {
        switch (m_resume) {
        case L::kStart:
            // The player's own equipment and values come back first, so that CalcFighterParam
            // works from them and not from the devil's.
            DevilRules::LeaveDevilForm(GetPlayerParam(player));
            Game::CalcFighterParam(player);
            // Leaves before the music, the field or the effect set is touched, so there is nothing
            // to undo.
            if (quiet != 0) {
                game->SetPlayerPieceState(player);
                m_resume = kFinished;
                return false;
            }
            QXFramework::StopBGM(L::kMusicFade);
            // Noted before Append brings in the effect set, so the count does not include it.
            SceneAnimeBase = int(self.SpriteAnimeCount());
            if (QXFramework::Main* main = self.GetMain())
                if (auto piece = main->GetObject(player)) main->SetObjectPriority(piece, L::kPieceOverEffects);
            // Started ahead of the darkening so that reading can go on meanwhile; kReading waits
            // for whatever is left.
            m_load.Start("Read F_EF_27", {"EFFECT27_00.spranm"});
            m_resume = L::kDarkened;
            if (game->FieldDarken(L::kDarkenFrames)) return true;
            continue;

        case L::kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(self.GetMain())) map->DisableCloud();
            m_resume = L::kReading;
            continue;

        case L::kReading:
            if (m_load.Reading()) return true;
            m_load.Append(self);
            orbs = 0;
            m_count = 0;
            m_resume = L::kOrbs;
            continue;

        case L::kWaiting:
            if (--m_frames > 0) return true;
            m_resume = m_next;
            continue;

        case L::kOrbs:
            // A new orb every 10 frames; every orb on its way moves each frame.
            if (m_count % 10 == 0 && orbs < kOrbs) {
                self.CreateSpriteObjectAt(L::kFirstOrb + orbs, Set(), 4, 0, -8, 0x111);
                QXFramework::PlaySE(L::kSE010);
                // A draw of 250 leaves 50 and gives x = -50. The target height is the same for
                // each orb.
                const int x = static_cast<int>(CRandom::Rand() % 200) - 100;
                targets[static_cast<std::size_t>(orbs)] = {x, -140};
                ++orbs;
            }
            ++m_count;
            // MoveOrbs stands first because && would otherwise skip it, and the orbs would not
            // move, until the fourth had appeared. The four appear at counts 0, 10, 20 and 30.
            if (MoveOrbs(self) && orbs == kOrbs) {
                m_resume = L::kGathered;
                continue;
            }
            return true;

        case L::kGathered:
            Devil::GetInstance().effectMode = Devil::kAura;
            Devil::GetInstance().InstallDrawHook(self, owner);
            return Wait(100, L::kAura);

        case L::kAura:
            QXFramework::PlaySE(L::kSE145);
            // Takes the first orb's id, which lies in the range that kRed hides.
            self.CreateSpriteObjectAt(L::kFirstOrb, Set(), 0, 0, -8, 0x111);
            return Wait(20, L::kBurst);

        case L::kBurst:
            QXFramework::PlaySE(L::kSE057);
            m_resume = L::kRed;
            if (self.Flash(255, -255, -255, 0, 16, 0)) return true;
            continue;

        case L::kRed:
            // The board's hooks go back before the effect mode is cleared. Ids 350 to 379 are then
            // hidden, which takes in the orbs and the aura sprite.
            Devil::RestoreBoardHooks(self, owner);
            Devil::GetInstance().effectMode = Devil::kNoEffect;
            for (int id = L::kFirstOrb; id <= L::kLastEffect; ++id)
                if (auto object = self.GetObject(id)) object->SetVisible(0);
            game->SetPlayerPieceState(player);
            m_resume = L::kRedDone;
            if (Game::PlayerObject(self, player, 1, 2)) return true;
            continue;

        case L::kRedDone:
            m_resume = L::kPosed;
            if (self.Flash(-150, -150, -150, 0, 16, 0)) return true;
            continue;

        case L::kPosed:
            return Wait(4, L::kDark);

        case L::kDark:
            Item::SetMainObjectPriority3(self);
            return Wait(12, L::kMusic);

        case L::kMusic: {
            const Param& p = GetPlayerParam(player).p;
            // Looked up with the type that LeaveDevilForm brought back. A negative number starts
            // nothing, so the music stopped in kStart stays off.
            const int music = Game::CoPlFadeIn::MusicFor(static_cast<int>(p.map), p.type);
            if (music >= 0) QXFramework::PlayBGM(music, 0);
            m_resume = L::kMessage;
            if (game->MessageWait(L::kRunOut, 0, {QXFramework::String_Arg(p.name)})) return true;
            continue;
        }

        case L::kMessage:
            m_resume = L::kBrightened;
            if (game->FieldBrighten(L::kDarkenFrames)) return true;
            continue;

        case L::kBrightened:
            m_resume = L::kEnd;
            if (Game::PlayerObject(self, player, 1, 0)) return true;
            continue;

        case L::kDarkDone:
        case L::kEnd:
        default:
            return Finish(self);
        }
    }
}

} // namespace GameWork
