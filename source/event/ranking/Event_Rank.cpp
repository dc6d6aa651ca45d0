#include "event/ranking/Event_Rank.h"

#include "event/ranking/RankingWork.h"
#include "foundation/records/WorldRecord.h"

#include <algorithm>

namespace Event {

RankingWork RankWork;

namespace {

// The final ranking runs after the turn loop has set the story to -1.
constexpr int kFinalStory = -1;

} // namespace

std::shared_ptr<EventBehaviour> Event_Rank::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_Rank>(eventNo);
}

Event_Rank::Event_Rank(int eventNo) : EventBehaviour(eventNo) {}

int Event_Rank::CalcTitle(int a) {
    GameWork::WorldRecord& world = GameWork::World();
    return Ranking::CalcTitle(a, GameWork::PlayerVector(), world.villages,
                              GameWork::WorldRecord::kVillageCount);
}

void Event_Rank::Prepare() {
    GameWork::WorldRecord& world = GameWork::World();
    std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    const int n = std::min(static_cast<int>(players.size()), Ranking::kSlots);

    RankWork = RankingWork{};
    RankWork.finalRanking = world.turn.story == kFinalStory;
    RankWork.completedWeeks = world.turn.week - 1;
    RankWork.count = Ranking::PrepareHistory(world.graph, world.turn.week);

    std::array<int, Ranking::kSlots> totals{};
    for (int p = 0; p < n; ++p) {
        totals[p] = players[p].m_param.total;
        players[p].m_param.classNo = static_cast<signed char>(CalcTitle(p));
    }
    RankWork.orders = Ranking::SortOrders(totals, world.graph, RankWork.count, n);
    for (int i = 0; i < n; ++i)
        RankWork.placeColour[i] =
            Ranking::CharacterColour(players[RankWork.orders.current[i]].m_param.p.type);
    RankWork.scale = Ranking::RecordAndMeasure(world.graph, totals, RankWork.count, n);
}

bool Event_Rank::operator()(QXFramework::Behaviour::Ptr) {
    // The pages are still to come: the ranking records the week and ends.
    Prepare();
    m_resume = kFinished;
    return false;
}

} // namespace Event
