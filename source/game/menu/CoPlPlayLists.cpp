// The item and magic list windows of the turn menu: window 4 lists the items, window 5 the magic,
// side by side with one of them off screen, window 9 names the key that switches between them, and
// the message window below shows the description of the highlighted goods.
#include "game/menu/CoPlPlay.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/window/VariousWindow.h"
#include "framework/window/WindowMove.h"
#include "game/rules/UseListLayout.h"
#include "game/script/GameBehaviour.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"

namespace Game {

namespace CoPlPlayListsLocal {

using QXFramework::Behaviour;
using QXFramework::String_Arg;

// The list windows and the hint are addressed by slot number throughout, so creating, filling,
// opening and closing them must agree on these three values.
constexpr int kItemSlot = 4;
constexpr int kMagicSlot = 5;
constexpr int kHintSlot = 9;
// Colour of an entry that cannot be used now.
constexpr int kDisabledColour = 13;
// The texts of a list's left-hand and right-hand entries.
constexpr TextID kLeftEntry = 2693, kRightEntry = 2694;

void CreateList(Behaviour& b, int slot, const WindowRect& r) {
    b.WindowCreate(slot, r.x, r.y, unsigned(r.width), unsigned(r.height), 0);
}

// The entries and the count line of one list.
void FillList(Behaviour& b, int slot, bool magic, const GameWork::PlayerParam& pp) {
    // Language, held count and capacity are read once here, so all entries of one fill are laid
    // out alike.
    const int language = CurrentLanguage;
    const int held = int(magic ? pp.n_magic : pp.n_item);
    const int capacity = int(magic ? pp.m_magic : pp.m_item);
    GameWork::Goods& goods = GameWork::Goods::GetInstance();
    // At most 16 goods are listed, even if the record's count is higher. The index therefore stays
    // within 0 to 15.
    for (int k = 0; k < held && k < 16; ++k) {
        const int id = int(magic ? pp.magic[std::size_t(k)] : pp.item[std::size_t(k)]);
        // The check leaves its answer in the shared Goods instance. GetUseResult must be read
        // before the next goods is checked, or an entry would take its neighbour's colour.
        if (magic)
            goods.CheckUseMagic(id, 1);
        else
            goods.CheckUseItem(id, 1);
        // Goods that cannot be used now stay in the list in another colour, so entry k always
        // stands for index k of the record.
        const bool disabled = goods.GetUseResult() != 0;
        const int category = magic ? GameWork::kGoodsMagic : GameWork::kGoodsItem;
        // A Japanese entry text places its name on its row itself; an English one, also where it
        // stands in for a Japanese one, is placed by the row, and its icon stands in the English
        // column (the English text puts the right-hand names there).
        const TextID entry = k % 2 == 0 ? kLeftEntry : kRightEntry;
        // Even entries use the left-hand text and odd ones the right-hand text: k = 0 is left, 1
        // right, 2 left again.
        const int layout = LayoutLanguage(entry, language);
        const EntryPlace place = UseListEntryPlace(layout, k);
        // A debit card shows the mark of the player it belongs to.
        b.WindowAddMark(slot, place.x, place.y, goods.GetGoodsIcon(category, id), nullptr);
        const EntryPlace name = UseListNamePlace(layout, k);
        const char* goodsName = goods.GetGoodsName(category, id);
        // Goods without a name get an empty text instead of a null pointer.
        b.WindowAddString(slot, GetText(entry), {String_Arg(goodsName ? goodsName : "")},
                          {disabled ? kDisabledColour : 0, 0}, {name.x, name.y});
    }
    const CountLineMarks marks = UseListCountMarks(language, held, capacity);
    // Heading marks and both texts are joined into one line, so the two numbers go in together:
    // held first, then capacity.
    const std::string line = marks.x + marks.y + GetText(2616) + marks.second + GetText(2617);
    b.WindowAddString(slot, line, {String_Arg::FromNumber(held), String_Arg::FromNumber(capacity)}, {0, 0},
                      {0, 0});
}

} // namespace CoPlPlayListsLocal

// Builds both lists whichever one is shown, so a later switch only has to slide them. Each list's
// heading is typed before its entries are added, and the windows are enabled only when both are
// filled. Every step stores the next one in m_resume before a call that may wait, so the coroutine
// carries on after that call.
class CoPlPlay::CoWinUseAlloc : public CoPlPlayListsLocal::Behaviour::Co {
public:
    // The player record is held by reference and must outlive the coroutine. A list of 1 shows the
    // magic; any other value shows the items.
    CoWinUseAlloc(GameWork::PlayerParam& player, int list) : m_player(player), m_list(list) {}

    bool operator()(CoPlPlayListsLocal::Behaviour::Ptr self) override {
        CoPlPlayListsLocal::Behaviour& b = *self;
        // Locals are lost whenever the coroutine returns to wait, so these two are worked out
        // again on every call.
        const int language = CurrentLanguage;
        const bool magicShown = m_list == 1;
        switch (m_resume) {
        case 0:
            b.WindowCreate(0, 184, 480, 912, 192, 11);
            // The rectangles depend on the capacity, not on how many goods are held, and on which
            // list is on screen.
            CoPlPlayListsLocal::CreateList(b, CoPlPlayListsLocal::kItemSlot, ItemListRect(language, int(m_player.m_item), magicShown));
            CoPlPlayListsLocal::CreateList(b, CoPlPlayListsLocal::kMagicSlot, MagicListRect(language, int(m_player.m_magic), magicShown));
            // The switch hint gets a window only when both lists have entries. CoWinLrAlloc tests
            // the same condition before it writes into that window, so the two tests must stay the
            // same.
            if (m_player.n_item > 0 && m_player.n_magic > 0)
                CoPlPlayListsLocal::CreateList(b, CoPlPlayListsLocal::kHintSlot, SwitchHintRect(language, magicShown));
            m_resume = 1;
            // True means the text is still being typed and the next call enters at case 1. False
            // falls straight through to it.
            if (b.WindowTextOut(CoPlPlayListsLocal::kItemSlot, GetText(2692), {}, CoPlPlayListsLocal::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f))
                return true;
            [[fallthrough]];
        case 1:
            CoPlPlayListsLocal::FillList(b, CoPlPlayListsLocal::kItemSlot, false, m_player);
            m_resume = 2;
            if (b.WindowTextOut(CoPlPlayListsLocal::kMagicSlot, GetText(2697), {}, CoPlPlayListsLocal::Behaviour::GetMessageSpeed(), 0, 0, 0.0f,
                                0.0f))
                return true;
            [[fallthrough]];
        case 2:
            CoPlPlayListsLocal::FillList(b, CoPlPlayListsLocal::kMagicSlot, true, m_player);
            m_resume = 3;
            // Two more frames pass after the windows have opened: the test in case 3 sees 2, then
            // 1, and waits both times; it sees 0 on the third call and ends.
            m_frames = 2;
            {
                // The list on screen opens with effect 3 or 4, the other with 0. In the next two
                // lines the call stands left of the || so that it is made even when wait is
                // already true; the other way round, a window could stay closed.
                bool wait = b.WindowEnable(CoPlPlayListsLocal::kItemSlot, magicShown ? 0 : 3);
                wait = b.WindowEnable(CoPlPlayListsLocal::kMagicSlot, magicShown ? 4 : 0) || wait;
                wait = b.WindowEnable(0, 2) || wait;
                if (wait) return true;
            }
            [[fallthrough]];
        case 3:
            if (m_frames-- > 0) return true;
            [[fallthrough]];
        default:
            m_resume = kFinished;
            return false;
        }
    }

private:
    GameWork::PlayerParam& m_player;
    int m_list;
    int m_frames = 0;
};

// Writes the switch hint for the list now shown. It has one waiting step: the second call finds
// m_resume at 1 and ends. With either list empty it ends on the first call and touches no window.
class CoPlPlay::CoWinLrAlloc : public CoPlPlayListsLocal::Behaviour::Co {
public:
    CoWinLrAlloc(const GameWork::PlayerParam& player, int list) : m_player(player), m_list(list) {}

    bool operator()(CoPlPlayListsLocal::Behaviour::Ptr self) override {
        CoPlPlayListsLocal::Behaviour& b = *self;
        if (m_resume == 0 && m_player.n_item > 0 && m_player.n_magic > 0) {
            // The hint is written again after each switch, so the old text and mark are cleared
            // first.
            b.WindowClear(CoPlPlayListsLocal::kHintSlot);
            const bool magicShown = m_list == 1;
            // The text and the mark change together: 2695 with mark 77 while the magic is shown,
            // 2724 with mark 78 while the items are.
            b.WindowAddString(CoPlPlayListsLocal::kHintSlot, GetText(magicShown ? 2695 : 2724), {}, {0, 0}, {0, 0});
            b.WindowAddMark(CoPlPlayListsLocal::kHintSlot, 0, 0, magicShown ? 77 : 78, nullptr);
            m_resume = 1;
            if (b.WindowEnable(CoPlPlayListsLocal::kHintSlot, 3)) return true;
        }
        m_resume = kFinished;
        return false;
    }

private:
    const GameWork::PlayerParam& m_player;
    int m_list;
};

// Closes the windows one after another, waiting for each before it starts the next. Their contents
// are not needed, so no player record is passed.
class CoPlPlay::CoWinUseFree : public CoPlPlayListsLocal::Behaviour::Co {
public:
    bool operator()(CoPlPlayListsLocal::Behaviour::Ptr self) override {
        CoPlPlayListsLocal::Behaviour& b = *self;
        switch (m_resume) {
        case 0:
            // The hint is cleared without a wait and without asking whether it was ever created.
            QXFramework::Main::ClearWindow(CoPlPlayListsLocal::kHintSlot);
            m_resume = 1;
            // The last digits 2, 3 and 4 of the three closing values match the effects with which
            // CoWinUseAlloc opens these windows when they are shown.
            if (b.WindowDisable(0, 0x4002)) return true;
            [[fallthrough]];
        case 1:
            m_resume = 2;
            if (b.WindowDisable(CoPlPlayListsLocal::kItemSlot, 0x4003)) return true;
            [[fallthrough]];
        case 2:
            m_resume = 3;
            if (b.WindowDisable(CoPlPlayListsLocal::kMagicSlot, 0x4004)) return true;
            [[fallthrough]];
        default:
            m_resume = kFinished;
            return false;
        }
    }
};

// The windows are not ready on return: the coroutine has only been started, so the caller must
// wait before it uses them. m_player is dereferenced here and must not be null.
bool CoPlPlay::WinUseAlloc(QXFramework::Behaviour& behaviour, int list) {
    behaviour.GetCoroutines().Start(GameBehaviour::MakeCo<CoWinUseAlloc>(*m_player, list));
    return true;
}

// May be called whatever the player holds; the coroutine itself decides whether there is a hint to
// write.
bool CoPlPlay::WinLrAlloc(QXFramework::Behaviour& behaviour, int list) {
    behaviour.GetCoroutines().Start(GameBehaviour::MakeCo<CoWinLrAlloc>(*m_player, list));
    return true;
}

bool CoPlPlay::WinUseFree(QXFramework::Behaviour& behaviour) {
    behaviour.GetCoroutines().Start(GameBehaviour::MakeCo<CoWinUseFree>());
    return true;
}

// A window that does not exist or has no movement counts as finished, so a missing hint never
// holds up the switch. One window with frames left is enough for false.
bool CoPlPlay::IsListSlideDone() {
    for (int slot : {CoPlPlayListsLocal::kItemSlot, CoPlPlayListsLocal::kMagicSlot, CoPlPlayListsLocal::kHintSlot}) {
        const auto window = CoPlPlayListsLocal::Behaviour::GetVariousWindow(slot);
        if (window && window->GetMove() && window->GetMove()->MoveFrames() != 0) return false;
    }
    return true;
}

} // namespace Game
