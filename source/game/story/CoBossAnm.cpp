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

namespace {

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
constexpr float kShrinkStep = 0.09375f;
constexpr int kPolyPriority = 2;

int SquareX(unsigned cx) {
    return 24 * static_cast<int>(cx) - 148;
}
int SquareY(unsigned cy) {
    return 24 * static_cast<int>(cy) - 116;
}

QXFramework::Object2DBase* Sprite(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Object2DBase*>(object.get());
}

Behaviour::Ptr HookOwner(Behaviour& self) {
    if (QXFramework::Main* main = self.GetMain())
        if (auto loop = FindMainLoop(*main)) return loop;
    return self.shared_from_this();
}

} // namespace

void CoBossAnm::TakeVillage(int village, int kind) {
    if (kind != 0 || village < 0 || village >= GameWork::WorldRecord::kVillageCount) return;
    GameWork::WorldRecord& world = GameWork::World();
    world.enemies[village].m_param = GameWork::EnemyParam();
    world.villages[village].owner = 6;
}

bool CoBossAnm::Wait(int frames, int next) {
    frame = frames - 1;
    m_next = next;
    m_resume = kWaiting;
    return true;
}

bool CoBossAnm::operator()(QXFramework::Behaviour::Ptr owner) {
    auto* game = dynamic_cast<GameBehaviour*>(owner.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Behaviour& self = *game;
    CoBossIn::BsPolyObject* poly = CoBossIn::PolyHolder().get();
    const int w = static_cast<int>(Kernel::Graphics::ScreenWidth) / 2;
    for (;;) {
        switch (m_resume) {
        case kStart:
            TakeVillage(village, kind);
            if (kind == 0 && village >= 0)
                if (auto occupant = self.GetObject(kFirstOccupant + village)) occupant->SetVisible(0);
            effect = static_cast<int>(self.SpriteAnimeCount());
            m_load.Start("Read F_EF_44", {"EFFECT44_00.spranm"});
            m_resume = kReading;
            if (game->FieldDarken(kDarkFrames)) {
                m_resume = kDarkened;
                return true;
            }
            continue;

        case kDarkened:
            if (QX2D::FieldMap* map = LoadedFieldMap(self.GetMain())) map->DisableCloud();
            m_resume = kReading;
            continue;

        case kReading:
            if (m_load.Reading()) return true;
            m_load.Append(self);
            effect = m_load.First();
            // An object of the same id left by another scene must not hold the wait.
            self.RemoveObject(kEffectSprite);
            self.CreateSpriteObjectAt(kEffectSprite, effect, 0, 0, -8, 5378);
            m_resume = kOpened;
            return game->AnimeWait(kEffectSprite, false);

        case kOpened: {
            self.CreateSpriteObjectAt(kEffectSprite, effect, 1, 0, -8, 4370);
            self.SetDrawHooks(Makers::boardEffectStep(), Makers::fieldFrameUpdate(), HookOwner(self));
            auto made = CoBossIn::BsPolyObject::Create();
            CoBossIn::SetPolyHolder(made);
            if (QXFramework::Main* main = self.GetMain()) main->AddObject(made, nullptr, 0, kPolyPriority);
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
            m_resume = kSwoopOne;
            return true;
        }

        case kSwoopOne:
            if (poly) {
                poly->vertices[0].x += 24;
                poly->vertices[2].x += 16;
                for (auto& v : poly->vertices)
                    v.y += 12;
                poly->Upload();
            }
            if (++step < kSwoopFrames) return true;
            // The 30th frame, then one frame more.
            return Wait(2, kSecondSwoop);

        case kSecondSwoop:
            CoBossIn::SetPolyFromSprite(self);
            QXFramework::PlaySE(37);
            if (poly) {
                // Mirrored, from above the screen, the top edge swinging in from the right.
                poly->vertices[1].x = float(w + 60);
                poly->vertices[3].x = float(w - 64);
                poly->vertices[0].x = poly->vertices[1].x + 720;
                poly->vertices[2].x = poly->vertices[3].x + 480;
                for (auto& v : poly->vertices)
                    v.y -= 360;
                poly->Upload();
            }
            step = 0;
            m_resume = kSwoopTwo;
            return true;

        case kSwoopTwo:
            if (poly) {
                poly->vertices[0].x -= 24;
                poly->vertices[2].x -= 16;
                for (auto& v : poly->vertices)
                    v.y += 12;
                poly->Upload();
            }
            if (++step < kSwoopFrames) return true;
            if (QXFramework::Main* main = self.GetMain())
                if (CoBossIn::PolyHolder()) main->RemoveObject(CoBossIn::PolyHolder());
            CoBossIn::SetPolyHolder(nullptr);
            return Wait(2, kDrop);

        case kDrop: {
            self.SetDrawHooks(nullptr, Makers::fieldFrameUpdate(), HookOwner(self));
            bossSprite = self.CreateSpriteObjectAt(kBossSprite, kBossList, kBossSequence, 0, -8, 274);
            if (auto* sprite = Sprite(bossSprite)) sprite->SetScale(4.0f, 4.0f);
            QXFramework::PlaySE(50);
            m_resume = kFlashed;
            if (self.Flash(128, 128, 128, 0, 0, 32)) return true;
            continue;
        }

        case kFlashed:
            step = 0;
            step2 = 0;
            m_resume = kShrink;
            continue;

        case kShrink:
            if (step < 32) {
                if (auto* sprite = Sprite(bossSprite)) sprite->AddScale(-kShrinkStep, -kShrinkStep);
                if (++step == 16)
                    if (QXFramework::Main* main = self.GetMain()) main->SetObjectPriority(main->GetFlashObject(), 3);
                return true;
            }
            m_resume = kLanded;
            continue;

        case kLanded: {
            self.CreateSpriteObjectAt(kEffectSprite, effect, 2, 0, -8, 4354);
            const GameWork::Param& boss = GameWork::World().enemies[kBossRecord].m_param.p;
            bossSprite = self.CreateSpriteObjectAt(kBossSprite, kBossList, kBossSequence, SquareX(boss.cx),
                                                   SquareY(boss.cy), 306);
            m_resume = kGlow;
            return game->AnimeWait(kEffectSprite, false);
        }

        case kGlow:
            self.CreateSpriteObjectAt(kEffectSprite, effect, 3, 0, -8, 4354);
            return Wait(60, kBrighten);

        case kBrighten:
            m_load.Erase(self);
            m_resume = kBrightened;
            if (game->FieldBrighten(kDarkFrames)) return true;
            continue;

        case kBrightened:
            if (kind != 0) {
                m_resume = kEnd;
                continue;
            }
            GameBehaviour::UpdateBattleMarks(-1);
            m_resume = kShown;
            if (InitSprite(*game)) return true;
            continue;

        case kShown:
            return Wait(30, kEnd);

        case kWaiting:
            if (frame > 0) {
                --frame;
                return true;
            }
            m_resume = m_next;
            continue;

        case kEnd:
        default:
            bossSprite.reset();
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
