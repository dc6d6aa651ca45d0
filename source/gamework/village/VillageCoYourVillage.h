// Another player's village (Village::YourVillage): the village's reaction to the visitor, the
// greeting and the information window (owner, revenue, treasure), then the menu of raid, item (while
// the visitor carries items) and leave.
//
// The raid is a bout of rock-paper-scissors against the speaker (Shop::CoJankenBout): a win takes the
// village's revenue and treasure, a loss puts a bounty of three times the revenue on the visitor (or
// on the player whose guise the visitor wears) with the wanted poster. A Charm Potion or Honeytrap
// takes the village over, a Gag Gift spoils it. otherVillageResult: 0 nothing changed hands, 1 the
// village is the visitor's now, 2 a raid took place, 3 a Gag Gift was used.
#pragma once

#include "gamework/item/EffectSetLoad.h"
#include "gamework/village/Village.h"

#include <memory>

namespace Shop {
class CoJankenBout;
}

namespace GameWork {

class Village::CoYourVillage : public QXFramework::Behaviour::Co {
public:
    explicit CoYourVillage(Village& village);
    ~CoYourVillage() override;
    bool operator()(QXFramework::Behaviour::Ptr owner) override;

private:
    enum Step {
        kMoneyWindow,
        kEvent,
        kEventDone,
        kGreeted,
        kNameClosed,
        kMoneyOpen,
        kParcelDone,
        kInfo,
        kInfoTyped,
        kMenu,
        kMenuMoved,
        kMenuOpen,
        kMenuChosen,
        kRaid,
        kRaidClosed,
        kRaidMoved,
        kRaidAsked,
        kRaidQuestion,
        kRaidAnswered,
        kRaidNoClosed,
        kRaidWords1,
        kRaidWords2,
        kRaidWords3,
        kRaidLoading,
        kRaidSynced,
        kBout,
        kBoutDone,
        kTieSaid,
        kBackToCentre,
        kWinPause,
        kWinDefeated,
        kWinPause2,
        kWinSaid1,
        kWinSaid2,
        kWinLevelSaid,
        kWinTreasureSaid,
        kLossPause,
        kLossSaid1,
        kLossSaid2,
        kPosterSaid,
        kItems,
        kItemsInfoClosed,
        kItemsTitled,
        kItemsOpen,
        kItemKeyWait,
        kItemKeyDone,
        kItemChecked,
        kItemAsked,
        kItemAnswered,
        kItemClosed,
        kItemMoved,
        kItemSaid,
        kItemUsedUpSaid,
        kItemsEnd,
        kItemsClosed,
        kItemsInfo,
        kItemsMessageClosed,
        kItemsSynced,
        kLeave,
        kLeft
    };
    bool Pose(int pose);
    bool TypeInfo();
    void ShowIcons(bool visible);
    int Visitor() const;

    Village& m_village;
    int m_leave = 1;
    int m_cursor = 0;
    int m_result = 0;
    int m_frames = 0;
    int m_robbed = 0;
    bool m_savedGlyphSwap = false;
    bool m_savedExchange = false;
    EffectSetLoad m_poster{EffectSetLoad::Missing::kKeepPlace};
    std::shared_ptr<Shop::CoJankenBout> m_bout;
    // The item list: the column, the row, the chosen item.
    int m_column = 0;
    int m_row = 0;
    int m_item = 0;
};

} // namespace GameWork
