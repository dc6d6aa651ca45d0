/*
 * Decides whether a buyer paying with someone else's card is caught, and if so plays the whole
 * scene up to the loss of the card. The steps run in one loop: a step whose window or fade call
 * reports something to wait for gives up the frame, otherwise the next step follows at once.
 * m_resume is set before such a call, so the next frame lands in the following step. The shop's
 * table row switches single parts of the scene on or off, and the outcome is left in the shop's
 * result.
 */
#include "shop/base/ShopKitCoWntWait.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/rules/WantedRules.h"
#include "gamework/rules/Goods.h"
#include "random/CRandom.h"
#include "shop/rules/ShopRules.h"

#include <string>

namespace Shop {

namespace ShopKitCoWntWaitLocal {

enum Step {
    kCheck, kWindow3, kWindow4, kMoved, kCried, kFaded, kShown, kShrink, kPause, kLayer, kStamp, kWanted, kEnd
};

constexpr int kCaughtMusic = 22;
constexpr int kWantedMusic = 46;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
// 36 is 0x24: the 0x20 bit picks the message's wait and mode 4 closes its window afterwards.
constexpr int kCaughtFlags = 36;
constexpr int kKeeperAnime13 = 13;
constexpr int kPosterEntry = 4;
constexpr int kPosterSequence = 9;
constexpr int kLayerSequence = 10;
constexpr int kStampSE = 28;
constexpr float kPosterScale = 3.0f;
// A sixteenth is exact in binary, so the scale goes from 3.0 to exactly 1.0 in 32 steps.
constexpr float kShrinkStep = 0.0625f;
constexpr int kPauseFrames = 20;
constexpr int kLayerFrames = 40;
constexpr int kBountyFactor = 2;
constexpr int kMoneySlot = 7;

} // namespace ShopKitCoWntWaitLocal

bool ShopKit::CoWntWait::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopKitCoWntWaitLocal;
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        switch (m_resume) {
        case kCheck: {
            m_shop.RefreshCustomer();
            // payer is one-based: 0 is nobody's card and acting + 1 the buyer's own. Both end the
            // check before a random number is drawn, so honest purchases do not advance the random
            // sequence.
            if (m_shop.payer == 0 || m_shop.payer == acting + 1 || !TheftCaught(CRandom::Rand(), m_shop.table.theftDivisor)) {
                m_shop.result = 0;
                m_resume = kFinished;
                return false;
            }
            if (m_shop.table.stopMusicAtOnce) QXFramework::StopBGM(0);
            QXFramework::PlayBGM(kCaughtMusic, 0);
            Game::GameBehaviour::SelWinFree(ListHandle);
            m_resume = kWindow3;
            if (m_shop.WindowDisable(3, 0x4004)) return true;
            continue;
        }
        case kWindow3:
            m_resume = kWindow4;
            if (m_shop.table.closeWindow4 && m_shop.WindowDisable(4, 0x4004)) return true;
            continue;
        case kWindow4:
            if (m_shop.table.keeperAnime13) m_shop.CreateSpriteObject(0, 0, kKeeperAnime13, 0x51E);
            // The pose goes back to 0 before the animation is chosen, because the pose selects the
            // table row SetNpcAnime reads.
            ShopNpcPose = 0;
            m_shop.SetNpcAnime(owner, 0);
            m_shop.ShowCoNpcMove(owner, 0, 0, 8);
            m_resume = kMoved;
            return true;
        case kMoved:
            m_shop.ShowCoNpcMsg(owner, m_shop.table.caughtText, kCaughtFlags, -1);
            m_resume = kCried;
            return true;
        case kCried: {
            GameWork::PlayerParam& buyer = GameWork::GetPlayerParam(acting);
            m_shop.msgStrings[0] = buyer.p.name;
            const int cardOwner = m_shop.payer - 1;
            // The bounty is worked out from the card owner's savings, not the buyer's; an owner
            // outside the player range counts as having 0.
            const int savings = cardOwner >= 0 && cardOwner < GameWork::GetPlayerCount() ? GameWork::GetPlayerParam(cardOwner).savings : 0;
            Game::PostWanted(buyer, Game::WantedBounty(savings, kBountyFactor), Game::WantedStatus(CRandom::Rand()));
            // Read after PostWanted, so the string holds the prize as the posting leaves it.
            m_shop.msgStrings[1] = std::to_string(buyer.prize);
            if (m_shop.table.stopMusicBeforeFade) QXFramework::StopBGM(kMusicFade);
            m_resume = kFaded;
            if (m_shop.FadeOut(kScreenFade)) return true;
            continue;
        }
        case kFaded:
            // From here to the FadeIn the scene is changed behind the faded screen.
            if (m_shop.table.clearDrawHooks) m_shop.SetDrawHooks(nullptr, nullptr, nullptr);
            QXFramework::Main::ClearWindow(static_cast<QXFramework::WinType>(kMoneySlot));
            m_shop.CreateBGObjectAt(2, kPosterEntry, 52, 0, 31);
            // The poster takes object id 0, the keeper's own, so from now on object 0 means the
            // poster.
            if (auto poster = m_shop.CreateSpriteObjectAt(0, kPosterEntry, kPosterSequence, 0, -8, 21))
                poster->SetScale(kPosterScale, kPosterScale);
            m_shop.FadeIn(kScreenFade);
            m_resume = kShown;
            return true;
        case kShown:
        // The first pass, still in kShown, only switches to kShrink; shrinking starts one frame
        // later. A missing poster skips straight to the pause.
        case kShrink: {
            auto* poster = dynamic_cast<QXFramework::Object2DBase*>(m_shop.GetObject(0).get());
            if (poster && poster->GetScaleX() > 1.0f) {
                if (m_resume == kShrink) poster->AddScale(-kShrinkStep, -kShrinkStep);
                m_resume = kShrink;
                if (poster->GetScaleX() > 1.0f) return true;
            }
            m_frames = 0;
            m_resume = kPause;
            return true;
        }
        case kPause:
            // The second layer appears on the 20th call, and the stamp sound follows on the 40th
            // call after that.
            if (++m_frames < kPauseFrames) return true;
            m_shop.CreateSpriteObjectAt(1, kPosterEntry, kLayerSequence, 0, 24, 1284);
            m_frames = 0;
            m_resume = kLayer;
            return true;
        case kLayer:
            if (++m_frames < kLayerFrames) return true;
            QXFramework::PlaySE(kStampSE);
            m_shop.AnimeWait(1, false);
            m_resume = kStamp;
            return true;
        case kStamp: {
            QXFramework::PlayBGM(kWantedMusic, 1);
            // posterPlayer is used only if it is a valid player index; otherwise the poster names
            // the acting player.
            const GameWork::PlayerParam& poster = GameWork::GetPlayerParam(
                m_shop.posterPlayer >= 0 && m_shop.posterPlayer < GameWork::GetPlayerCount() ? m_shop.posterPlayer : acting);
            m_shop.MessageWait(m_shop.table.wantedText, 1,
                               {QXFramework::String_Arg(poster.p.name), QXFramework::String_Arg::FromNumber(poster.prize)});
            m_resume = kWanted;
            return true;
        }
        case kWanted:
            QXFramework::StopBGM(kMusicFade);
            // The card's item number is payer + 59, so player 0's card (payer 1) is item 60. The
            // list is sorted again only if an item was really taken.
            if (acting >= 0 && acting < 4 && TakeFirstItem(GameWork::GetPlayerParam(acting), static_cast<unsigned>(m_shop.payer + 59)) >= 0)
                GameWork::Goods::GetInstance().SortItems(acting);
            // -1 tells the purchase to stop; 0, set in kCheck, lets it go on.
            m_shop.result = -1;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace Shop
