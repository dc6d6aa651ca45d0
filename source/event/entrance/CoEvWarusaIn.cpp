/*
 * Brings a villain onto the board as a resumable scene: it writes a fresh enemy record, shows a
 * figure that grows under one flash and shrinks under another, adds two wings that then move down,
 * starts a boss message and finally gives the record its hit points. The call operator continues
 * at m_resume, and m_frame times the steps that last a fixed number of frames. Sprites are looked
 * up by id whenever they are needed, so no step holds a pointer for the next. SetUpVillain must
 * run before ReadyVillain, because it resets the whole record.
 */
#include "event/entrance/CoEvWarusaIn.h"

#include "battle/rules/RaruzezSkill.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "random/CRandom.h"
#include "framework/object/FieldMapBase.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/CoMsgBoss.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/rules/SquareChecks.h"

namespace Event {

namespace CoEvWarusaInLocal {

enum Step : int {
    kStart = 0,
    kRise,
    kRiseEnd,
    kGlow,
    kGlowEnd,
    kGrow,
    kShow,
    kShrink,
    kWings,
    kWingsEnd,
    kSpread,
    kLine,
    kLeave,
    kReady,
};

constexpr int kFigure = 117;
constexpr int kLeftWing = 118;
constexpr int kRightWing = 119;
constexpr int kSheet = 8;
// Used for both flashes and for the growing and shrinking loops, so that light and motion last
// equally long. The scale depends on it too: 27 steps of 0.25 make 6.75, and another length would
// need another value than the 7.75 set in kGrow.
constexpr int kFlashFrames = 27;

// Null if the object is absent or of another class. The steps then skip the change to the sprite
// but still count the frame, so the scene keeps its length.
QXFramework::Object2DBase* Sprite(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(self.GetObject(id).get());
}

QXFramework::Position* Place(QXFramework::Behaviour& self, int id) {
    return dynamic_cast<QXFramework::Position*>(self.GetObject(id).get());
}

} // namespace CoEvWarusaInLocal

void CoEvWarusaIn::SetUpVillain() {
    GameWork::WorldRecord& world = GameWork::World();
    world.turn.event = 1;
    // The same record that CoEvTutanIn::SetUpBoss fills, so the two scenes cannot each keep a boss
    // of their own at the same time.
    GameWork::EnemyParam& villain = world.enemies[Game::kBossRecord].m_param;
    // Resets every field to its default, so nothing from an earlier use survives in those not set
    // below. It has to stay ahead of the assignments.
    villain = GameWork::EnemyParam();
    QXFramework::StopBGM(30);
    GameWork::Param& p = villain.p;
    p.b_atk = 5;
    p.b_def = 5;
    p.b_spd = 3;
    p.b_mgc = 3;
    p.m_atk = 0;
    p.m_def = 1;
    p.name = GetText(2607);
    villain.rank = 2;
    p.type = 180;
    p.lv = 2;
    p.m_atk_n = 0;
    world.turn.boss = 0;
    // Starts the count afresh, whereas CoEvTutanIn::SetUpBoss adds one to it.
    world.turn.bs_cnt = 0;
    p.money = 0;
    p.cx = 13;
    p.cy = 9;
    p.map = 6;
    p.status[29] = -1;
    // It is given only the fighter number, so the base values, level and status are written to the
    // record beforehand.
    Game::CalcFighterParam(Game::kBossFighter);
    const std::uint32_t draw = CRandom::Rand();
    // The mask keeps the low five bits, so the index is 0-31 whatever is drawn; 77 gives 13. The
    // table must have at least 32 entries.
    world.ability = Battle::RaruzezSkillTable[draw & 31u];
}

void CoEvWarusaIn::ReadyVillain() {
    GameWork::Param& p = GameWork::World().enemies[Game::kBossRecord].m_param.p;
    // Replaces whatever hit points the record holds after CalcFighterParam. A later recalculation
    // or SetUpVillain could undo these values, so this belongs at the end of the scene.
    p.hp = 30;
    p.max_hp = 30;
    p.status[0] = 0;
    // Works with the map loaded at this moment and not with the map number stored in the villain's
    // record.
    Game::CollectTargets(0, 1, Game::LoadedMapId);
}

bool CoEvWarusaIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return false;
    for (;;) {
        switch (m_resume) {
        case kStart:
            // m_resume moves on before the first wait, so the record is reset and the ability
            // drawn once per scene.
            SetUpVillain();
            m_resume = CoEvWarusaInLocal::kRise;
            return game->MessageWait(3220, 0);
        case CoEvWarusaInLocal::kRise:
            game->CreateSpriteObjectAt(CoEvWarusaInLocal::kFigure, CoEvWarusaInLocal::kSheet, 0, 0, -24, 0x40C);
            m_frame = 0;
            m_resume = CoEvWarusaInLocal::kRiseEnd;
            continue;
        case CoEvWarusaInLocal::kRiseEnd:
            if (m_frame < 30) {
                ++m_frame;
                return true;
            }
            QXFramework::PlaySE(31);
            m_resume = CoEvWarusaInLocal::kGlow;
            return game->AnimeWait(CoEvWarusaInLocal::kFigure, false);
        case CoEvWarusaInLocal::kGlow: {
            // The figure may have moved during its animation, so its position is read before the
            // sprite is created again under the same id. The defaults repeat the place used in
            // kRise, in case the figure is not found.
            int x = 0;
            int y = -24;
            if (auto* place = CoEvWarusaInLocal::Place(*game, CoEvWarusaInLocal::kFigure)) {
                x = place->GetX();
                y = place->GetY();
            }
            game->CreateSpriteObjectAt(CoEvWarusaInLocal::kFigure, CoEvWarusaInLocal::kSheet, 1, x, y, 0x18);
            m_frame = 0;
            m_step = 0;
            m_resume = CoEvWarusaInLocal::kGlowEnd;
            continue;
        }
        case CoEvWarusaInLocal::kGlowEnd:
            if (m_frame < 60) {
                // The comparison uses the value before the increment, so the sound comes in the
                // 41st of the 60 frames.
                if (m_frame++ == 40) QXFramework::PlaySE(82);
                return true;
            }
            // The white flash runs on by itself (0x100) while the figure swells and rises.
            game->Flash(255, 255, 255, 0, 0x100 | CoEvWarusaInLocal::kFlashFrames, 0);
            m_frame = 0;
            m_resume = CoEvWarusaInLocal::kGrow;
            continue;
        case CoEvWarusaInLocal::kGrow:
            // Over 27 frames the scale grows by 6.75 and the figure moves up by 216 units.
            if (m_frame < CoEvWarusaInLocal::kFlashFrames) {
                ++m_frame;
                if (auto* sprite = CoEvWarusaInLocal::Sprite(*game, CoEvWarusaInLocal::kFigure)) sprite->AddScale(0.25f, 0.25f);
                if (auto* place = CoEvWarusaInLocal::Place(*game, CoEvWarusaInLocal::kFigure)) place->MoveY(-8);
                return true;
            }
            game->CreateSpriteObjectAt(CoEvWarusaInLocal::kFigure, 5, 3, 0, -18, 0x118);
            // 7.75 is what a scale of 1 reaches after growing by 6.75, so the new sprite takes
            // over at the size of the old one.
            if (auto* sprite = CoEvWarusaInLocal::Sprite(*game, CoEvWarusaInLocal::kFigure)) sprite->SetScale(7.75f, 7.75f);
            m_frame = 0;
            m_resume = CoEvWarusaInLocal::kShow;
            continue;
        case CoEvWarusaInLocal::kShow:
            if (m_frame < 30) {
                ++m_frame;
                return true;
            }
            QXFramework::PlaySE(47);
            game->Flash(0, 0, 0, 0, 0x100 | CoEvWarusaInLocal::kFlashFrames, 0);
            m_frame = 0;
            m_resume = CoEvWarusaInLocal::kShrink;
            continue;
        case CoEvWarusaInLocal::kShrink:
            // Undoes the growth exactly, 7.75 - 6.75 = 1, as steps of 0.25 add up in float without
            // rounding. The height is not mirrored: 27 steps of 1 take y from -18 to 9.
            if (m_frame < CoEvWarusaInLocal::kFlashFrames) {
                ++m_frame;
                if (auto* sprite = CoEvWarusaInLocal::Sprite(*game, CoEvWarusaInLocal::kFigure)) sprite->AddScale(-0.25f, -0.25f);
                if (auto* place = CoEvWarusaInLocal::Place(*game, CoEvWarusaInLocal::kFigure)) place->MoveY(1);
                return true;
            }
            // SetUpVillain stopped the earlier music; the new track waits until the figure is back
            // at scale 1.
            QXFramework::PlayBGM(29, 0);
            m_frame = 0;
            m_resume = CoEvWarusaInLocal::kWings;
            continue;
        case CoEvWarusaInLocal::kWings:
            if (m_frame < 60) {
                ++m_frame;
                return true;
            }
            QXFramework::PlaySE(129);
            game->CreateSpriteObjectAt(CoEvWarusaInLocal::kLeftWing, CoEvWarusaInLocal::kSheet, 8, -28, -20, 0x140E);
            game->CreateSpriteObjectAt(CoEvWarusaInLocal::kRightWing, CoEvWarusaInLocal::kSheet, 9, 28, -20, 0x140E);
            m_resume = CoEvWarusaInLocal::kWingsEnd;
            // The left wing stands for both, since they are created together with the same last
            // argument.
            return game->AnimeWait(CoEvWarusaInLocal::kLeftWing, false);
        case CoEvWarusaInLocal::kWingsEnd: {
            auto at = [&](int id, int x, int y) -> std::array<int, 2> {
                if (auto* place = CoEvWarusaInLocal::Place(*game, id)) return {place->GetX(), place->GetY()};
                return {x, y};
            };
            // Both places are read before either wing is replaced. Each is then set 12 further
            // out, so wings that have not moved go from -28 and 28 to -40 and 40.
            const auto left = at(CoEvWarusaInLocal::kLeftWing, -28, -20);
            const auto right = at(CoEvWarusaInLocal::kRightWing, 28, -20);
            game->CreateSpriteObjectAt(CoEvWarusaInLocal::kLeftWing, CoEvWarusaInLocal::kSheet, 10, left[0] - 12, left[1], 0x101E);
            game->CreateSpriteObjectAt(CoEvWarusaInLocal::kRightWing, CoEvWarusaInLocal::kSheet, 11, right[0] + 12, right[1], 0x101E);
            m_frame = 0;
            m_resume = CoEvWarusaInLocal::kSpread;
            continue;
        }
        case CoEvWarusaInLocal::kSpread:
            // 80 frames of 3 units carry each wing down by 240.
            if (m_frame < 80) {
                ++m_frame;
                for (int id : {CoEvWarusaInLocal::kLeftWing, CoEvWarusaInLocal::kRightWing})
                    if (auto* place = CoEvWarusaInLocal::Place(*game, id)) place->MoveY(3);
                return true;
            }
            m_resume = CoEvWarusaInLocal::kLine;
            Game::MsgBoss(*game, 279, 0);
            // Returns true regardless of MsgBoss, so kLine cannot run in the same call that starts
            // the message.
            return true;
        case CoEvWarusaInLocal::kLine:
            QXFramework::PlaySE(31);
            if (QXFramework::Main* main = game->GetMain())
                if (auto figure = game->GetObject(CoEvWarusaInLocal::kFigure)) main->SetObjectPriority(figure, 11);
            m_frame = 0;
            m_resume = CoEvWarusaInLocal::kLeave;
            continue;
        case CoEvWarusaInLocal::kLeave:
            // The map is shifted by 66 units in all, 6 in each of 11 frames.
            if (m_frame < 11) {
                ++m_frame;
                if (QXFramework::Main* main = game->GetMain())
                    if (auto map = main->GetFieldMap()) map->MoveY(6);
                // m_frame has already been raised, so the figure disappears in the tenth frame,
                // one before the map stops.
                if (m_frame == 10)
                    if (auto figure = game->GetObject(CoEvWarusaInLocal::kFigure)) figure->SetVisible(0);
                return true;
            }
            m_resume = CoEvWarusaInLocal::kReady;
            continue;
        case CoEvWarusaInLocal::kReady:
            ReadyVillain();
            m_resume = kFinished;
            return false;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
