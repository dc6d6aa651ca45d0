/*
 * Runs the boss's entrance as a resumable state machine: a call of operator() carries on at
 * m_resume, a true return gives the frame back, and `continue` enters the next state within the
 * same call. SetUpBoss first rebuilds the boss's record and picks its square. With a non-zero
 * entrance the area's scene or the villain's speech follows, and AfterAreaScene then settles
 * square, music and kind. Both routes meet in the common frame, which loads the map, fades in,
 * presents the boss and fades out. The boss's record, TURN and the two globals live outside the
 * object, so changes to them outlast the scene.
 */
#include "game/story/CoBossIn.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/message/CoMsgBoss.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "game/rules/FinalBoss.h"
#include "game/story/AreaScenes.h"
#include "game/story/BossInMakers.h"
#include "game/story/BossSquareTable.h"
#include "game/story/BsPolyObject.h"
#include "game/story/CoBossAnm.h"
#include "game/story/CoVlBossIn.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "kernel/graphics/Graphics.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

namespace Game {

// Zero from SetUpBoss until the scene ends, then 1 when the boss count stood at 1, otherwise 2 for
// a non-zero entrance and 0 for entrance 0. The flight to the top floor in story 9 writes 2
// directly.
int BossInResult = 0;
// Music of the common frame. It is a global because an area scene may choose it too, as DarkIn
// does for story 7.
int BossInBgmNo = 29;

namespace CoBossInLocal {

// Values of m_resume, numbered on from the base class's kStart. kWaiting stands outside the
// sequence: Wait enters it and m_next says where it leaves.
enum Step : int {
    kStart = QXFramework::Behaviour::Co::kStart,
    kSetUp,
    kSceneEnded,
    kVillainShown,
    kVillainFadedIn,
    kVillainSpoke,
    kVillainFadedOut,
    kCommon,
    kCommonShown,
    kCommonFadedIn,
    kArrived,
    kSpoke,
    kTakenOver,
    kTitled,
    kFadedOut,
    kWaiting,
};

constexpr int kBossSprite = 104;
constexpr int kFadeFrames = 32;
constexpr int kDefaultBgm = 29;
constexpr std::uint32_t kBgmFade = 30;
constexpr int kBossSpriteList = 5;
constexpr int kBossSequence = 3;

// Shared by all instances and kept after a scene ends, until SetPolyHolder replaces it or is given
// null.
std::shared_ptr<CoBossIn::BsPolyObject> PolyHeld;

GameWork::Param& BossSlot() {
    return GameWork::World().enemies[kBossRecord].m_param.p;
}

// Moves the record but not the view; the common frame moves the view afterwards from the same
// fields.
void PlaceBoss(const BossSquare& square) {
    GameWork::Param& p = BossSlot();
    p.map = square.map;
    p.cx = static_cast<unsigned>(square.column);
    p.cy = static_cast<unsigned>(square.row);
}

// A story boss of its own: its name, monster type and rank.
void NameBoss(TextID name, unsigned type, int rank) {
    // Overrides the general name, type and rank that SetUpBoss gave, so it has to run after it.
    // Areas that don't call this keep the general ones.
    GameWork::EnemyParam& slot = GameWork::World().enemies[kBossRecord].m_param;
    slot.p.name = GetText(name);
    slot.p.type = type;
    slot.rank = rank;
}

// A missing sprite is skipped, so this may be called whether or not the boss's sprite exists.
void HideBossSprite(QXFramework::Behaviour& self) {
    if (auto sprite = self.GetObject(kBossSprite)) sprite->SetVisible(0);
}

} // namespace CoBossInLocal

// boss points into the world record and is not owned; writes through it and through BossSlot()
// reach the same Param.
CoBossIn::CoBossIn(int entrance) : entrance(entrance), boss(&CoBossInLocal::BossSlot()) {}

void CoBossIn::SetPolyHolder(std::shared_ptr<BsPolyObject> poly) {
    CoBossInLocal::PolyHeld = std::move(poly);
}

const std::shared_ptr<CoBossIn::BsPolyObject>& CoBossIn::PolyHolder() {
    return CoBossInLocal::PolyHeld;
}

void CoBossIn::SetPolyFromSprite(const QXFramework::Behaviour& behaviour) {
    // With nothing held there is no picture to fill, and the call does nothing.
    if (BsPolyObject* held = CoBossInLocal::PolyHeld.get()) SetPolyFromSprite(behaviour, *held);
}

void CoBossIn::SetPolyFromSprite(const QXFramework::Behaviour& behaviour, BsPolyObject& picture) {
    BsPolyObject* poly = &picture;
    const int w = static_cast<int>(Kernel::Graphics::ScreenWidth) / 2;
    const int h = static_cast<int>(Kernel::Graphics::ScreenHeight) / 2;
    // The corners run top left, bottom left, top right, bottom right, and the texture coordinates
    // below must keep that order. The picture is 124 wide and 117 high and not quite centred: 64
    // to the left of the middle and 60 to the right, 84 above and 33 below.
    const float xs[4] = {float(w - 64), float(w - 64), float(w + 60), float(w + 60)};
    const float ys[4] = {float(h - 84), float(h + 33), float(h - 84), float(h + 33)};
    for (std::size_t k = 0; k < 4; ++k) {
        poly->vertices[k].x = xs[k];
        poly->vertices[k].y = ys[k];
    }
    const auto& lists = behaviour.GetSpriteAnimes();
    const QX2D::SpriteAnime* anime =
        lists.size() > std::size_t(CoBossInLocal::kBossSpriteList) ? lists[std::size_t(CoBossInLocal::kBossSpriteList)].get() : nullptr;
    // The picture comes from frame 0 of the boss's sequence: its group, that group's first sprite,
    // then that sprite's part. Each index is checked before use, since the data is loaded and may
    // lack any of them.
    const QX2D::SpriteAnime::Sequence* first = anime ? anime->GetSequenceFrame(CoBossInLocal::kBossSequence, 0) : nullptr;
    // Without the boss's sprites the picture keeps its place and draws untextured.
    if (first && first->group < anime->groups.size() && !anime->groups[first->group].empty()) {
        const std::uint32_t spriteIndex = anime->groups[first->group].front();
        if (spriteIndex < anime->sprites.size() && anime->sprites[spriteIndex].part < anime->parts.size()) {
            const std::uint32_t part = anime->sprites[spriteIndex].part;
            const QX2D::SpriteAnime::Parts& cell = anime->parts[part];
            const float us[4] = {cell.uLeft, cell.uLeft, cell.uRight, cell.uRight};
            const float vs[4] = {cell.vTop, cell.vBottom, cell.vTop, cell.vBottom};
            for (std::size_t k = 0; k < 4; ++k) {
                poly->vertices[k].u = us[k];
                poly->vertices[k].v = vs[k];
            }
            poly->texture = anime->texture ? anime->texture->texture : nullptr;
            // Cleared first so that a palette from an earlier fill doesn't stay when the new part
            // has none.
            poly->paletteTexture = nullptr;
            poly->paletteRow = 0;
            if (anime->texture && part < anime->partsColor.size()) {
                const QX2D::SpriteAnime::PartsColor& colour = anime->partsColor[part];
                // Summed in 64 bits so that a negative or large sum is caught by the range test
                // instead of wrapping. With a base of 4 and a colour palette of 2, entry 6 is used
                // if the texture has at least 7 palettes.
                const std::int64_t palette = std::int64_t(anime->paletteBase) + colour.palette;
                if (palette >= 0 && palette < std::int64_t(anime->texture->palettes.size()))
                    poly->paletteTexture = anime->texture->palettes[std::size_t(palette)];
                poly->paletteRow = std::int32_t(std::int64_t(colour.row) + anime->paletteRowBase);
            }
        }
    }
    poly->Upload();
}

void CoBossIn::DrawAbility() {
    const std::uint32_t draw = CRandom::Rand();
    // The mask keeps the low five bits, giving an index from 0 to 31: a draw of 77 picks entry 13.
    // One random number is used per call, whatever the area.
    GameWork::World().ability = BossAbilityTable[draw & 31u];
}

void CoBossIn::SetUpBoss(GameBehaviour& game) {
    GameWork::WorldRecord& world = GameWork::World();
    BossInResult = 0;
    result = 0;
    // The marks clear the boss slot and its numbers are rebuilt from the players; the boss keeps its
    // square until a village is drawn.
    const int map = boss->map;
    // Read before UpdateBattleMarks, which clears the slot, and written back after BuildDeusStats.
    const unsigned cx = boss->cx, cy = boss->cy;
    game.SetMapPosition(static_cast<int>(cx), static_cast<int>(cy));
    GameBehaviour::UpdateBattleMarks(-1);
    BuildDeusStats();
    boss->map = map;
    boss->cx = cx;
    boss->cy = cy;

    GameWork::EnemyParam& slot = world.enemies[kBossRecord].m_param;
    slot.p.name = GetText(2607);
    slot.rank = 2;
    slot.p.type = 180;
    slot.p.m_atk_n = 10;
    world.turn.boss = 0;
    world.turn.bs_cnt += 1;
    // Needs the level, so it comes after the rebuild: level 15 gives 30000.
    slot.p.money = static_cast<int>(slot.p.lv) * 2000;
    slot.p.status[29] = -1;
    CalcFighterParam(kBossFighter);
    // Story 6 replaces the rank of 2, and AfterAreaScene leaves this 6 in place because it doesn't
    // rename the boss there.
    if (world.turn.story == 6) slot.rank = 6;

    DrawAbility();

    // Stays -1 when no village is drawn, that is from story 10 on or with no area open; BossAnm is
    // handed the value as it is.
    village = -1;
    const int story = world.turn.story;
    if (story < 10) {
        const int open = std::clamp(static_cast<int>(AreaFirstVillage), 0, GameWork::WorldRecord::kVillageCount);
        // The draw is made even with no area open, so that every machine stays in step; then no village
        // is chosen and the boss keeps its square.
        std::uint32_t draw = CRandom::Rand();
        if (open > 0) {
            int drawn = static_cast<int>(draw % static_cast<std::uint32_t>(open));
            // The area's first appearance puts the boss on its own continent; when none of the open
            // villages lies there the first draw stands rather than drawing for ever.
            bool any = false;
            // Scans the same range the draw covers, so a hit here proves that the loop below can
            // find a village. Continents count from 0 and stories from 1: story 3 looks for
            // continent 2.
            for (int k = 0; k < open && !any; ++k)
                any = static_cast<int>(world.villages[k].continent) == story - 1;
            if (world.turn.bs_cnt == 1 && any) {
                // Redraws use a varying count of random numbers, so machines stay in step only if
                // story, boss count and villages agree on them.
                while (static_cast<int>(world.villages[drawn].continent) != story - 1) {
                    draw = CRandom::Rand();
                    drawn = static_cast<int>(draw % static_cast<std::uint32_t>(open));
                }
            }
            village = drawn;
            CoBossInLocal::PlaceBoss({0, static_cast<int>(world.villages[drawn].cx), static_cast<int>(world.villages[drawn].cy)});
        }
    }
    // These defaults hold for entrance 0, which never reaches AfterAreaScene.
    kind = kOrdinary;
    message = kNoMessage;
}

bool CoBossIn::Wait(int frames, int next) {
    // The call that starts the wait already gives up one frame, hence the minus one. Wait(120)
    // stores 119; kWaiting then returns true 119 times, making 120 frames in all, and the call
    // after that goes on to next.
    frame = frames - 1;
    m_next = next;
    m_resume = CoBossInLocal::kWaiting;
    return true;
}

// Starts the area's scene; false when the area has none (or the scene ended at once).
bool CoBossIn::StartAreaScene(GameBehaviour& game) {
    GameWork::TURN& turn = GameWork::World().turn;
    switch (turn.story) {
    case 2:
        return JsonIn(game);
    case 3:
        return PyramidIn(game);
    case 4:
        return WhaleIn(game);
    case 6:
        return SkyCastleIn(game);
    case 7:
        return DarkIn(game);
    case 9:
        // The event was already advanced by kSetUp. AfterAreaScene leaves 11 after level 0 and 21
        // after level 1, so the next entrance finds 12 and then 22; the second number of each pair
        // allows for one more step in between.
        if (turn.event == 22 || turn.event == 23) return BubbleUp(game, 2);
        if (turn.event == 12 || turn.event == 13) return BubbleUp(game, 1);
        if (turn.event == 2 || turn.event == 3) return BubbleUp(game, 0);
        if (turn.event == 1) return BubbleIn(game);
        return false;
    case 10:
        return HellIn(game);
    default:
        return false;
    }
}

// The boss slot after the area's scene, and how the common frame goes on.
void CoBossIn::AfterAreaScene() {
    GameWork::WorldRecord& world = GameWork::World();
    GameWork::TURN& turn = world.turn;
    GameWork::Param& p = CoBossInLocal::BossSlot();
    switch (turn.story) {
    case 1:
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[0]);
        // The one area here that sets a message; the others leave kNoMessage, and kArrived then
        // passes straight on.
        message = 269;
        kind = kArrival;
        BossInBgmNo = CoBossInLocal::kDefaultBgm;
        break;
    case 2:
        CoBossInLocal::NameBoss(2608, 168, 3);
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[1]);
        p.status[0] = 1;
        kind = kShown;
        BossInBgmNo = 5;
        break;
    case 3:
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[2]);
        kind = kArrival;
        BossInBgmNo = CoBossInLocal::kDefaultBgm;
        break;
    case 4:
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[3]);
        kind = kArrival;
        BossInBgmNo = CoBossInLocal::kDefaultBgm;
        break;
    case 5:
        CoBossInLocal::NameBoss(2610, 170, 3);
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[4]);
        p.status[0] = 1;
        kind = kShown;
        BossInBgmNo = 8;
        break;
    case 6:
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[5]);
        // A second increment on top of SetUpBoss's: a count of 0 becomes 2 here, so the test for 1
        // in kSpoke fails, VlBossIn is not played and result stays 2.
        turn.bs_cnt += 1;
        kind = kShown;
        BossInBgmNo = 10;
        break;
    case 7:
        // The music is DarkIn's.
        CoBossInLocal::NameBoss(2611, 171, 3);
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[6]);
        p.status[0] = 1;
        kind = kShown;
        break;
    case 8:
        CoBossInLocal::NameBoss(2612, 172, 3);
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[7]);
        p.status[0] = 1;
        kind = kShown;
        BossInBgmNo = 13;
        break;
    case 9:
        BossInBgmNo = CoBossInLocal::kDefaultBgm;
        if (turn.event == 12 || turn.event == 13) {
            CoBossInLocal::PlaceBoss(BubbleFloorSquareTable[1]);
            // Records the floor reached, so that this branch isn't taken again at the next
            // entrance. kRisen still plays BossAnm but gets no title.
            turn.event = 21;
            kind = kRisen;
        } else if (turn.event == 2 || turn.event == 3) {
            CoBossInLocal::PlaceBoss(BubbleFloorSquareTable[0]);
            turn.event = 11;
            kind = kRisen;
        } else if (turn.event == 1) {
            CoBossInLocal::PlaceBoss(AreaBossSquareTable[8]);
            kind = kArrival;
        } else {
            kind = kOrdinary;
        }
        break;
    case 10:
        CoBossInLocal::NameBoss(2613, 174, 4);
        CoBossInLocal::PlaceBoss(AreaBossSquareTable[9]);
        kind = kShown;
        BossInBgmNo = 15;
        break;
    default:
        kind = kOrdinary;
        BossInBgmNo = CoBossInLocal::kDefaultBgm;
        break;
    }
}

bool CoBossIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        // Without a GameBehaviour nothing can be played; the scene ends before touching the boss
        // or the turn.
        m_resume = kFinished;
        return false;
    }
    GameWork::WorldRecord& world = GameWork::World();
    GameWork::TURN& turn = world.turn;
    for (;;) {
        switch (m_resume) {
        case kStart:
            // m_resume is set before anything that may yield, so that the next call goes on from
            // there and doesn't repeat this state. The sync stands ahead of SetUpBoss because that
            // draws random numbers.
            m_resume = CoBossInLocal::kSetUp;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;

        case CoBossInLocal::kSetUp:
            SetUpBoss(*game);
            if (entrance == 0) {
                m_resume = CoBossInLocal::kCommon;
                continue;
            }
            // Must come before the area's scene is chosen, since StartAreaScene and AfterAreaScene
            // test the advanced number.
            turn.event += 1;
            result = 2;
            if (turn.story == 5 || turn.story == 8) {
                // The villain speaks from his castle instead of a scene of the area.
                BossInBgmNo = CoBossInLocal::kDefaultBgm;
                game->ReadMap(0);
                game->SetMapPosition(66, 60);
                GameBehaviour::UpdateBattleMarks(-1);
                m_resume = CoBossInLocal::kVillainShown;
                if (InitSprite(*game)) return true;
                continue;
            }
            m_resume = CoBossInLocal::kSceneEnded;
            if (StartAreaScene(*game)) return true;
            continue;

        case CoBossInLocal::kVillainShown:
            CoBossInLocal::HideBossSprite(*game);
            game->FadeIn(CoBossInLocal::kFadeFrames);
            m_resume = CoBossInLocal::kVillainFadedIn;
            return true;

        case CoBossInLocal::kVillainFadedIn:
            QXFramework::PlayBGM(CoBossInLocal::kDefaultBgm, 0);
            MsgBoss(*game, turn.story == 5 ? 262 : 267, 0);
            m_resume = CoBossInLocal::kVillainSpoke;
            return true;

        case CoBossInLocal::kVillainSpoke:
            QXFramework::StopBGM(CoBossInLocal::kBgmFade);
            m_resume = CoBossInLocal::kSceneEnded;
            if (game->FadeOut(CoBossInLocal::kFadeFrames)) return true;
            continue;

        case CoBossInLocal::kSceneEnded:
            // Tested before AfterAreaScene, which has no branch for these events and would treat
            // the boss as an ordinary one.
            if (turn.story == 9 && (turn.event == 22 || turn.event == 23)) {
                // The boss fled to the top floor within its scene: no common frame.
                turn.event = 31;
                BossInResult = 2;
                m_resume = kFinished;
                return false;
            }
            AfterAreaScene();
            m_resume = CoBossInLocal::kCommon;
            continue;

        // ---- The common frame ----
        case CoBossInLocal::kCommon:
            // Comes after the boss's final square is known, because map and view are both taken
            // from its record. Story 10 skips this read and loads the viewing square's map below,
            // while the boss keeps its own square.
            if (turn.story != 10) game->ReadMap(boss->map);
            game->SetMapPosition(static_cast<int>(boss->cx), static_cast<int>(boss->cy));
            if (turn.story == 6) {
                boss->status[0] = 1;
                if (turn.event == 0)
                    game->SetMapPosition(static_cast<int>(world.villages[32].cx), static_cast<int>(world.villages[32].cy));
                else
                    game->SetMapPosition(static_cast<int>(boss->cx), static_cast<int>(boss->cy) - 3);
            }
            if (turn.story == 10) {
                game->ReadMap(HellViewSquare.map);
                game->SetMapPosition(HellViewSquare.column, HellViewSquare.row);
            }
            m_resume = CoBossInLocal::kCommonShown;
            if (InitSprite(*game)) return true;
            continue;

        case CoBossInLocal::kCommonShown:
            if (!(turn.story == 2 && turn.event == 1)) CoBossInLocal::HideBossSprite(*game);
            // Only a kShown boss keeps the area's music; any other kind, entrance 0 included, gets
            // the default.
            if (kind != kShown) BossInBgmNo = CoBossInLocal::kDefaultBgm;
            game->FadeIn(CoBossInLocal::kFadeFrames);
            m_resume = CoBossInLocal::kCommonFadedIn;
            return true;

        case CoBossInLocal::kCommonFadedIn:
            QXFramework::PlayBGM(BossInBgmNo, 0);
            // A shown boss has no arrival animation, so the view is simply held for 120 frames.
            if (kind == kShown) return Wait(120, CoBossInLocal::kArrived);
            m_resume = CoBossInLocal::kArrived;
            if (turn.story != 6 && BossAnm(*game, village, kind)) return true;
            continue;

        case CoBossInLocal::kWaiting:
            if (frame > 0) {
                --frame;
                return true;
            }
            m_resume = m_next;
            continue;

        case CoBossInLocal::kArrived:
            m_resume = CoBossInLocal::kSpoke;
            if (message != kNoMessage) {
                MsgBoss(*game, message, 3);
                return true;
            }
            continue;

        case CoBossInLocal::kSpoke:
            m_resume = CoBossInLocal::kTakenOver;
            // SetUpBoss has already counted this entrance, so 1 means the area's first. It
            // overrides the 2 of a non-zero entrance, even in story 10 where no takeover scene is
            // played.
            if (turn.bs_cnt == 1) {
                result = 1;
                if (turn.story != 10 && VlBossIn(*game, turn.story - 1)) return true;
            }
            continue;

        case CoBossInLocal::kTakenOver:
            m_resume = CoBossInLocal::kTitled;
            // Ordinary and risen bosses get no title and go directly to the fade-out.
            if (kind == kArrival || kind == kShown) {
                game->StartCo(Makers::dispSTitle());
                return true;
            }
            continue;

        case CoBossInLocal::kTitled:
            QXFramework::StopBGM(CoBossInLocal::kBgmFade);
            m_resume = CoBossInLocal::kFadedOut;
            if (game->FadeOut(CoBossInLocal::kFadeFrames)) return true;
            continue;

        case CoBossInLocal::kFadedOut:
            // Published only now, after the fade, so the global reads 0 while the scene is still
            // running.
            BossInResult = result;
            m_resume = kFinished;
            return false;

        default:
            m_resume = kFinished;
            return false;
        }
    }
}

// This and the scene methods below pass on the answer of AreaScenes: true makes kSetUp yield until
// the scene is over, false lets it go on to kSceneEnded in the same call.
bool CoBossIn::JsonIn(GameBehaviour& game) {
    return AreaScenes::JsonIn(game);
}

bool CoBossIn::PyramidIn(GameBehaviour& game) {
    return AreaScenes::PyramidIn(game);
}

bool CoBossIn::WhaleIn(GameBehaviour& game) {
    return AreaScenes::WhaleIn(game);
}

bool CoBossIn::BubbleIn(GameBehaviour& game) {
    return AreaScenes::BubbleIn(game);
}

bool CoBossIn::BubbleUp(GameBehaviour& game, int level) {
    return AreaScenes::BubbleUp(game, level);
}

bool CoBossIn::SkyCastleIn(GameBehaviour& game) {
    return AreaScenes::SkyCastleIn(game);
}

bool CoBossIn::DarkIn(GameBehaviour& game) {
    return AreaScenes::DarkIn(game);
}

bool CoBossIn::HellIn(GameBehaviour& game) {
    return AreaScenes::HellIn(game);
}

bool CoBossIn::BossAnm(GameBehaviour& game, int village, int kind) {
    return game.StartCo(Makers::bossAnm(village, kind));
}

// Takes the continent counted from 0, so the caller passes the story number minus one.
bool CoBossIn::VlBossIn(GameBehaviour& game, int continent) {
    return game.StartCo(Makers::vlBossIn(continent));
}

} // namespace Game
