/*
 * Lowers story by one, plays the scenes that belong to that area number and raises story again.
 * Two state machines are nested: operator() moves m_resume between the first road and the
 * barriers, and FirstRoad moves its own m_phase, returning true while it needs another frame and
 * false when it has ended. The poles come from RoadBarrierTable through BarriersAfter and are
 * shown by PoleOut, one start per resume, with m_step remembering how far the list has been
 * played.
 */
#include "game/checks/CoRoadToNext.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/checks/RoadBarrierTable.h"
#include "game/effects/SceneFileLoader.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/TurnSteps.h"
#include "kernel/thread/Thread.h"

namespace Game {

namespace CoRoadToNextLocal {

enum Step : int { kBegin = 0, kFirstRoad, kBarrier };

enum Phase : int {
    kMap = 0,
    kPieces,
    kLoad,
    kLoading,
    kScroll,
    kPause,
    kSparkle,
    kWhite,
    kBlack,
    kHold,
    kFadedOut,
};

constexpr int kFadeFrames = 32;
constexpr int kFirstRoadArea = 1;
constexpr int kFirstRoadMap = 4;
constexpr int kFirstRoadX = 23;
constexpr int kFirstRoadY = 7;
constexpr int kScrollFrames = 48;
constexpr int kEffectObject = 350;
constexpr int kEffectSequence = 1;
constexpr std::uint32_t kEffectPriority = 4354;
constexpr int kSparkles = 4;
constexpr int kSparkleFrames = 10;
constexpr int kGate = 108;

} // namespace CoRoadToNextLocal

// BarriersAfter(5) gives (44, 15) with pole 0, then (32, 86) with pole 2, both on map 0. An area
// without an entry gives an empty list, which ends the barrier step at once.
std::vector<CoCheckBoss::CoRoadToNext::Barrier> CoCheckBoss::CoRoadToNext::BarriersAfter(int area) {
    std::vector<Barrier> barriers;
    for (const RoadBarrier& b : RoadBarrierTable)
        if (b.area == area) barriers.push_back({b.column, b.row, b.map, b.pole});
    return barriers;
}

CoCheckBoss::CoRoadToNext::~CoRoadToNext() = default;

bool CoCheckBoss::CoRoadToNext::operator()(QXFramework::Behaviour::Ptr self) {
    GameWork::TURN& turn = GameWork::World().turn;
    for (;;) {
        switch (m_resume) {
        case CoRoadToNextLocal::kBegin:
            // With story at 2 this plays area 1, first road included, and ends with story back at
            // 2. The raise at the end of the barrier step is the counterpart, so a new way out of
            // this coroutine needs it too.
            turn.story -= 1;
            m_area = turn.story;
            m_step = 0;
            m_phase = CoRoadToNextLocal::kMap;
            m_resume = m_area == CoRoadToNextLocal::kFirstRoadArea ? CoRoadToNextLocal::kFirstRoad : CoRoadToNextLocal::kBarrier;
            continue;
        case CoRoadToNextLocal::kFirstRoad:
            if (FirstRoad(*self)) return true;
            m_resume = CoRoadToNextLocal::kBarrier;
            continue;
        case CoRoadToNextLocal::kBarrier: {
            const std::vector<Barrier> barriers = BarriersAfter(m_area);
            if (m_step < int(barriers.size())) {
                // m_step advances before the yield, so the next resume takes the following
                // barrier; the list itself is built anew on each pass.
                const Barrier& b = barriers[std::size_t(m_step++)];
                PoleOut(self, b.column, b.row, b.map, b.pole);
                return true;
            }
            turn.story += 1;
            m_resume = kFinished;
            return false;
        }
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

// self must be a GameBehaviour, as the cast is unchecked. m_frame serves several phases in turn,
// as player index and as frame counter, so a phase that counts relies on the one before it to set
// it to 0.
bool CoCheckBoss::CoRoadToNext::FirstRoad(QXFramework::Behaviour& self) {
    auto& game = static_cast<GameBehaviour&>(self);
    for (;;) {
        switch (m_phase) {
        case CoRoadToNextLocal::kMap:
            Makers::readMap(game, CoRoadToNextLocal::kFirstRoadMap);
            Makers::setMapPosition(game, CoRoadToNextLocal::kFirstRoadX, CoRoadToNextLocal::kFirstRoadY);
            Makers::updateBattleMarks(game, -1);
            m_phase = CoRoadToNextLocal::kPieces;
            m_frame = 0;
            if (InitSprite(game)) return true;
            continue;
        case CoRoadToNextLocal::kPieces:
            // The number of animes before the effect is added becomes the effect's index. It is
            // read again whenever this phase resumes after a player's piece.
            m_effect = int(game.SpriteAnimeCount());
            while (m_frame < GameWork::GetPlayerCount())
                if (PlayerObject(game, m_frame++, 0, 0)) return true;
            m_phase = CoRoadToNextLocal::kLoad;
            continue;
        case CoRoadToNextLocal::kLoad:
            // The file is read while the fade-in and the music already run; the next phase polls
            // the loader each frame.
            m_loaded = SceneFileLoader::Start("Read F_EF_20", kEffectPath, m_loader);
            game.FadeIn(CoRoadToNextLocal::kFadeFrames);
            QXFramework::PlayBGM(3, 0);
            m_phase = CoRoadToNextLocal::kLoading;
            return true;
        case CoRoadToNextLocal::kLoading:
            if (m_loader && m_loader->Pending()) return true;
            m_loader.reset();
            // The anime is taken from m_loaded only after the loader has stopped pending.
            game.AddSpriteAnimes({SceneFileLoader::TakeSpriteAnime(*m_loaded)});
            m_loaded.reset();
            m_frame = 0;
            m_phase = CoRoadToNextLocal::kScroll;
            continue;
        case CoRoadToNextLocal::kScroll:
            if (m_frame < CoRoadToNextLocal::kScrollFrames) {
                ++m_frame;
                game.MoveBGObject(0, 0, -1, 0, 0);
                return true;
            }
            m_frame = 0;
            m_phase = CoRoadToNextLocal::kPause;
            continue;
        case CoRoadToNextLocal::kPause:
            if (m_frame++ < 30) return true;
            game.CreateSpriteObjectAt(CoRoadToNextLocal::kEffectObject, m_effect, CoRoadToNextLocal::kEffectSequence, 0, -8, CoRoadToNextLocal::kEffectPriority);
            m_frame = 0;
            m_phase = CoRoadToNextLocal::kSparkle;
            continue;
        case CoRoadToNextLocal::kSparkle:
            if (m_frame < CoRoadToNextLocal::kSparkles * CoRoadToNextLocal::kSparkleFrames) {
                // Sounds at frames 0, 10, 20 and 30 of the 40.
                if (m_frame % CoRoadToNextLocal::kSparkleFrames == 0) QXFramework::PlaySE(50);
                ++m_frame;
                return true;
            }
            m_phase = CoRoadToNextLocal::kWhite;
            if (game.Flash(255, 255, 255, 0, 32, 0)) return true;
            continue;
        case CoRoadToNextLocal::kWhite:
            // The gate disappears between the white flash and the black one.
            if (auto gate = game.GetObject(CoRoadToNextLocal::kGate)) gate->SetVisible(0);
            m_phase = CoRoadToNextLocal::kBlack;
            if (game.Flash(0, 0, 0, 0, 32, 0)) return true;
            continue;
        case CoRoadToNextLocal::kBlack:
            game.EraseSpriteAnime(std::size_t(m_effect));
            m_frame = 0;
            m_phase = CoRoadToNextLocal::kHold;
            continue;
        case CoRoadToNextLocal::kHold:
            if (m_frame++ < 60) return true;
            // The phase is set before the fade, so the resume after it reaches the default case
            // and reports the end of the scene.
            m_phase = CoRoadToNextLocal::kFadedOut;
            if (game.FadeOut(CoRoadToNextLocal::kFadeFrames)) return true;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Game
