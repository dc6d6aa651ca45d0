#include "shop/castle/ShopCastle.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/BGObject.h"
#include "framework/display/BGObject.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Money.h"
#include "gamework/cpu/CpuWork.h"
#include "shop/rules/TempleRules.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace Shop {

namespace ShopCastleLocal {

enum Step {
    kOpen, kGreet, kGreeted, kIntroduced, kIntroClosed, kMoneyShown, kPrize, kPrizeOpened, kPrize1, kPrize2, kPrize3, kPrizeSaid,
    kPrizePaid, kName, kNameOpened, kNameAsked, kNamePaid, kNameFlashed, kNameWaited, kNameSaid, kNameDone, kDevil,
    kMakePanels, kMenu, kMenuChosen,
    kServiceDone, kRevivalAsked, kRevivalFlashed, kRevivalWaited, kRevivalSaid, kCureOpened, kCureCounted,
    kCureAsked, kCureFlashed, kCureWaited, kCureHealed, kCureWaited2, kCureSaid, kWarped, kGoing, kGone
};

constexpr int kMoneySlot = 2;
constexpr int kListSlot = 3;
constexpr int kMessageSlot = 0;
constexpr int kSign = 1;
constexpr int kCastleMusic = 20;
constexpr std::uint32_t kMusicFade = 30;
constexpr int kScreenFade = 32;
constexpr int kPaySE = 49;
constexpr int kMagicSE = 11;
constexpr int kHealedSE = 2;
constexpr int kRevivalSE = 160;
constexpr int kCastleX = 66, kCastleY = 60;
constexpr float kClassicScale = 4.0f / 3.0f;

// The panels: (back id, front id, front sequence, x, front attribute).
struct Panel {
    int back, front, sequence, x;
    std::uint32_t flags;
};
constexpr Panel kPanels[] = {{12, 2, 2, -90, 277}, {13, 3, 1, -30, 278}, {14, 4, 0, 30, 279}, {15, 5, 3, 90, 280}};
constexpr std::uint32_t kBackFlags = 277;
constexpr int kWarpPanel = 2;

bool TwoContinents() {
    return Game::AreaIndex > 1;
}

} // namespace ShopCastleLocal

ShopCastle::ShopCastle() : ShopTemple(ShopKind::Castle, 0) {}

std::shared_ptr<ShopCastle> ShopCastle::Create() {
    return QXFramework::Behaviour::Create<ShopCastle>();
}

void ShopCastle::ShowPanels(bool shown) {
    using namespace ShopCastleLocal;
    for (std::size_t p = 0; p < std::size(kPanels); ++p) {
        const bool on = shown && (p != kWarpPanel || TwoContinents());
        for (const int id : {kPanels[p].back, kPanels[p].front})
            if (auto object = GetObject(id)) object->SetVisible(on ? 1 : 0);
    }
}

void ShopCastle::ChooseCpuCommand() {
    RefreshCustomer();
    if (!customerParam) return;
    GameWork::CpuWork& work = GameWork::CpuWorkBlock;
    const CpuPanel panel = CastleCpuCommand(customerParam->status, work.tripFunds, work.tripContinent, leaveIndex);
    Game::CpuAnswerNo = panel.choice;
    if (panel.clearsTripWish) work.tripFunds = 0;
}

bool ShopCastle::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace ShopCastleLocal;
    GameWork::TURN& turn = GameWork::World().turn;
    for (;;) {
        RefreshCustomer();
        if (!customerParam && m_resume != kGone) m_resume = kGoing;
        switch (m_resume) {
        case kOpen: {
            FadeBlack();
            Game::CpuAnswerNo = 0;
            trailTimer.fill(0);
            leaveIndex = 2;
            auto picture = CreateBGObjectAt(2, 2, 0, 24, 31);
            if (picture) {
                if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustClassic)
                    picture->SetScale(kClassicScale, kClassicScale);
                picture->Move(53, 60);
            }
            auto frame = CreateBGObjectAt(3, 3, 0, 24, 26);
            if (frame && GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh) frame->SetPosition(0, 0);
            ShopNpcPose = 0;
            CreateSpriteObjectAt(0, 0, 0, 0, 24, 1294);
            SetNpcAnime(self, 0);
            CreateSpriteObjectAt(kSign, 0, 7, 0, -94, 17);
            SetDrawHooks(nullptr, &ShopCastle::DrawHook, self);
            QXFramework::PlayBGM(kCastleMusic, 0);
            FadeIn(kScreenFade);
            m_resume = kGreet;
            return true;
        }
        case kGreet:
            QXFramework::PlayVoiceByKey(1436, 196, 17);
            msgStrings[0] = customerParam->name;
            ShowCoNpcMsg(self, 1148, 0x23);
            m_resume = kGreeted;
            return true;
        case kGreeted:
            WindowClear(kMessageSlot);
            ShowCoNpcMsg(self, 1149, 0x20);
            m_resume = kIntroduced;
            return true;
        case kIntroduced:
            m_resume = kIntroClosed;
            if (MessageWindowClose(false)) return true;
            continue;
        case kIntroClosed:
            if (auto sign = GetObject(kSign)) sign->SetVisible(0);
            WindowCreate(kMoneySlot, 184, 48, 360, 96, 0);
            DispMoney();
            m_resume = kMoneyShown;
            if (WindowEnable(kMoneySlot, 3)) return true;
            continue;
        case kMoneyShown: {
            goodsKind = turn.goods & 0xFF00;
            goodsId = turn.goods & 0xFF;
            const bool items = goodsKind == 0;
            const bool due = CastlePrizeDue(turn.w_event, items ? customerPlayerParam->item : customerPlayerParam->magic,
                                            items ? customerPlayerParam->n_item : customerPlayerParam->n_magic,
                                            unsigned(goodsId), turn.num);
            m_resume = due ? kPrize : kName;
            continue;
        }
        case kPrize: {
            m_resume = kPrizeOpened;
            const std::size_t depth = GetCoroutines().Size();
            if (!IsWindowOpen(kMessageSlot)) MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            if (GetCoroutines().Size() > depth) return true;
            continue;
        }
        case kPrizeOpened:
            price = CastlePrize(turn.week);
            ShowCoNpcMsg(self, 1145, 0x23);
            m_resume = kPrize1;
            return true;
        case kPrize1:
            msgStrings[0] = customerParam->name;
            ShowCoNpcMsg(self, 1146, 0x23);
            m_resume = kPrize2;
            return true;
        case kPrize2:
            ShowCoNpcMsg(self, 1147, 0x23);
            m_resume = kPrize3;
            return true;
        case kPrize3:
            WindowClear(kMessageSlot);
            MessageWait(1144, 1,
                        {QXFramework::String_Arg(customerParam->name), QXFramework::String_Arg::FromNumber(price)});
            m_resume = kPrizeSaid;
            return true;
        case kPrizeSaid:
            Game::AddCapped(customerParam->money, price, 9, 1);
            QXFramework::PlaySE(kPaySE);
            DispMoney();
            // Paying ends the event: the next visitor gets nothing.
            turn.w_event = 0;
            m_resume = kName;
            if (MessageWindowClose(false)) return true;
            continue;
        case kName:
            if (customerParam->name == customerPlayerParam->w_name) {
                m_resume = kDevil;
                continue;
            }
            price = CastleNameFee(turn.week);
            Game::CpuAnswerNo = customerParam->money >= price ? 0 : 1;
            m_resume = kNameOpened;
            if (!IsWindowOpen(kMessageSlot)) {
                const std::size_t depth = GetCoroutines().Size();
                MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
                if (GetCoroutines().Size() > depth) return true;
            }
            continue;
        case kNameOpened:
            msgStrings[0] = std::to_string(price);
            ShowCoNpcMsg(self, 1151, 0x43);
            m_resume = kNameAsked;
            return true;
        case kNameAsked:
            if (result != 0) {
                m_resume = kNameDone;
                continue;
            }
            if (customerParam->money < price) {
                ShowCoNpcMsg(self, 1150, 0x23);
                m_resume = kNameDone;
                return true;
            }
            Game::AddCapped(customerParam->money, -std::int64_t(price), 9, 1);
            QXFramework::PlaySE(kPaySE);
            DispMoney();
            ShowCoNpcMsg(self, 1141, 0x23);
            m_resume = kNamePaid;
            return true;
        case kNamePaid:
            QXFramework::PlaySE(kMagicSE);
            m_resume = kNameFlashed;
            if (Flash(255, 255, 255, 0, 8, 32)) return true;
            continue;
        case kNameFlashed:
            WindowClear(kMessageSlot);
            waitCounter = 0;
            m_resume = kNameWaited;
            continue;
        case kNameWaited:
            if (waitCounter++ < 40) return true;
            MessageWait(1152, 1,
                        {QXFramework::String_Arg(customerParam->name), QXFramework::String_Arg(customerPlayerParam->w_name)});
            m_resume = kNameSaid;
            return true;
        case kNameSaid:
            customerParam->name = customerPlayerParam->w_name;
            customerParam->trick = false;
            m_resume = kNameDone;
            continue;
        case kNameDone:
            m_resume = kDevil;
            if (MessageWindowClose(false)) return true;
            continue;
        case kDevil:
            if (!AsksDevil()) {
                m_resume = kMakePanels;
                continue;
            }
            StartDevilPrompt({1143, 1156, false});
            m_resume = kGone;
            return true;
        case kMakePanels:
            for (const Panel& panel : kPanels) {
                CreateSpriteObjectAt(panel.back, 1, 0, panel.x, kPanelY, kBackFlags);
                CreateSpriteObjectAt(panel.front, 2, panel.sequence, panel.x, kPanelY, panel.flags);
            }
            leaveIndex = TempleLeaveIndex(Game::AreaIndex);
            menuCursor = 0;
            m_resume = kMenu;
            continue;
        case kMenu:
            if (Game::AutoInputFlag != 0) ChooseCpuCommand();
            DispMoney();
            ShowPanels(true);
            if (TwoContinents())
                SelCoPanel(self, menuCursor, 4, -90, -30, 30, 90, 0);
            else
                SelCoPanel(self, menuCursor, 3, -90, -30, 90, 0, 0);
            m_resume = kMenuChosen;
            return true;
        case kMenuChosen:
            if (result == -1) {
                menuCursor = leaveIndex;
                m_resume = kMenu;
                continue;
            }
            if (result == leaveIndex || result < 0 || result > leaveIndex) {
                QXFramework::StopBGM(kMusicFade);
                m_resume = kGone;
                if (FadeOut(kScreenFade)) return true;
                continue;
            }
            menuCursor = result;
            ShowPanels(false);
            Game::CpuAnswerNo = 0;
            if (menuCursor == kRevival) {
                ShowCoNpcMsg(self, 1155, 0x41);
                m_resume = kRevivalAsked;
                return true;
            }
            if (menuCursor == kCure) {
                tally = AilmentCount(customerParam->status);
                if (tally == 0) {
                    ShowCoNpcMsg(self, 1139, 0x20);
                    m_resume = kServiceDone;
                    return true;
                }
                msgStrings[0] = std::to_string(tally);
                ShowCoNpcMsg(self, 1138, 0x21);
                m_resume = kCureCounted;
                return true;
            }
            StartWarp({1153, 1154, 1150, 1141});
            m_resume = kWarped;
            return true;
        case kRevivalAsked:
            if (result != 0) {
                m_resume = kServiceDone;
                continue;
            }
            ShowCoNpcMsg(self, 1156, 0x23);
            m_resume = kRevivalFlashed;
            return true;
        case kRevivalFlashed:
            m_resume = kRevivalWaited;
            waitCounter = 0;
            if (Flash(255, 255, 128, 0, 8, 80)) return true;
            continue;
        case kRevivalWaited:
            if (waitCounter == 0) {
                QXFramework::StopBGM(1);
                QXFramework::PlaySE(kRevivalSE);
            }
            if (waitCounter++ < 230) return true;
            QXFramework::PlayBGM(kCastleMusic, 0);
            customerPlayerParam->rev_x = kCastleX;
            customerPlayerParam->rev_y = kCastleY;
            customerPlayerParam->ct = 0;
            customerPlayerParam->rev_ct = 0;
            ShowCoNpcMsg(self, 1157, 0x23);
            m_resume = kServiceDone;
            return true;
        case kCureCounted:
            ShowCoNpcMsg(self, 1140, 0x43);
            m_resume = kCureAsked;
            return true;
        case kCureAsked:
            if (result != 0) {
                m_resume = kServiceDone;
                continue;
            }
            ShowCoNpcMsg(self, 1141, 0x23);
            m_resume = kCureFlashed;
            return true;
        case kCureFlashed:
            QXFramework::PlaySE(kMagicSE);
            waitCounter = 0;
            m_resume = kCureWaited;
            if (Flash(255, 128, 255, 0, 8, 32)) return true;
            continue;
        case kCureWaited:
            if (waitCounter++ < 20) return true;
            QXFramework::PlaySE(kHealedSE);
            waitCounter = 0;
            m_resume = kCureWaited2;
            continue;
        case kCureWaited2:
            if (waitCounter++ < 140) return true;
            CureAll(customerParam->status);
            ShowCoNpcMsg(self, 1142, 0x23);
            m_resume = kServiceDone;
            return true;
        case kServiceDone:
            WindowRelease(kListSlot);
            m_resume = kMenu;
            if (MessageWindowClose(false)) return true;
            continue;
        case kWarped:
            WindowRelease(kListSlot);
            if (menuCursor != leaveIndex) {
                m_resume = kMenu;
                continue;
            }
            QXFramework::StopBGM(kMusicFade);
            m_resume = kGone;
            if (FadeOut(kScreenFade)) return true;
            continue;
        case kGoing:
            QXFramework::StopBGM(kMusicFade);
            m_resume = kGone;
            if (FadeOut(kScreenFade)) return true;
            continue;
        case kGone:
            WindowRelease(kMoneySlot);
            WindowRelease(kMessageSlot);
            SetDrawHooks(nullptr, nullptr, nullptr);
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

void ShopCastle::DrawHook(QXFramework::Behaviour::Ptr owner) {
    auto* castle = dynamic_cast<ShopCastle*>(owner.get());
    if (!castle) return;
    constexpr int kEnded = 3;
    const auto keeper = castle->GetObject(0);
    // The butler has no idle pose: the roll (of the C generator, never the shared one) changes
    // nothing but is kept with the other shops' hooks.
    if (keeper && keeper->GetVisible() == kEnded && castle->npcTalkState == 1 && std::rand() % 26 == 0)
        castle->SetNpcAnime(owner, 1);
    if (keeper && keeper->GetVisible() == kEnded && castle->npcTalkState == 1) castle->SetNpcAnime(owner, 0);
    castle->PreviewWarp();
    castle->StepKit(owner);
}

} // namespace Shop
