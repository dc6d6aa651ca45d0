/*
 * Resolves a fighter's pose from its statuses and square, shows its piece or sprite, and then lays
 * its state on top: visibility, tint, translucency and draw priority. operator() fills m_param,
 * m_x, m_y and the resolved animation first, because ShowPlayer and ShowMonster read them. They
 * leave the shown object in m_object, which the rest of operator() works on. The coroutine
 * suspends only with kPlayOnceWait, and its second call then finishes it.
 */
#include "game/pieces/CoPlayerObject.h"

#include "foundation/records/EnemyParam.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "graphics_core/2d/BG_CellAnime.h"
#include "graphics/board/FieldMap.h"
#include "graphics/board/FieldPlayer.h"
#include "framework/display/S2DObject.h"

namespace Game {

namespace CoPlayerObjectLocal {

constexpr int kPieceModeFromCache = 2;
constexpr int kPiecePriority = 10;
constexpr int kActingPriority = 9;
constexpr int kMonsterPriority = 315;
// Script ids: a monster's sprite is 46 above its fighter number, the story bosses share one, and
// the mark of a player under the lone-wolf flag.
constexpr int kMonsterIdBase = 46;
constexpr int kBossId = 104;
constexpr int kMarkId = 5;
constexpr int kMarkSpriteList = 2;
constexpr int kMonsterSpriteList = 5;
constexpr unsigned kMarkFlag = 0x2;
constexpr int kFirstShownMap = 4;
constexpr std::uint32_t kDrawAttrPlayOnce = 0x400;
constexpr std::uint32_t kDrawAttrLoop = 0x10;
constexpr std::uint32_t kDrawAttrHalf = 0x800;

// The map a fighter's square is compared with: the board map's number from map 4 up, else 0.
int DisplayedMap() {
    // With map 2 loaded this gives 0, with map 7 it gives 7.
    return LoadedMapId >= kFirstShownMap ? LoadedMapId : 0;
}

// The kind of a square of the shown board map; 0 without a map.
int SquareKindAt(QXFramework::Main* main, unsigned cx, unsigned cy) {
    if (!main) return 0;
    auto map = std::dynamic_pointer_cast<QX2D::FieldMap>(main->GetFieldMap());
    if (!map || !map->GetGroundBG()) return 0;
    return map->GetGroundBG()->GetMapCell(std::int32_t(cx), std::int32_t(cy));
}

// What ShowMonster draws for a boss: the sprite list and sequence, with dy added to the square's
// y. hidden asks for the boss sprite to be made invisible and counts even though list is -1.
struct BossLook {
    int list = -1;
    int sequence = 0;
    int dy = 0;
    bool hidden = false;
};

// The look of a story boss by its monster number at the story's event; list -1 when the boss is
// not a story boss at this point.
BossLook StoryBossLook(unsigned type, int variant, int event) {
    // variant is 1 for pose 12, 2 for the damage pose and 0 for other poses. An event not listed
    // for a type breaks out to the empty look, so the monster keeps its own sprite.
    switch (type) {
    case 180:
        if (LoadedMapId == 15 && variant == 0) return {5, 14};
        break;
    case 168:
        if (event == 1) return {8, 3, -56};
        if (event == 2) return {8, variant};
        break;
    case 169:
        return {9, variant};
    case 174:
        return {9, 0};
    case 170:
    case 172:
        if (event == 1) return {-1, 0, 0, true};
        if (event == 2) return {9, variant};
        break;
    case 171:
        if (event == 1) return {-1, 0, 0, true};
        if (event == 2) return {8, variant};
        break;
    case 178:
        if (event == 11) return {-1, 0, 0, true};
        // Sequences 3 to 5: the damage pose, variant 2, gives 5.
        if (event == 12) return {9, variant + 3};
        break;
    default:
        break;
    }
    return {};
}

} // namespace CoPlayerObjectLocal

CoPlayerObject::CoPlayerObject(int fighter, int animation, int flags)
    : fighter(fighter), animation(animation), flags(flags) {}

int CoPlayerObject::PoseFor(const GameWork::Param& param, bool isPlayer, int playerEscape, int squareKind,
                            int animation, int flags) {
    // Poses other than the ordinary one pass through untouched, including negative ones, which
    // ShowPlayer handles on its own.
    if (animation != kOrdinaryPose || (flags & kKeepAnimation)) return animation;
    int pose = animation;
    const auto& status = param.status;
    // Later lines override earlier ones, so the last match wins: status[3] with status[1] gives
    // 12, and status[0] gives 25 whatever else is set.
    if (status[3]) pose = 10;
    if (status[24]) pose = 11;
    if (status[28]) pose = 11;
    if (status[1]) pose = 12;
    if (squareKind == 13 || squareKind == 36) pose = 5;
    if (status[23] && isPlayer && playerEscape == 0) pose = 13;
    if (status[0]) pose = 25;
    return pose;
}

std::uint32_t CoPlayerObject::TintFor(const GameWork::Param& param) {
    // status[18] suppresses both tints; without it status[9] wins over status[8].
    if (param.status[18] == 0) {
        if (param.status[9]) return 0xff6060ffu;
        if (param.status[8]) return 0xff60ff60u;
    }
    return 0xffffffffu;
}

bool CoPlayerObject::operator()(QXFramework::Behaviour::Ptr self) {
    if (m_resume != kStart) {
        // The end of the played-once animation has been waited for.
        if (fighter >= 4 && !m_wasVisible && m_object) m_object->SetVisible(0);
        return Finish();
    }
    if (fighter < 0 || fighter > kLastFighter || !self) return Finish();
    m_param = GetFighterParams(fighter).second;
    if (!m_param) return Finish();
    if (fighter >= 4) {
        // Has to be read before ShowMonster, which may create a sprite under this id. No object
        // yet counts as visible, so a newly made monster is not hidden after its animation.
        auto existing = self->GetObject(fighter + CoPlayerObjectLocal::kMonsterIdBase);
        m_wasVisible = !existing || existing->GetVisible() != 0;
    }
    m_x = SquareX(m_param->cx);
    m_y = SquareY(m_param->cy);
    const bool onShownMap = m_param->map == CoPlayerObjectLocal::DisplayedMap();
    const int kind = onShownMap ? CoPlayerObjectLocal::SquareKindAt(self->GetMain(), m_param->cx, m_param->cy) : 0;
    const int escape = fighter < 4 ? GameWork::GetPlayerParam(fighter).escape : 0;
    // The resolved pose replaces the member, so the sequence choice and the priority tests below
    // see it instead of the requested one.
    animation = PoseFor(*m_param, fighter < 4, escape, kind, animation, flags);
    // Square (10, 5) normally lies at (92, 4); this status moves the fighter to (76, 16).
    if (m_param->status[23]) {
        m_x -= 16;
        m_y += 12;
    }
    const bool shown = fighter < 4 ? ShowPlayer(*self) : ShowMonster(*self);
    if (!shown || !m_object) return Finish();

    QXFramework::Main* main = self->GetMain();
    if (m_param->map != LoadedMapId) m_object->SetVisible(0);
    if (auto drawn = std::dynamic_pointer_cast<QXFramework::Object2DBase>(m_object))
        drawn->SetColor(TintFor(*m_param));
    if (m_param->status[27]) {
        if (auto piece = std::dynamic_pointer_cast<QX2D::FieldPlayer>(m_object))
            piece->translucent = true;
        else if (auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(m_object))
            sprite->SetAttr(sprite->GetAttr() | CoPlayerObjectLocal::kDrawAttrHalf);
    }

    // Draw priority.
    if (main) {
        // The rules run in order: assignments replace what came before, subtractions lower it. An
        // acting player at 9 with escape set ends at 7, but hp 0 without status[0] forces 2 over
        // everything, flags included.
        int priority = main->GetObjectPriority(m_object);
        if (fighter == GameWork::World().currentPlayer) priority = CoPlayerObjectLocal::kActingPriority;
        if (animation == 19 || (animation >= 22 && animation <= 24)) priority = 2;
        if (animation == 9) priority = 3;
        if (animation == 13) priority -= 2;
        if (fighter < 4 && escape != 0) priority -= 2;
        if (flags & kPriority2) priority = 2;
        if (flags & kPriority1) priority = 1;
        if (m_param->hp == 0 && m_param->status[0] == 0) priority = 2;
        main->SetObjectPriority(m_object, priority);
    }

    // A monster outside pose 12 and the damage pose ends here, so the play-once flags have no
    // effect on it.
    if (fighter >= 4 && m_variant == 0) return Finish();
    if (flags & (kPlayOnceWait | kPlayOnce)) {
        if (auto piece = std::dynamic_pointer_cast<QX2D::FieldPlayer>(m_object)) {
            // A new piece asked for a sequence its character lacks (the doll has fewer) plays
            // nothing: there is no end to wait for.
            if (!piece->Player()) return Finish();
            piece->Player()->loop = false;
        } else if (auto sprite = std::dynamic_pointer_cast<QXFramework::S2DObject>(m_object)) {
            sprite->SetAttr((sprite->GetAttr() & ~CoPlayerObjectLocal::kDrawAttrLoop) | CoPlayerObjectLocal::kDrawAttrPlayOnce);
        }
    }
    // With both flags given, this one wins: the animation plays once and nothing waits for it.
    if (flags & kPlayOnce) return Finish();
    if (!(flags & kPlayOnceWait)) return Finish();
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    // Set before AnimeWait so that the next call takes the branch at the top. When AnimeWait
    // returns false, the coroutine ends at once.
    m_resume = 1;
    if (game && game->AnimeWait(fighter < 4 ? fighter : m_waitId, fighter < 4)) return true;
    return Finish();
}

bool CoPlayerObject::ShowPlayer(QXFramework::Behaviour& self) {
    QXFramework::Main* main = self.GetMain();
    if (!main) return false;
    GameWork::PlayerParam& player = GameWork::GetPlayerParam(fighter);
    auto piece = std::dynamic_pointer_cast<QX2D::FieldPlayer>(main->GetObject(fighter));
    // A negative animation leaves the piece's position and pose alone and hands it to operator()
    // for tint and priority.
    if (animation < 0) {
        m_object = piece;
        return piece != nullptr;
    }
    if (!piece || piece->Character() != std::int32_t(m_param->type)) {
        // The old piece goes first, because the new one takes the same number as its id.
        if (piece) main->RemoveMainObject(fighter);
        piece =
            QX2D::FieldPlayer::Create(std::int32_t(m_param->type), CoPlayerObjectLocal::kPieceModeFromCache, player.paletteIndex);
        // A character whose sets are not in the cache yet is loaded now.
        if (!piece) piece = QX2D::FieldPlayer::Create(std::int32_t(m_param->type), 0, player.paletteIndex);
        if (!piece) return false;
        main->AddMainObject(piece, fighter, CoPlayerObjectLocal::kPiecePriority);
    } else {
        // A reused piece still carries the last call's state. operator() sets translucent but does
        // not clear it, and lowers the priority from its current value: without the reset to 10, a
        // waiting player with escape set would go 8, 6, 4 over three calls.
        piece->SetDrawParam(true);
        piece->translucent = false;
        piece->SetScale(1.0f, 1.0f);
        main->SetObjectPriority(piece, CoPlayerObjectLocal::kPiecePriority);
    }
    piece->SetPosition(m_x, m_y);
    piece->Play(animation, !(flags & (kPlayOnceWait | kPlayOnce)));
    piece->SetVisible(1);
    if (auto* game = dynamic_cast<GameBehaviour*>(&self)) Makers::setPlayerPieceState(*game, fighter);
    // Comes after SetVisible(1) to have the last word. In battle, poses 0 to 7 are hidden while
    // the damage pose 22 stays visible; ufo hides the piece in any pose.
    if ((player.battle != 0 && animation < 8) || player.ufo != 0) piece->SetVisible(0);
    m_object = piece;

    // A piece hidden above gets no mark. The mark's priority is the piece's ORed with 0x30, so 10
    // gives 58.
    if ((player.flg & CoPlayerObjectLocal::kMarkFlag) && m_param->map == LoadedMapId && piece->GetVisible() != 0) {
        const int sequence = animation == 0 ? 13 : animation == 2 ? 12 : animation == 3 ? 14 : 11;
        if (auto mark = self.CreateSpriteObjectAt(CoPlayerObjectLocal::kMarkId, CoPlayerObjectLocal::kMarkSpriteList, sequence, m_x, m_y, 0x10))
            main->SetObjectPriority(mark, main->GetObjectPriority(piece) | 0x30);
    }
    return true;
}

bool CoPlayerObject::ShowMonster(QXFramework::Behaviour& self) {
    QXFramework::Main* main = self.GetMain();
    if (!main) return false;
    const GameWork::EnemyParam& enemy = GameWork::GetEnemy(fighter - 4);
    m_variant = animation == 12 ? 1 : animation == kDamagePose ? 2 : 0;
    const int lists = int(self.SpriteAnimeCount());
    m_waitId = fighter + CoPlayerObjectLocal::kMonsterIdBase;
    if ((enemy.rank == 1 || enemy.rank == 2) && m_param->status[0] == 0 && lists > CoPlayerObjectLocal::kMonsterSpriteList) {
        // Three sequences per rank: rank 1 uses 0 to 2 and rank 2 uses 3 to 5, so rank 2 in the
        // damage pose gives 2 + 6 - 3 = 5.
        if (auto sprite = self.CreateSpriteObjectAt(m_waitId, CoPlayerObjectLocal::kMonsterSpriteList,
                                                    m_variant + enemy.rank * 3 - 3, m_x, m_y, 0x10))
            main->SetObjectPriority(sprite, CoPlayerObjectLocal::kMonsterPriority);
    }
    const CoPlayerObjectLocal::BossLook boss = CoPlayerObjectLocal::StoryBossLook(m_param->type, m_variant, GameWork::World().turn.event);
    if (m_param->type == 178 && GameWork::World().turn.event == 12)
        if (auto gate = self.GetObject(117)) gate->SetVisible(0);
    if (boss.list >= 0 || boss.hidden) {
        // The boss id replaces the monster's own, so the lookup below and the wait for the
        // animation go by the boss sprite.
        m_waitId = CoPlayerObjectLocal::kBossId;
        if (boss.hidden) {
            if (auto shown = self.GetObject(CoPlayerObjectLocal::kBossId)) shown->SetVisible(0);
        } else if (boss.list < lists) {
            if (auto sprite =
                    self.CreateSpriteObjectAt(CoPlayerObjectLocal::kBossId, boss.list, boss.sequence, m_x, m_y + boss.dy, 0x10))
                main->SetObjectPriority(sprite, CoPlayerObjectLocal::kMonsterPriority);
        }
    }
    // Looked up by id, so a sprite left by an earlier call is found even when none was created
    // above; false means there is none.
    m_object = self.GetObject(m_waitId);
    return m_object != nullptr;
}

bool PlayerObject(QXFramework::Behaviour& behaviour, int fighter, int animation, int flags) {
    auto co = GameBehaviour::MakeCo<CoPlayerObject>(fighter, animation, flags);
    // shared_from_this needs a behaviour that is already owned by a shared_ptr.
    return behaviour.GetCoroutines().Call(co, behaviour.shared_from_this());
}

} // namespace Game
