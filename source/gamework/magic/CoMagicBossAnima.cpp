/*
 * Runs the arrival as a resumable state machine whose members carry progress from one call to the
 * next. The effect set is read while the board darkens, and the burst waits for it. A quad owned
 * by the shared Magic object is then swept twice under its draw hooks; after that the hooks are
 * replaced and ordinary sprites take over for the shrinking figure and the landing. Fixed pauses
 * go through Wait, which parks the machine in the default case.
 */
#include "gamework/magic/CoMagicBossAnima.h"

#include "foundation/records/WorldRecord.h"
#include "framework/display/QuadObject.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"
#include "graphics/board/FieldMap.h"
#include "kernel/graphics/Graphics.h"

namespace GameWork {

namespace CoMagicBossAnimaLocal {

constexpr int kEffect = 350;
constexpr int kFigure = 104;
constexpr int kFigureSet = 5;
constexpr int kFigureSequence = 3;
constexpr int kFirstOccupant = 50;
constexpr int kDarkFrames = 3;
constexpr int kSweepFrames = 30;
constexpr int kPolyPriority = 2;
constexpr int kSweepMode = 7;
constexpr float kShrinkStep = 0.09375f;
constexpr int kShrinkHalf = 16;
constexpr unsigned kBossOwner = 6;

QXFramework::Object2DBase* Sprite(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(id).get());
}

// Prefers the main loop as owner of the draw hooks; this behaviour is used when there is no Main
// or no loop is found.
QXFramework::Behaviour::Ptr HookOwner(QXFramework::Behaviour& self) {
    if (QXFramework::Main* main = self.GetMain())
        if (auto loop = Game::FindMainLoop(*main)) return loop;
    return self.shared_from_this();
}

// Corners 0 and 2 get their own sideways step while all four move down by 12. Over 30 frames that
// is 360 down, and 720 and 480 sideways, exactly the offsets set before the sweep, so the quad
// ends in its undisturbed shape. Upload is needed after each change to the vertices.
void Sweep(QXFramework::QuadObject* poly, float topLeft, float topRight) {
    if (!poly) return;
    poly->vertices[0].x += topLeft;
    poly->vertices[2].x += topRight;
    for (auto& v : poly->vertices) v.y += 12;
    poly->Upload();
}

} // namespace CoMagicBossAnimaLocal

// Does nothing for another flag or a village outside 0 to kVillageCount - 1, so -1 can stand for
// no village.
void CoMagicBossAnima::TakeVillage(int village, int flag) {
    if (flag != 0 || village < 0 || village >= WorldRecord::kVillageCount) return;
    World().enemies[village].m_param = EnemyParam();
    World().villages[village].owner = CoMagicBossAnimaLocal::kBossOwner;
}

// Parks the machine one past kEnd, a value that falls into the default case, until the frames are
// over. The return here uses up the first frame, hence frames - 1: Wait(1, next) stores 0 and the
// following call goes straight on to next.
bool CoMagicBossAnima::Wait(int frames, int next) {
    m_waiting = frames - 1;
    m_waitNext = next;
    m_resume = kEnd + 1;
    return true;
}

bool CoMagicBossAnima::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoMagicBossAnimaLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    Magic& magic = Magic::GetInstance();
    const int w = int(Kernel::Graphics::ScreenWidth) / 2;
    for (;;) {
        switch (m_resume) {
        case kBegin:
            TakeVillage(m_village, m_flag);
            // Hides the sprite of the monster whose record was just reset; sprite ids are 50 plus
            // the village index.
            if (m_flag == 0 && m_village >= 0)
                if (auto occupant = game->GetObject(kFirstOccupant + m_village); occupant && occupant->GetVisible())
                    occupant->SetVisible(0);
            // Reading starts before the darkening so that the two overlap.
            m_load.Start("Read F_EF_44", {"EFFECT44_00.spranm"});
            m_resume = kReading;
            if (game->FieldDarken(kDarkFrames)) {
                m_resume = kDarkened;
                return true;
            }
            continue;
        case kDarkened:
            if (QX2D::FieldMap* map = Game::LoadedFieldMap(game->GetMain())) map->DisableCloud();
            m_resume = kReading;
            continue;
        case kReading:
            // Asked again on each call; the set must have been read before it is appended and
            // First() is used for sprites.
            if (m_load.Reading()) return true;
            m_load.Append(*game);
            // Clears the effect id before the burst takes it.
            game->RemoveObject(kEffect);
            game->CreateSpriteObject(kEffect, m_load.First(), 0, 0x1502);
            m_resume = kBurst;
            return game->AnimeWait(kEffect, false);
        case kBurst: {
            game->CreateSpriteObject(kEffect, m_load.First(), 1, 0x1112);
            magic.InstallDrawHooks(*game);
            magic.fxMode = kSweepMode;
            // The quad is held by the shared Magic object and is also added to Main, so it has to
            // be released in both places after the second sweep.
            magic.poly = Magic::MagicPolyObject::Create();
            if (QXFramework::Main* main = game->GetMain()) main->AddObject(magic.poly, nullptr, 0, kPolyPriority);
            magic.SetPolyToBossFigure(self);
            QXFramework::PlaySE(37);
            // From above the screen, the top edge swinging in from the left.
            if (auto* poly = magic.poly.get()) {
                poly->vertices[0].x -= 720;
                poly->vertices[2].x -= 480;
                for (auto& v : poly->vertices) v.y -= 360;
                poly->Upload();
            }
            m_frame = 0;
            m_resume = kSweepOne;
            continue;
        }
        case kSweepOne:
            if (m_frame < kSweepFrames) {
                Sweep(magic.poly.get(), 24, 16);
                ++m_frame;
                return true;
            }
            // The mode is off for the one frame between the sweeps, while the quad still has its
            // old place.
            magic.fxMode = 0;
            return Wait(1, kBetween);
        case kBetween:
            magic.fxMode = kSweepMode;
            // Puts the corners back to the figure's shape first; the lines below then change only
            // the x values and the lift.
            magic.SetPolyToBossFigure(self);
            QXFramework::PlaySE(37);
            // Mirrored: from above the screen, the top edge swinging in from the right.
            if (auto* poly = magic.poly.get()) {
                // w is half the screen width. Corners 0 and 1 belong at w + 60 and corners 2 and 3
                // at w - 64; the extra 720 and 480 on 0 and 2 are used up by 30 steps of -24 and
                // -16.
                poly->vertices[1].x = float(w + 60);
                poly->vertices[3].x = float(w - 64);
                poly->vertices[0].x = float(w + 60 + 720);
                poly->vertices[2].x = float(w - 64 + 480);
                for (auto& v : poly->vertices) v.y -= 360;
                poly->Upload();
            }
            m_frame = 0;
            m_resume = kSweepTwo;
            continue;
        case kSweepTwo:
            if (m_frame < kSweepFrames) {
                Sweep(magic.poly.get(), -24, -16);
                ++m_frame;
                return true;
            }
            magic.fxMode = 0;
            // Main gets the quad taken out while the pointer is still set; resetting it first
            // would leave nothing to pass.
            if (QXFramework::Main* main = game->GetMain(); main && magic.poly) main->RemoveObject(magic.poly);
            magic.poly.reset();
            return Wait(1, kAfterSweeps);
        case kAfterSweeps:
            game->SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), HookOwner(*game));
            // Starts at four times its size; the 32 steps of 0.09375 in kShrink take off 3.0 and
            // leave it at 1.0.
            if (auto figure = game->CreateSpriteObjectAt(kFigure, kFigureSet, kFigureSequence, 0, -8, 0x112))
                figure->SetScale(4.0f, 4.0f);
            QXFramework::PlaySE(50);
            m_resume = kFlashed;
            if (game->Flash(255, 255, 255, 0, 0, 32)) return true;
            continue;
        case kFlashed:
            m_frame = 0;
            m_resume = kShrink;
            continue;
        case kShrink:
            if (m_frame < 2 * kShrinkHalf) {
                if (auto* figure = Sprite(*game, kFigure)) figure->AddScale(-kShrinkStep, -kShrinkStep);
                // Comes true once, after step 16, when the figure is down to scale 2.5.
                if (++m_frame == kShrinkHalf) Item::SetMainObjectPriority3(*game);
                return true;
            }
            m_resume = kLanded;
            continue;
        case kLanded: {
            game->CreateSpriteObjectAt(kEffect, m_load.First(), 2, 0, -8, 0x1102);
            // m_boss is not owned and is first read here, many frames after construction, so it
            // must stay valid until then. If it is null, square 0, 0 is used.
            const int cx = m_boss ? int(m_boss->cx) : 0;
            const int cy = m_boss ? int(m_boss->cy) : 0;
            // A square is 24 units wide and high: cx 10 and cy 10 give 92 and 124. The id is that
            // of the large figure, which this sprite replaces.
            game->CreateSpriteObjectAt(kFigure, kFigureSet, kFigureSequence, cx * 24 - 148, cy * 24 - 116, 0x132);
            m_resume = kGlow;
            return game->AnimeWait(kEffect, false);
        }
        case kGlow:
            game->CreateSpriteObjectAt(kEffect, m_load.First(), 3, 0, -8, 0x1102);
            return Wait(60, kBrighten);
        case kBrighten:
            // The set is erased after the glow, the last state to create a sprite from it.
            m_load.Erase(*game);
            m_resume = kEnd;
            if (game->FieldBrighten(kDarkFrames)) return true;
            continue;
        case kEnd:
            m_resume = kFinished;
            return false;
        default:
            // Waiting a number of frames.
            if (m_waiting > 0) {
                --m_waiting;
                return true;
            }
            m_resume = m_waitNext;
            continue;
        }
    }
}

} // namespace GameWork
