// The Player Data branch of the viewer: its menu, the Order page, the Battle Record and Crimes menus
// with their pages, and the buttons around the opponent lists and the treasure list. Every menu and
// page steps to the previous or next named record with the page buttons.
#include "title/records/TitleData.h"

#include "foundation/input/Gamepad.h"
#include "framework/script/SoundPlayer.h"
#include "framework/text/MessageInput.h"
#include "game/script/KeyWait.h"
#include "title/records/CoPersonalList.h"
#include "title/records/RecordsLayout.h"

namespace Title {

namespace TitleDataPlayerLocal {

using RecordsLayout::Chinese;
using RecordsLayout::English;
using RecordsLayout::Language;
using RecordsLayout::Px;
using RecordsLayout::Py;

constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kDecide = 0x10, kCancel = 0x20, kSwitch = 0x80,
                        kPrevious = 0x100, kNext = 0x200;
constexpr int kChooseItem = 1187;
constexpr int kPlayerMenuText = 3950, kRecordMenuText = 3945, kCrimeMenuText = 3933;
constexpr int kOrderText = 3951;
constexpr int kMonsterTitle = 3943, kEliminations = 3947, kKills = 3946, kCasualties = 3940, kDeaths = 3939;
constexpr int kPropertyTitle = 3963, kPropertyText = 3954;
// The English property page's labels, one before each number.
constexpr std::array<int, 8> kPropertyLabels = {3955, 3956, 3957, 3958, 3959, 3960, 3961, 3962};

String::CStringBase::Arg Number(int value) {
    return String::CStringBase::Arg::FromNumber(value);
}

// The key-wait menus of the branch: the page buttons and the switch button end the wait too.
constexpr int kMenuFlags = 4;

} // namespace TitleDataPlayerLocal

// Positions go through Px and Py, while sizes are handed to the windows unchanged, so the two are
// not in the same measure. The slots are fixed, so one title and page pair can be up at a time;
// ClosePage and ReleasePage take it down again.
void TitleData::OpenPage(std::array<int, 2> titleAt, std::array<unsigned, 2> titleSize,
                         std::array<int, 2> pageAt, std::array<unsigned, 2> pageSize) {
    using namespace TitleDataPlayerLocal;
    WindowCreate(kTitleSlot, Px(titleAt[0]), Py(titleAt[1]), titleSize[0], titleSize[1], 0);
    WindowEnable(kTitleSlot, 0x8001);
    WindowCreate(kPageSlot, Px(pageAt[0]), Py(pageAt[1]), pageSize[0], pageSize[1], 0);
    WindowEnable(kPageSlot, 0x8004);
}

// Starts the closing of both windows and returns the title's answer alone; the page's is dropped.
// Callers, RunMap among them, set m_resume beforehand, return on true, and call ReleasePage in the
// step that follows.
bool TitleData::ClosePage() {
    QXFramework::PlaySE(TitleDataPlayerLocal::kSeCancel);
    WindowDisable(kPageSlot, 0x8004);
    return WindowDisable(kTitleSlot, 1);
}

void TitleData::ReleasePage() {
    WindowRelease(kPageSlot);
    WindowRelease(kTitleSlot);
}

// Acts on one button even if several bits are set: the switch first, then previous, then next. It
// refreshes the plate and the label but not the page below, so the caller must redraw that itself.
// With none of the three bits set it changes nothing and returns false.
bool TitleData::StepByButton(std::uint32_t buttons) {
    using namespace TitleDataPlayerLocal;
    if (buttons & kSwitch) {
        SwitchGroup();
    } else if (buttons & kPrevious) {
        QXFramework::PlaySE(kSeCursor);
        StepRecord(-1);
    } else if (buttons & kNext) {
        QXFramework::PlaySE(kSeCursor);
        StepRecord(1);
    } else {
        return false;
    }
    RedrawPlate();
    RedrawOnlineLabel();
    return true;
}

// The counterpart of StepByButton for the result of a menu's key wait. Decided, cancelled and
// other codes return false with nothing changed, which leaves them to the caller.
bool TitleData::StepByMenuCode(int code) {
    // The sound of the page buttons is the menu window's; the switch's is the group change's.
    if (code == Game::KeyWaitCode::kButton80)
        SwitchGroup();
    else if (code == Game::KeyWaitCode::kButton100 || code == Game::KeyWaitCode::kButton200)
        StepRecord(code == Game::KeyWaitCode::kButton100 ? -1 : 1);
    else
        return false;
    RedrawPlate();
    RedrawOnlineLabel();
    return true;
}

// Draws the opponent list that m_recordMenu names, at the current page and scroll. kListKeys calls
// it again after each change of page, record or scroll, so those members must be up to date first.
void TitleData::StartList() {
    if (m_recordMenu == ListKind::Kill)
        PersonalDataKillPlayerSub(page, scroll);
    else
        PersonalDataCrimePLSub(page, scroll);
}

void TitleData::DrawOrder() {
    using namespace TitleDataPlayerLocal;
    static constexpr std::array<int, 4> kMarkColumn = {288, 360, 360, 336};
    WindowClear(kPageSlot);
    // Eight marks in two columns and four rows: i = 5 falls in the second column, third row, at y
    // = 2 * 48 + 336 = 432.
    for (int i = 0; i < 8; ++i)
        WindowAddMark(kPageSlot, (i % 2) * kMarkColumn[static_cast<std::size_t>(Language())],
                      (i / 2) * 48 + 336, i, nullptr);
    const SaveData::PERSONAL& r = *s_personal;
    // The text takes its numbers by position, so this order must match it. First come nine values:
    // the two play counts, three pairs from nRank with index 0 before index 1, and nRank[1][3] on
    // its own.
    Args args = {Number(r.nPlay[0]),    Number(r.nPlay[1]),    Number(r.nRank[0][0]),
                 Number(r.nRank[1][0]), Number(r.nRank[0][1]), Number(r.nRank[1][1]),
                 Number(r.nRank[0][2]), Number(r.nRank[1][2]), Number(r.nRank[1][3])};
    // Wins and uses alternate after those nine, so entry c has its wins at index 9 + 2c: for c = 3
    // that is 15, with its uses at 16. The list ends up with 25 numbers.
    for (int c = 0; c < 8; ++c) {
        args.push_back(Number(r.nWin[c]));
        args.push_back(Number(r.nUse[c]));
    }
    AddText(kPageSlot, kOrderText, args);
}

// Page 0 shows the kills and the other page the deaths. The title is rewritten as well, because it
// carries the page number, counted from 1.
void TitleData::DrawMonster() {
    using namespace TitleDataPlayerLocal;
    static constexpr std::array<std::array<int, 2>, 4> kColumns = {
        {{264, 552}, {264, 648}, {240, 600}, {264, 600}}};
    WindowClear(kTitleSlot);
    AddText(kTitleSlot, kMonsterTitle, {Number(page + 1)});
    WindowClear(kPageSlot);
    const SaveData::PERSONAL& r = *s_personal;
    AddText(kPageSlot, page == 0 ? kEliminations : kCasualties);
    const auto& columns = kColumns[static_cast<std::size_t>(Language())];
    // The two column marks and three row marks are the same on both pages, and must be added again
    // each time because the window has just been cleared.
    WindowAddMark(kPageSlot, columns[0], 0, 14, nullptr);
    WindowAddMark(kPageSlot, columns[1], 0, 14, nullptr);
    WindowAddMark(kPageSlot, 0, 48, 46, nullptr);
    WindowAddMark(kPageSlot, 0, 144, 47, nullptr);
    WindowAddMark(kPageSlot, 0, 240, 48, nullptr);
    if (page == 0) {
        AddText(kPageSlot, kKills,
                {Number(r.nKill_z[0]), Number(r.nKill_z[1]), Number(r.nKill_m[0]), Number(r.nKill_m[1]),
                 Number(r.nKill_e[0]), Number(r.nKill_e[1])});
    } else {
        // The last pair on the deaths page is the record's entry for itself in its own nKill_p
        // table. That holds only while s_personalNo is the index of the record s_personal points
        // at.
        const std::size_t own = static_cast<std::size_t>(s_personalNo);
        AddText(kPageSlot, kDeaths,
                {Number(r.nDie_z[0]), Number(r.nDie_z[1]), Number(r.nDie_m[0]), Number(r.nDie_m[1]),
                 Number(r.nDie_e[0]), Number(r.nDie_e[1]), Number(r.nKill_p[0][own]),
                 Number(r.nKill_p[1][own])});
    }
}

void TitleData::DrawProperty() {
    using namespace TitleDataPlayerLocal;
    WindowClear(kPageSlot);
    const SaveData::PERSONAL& r = *s_personal;
    const std::array<int, 8> counts = {r.nAtk[0],   r.nAtk[1],   r.nAtk_v[0], r.nAtk_v[1],
                                       r.nAtk_s[0], r.nAtk_s[1], r.nAtk_b[0], r.nAtk_b[1]};
    Args args;
    // In English a label goes before each count, so count k sits at index 2k + 1 and the prize at
    // 16. In the other languages count k sits at index k and the prize at 8.
    for (std::size_t k = 0; k < counts.size(); ++k) {
        // English gives every number its own label; the other languages' text carries them.
        if (English()) args.emplace_back(kPropertyLabels[k], std::string());
        args.push_back(Number(counts[k]));
    }
    args.push_back(Number(r.prize));
    AddText(kPageSlot, kPropertyText, args);
}

// Works in steps through m_resume, as RunMap does. What a later step needs, such as keyResult,
// page or scroll, is kept in members, because a local is lost when the step returns.
bool TitleData::RunPlayer(const QXFramework::Behaviour::Ptr& self) {
    using namespace TitleDataPlayerLocal;
    Gamepad& pad = GamepadInstance();
    switch (m_resume) {
    case kPlayerOpen:
        WindowCreate(kPlateSlot, Px(0), Py(0), 192, 48, 17);
        WindowEnable(kPlateSlot, 0x8000);
        WindowSetPos(kPlateSlot, Px(22), Py(19));
        CreateSpriteObjectAt(kPlatePicture, 1, 0, -106, -80, 29);
        DispKirikae(self, true);
        m_resume = kPlayerOpened;
        return true;
    case kPlayerOpened:
        WindowCreate(kLabelSlot, Px(-4), Py(6), 204, kLabelHeight, 17);
        WindowEnable(kLabelSlot, 0x8000);
        // The group goes to 0 first so that it agrees with the count, which is taken from
        // total.p[0]. The plate and the label are redrawn last, once the group and the first
        // record are settled.
        s_group = 0;
        s_namedCount = RecordRules::NamedCount(total.p[0]);
        FirstNamedRecord();
        RedrawPlate();
        RedrawOnlineLabel();
        // Cleared here and not in kPlayerMenu, so coming back from a page or a submenu finds the
        // cursor on the line that was chosen.
        subCursor = 0;
        m_resume = kPlayerMenu;
        return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);
    case kPlayerMenu:
        if (IsWindowOpen(kMenuSlot)) return Next(kPlayerMenuWait);
        m_menuColumns = English() ? MakeMenu(120, 48, 288, 240, kPlayerMenuText, 10)
                                  : MakeMenu(136, 48, 192, 240, kPlayerMenuText, 6);
        m_resume = kPlayerMenuOpened;
        if (WindowEnable(kMenuSlot, 0)) return true;
        return Next(kPlayerMenuOpened);
    case kPlayerMenuOpened:
        selWindow = SelWinAllocSwitch(kMenuSlot, 1, 1, m_menuColumns, 4, kMenuFlags);
        m_resume = kPlayerMenuWait;
        return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);
    case kPlayerMenuWait:
        CommandKeyWaitRef(kMenuSlot, &subCursor);
        m_resume = kPlayerMenuKey;
        return true;
    case kPlayerMenuKey:
        keyResult = Game::GetKeyWaitResult().code;
        // The page and switch buttons are dealt with inside StepByMenuCode, and the menu stays
        // open behind them. Past this test the code is either decided or cancelled, and the menu
        // comes down.
        if (StepByMenuCode(keyResult) ||
            (keyResult != Game::KeyWaitCode::kDecided && keyResult != Game::KeyWaitCode::kCancelled))
            return Next(kPlayerMenuWait);
        SelWinFree(kMenuSlot);
        m_resume = kPlayerMenuClosed;
        if (WindowDisable(kMenuSlot, 0x4000)) return true;
        return Next(kPlayerMenuClosed);
    case kPlayerMenuClosed:
        // keyResult still holds the code read before the menu closed, so nothing on the way here
        // may overwrite it.
        if (keyResult == Game::KeyWaitCode::kCancelled) {
            RemoveObject(kPlatePicture);
            m_resume = kPlayerLeave;
            if (WindowDisable(kPlateSlot, 0x4000)) return true;
            return Next(kPlayerLeave);
        }
        switch (subCursor) {
        case 0:
            m_resume = kOrderOpen;
            if (MessageWindowClose(false)) return true;
            return Next(kOrderOpen);
        case 1:
        case 2:
            m_recordMenu = subCursor == 1 ? ListKind::Kill : ListKind::Crime;
            itemCursor = 0;
            m_resume = kRecordMenu;
            return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);
        default:
            // m_resume is set after this call, so the branch goes on at kPlayerAfterTreasure once
            // it is run again.
            DataTreasure(true);
            m_resume = kPlayerAfterTreasure;
            return true;
        }
    case kPlayerAfterTreasure:
        m_resume = kPlayerMenu;
        return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);
    case kPlayerLeave:
        EraseKirikae(self);
        RemoveObject(kLabelPicture);
        WindowDisable(kLabelSlot, 0x4000);
        // The hint's and the label's closings run before the main menu comes back.
        m_resume = kMainMenu;
        return true;

    // ---- Order ----
    case kOrderOpen:
        DispKirikae(self, false);
        ForceOffline();
        {
            static constexpr std::array<unsigned, 4> kWidths = {624, 768, 768, 720};
            WindowCreate(kPageSlot, Px(104), Py(24), kWidths[static_cast<std::size_t>(Language())], 576, 0);
            WindowEnable(kPageSlot, 0x8004);
        }
        m_resume = kOrderDraw;
        return true;
    case kOrderDraw:
        DrawOrder();
        m_resume = kOrderKeys;
        return true;
    case kOrderKeys: {
        // The switch button is left out of the mask, so the group cannot be flipped while the
        // Order page is up.
        lastKeys = pad.GetTrigger() & (kCancel | kPrevious | kNext);
        if (lastKeys == 0) return true;
        if (lastKeys & kCancel) {
            DispKirikae(self, true);
            QXFramework::PlaySE(kSeCancel);
            m_resume = kOrderClosed;
            if (WindowDisable(kPageSlot, 0x4004)) return true;
            return Next(kOrderClosed);
        }
        // Passes one bit on, previous if both are down, and the new record is then drawn by
        // kOrderDraw.
        StepByButton(lastKeys & kPrevious ? kPrevious : kNext);
        return Next(kOrderDraw);
    }
    case kOrderClosed:
        m_resume = kPlayerMenu;
        return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);

    // ---- The Battle Record and Crimes menus ----
    case kRecordMenu:
        // A menu that is still open goes straight to the wait, without a second selection being
        // made for it. The two kinds differ in place, width and text, and Battle Record alone puts
        // marks beside its lines, at heights 0 and 48.
        if (!IsWindowOpen(kMenuSlot)) {
            if (m_recordMenu == ListKind::Kill) {
                m_menuColumns = MakeMenu(120, 64, 288, 144, kRecordMenuText, 10);
                WindowEnable(kMenuSlot, 0x8000);
                WindowAddMark(kMenuSlot, 0, 0, 0, nullptr);
                WindowAddMark(kMenuSlot, 0, 48, 47, nullptr);
                selWindow = SelWinAllocSwitch(kMenuSlot, 1, 1, m_menuColumns, 2, kMenuFlags);
            } else {
                m_menuColumns = MakeMenu(128, 64, 240, 144, kCrimeMenuText, 8);
                WindowEnable(kMenuSlot, 0x8000);
                selWindow = SelWinAllocSwitch(kMenuSlot, 1, 1, m_menuColumns, 2, kMenuFlags);
            }
        }
        return Next(kRecordMenuWait);
    case kRecordMenuWait:
        CommandKeyWaitRef(kMenuSlot, &itemCursor);
        m_resume = kRecordMenuKey;
        return true;
    case kRecordMenuKey:
        keyResult = Game::GetKeyWaitResult().code;
        if (StepByMenuCode(keyResult) ||
            (keyResult != Game::KeyWaitCode::kDecided && keyResult != Game::KeyWaitCode::kCancelled))
            return Next(kRecordMenuWait);
        SelWinFree(kMenuSlot);
        m_resume = kRecordMenuClosed;
        if (WindowDisable(kMenuSlot, 0x4000)) return true;
        return Next(kRecordMenuClosed);
    case kRecordMenuClosed: {
        if (keyResult == Game::KeyWaitCode::kCancelled) {
            m_resume = kPlayerMenu;
            return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);
        }
        // Battle Record: Player, Monster; Crimes: Property, Player.
        const bool list = m_recordMenu == ListKind::Kill ? itemCursor == 0 : itemCursor == 1;
        page = 0;
        // The Monster and Property windows are created in this step, and next then names their
        // drawing step. The lists keep the default, because kListOpen creates their windows
        // itself.
        int next = kListOpen;
        if (!list && m_recordMenu == ListKind::Kill) {
            if (English())
                OpenPage({152, 16}, {528, 96}, {-8, 48}, {1008, 432});
            else
                OpenPage({160, 16}, {456, 96}, {8, 48}, {912, 432});
            next = kMonsterDraw;
        } else if (!list) {
            if (English())
                WindowCreate(kTitleSlot, Px(192), Py(16), 336, 96, 0);
            else
                WindowCreate(kTitleSlot, Px(200), Py(16), 312, 96, 0);
            // Written once, here, because DrawProperty clears only the page window. The Monster
            // title changes with its page and is therefore written by DrawMonster.
            AddText(kTitleSlot, kPropertyTitle);
            WindowEnable(kTitleSlot, 0x8001);
            WindowCreate(kPageSlot, Px(16), Py(48), 864, 528, 0);
            WindowEnable(kPageSlot, 0x8004);
            next = kPropertyDraw;
        }
        m_resume = next;
        if (MessageWindowClose(false)) return true;
        return Next(next);
    }

    // ---- The opponent lists ----
    case kListOpen:
        DispKirikae(self, false);
        ForceOffline();
        if (m_recordMenu == ListKind::Kill) {
            if (English())
                OpenPage({168, 16}, {504, 96}, {-8, 48}, {1032, 528});
            else
                OpenPage({160, 16}, {456, 96}, {8, 48}, {912, 528});
        } else {
            OpenPage({136, 16}, {456, 96}, {32, 48}, {768, 528});
        }
        // The list's state is cleared before StartList reads it, so a list opens on its first
        // page, unscrolled, with no handle held over from an earlier one.
        page = 0;
        scroll = 0;
        listHandleA.reset();
        listHandleB.reset();
        StartList();
        m_resume = kListKeys;
        return true;
    case kListKeys: {
        const std::uint32_t trigger = pad.GetTrigger();
        // Stepping and scrolling read the repeating buttons, so holding one down keeps moving.
        // Cancel and decide read the fresh press, so holding decide turns the page once.
        const std::uint32_t repeat = Gamepad::MergeStickIntoDpad(pad.GetRepeat());
        if (trigger & kCancel) {
            DispKirikae(self, true);
            m_resume = kListClosed;
            if (ClosePage()) return true;
            return Next(kListClosed);
        }
        if (trigger & kDecide) {
            QXFramework::PlaySE(kSeDecide);
            page = 1 - page;
        } else if (repeat & (kPrevious | kNext)) {
            // This changes the record but does not draw the list; StartList below does that. The
            // page and scroll position carry over to the new record.
            StepByButton(repeat & kPrevious ? kPrevious : kNext);
        } else if (repeat & kUp) {
            // At the top an up press does nothing this frame, and hides a down pressed with it.
            if (scroll == 0) return true;
            QXFramework::PlaySE(kSeCursor);
            --scroll;
        } else if ((repeat & kDown) && scroll + 10 < s_namedCount) {
            QXFramework::PlaySE(kSeCursor);
            ++scroll;
        } else {
            // Without a change the list is left as it is, not started again.
            return true;
        }
        // m_resume is still kListKeys, so the next call reads the buttons again.
        StartList();
        return true;
    }
    case kListClosed:
        ReleasePage();
        m_resume = kRecordMenu;
        return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);

    // ---- Battle Record > Monster ----
    case kMonsterDraw:
        DrawMonster();
        m_resume = kMonsterKeys;
        return true;
    case kMonsterKeys:
        lastKeys = pad.GetTrigger() & (kDecide | kCancel | kSwitch | kPrevious | kNext);
        if (lastKeys == 0) return true;
        if (lastKeys & kCancel) {
            m_resume = kPageClosed;
            if (ClosePage()) return true;
            return Next(kPageClosed);
        }
        if (lastKeys & kDecide) {
            QXFramework::PlaySE(kSeDecide);
            page = 1 - page;
        } else {
            // With decide and cancel ruled out, at least one of the three stepping buttons is set.
            // If there are several, StepByButton takes the switch first.
            StepByButton(lastKeys);
        }
        return Next(kMonsterDraw);

    // ---- Crimes > Property ----
    case kPropertyDraw:
        DrawProperty();
        m_resume = kPropertyKeys;
        return true;
    case kPropertyKeys:
        // Decide is not in the mask because this page has nothing to turn to.
        lastKeys = pad.GetTrigger() & (kCancel | kSwitch | kPrevious | kNext);
        if (lastKeys == 0) return true;
        if (lastKeys & kCancel) {
            m_resume = kPageClosed;
            if (ClosePage()) return true;
            return Next(kPageClosed);
        }
        StepByButton(lastKeys);
        return Next(kPropertyDraw);
    // Shared by the Monster and Property pages. m_recordMenu is untouched since the menu was left,
    // so kRecordMenu rebuilds the one the page was opened from.
    case kPageClosed:
        ReleasePage();
        m_resume = kRecordMenu;
        return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);
    default:
        return Finish();
    }
}

} // namespace Title
