/*
 * Runs one item use as a resumable state machine: operator() keeps its place in m_resume and goes
 * from the pose through either the rock's own cast or the general effect to Finish, which
 * publishes the outcome. A step whose work has to wait returns true and is re-entered at the step
 * stored beforehand; otherwise the loop goes straight on. The held-up mark is drawn beside this by
 * a draw hook fed through the static pose fields. Between steps the outcome is parked in the use
 * state of Goods.
 */
#include "gamework/goods/CoUseItem.h"

#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/menu/MenuWords.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "gamework/goods/ItemIcon.h"
#include "gamework/goods/UseSteps.h"
#include "gamework/magic/Magic.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemPose.h"

namespace GameWork {

namespace CoUseItemLocal {

// kRockCast and kRockScrolled are reached for kRuggedRock only, kEventRun to kDevilSet for
// kContract only.
enum Step {
    kStart = QXFramework::Behaviour::Co::kStart,
    kPosed,
    kStood,
    kRockCast,
    kRockScrolled,
    kEffected,
    kEventRun,
    kFadedIn,
    kDevilSet,
};

// The item pose's motion, then the ordinary pose again.
constexpr int kPoseMotion = 8;
// The board view's square size and its offset to centre a square; the speed of the scroll back.
constexpr int kSquarePixels = 24;
constexpr int kViewOffsetX = 148;
constexpr int kViewOffsetY = 108;
constexpr int kScrollSpeed = 12;

// Users 0 to 3 are player records and higher numbers enemy records, so user 6 reads enemy 2.
Param& UserParam(int user) {
    return user > 3 ? GetEnemy(user - 4).p : GetPlayerParam(user).p;
}

} // namespace CoUseItemLocal

int CoUseItem::PoseFrames = 0;
int CoUseItem::PoseMark = 0;
int CoUseItem::PoseType = 0;

CoUseItem::CoUseItem(int item, int* out) : m_item(item), m_out(out) {}

// The hook is handed the behaviour and nothing of this coroutine, so the icon and character type
// come from PoseMark and PoseType, which kStart fills before installing it.
void CoUseItem::PoseHook(QXFramework::Behaviour::Ptr self) {
    if (const auto at = ItemPoseAt(PoseType, PoseFrames)) {
        if (QXFramework::Main* main = self ? self->GetMain() : nullptr)
            main->AddObject(std::make_shared<ItemIcon>(PoseMark, at->x, at->y), nullptr, 0, 0);
    }
    // Counted also on frames without a position; otherwise a pose whose mark appears later would
    // never reach its first drawn frame.
    ++PoseFrames;
}

void CoUseItem::StandardHooks(QXFramework::Behaviour& b) {
    b.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), b.shared_from_this());
}

// Writes both copies of the outcome together, so the turn and Goods cannot disagree; the false
// return says there is nothing left to wait for.
bool CoUseItem::Finish(int outcome) {
    Goods::GetInstance().SetUseState(outcome);
    Game::GoodsUseState = outcome;
    m_resume = kFinished;
    return false;
}

bool CoUseItem::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    Game::GameBehaviour& b = *game;
    Goods& goods = Goods::GetInstance();
    for (;;) {
        switch (m_resume) {
        case kStart: {
            m_user = World().currentPlayer;
            PoseMark = goods.GetGoodsIcon(kGoodsItem, m_item);
            PoseType = int(CoUseItemLocal::UserParam(m_user).type);
            PoseFrames = 0;
            b.SetDrawHooks(&CoUseItem::PoseHook, Game::Makers::fieldFrameUpdate(), self);
            // Stored before the call, because a true result leaves the function at once and the
            // next call enters through m_resume.
            m_resume = CoUseItemLocal::kPosed;
            if (Game::PlayerObject(b, m_user, CoUseItemLocal::kPoseMotion, Game::CoPlayerObject::kPlayOnceWait)) return true;
            continue;
        }
        case CoUseItemLocal::kPosed:
            m_resume = CoUseItemLocal::kStood;
            if (Game::PlayerObject(b, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case CoUseItemLocal::kStood:
            if (m_item == kRuggedRock) {
                StandardHooks(b);
                // Cleared first, so a cast that writes no result counts as outcome 0.
                Magic::GetInstance().rockItemResult = 0;
                m_resume = CoUseItemLocal::kRockCast;
                if (b.StartCo(UseSteps::ruggedRock())) return true;
                continue;
            }
            m_resume = CoUseItemLocal::kEffected;
            if (b.StartCo(UseSteps::effectItem(m_item, m_out))) return true;
            continue;
        case CoUseItemLocal::kRockCast: {
            // Parked here because the scroll below gives up control; kRockScrolled reads it back.
            goods.SetUseState(Magic::GetInstance().rockItemResult);
            const Param& p = CoUseItemLocal::UserParam(m_user);
            // A user on square 10, 10 scrolls the view to 10 * 24 - 148 = 92 and 10 * 24 - 108 =
            // 132 pixels.
            b.ScrollBG(int(p.cx) * CoUseItemLocal::kSquarePixels - CoUseItemLocal::kViewOffsetX, int(p.cy) * CoUseItemLocal::kSquarePixels - CoUseItemLocal::kViewOffsetY,
                       CoUseItemLocal::kScrollSpeed);
            m_resume = CoUseItemLocal::kRockScrolled;
            return true;
        }
        case CoUseItemLocal::kRockScrolled: {
            const int outcome = goods.GetUseState();
            // With outcome 0 the turn goes back to the list, and the rock's goods entry is not
            // looked up.
            if (outcome != 0) goods.FindGoods(World().currentPlayer, kGoodsItem, kRuggedRock, 1);
            return Finish(outcome);
        }
        case CoUseItemLocal::kEffected:
            goods.SetUseState(Item::GetResultWord());
            StandardHooks(b);
            // The other items end here with the item's own result word; for the Contract it stays
            // parked while the board event runs.
            if (m_item != kContract) return Finish(goods.GetUseState());
            b.UpdateCurrentSquareKind();
            m_resume = CoUseItemLocal::kEventRun;
            if (b.RunEvent(kContractEvent)) return true;
            continue;
        case CoUseItemLocal::kEventRun:
            m_resume = CoUseItemLocal::kFadedIn;
            if (b.PlFadeIn(1)) return true;
            continue;
        case CoUseItemLocal::kFadedIn:
            // Without a signature the outcome is 1, whatever result word was parked before the
            // event.
            if (UseSteps::eventFollowUp() != kContractSigned) return Finish(1);
            m_resume = CoUseItemLocal::kDevilSet;
            if (b.StartCo(UseSteps::devilSetParameter(0))) return true;
            continue;
        case CoUseItemLocal::kDevilSet:
            // Read again after devilSetParameter, so a use state changed during that step is the
            // one that counts.
            return Finish(goods.GetUseState());
        default:
            return Finish(goods.GetUseState());
        }
    }
}

} // namespace GameWork
