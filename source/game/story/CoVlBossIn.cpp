/*
 * Tours the villages of one continent before a boss speaks, as a resumable step machine that
 * returns true to wait and false when finished. After the sync and the darkening, kNextVillage and
 * kScrolled alternate, sharing villageCounter, until no village matches. The field then brightens,
 * the view scrolls back and the line chosen by LineFor is shown. The current story number selects
 * that line and a few special cases.
 */
#include "game/story/CoVlBossIn.h"

#include "foundation/records/WorldRecord.h"
#include "game/map/BoardMap.h"
#include "game/message/CoMsgBoss.h"
#include "game/rules/FinalBoss.h"
#include "game/script/GameBehaviour.h"
#include "game/story/BossInMakers.h"
#include "graphics/board/FieldMap.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"

namespace Game {

namespace CoVlBossInLocal {

enum Step : int {
    kStart = QXFramework::Behaviour::Co::kStart,
    kSynced,
    kDarkened,
    kNextVillage,
    kScrolled,
    kBrightened,
    kBack,
    kSpoke,
};

constexpr int kDarkFrames = 3;
constexpr int kScrollSpeed = 12;
constexpr unsigned kHeldByMonsters = 5;
// Area 6's scroll back goes to this village rather than to the boss.
constexpr int kSkyVillage = 36;

// A square is 24 pixels wide. The cast comes before the subtraction so that small columns give a
// negative position instead of wrapping: column 0 gives -148, column 10 gives 92.
int ScrollX(unsigned cx) {
    return 24 * static_cast<int>(cx) - 148;
}
int ScrollY(unsigned cy) {
    return 24 * static_cast<int>(cy) - 108;
}

} // namespace CoVlBossInLocal

// The boss is held as a pointer into the world record, so the scroll back uses the position stored
// there at that moment, not the one at construction.
CoVlBossIn::CoVlBossIn(int continent)
    : continent(continent), boss(&GameWork::World().enemies[kBossRecord].m_param.p) {}

CoVlBossIn::Line CoVlBossIn::LineFor(int story) {
    switch (story) {
    case 1: return {258, 1};
    case 2: return {280, 1};
    case 3: return {281, 0};
    case 4: return {285, 3};
    case 5: return {261, 3};
    case 6: return {263, 3};
    case 7: return {264, 3};
    case 8: return {266, 0};
    case 9: return {268, 0};
    // A negative text number means no line; kBack then goes straight on without a message.
    default: return {-1, 0};
    }
}

bool CoVlBossIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    if (!game) {
        m_resume = kFinished;
        return false;
    }
    GameWork::WorldRecord& world = GameWork::World();
    for (;;) {
        switch (m_resume) {
        case kStart:
            m_resume = CoVlBossInLocal::kSynced;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;

        case CoVlBossInLocal::kSynced:
            villageCounter = 0;
            // Taken when FieldDarken does not suspend, which leaves the clouds alone. Only a
            // darkening that suspends is followed by kDarkened.
            m_resume = CoVlBossInLocal::kNextVillage;
            if (game->FieldDarken(CoVlBossInLocal::kDarkFrames)) {
                m_resume = CoVlBossInLocal::kDarkened;
                return true;
            }
            continue;

        case CoVlBossInLocal::kDarkened:
            if (QX2D::FieldMap* map = LoadedFieldMap(game->GetMain())) map->DisableCloud();
            m_resume = CoVlBossInLocal::kNextVillage;
            continue;

        case CoVlBossInLocal::kNextVillage:
            while (villageCounter < GameWork::WorldRecord::kVillageCount) {
                const GameWork::VILLAGE& v = world.villages[villageCounter];
                // The counter stays on the matching village, because kScrolled reads the same
                // entry after the scroll and only then moves past it. Advancing it here would
                // start bsMuraderon at the wrong square.
                if (static_cast<int>(v.continent) == continent && v.owner < CoVlBossInLocal::kHeldByMonsters) {
                    game->ScrollBG(CoVlBossInLocal::ScrollX(v.cx), CoVlBossInLocal::ScrollY(v.cy), CoVlBossInLocal::kScrollSpeed);
                    m_resume = CoVlBossInLocal::kScrolled;
                    return true;
                }
                ++villageCounter;
            }
            // Also reached at once when the continent has no matching village, so the field is
            // brightened again in either case.
            m_resume = CoVlBossInLocal::kBrightened;
            if (game->FieldBrighten(CoVlBossInLocal::kDarkFrames)) return true;
            continue;

        case CoVlBossInLocal::kScrolled: {
            const GameWork::VILLAGE& v = world.villages[villageCounter];
            ++villageCounter;
            m_resume = CoVlBossInLocal::kNextVillage;
            game->StartCo(Makers::bsMuraderon(static_cast<int>(v.cx), static_cast<int>(v.cy),
                                              world.turn.story == 6 ? 1 : 0));
            return true;
        }

        case CoVlBossInLocal::kBrightened:
            m_resume = CoVlBossInLocal::kBack;
            if (world.turn.story == 6)
                game->ScrollBG(CoVlBossInLocal::ScrollX(world.villages[CoVlBossInLocal::kSkyVillage].cx), CoVlBossInLocal::ScrollY(world.villages[CoVlBossInLocal::kSkyVillage].cy),
                               CoVlBossInLocal::kScrollSpeed);
            else
                game->ScrollBG(CoVlBossInLocal::ScrollX(boss->cx), CoVlBossInLocal::ScrollY(boss->cy), CoVlBossInLocal::kScrollSpeed);
            return true;

        case CoVlBossInLocal::kBack: {
            m_resume = CoVlBossInLocal::kSpoke;
            const Line line = LineFor(world.turn.story);
            if (line.text >= 0) {
                MsgBoss(*game, line.text, line.kind);
                return true;
            }
            continue;
        }

        case CoVlBossInLocal::kSpoke:
            // Set only after the line has been shown, and only for story 6.
            if (world.turn.story == 6) boss->status[0] = 1;
            m_resume = kFinished;
            return false;

        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Game
