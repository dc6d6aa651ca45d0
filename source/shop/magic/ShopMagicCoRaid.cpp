#include "shop/magic/ShopMagicCoRaid.h"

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
#include "shop/rules/MagicShopRules.h"
#include "shop/rules/ShopRules.h"

namespace Shop {

namespace ShopMagicCoRaidLocal {

enum Step {
    kAsk, kAnswered, kRefused, kWords1, kWords2, kBarrier, kBout, kBoutDone, kDecided, kWinPause, kWinSaid, kWinShown,
    kWinClosed, kWinGot, kLossPause, kLossSaid, kPosterSaid
};

constexpr int kRaidMusic = 22;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kRevealWait = 60;
constexpr int kPosterEntry = 4;
constexpr int kWinFrames = 180;
constexpr int kLossFrames = 100;
constexpr int kBountyFactor = 3;
constexpr int kRaidCounter = 1;
constexpr int kWinSE = 153;
constexpr int kLossSE = 25;
constexpr TextID kQuestion = 3402;
constexpr TextID kWait = 3403;
constexpr TextID kDuel = 3404;
constexpr TextID kDraw = 3405;
constexpr TextID kLost = 3414;
constexpr TextID kWon = 3415;
constexpr TextID kWanted = 3416;
constexpr TextID kPoster = 3417;

GameWork::PlayerParam* Player(int index) {
    return index >= 0 && index < GameWork::GetPlayerCount() ? &GameWork::GetPlayerParam(index) : nullptr;
}

} // namespace ShopMagicCoRaidLocal

bool ShopMagic::CoRaid::End(ShopMagic::DealingEnd end) {
    m_shop.dealingEnd = end;
    m_resume = kFinished;
    return false;
}

bool ShopMagic::CoRaid::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopMagicCoRaidLocal;
    ShopMagic& s = m_shop;
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kAsk:
            ShopNpcPose = 3;
            s.SetNpcAnime(owner, 0);
            s.SetPropAnime(owner, 13);
            s.ShowCoNpcMsg(owner, kQuestion, 0x43, 1);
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
            s.ShowCoNpcMsg(owner, kWait, 0x23, -1);
            m_resume = kWords1;
            return true;
        case kRefused:
            return End(DealingEnd::Menu);
        case kWords1:
            s.ShowCoNpcMsg(owner, kDuel, 0x24, -1);
            m_resume = kWords2;
            return true;
        case kWords2:
            Game::SetSkipButtonMode(false);
            m_resume = kBout;
            if (net::SyncWait(net::AsOnline(owner))) return true;
            continue;
        case kBout: {
            s.cpuHand = s.cpuHandDelay = -1;
            // No computer bias: the cat plays fair.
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
                s.ShowCoNpcMsg(owner, kDraw, 0x20, -1);
                m_resume = kBout;
                return true;
            }
            Game::SetSkipButtonMode(true);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            m_resume = kDecided;
            return true;
        case kDecided:
            // The prize is drawn before the winner is looked at.
            s.chosenGoods = RaidStake(CRandom::Rand());
            m_frames = 0;
            if (m_bout->Outcome() > 0) {
                QXFramework::StopBGM(kMusicFade);
                ShopNpcPose = 4;
                s.SetNpcAnime(owner, 0);
                QXFramework::PlaySE(kWinSE);
                m_resume = kWinPause;
            } else {
                ShopNpcPose = 2;
                s.SetNpcAnime(owner, 0);
                QXFramework::PlaySE(kLossSE);
                m_resume = kLossPause;
            }
            return true;
        case kWinPause:
            if (++m_frames < kWinFrames) return true;
            s.ShowCoNpcMsg(owner, kLost, 0x21, 2);
            m_resume = kWinSaid;
            return true;
        case kWinSaid: {
            s.WindowClear(0);
            const char* name = GameWork::Goods::GetInstance().GetGoodsName(GameWork::kGoodsMagic, s.chosenGoods);
            m_resume = kWinShown;
            if (s.MessageWait(kWon, 1, {QXFramework::String_Arg(name ? name : "")})) return true;
            continue;
        }
        case kWinShown:
            m_resume = kWinClosed;
            if (s.WindowDisable(3, 0x4004)) return true;
            continue;
        case kWinClosed:
            m_resume = kWinGot;
            if (GameWork::GoodsScenes::GetMagic(s, acting, s.chosenGoods, 0, 0, 1)) return true;
            continue;
        case kWinGot:
            Makers::unlockRaidAchievement(acting);
            return End(DealingEnd::Leave);
        case kLossPause:
            if (++m_frames < kLossFrames) return true;
            if (GameWork::PlayerParam* poster = Player(s.posterPlayer)) {
                const int listPrice = GameWork::Goods::GetInstance().GetGoodsPrice(GameWork::kGoodsMagic, s.chosenGoods, 0);
                Game::PostWanted(*poster, Game::WantedBounty(listPrice, kBountyFactor), Game::WantedStatus(CRandom::Rand()));
            }
            s.ShowCoNpcMsg(owner, kWanted, 0x20, 3);
            m_resume = kLossSaid;
            return true;
        case kLossSaid: {
            const GameWork::PlayerParam* poster = Player(s.posterPlayer);
            m_resume = kPosterSaid;
            if (s.CallCo(Game::GameBehaviour::MakeCo<Game::CoWantedPoster>(
                    Game::CoWantedPoster::Look{kPosterEntry, kPosterEntry, kScreenFade}, kPoster,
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
