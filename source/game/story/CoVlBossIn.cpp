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

namespace {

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

int ScrollX(unsigned cx) {
    return 24 * static_cast<int>(cx) - 148;
}
int ScrollY(unsigned cy) {
    return 24 * static_cast<int>(cy) - 108;
}

} // namespace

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
            m_resume = kSynced;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;

        case kSynced:
            villageCounter = 0;
            m_resume = kNextVillage;
            if (game->FieldDarken(kDarkFrames)) {
                m_resume = kDarkened;
                return true;
            }
            continue;

        case kDarkened:
            if (QX2D::FieldMap* map = LoadedFieldMap(game->GetMain())) map->DisableCloud();
            m_resume = kNextVillage;
            continue;

        case kNextVillage:
            while (villageCounter < GameWork::WorldRecord::kVillageCount) {
                const GameWork::VILLAGE& v = world.villages[villageCounter];
                if (static_cast<int>(v.continent) == continent && v.owner < kHeldByMonsters) {
                    game->ScrollBG(ScrollX(v.cx), ScrollY(v.cy), kScrollSpeed);
                    m_resume = kScrolled;
                    return true;
                }
                ++villageCounter;
            }
            m_resume = kBrightened;
            if (game->FieldBrighten(kDarkFrames)) return true;
            continue;

        case kScrolled: {
            const GameWork::VILLAGE& v = world.villages[villageCounter];
            ++villageCounter;
            m_resume = kNextVillage;
            game->StartCo(Makers::bsMuraderon(static_cast<int>(v.cx), static_cast<int>(v.cy),
                                              world.turn.story == 6 ? 1 : 0));
            return true;
        }

        case kBrightened:
            m_resume = kBack;
            if (world.turn.story == 6)
                game->ScrollBG(ScrollX(world.villages[kSkyVillage].cx), ScrollY(world.villages[kSkyVillage].cy),
                               kScrollSpeed);
            else
                game->ScrollBG(ScrollX(boss->cx), ScrollY(boss->cy), kScrollSpeed);
            return true;

        case kBack: {
            m_resume = kSpoke;
            const Line line = LineFor(world.turn.story);
            if (line.text >= 0) {
                MsgBoss(*game, line.text, line.kind);
                return true;
            }
            continue;
        }

        case kSpoke:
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
