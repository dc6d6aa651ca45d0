/*
 * Plays a boss's arrival as a state machine that is called once a frame. m_resume names the step
 * to run next; a step either returns true to yield the frame or continues into the next step at
 * once. The effect files are read in the background while the board darkens, then one shared quad
 * swoops twice, and the boss sprite shrinks onto the screen and is remade on its square. The quad
 * lives in CoBossIn's holder between frames, so it must be put there before the swoops and taken
 * out after them.
 */
#include "game/story/CoBossAnm.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/FlashObject.h"
#include "framework/object/Object.h"
#include "framework/object/Object2DBase.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/BossInMakers.h"
#include "game/story/BsPolyObject.h"
#include "game/story/CoBossIn.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "graphics/board/FieldMap.h"
#include "framework/display/S2DObject.h"
#include "kernel/graphics/Graphics.h"

namespace Game {

namespace CoBossAnmLocal {

using QXFramework::Behaviour;

enum Step : int {
    kStart = Behaviour::Co::kStart,
    kDarkened,
    kReading,
    kOpened,
    kSwoopOne,
    kSecondSwoop,
    kSwoopTwo,
    kSwooped,
    kDrop,
    kFlashed,
    kShrink,
    kLanded,
    kGlow,
    kBrighten,
    kBrightened,
    kShown,
    kWaiting,
    kEnd,
};

constexpr int kEffectSprite = 350;
constexpr int kBossSprite = 104;
constexpr int kFirstOccupant = 50;
constexpr int kBossList = 5;
constexpr int kBossSequence = 3;
constexpr int kDarkFrames = 3;
constexpr int kSwoopFrames = 30;
// Over the 32 frames of kShrink this takes off 32 * 0.09375 = 3.0, bringing the boss from scale
// 4.0 to exactly 1.0.
constexpr float kShrinkStep = 0.09375f;
constexpr int kPolyPriority = 2;

// Turns a board column into a sprite x. The cast to int comes before the subtraction, since column
// 0 must give -148 and not wrap round as unsigned; column 15 gives 212.
int SquareX(unsigned cx) {
    return 24 * static_cast<int>(cx) - 148;
}
int SquareY(unsigned cy) {
    return 24 * static_cast<int>(cy) - 116;
}

QXFramework::Object2DBase* Sprite(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Object2DBase*>(object.get());
}

// Prefers the turn loop as the hooks' owner and falls back to the running behaviour, so the owner
// is never null.
Behaviour::Ptr HookOwner(Behaviour& self) {
    if (QXFramework::Main* main = self.GetMain())
        if (auto loop = FindMainLoop(*main)) return loop;
    return self.shared_from_this();
}

} // namespace CoBossAnmLocal

void CoBossAnm::TakeVillage(int village, int kind) {
    // The range check keeps both table writes inside the village count, since the same index is
    // used for the guard and the village.
    if (kind != 0 || village < 0 || village >= GameWork::WorldRecord::kVillageCount) return;
    GameWork::WorldRecord& world = GameWork::World();
    world.enemies[village].m_param = GameWork::EnemyParam();
    world.villages[village].owner = 6;
}

// Yields exactly the given number of frames, counting the one in which it is called. Wait(2)
// yields now, once more while frame goes from 1 to 0, and the call after that runs the next step.
bool CoBossAnm::Wait(int frames, int next) {
    frame = frames - 1;
    m_next = next;
    m_resume = CoBossAnmLocal::kWaiting;
    return true;
}

bool CoBossAnm::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* game = dynamic_cast<GameBehaviour*>(owner.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    CoBossAnmLocal::Behaviour& self = *game;
    // Fetched again on each call, because a raw pointer to the quad does not outlive the frame; it
    // is null outside the swoops.
    CoBossIn::BsPolyObject* poly = CoBossIn::PolyHolder().get();
    const int w = static_cast<int>(Kernel::Graphics::ScreenWidth) / 2;
    for (;;) {
        switch (m_resume) {
        case kStart:
            TakeVillage(village, kind);
            if (kind == 0 && village >= 0)
                if (auto occupant = self.GetObject(CoBossAnmLocal::kFirstOccupant + village)) occupant->SetVisible(0);
            // Only a first value: kReading replaces it with the place where the files were really
            // appended.
            effect = static_cast<int>(self.SpriteAnimeCount());
            m_load.Start("Read F_EF_44", {"EFFECT44_00.spranm"});
            m_resume = CoBossAnmLocal::kReading;
            // If no darkening starts, kDarkened is skipped and the clouds are left as they are.
            if (game->FieldDarken(CoBossAnmLocal::kDarkFrames)) {
                m_resume = CoBossAnmLocal::kDarkened;
                return true;
            }
            continue;

        case CoBossAnmLocal::kDarkened:
            if (QX2D::FieldMap* map = LoadedFieldMap(self.GetMain())) map->DisableCloud();
            m_resume = CoBossAnmLocal::kReading;
            continue;

        case CoBossAnmLocal::kReading:
            if (m_load.Reading()) return true;
            m_load.Append(self);
            effect = m_load.First();
            // An object of the same id left by another scene must not hold the wait.
            self.RemoveObject(CoBossAnmLocal::kEffectSprite);
            self.CreateSpriteObjectAt(CoBossAnmLocal::kEffectSprite, effect, 0, 0, -8, 5378);
            m_resume = CoBossAnmLocal::kOpened;
            return game->AnimeWait(CoBossAnmLocal::kEffectSprite, false);

        case CoBossAnmLocal::kOpened: {
            self.CreateSpriteObjectAt(CoBossAnmLocal::kEffectSprite, effect, 1, 0, -8, 4370);
            self.SetDrawHooks(Makers::boardEffectStep(), Makers::fieldFrameUpdate(), CoBossAnmLocal::HookOwner(self));
            auto made = CoBossIn::BsPolyObject::Create();
            // The holder is filled before SetPolyFromSprite, which is not handed the quad itself.
            // The local pointer is then renewed, as it was read before this quad existed.
            CoBossIn::SetPolyHolder(made);
            if (QXFramework::Main* main = self.GetMain()) main->AddObject(made, nullptr, 0, CoBossAnmLocal::kPolyPriority);
            CoBossIn::SetPolyFromSprite(self);
            poly = made.get();
            QXFramework::PlaySE(37);
            // From above the screen, the top edge swinging in from the left.
            poly->vertices[0].x -= 720;
            poly->vertices[2].x -= 480;
            for (auto& v : poly->vertices)
                v.y -= 360;
            poly->Upload();
            step = 0;
            m_resume = CoBossAnmLocal::kSwoopOne;
            return true;
        }

        // Thirty equal steps undo the offsets set in kOpened: 30 * 24 = 720 for vertex 0, 30 * 16
        // = 480 for vertex 2 and 30 * 12 = 360 downwards for all, so the quad ends at its resting
        // shape.
        case CoBossAnmLocal::kSwoopOne:
            if (poly) {
                poly->vertices[0].x += 24;
                poly->vertices[2].x += 16;
                for (auto& v : poly->vertices)
                    v.y += 12;
                poly->Upload();
            }
            if (++step < CoBossAnmLocal::kSwoopFrames) return true;
            // The 30th frame, then one frame more.
            return Wait(2, CoBossAnmLocal::kSecondSwoop);

        case CoBossAnmLocal::kSecondSwoop:
            CoBossIn::SetPolyFromSprite(self);
            QXFramework::PlaySE(37);
            if (poly) {
                // Mirrored, from above the screen, the top edge swinging in from the right.
                poly->vertices[1].x = float(w + 60);
                poly->vertices[3].x = float(w - 64);
                // Vertex 0 starts 720 to the right of vertex 1 and loses 24 a frame, so after 30
                // frames it stands at the same x, w + 60. Vertex 2 reaches vertex 3 in the same
                // way with 480 and 16.
                poly->vertices[0].x = poly->vertices[1].x + 720;
                poly->vertices[2].x = poly->vertices[3].x + 480;
                for (auto& v : poly->vertices)
                    v.y -= 360;
                poly->Upload();
            }
            step = 0;
            m_resume = CoBossAnmLocal::kSwoopTwo;
            return true;

        case CoBossAnmLocal::kSwoopTwo:
            if (poly) {
                poly->vertices[0].x -= 24;
                poly->vertices[2].x -= 16;
                for (auto& v : poly->vertices)
                    v.y += 12;
                poly->Upload();
            }
            if (++step < CoBossAnmLocal::kSwoopFrames) return true;
            // The quad is taken off the main object list while the holder still names it; clearing
            // the holder first would lose the handle needed here.
            if (QXFramework::Main* main = self.GetMain())
                if (CoBossIn::PolyHolder()) main->RemoveObject(CoBossIn::PolyHolder());
            CoBossIn::SetPolyHolder(nullptr);
            return Wait(2, CoBossAnmLocal::kDrop);

        case CoBossAnmLocal::kDrop: {
            // Takes the board effect step off hook 0 again, now that the swoops are over.
            self.SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), CoBossAnmLocal::HookOwner(self));
            bossSprite = self.CreateSpriteObjectAt(CoBossAnmLocal::kBossSprite, CoBossAnmLocal::kBossList, CoBossAnmLocal::kBossSequence, 0, -8, 274);
            if (auto* sprite = CoBossAnmLocal::Sprite(bossSprite)) sprite->SetScale(4.0f, 4.0f);
            QXFramework::PlaySE(50);
            m_resume = CoBossAnmLocal::kFlashed;
            if (self.Flash(128, 128, 128, 0, 0, 32)) return true;
            continue;
        }

        case CoBossAnmLocal::kFlashed:
            step = 0;
            step2 = 0;
            m_resume = CoBossAnmLocal::kShrink;
            continue;

        case CoBossAnmLocal::kShrink:
            if (step < 32) {
                if (auto* sprite = CoBossAnmLocal::Sprite(bossSprite)) sprite->AddScale(-CoBossAnmLocal::kShrinkStep, -CoBossAnmLocal::kShrinkStep);
                // Halfway through the shrink the flash object changes its priority, once only.
                if (++step == 16)
                    if (QXFramework::Main* main = self.GetMain()) main->SetObjectPriority(main->GetFlashObject(), 3);
                return true;
            }
            m_resume = CoBossAnmLocal::kLanded;
            continue;

        case CoBossAnmLocal::kLanded: {
            self.CreateSpriteObjectAt(CoBossAnmLocal::kEffectSprite, effect, 2, 0, -8, 4354);
            const GameWork::Param& boss = GameWork::World().enemies[kBossRecord].m_param.p;
            // Uses the same object id as the falling sprite, now at the square held in the boss
            // record and without the enlarged scale.
            bossSprite = self.CreateSpriteObjectAt(CoBossAnmLocal::kBossSprite, CoBossAnmLocal::kBossList, CoBossAnmLocal::kBossSequence, CoBossAnmLocal::SquareX(boss.cx),
                                                   CoBossAnmLocal::SquareY(boss.cy), 306);
            m_resume = CoBossAnmLocal::kGlow;
            return game->AnimeWait(CoBossAnmLocal::kEffectSprite, false);
        }

        case CoBossAnmLocal::kGlow:
            self.CreateSpriteObjectAt(CoBossAnmLocal::kEffectSprite, effect, 3, 0, -8, 4354);
            return Wait(60, CoBossAnmLocal::kBrighten);

        case CoBossAnmLocal::kBrighten:
            // The effect set leaves the sprite list only after its last sequence has had its 60
            // frames.
            m_load.Erase(self);
            m_resume = CoBossAnmLocal::kBrightened;
            if (game->FieldBrighten(CoBossAnmLocal::kDarkFrames)) return true;
            continue;

        case CoBossAnmLocal::kBrightened:
            // Other kinds take no village, so the battle marks and board sprites need no refresh.
            if (kind != 0) {
                m_resume = CoBossAnmLocal::kEnd;
                continue;
            }
            GameBehaviour::UpdateBattleMarks(-1);
            m_resume = CoBossAnmLocal::kShown;
            if (InitSprite(*game)) return true;
            continue;

        case CoBossAnmLocal::kShown:
            return Wait(30, CoBossAnmLocal::kEnd);

        case CoBossAnmLocal::kWaiting:
            if (frame > 0) {
                --frame;
                return true;
            }
            m_resume = m_next;
            continue;

        case CoBossAnmLocal::kEnd:
        default:
            // Lets go of the sprite, so that a finished coroutine does not keep it alive.
            bossSprite.reset();
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
