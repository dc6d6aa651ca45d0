// The play-records viewer: a title screen that reads the totals file "Total" into a copy of its own
// and lets the player browse it, never writing it. Its main menu leads to the saved players' records
// (Player Data), the top fives of each map size and the treasure guide; every branch shows the
// offline or the online half of the totals, and the switch button flips between them.
#pragma once

#include "foundation/records/TOTAL.h"
#include "framework/script/Behaviour.h"
#include "title/rules/RecordRules.h"
#include "title/shell/TitleBehaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Title {

class TitleData : public TitleBehaviour {
public:
    class CoLoad;
    class CoDispKirikae;
    class CoPersonalList;
    class CoDataTreasure;

    // Where the script waits (its resume points), for the tests.
    enum Step : int {
        kStart = 0,
        kLoad,
        kLoaded,
        kEndAfterMessage,
        kMainMenu,
        kMainMenuOpen,
        kMainMenuKey,
        kMainMenuClosed,
        kAfterTreasureGuide,
        kLeaveFade,
        kLeaveEnd,
        // Player Data.
        kPlayerOpen,
        kPlayerOpened,
        kPlayerMenu,
        kPlayerMenuOpened,
        kPlayerMenuWait,
        kPlayerMenuKey,
        kPlayerMenuClosed,
        kPlayerAfterTreasure,
        kPlayerLeave,
        kOrderOpen,
        kOrderDraw,
        kOrderKeys,
        kOrderClosed,
        kRecordMenu,
        kRecordMenuWait,
        kRecordMenuKey,
        kRecordMenuClosed,
        kListOpen,
        kListKeys,
        kListClosed,
        kMonsterDraw,
        kMonsterKeys,
        kPropertyDraw,
        kPropertyKeys,
        kPageClosed,
        // The map pages.
        kMapOpen,
        kCategoryMenu,
        kCategoryMenuOpened,
        kCategoryMenuWait,
        kCategoryMenuKey,
        kCategoryClosed,
        kCategoryOpen,
        kMapShow,
        kMapKeys,
        kMapClosed,
        kMapLeave,
    };

    // Results of the totals load: no file or loaded, damaged, unreadable.
    static constexpr int kLoadOk = 0;
    static constexpr int kLoadDamaged = 2;
    static constexpr int kLoadUnreadable = 3;

    // Window slots of the viewer.
    static constexpr int kMessageSlot = 0, kPlateSlot = 1, kTitleSlot = 4, kPageSlot = 5, kMenuSlot = 6,
                         kHintSlot = 8, kLabelSlot = 9;
    // The online label's height: the label font's 28-pixel line with room to spare (the layout's 24
    // would cut the letters).
    static constexpr unsigned kLabelHeight = 30;
    // Its objects: the plate's picture, the Switch hint's glyph and decoration, the online label's
    // picture.
    static constexpr int kPlatePicture = 350, kHintGlyph = 351, kHintPicture = 352, kLabelPicture = 353;

    static std::shared_ptr<TitleData> Create();
    ~TitleData() override;

    // The script body.
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // Resets the copy of the totals and reads "Total" into it; the caller yields until it has ended.
    void Load(const QXFramework::Behaviour::Ptr& behaviour);
    // The Switch hint: shown lit or greyed (made when it is not shown), and removed.
    static void DispKirikae(const QXFramework::Behaviour::Ptr& behaviour, bool lit);
    static void EraseKirikae(const QXFramework::Behaviour::Ptr& behaviour);
    // The treasure list of the totals (false) or of the current record (true).
    void DataTreasure(bool personal);
    // The two opponent lists of the current record, one page of each.
    void PersonalDataKillPlayerSub(int page, int scroll);
    void PersonalDataCrimePLSub(int page, int scroll);
    static void RankTopFive(const int (&counts)[16], int (&values)[5], int (&holders)[5]) {
        RecordRules::RankTopFive(counts, values, holders);
    }

    // ---- The procedures every records page shares ----
    // The record at index of the current group becomes the current one.
    void SetCurrent(int index);
    void FirstNamedRecord();
    // The previous (-1) or next (+1) named record of the current group.
    void StepRecord(int step);
    // Sound 56, the other group, and there the current index or the next named record.
    void SwitchGroup();
    // Back to the offline group (with the plate and the label redrawn) when online.
    void ForceOffline();
    void RedrawPlate();
    void RedrawOnlineLabel();

    SaveData::TOTAL& Total() { return total; }
    int MenuCursor() const { return menuCursor; }
    int SubCursor() const { return subCursor; }
    int Page() const { return page; }
    int Scroll() const { return scroll; }
    int Where() const { return m_resume; }
    const std::array<int, 5>& RankWho() const { return rankWho; }

    // The viewer state shared with its coroutines.
    static int s_group;
    static int s_personalNo;
    static SaveData::PERSONAL* s_personal;
    static int s_namedCount;
    static int s_mapSize;
    static int s_mapCategory;
    static SaveData::TTL_MAP* s_mapTotal;
    static int s_loadResult;

protected:
    TitleData();

private:
    enum class ListKind { Kill, Crime };

    bool RunMain(const QXFramework::Behaviour::Ptr& self);
    bool RunPlayer(const QXFramework::Behaviour::Ptr& self);
    bool RunMap(const QXFramework::Behaviour::Ptr& self);
    bool Finish();
    // Goes on at step at once, in the same pass.
    bool Next(int step) {
        m_resume = step;
        m_pending = true;
        return true;
    }

    // A text of the game into a panel window at a pixel position inside it, laid out at once.
    void AddText(int slot, TextID id, const Args& args = {}, int x = 0, int y = 0);
    // A one-line text of the game centred on centre (pixels of the window's text area) in place of
    // its first column move, its letters narrowed when they are wider than room.
    void AddCentredText(int slot, TextID id, float centre, float room);
    // A menu window of the viewer made with its text; the width of its cursor bar in cells (columns,
    // or more for a menu widened to hold its entries).
    int MakeMenu(int x, int y, unsigned width, unsigned height, TextID text, int columns);
    // The page's title window and body window of a records page, made and opened without waiting.
    void OpenPage(std::array<int, 2> titleAt, std::array<unsigned, 2> titleSize, std::array<int, 2> pageAt,
                  std::array<unsigned, 2> pageSize);
    // Closes them (the body without waiting, the title waited for); true when a wait was pushed.
    bool ClosePage();
    void ReleasePage();
    // Steps the record by a page button or the switch button of a records page; false for others.
    bool StepByButton(std::uint32_t buttons);
    // The same for the result code of a Player Data menu's key wait (4, 5 and 8).
    bool StepByMenuCode(int code);
    void StartList();
    void DrawOrder();
    void DrawMonster();
    void DrawProperty();
    void DrawMapPage();
    void FillRanking();

    SaveData::TOTAL total;
    int menuCursor = 0;
    int subCursor = 0;
    int itemCursor = 0;
    int keyResult = 0;
    int selWindow = 0;
    int page = 0;
    int scroll = 0;
    // The upper and lower scroll marks of the opponent lists.
    std::shared_ptr<QXFramework::Behaviour::WinObj> listHandleA;
    std::shared_ptr<QXFramework::Behaviour::WinObj> listHandleB;
    RecordRules::MapCategoryRow categoryRow{};
    RecordRules::MapEntryRow entryRow{};
    std::array<int, 5> rankMoney{};
    std::array<int, 5> rankCount{};
    std::array<int, 5> rankLevel{};
    std::array<int, 5> rankWho{};
    std::uint32_t lastKeys = 0;
    // The menu of the Battle Record and Crimes branches (their pages are told apart by it).
    ListKind m_recordMenu = ListKind::Kill;
    bool m_pending = false;
    int m_menuColumns = 0;
};

} // namespace Title
