/*
 * Lets a chooser toggle marks on a two-column list of one pocket, then takes the marked goods out
 * of it. The opening steps build the windows and start the pad sync; then kLoop, kKeyDone,
 * kAnswered and kRetyped go round, at most one key wait per turn, until m_finished leads through
 * Close to Finish. Goods are numbered row by row: index i sits in column i % 2, row i / 2, and the
 * drawing, the marks, the computer's picks and the removal all rely on that. Column and cursor
 * live in the shared TakeWork state, the marks in the object.
 */
#include "battle/aftermath/CoSelectBelong.h"

#include "battle/aftermath/BedTakeWork.h"
#include "battle/aftermath/CoBedMain.h"
#include "battle/aftermath/TakeHelpLine.h"
#include "battle/present/TextLayoutLanguage.h"
#include "battle/rules/state/BattleSpeed.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/VariousWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <algorithm>

namespace Battle {

namespace CoSelectBelongLocal {

using QXFramework::String_Arg;

// Combined with the effect number in window calls whose result is dropped, where the sequence does
// not yield.
constexpr unsigned kNoWait = 0x8000;
constexpr int kRightButton = 0x8;
constexpr int kCancelButton = 0x20;
constexpr int kListKeyFlags = 0x1c;
constexpr TextID kGoodsLine = 439;
constexpr TextID kCounterText = 468;
constexpr TextID kQuestions[3] = {449, 450, 451};
constexpr unsigned kQuestionFlags = 0x43;
constexpr int kMarkedColour = 3;
// The most marks the confirmation texts can name.
constexpr int kMostMarks = 3;

// The list's layout by the language: the cell width of a column, the list's x column for an owner
// in an even and an odd slot, its width in cells, the counter's x column (even, odd) and width, and
// the width of the key-wait bar.
struct Layout {
    int cell;
    std::array<int, 2> listColumn;
    int listWidth;
    std::array<int, 2> counterColumn;
    int counterWidth;
    int keyWidth;
};

constexpr std::array<Layout, 4> kLayouts{{
    {12, {1, 15}, 24, {25, 3}, 12, 10},
    {12, {1, 15}, 24, {25, -4}, 19, 10},
    {13, {-1, 13}, 28, {27, 0}, 13, 13},
    {14, {-2, 12}, 30, {28, -2}, 14, 14},
}};

// The layout of the language the list's texts are shown in.
const Layout& CurrentLayout() {
    const int language = TextLayoutLanguage({kGoodsLine, kCounterText});
    // A language outside 0 to 3 falls back to the first layout, so the index stays inside the
    // table.
    return kLayouts[std::size_t(language >= 0 && language < 4 ? language : 0)];
}

// Screen x of a layout column.
int ColumnX(int column) {
    // Columns may be negative: -4 gives 160 - 96 = 64, while 15 gives 520.
    return 160 + 24 * column;
}

} // namespace CoSelectBelongLocal

CoSelectBelong::CoSelectBelong(int chooserSlot, int ownerSlot, int limit, int windowBase, bool isMagic,
                               int* out)
    : m_chooserSlot(chooserSlot), m_ownerSlot(ownerSlot), m_limit(limit), m_windowBase(windowBase),
      m_isMagic(isMagic), m_out(out) {}

// Needs m_owner to be set. Callers either check it or loop up to m_count, which is 0 without an
// owner.
std::array<unsigned int, 16>& CoSelectBelong::Pocket() {
    return m_isMagic ? m_owner->magic : m_owner->item;
}

// Shows what may still be marked, m_limit - m_marked, so it has to run after each change of
// m_marked and only once m_limit has been clamped.
bool CoSelectBelong::TypeCounter(QXFramework::Behaviour& self) {
    const int counter = m_windowBase + 1;
    self.WindowClear(counter);
    return self.WindowTextOutTimed(counter, GetText(CoSelectBelongLocal::kCounterText),
                                   {CoSelectBelongLocal::String_Arg::FromNumber(m_limit - m_marked)}, 0);
}

// Queues the input for the key wait that follows, so it runs just before it. The first pick not
// yet used decides: in the current column it becomes the choice and is struck out with -1; in the
// other column a right press is queued and the pick stays for the next turn. Pick 5 is column 1,
// row 2: from column 0 it takes one turn to cross and one to choose.
void CoSelectBelong::PresetCpu() {
    if (GetSlot(m_chooserSlot)->controller == kControlHuman) return;
    BedTakeWork& work = TakeWork();
    std::array<int, 3>& picks = m_isMagic ? work.cpuMagicPicks : work.cpuItemPicks;
    const int frames = 30 / FrameDivisor();
    // Picks beyond the limit are not looked at: with a limit of 1 only the first counts.
    const int considered = std::min(m_limit, int(picks.size()));
    for (int k = 0; k < considered; ++k) {
        const int index = picks[std::size_t(k)];
        if (index == -1) continue;
        if (index < 0 || index >= m_count) {
            // A pick that is not in the list: the computer gives up instead of waiting for ever.
            picks[std::size_t(k)] = -1;
            Game::CpuKeyPush(CoSelectBelongLocal::kCancelButton, frames);
        } else if (index % 2 == work.column) {
            Game::GameBehaviour::SetCpuChoice(index / 2);
            picks[std::size_t(k)] = -1;
        } else {
            Game::CpuKeyPush(CoSelectBelongLocal::kRightButton, frames);
        }
        // One input per turn; the remaining picks wait for later turns.
        return;
    }
    // No pick left while marks are still open: done with what is marked.
    Game::CpuKeyPush(CoSelectBelongLocal::kCancelButton, frames);
}

// Starts both windows closing but yields only on the counter's. If that needs no wait, the state
// machine is entered again at once and goes on at kClosed.
bool CoSelectBelong::Close(const QXFramework::Behaviour::Ptr& self) {
    self->WindowDisable(m_windowBase, ((m_ownerSlot & 1) ? 4 : 3) | CoSelectBelongLocal::kNoWait);
    m_resume = kClosed;
    if (self->WindowDisable(m_windowBase + 1, 1)) return true;
    return (*this)(self);
}

// Runs last, after the windows are cleared and the pad sync is stopped. The marked places are
// emptied before the pocket is sorted, because sorting first would move goods away from the
// indices the marks refer to.
bool CoSelectBelong::Finish() {
    BedTakeWork& work = TakeWork();
    if (m_marked > 0 && m_owner) {
        auto& pocket = Pocket();
        int* out = m_out;
        // Going row by row gives rising indices, so the ids leave in pocket order: marks on 1 and
        // 4 are found at row 0, column 1 and then at row 2, column 0. A null out drops the ids but
        // the places are still emptied; otherwise out needs room for m_limit ids.
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 2; ++column) {
                if (!m_marks[std::size_t(column)][std::size_t(row)]) continue;
                const std::size_t index = std::size_t(2 * row + column);
                if (out) *out++ = int(pocket[index]);
                pocket[index] = 0;
            }
        GameWork::Goods& goods = GameWork::Goods::GetInstance();
        if (m_isMagic)
            goods.SortMagic(m_ownerPlayer);
        else
            goods.SortItems(m_ownerPlayer);
    }
    work.pickedCount = m_marked;
    m_resume = kFinished;
    return false;
}

bool CoSelectBelong::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    BedTakeWork& work = TakeWork();
    if (!game) {
        // Reset here too, so that an earlier selection's count is not left in the shared state.
        work.pickedCount = 0;
        m_resume = kFinished;
        return false;
    }
    const int list = m_windowBase;
    const CoSelectBelongLocal::Layout& layout = CoSelectBelongLocal::CurrentLayout();
    for (;;) {
        switch (m_resume) {
        case kBegin: {
            m_owner = GetSlotPlayerParam(m_ownerSlot);
            m_ownerPlayer = m_owner ? GetSlot(m_ownerSlot)->fighter : -1;
            // A slot without a player gives an empty list; the limit is then clamped to 0 and the
            // first turn ends the selection without a key wait.
            const unsigned held = m_owner ? (m_isMagic ? m_owner->n_magic : m_owner->n_item) : 0;
            m_count = std::min(int(held), kMaxShown);
            // The left column takes the odd one: 5 goods give 3 rows and 2.
            m_rows = {(m_count + 1) / 2, m_count / 2};
            m_marks = {};
            m_marked = 0;
            work.ownerParam = m_owner;
            work.column = 0;
            work.cursor = 0;
            // At most three and at most the goods shown, which keeps m_marked - 1 a valid index
            // into kQuestions.
            m_limit = std::clamp(m_limit, 0, std::min(m_count, CoSelectBelongLocal::kMostMarks));
            const int parity = m_ownerSlot & 1;
            // The height is one row more than the longer column: 5 goods give 48 * 4 = 192.
            self->WindowCreate(list, CoSelectBelongLocal::ColumnX(layout.listColumn[std::size_t(parity)]), 48,
                               unsigned(24 * layout.listWidth), unsigned(48 * (m_rows[0] + 1)), 0);
            self->WindowCreate(list + 1, CoSelectBelongLocal::ColumnX(layout.counterColumn[std::size_t(parity)]), 48,
                               unsigned(24 * layout.counterWidth), 96, 0);
            const GameWork::Goods& goods = GameWork::Goods::GetInstance();
            const int category = m_isMagic ? GameWork::kGoodsMagic : GameWork::kGoodsItem;
            for (int i = 0; i < m_count; ++i) {
                const int id = int(Pocket()[std::size_t(i)]);
                // With 12 cells to a column the second one starts at 12 * 24 = 288, so good 3 is
                // drawn at 288, 48.
                const int x = (i % 2) * layout.cell * 24, y = (i / 2) * 48;
                // Items with one of the first marks show them in the owner's colours.
                self->WindowAddMark(list, x, y, goods.GetGoodsIcon(category, id),
                                    m_isMagic ? nullptr : &m_owner->p);
                const char* name = goods.GetGoodsName(category, id);
                self->WindowAddString(list, GetText(CoSelectBelongLocal::kGoodsLine), {CoSelectBelongLocal::String_Arg(name ? name : "")}, {0, 0},
                                      {x + 48, y});
            }
            self->WindowEnable(list, (parity ? 4 : 3) | CoSelectBelongLocal::kNoWait);
            m_resume = kCounterTyped;
            if (TypeCounter(*self)) return true;
            continue;
        }
        case kCounterTyped: {
            self->WindowEnable(list + 1, 1 | CoSelectBelongLocal::kNoWait);
            self->WindowSetFunc(
                list, m_isMagic ? &CoBedMain::SelectBelongMagicHelp : &CoBedMain::SelectBelongItemHelp, 0);
            const int chooser = GetSlot(m_chooserSlot)->fighter;
            m_resume = kSyncStarted;
            // The sync goes by the chooser, whose presses steer the list, and not by the owner.
            if (net::SyncGamepadInstance().Start(net::AsOnline(self),
                                                 GameWork::ResolveCharacterIndex(chooser, false), false))
                return true;
            continue;
        }
        case kSyncStarted:
            m_finished = false;
            m_resume = kLoop;
            continue;
        case kLoop:
            // Tested at the head of a turn, so the last turn's selection has already been freed in
            // kRetyped when the windows close.
            if (m_finished) return Close(self);
            // Allocated anew each turn, since its position and number of rows follow work.column.
            m_selection = game->SelWinAlloc(list, work.column * layout.cell + 1, 1, layout.keyWidth,
                                            Rows(work.column), CoSelectBelongLocal::kListKeyFlags, 0);
            if (m_marked >= m_limit) {
                // Everything that may be marked is: the list is done without a wait.
                if (auto window = QXFramework::Behaviour::GetVariousWindow(list))
                    window->cursorRow = work.cursor;
                // A made-up cancel sends the full list through the same confirmation as a real
                // one.
                m_lastResult = Game::KeyWaitCode::kCancelled;
                m_resume = kKeyDone;
                break;
            }
            PresetCpu();
            m_resume = kKeyDone;
            game->CommandKeyWaitRef(m_selection, &work.cursor);
            return true;
        default:
            break;
        }
        if (m_resume == kKeyDone) {
            // This step is reached from a key wait or straight from kLoop. Only a real wait has
            // left a record to read; at the limit the result set in kLoop stands.
            if (m_marked < m_limit) {
                const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
                m_lastResult = answer.code;
                work.cursor = answer.cursor;
            }
            // The usual end of a turn, set early because TypeCounter may yield below. Only the
            // confirmation replaces it, with kAnswered.
            m_resume = kRetyped;
            const auto window = QXFramework::Behaviour::GetVariousWindow(list);
            switch (m_lastResult) {
            case Game::KeyWaitCode::kDecided: {
                const int column = work.column, row = work.cursor;
                // A cursor outside the column's rows is ignored, which also keeps the index inside
                // m_marks.
                if (row < 0 || row >= Rows(column)) break;
                bool& mark = m_marks[std::size_t(column)][std::size_t(row)];
                // Deciding on a marked good takes its mark back.
                mark = !mark;
                m_marked += mark ? 1 : -1;
                if (window) window->RestartItemText(std::size_t(2 * row + column), mark ? CoSelectBelongLocal::kMarkedColour : 0);
                if (TypeCounter(*self)) return true;
                break;
            }
            case Game::KeyWaitCode::kCancelled: {
                // With nothing marked there is nothing to confirm, so cancelling ends the
                // selection.
                if (m_marked == 0) {
                    m_finished = true;
                    break;
                }
                m_names.clear();
                const GameWork::Goods& goods = GameWork::Goods::GetInstance();
                const int category = m_isMagic ? GameWork::kGoodsMagic : GameWork::kGoodsItem;
                for (int i = 0; i < m_count; ++i) {
                    if (!m_marks[std::size_t(i % 2)][std::size_t(i / 2)]) continue;
                    const char* name = goods.GetGoodsName(category, int(Pocket()[std::size_t(i)]));
                    m_names.emplace_back(name ? name : "");
                }
                // Preset to 0, the value that kAnswered takes as agreement.
                Game::YesNoResult = 0;
                m_resume = kAnswered;
                // The number of marks selects the question: two marks use text 450 and pass two
                // names.
                if (game->MessageWait(CoSelectBelongLocal::kQuestions[std::size_t(m_marked - 1)], TakeMessageFlags(CoSelectBelongLocal::kQuestionFlags),
                                      m_names))
                    return true;
                break;
            }
            case Game::KeyWaitCode::kSide4:
            case Game::KeyWaitCode::kSide8: {
                // With two columns both side keys lead to the other one. An empty column is
                // refused, and the cursor is pulled up in a shorter one: with 5 goods, row 2 on
                // the left becomes row 1 on the right.
                const int other = work.column ^ 1;
                if (Rows(other) <= 0) break;
                work.column = other;
                if (work.cursor >= Rows(other)) work.cursor = Rows(other) - 1;
                if (window) {
                    window->cursorRow = work.cursor;
                    window->flags |= 2;
                }
                break;
            }
            default:
                break;
            }
            continue;
        }
        if (m_resume == kAnswered) {
            if (Game::YesNoResult == 0) {
                m_finished = true;
            } else {
                // Refused: every mark is dropped, the rows return to colour 0 and the next turn
                // starts with the full limit.
                m_marks = {};
                m_marked = 0;
                if (const auto window = QXFramework::Behaviour::GetVariousWindow(list))
                    for (int i = 0; i < m_count; ++i)
                        window->RestartItemText(std::size_t(i), 0);
                m_resume = kRetyped;
                if (TypeCounter(*self)) return true;
            }
            m_resume = kRetyped;
            continue;
        }
        if (m_resume == kRetyped) {
            Game::GameBehaviour::SelWinFree(m_selection);
            m_resume = kLoop;
            continue;
        }
        if (m_resume == kClosed) {
            QXFramework::Main::ClearWindow(list);
            QXFramework::Main::ClearWindow(list + 1);
            m_resume = kStopped;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
            continue;
        }
        if (m_resume == kStopped) return Finish();
        m_resume = kFinished;
        return false;
    }
}

} // namespace Battle
