/*
 * Runs the ranking screens as a resumable state machine: each call of operator() picks up at
 * m_resume, works through steps until one has to wait, and returns true to yield. The first step
 * calls Prepare, which fills the shared RankWork that the animation and the slides read
 * afterwards, so it has to come before both. NoLocalHuman is asked once at the start and decides
 * whether the pages wait for a key or just for a number of frames. Shared input opened in the
 * first step is closed in kSavingClosed, which both the weekly and the final ranking pass on their
 * way out.
 */
#include "event/ranking/Event_Rank.h"

#include "event/ranking/RankingWork.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "shell/Syuukei.h"
#include "framework/script/SoundPlayer.h"
#include "game/fileio/CoFileIO.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Event {

RankingWork RankWork;
int Event_Rank::TallyResult = 0;

namespace Event_RankLocal {

// The final ranking runs after the turn loop has set the story to -1.
constexpr int kFinalStory = -1;
// Two frames longer than the ten-frame slide of the pieces, so they stand still before the next
// step goes on.
constexpr int kSettleFrames = 12;
constexpr int kSwitchSE = 57, kLeaveSE = 58;
constexpr int kPagesSlide = 128, kPagesSlideFrames = 10;

// Capped at kSlots because the ranking's tables have that fixed size, however many players the
// vector holds.
int PlayerCount() {
    return std::min(static_cast<int>(GameWork::PlayerVector().size()), Ranking::kSlots);
}

} // namespace Event_RankLocal

std::shared_ptr<EventBehaviour> Event_Rank::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_Rank>(eventNo);
}

int Event_Rank::CalcTitle(int a) {
    GameWork::WorldRecord& world = GameWork::World();
    return Ranking::CalcTitle(a, GameWork::PlayerVector(), world.villages,
                              GameWork::WorldRecord::kVillageCount);
}

// Works in a fixed order: PrepareHistory yields the count that both SortOrders and
// RecordAndMeasure need. Players beyond kSlots get neither a title nor a place.
void Event_Rank::Prepare() {
    GameWork::WorldRecord& world = GameWork::World();
    std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    const int n = std::min(static_cast<int>(players.size()), Ranking::kSlots);

    // Starting from a fresh value keeps places, colours and scale of the previous ranking out of
    // this one.
    RankWork = RankingWork{};
    RankWork.finalRanking = world.turn.story == Event_RankLocal::kFinalStory;
    // In week 5, for example, completedWeeks becomes 4.
    RankWork.completedWeeks = world.turn.week - 1;
    RankWork.count = Ranking::PrepareHistory(world.graph, world.turn.week);

    std::array<int, Ranking::kSlots> totals{};
    for (int p = 0; p < n; ++p) {
        totals[p] = players[p].m_param.total;
        // Titles run from 0 to 64, so they fit the signed char.
        players[p].m_param.classNo = static_cast<signed char>(CalcTitle(p));
    }
    // Sorted before RecordAndMeasure receives the graph and the new totals, so the sort sees the
    // history just as PrepareHistory left it.
    RankWork.orders = Ranking::SortOrders(totals, world.graph, RankWork.count, n);
    // Indexed by place, not by player: if orders.current starts with 2, placeColour[0] is the
    // colour of player 2's character.
    for (int i = 0; i < n; ++i)
        RankWork.placeColour[i] =
            Ranking::CharacterColour(players[RankWork.orders.current[i]].m_param.p.type);
    RankWork.scale = Ranking::RecordAndMeasure(world.graph, totals, RankWork.count, n);
}

// With an empty player vector the answer is true in both the final and the weekly case, so the
// screens never wait for a player who does not exist.
bool Event_Rank::NoLocalHuman(bool finalRanking) {
    const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    if (finalRanking) {
        // The final ranking waits for a human at one of this machine's pads (0-4); an online machine
        // has left its room by now, and one without such a human would wait for ever.
        for (int p = 0; p < Event_RankLocal::PlayerCount(); ++p) {
            const GameWork::PlayerParam& param = players[p].m_param;
            if (param.com == 0 && param.pad_slot >= 0 && param.pad_slot <= 4) return false;
        }
        return true;
    }
    const int current = GameWork::World().currentPlayer;
    net::QXMatching& matching = net::QXMatchingInstance();
    if (matching.IsInGroup()) {
        // The pages' key waits run in shared input, where no press crosses the network: a machine
        // waits only for its own humans. An automatic operating player (the same on every machine)
        // lets the pages pass everywhere; a machine with no human of its own never waits.
        const int op = net::SyncGamepadInstance().GetOperatingPlayer(current);
        // Without a valid operating player there is nobody to wait for, and the index would not
        // fit the player list below.
        if (op < 0 || op >= Event_RankLocal::PlayerCount()) return true;
        if (players[op].m_param.com != 0 || (op == current && Game::AutoInputFlag != 0)) return true;
        for (int p = 0; p < Event_RankLocal::PlayerCount(); ++p)
            if (players[p].m_param.com == 0 && matching.IsSelf(players[p].m_param.netPlayerId)) return false;
        return true;
    }
    // The player whose input is in use (the operating player the week end set, else the current
    // player) also counts as automatic while the automatic-input flag is set.
    const int inUse = net::SyncGamepadInstance().GetOperatingPlayer(current);
    for (int p = 0; p < Event_RankLocal::PlayerCount(); ++p) {
        // The flag covers just the player in use. With two humans, player 0 in use and the flag
        // set, player 1 still counts as human and the pages wait.
        const bool automatic = players[p].m_param.com != 0 || (p == inUse && Game::AutoInputFlag != 0);
        if (!automatic) return false;
    }
    return true;
}

// With m_frames at 2 it returns true twice and false on the third call; at 0 it lets the step
// through at once.
bool Event_Rank::Waiting() {
    if (m_frames <= 0) return false;
    --m_frames;
    return true;
}

// A step sets m_resume before it yields, so the next call enters the following step. A continue
// goes on to that step within the same call.
bool Event_Rank::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            FadeBlack();
            Gamepad& pad = GamepadInstance();
            // Input stays off while the ranking is set up, and the words are cleared before and
            // after, so that earlier presses do not carry over to the first page.
            pad.SetEnabled(false);
            pad.ClearWords(true);
            ShowBackdrop();
            const bool finalRanking = GameWork::World().turn.story == Event_RankLocal::kFinalStory;
            noLocalHuman = NoLocalHuman(finalRanking);
            // Saving is offered at a week end only, offline, and when a human is there to choose
            // it.
            saveOffered = !finalRanking && !noLocalHuman && !net::QXMatchingInstance().IsInGroup();
            Prepare();
            pad.SetEnabled(true);
            pad.ClearWords(true);
            Game::BeginSharedInput();
            StartFade(finalRanking);
            m_resume = kFadedIn;
            return true;
        }
        case kFadedIn:
            // Set before Animate, because that yields and the event must come back at the
            // net-worth page.
            m_resume = kWorthPage;
            if (Animate()) return true;
            continue;

        case kWorthPage:
            // On the first visit m_frames is still 0 and the slide back does nothing; returning
            // from a later page waits two frames first.
            if (Waiting()) return true;
            SlidePiecesBack();
            OpenWorthWindows();
            m_frames = Event_RankLocal::kSettleFrames;
            m_resume = kWorthShown;
            continue;

        case kWorthShown:
            if (Waiting()) return true;
            // With nobody to press a key the page stays for kPassFrames and skips the hint and the
            // key wait.
            if (noLocalHuman) {
                m_frames = kPassFrames;
                m_resume = kWorthClosed;
                continue;
            }
            OpenSwitchHint();
            KeyWait(kSwitch, 0, 0);
            m_resume = kWorthPressed;
            return true;

        case kWorthPressed:
            m_frames = 0;
            m_resume = kWorthClosed;
            continue;

        case kWorthClosed:
            if (Waiting()) return true;
            QXFramework::PlaySE(Event_RankLocal::kSwitchSE);
            CloseWorthWindows();
            SlidePiecesAway();
            m_frames = Event_RankLocal::kSettleFrames + 1;
            m_resume = kHistoryPage;
            continue;

        case kHistoryPage:
            if (Waiting()) return true;
            OpenHistoryPage();
            if (noLocalHuman) {
                m_frames = kPassFrames;
                m_pressed = kLeaveButton;
                m_resume = kHistoryShown;
                continue;
            }
            // The save button is in the mask only when saving is offered, so the test for it in
            // kHistoryPressed needs no second check.
            KeyWait(kSwitch | kLeaveButton | (saveOffered ? kSaveButton : 0u), 0, 0);
            m_resume = kHistoryPressed;
            return true;

        case kHistoryShown:
            if (Waiting()) return true;
            m_resume = kLeave;
            continue;

        case kHistoryPressed:
            m_pressed = KeyWaitButtons;
            // Leave is tested first and wins when several buttons come in together.
            if (m_pressed & kLeaveButton) {
                QXFramework::PlaySE(Event_RankLocal::kLeaveSE);
                if (RankWork.finalRanking) CloseHistoryPage();
                m_resume = kLeave;
                continue;
            }
            QXFramework::PlaySE(Event_RankLocal::kSwitchSE);
            CloseHistoryPage();
            if (m_pressed & kSaveButton) {
                // Set before FileIO: whether that yields or returns false at once, the next step
                // is kSaved.
                m_resume = kSaved;
                if (FileIO(0)) return true;
                continue;
            }
            if (RankWork.finalRanking) {
                m_resume = kCategoryPage;
                continue;
            }
            // Switch: the net-worth page again, then the history.
            m_frames = 2;
            m_resume = kWorthPage;
            continue;

        case kCategoryPage:
            // Moves the pieces 128 units left; kPagesClosed moves them the same distance back, so
            // the two steps must stay paired.
            SlidePieces(-Event_RankLocal::kPagesSlide, Event_RankLocal::kPagesSlideFrames);
            OpenCategoryPage();
            KeyWait(kSwitch | kLeaveButton, 0, 0);
            m_statusPlace = 0;
            m_resume = kCategoryPressed;
            return true;

        case kCategoryPressed:
        case kStatusPressed:
            m_pressed = KeyWaitButtons;
            if (m_pressed & kLeaveButton) {
                QXFramework::PlaySE(Event_RankLocal::kLeaveSE);
                m_resume = kPagesClosed;
                continue;
            }
            QXFramework::PlaySE(Event_RankLocal::kSwitchSE);
            // Coming from the category page the place stays 0 and the first status is the
            // leader's. With four players the places run 0 to 3, and the next switch makes it 4,
            // which closes the pages.
            if (m_resume == kStatusPressed) ++m_statusPlace;
            m_resume = m_statusPlace < Event_RankLocal::PlayerCount() ? kStatusPage : kPagesClosed;
            continue;

        case kStatusPage:
            ShowStatus(RankWork.orders.current[m_statusPlace]);
            KeyWait(kSwitch | kLeaveButton, 0, 0);
            m_resume = kStatusPressed;
            return true;

        case kPagesClosed:
            SlidePieces(Event_RankLocal::kPagesSlide, Event_RankLocal::kPagesSlideFrames);
            ClosePages();
            // m_pressed still holds the press that ended the pages: leave ends the ranking, while
            // switching past the last status starts again at net worth.
            if (m_pressed & kLeaveButton) {
                m_resume = kLeave;
                continue;
            }
            m_frames = 2;
            m_resume = kWorthPage;
            continue;

        case kSaved:
            // A save that is done ends the ranking as on leave; backing out shows the history again.
            if (Game::FileIOResult != 0) {
                m_resume = kLeave;
                continue;
            }
            m_frames = 0;
            m_resume = kHistoryPage;
            continue;

        case kLeave:
            CloseHistoryPage();
            if (RankWork.finalRanking) {
                // The game goes into the play records; the totals file is written only when the
                // tally counted somebody.
                TallyResult = 0;
                SaveData::StartSyuukeiFromRanking(*this, GameWork::Ttl::GetInstance().Total(), &TallyResult);
                m_resume = kTallied;
                return true;
            }
            m_resume = kSavingClosed;
            continue;

        case kTallied:
            // Moved on before Save, because the totals write puts its own status into TallyResult
            // and this test must not run again on that value.
            m_resume = kSavingClosed;
            if (TallyResult > 0) {
                Save(self);
                return true;
            }
            continue;

        case kSavingClosed:
            Game::EndSharedInput();
            m_resume = kFinished;
            return false;

        default:
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
