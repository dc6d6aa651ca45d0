/*
 * Rolls which protection, if any, stops a spell on the target, then plays its scene across many
 * resumes and reports through Magic::reflected. Control runs in one loop over m_resume: true
 * yields, continue enters the next state in the same call. Mirrors and guardian go through the
 * loading states, while the protector branches off after the scroll; both paths meet again at
 * kBrightened and end in kDone. The stopper is chosen once and kept in m_stopper, because later
 * states pick texts, sprites and item use by it.
 */
#include "gamework/magic/CoMgMirror.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/rules/Fighters.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "gamework/rules/Goods.h"
#include "graphics/board/FieldMap.h"

namespace GameWork {

namespace CoMgMirrorLocal {

using MagicRolls::Stopper;

constexpr TextID kMagicMirrorText = 2473;
constexpr TextID kMegaMirrorText = 2474;
constexpr TextID kMegaMirrorBrokenText = 2475;
constexpr TextID kGuardianText = 2529;
constexpr TextID kLookOutText = 2431;
constexpr TextID kProtectorText = 2432;
constexpr int kCastPose = 9;
constexpr int kTargetedPose = 19;
constexpr int kBlockedPose = 15;
constexpr int kNormalPose = 1;
constexpr int kBoardSet = 7;
constexpr int kProtectorSequence = 13;
constexpr int kGrowFrames = 32;
// 32 steps of 0.03125 add exactly 1.0 to the scale; shrinking takes the same amount off again.
constexpr float kGrowStep = 0.03125f;

QXFramework::S2DObject* Sprite(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(self.GetObject(id).get());
}

} // namespace CoMgMirrorLocal

// Covers a scene dropped before kDone, when its effect sets may still be in the behaviour's list.
// The owner is held weakly, so this object doesn't keep the behaviour alive; if the scene never
// started or the behaviour is gone, lock() gives null and nothing is erased.
CoMgMirror::~CoMgMirror() {
    if (const auto owner = m_owner.lock()) m_load.Erase(*owner);
}

// Returns false so that an exit can store the outcome and end the coroutine in one statement. 1
// means the spell was stopped, 0 that it goes on.
bool CoMgMirror::Finish(int reflected) {
    Magic::GetInstance().reflected = reflected;
    m_resume = kFinished;
    return false;
}

// Turns scene frame 0, 1 or 2 into a sequence number: frame 2 is sequence 14 for the guardian and
// 2 for a mirror.
int CoMgMirror::Frame(int n) const {
    return m_stopper == CoMgMirrorLocal::Stopper::kGuardian ? 12 + n : n;
}

bool CoMgMirror::operator()(QXFramework::Behaviour::Ptr self) {
    using CoMgMirrorLocal::Stopper;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    for (;;) {
        // Worked out anew on each turn of the loop, since m_stopper is still kNone on the turn
        // that enters kBegin.
        const bool guardian = m_stopper == Stopper::kGuardian;
        switch (m_resume) {
        case kBegin: {
            // Must be set before any load starts, as the destructor reaches the sprite list only
            // through it.
            m_owner = self;
            m_stopper = MagicRolls::ChooseStopper(m_target);
            if (m_stopper == Stopper::kNone) return Finish(0);
            m_name = Game::FighterParam(m_target).name;
            // A Magic Mirror is spent before its scene, whereas a Mega Mirror is touched only
            // after its message, if it breaks.
            if (m_stopper == Stopper::kMagicMirror) Goods::GetInstance().FindGoods(m_target, 0, MagicRolls::kMagicMirrorItem, 1);
            // The protector starts no load; its sprite comes from board set 7, and its path never
            // enters kLoading.
            if (m_stopper == Stopper::kMagicMirror || m_stopper == Stopper::kMegaMirror)
                m_load.Start("Read F_EF_37", {"EFFECT37_00.spranm", "EFFECT37_01.spranm", "EFFECT37_02.spranm",
                                              "EFFECT37_03.spranm"});
            else if (m_stopper == Stopper::kGuardian)
                m_load.Start("Read F_EF_20", {"EFFECT42_00.spranm"});
            m_resume = kPosed;
            // Only mode 0 shows the caster's pose; other modes go straight on to the darkening.
            if (m_mode == 0 && Game::PlayerObject(*game, m_caster, CoMgMirrorLocal::kCastPose, 1)) return true;
            continue;
        }
        case kPosed:
            // The result is kept in a member because the next state needs it after the yield:
            // clouds are turned off only if this call really had to wait for a fade.
            m_faded = game->FieldDarken(3);
            m_resume = kDarkened;
            if (m_faded) return true;
            continue;
        case kDarkened: {
            if (m_faded)
                if (QXFramework::Main* main = game->GetMain())
                    if (auto map = std::dynamic_pointer_cast<QX2D::FieldMap>(main->GetFieldMap())) map->DisableCloud();
            const Param& target = Game::FighterParam(m_target);
            game->ScrollBGToSquare(int(target.cx), int(target.cy));
            m_resume = kScrolled;
            return true;
        }
        case kScrolled:
            m_resume = m_stopper == Stopper::kProtector ? kWarned : kLoading;
            if (Game::PlayerObject(*game, m_target, CoMgMirrorLocal::kTargetedPose, 0)) return true;
            continue;
        case kLoading: {
            // Nothing below may run until the reader has finished, since Append works with what it
            // has read.
            if (m_load.Reading()) return true;
            m_load.Append(*game);
            // Picks the file within the loaded group: with the first set at 40, a Magic Mirror
            // uses 43, a Mega Mirror 42 and the guardian 40. This relies on an unread file keeping
            // its place; otherwise later offsets would shift. An offset beyond the loaded count
            // gives -1.
            const int offset = m_stopper == Stopper::kMagicMirror ? 3 : m_stopper == Stopper::kMegaMirror ? 2 : 0;
            const int first = m_load.First();
            m_set = first >= 0 && std::size_t(offset) < m_load.Count() ? first + offset : -1;
            // A set that could not be read shows nothing.
            if (m_set >= 0 && !game->GetSpriteAnimes()[std::size_t(m_set)]) m_set = -1;
            QXFramework::PlaySE(11);
            if (m_set >= 0)
                game->CreateSpriteObjectAt(kMirrorSprite, m_set, Frame(0), 0, -8, guardian ? 0x1401u : 0x1501u);
            m_resume = kFirstFrame;
            if (game->AnimeWait(kMirrorSprite, false)) return true;
            continue;
        }
        case kFirstFrame:
            // The three frames share one object id, which kThirdFrame removes once. With m_set at
            // -1 they are skipped, but sounds, pauses and messages still run.
            if (m_set >= 0)
                game->CreateSpriteObjectAt(kMirrorSprite, m_set, Frame(1), 0, -8, guardian ? 0x1011u : 0x1111u);
            m_frames = 60;
            m_resume = kSecondFrame;
            continue;
        case kSecondFrame:
            if (m_frames-- > 0) return true;
            QXFramework::PlaySE(82);
            m_frames = 30;
            m_resume = kAfterSound;
            continue;
        case kAfterSound:
            if (m_frames-- > 0) return true;
            if (m_set >= 0) game->CreateSpriteObjectAt(kMirrorSprite, m_set, Frame(2), 0, -8, 0x1101u);
            m_resume = kThirdFrame;
            if (game->AnimeWait(kMirrorSprite, false)) return true;
            continue;
        case kThirdFrame:
            game->RemoveObject(kMirrorSprite);
            m_resume = kHitPose;
            if (Game::PlayerObject(*game, m_target, CoMgMirrorLocal::kBlockedPose, 2)) return true;
            continue;
        case kHitPose: {
            // The guardian's text is the fallback of the choice; the protector never gets here, as
            // it has its own message in kHold.
            const TextID text = m_stopper == Stopper::kMagicMirror  ? CoMgMirrorLocal::kMagicMirrorText
                                : m_stopper == Stopper::kMegaMirror ? CoMgMirrorLocal::kMegaMirrorText
                                                                    : CoMgMirrorLocal::kGuardianText;
            m_resume = kToldMirror;
            if (game->MessageWait(text, 0)) return true;
            continue;
        }
        case kToldMirror:
            m_resume = kToldBroken;
            // The stopper is tested first, so the break roll is made only for a Mega Mirror. The
            // item is taken before the message; an unbroken mirror passes straight to kToldBroken.
            if (m_stopper == Stopper::kMegaMirror && MagicRolls::MegaMirrorBreaks()) {
                Goods::GetInstance().FindGoods(m_target, 0, MagicRolls::kMegaMirrorItem, 1);
                if (game->MessageWait(CoMgMirrorLocal::kMegaMirrorBrokenText, 0)) return true;
            }
            continue;
        case kToldBroken:
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        case kBrightened:
            m_resume = kDone;
            if (Game::PlayerObject(*game, m_target, CoMgMirrorLocal::kNormalPose, 0)) return true;
            continue;
        case kDone:
            // Sets are erased only here, once no state still draws from them.
            m_load.Erase(*game);
            return Finish(1);

        // ---- The protector ----
        case kWarned:
            m_resume = kGrow;
            m_frames = 0;
            if (game->MessageWait(CoMgMirrorLocal::kLookOutText, 0, {QXFramework::String_Arg(m_name)})) return true;
            continue;
        case kGrow:
            // The sprite is created on the first pass only; this depends on kWarned resetting
            // m_frames to 0. Passes 0 to 31 then grow it, and the count advances even if the
            // sprite is not found.
            if (m_frames == 0) Item::PutSprite(kProtectorSprite, CoMgMirrorLocal::kBoardSet, CoMgMirrorLocal::kProtectorSequence, 0, 0, 0x111, self);
            if (m_frames < CoMgMirrorLocal::kGrowFrames) {
                if (auto* sprite = CoMgMirrorLocal::Sprite(*game, kProtectorSprite))
                    sprite->AddScale(CoMgMirrorLocal::kGrowStep, CoMgMirrorLocal::kGrowStep);
                ++m_frames;
                return true;
            }
            QXFramework::PlaySE(11);
            m_resume = kFlashed;
            if (game->Flash(255, 150, 150, 0, 4, 8)) return true;
            continue;
        case kFlashed:
            m_frames = 4;
            m_resume = kFlashPause;
            continue;
        case kFlashPause:
            if (m_frames-- > 0) return true;
            Item::SetMainObjectPriority3(*game);
            // kShrink counts upwards like kGrow, so the counter, left at -1 by the pause, has to
            // start again from 0.
            m_frames = 0;
            m_resume = kShrink;
            continue;
        case kShrink:
            if (m_frames < CoMgMirrorLocal::kGrowFrames) {
                if (auto* sprite = CoMgMirrorLocal::Sprite(*game, kProtectorSprite))
                    sprite->AddScale(-CoMgMirrorLocal::kGrowStep, -CoMgMirrorLocal::kGrowStep);
                ++m_frames;
                return true;
            }
            m_frames = 60;
            m_resume = kHold;
            continue;
        case kHold:
            if (m_frames-- > 0) return true;
            m_resume = kToldProtector;
            if (game->MessageWait(CoMgMirrorLocal::kProtectorText, 0)) return true;
            continue;
        case kToldProtector: {
            // The protector stays beside the target's piece.
            QXFramework::Main* main = game->GetMain();
            const auto piece = main ? main->GetObject(m_target) : nullptr;
            // Uses the same object id as the sprite that grew and shrank. It takes the piece's
            // position and a priority one above it; without a piece, neither is set.
            if (auto sprite = game->CreateSpriteObject(kProtectorSprite, CoMgMirrorLocal::kBoardSet,
                                                        CoMgMirrorLocal::kProtectorSequence, 0x130u)) {
                if (const auto* at = dynamic_cast<const QXFramework::Object2D<QXFramework::ConvertSpritePosition>*>(piece.get()))
                    sprite->SetPosition(at->GetX(), at->GetY());
                if (main && piece) main->SetObjectPriority(sprite, main->GetObjectPriority(piece) + 1);
            }
            // Joins the mirrors' path, which brightens the board, restores the target's pose and
            // reports the spell as stopped.
            m_resume = kBrightened;
            if (game->FieldBrighten(3)) return true;
            continue;
        }
        default:
            return Finish(0);
        }
    }
}

} // namespace GameWork
