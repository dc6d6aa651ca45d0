// The companion girls at the start of the acting player's command phase. Up to four girls travel
// with a player (one `flg` bit each); they are tried in turn, each with a draw, and at most one of
// them acts: girl 0 says farewell, heals or brings a gift, girl 1 says farewell or cures the
// ailments, girl 2 says farewell, costs money or plays with one of the player's items, girl 3 only
// ever says farewell. A farewell leaves a treasure and clears the girl's bit for good. A girl whose
// bit is clear is passed without a draw. Leaves Game::GirlsResult: the item's result word when
// girl 2 used an item, else 0.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <array>

namespace Game {

class GameBehaviour;

class CoCheckGirls : public QXFramework::Behaviour::Co {
public:
    // A girl's bit in `flg`, her sprite (behaviour object id), farewell line and treasure.
    struct Girl {
        unsigned bit;
        int sprite;
        TextID farewell;
        int treasure;
        TextID treasureName;
    };
    static const std::array<Girl, 4> Girls;
    // The frames of a slide in or out.
    static constexpr int kSlideFrames = 24;

    // roll: the turn's move value, which an item girl 2 uses may write.
    explicit CoCheckGirls(int* roll);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The items girl 2 may use.
    static bool IsPlayableItem(int id);
    // Slide girl n's sprite into view or out of it; the caller yields until it has ended.
    static void GirlsIn(GameBehaviour& behaviour, int girl);
    static void GirlsOut(GameBehaviour& behaviour, int girl);

private:
    enum Resume : int {
        kBegin = 0,
        kGirl0,
        kGirl1,
        kGirl2,
        kGirl3,
        kFarewellIn,
        kFarewellLine,
        kFarewellGift,
        kHealIn,
        kHealLine,
        kHealFlash,
        kHealed,
        kGiftOverlay,
        kGiftIn,
        kGiftLine,
        kGiftGiven,
        kCureIn,
        kCureLine,
        kCureFlash,
        kCurePose,
        kCureMark,
        kCured,
        kCostIn,
        kCostLine,
        kCostPaid,
        kPlayReason,
        kPlayOverlay,
        kPlayIn,
        kPlayLine,
        kPlayUsed,
        kPlayShown,
        kSlideOut,
        kDone,
    };
    bool Finish();
    // Girl n says farewell.
    void Farewell(int girl);

    int* m_roll;
    int m_player = 0;
    int m_girl = 0;
    int m_draw = 0;
    int m_item = 0;
    int m_resultWord = 0;
    int m_cost = 0;
};

} // namespace Game
