#include "event/reward/Event_12.h"

#include "foundation/records/WorldRecord.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "random/CRandom.h"

#include <array>
#include <span>
#include <string>

namespace Event {

namespace Event_12Local {

// What the body does, one operation a step.
enum Op : int {
    kOpGod,         // the god's reward
    kOpScTrs,       // the chapter's treasures
    kOpPraise,      // the praise of a Boon-sai holder
    kOpGoddess,     // the goddess's offers
    kOpIceLine,     // chapter 5: the god's thanks for the ice
    kOpGodIn,       // chapter 6: the god comes in
    kOpFirstLine,   // chapter 6: the first to arrive
    kOpGodesIn,     // chapter 8: the goddess comes in
    kOpAchievement, // chapter 6's achievement
    kOpContinue,    // the continue question (chapters 1 and 4)
    kOpEnd,
};

constexpr std::array<int, 5> kChapter5{kOpGod, kOpScTrs, kOpIceLine, kOpPraise, kOpContinue};
constexpr std::array<int, 6> kChapter6{kOpGodIn, kOpFirstLine, kOpScTrs, kOpPraise, kOpAchievement, kOpContinue};
constexpr std::array<int, 3> kChapter8{kOpGodesIn, kOpScTrs, kOpContinue};
constexpr std::array<int, 4> kOtherChapter{kOpGod, kOpScTrs, kOpPraise, kOpContinue};
constexpr std::array<int, 3> kGodReward{kOpGod, kOpPraise, kOpEnd};
constexpr std::array<int, 2> kGoddessOffers{kOpGoddess, kOpEnd};

constexpr TextID kIceLine = 1783;
constexpr TextID kFirstToArrive = 1784;
constexpr TextID kQuestion = 1780;
constexpr TextID kGathering = 1735;
constexpr int kPose = 1;
constexpr int kZoom = 1;
constexpr int kLineFlags = 1;
constexpr int kQuestionFlags = 0x41;
constexpr int kGodMode = 3;
constexpr int kGatheringMode = 2;
constexpr int kStageAchievement = 7;
constexpr int kYes = 0;

std::span<const int> CourseOf(int event, int story) {
    if (event == 0) return {};
    switch (story) {
    case 5:
        return kChapter5;
    case 6:
        return kChapter6;
    case 8:
        return kChapter8;
    default:
        return kOtherChapter;
    }
}

// The map size of the next part of the game after chapter 1 or a later one.
int NextMapSize(int story) {
    return story == 1 ? 1 : 2;
}

} // namespace Event_12Local

// The body's resume points after the operations.
enum Event_12::Step : int { kOps = kStart + 1, kAsked, kSplit, kQuestionEnd };

std::shared_ptr<EventBehaviour> Event_12::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_12>(eventNo);
}

Event_12::Event_12(int eventNo) : Event_G2(eventNo) {}

bool Event_12::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace Event_12Local;
    GameWork::TURN& turn = GameWork::World().turn;
    for (;;) {
        switch (m_resume) {
        case kStart: {
            const auto [player, param] = Game::GetFighterParams(GameWork::World().currentPlayer);
            playerParam = player;
            fighterParam = param;
            m_op = 0;
            if (turn.event != 0) {
                m_course = CourseOf(turn.event, turn.story);
            } else {
                const int rank = playerParam ? int(playerParam->rank) : 1;
                const unsigned r = CRandom::Rand();
                m_course = RewardRules::GoddessComes(r, rank) ? std::span<const int>(kGoddessOffers)
                                                               : std::span<const int>(kGodReward);
            }
            m_resume = kOps;
            continue;
        }
        case kOps: {
            if (m_op >= m_course.size()) return End();
            const int op = m_course[m_op++];
            if (op == kOpContinue) {
                if (ContinueQuestion()) return true;
                continue;
            }
            if (op == kOpEnd) return End();
            if (RunOp(self, op)) return true;
            continue;
        }
        case kAsked:
            if (waitValue == kYes) {
                turn.map_size = NextMapSize(turn.story);
                m_resume = kQuestionEnd;
                continue;
            }
            splitIndex = 0;
            m_resume = kSplit;
            if (MsgWait(kGathering, kLineFlags, kGatheringMode)) return true;
            continue;
        case kSplit:
            // A split ends the alliance for both partners, so each is split once, from its
            // lower-numbered member; the record is read again after every split.
            while (splitIndex < GameWork::GetPlayerCount()) {
                const int player = splitIndex++;
                if (GameWork::GetPlayerParam(player).union_p == -1) continue;
                unEnd(self, this, player);
                return true;
            }
            m_resume = kQuestionEnd;
            continue;
        case kQuestionEnd:
            EndLocalSharedInput();
            if (m_ownerInput) {
                net::SyncGamepadInstance().EndOwnerOperation();
                m_ownerInput = false;
            }
            return End();
        default:
            return End();
        }
    }
}

bool Event_12::RunOp(const QXFramework::Behaviour::Ptr& self, int op) {
    using namespace Event_12Local;
    switch (op) {
    case kOpGod:
        return god(self);
    case kOpScTrs:
        return sc_trs(self);
    case kOpPraise:
        return praise(self);
    case kOpGoddess:
        return goddess(self);
    case kOpIceLine:
        GodAnime(kPose);
        return MsgWait(kIceLine, kLineFlags, kGodMode);
    case kOpGodIn:
        return GodIN(kPose, kZoom);
    case kOpFirstLine:
        GodAnime(kPose);
        textArgs = {QXFramework::String_Arg(fighterParam ? fighterParam->name : std::string())};
        return MsgWait(kFirstToArrive, kLineFlags, kGodMode);
    case kOpGodesIn:
        return GodesIN(kPose, kZoom);
    case kOpAchievement:
        Game::Makers::unlockAchievement(kStageAchievement);
        return false;
    default:
        return false;
    }
}

bool Event_12::ContinueQuestion() {
    using namespace Event_12Local;
    GameWork::TURN& turn = GameWork::World().turn;
    // An online game of computers only goes on without asking.
    if (net::QXMatchingInstance().IsInGroup() && AllPlayersCpu()) {
        turn.map_size = NextMapSize(turn.story);
        return End();
    }
    if (turn.story != 1 && turn.story != 4) return End();
    BeginLocalSharedInput();
    // Online the room owner's player answers for every machine.
    if (net::QXMatchingInstance().IsInGroup()) {
        net::SyncGamepadInstance().BeginOwnerOperation();
        m_ownerInput = true;
    }
    GodAnime(kPose);
    // A computer answers yes, whatever an earlier scene left in the word. The event runs after a
    // battle, which ends the automatic input: the computers' keys need it on.
    Game::CpuAnswerNo = 0;
    if (AllPlayersCpu()) Game::UpdateCpuInputFlag(GameWork::World().currentPlayer);
    m_resume = kAsked;
    return MsgWait(kQuestion, kQuestionFlags, kGodMode);
}

bool Event_12::End() {
    m_resume = kFinished;
    return false;
}

bool Event_12::skipPlayer(int player) const {
    if (player == GameWork::World().currentPlayer) return true;
    if (player < 0 || player >= GameWork::GetPlayerCount()) return true;
    return (GameWork::GetPlayerParam(player).flg & kDevilFlag) != 0;
}

int Event_12::pickTreasure(int player) {
    if (player < 0 || player >= GameWork::GetPlayerCount()) return -1;
    return RewardRules::PickTreasure(GameWork::GetPlayerParam(player));
}

void Event_12::addTreasure(int player, int id, int delta) {
    if (player < 0 || player >= GameWork::GetPlayerCount()) return;
    RewardRules::AddOwnTreasure(GameWork::GetPlayerParam(player), id, delta);
}

int Event_12::pickGoods(GameWork::PlayerParam* player) {
    if (!player) return -1;
    return RewardRules::PickGoods(*player, goodsKind);
}

int Event_12::pickArms(GameWork::PlayerParam* player) {
    if (!player) return -1;
    return RewardRules::PickArms(*player, goodsKind);
}

int Event_12::pickVillage(int player) {
    GameWork::WorldRecord& world = GameWork::World();
    return RewardRules::PickVillage(world.villages, player, player == world.currentPlayer);
}

int Event_12::drawTreasure() {
    return RewardRules::DrawTreasure();
}

} // namespace Event
