/*
 * Runs a visit to the bank: greeting, payout of the revenue, replacement of a lost card, then a
 * menu of deposit, withdrawal, robbery and leaving. The script is a step machine whose m_resume is
 * set before anything that may suspend it; returning true waits for the coroutine just started,
 * and continue moves on at once. CoSavings and CoRob do the services and report through
 * serviceEnd, which leads back to the menu, to the leaving steps or to an immediate end. DrawHook
 * runs alongside from the opening until the last step removes it, and keeps the clerks moving.
 */
#include "shop/bank/ShopBank.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Money.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/Goods.h"
#include "shop/bank/ShopBankCoRob.h"
#include "shop/bank/ShopBankCoSavings.h"
#include "shop/rules/ShopRules.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Shop {

namespace ShopBankLocal {

enum Step {
    kOpen, kWelcome, kWelcomed, kFriday, kRevenueSaid, kCollected, kDepositWish, kCardCheck, kCardLost1, kCardLost2,
    kCardLost3, kCardGiven, kInvite, kInvited, kMenu, kMenuChosen, kService, kServed, kGoing, kGone
};

constexpr int kBanks = 9;
constexpr int kBankMusic = 17;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kMoneySlot = 7;
constexpr int kMessageSlot = 0;
constexpr int kWorkSlot = 5;
constexpr int kGreetingSign = 2;
constexpr int kExtraPicture = 7;
constexpr int kFirstContinentName = 817;
constexpr int kCollectSE = 49;
constexpr TextID kMoneyFormat = 3135;
constexpr TextID kFridayFirst = 236;
constexpr TextID kFridayLast = 241;
constexpr unsigned int kCardIssued = 0x1;
constexpr int kItemList = 0;
constexpr int kEndedState = 3;
constexpr int kIdleOdds = 26;

// The menu's panels: (back id, front id, sequence, x, flags); slot 3 at x 60 stays empty.
struct Panel {
    int back, front, sequence, x;
    std::uint32_t flags;
};
// The x positions are repeated in the SelCoPanel call of the kMenu step, so the two have to be
// changed together.
constexpr Panel kPanels[] = {{14, 2, 1, -120, 277}, {15, 3, 2, -60, 278}, {16, 4, 3, 0, 279}, {18, 6, 4, 120, 281}};

// Turns a number outside the current players into null, so posterPlayer may hold a value that
// stands for no player. Callers test the pointer before using it.
GameWork::PlayerParam* Player(int index) {
    return index >= 0 && index < GameWork::GetPlayerCount() ? &GameWork::GetPlayerParam(index) : nullptr;
}

// Removes one leading backslash and p, so that a text can be set into the middle of another
// message. A null pointer gives an empty string, and the same pair further inside is kept.
std::string Bare(const char* text) {
    std::string_view t(text ? text : "");
    if (t.starts_with("\\p")) t.remove_prefix(2);
    return std::string(t);
}

} // namespace ShopBankLocal

Game::Maker<void(int, int)> ShopBank::unlockAchievement{
    [](int player, int achievement) { UnlockAchievementForPlayer(AchievementStore::Instance(), player, achievement); }};

ShopBank::ShopBank(int shop) : ShopKit(ShopKind::Bank, shop) {}

std::shared_ptr<ShopBank> ShopBank::Create(int shop) {
    // Numbers 0 to 8 pass. The rest of the class relies on this range, as the shop number picks
    // the bank record and the continent's name. Callers have to expect null for other numbers.
    if (shop < 0 || shop >= ShopBankLocal::kBanks) {
        std::fprintf(stderr, "Shop: bank %d serves no continent; the visit ends at once\n", shop);
        return nullptr;
    }
    return QXFramework::Behaviour::Create<ShopBank>(shop);
}

void ShopBank::ShowPanels(bool shown) {
    for (const ShopBankLocal::Panel& panel : ShopBankLocal::kPanels) {
        if (auto front = GetObject(panel.front)) front->SetVisible(shown ? 1 : 0);
        if (auto back = GetObject(panel.back)) back->SetVisible(shown ? 1 : 0);
    }
}

// Rebuilds the list of players who can be robbed, with pointers to their running totals at this
// bank rather than copies. The pointers are cleared first, so entries past targetCount, or with a
// player number outside the totals, stay null and readers must test them.
void ShopBank::CollectTargets() {
    const int acting = GameWork::World().currentPlayer;
    const RobTargets targets = MakeRobTargets(GameWork::GetPlayerCount(), posterPlayer, acting);
    targetCount = targets.count;
    targetPlayer = targets.player;
    targetRevenue.fill(nullptr);
    GameWork::BANK& bank = GameWork::World().banks[shopNo];
    for (int r = 0; r < targetCount; ++r) {
        const int player = targetPlayer[std::size_t(r)];
        if (player >= 0 && player < int(bank.total.size())) targetRevenue[std::size_t(r)] = &bank.total[std::size_t(player)];
    }
}

// Picks the computer's panel from its three wishes, its cash, the bank player's savings and the
// revenues open to robbery. A missing customer, bank player or total counts as 0. It runs before
// each showing of the menu, so changes made by the last service are taken into account.
void ShopBank::ChooseCpuCommand() {
    RefreshCustomer();
    CollectTargets();
    std::array<int, kMaxRobTargets> revenues{};
    for (int r = 0; r < targetCount; ++r)
        revenues[std::size_t(r)] = targetRevenue[std::size_t(r)] ? *targetRevenue[std::size_t(r)] : 0;
    const GameWork::PlayerParam* bankPlayer = ShopBankLocal::Player(posterPlayer);
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    const GameWork::TURN& turn = GameWork::World().turn;
    Game::CpuAnswerNo = CpuBankCommand({work.depositWish, work.withdrawWish, work.bankAttackWish},
                                       customerParam ? customerParam->money : 0, bankPlayer ? bankPlayer->savings : 0,
                                       turn.story, turn.week, revenues, targetCount);
}

void ShopBank::DispMoney() {
    RefreshCustomer();
    // An existing window is emptied first, or the new sum would be added to the old text. A window
    // that exists but is closed is just opened again, and a missing one is created.
    if (QXFramework::Main::GetWindow(ShopBankLocal::kMoneySlot)) WindowClear(ShopBankLocal::kMoneySlot);
    if (!IsWindowOpen(ShopBankLocal::kMoneySlot)) {
        if (!QXFramework::Main::GetWindow(ShopBankLocal::kMoneySlot)) WindowCreate(ShopBankLocal::kMoneySlot, 184, 48, 360, 96, 0);
        WindowEnable(ShopBankLocal::kMoneySlot, 0x8000);
    }
    const int money = customerParam ? customerParam->money : 0;
    // The first of the two flags is 1 for a debt: cash of -500 passes 1, cash of 500 passes 0.
    WindowAddString(ShopBankLocal::kMoneySlot, GetText(ShopBankLocal::kMoneyFormat),
                    {QXFramework::String_Arg::FromNumber(money)}, {money < 0 ? 1 : 0, 0}, {0, 0});
}

// Note the sense of the argument: 0 brings the companions out, any other value leaves them hidden.
// Both are hidden first in either case, then made anew where object 1 stands, or at (160, 29) if
// it has no position.
void ShopBank::SetGuardParts(int show) {
    constexpr int kCompanions[] = {11, 12};
    for (const int id : kCompanions)
        if (auto companion = GetObject(id)) companion->SetVisible(0);
    if (show != 0) return;
    int x = 160, y = 29;
    if (const auto* guard = dynamic_cast<const QXFramework::Position*>(GetObject(1).get())) {
        x = guard->GetX();
        y = guard->GetY();
    }
    CreateSpriteObjectAt(11, 1, 7, x, y, 29);
    CreateSpriteObjectAt(12, 1, 9, x, y, 27);
}

bool ShopBank::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace ShopBankLocal;
    for (;;) {
        // Customer and bank player are looked up on each pass, because the script may have been
        // suspended for long between two steps.
        RefreshCustomer();
        const int acting = GameWork::World().currentPlayer;
        GameWork::PlayerParam* bankPlayer = Player(posterPlayer);
        switch (m_resume) {
        case kOpen:
            FadeBlack();
            Game::MenuWork::Get().shopList = shopNo;
            Game::CpuAnswerNo = 0;
            trailTimer.fill(0);
            CreateBGObjectAt(2, 2, 0, 88, 31);
            PlaceNpc();
            if (auto frame = CreateBGObjectAt(3, 3, 0, 24, 26);
                frame && GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh)
                frame->SetPosition(0, 0);
            ShopNpcPose = 2;
            CreateSpriteObjectAt(0, 0, 6, 0, 21, 1294);
            SetNpcAnime(self, 0, 0);
            CreateSpriteObjectAt(kGreetingSign, 1, 6, 0, -94, 17);
            CreateSpriteObjectAt(kExtraPicture, 5, 0, -48, 80, 28);
            QXFramework::PlayBGM(kBankMusic, 0);
            // The hook is set before the fade, so the clerks already move while the picture
            // appears. It stays until kGone takes it away.
            SetDrawHooks(nullptr, &ShopBank::DrawHook, self);
            FadeIn(kScreenFade);
            m_resume = kWelcome;
            return true;
        case kWelcome:
            ShowCoNpcMsg(self, 233, 0x20, 0);
            m_resume = kWelcomed;
            return true;
        case kWelcomed: {
            if (auto sign = GetObject(kGreetingSign)) sign->SetVisible(0);
            const GameWork::TURN& turn = GameWork::World().turn;
            // Three cases follow. Strike and Friday both pay nothing, leave the villages' totals
            // as they are and bypass the deposit wish on the way to the card check. The ordinary
            // case reads the revenue.
            const BankRevenue state = BankRevenueState(customerParam ? customerParam->status[31] : 0, turn.w_event,
                                                       turn.story, turn.event);
            if (state == BankRevenue::Strike) {
                ShowCoNpcMsg(self, 235, 0x23, -1);
                m_resume = kCardCheck;
                return true;
            }
            if (state == BankRevenue::Friday) {
                waitCounter = kFridayFirst;
                m_resume = kFriday;
                continue;
            }
            // Without a bank player the revenue is 0 and takes the same path as an empty total, so
            // no payout of nothing is announced.
            revenue = bankPlayer && shopNo >= 0 && shopNo < kBanks
                          ? GameWork::World().banks[shopNo].total[std::size_t(posterPlayer)]
                          : 0;
            if (revenue < 1) {
                m_resume = kDepositWish;
                continue;
            }
            msgStrings[0] = Bare(GetText(kFirstContinentName + shopNo));
            ShowCoNpcMsg(self, 234, 0x23, -1);
            m_resume = kRevenueSaid;
            return true;
        }
        case kFriday:
            // The story's six lines; no revenue is paid.
            if (waitCounter > kFridayLast) {
                m_resume = kCardCheck;
                continue;
            }
            // waitCounter serves as the message number and the step returns to itself: 236 to 241
            // are spoken, then 242 is past the last line and leads on.
            ShowCoNpcMsg(self, waitCounter++, 0x23, -1);
            return true;
        case kRevenueSaid:
            QXFramework::PlaySE(kCollectSE);
            if (customerParam) Game::AddCapped(customerParam->money, revenue, 9, 1);
            // Set before MessageWait, which may suspend the script. The next step then empties the
            // villages, after the money has been paid.
            m_resume = kCollected;
            if (MessageWait(254, 3, {QXFramework::String_Arg::FromNumber(revenue)})) return true;
            continue;
        case kCollected:
            // Only the bank's player's villages on this continent are emptied.
            for (GameWork::VILLAGE& village : GameWork::World().villages)
                if (int(village.owner) == posterPlayer && int(village.continent) == shopNo) village.total = 0;
            // The sums are worked out after the villages are emptied; in the other order they
            // would still contain the revenue just paid.
            Game::SumVillageValues();
            m_resume = kDepositWish;
            continue;
        case kDepositWish:
            // Applies to computer customers. It can set the wish but does not clear it;
            // ChooseCpuCommand weighs it against the others later.
            if (Game::AutoInputFlag != 0 && customerParam &&
                CpuWantsToDeposit(customerParam->money, GameWork::World().turn.story))
                GameWork::CpuWorkBlock.depositWish = 1;
            m_resume = kCardCheck;
            continue;
        case kCardCheck: {
            ShopNpcPose = 0;
            const GameWork::PlayerParam* customer = customerPlayerParam;
            // Lost means that the issued bit is set but the card is not in the pocket. Each
            // player's card has its own item number, so for player 2 it is kFirstDebitCard + 2. A
            // customer without the bit never had a card to lose and goes on to the invitation.
            const bool lost = customer && (customer->flg & kCardIssued) != 0 &&
                              GameWork::Goods::GetInstance().FindGoods(acting, kItemList, kFirstDebitCard + acting, 0) == 0;
            m_resume = lost ? kCardLost1 : kInvite;
            continue;
        }
        case kCardLost1:
            ShowCoNpcMsg(self, 251, 0x23, -1);
            m_resume = kCardLost2;
            return true;
        case kCardLost2:
            ShowCoNpcMsg(self, 252, 0x23, -1);
            m_resume = kCardLost3;
            return true;
        case kCardLost3:
            ShowCoNpcMsg(self, 253, 0x23, -1);
            m_resume = kCardGiven;
            return true;
        case kCardGiven:
            m_resume = kInvite;
            // The old card stops working: it leaves whichever other pocket holds it.
            for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
                if (p != acting) GameWork::Goods::GetInstance().FindGoods(p, kItemList, kFirstDebitCard + acting, 1);
            if (GameWork::GoodsScenes::GetItem(*this, acting, kFirstDebitCard + acting, 0, 0, 1)) return true;
            continue;
        case kInvite:
            ShowCoNpcMsg(self, 242, 0x24, -1);
            m_resume = kInvited;
            return true;
        case kInvited:
            for (const Panel& panel : kPanels) {
                CreateSpriteObjectAt(panel.back, 2, panel.sequence, panel.x, kPanelY, panel.flags);
                CreateSpriteObjectAt(panel.front, 3, panel.sequence, panel.x, kPanelY, panel.flags);
            }
            DispMoney();
            menuCursor = 0;
            m_resume = kMenu;
            continue;
        case kMenu:
            // The computer's answer must be ready before the panel selection below starts waiting
            // for input.
            ChooseCpuCommand();
            ShowPanels(true);
            SelCoPanel(self, menuCursor, 4, -120, -60, 0, 120, 0);
            m_resume = kMenuChosen;
            return true;
        case kMenuChosen: {
            if (result == -1) {
                // The cancel button only moves the cursor to the leave panel.
                menuCursor = kBankLeave;
                m_resume = kMenu;
                continue;
            }
            // Leaving, and any number outside the services, goes to the farewell. The cancel
            // button was caught above, so it takes a second press on the leave panel to go.
            if (result < kBankDeposit || result >= kBankLeave) {
                m_resume = kGoing;
                continue;
            }
            menuCursor = result;
            if (result == kBankRob) {
                // The targets are gathered afresh at the moment of choosing, and the robbery then
                // works with this list.
                CollectTargets();
                if (targetCount == 0) {
                    // Nobody to rob: the panel does nothing.
                    m_resume = kMenu;
                    continue;
                }
            }
            ShowPanels(false);
            // The services' questions are answered yes by a computer customer.
            Game::CpuAnswerNo = 0;
            const std::size_t depth = GetCoroutines().Size();
            MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            m_resume = kService;
            // Waits if opening the window has put a coroutine on the stack, and otherwise starts
            // the service at once.
            if (GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kService:
            // Preset before the service starts, so one that reports nothing returns to the menu.
            // Setting it afterwards would wipe out the service's own report.
            serviceEnd = ServiceEnd::Menu;
            m_resume = kServed;
            if (menuCursor == kBankRob)
                StartCo(MakeCo<CoRob>(*this));
            else
                StartCo(MakeCo<CoSavings>(*this, menuCursor == kBankWithdraw));
            return true;
        case kServed:
            // Ends the script on the spot: the music, the fade, the windows and the achievement
            // check of the leaving steps are all passed over.
            if (serviceEnd == ServiceEnd::Abort) {
                m_resume = kFinished;
                return false;
            }
            m_resume = serviceEnd == ServiceEnd::Leave ? kGoing : kMenu;
            continue;
        case kGoing:
            QXFramework::StopBGM(kMusicFade);
            m_resume = kGone;
            // The windows are released in the next step, once the screen is dark, so they do not
            // vanish in view of the player.
            if (FadeOut(kScreenFade)) return true;
            continue;
        case kGone:
            WindowRelease(kWorkSlot);
            WindowRelease(kMoneySlot);
            WindowRelease(kMessageSlot);
            // The hook works on this shop, so it is taken away before the script finishes.
            SetDrawHooks(nullptr, nullptr, nullptr);
            // Checked on the way out, so money deposited during this visit counts towards the sum.
            if (bankPlayer && bankPlayer->savings >= kBankAchievementSavings) unlockAchievement(acting, kBankAchievement);
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

void ShopBank::DrawHook(QXFramework::Behaviour::Ptr owner) {
    auto* bank = dynamic_cast<ShopBank*>(owner.get());
    if (!bank) return;
    using namespace ShopBankLocal;
    // The clerks' idle variants draw from the C generator, never from the shared one. A sprite whose
    // sequence has ended holds its last frame in state 3.
    const auto ended = [bank](int clerk) {
        const auto sprite = bank->GetObject(clerk);
        return sprite && sprite->GetVisible() == kEndedState;
    };
    // A clerk whose sequence has ended gets a chance of about one in 26 to play the idle variant.
    // The second loop then restarts the ordinary sequence for those still at their end. The order
    // matters: restarting first would leave no ended sequence for the variant to follow. Both
    // loops wait for a talk state of 1.
    for (const int clerk : {0, 1})
        if (ended(clerk) && bank->npcTalkState == 1 && std::rand() % kIdleOdds == 0) bank->SetNpcAnime(owner, clerk, 1);
    for (const int clerk : {0, 1})
        if (ended(clerk) && bank->npcTalkState == 1) bank->SetNpcAnime(owner, clerk, 0);
    // The virtual keys, the trail timers and the speaking clerk's rest pose after a message.
    bank->StepKit(owner);
}

} // namespace Shop
