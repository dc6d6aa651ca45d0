/*
 * Plays the opening of a start box as a coroutine that is called once per step and picks up at the
 * stage kept in m_resume. An ordinary box darkens the field, turns the map's cloud off, then pops
 * up a sprite that grows, shrinks back and changes to its opened picture. The special box only
 * turns the cloud off and ends. Each call returns true while there is more to play and false once
 * m_resume is kFinished.
 */
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/script/GameBehaviour.h"
#include "game/square/CoDisMasu.h"
#include "graphics/board/FieldMap.h"

namespace Game {

namespace CoStartBoxLocal {

constexpr int kDarkenFrames = 3;
constexpr int kBoxSound = 32;
constexpr int kGrowFrames = 16;
constexpr int kSettleFrames = 8;
constexpr int kOpenedFrames = 10;
// Scale steps in the units of MoveObject (1.0 = 4096).
constexpr int kScaleUnit = 4096;
// An eighth of full size, 512: 16 growing steps add 8192 and 8 settling steps take back 4096.
constexpr int kScaleStep = kScaleUnit / 8;

} // namespace CoStartBoxLocal

std::shared_ptr<CoDisMasu::CoStartBox> CoDisMasu::CoStartBox::Create(int kind) {
    return GameBehaviour::MakeCo<CoStartBox>(kind);
}

bool CoDisMasu::CoStartBox::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    switch (m_resume) {
    case kBegin:
        // Set before the darkening starts, so the next call goes on from here instead of darkening
        // again.
        m_resume = kAfterDarken;
        if (kind != kSpecialBox && game->FieldDarken(CoStartBoxLocal::kDarkenFrames)) return true;
        [[fallthrough]];
    case kAfterDarken:
        if (QX2D::FieldMap* map = LoadedFieldMap(game->GetMain())) map->DisableCloud();
        if (kind == kSpecialBox) break;
        // Each kind owns two neighbouring sequences, closed then opened: kind 41 gives 2 here and
        // 3 once opened.
        m_sequence = kind * 2 - 80;
        QXFramework::PlaySE(CoStartBoxLocal::kBoxSound);
        game->CreateSpriteObject(kBoxSpriteId, kBoxSpriteList, m_sequence, kBoxPriority);
        // Takes a whole unit off both scales, so the box starts from nothing and grows to twice
        // its size before settling at 1.0.
        game->MoveObject(kBoxSpriteId, 0, 0, -CoStartBoxLocal::kScaleUnit, -CoStartBoxLocal::kScaleUnit, 0);
        m_loop = 0;
        m_resume = kGrow;
        [[fallthrough]];
    case kGrow:
        if (m_loop < CoStartBoxLocal::kGrowFrames) {
            game->MoveObject(kBoxSpriteId, 0, 0, CoStartBoxLocal::kScaleStep, CoStartBoxLocal::kScaleStep, 0);
            ++m_loop;
            return true;
        }
        // The counter is shared by both loops, so it must be back at 0 before settling; the first
        // shrink happens in this same call.
        m_loop = 0;
        m_resume = kSettle;
        [[fallthrough]];
    case kSettle:
        if (m_loop < CoStartBoxLocal::kSettleFrames) {
            game->MoveObject(kBoxSpriteId, 0, 0, -CoStartBoxLocal::kScaleStep, -CoStartBoxLocal::kScaleStep, 0);
            ++m_loop;
            return true;
        }
        game->CreateSpriteObject(kBoxSpriteId, kBoxSpriteList, m_sequence + 1, kBoxPriority);
        m_frames = CoStartBoxLocal::kOpenedFrames;
        m_resume = kOpened;
        return true;
    case kOpened:
        // Counts down before testing, so a start of 10 waits nine more calls and ends on the
        // tenth.
        if (--m_frames > 0) return true;
        break;
    default:
        break;
    }
    m_resume = kFinished;
    return false;
}

} // namespace Game
