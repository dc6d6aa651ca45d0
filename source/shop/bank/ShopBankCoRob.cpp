/*
 * Plays one robbery as a resumable state machine: each call picks up at the step held in m_resume,
 * and a step either returns true to wait for what it has started or continues straight into the
 * next one. Where a call may or may not need a wait, the next step is stored before that call is
 * tested. Results travel through the shop object: the target arrays filled for the list are read
 * again when the duel is settled, and serviceEnd tells the script how to go on. Cash, bounty and
 * village totals change only after the duel is decided, while the robbery counter rises as soon as
 * the customer agrees.
 */
#include "shop/bank/ShopBankCoRob.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/board/CoWantedPoster.h"
#include "game/mode/GameFlags.h"
#include "game/rules/WantedRules.h"
#include "game/rules/Money.h"
#include "game/script/KeyWait.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "shop/ShopMakers.h"
#include "shop/rules/ShopRules.h"

#include <string>

namespace Shop {

namespace ShopBankCoRobLocal {

// After kBoutDone the path splits: a win runs through kWinPause, kWinSaid and kWinShown, a loss
// through kLossPause, kWantedSaid and kPosterSaid. Ties and a first win go back to kBout instead.
enum Step {
    kAsk, kAnswered, kRefused, kListOpen, kListSynced, kListChosen, kListPause, kListClose, kGuard, kSpeech, kSetup,
    kBout, kBoutDone, kLossPause, kWinPause, kWinSaid, kWinShown, kWinDone, kWantedSaid, kPosterSaid
};

constexpr int kHeadingSlot = 4;
// This slot is used twice: for the target list, and after that list is released for the win
// counter beside the duel.
constexpr int kListSlot = 5;
constexpr int kMoneySlot = 7;
constexpr int kMessageSlot = 0;
constexpr int kRowHeight = 48;
constexpr int kListWidth = 21;
constexpr std::uint32_t kCancelButton = 0x20;
constexpr int kRobMusic = 22;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kRevealWait = 60;
constexpr int kPosterEntry = 4;
constexpr int kCpuListPause = 10;
constexpr int kWinFrames = 180;
constexpr int kLossFrames = 100;
constexpr int kBountyFactor = 2;
constexpr int kRobberyCounter = 2;
constexpr int kWinsNeeded = 2;
// Rand() % 3 gives 0 to 2, so the mark passed to PostWanted is 7, 8 or 9.
constexpr int kFirstWantedMark = 7;
constexpr int kLootSE = 49;
constexpr int kWinSE = 153;
constexpr int kLossSE = 25;
constexpr TextID kWinsText = 639;
// The guard's words before the duel: (text, flags, voice).
struct Speech {
    TextID text;
    int flags, voice;
};
// kSpeech takes its count from this table, so a row added here is spoken without any other change.
constexpr Speech kSpeeches[] = {{224, 0x23, 2}, {225, 0x23, -1}, {226, 0x23, -1}, {227, 0x24, -1}};

// Null for an index outside 0 to player count - 1, so with four players both -1 and 4 give null;
// callers must check.
GameWork::PlayerParam* Player(int index) {
    return index >= 0 && index < GameWork::GetPlayerCount() ? &GameWork::GetPlayerParam(index) : nullptr;
}

} // namespace ShopBankCoRobLocal

// The returned function holds the shop by reference and reads wins when it is called, so the shop
// must outlive the bout. At 0 wins, also after a tie, the bias may alter the guard's hand; at 1
// win the hand stays as drawn.
CoJankenBout::Bias ShopBank::CoRob::GuardBias(const ShopBank& shop) {
    return [&shop, bias = CoJankenBout::AutomaticInputBias()](int& guard, int player) {
        if (shop.wins == 0) bias(guard, player);
    };
}

// The flag limits this to a robbery that still holds the mask; after kListClose the destructor
// leaves the gamepad alone.
ShopBank::CoRob::~CoRob() {
    if (m_cancelMasked) GamepadInstance().SetTriggerMask(0);
}

// Returns false, the coroutine's finished signal, so that a step can end with "return End(...)".
bool ShopBank::CoRob::End(ShopBank::ServiceEnd end) {
    m_shop.serviceEnd = end;
    m_resume = kFinished;
    return false;
}

// Needs the counter window made at the end of kSpeech. The slot is cleared first, so the new count
// replaces the old one.
void ShopBank::CoRob::ShowWins() {
    m_shop.WindowClear(ShopBankCoRobLocal::kListSlot);
    m_shop.WindowAddString(ShopBankCoRobLocal::kListSlot, GetText(ShopBankCoRobLocal::kWinsText),
                           {QXFramework::String_Arg::FromNumber(m_shop.wins)}, {0, 0}, {0, 0});
    m_shop.WindowEnable(ShopBankCoRobLocal::kListSlot, 0x8000);
}

// Each pass of the loop handles one step. The bank's player is looked up anew every time and may
// be null, so each use of bankPlayer is guarded.
bool ShopBank::CoRob::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace ShopBankCoRobLocal;
    ShopBank& s = m_shop;
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        s.RefreshCustomer();
        GameWork::PlayerParam* bankPlayer = Player(s.posterPlayer);
        switch (m_resume) {
        case kAsk:
            ShopNpcPose = 3;
            s.SetNpcAnime(owner, 0, 0);
            // The shop object outlasts a single robbery, so a count left from an earlier one must
            // not carry over.
            s.wins = 0;
            s.ShowCoNpcMsg(owner, 223, 0x43, 1);
            m_resume = kAnswered;
            return true;
        case kAnswered:
            // Any result but 0 is a refusal. It leaves before the music, the counter or the
            // clerk's move, so only the pose and the message window need putting back.
            if (s.result != 0) {
                ShopNpcPose = 0;
                s.SetNpcAnime(owner, 0, 0);
                m_resume = kRefused;
                if (s.MessageWindowClose(false)) return true;
                continue;
            }
            QXFramework::StopBGM(0);
            QXFramework::PlayBGM(kRobMusic, 0);
            // Counts attempts, not successes: it goes up before a target is chosen and whatever
            // the duel brings.
            if (bankPlayer) ++bankPlayer->ass[kRobberyCounter];
            s.ShowCoNpcMove(owner, 0, -96, -8);
            m_resume = kListOpen;
            return true;
        case kRefused:
            return End(ServiceEnd::Menu);
        case kListOpen: {
            s.CollectTargets();
            s.WindowCreate(kHeadingSlot, 544, 48, 552, 96, 0);
            s.WindowAddString(kHeadingSlot, GetText(636), {}, {0, 0}, {0, 0});
            // The height follows the number of players, not of targets: with four players it is 4
            // * 48 = 192.
            s.WindowCreate(kListSlot, 544, 144, 552, unsigned(kRowHeight * GameWork::GetPlayerCount()), 0);
            std::array<int, kMaxRobTargets> revenues{};
            for (int r = 0; r < s.targetCount; ++r) {
                const GameWork::PlayerParam* target = Player(s.targetPlayer[std::size_t(r)]);
                const int revenue = s.targetRevenue[std::size_t(r)] ? *s.targetRevenue[std::size_t(r)] : 0;
                revenues[std::size_t(r)] = revenue;
                // Skips only the drawing. The revenue is already stored, so screen rows and array
                // indexes still match.
                if (!target) continue;
                s.WindowAddMark(kListSlot, 0, r * kRowHeight, int(target->p.type), &target->p);
                s.WindowAddString(kListSlot, GetText(637),
                                  {QXFramework::String_Arg(target->p.name, std::string()),
                                   QXFramework::String_Arg::FromNumber(revenue)},
                                  {0, 0}, {0, r * kRowHeight});
            }
            // cpuAmount holds a row here, not money: with revenues of 300, 900 and 500 it becomes
            // 1, and cpuMax 900.
            s.cpuAmount = RichestTargetRow(revenues, s.targetCount);
            s.cpuMax = revenues[std::size_t(s.cpuAmount)];
            // With cancel masked the robber has to settle on a target. The flag is set along with
            // the mask so that the destructor can undo it if the robbery is dropped.
            GamepadInstance().SetTriggerMask(kCancelButton);
            m_cancelMasked = true;
            s.WindowEnable(kHeadingSlot, 0x8000);
            s.WindowEnable(kListSlot, 0x8000);
            m_resume = kListSynced;
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), Game::ActingPlayerOf(acting), false)) return true;
            continue;
        }
        case kListSynced: {
            s.targetRow = 0;
            const int slot = s.SelWinAlloc(kListSlot, 1, 1, kListWidth, s.targetCount, 0, 0);
            // The preset must be in place before the key wait below starts, as that wait is what
            // it answers.
            if (Game::AutoInputFlag != 0) Game::GameBehaviour::SetCpuChoice(s.cpuAmount);
            m_resume = kListChosen;
            s.CommandKeyWaitRef(slot != 0 ? slot : kListSlot, &s.targetRow);
            return true;
        }
        case kListChosen: {
            // The cursor is the choice; the result code is not consulted.
            const int row = Game::GetKeyWaitResult().cursor;
            // A cursor outside the list falls back to row 0, so the later steps can index the
            // target arrays with targetRow.
            s.targetRow = row >= 0 && row < s.targetCount ? row : 0;
            s.waitCounter = 0;
            m_resume = Game::AutoInputFlag != 0 ? kListPause : kListClose;
            continue;
        }
        case kListPause:
            // Returns true on nine passes and moves on at the tenth, which keeps a computer's
            // choice on screen for a moment.
            if (++s.waitCounter < kCpuListPause) return true;
            m_resume = kListClose;
            continue;
        // Both the human and the computer path come through here, so the mask, the list windows
        // and the gamepad sync are all given back before the guard enters.
        case kListClose:
            Game::GameBehaviour::SelWinFree(kListSlot);
            GamepadInstance().SetTriggerMask(0);
            m_cancelMasked = false;
            s.WindowRelease(kHeadingSlot);
            s.WindowRelease(kListSlot);
            m_resume = kGuard;
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kGuard:
            ShopNpcPose = 4;
            s.SetNpcAnime(owner, 1, 0);
            s.SetGuardParts(0);
            s.ShowCoNpcMove(owner, 1, 80, -8);
            m_speech = 0;
            m_resume = kSpeech;
            return true;
        case kSpeech:
            // m_resume stays at kSpeech, so each finished message leads back here for the next
            // row; the pass after the last row sets up the duel.
            if (m_speech < int(std::size(kSpeeches))) {
                const Speech& speech = kSpeeches[std::size_t(m_speech++)];
                s.ShowCoNpcMsg(owner, speech.text, speech.flags, speech.voice);
                return true;
            }
            // Stays off through all the bouts and is turned on again once the duel is decided.
            Game::SetSkipButtonMode(false);
            s.WindowCreate(kListSlot, 904, 48, 192, 96, 0);
            m_resume = kBout;
            if (net::SyncWait(net::AsOnline(owner))) return true;
            continue;
        case kBout: {
            ShowWins();
            // Reset before every bout, so that a hand or delay from the bout before is not reused.
            s.cpuHand = s.cpuHandDelay = -1;
            CoJankenBout::Setup setup;
            setup.spriteEntry = kPosterEntry;
            setup.revealWait = kRevealWait;
            setup.glyphSwap = s.savedExchangeAB;
            setup.bias = GuardBias(s);
            m_bout = std::make_shared<CoJankenBout>(std::move(setup));
            m_resume = kBoutDone;
            s.GetCoroutines().Start(m_bout);
            return true;
        }
        case kBoutDone: {
            // Checked before the hands and the outcome are read, so a lost connection counts
            // neither as a win nor as a loss.
            if (m_bout->ConnectionLost()) return End(ServiceEnd::Abort);
            s.guardHand = m_bout->OpponentHand();
            s.playerHand = m_bout->PlayerHand();
            const int outcome = m_bout->Outcome();
            // A tie leaves wins as it is: win, tie, win gives 1, 1, 2 and takes the loot.
            if (outcome == 0) {
                s.ShowCoNpcMsg(owner, 228, 0x20, -1);
                m_resume = kBout;
                return true;
            }
            // wins rises only when the outcome is positive. A first win makes it 1 and starts
            // another bout; a second makes it 2 and falls through, as does a loss with wins still
            // at 0 or 1.
            if (outcome > 0 && ++s.wins < kWinsNeeded) {
                m_resume = kBout;
                continue;
            }
            Game::SetSkipButtonMode(true);
            ShowWins();
            s.waitCounter = 0;
            // Only a decided duel gets here, so fewer than two wins means that the robber lost.
            if (s.wins < kWinsNeeded) {
                ShopNpcPose = 5;
                s.SetNpcAnime(owner, 0, 0);
                s.SetNpcAnime(owner, 1, 0);
                s.SetGuardParts(1);
                QXFramework::PlaySE(kLossSE);
                m_resume = kLossPause;
            } else {
                QXFramework::StopBGM(kMusicFade);
                ShopNpcPose = 6;
                s.SetNpcAnime(owner, 1, 0);
                s.SetGuardParts(2);
                QXFramework::PlaySE(kWinSE);
                m_resume = kWinPause;
            }
            return true;
        }
        case kWinPause: {
            if (++s.waitCounter < kWinFrames) return true;
            const int row = s.targetRow;
            // The loot is kept in the shop because the villages are emptied later, in kWinShown,
            // while the message in between still needs the sum.
            s.loot = s.targetRevenue[std::size_t(row)] ? *s.targetRevenue[std::size_t(row)] : 0;
            const int target = s.targetPlayer[std::size_t(row)];
            // Keeps a running sum per victim in the acting player's record; the index is checked
            // against the array first.
            if (s.customerPlayerParam && target >= 0 && target < int(s.customerPlayerParam->rob_money.size()))
                Game::AddCapped(s.customerPlayerParam->rob_money[std::size_t(target)], s.loot, 9, 1);
            if (s.customerParam) Game::AddCapped(s.customerParam->money, s.loot, 9, 1);
            s.ShowCoNpcMsg(owner, 229, 0x21, 3);
            m_resume = kWinSaid;
            return true;
        }
        case kWinSaid:
            QXFramework::PlaySE(kLootSE);
            s.DispMoney();
            m_resume = kWinShown;
            if (s.MessageWait(230, 3, {QXFramework::String_Arg::FromNumber(s.loot)})) return true;
            continue;
        case kWinShown: {
            // The target's villages on this continent have been emptied.
            const int target = s.targetPlayer[std::size_t(s.targetRow)];
            // Both tests matter: the target's villages on other continents and other owners'
            // villages here keep their totals.
            for (GameWork::VILLAGE& village : GameWork::World().villages)
                if (int(village.owner) == target && int(village.continent) == s.shopNo) village.total = 0;
            // Has to follow the loop, so that the sums are made from the emptied villages.
            Game::SumVillageValues();
            Makers::unlockRaidAchievement(acting);
            return End(ServiceEnd::Leave);
        }
        case kLossPause: {
            if (++s.waitCounter < kLossFrames) return true;
            const int row = s.targetRow;
            const int targetRevenue = s.targetRevenue[std::size_t(row)] ? *s.targetRevenue[std::size_t(row)] : 0;
            // The bounty falls on the bank's player, who may be a linked player and not the one
            // acting. A target revenue of 5000 gives a bounty of 10000.
            if (bankPlayer) {
                s.msgStrings[0] = bankPlayer->p.name;
                // The bounty is written, not added: it replaces an earlier one.
                Game::PostWanted(*bankPlayer, Game::WantedBounty(targetRevenue, kBountyFactor),
                                 int(CRandom::Rand() % 3) + kFirstWantedMark);
                // Read after PostWanted, which sets prize; earlier it would show the old bounty.
                s.msgStrings[1] = std::to_string(bankPlayer->prize);
            }
            s.ShowCoNpcMsg(owner, 231, 0x21, 4);
            m_resume = kWantedSaid;
            return true;
        }
        case kWantedSaid:
            m_resume = kPosterSaid;
            // The function passed along releases the win counter, money and message windows from
            // within the poster's coroutine, so they are not released again here.
            if (s.CallCo(Game::GameBehaviour::MakeCo<Game::CoWantedPoster>(
                    Game::CoWantedPoster::Look{kPosterEntry, kPosterEntry, kScreenFade}, 232,
                    bankPlayer ? bankPlayer->p.name : std::string(), bankPlayer ? bankPlayer->prize : 0,
                    [owner](Game::GameBehaviour& scene) {
                        // The computer's presses still count while the poster shows.
                        scene.SetDrawHooks(nullptr, [](QXFramework::Behaviour::Ptr) { Game::CpuKeyUpdate(); }, owner);
                        scene.WindowRelease(kListSlot);
                        scene.WindowRelease(kMoneySlot);
                        scene.WindowRelease(kMessageSlot);
                    })))
                return true;
            continue;
        case kPosterSaid:
            return End(ServiceEnd::Leave);
        default:
            return false;
        }
    }
}

} // namespace Shop
