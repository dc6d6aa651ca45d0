#include "shop/item/ShopItemCoRaid.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/board/CoWantedPoster.h"
#include "game/mode/GameFlags.h"
#include "game/rules/WantedRules.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "shop/ShopMakers.h"
#include "shop/rules/ItemShopRules.h"
#include "shop/rules/ShopRules.h"

#include <string>

namespace Shop {

namespace ShopItemCoRaidLocal {

enum Step {
    kAsk, kAnswered, kRefused, kWords1, kWords2, kBout, kBoutDone, kDecided, kWinPause, kWinSaid, kWinShown, kWinClosed,
    kWinGot, kLossPause, kLossSaid, kPosterSaid
};

constexpr int kRaidMusic = 22;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kPosterEntry = 4;
constexpr int kWinFrames = 180;
constexpr int kLossFrames = 100;
constexpr int kRaidCounter = 1;
constexpr int kWinSE = 153;
constexpr int kLossSE = 25;
constexpr int kChallengePose = 3;
constexpr int kWinPose = 4;
constexpr int kLossPose = 2;
constexpr TextID kChallenge = 3074;
constexpr TextID kRules = 3075;
constexpr TextID kWarning = 3076;
constexpr TextID kTie = 3077;
constexpr TextID kLost = 3106;
constexpr TextID kWon = 3107;
constexpr TextID kReported = 3108;
constexpr TextID kWanted = 3109;

GameWork::PlayerParam* Player(int index) {
    return index >= 0 && index < GameWork::GetPlayerCount() ? &GameWork::GetPlayerParam(index) : nullptr;
}

} // namespace ShopItemCoRaidLocal

bool ShopItem::CoRaid::End(ShopItem::DealingEnd end) {
    m_shop.dealingEnd = end;
    m_resume = kFinished;
    return false;
}

bool ShopItem::CoRaid::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopItemCoRaidLocal;
    ShopItem& s = m_shop;
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kAsk:
            ShopNpcPose = kChallengePose;
            s.SetNpcAnime(owner, 0);
            s.ShowCoNpcMsg(owner, kChallenge, 0x43, 2);
            m_resume = kAnswered;
            return true;
        case kAnswered:
            if (s.result != 0) {
                ShopNpcPose = 0;
                s.SetNpcAnime(owner, 0);
                m_resume = kRefused;
                if (s.MessageWindowClose(false)) return true;
                continue;
            }
            QXFramework::StopBGM(0);
            QXFramework::PlayBGM(kRaidMusic, 0);
            if (GameWork::PlayerParam* poster = Player(s.posterPlayer)) ++poster->ass[kRaidCounter];
            s.ShowCoNpcMsg(owner, kRules, 0x23, -1);
            m_resume = kWords1;
            return true;
        case kRefused:
            return End(DealingEnd::Menu);
        case kWords1:
            s.ShowCoNpcMsg(owner, kWarning, 0x24, -1);
            m_resume = kWords2;
            return true;
        case kWords2:
            Game::SetSkipButtonMode(false);
            m_resume = kBout;
            if (net::SyncWait(net::AsOnline(owner))) return true;
            continue;
        case kBout: {
            // No bias: a computer customer plays its drawn hand against the shopkeeper's.
            s.cpuHand = s.cpuHandDelay = -1;
            CoJankenBout::Setup setup;
            setup.spriteEntry = kPosterEntry;
            setup.revealWait = kRevealWait;
            setup.glyphSwap = s.savedExchangeAB;
            m_bout = std::make_shared<CoJankenBout>(std::move(setup));
            m_resume = kBoutDone;
            s.GetCoroutines().Start(m_bout);
            return true;
        }
        case kBoutDone:
            if (m_bout->ConnectionLost()) return End(DealingEnd::Abort);
            s.shopHand = m_bout->OpponentHand();
            s.playerHand = m_bout->PlayerHand();
            if (m_bout->Outcome() == 0) {
                s.ShowCoNpcMsg(owner, kTie, 0x20, -1);
                m_resume = kBout;
                return true;
            }
            Game::SetSkipButtonMode(true);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            s.chosenGoods = RaidPrize(CRandom::Rand());
            m_resume = kDecided;
            return true;
        case kDecided:
            m_frames = 0;
            if (m_bout->Outcome() > 0) {
                QXFramework::StopBGM(kMusicFade);
                ShopNpcPose = kWinPose;
                s.SetNpcAnime(owner, 0);
                QXFramework::PlaySE(kWinSE);
                m_resume = kWinPause;
            } else {
                ShopNpcPose = kLossPose;
                s.SetNpcAnime(owner, 0);
                QXFramework::PlaySE(kLossSE);
                m_resume = kLossPause;
            }
            return true;
        case kWinPause:
            if (++m_frames < kWinFrames) return true;
            s.ShowCoNpcMsg(owner, kLost, 0x21, 3);
            m_resume = kWinSaid;
            return true;
        case kWinSaid: {
            s.WindowClear(0);
            const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsItem, s.chosenGoods);
            m_resume = kWinShown;
            if (s.MessageWait(kWon, 1, {QXFramework::String_Arg(name ? name : "")})) return true;
            continue;
        }
        case kWinShown:
            m_resume = kWinClosed;
            if (s.WindowDisable(3, 0x4004)) return true;
            continue;
        case kWinClosed:
            // With a full pocket the customer chooses what to drop here.
            m_resume = kWinGot;
            if (GameWork::GoodsScenes::GetItem(s, acting, s.chosenGoods, 0, 0, 1)) return true;
            continue;
        case kWinGot:
            Makers::unlockRaidAchievement(acting);
            return End(DealingEnd::Leave);
        case kLossPause: {
            if (++m_frames < kLossFrames) return true;
            if (GameWork::PlayerParam* poster = Player(s.posterPlayer)) {
                // The undiscounted list price, whatever sale is on.
                const int listPrice = GameWork::Goods::GetInstance().GetGoodsPrice(GameWork::kGoodsItem, s.chosenGoods, 0);
                Game::PostWanted(*poster, Game::WantedBounty(listPrice, kRaidBountyFactor), Game::WantedStatus(CRandom::Rand()));
            }
            s.ShowCoNpcMsg(owner, kReported, 0x20, 4);
            m_resume = kLossSaid;
            return true;
        }
        case kLossSaid: {
            const GameWork::PlayerParam* poster = Player(s.posterPlayer);
            m_resume = kPosterSaid;
            if (s.CallCo(Game::GameBehaviour::MakeCo<Game::CoWantedPoster>(
                    Game::CoWantedPoster::Look{kPosterEntry, kPosterEntry, kScreenFade}, kWanted,
                    poster ? std::string(poster->p.name) : std::string(), poster ? poster->prize : 0,
                    [](Game::GameBehaviour& scene) { scene.WindowRelease(7); })))
                return true;
            continue;
        }
        case kPosterSaid:
            return End(DealingEnd::Leave);
        default:
            return false;
        }
    }
}

} // namespace Shop
