#include "shop/arms/ShopArmsCoAttack.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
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
#include "shop/rules/ShopRules.h"

namespace Shop {

namespace ShopArmsCoAttackLocal {

enum Step {
    kAsk, kAnswered, kRefused, kWords1, kWords2, kWords3, kBarrier, kBout, kBoutDone, kDecided, kWinPause, kWinSaid,
    kWinShown, kWinClosed, kWinGot, kLossPause, kLossSaid, kPosterSaid
};

constexpr int kCompanion = 11;
constexpr int kAttackMusic = 22;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kRevealWait = 50;
constexpr int kPosterEntry = 4;
constexpr int kWinFrames = 180;
constexpr int kLossFrames = 100;
constexpr int kBountyFactor = 3;
constexpr int kRaidCounter = 1;
constexpr int kWinSE = 153;
constexpr int kLossSE = 25;

void PlaceCompanion(ShopArms& shop, int x, int y) {
    if (auto* place = dynamic_cast<QXFramework::Position*>(shop.GetObject(kCompanion).get())) place->SetPosition(x, y);
}

GameWork::PlayerParam* Player(int index) {
    return index >= 0 && index < GameWork::GetPlayerCount() ? &GameWork::GetPlayerParam(index) : nullptr;
}

} // namespace ShopArmsCoAttackLocal

bool ShopArms::CoAttack::End(ShopArms::DealingEnd end) {
    m_shop.dealingEnd = end;
    m_resume = kFinished;
    return false;
}

bool ShopArms::CoAttack::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopArmsCoAttackLocal;
    ShopArms& s = m_shop;
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        switch (m_resume) {
        case kAsk:
            ShopNpcPose = 3;
            s.SetNpcAnime(owner, 0);
            PlaceCompanion(s, -38, -34);
            s.ShowCoNpcMsg(owner, 10, 0x43, 1);
            m_resume = kAnswered;
            return true;
        case kAnswered:
            if (s.result != 0) {
                ShopNpcPose = 0;
                s.SetNpcAnime(owner, 0);
                PlaceCompanion(s, -54, -44);
                m_resume = kRefused;
                if (s.MessageWindowClose(false)) return true;
                continue;
            }
            QXFramework::StopBGM(0);
            QXFramework::PlayBGM(kAttackMusic, 0);
            if (GameWork::PlayerParam* poster = Player(s.posterPlayer)) ++poster->ass[kRaidCounter];
            s.ShowCoNpcMsg(owner, 11, 0x23, -1);
            m_resume = kWords1;
            return true;
        case kRefused:
            return End(DealingEnd::Menu);
        case kWords1:
            s.ShowCoNpcMsg(owner, 12, 0x23, -1);
            m_resume = kWords2;
            return true;
        case kWords2:
            s.ShowCoNpcMsg(owner, 13, 0x24, -1);
            m_resume = kWords3;
            return true;
        case kWords3:
            Game::SetSkipButtonMode(false);
            m_resume = kBout;
            if (net::SyncWait(net::AsOnline(owner))) return true;
            continue;
        case kBout: {
            s.cpuHand = s.cpuHandDelay = -1;
            CoJankenBout::Setup setup;
            setup.spriteEntry = kPosterEntry;
            setup.revealWait = kRevealWait;
            setup.glyphSwap = s.savedExchangeAB;
            setup.bias = CoJankenBout::AutomaticInputBias();
            m_bout = std::make_shared<CoJankenBout>(std::move(setup));
            m_resume = kBoutDone;
            s.GetCoroutines().Start(m_bout);
            return true;
        }
        case kBoutDone:
            if (m_bout->ConnectionLost()) return End(DealingEnd::Abort);
            s.tradeInId = m_bout->OpponentHand();
            s.playerHand = m_bout->PlayerHand();
            if (m_bout->Outcome() == 0) {
                s.ShowCoNpcMsg(owner, 14, 0x20, -1);
                m_resume = kBout;
                return true;
            }
            Game::SetSkipButtonMode(true);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            PlaceCompanion(s, -54, -44);
            if (const GameWork::PlayerParam* customer = s.customerPlayerParam) {
                const std::uint32_t prize = AttackPrize(CRandom::Rand(), customer->weapon, customer->armor, customer->shield);
                s.chosenGoods = int(prize);
                s.goodsCategory[0] = prize & GameWork::kGoodsCategoryMask;
                s.goodsId[0] = prize & GameWork::kGoodsIdMask;
            }
            m_resume = kDecided;
            return true;
        case kDecided:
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
            s.ShowCoNpcMsg(owner, 26, 0x21, 2);
            m_resume = kWinSaid;
            return true;
        case kWinSaid: {
            s.WindowClear(0);
            const char* name =
                GameWork::Goods::GetInstance().GetGoodsName(int(s.goodsCategory[0]), int(s.goodsId[0]));
            m_resume = kWinShown;
            if (s.MessageWait(27, 1, {QXFramework::String_Arg(name ? name : "")})) return true;
            continue;
        }
        case kWinShown:
            m_resume = kWinClosed;
            if (s.WindowDisable(3, 0x4004)) return true;
            continue;
        case kWinClosed:
            m_resume = kWinGot;
            if (GameWork::GoodsScenes::GetArms(s, acting, s.chosenGoods, 10, 1)) return true;
            continue;
        case kWinGot:
            Makers::unlockRaidAchievement(acting);
            return End(DealingEnd::Leave);
        case kLossPause: {
            if (++m_frames < kLossFrames) return true;
            if (GameWork::PlayerParam* poster = Player(s.posterPlayer)) {
                const int listPrice =
                    GameWork::Goods::GetInstance().GetGoodsPrice(int(s.goodsCategory[0]), int(s.goodsId[0]), 0);
                Game::PostWanted(*poster, Game::WantedBounty(listPrice, kBountyFactor), Game::WantedStatus(CRandom::Rand()));
            }
            s.ShowCoNpcMsg(owner, 28, 0x20, 3);
            m_resume = kLossSaid;
            return true;
        }
        case kLossSaid: {
            const GameWork::PlayerParam* poster = Player(s.posterPlayer);
            m_resume = kPosterSaid;
            if (s.CallCo(Game::GameBehaviour::MakeCo<Game::CoWantedPoster>(
                    Game::CoWantedPoster::Look{kPosterEntry, kPosterEntry, kScreenFade}, 29,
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
