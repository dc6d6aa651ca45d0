/*
 * Puts up to three new items or magics into a player's 16 slots and, if the sorted list then
 * exceeds the player's limit, has the player mark the surplus and throw it away. The new goods are
 * stored before the dialogue opens, so they can be discarded like the old ones. kSelect and
 * kKeyDone alternate until m_remaining reaches 0, then a question follows; a no returns to
 * kSyncStarted with the marks removed, a yes empties the marked slots and sorts again. m_chosen
 * holds slot numbers, which stay valid only because nothing is sorted while the list is open.
 * m_magic selects the slots, count, limit and texts throughout.
 */
#include "gamework/goods/CoGetItem.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/window/VariousWindow.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/cpu/CpuReceive.h"
#include "gamework/goods/GoodsReceiver.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <algorithm>

namespace GameWork {

namespace CoGetItemLocal {

enum State : int {
    kFill = 0,
    kListOpened,
    kCounterOpened,
    kPause,
    kAnnounced,
    kSyncStarted,
    kSelect,
    kKeyDone,
    kAnswered,
    kCounterClosed,
    kListClosed,
    kMessageClosed,
    kSyncStopped,
};

constexpr int kListSlot = 2;
constexpr int kCounterSlot = 3;
constexpr int kSlotCount = 16;
constexpr int kCounterText = 2421;
// Indexed by m_excess - 1, so the order must stay one, two, three goods to throw away.
constexpr TextID kQuestions[3] = {2414, 2415, 2416};
constexpr int kMarkedColour = 3;
constexpr int kSideKeys = 0x10;

// Magic can be discarded whatever its id. kFill uses this to limit the demand, FillList() to
// colour the name and kKeyDone to ignore the press; if they disagreed, the dialogue could demand
// goods it then refuses.
bool Undiscardable(bool magic, unsigned int id) {
    return !magic && (id == 50 || id == 51 || id == 53 || id == 54);
}

// Cells of a column of the list, by the language.
int ColumnCells() {
    // Used for the name columns and for the cursor position alike, so the bar stays over the
    // names. In language 2 a column is 13 cells, or 312 pixels at 24 each.
    return CurrentLanguage == 2 ? 13 : CurrentLanguage == 3 ? 14 : 12;
}

// The cursor bar over one entry, in cells.
int CursorCells() {
    return CurrentLanguage == 2 ? 13 : CurrentLanguage == 3 ? 14 : 10;
}

} // namespace CoGetItemLocal

CoGetItem::CoGetItem(bool magic, int player, int id1, int id2, int id3, int flags)
    : m_magic(magic), m_player(player), m_ids{id1, id2, id3}, m_flags(flags) {}

CoGetItem::~CoGetItem() {
    // A dialogue dropped halfway gives the pad target and the list words back.
    if (m_targetPushed) GamepadInstance().PopTarget();
    if (m_listStateSaved) GoodsReceiver::RestoreListState(m_savedListState);
}

// Returns a reference into the player's own record, so what kFill and kAnswered write through it
// takes effect directly.
std::array<unsigned int, 16>& CoGetItem::Slots() {
    PlayerParam& pp = GetPlayerParam(m_player);
    return m_magic ? pp.magic : pp.item;
}

unsigned int& CoGetItem::Count() {
    PlayerParam& pp = GetPlayerParam(m_player);
    return m_magic ? pp.n_magic : pp.n_item;
}

// The left column takes the odd entry: 9 entries give 5 rows on the left and 4 on the right, and a
// single entry leaves the right column with none.
int CoGetItem::Rows(int column) const {
    return column == 0 ? m_entries / 2 + m_entries % 2 : m_entries / 2;
}

// Early ends come here before anything was pushed or saved, hence the two tests. Clearing the
// flags keeps the destructor from giving either back twice.
bool CoGetItem::Finish() {
    if (m_targetPushed) GamepadInstance().PopTarget();
    m_targetPushed = false;
    if (m_listStateSaved) GoodsReceiver::RestoreListState(m_savedListState);
    m_listStateSaved = false;
    m_resume = kFinished;
    return false;
}

// Adds one string per slot in slot order. Marking relies on this, because RestartItemText() is
// called with the slot number.
void CoGetItem::FillList(QXFramework::Behaviour& b) {
    const Goods& goods = Goods::GetInstance();
    const int category = m_magic ? kGoodsMagic : kGoodsItem;
    const int width = CoGetItemLocal::ColumnCells() * 24;
    const auto& slots = Slots();
    for (int k = 0; k < m_entries; ++k) {
        const unsigned int id = slots[std::size_t(k)];
        // Entries run left to right and then down: slot 5 lands in column 1, row 2, at y 96.
        // kKeyDone inverts this as column + 2 * row.
        const int x = (k % 2) * width, y = (k / 2) * 48;
        b.WindowAddMark(CoGetItemLocal::kListSlot, x, y, goods.GetGoodsIcon(category, int(id)), nullptr);
        const char* name = goods.GetGoodsName(category, int(id));
        // Goods that can't be thrown away are drawn from the start in the colour that marking
        // uses.
        b.WindowAddString(CoGetItemLocal::kListSlot, GetText(k % 2 == 0 ? 2693 : 2694), {QXFramework::String_Arg(name ? name : "")},
                          {CoGetItemLocal::Undiscardable(m_magic, id) ? CoGetItemLocal::kMarkedColour : 0, 0}, {0, y});
    }
}

// Gives marked names their normal colour back and sets the entries to -1, the value that means
// unused. Without a window the marks are still dropped.
void CoGetItem::FreeChosen(QXFramework::Behaviour&) {
    const auto list = QXFramework::Behaviour::GetVariousWindow(CoGetItemLocal::kListSlot);
    for (int& s : m_chosen) {
        if (s >= 0 && list) list->RestartItemText(std::size_t(s), 0);
        s = -1;
    }
}

// Shows how many goods are still to be marked. The result says whether the caller must wait for
// the text, so the next state has to be set before the call.
bool CoGetItem::TypeCounter(QXFramework::Behaviour& b) {
    b.WindowClear(CoGetItemLocal::kCounterSlot);
    return b.WindowTextOutTimed(CoGetItemLocal::kCounterSlot, GetText(CoGetItemLocal::kCounterText),
                                {QXFramework::String_Arg::FromNumber(m_remaining)}, 0);
}

bool CoGetItem::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    // The index is checked before GetPlayerParam() is used below. An invalid player ends the scene
    // with nothing stored.
    if (!game || m_player < 0 || m_player >= 4 || m_player >= GetPlayerCount()) return Finish();
    Game::GameBehaviour& b = *game;
    PlayerParam& pp = GetPlayerParam(m_player);
    Game::MenuWork& work = Game::MenuWork::Get();
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    const net::BehaviourPtr online = net::AsOnline(self);
    // Bit 0x80 skips both the opening and the closing of the counter window. The low four bits are
    // used separately as message flags.
    const bool keepCounter = (m_flags & 0x80) != 0;

    for (;;) {
        switch (m_resume) {
        case CoGetItemLocal::kFill: {
            auto& slots = Slots();
            unsigned int& count = Count();
            // New goods go behind the held ones: with 14 held, the first two ids fill slots 14 and
            // 15 and a third is not written. Ids are forced into 0 to 255, so a negative one
            // becomes 0.
            const std::size_t at = std::min<std::size_t>(count, CoGetItemLocal::kSlotCount);
            for (std::size_t i = 0; i < m_ids.size() && at + i < CoGetItemLocal::kSlotCount; ++i)
                slots[at + i] = unsigned(std::clamp(m_ids[i], 0, 255));
            Goods& goods = Goods::GetInstance();
            // The count is not raised here. It is a reference, so the comparison with the limit
            // below reads the value as it stands after the sort.
            if (m_magic)
                goods.SortMagic(m_player);
            else
                goods.SortItems(m_player);
            const unsigned int limit = m_magic ? pp.m_magic : pp.m_item;
            if (count <= limit) return Finish();
            m_entries = int(std::min<unsigned int>(count, CoGetItemLocal::kSlotCount));
            // Never ask for more than can be thrown away: the dialogue could not end.
            const int discardable = int(std::count_if(slots.begin(), slots.begin() + m_entries,
                                                      [this](unsigned int id) { return !CoGetItemLocal::Undiscardable(m_magic, id); }));
            // With 10 held, a limit of 8 and at least two goods that can go, 2 are demanded; if
            // only one can go, the demand drops to 1. Three is the most the question texts and
            // m_chosen can take.
            m_excess = std::min({int(count - limit), discardable, 3});
            // Nothing can be thrown away, so the player keeps the list even though it is over the
            // limit.
            if (m_excess <= 0) return Finish();
            m_question = CoGetItemLocal::kQuestions[m_excess - 1];
            const int language = CurrentLanguage;
            const unsigned listWidth = unsigned(language == 2 ? 28 : language == 3 ? 31 : 25) * 24;
            // The left column is never the shorter one, so its rows set the height: 9 entries give
            // (5 + 1) * 48 = 288.
            b.WindowCreate(CoGetItemLocal::kListSlot, 520, 48, listWidth, unsigned(Rows(0) + 1) * 48, 0);
            if (language == 1)
                b.WindowCreate(CoGetItemLocal::kCounterSlot, 160, 48, 360, 96, 0);
            else
                b.WindowCreate(CoGetItemLocal::kCounterSlot, 256, 48, 264, 96, 0);
            b.WindowClear(CoGetItemLocal::kListSlot);
            FillList(b);
            m_remaining = m_excess;
            m_resume = CoGetItemLocal::kListOpened;
            if (TypeCounter(b)) return true;
            continue;
        }
        case CoGetItemLocal::kListOpened:
            m_resume = CoGetItemLocal::kCounterOpened;
            if (b.WindowEnable(CoGetItemLocal::kListSlot, 4)) return true;
            continue;
        case CoGetItemLocal::kCounterOpened:
            m_resume = CoGetItemLocal::kPause;
            // Set before the wait and outside kPause, which returns true twice while counting down
            // and would otherwise start over.
            m_frames = 2;
            if (!keepCounter && b.WindowEnable(CoGetItemLocal::kCounterSlot, 1)) return true;
            continue;
        case CoGetItemLocal::kPause: {
            if (m_frames-- > 0) return true;
            // Makes sure the marks begin as -1 before the first selection reads them.
            FreeChosen(b);
            GamepadInstance().PushTarget();
            m_targetPushed = true;
            GoodsReceiver::SetPadTarget(m_player);
            m_resume = CoGetItemLocal::kAnnounced;
            if (b.MessageWait(m_magic ? 2417 : 2413, unsigned((m_flags & 0xF) * 2 + 1),
                              {QXFramework::String_Arg(pp.p.name)}))
                return true;
            continue;
        }
        case CoGetItemLocal::kAnnounced:
            // The computer's presses are queued once, for exactly m_excess goods. The return after
            // a no goes to kSyncStarted and so doesn't queue them again.
            if (m_magic)
                CpuReceive::CpDropMagic(m_player, m_excess);
            else
                CpuReceive::CpDropItem(m_player, m_excess);
            m_column = 0;
            m_row = 0;
            m_resume = CoGetItemLocal::kSyncStarted;
            if (pad.Start(online, ResolveCharacterIndex(GoodsReceiver::Controller(m_player), false), false)) return true;
            continue;
        case CoGetItemLocal::kSyncStarted:
            // Reached at the first selection and after a no. Marks and counter are reset together
            // because the number marked plus m_remaining must equal m_excess.
            FreeChosen(b);
            m_remaining = m_excess;
            m_resume = CoGetItemLocal::kSelect;
            if (TypeCounter(b)) return true;
            continue;
        case CoGetItemLocal::kSelect: {
            // Enough goods are marked, so the question comes at once without another key press.
            // Unused entries are skipped, which leaves as many names as the chosen question was
            // picked for.
            if (m_remaining == 0) {
                b.WindowClear(0);
                m_args.clear();
                const Goods& goods = Goods::GetInstance();
                for (int s : m_chosen) {
                    if (s < 0) continue;
                    const char* name =
                        goods.GetGoodsName(m_magic ? kGoodsMagic : kGoodsItem, int(Slots()[std::size_t(s)]));
                    m_args.emplace_back(name ? name : "");
                }
                Game::YesNoResult = 0;
                // A computer confirms the slots its presses marked; an answer left preset by an
                // earlier scene would say no and reopen the list with no press queued.
                Game::CpuAnswerNo = 0;
                m_resume = CoGetItemLocal::kAnswered;
                if (b.MessageWait(m_question, 67, m_args)) return true;
                continue;
            }
            // This state is entered once per key press, so the state is saved only the first time.
            // A later save would catch the values set just below and lose the earlier ones.
            if (!m_listStateSaved) {
                m_savedListState = GoodsReceiver::SaveListState();
                m_listStateSaved = true;
            }
            work.helpRow = -1;
            work.helpMode = m_magic ? GoodsHelp::kMagic : GoodsHelp::kItems;
            work.helpPlayer = m_player;
            work.column = m_column;
            // The bar starts one cell into its column: with 12 cells per column that is cell 1 on
            // the left and 13 on the right. At least one row is requested.
            work.window[1] = b.SelWinAlloc(CoGetItemLocal::kListSlot, m_column * CoGetItemLocal::ColumnCells() + 1, 1, CoGetItemLocal::CursorCells(),
                                           std::max(Rows(m_column), 1), CoGetItemLocal::kSideKeys, 0);
            work.inputState = Game::MenuWork::kInputUseList;
            m_resume = CoGetItemLocal::kKeyDone;
            if (b.CommandKeyWait(CoGetItemLocal::kListSlot, m_row)) return true;
            continue;
        }
        case CoGetItemLocal::kKeyDone: {
            const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
            m_row = answer.cursor;
            work.inputState = Game::MenuWork::kInputNone;
            Game::GameBehaviour::SelWinFree(CoGetItemLocal::kListSlot);
            // The default way out: ignored keys, refused goods and column changes all lead back to
            // the list.
            m_resume = CoGetItemLocal::kSelect;
            if (answer.code == Game::KeyWaitCode::kDecided) {
                const int s = m_column + 2 * m_row;
                // Column and row can point past the last entry, and some goods can't be discarded.
                // Either way the press changes nothing.
                if (s < 0 || s >= m_entries || CoGetItemLocal::Undiscardable(m_magic, Slots()[std::size_t(s)])) continue;
                const auto list = QXFramework::Behaviour::GetVariousWindow(CoGetItemLocal::kListSlot);
                const auto chosen = std::find(m_chosen.begin(), m_chosen.end(), s);
                // Deciding on a marked slot takes the mark off again. With 2 demanded and one
                // marked, m_remaining goes from 1 back to 2.
                if (chosen != m_chosen.end()) {
                    *chosen = -1;
                    if (list) list->RestartItemText(std::size_t(s), 0);
                    ++m_remaining;
                } else {
                    // Takes the first unused entry, so one freed by removing a mark is filled
                    // again before later ones.
                    const auto free = std::find(m_chosen.begin(), m_chosen.end(), -1);
                    if (free == m_chosen.end()) continue;
                    *free = s;
                    if (list) list->RestartItemText(std::size_t(s), CoGetItemLocal::kMarkedColour);
                    --m_remaining;
                }
                if (TypeCounter(b)) return true;
            } else if (answer.code == Game::KeyWaitCode::kSide4 || answer.code == Game::KeyWaitCode::kSide8) {
                const int other = m_column ^ 1;
                // A list of one entry has no right column to go to.
                if (Rows(other) > 0) {
                    m_column = other;
                    // The right column can be a row shorter: with 9 entries, moving from row 4 on
                    // the left lands on row 3 on the right. Marks are not touched by the move.
                    m_row = std::min(m_row, Rows(m_column) - 1);
                }
            }
            continue;
        }
        case CoGetItemLocal::kAnswered:
            // Any answer but 0 counts as no. The goods are still in their slots at this point, so
            // only the marks have to be undone.
            if (Game::YesNoResult != 0) {
                m_resume = CoGetItemLocal::kSyncStarted;
                continue;
            }
            // All marked slots are emptied before the one sort below. Sorting in between could
            // move goods, and the remaining slot numbers would then hit the wrong ones.
            for (int& s : m_chosen) {
                if (s >= 0) Slots()[std::size_t(s)] = 0;
            }
            if (m_magic)
                Goods::GetInstance().SortMagic(m_player);
            else
                Goods::GetInstance().SortItems(m_player);
            m_resume = CoGetItemLocal::kCounterClosed;
            if (!keepCounter && b.WindowDisable(CoGetItemLocal::kCounterSlot, 1)) return true;
            continue;
        case CoGetItemLocal::kCounterClosed:
            QXFramework::Main::ClearWindow(CoGetItemLocal::kCounterSlot);
            m_resume = CoGetItemLocal::kListClosed;
            if (b.WindowDisable(CoGetItemLocal::kListSlot, 0x4004)) return true;
            continue;
        case CoGetItemLocal::kListClosed:
            m_resume = CoGetItemLocal::kMessageClosed;
            // Tests only the message bits, so a caller passing 0x80 alone still gets the message
            // window closed.
            if ((m_flags & 0xF) == 0 && b.MessageWindowClose(false)) return true;
            continue;
        case CoGetItemLocal::kMessageClosed:
            m_resume = CoGetItemLocal::kSyncStopped;
            // Matches pad.Start() in kAnnounced. The ends in kFill come before that start and so
            // need no stop.
            if (pad.Stop(online)) return true;
            continue;
        case CoGetItemLocal::kSyncStopped:
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
