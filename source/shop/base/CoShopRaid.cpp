/*
 * Runs a shop raid from the question to the end of the visit as a coroutine that resumes at a
 * stored step. An accepted raid changes the music, says the opening words and starts one
 * CoJankenBout after another until the outcome is not a tie. The decided bout is kept, and its
 * outcome sends control down either the win steps or the loss steps. The derived shop supplies the
 * prize through virtual calls and learns through SetEnding() how the raid ended.
 */
#include "shop/base/CoShopRaid.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/board/CoWantedPoster.h"
#include "game/mode/GameFlags.h"
#include "game/rules/WantedRules.h"
#include "gamework/rules/Goods.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "shop/ShopMakers.h"
#include "shop/base/CoJankenBout.h"
#include "shop/base/ShopKit.h"

#include <string>

namespace Shop {

namespace CoShopRaidLocal {

enum Step {
    kAsk,
    kAnswered,
    kRefused,
    kWords,
    kBout,
    kBoutDone,
    kDecided,
    kWinPause,
    kWinSaid,
    kWinShown,
    kWinClosed,
    kWinGot,
    kLossPause,
    kLossSaid,
    kPosterSaid
};

constexpr int kRaidMusic = 22;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kPosterEntry = 4;
constexpr int kWinFrames = 180;
constexpr int kLossFrames = 100;
constexpr int kBountyFactor = 3;
constexpr int kRaidCounter = 1;
constexpr int kWinSE = 153;
constexpr int kLossSE = 25;

// Gives null for an index outside the current players, so a shop without a valid posterPlayer
// skips the counter and the bounty.
GameWork::PlayerParam* Player(int index) {
    return index >= 0 && index < GameWork::GetPlayerCount() ? &GameWork::GetPlayerParam(index) : nullptr;
}

} // namespace CoShopRaidLocal

CoShopRaid::CoShopRaid(ShopKit& shop, Hands hands, const Style& style)
    : m_kit(shop), m_hands(hands), m_style(style) {}

CoShopRaid::~CoShopRaid() = default;

// Reports the ending to the shop before the coroutine finishes, and returns false so that a step
// can return it directly.
bool CoShopRaid::End(Ending ending) {
    SetEnding(ending);
    m_resume = kFinished;
    return false;
}

// Shows words[m_word] and comes back at kWords. With a wordCount of 3, words 0 and 1 use mode 0x23
// and word 2 uses 0x24. The first word is shown without a check of the count, so a style needs at
// least one and at most three.
void CoShopRaid::SayWord(const QXFramework::Behaviour::Ptr& owner) {
    const bool last = m_word + 1 >= m_style.wordCount;
    m_kit.ShowCoNpcMsg(owner, m_style.words[std::size_t(m_word)], last ? 0x24 : 0x23, -1);
    m_resume = CoShopRaidLocal::kWords;
}

bool CoShopRaid::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace CoShopRaidLocal;
    ShopKit& s = m_kit;
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        // Runs before each step, also when one step continues into the next within the same pass.
        s.RefreshCustomer();
        switch (m_resume) {
        case kAsk:
            ShopNpcPose = 3;
            s.SetNpcAnime(owner, 0);
            AtQuestion(owner);
            s.ShowCoNpcMsg(owner, m_style.question, 0x43, m_style.questionVoice);
            m_resume = kAnswered;
            return true;
        case kAnswered:
            if (s.result != 0) {
                ShopNpcPose = 0;
                s.SetNpcAnime(owner, 0);
                AtRefusal();
                m_resume = kRefused;
                // The pattern of the whole machine: the next step is stored first, then true gives
                // up the pass while something runs, and otherwise the loop continues at once.
                if (s.MessageWindowClose(false)) return true;
                continue;
            }
            QXFramework::StopBGM(0);
            QXFramework::PlayBGM(kRaidMusic, 0);
            // Counted when the raid is accepted, before its outcome is known, so wins and losses
            // both add one.
            if (GameWork::PlayerParam* poster = Player(s.posterPlayer)) ++poster->ass[kRaidCounter];
            m_word = 0;
            SayWord(owner);
            return true;
        case kRefused:
            return End(Ending::Menu);
        case kWords:
            if (++m_word < m_style.wordCount) {
                SayWord(owner);
                return true;
            }
            // Skipping stays off through the bouts, ties included, because a tie returns to kBout
            // and not to this step. It comes back on once a bout is decided.
            Game::SetSkipButtonMode(false);
            m_resume = kBout;
            if (net::SyncWait(net::AsOnline(owner))) return true;
            continue;
        case kBout: {
            // Cleared for each bout, so a replay after a tie does not start with values from the
            // bout before.
            s.cpuHand = s.cpuHandDelay = -1;
            CoJankenBout::Setup setup;
            setup.spriteEntry = kPosterEntry;
            setup.revealWait = m_style.revealWait;
            setup.glyphSwap = s.savedExchangeAB;
            if (m_style.biased) setup.bias = CoJankenBout::AutomaticInputBias();
            // A new bout object is made for each try. The member keeps it after its coroutine has
            // ended, because kBoutDone and kDecided still read the result.
            m_bout = std::make_shared<CoJankenBout>(std::move(setup));
            m_resume = kBoutDone;
            s.GetCoroutines().Start(m_bout);
            return true;
        }
        case kBoutDone:
            // Tested before the hands are read, since a broken round delivers none.
            if (m_bout->ConnectionLost()) return End(Ending::Abort);
            m_hands.opponentHand = m_bout->OpponentHand();
            m_hands.playerHand = m_bout->PlayerHand();
            if (m_bout->Outcome() == 0) {
                s.ShowCoNpcMsg(owner, m_style.tie, 0x20, -1);
                m_resume = kBout;
                return true;
            }
            Game::SetSkipButtonMode(true);
            s.ShowCoNpcMove(owner, 0, 0, 8);
            AtWalkBack();
            // The prize is drawn exactly once, either here or in kDecided. The choice moves the
            // CRandom draw to before or after the walk, so changing it changes the order of draws.
            if (m_style.prizeWithTheWalk) DrawPrize();
            m_resume = kDecided;
            return true;
        case kDecided:
            // Needed on a loss as well: the bounty is worked out from the price of the prize the
            // customer failed to take.
            if (!m_style.prizeWithTheWalk) DrawPrize();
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
            s.ShowCoNpcMsg(owner, m_style.lost, 0x21, m_style.lostVoice);
            m_resume = kWinSaid;
            return true;
        case kWinSaid: {
            s.WindowClear(0);
            // A missing name becomes an empty string, so the message never gets a null pointer.
            const char* name = GameWork::Goods::GetInstance().GetGoodsName(PrizeCategory(), PrizeId());
            m_resume = kWinShown;
            if (s.MessageWait(m_style.won, 1, {QXFramework::String_Arg(name ? name : "")})) return true;
            continue;
        }
        case kWinShown:
            m_resume = kWinClosed;
            if (s.WindowDisable(3, 0x4004)) return true;
            continue;
        case kWinClosed:
            m_resume = kWinGot;
            // The step has already moved on, so TakePrize() is called once and not again while its
            // scene runs.
            if (TakePrize(acting)) return true;
            continue;
        case kWinGot:
            Makers::unlockRaidAchievement(acting);
            return End(Ending::Leave);
        case kLossPause:
            if (++m_frames < kLossFrames) return true;
            if (GameWork::PlayerParam* poster = Player(s.posterPlayer)) {
                // The undiscounted list price, whatever sale is on.
                const int listPrice =
                    GameWork::Goods::GetInstance().GetGoodsPrice(PrizeCategory(), PrizeId(), 0);
                Game::PostWanted(*poster, Game::WantedBounty(listPrice, kBountyFactor),
                                 Game::WantedStatus(CRandom::Rand()));
            }
            s.ShowCoNpcMsg(owner, m_style.reported, 0x20, m_style.reportedVoice);
            m_resume = kLossSaid;
            return true;
        case kLossSaid: {
            const GameWork::PlayerParam* poster = Player(s.posterPlayer);
            m_resume = kPosterSaid;
            // Built one step after PostWanted() has run on the same player, as it shows that
            // player's prize amount. Without a valid player the poster gets an empty name and 0.
            if (s.CallCo(Game::GameBehaviour::MakeCo<Game::CoWantedPoster>(
                    Game::CoWantedPoster::Look{kPosterEntry, kPosterEntry, kScreenFade}, m_style.poster,
                    poster ? std::string(poster->p.name) : std::string(), poster ? poster->prize : 0,
                    [](Game::GameBehaviour& scene) { scene.WindowRelease(7); })))
                return true;
            continue;
        }
        case kPosterSaid:
            return End(Ending::Leave);
        default:
            return false;
        }
    }
}

} // namespace Shop
