/*
 * Runs the roulette that picks who gives the reward. The list is built from the current player and
 * the event's kindNo, so the kind roulette has to have stopped before this one starts. WriteWindow
 * fills the list on its first call; Rows and Stopped then use it to map a row to a candidate,
 * which ends up in the event as whoNo.
 */
#include "event/reward/Event_12CoWho.h"

#include "event/rules/RewardRouletteRules.h"
#include "foundation/records/WorldRecord.h"
#include "game/script/GameBehaviour.h"
#include "random/CRandom.h"

namespace Event {

namespace Event_12WhoLocal {

constexpr int kX = 808, kY = 72, kWidth = 288, kStyle = 0;
constexpr int kCursorX = 56;
constexpr int kRowHeight = 48;
constexpr int kDeusMark = 66;
constexpr TextID kDeus = 1734, kEveryone = 1721, kPlayerLine = 1750;
constexpr int kOpenNoWait = 0x8000;
constexpr std::uint32_t kFullRange = 0x7fffffff;

} // namespace Event_12WhoLocal

bool Event_12::who(const QXFramework::Behaviour::Ptr& self) {
    if (!self) return false;
    self->GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoWho>(*this));
    return true;
}

Event_12::CoWho::CoWho(Event_12& event)
    : RewardRoulette(kCursor, Event_12WhoLocal::kCursorX), m_event(event) {}

bool Event_12::CoWho::WriteWindow(QXFramework::Behaviour& self) {
    if (m_line == 0) {
        // The list comes before the window because the window's height follows from its size.
        candidates = RewardRouletteRules::GiverCandidates(GameWork::World().currentPlayer, m_event.kindNo);
        self.WindowCreate(kWindowSlot, Event_12WhoLocal::kX, Event_12WhoLocal::kY, Event_12WhoLocal::kWidth,
                          unsigned(RewardRouletteRules::GiverWindowHeight(int(candidates.size()))),
                          Event_12WhoLocal::kStyle);
    }
    const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
    while (m_line < int(candidates.size())) {
        // The counter moves on before the typing yields, so the next call goes on with the
        // following row instead of writing this one again.
        const int row = m_line++;
        const int candidate = candidates[std::size_t(row)];
        bool typing = false;
        if (row == 0) {
            self.WindowAddMark(kWindowSlot, 0, 0, Event_12WhoLocal::kDeusMark, nullptr);
            typing = self.WindowTextOutStringId(kWindowSlot, Event_12WhoLocal::kDeus, speed, 0, 0.0f, 0.0f);
        } else if (candidate == RewardRouletteRules::kEveryone) {
            typing =
                self.WindowTextOutStringId(kWindowSlot, Event_12WhoLocal::kEveryone, speed, 0, 0.0f, 0.0f);
        } else {
            const GameWork::Param& p = GameWork::GetPlayerParam(candidate).p;
            // Marks are placed by row: with a row height of 48, row 2 gets its mark at y 96.
            self.WindowAddMark(kWindowSlot, 0, row * Event_12WhoLocal::kRowHeight, int(p.type), &p);
            typing = self.WindowTextOutIdLayout(kWindowSlot, Event_12WhoLocal::kPlayerLine,
                                                {QXFramework::String_Arg(p.name)}, speed, 0, 0.0f, 0.0f);
        }
        if (typing) return true;
    }
    if (m_line == int(candidates.size())) {
        // Stepping past the size lets the window be enabled once: with 4 candidates m_line goes
        // from 4 to 5, and a further call just returns false.
        ++m_line;
        self.WindowEnable(kWindowSlot, Event_12WhoLocal::kOpenNoWait);
    }
    return false;
}

int Event_12::CoWho::Rows() const {
    return int(candidates.size());
}

std::uint32_t Event_12::CoWho::AutoStopDraw() {
    return CRandom::GetInstance()->Next(Event_12WhoLocal::kFullRange);
}

void Event_12::CoWho::Stopped() {
    if (position < 0 || position >= int(candidates.size())) return;
    const int candidate = candidates[std::size_t(position)];
    // For everyone there is no single player to point to, so giverParam keeps its earlier value
    // and whoNo alone tells the case.
    if (candidate != RewardRouletteRules::kEveryone)
        m_event.giverParam = &GameWork::GetPlayerParam(candidate);
    m_event.whoNo = candidate;
}

} // namespace Event
