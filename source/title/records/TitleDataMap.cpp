// The map pages of the viewer for one map size: a category menu, then the category's pages, each the
// top five of one quantity of the map size's records in the group shown. Decide turns the pages, the
// switch button flips the group.
#include "title/records/TitleData.h"

#include "foundation/input/Gamepad.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/VariousWindow.h"
#include "game/script/KeyWait.h"
#include "title/records/RecordsLayout.h"

#include <cstdio>

namespace Title {

namespace TitleDataMapLocal {

using RecordsLayout::Chinese;
using RecordsLayout::English;
using RecordsLayout::Language;
using RecordsLayout::Px;
using RecordsLayout::Py;

constexpr int kSeCursor = 56, kSeDecide = 57;
constexpr std::uint32_t kDecide = 0x10, kCancel = 0x20, kSwitch = 0x80;
constexpr int kChooseItem = 1187, kCategoryText = 3309, kPlacesText = 1185;

// The five values and holders of entries 2-17 of a map size's records.
struct RankedField {
    // Both members point at the record's own arrays and copy nothing, so a RankedField is good
    // only as long as the TTL_MAP it was taken from.
    const int (*values)[5];
    const int (*holders)[5];
};

// Entries 0 and 1 have no case here and would come back as the turn pair, as would entry 17 or an
// unlisted number. FillRanking therefore deals with 0 and 1 before it calls this.
RankedField FieldOf(const SaveData::TTL_MAP& map, int entry) {
    switch (entry) {
    case 2:
        return {&map.mny, &map.wMny};
    case 3:
        return {&map.minus, &map.wMinus};
    case 4:
        return {&map.nKill, &map.wKill};
    case 5:
        return {&map.nDie, &map.wDie};
    case 6:
        return {&map.nKill_z, &map.wKill_z};
    case 7:
        return {&map.nKill_m, &map.wKill_m};
    case 8:
        return {&map.nKill_e, &map.wKill_e};
    case 9:
        return {&map.nAtk, &map.wAtk};
    case 10:
        return {&map.nAtk_v, &map.wAtk_v};
    case 11:
        return {&map.nAtk_s, &map.wAtk_s};
    case 12:
        return {&map.nAtk_b, &map.wAtk_b};
    case 13:
        return {&map.robMny, &map.wRobMny};
    case 14:
        return {&map.prize, &map.wPrize};
    case 15:
        return {&map.trs, &map.wTrs};
    case 16:
        return {&map.level, &map.wLevel};
    default:
        return {&map.turn, &map.wTurn};
    }
}

} // namespace TitleDataMapLocal

// Copies the page's five holders into rankWho and their values into one of three arrays, chosen by
// entryRow.lineKind. The caller must have set entryRow for the current page first. The two arrays
// not chosen keep what an earlier page left in them, so a reader has to choose by the same kind.
void TitleData::FillRanking() {
    using namespace TitleDataMapLocal;
    // Group 1 takes the second set of totals and any other value the first. A map size outside 0-2
    // falls back to 0, so a size of 3 reads the records of size 0.
    s_mapTotal = &total.tm[s_group == 1 ? 1 : 0][s_mapSize >= 0 && s_mapSize < 3 ? s_mapSize : 0];
    // The index is not checked here. It holds because RunMap sets page to 0 when a category opens
    // and wraps it at categoryRow.pages.
    const int entry = categoryRow.entries[static_cast<std::size_t>(page)];
    int values[5] = {};
    int holders[5] = {};
    // These two entries are ranked on the spot from nTop or nLast, while the others already lie in
    // the record as five values with five holders. Both ways end in the same local arrays, which
    // start at zero.
    if (entry == 0 || entry == 1) {
        RankTopFive(entry == 0 ? s_mapTotal->nTop : s_mapTotal->nLast, values, holders);
    } else {
        const RankedField field = FieldOf(*s_mapTotal, entry);
        for (int r = 0; r < 5; ++r) {
            values[r] = (*field.values)[r];
            holders[r] = (*field.holders)[r];
        }
    }
    const RecordRules::RankValue kind = RecordRules::LineKind(entryRow.lineKind).value;
    for (std::size_t r = 0; r < 5; ++r) {
        // The choice yields the array itself, and the index applies afterwards: for a money entry
        // with r = 2, the value lands in rankMoney[2].
        rankWho[r] = holders[r];
        (kind == RecordRules::RankValue::Money   ? rankMoney
         : kind == RecordRules::RankValue::Level ? rankLevel
                                                 : rankCount)[r] = values[r];
    }
}

// Redraws title and page from nothing, using the current category, page and group. Page turns and
// group flips therefore only change those members and come back through here.
void TitleData::DrawMapPage() {
    using namespace TitleDataMapLocal;
    const int entry = categoryRow.entries[static_cast<std::size_t>(page)];
    // Must come before FillRanking, which reads lineKind from this row to choose the value array.
    entryRow = RecordRules::MapEntry(CurrentLanguage, entry);
    WindowClear(kTitleSlot);
    AddText(
        kTitleSlot, categoryRow.title,
        {String::CStringBase::Arg(RecordRules::kMapNames[static_cast<std::size_t>(s_mapSize)], std::string()),
         String::CStringBase::Arg::FromNumber(page + 1)});
    WindowClear(kPageSlot);
    // The heading stands between its two marks (or in the middle of the page without them).
    constexpr float kMarkWidth = 36.0f, kGap = 12.0f;
    const auto page5 = GetVariousWindow(kPageSlot);
    // pageWidth counts steps of 24, as in the window's creation. Without a window to ask, 48 is
    // taken off for the borders: a pageWidth of 30 gives 720 - 48 = 672.
    const float area = page5 ? page5->GetTextArea()[0] : static_cast<float>(categoryRow.pageWidth * 24 - 48);
    if (entryRow.mark != -1) {
        // With marks at columns 2 and 20, left is 48 + 36 + 12 = 96 and right is 480 - 12 = 468,
        // so the heading is centred on 282 in a width of 372.
        const float left = static_cast<float>(entryRow.column1 * 24) + kMarkWidth + kGap;
        const float right = static_cast<float>(entryRow.column2 * 24) - kGap;
        AddCentredText(kPageSlot, entryRow.heading, (left + right) / 2.0f, right - left);
        WindowAddMark(kPageSlot, entryRow.column1 * 24, 0, entryRow.mark, nullptr);
        WindowAddMark(kPageSlot, entryRow.column2 * 24, 0, entryRow.mark, nullptr);
    } else {
        AddCentredText(kPageSlot, entryRow.heading, area / 2.0f, area);
    }
    AddText(kPageSlot, kPlacesText);
    FillRanking();
    static constexpr std::array<int, 4> kFaceX = {96, 228, 120, 120};
    const RecordRules::LineKindRow& line = RecordRules::LineKind(entryRow.lineKind);
    const RecordRules::UnitKindRow& unit = RecordRules::UnitKind(entryRow.unitKind);
    // Must choose the same array as FillRanking does, or the rows would show values left over from
    // another page.
    const auto& values = line.value == RecordRules::RankValue::Money   ? rankMoney
                         : line.value == RecordRules::RankValue::Level ? rankLevel
                                                                       : rankCount;
    for (int r = 0; r < 5; ++r) {
        const int y = (r + 1) * 48;
        // The unit is written before the holder is looked at, so a place without a holder still
        // shows its unit.
        AddText(kPageSlot, unit.text, {}, unit.x[static_cast<std::size_t>(Language())], y);
        const int holder = rankWho[static_cast<std::size_t>(r)];
        if (holder == 0) continue;
        // A holder from the file outside the group's records leaves its row empty.
        const int i = RecordRules::HolderRecord(holder);
        if (i < 0) {
            std::fprintf(stderr,
                         "Title::TitleData: map record holder %d is outside the records; the row is empty\n",
                         holder);
            continue;
        }
        // The player pages draw from s_personal too. After this loop it rests on the last holder
        // shown, not on the record it pointed at before.
        s_personal = &total.p[s_group == 1 ? 1 : 0][i];
        // Records 8 and up get a mark beside the name, numbered from 0 again: record 10 shows mark
        // 2. The height (r * 2 + 2) * 24 equals the row's y, 48 for the first row and 240 for the
        // fifth.
        if (i > 7)
            WindowAddMark(kPageSlot, kFaceX[static_cast<std::size_t>(Language())], (r * 2 + 2) * 24, i - 8,
                          nullptr);
        AddText(kPageSlot, line.text,
                {String::CStringBase::Arg(std::string(s_personal->Name())),
                 String::CStringBase::Arg::FromNumber(values[static_cast<std::size_t>(r)])},
                line.x, y);
    }
}

// Runs the step named by m_resume. A step stores its successor before a call that may have to
// wait: if the call returns true, the step returns and a later call goes on from there, otherwise
// Next leads there directly.
bool TitleData::RunMap(const QXFramework::Behaviour::Ptr& self) {
    using namespace TitleDataMapLocal;
    switch (m_resume) {
    case kMapOpen:
        WindowCreate(kLabelSlot, Px(-4), Py(6), 204, kLabelHeight, 17);
        WindowEnable(kLabelSlot, 0x8000);
        s_group = 0;
        RedrawOnlineLabel();
        DispKirikae(self, true);
        // Reset only on entering the branch, so closing a category brings the menu back with the
        // cursor where it was.
        subCursor = 0;
        m_resume = kCategoryMenu;
        return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);
    case kCategoryMenu:
        if (IsWindowOpen(kMenuSlot)) return Next(kCategoryMenuWait);
        m_menuColumns = English() ? MakeMenu(120, 32, 288, 336, kCategoryText, 10)
                                  : MakeMenu(136, 32, 192, 336, kCategoryText, 6);
        m_resume = kCategoryMenuOpened;
        if (WindowEnable(kMenuSlot, 0)) return true;
        return Next(kCategoryMenuOpened);
    case kCategoryMenuOpened:
        // Both ways out of the menu, kCategoryClosed and kMapLeave, give this selection back with
        // SelWinFree. A new way out must do so as well.
        selWindow = SelWinAllocSwitch(kMenuSlot, 1, 1, m_menuColumns, 6, 0);
        return Next(kCategoryMenuWait);
    case kCategoryMenuWait:
        CommandKeyWaitRef(kMenuSlot, &subCursor);
        m_resume = kCategoryMenuKey;
        return true;
    case kCategoryMenuKey:
        keyResult = Game::GetKeyWaitResult().code;
        if (keyResult == Game::KeyWaitCode::kDecided || keyResult == Game::KeyWaitCode::kCancelled) {
            m_resume = keyResult == Game::KeyWaitCode::kDecided ? kCategoryClosed : kMapLeave;
            if (WindowDisable(kMenuSlot, 0x4000)) return true;
            return Next(m_resume);
        }
        if (keyResult == Game::KeyWaitCode::kButton80) {
            QXFramework::PlaySE(kSeCursor);
            s_group = 1 - s_group;
            RedrawOnlineLabel();
        }
        return Next(kCategoryMenuWait);
    case kCategoryClosed:
        SelWinFree(kMenuSlot);
        m_resume = kCategoryOpen;
        if (MessageWindowClose(false)) return true;
        return Next(kCategoryOpen);
    case kCategoryOpen: {
        // A cursor outside the categories opens category 0 rather than reading past the table.
        s_mapCategory = subCursor >= 0 && subCursor < RecordRules::kCategories ? subCursor : 0;
        categoryRow = RecordRules::MapCategory(CurrentLanguage, s_mapCategory);
        page = 0;
        // A wider title starts further left: a titleWidth of 12 gives (39 - 12) * 8 = 216 in
        // English and 184 otherwise.
        const int titleX = ((English() ? 39 : 35) - categoryRow.titleWidth) * 8;
        WindowCreate(kTitleSlot, Px(titleX), Py(32), static_cast<unsigned>(categoryRow.titleWidth * 24), 96,
                     0);
        WindowEnable(kTitleSlot, 0x8001);
        // Half the width is taken in whole numbers: a pageWidth of 30 or 31 gives (20 - 15) * 8 =
        // 40.
        WindowCreate(kPageSlot, Px((20 - categoryRow.pageWidth / 2) * 8), Py(64),
                     static_cast<unsigned>(categoryRow.pageWidth * 24), 336, 0);
        WindowEnable(kPageSlot, 0x8004);
        return Next(kMapShow);
    }
    case kMapShow:
        DrawMapPage();
        m_resume = kMapKeys;
        return true;
    case kMapKeys:
        lastKeys = GamepadInstance().GetTrigger() & (kDecide | kCancel | kSwitch);
        if (lastKeys == 0) return true;
        // Cancel wins over decide, and decide over the switch, when they are pressed together.
        if (lastKeys & kCancel) {
            m_resume = kMapClosed;
            if (ClosePage()) return true;
            return Next(kMapClosed);
        }
        if (lastKeys & kDecide) {
            // A one-page category neither turns nor sounds, but is drawn again.
            if (categoryRow.pages != 1) {
                QXFramework::PlaySE(kSeDecide);
                // Wraps to the first page after the last: with three pages, 0, 1, 2, then 0 again.
                page = (page + 1) % categoryRow.pages;
            }
        } else {
            // Only the switch bit can be left here, since the mask above dropped the other
            // buttons. The page itself follows the new group at kMapShow.
            QXFramework::PlaySE(kSeCursor);
            s_group = 1 - s_group;
            RedrawOnlineLabel();
        }
        return Next(kMapShow);
    case kMapClosed:
        ReleasePage();
        m_resume = kCategoryMenu;
        return MsgWait(kChooseItem, kMsgAtOnce | kMsgClear);
    case kMapLeave:
        SelWinFree(kMenuSlot);
        EraseKirikae(self);
        RemoveObject(kLabelPicture);
        WindowDisable(kLabelSlot, 0x4000);
        m_resume = kMainMenu;
        return true;
    default:
        return Finish();
    }
}

} // namespace Title
