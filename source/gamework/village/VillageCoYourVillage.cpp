/*
 * Runs the visit to a village that belongs to someone else. After the village event, which may end
 * the visit at once, and a parcel check, a menu offers a raid, the item list if the visitor has
 * items, and leaving. The raid is settled by a janken bout that moves the revenue and treasure or
 * puts a bounty on the visitor, and some items change the owner or the result. As in the other
 * village coroutines, m_resume is set before each wait. The outcome gathers in m_result and is
 * published in otherVillageResult on the way out, where CoShopVillage reads it.
 */
#include "gamework/village/VillageCoYourVillage.h"

#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/AchievementStore.h"
#include "foundation/save/Achievements.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/CWindowMessage.h"
#include "game/board/CoWantedPoster.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "game/rules/WantedRules.h"
#include "game/script/KeyWait.h"
#include "gamework/SceneWork.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/VillageRules.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/file/Settings.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "shop/base/CoJankenBout.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace GameWork {

namespace VillageCoYourVillageLocal {

constexpr int kMessageWindow = 0;
constexpr int kInfoWindow = 3;
constexpr int kListWindow = 4;
constexpr int kNameWindow = 4;
constexpr int kMoneySlot = 7;
// The item list's place: layout (128, 16) on the screen, over the info window.
constexpr int kListX = 544, kListY = 48;
constexpr int kRaidMusic = 22;
constexpr int kRevealWait = 60;
constexpr int kWinFrames = 180;
constexpr int kDefeatFrames = 8;
constexpr int kLossFrames = 100;
// A lost raid's bounty: three times the revenue.
constexpr int kBountyFactor = 3;
constexpr int kPosterBG = 4;
constexpr int kTreasureMark = 63;
constexpr int kUnusableColour = 3;
constexpr TextID kFirstVillageName = 4547;
constexpr TextID kFirstLevelWord = 4544;
constexpr std::array<int, 3> kMenuX{-60, 0, 60};

// Wanted notices are kept in player records, so a fighter without one yields null, and callers
// must test for it.
GameWork::PlayerParam* WantedRecord(int index) {
    return Game::IsPlayerFighter(index) ? &GetPlayerParam(index) : nullptr;
}

// Cells of an item-list column and the window's width in cells, by the language whose row format
// the list shows (an English stand-in is laid out as in English: its right column starts at 13).
int ListLanguage() {
    return LayoutLanguage(4667, CurrentLanguage);
}
int ColumnCells() {
    const int lang = ListLanguage();
    return lang == 2 ? 13 : lang == 3 ? 14 : 11;
}
// Width of the selection bar, which is one cell narrower than the column in the default layout and
// equal to it in languages 2 and 3.
int BarCells() {
    const int lang = ListLanguage();
    return lang == 2 ? 13 : lang == 3 ? 14 : 10;
}
// Two columns and a margin: 2 * 13 + 2 = 28, 2 * 14 + 2 = 30, and 2 * 11 + 1 = 23 in the default
// layout. Change it together with ColumnCells.
int ListCells() {
    const int lang = ListLanguage();
    return lang == 2 ? 28 : lang == 3 ? 30 : 23;
}

} // namespace VillageCoYourVillageLocal

// The glyph setting is taken before the bout can change it; it is handed to the bout and put back
// by the destructor.
Village::CoYourVillage::CoYourVillage(Village& village)
    : m_village(village), m_savedGlyphSwap(QX2D::UIPad::GetGlyphSwap()),
      m_savedExchange(Kernel::Settings::ExchangeAB != 0) {}

// Covers the ways out that skip the normal steps, such as a connection lost in the bout, when the
// skip button is still switched off.
Village::CoYourVillage::~CoYourVillage() {
    QX2D::UIPad::SetGlyphSwap(m_savedGlyphSwap);
    Game::SetSkipButtonMode(true);
}

bool Village::CoYourVillage::Pose(int pose) {
    SpeakerPose = pose;
    m_village.SetSpeakerPose(0);
    return false;
}

int Village::CoYourVillage::Visitor() const {
    return Acting();
}

// Writes the owner, the revenue and the marks from the current record, so it can be called again
// after the record has changed. Clearing first keeps old text and marks from piling up. The return
// value says whether the caller has to wait for the typing; the marks are added in both cases.
bool Village::CoYourVillage::TypeInfo() {
    using namespace VillageCoYourVillageLocal;
    Village& v = m_village;
    const VILLAGE& r = v.Record();
    // An owner without a fighter record gives an empty name and no portrait mark.
    const auto [ownerPlayer, ownerParam] = Game::GetFighterParams(int(r.owner));
    v.WindowClear(kInfoWindow);
    const bool typing = v.WindowTextOutIdLayout(
        kInfoWindow, 4669,
        {QXFramework::String_Arg(ownerParam ? std::string(ownerParam->name) : std::string()),
         QXFramework::String_Arg::FromNumber(r.total)},
        GetMessageSpeed(), 0, 0.0f, 0.0f);
    if (ownerParam) {
        // A disguised owner is shown with w_type, so the window does not give away the real type.
        const bool disguised = ownerPlayer && (ownerPlayer->flg & VillageRules::kDisguised);
        v.WindowAddMark(kInfoWindow, 264, 0, int(disguised ? ownerPlayer->w_type : ownerParam->type),
                        nullptr);
    }
    if (r.trs != -1) v.WindowAddMark(kInfoWindow, 264, 144, kTreasureMark, nullptr);
    return typing;
}

// Objects 13 and 3 exist only if the visitor had items, which is why each one is tested before
// use.
void Village::CoYourVillage::ShowIcons(bool visible) {
    for (const int id : {12, 2, 13, 3, 14, 4})
        if (const auto icon = m_village.GetObject(id)) icon->SetVisible(visible ? 1 : 0);
}

bool Village::CoYourVillage::operator()(QXFramework::Behaviour::Ptr owner) {
    using namespace VillageCoYourVillageLocal;
    Village& v = m_village;
    VILLAGE& r = v.Record();
    const int acting = Acting();
    // Either pointer can be null, depending on the kind of fighter, and the steps below test them
    // before use.
    const auto [player, param] = Game::GetFighterParams(acting);
    for (;;) {
        switch (m_resume) {
        case kMoneyWindow:
            v.WindowCreate(kMoneySlot, 184, 48, 360, 96, 0);
            m_resume = kEvent;
            if (v.MoneyDisplayVillage()) return true;
            continue;
        case kEvent:
            m_resume = kEventDone;
            v.YourVillageEvent();
            return true;
        case kEventDone:
            // These two results end the visit before the greeting and the menu. Result 2 is passed
            // on as 1, which makes CoShopVillage open the owner's screen, and 3 is passed on as 0.
            if (v.villageEventResult == 2 || v.villageEventResult == 3) {
                m_result = v.villageEventResult == 2 ? 1 : 0;
                v.otherVillageResult = m_result;
                m_resume = kFinished;
                return false;
            }
            v.SetNameArg();
            m_resume = kGreeted;
            v.MessageWaitVillage(4655, 0x21, 1);
            return true;
        case kGreeted:
            if (const auto plate = v.GetObject(1)) plate->SetVisible(0);
            // Started without waiting for it to close; kItemsInfoClosed later waits before it
            // reuses the slot.
            v.WindowDisable(kNameWindow, 0xC000);
            m_resume = kMoneyOpen;
            if (v.WindowEnable(kMoneySlot, 3)) return true;
            continue;
        case kMoneyOpen:
            m_resume = kParcelDone;
            v.CheckNimotu();
            return true;
        case kParcelDone:
            m_resume = kInfo;
            v.CharacterMoveVillage(0, -104, -8);
            return true;
        case kInfo:
            // Created once. The menu opens and closes this window repeatedly, and kLeft finally
            // clears it.
            v.WindowCreate(kInfoWindow, 544, 48, 552, 240, 0);
            m_resume = kInfoTyped;
            if (TypeInfo()) return true;
            continue;
        case kInfoTyped: {
            const int base = SceneAnimeBase;
            const bool items = player && player->n_item != 0;
            v.CreateSpriteObjectAt(12, base + 4, 1, -60, 74, 277);
            v.CreateSpriteObjectAt(2, base + 5, 1, -60, 74, 277);
            if (items) {
                v.CreateSpriteObjectAt(13, base + 4, 2, 0, 74, 278);
                v.CreateSpriteObjectAt(3, base + 5, 2, 0, 74, 278);
            }
            // Index of the last menu entry, which moves up when there is no item entry. It is
            // worked out once; the items that can be used up here all lead to leaving, so the menu
            // does not come back with a different count.
            m_leave = items ? 2 : 1;
            v.CreateSpriteObjectAt(14, base + 4, 3, 60, 74, 279);
            v.CreateSpriteObjectAt(4, base + 5, 3, 60, 74, 279);
            m_cursor = 0;
            m_resume = kMenu;
            if (v.MessageWindowClose(false)) return true;
            continue;
        }

        // ---- The menu ----
        case kMenu:
            // The menu is also entered again from a declined raid, where the speaker stands in the
            // centre, so the move to the side is repeated each time.
            m_resume = kMenuMoved;
            v.CharacterMoveVillage(0, -104, -8);
            return true;
        case kMenuMoved:
            m_resume = kMenuOpen;
            if (v.WindowEnable(kInfoWindow, 4)) return true;
            continue;
        case kMenuOpen:
            // The computer's choice must be in place before the cursor starts and looks for input.
            if (Game::AutoInputFlag != 0) v.CpuChooseAction();
            v.MoneyDisplayVillage();
            ShowIcons(true);
            m_resume = kMenuChosen;
            // Without items only the outer two positions are used, so cursor value 1 means leaving
            // there and the item list otherwise.
            if (m_leave == 2)
                v.CursorVillage(m_cursor, 3, kMenuX[0], kMenuX[1], kMenuX[2], 0, 0);
            else
                v.CursorVillage(m_cursor, 2, kMenuX[0], kMenuX[2], 0, 0, 0);
            return true;
        case kMenuChosen:
            // Cancel does not leave. It puts the cursor on the leave entry and shows the menu
            // again, so leaving needs a second confirmation.
            if (v.cursorResult == -1) {
                m_cursor = m_leave;
                m_resume = kMenu;
                continue;
            }
            m_cursor = v.cursorResult;
            if (m_cursor == m_leave) {
                m_resume = kLeave;
                continue;
            }
            ShowIcons(false);
            m_resume = m_cursor == 0 ? kRaid : kItems;
            continue;

        // ---- The raid ----
        case kRaid:
            m_resume = kRaidClosed;
            if (v.WindowDisable(kInfoWindow, 4)) return true;
            continue;
        case kRaidClosed:
            m_resume = kRaidMoved;
            v.CharacterMoveVillage(0, 0, 8);
            return true;
        case kRaidMoved:
            // The menu closed the message window; the raid's words are said in it.
            v.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            Pose(2);
            m_resume = kRaidAsked;
            v.MessageWaitVillage(4602, 0x23, 2);
            return true;
        case kRaidAsked:
            m_resume = kRaidQuestion;
            v.MessageWaitVillage(4603, 3, -1);
            return true;
        case kRaidQuestion:
            m_resume = kRaidAnswered;
            if (v.CheckYesNo(0)) return true;
            continue;
        case kRaidAnswered: {
            const auto window = Game::MessageWindow();
            // Declining costs nothing: the music, the raid counter and m_result are touched only
            // further down.
            if (!window || window->GetState() != Window::CWindowMessage::Yes) {
                Pose(0);
                m_cursor = 0;
                m_resume = kMenu;
                if (v.MessageWindowClose(false)) return true;
                continue;
            }
            QXFramework::StopBGM(0);
            QXFramework::PlayBGM(kRaidMusic, 0);
            char name[40];
            // The visitor's type picks the poster, so type 2 gives WANTED02_00. Without a record
            // type 0 is used.
            std::snprintf(name, sizeof name, "WANTED0%u_00", param ? param->type : 0u);
            char thread[40];
            std::snprintf(thread, sizeof thread, "Read F_WANTED0%u", param ? param->type : 0u);
            // Read in the background while the raid's messages are shown; kRaidLoading waits for
            // the end of it.
            m_poster.Start(
                thread,
                {std::string(
                    ResourcePath("/Field/Wanted/", std::string(name) + ".spranm", true, false).c_str())});
            v.LoadBGs({ResourcePath("/Field/Wanted/", std::string(name) + ".mpd", true, false)});
            // Set before the bout is played, so a win, a loss and a lost connection all report a
            // raid as 2.
            m_result = 2;
            if (player) ++player->ass[0];
            m_resume = kRaidWords1;
            v.MessageWaitVillage(4604, 3, -1);
            return true;
        }
        case kRaidWords1:
            m_resume = kRaidWords2;
            v.MessageWaitVillage(4605, 3, -1);
            return true;
        case kRaidWords2:
            m_resume = kRaidWords3;
            v.MessageWaitVillage(4606, 4, -1);
            return true;
        case kRaidWords3:
            m_resume = kRaidLoading;
            v.CharacterMoveVillage(0, -80, -8);
            return true;
        case kRaidLoading:
            if (m_poster.Reading()) return true;
            // The sprites go behind the six scene files, which makes them entry SceneAnimeBase +
            // 6. Both the bout and the poster use that index, so the append must come before
            // either.
            m_poster.Append(v);
            if (!m_poster.MissingNames().empty()) v.filesMissing = true;
            // Off for the length of the bout, including repeats after a draw, and on again in
            // kBackToCentre.
            Game::SetSkipButtonMode(false);
            m_resume = kBout;
            // The machines start the bout together.
            if (net::SyncWait(net::AsOnline(owner))) return true;
            continue;
        case kBout: {
            Shop::CoJankenBout::Setup setup;
            setup.spriteEntry = SceneAnimeBase + 6;
            setup.revealWait = kRevealWait;
            setup.glyphSwap = m_savedGlyphSwap;
            // Applies only under automatic input; with a human at the controls the speaker's hand
            // stays as drawn. The fighter is looked up when the function runs, because it captures
            // nothing from this step.
            setup.bias = [](int& speakerHand, int visitorHand) {
                if (Game::AutoInputFlag == 0) return;
                const int who = ResolveCharacterIndex(World().currentPlayer, false);
                const PlayerParam* p = Game::IsPlayerFighter(who) ? &GetPlayerParam(who) : nullptr;
                // The rule weighs the com and rank values with a random draw. If it holds, the
                // speaker's hand, passed by reference, is replaced according to the visitor's.
                if (VillageRules::CpuRaidBiasTurns(p ? p->com : 0, p ? p->rank : 0,
                                                   [] { return CRandom::Rand(); }))
                    speakerHand = VillageRules::BeatenBy(visitorHand);
            };
            m_bout = MakeCo<Shop::CoJankenBout>(std::move(setup));
            m_resume = kBoutDone;
            v.GetCoroutines().Start(m_bout);
            return true;
        }
        case kBoutDone:
            // Tested before the outcome, since an interrupted bout has no result to act on.
            // Nothing is robbed and no bounty is posted.
            if (m_bout->ConnectionLost()) {
                v.otherVillageResult = m_result;
                m_resume = kFinished;
                return false;
            }
            // Outcome 0 is a draw: after the message kBout builds a fresh coroutine and the hands
            // are shown again. Above 0 the visitor has won, below 0 lost.
            if (m_bout->Outcome() == 0) {
                m_resume = kBout;
                v.MessageWaitVillage(4607, 0, -1);
                return true;
            }
            m_resume = kBackToCentre;
            v.CharacterMoveVillage(0, 0, 8);
            return true;
        case kBackToCentre:
            Game::SetSkipButtonMode(true);
            m_frames = 0;
            if (m_bout->Outcome() > 0) {
                QXFramework::StopBGM(1);
                QXFramework::PlaySE(SoundNo("SE181"));
                m_resume = kWinPause;
            } else {
                Pose(1);
                QXFramework::PlaySE(SoundNo("SE025"));
                m_resume = kLossPause;
            }
            return true;

        // ---- Won ----
        case kWinPause: {
            if (++m_frames < kWinFrames) return true;
            // Set directly instead of through Pose, because object 0 is created anew just below
            // with its own picture.
            SpeakerPose = 3;
            const auto* speaker = dynamic_cast<const QXFramework::Position*>(v.GetObject(0).get());
            const int x = speaker ? speaker->GetX() : v.speakerX;
            const int y = speaker ? speaker->GetY() : v.speakerY;
            const int lv = int(r.lv);
            // The speaker's sprite file depends on the level: entry 0 for level 0, entry 2 for
            // level 1 and entry 3 otherwise. The picture is number 5, except at level 2, where it
            // is 4.
            v.CreateSpriteObjectAt(0,
                                   SceneAnimeBase + (lv == 0   ? 0
                                                     : lv == 1 ? 2
                                                               : 3),
                                   lv == 2 ? 4 : 5, x, y, 1294);
            m_frames = 0;
            m_resume = kWinDefeated;
            return true;
        }
        case kWinDefeated:
            if (++m_frames < kDefeatFrames) return true;
            QXFramework::PlaySE(SoundNo("SE186"));
            m_frames = 0;
            m_resume = kWinPause2;
            return true;
        case kWinPause2:
            if (++m_frames < kWinFrames) return true;
            // The sum is announced here while the village still holds it; the transfer takes place
            // in kWinSaid2.
            v.messageArgs[0] = QXFramework::String_Arg::FromNumber(r.total);
            m_resume = kWinSaid1;
            v.MessageWaitVillage(4639, 0x21, 3);
            return true;
        case kWinSaid1:
            m_resume = kWinSaid2;
            v.MessageWaitVillage(4640, 3, -1);
            return true;
        case kWinSaid2:
            // Kept per village owner, with the index tested against the array because the owner
            // need not be a player.
            if (player && r.owner < player->rob_money.size()) player->rob_money[r.owner] += r.total;
            if (param) Game::AddCapped(param->money, r.total, 9, 1);
            // The amount has to be saved before the revenue is set to 0, since the message below
            // still names it.
            m_robbed = r.total;
            r.total = 0;
            QXFramework::PlaySE(SoundNo("SE050"));
            v.MoneyDisplayVillage();
            v.messageArgs[0] = QXFramework::String_Arg::FromNumber(m_robbed);
            m_resume = kWinLevelSaid;
            // Levels 0 to 2 give texts 4641 to 4643; a higher level falls back to 4641.
            v.MessageWaitVillage(TextID(4641 + int(r.lv < 3 ? r.lv : 0)), 3, -1);
            return true;
        case kWinLevelSaid: {
            if (r.trs == -1) {
                m_resume = kWinTreasureSaid;
                continue;
            }
            const char* name = Goods::GetInstance().GetGoodsName(kGoodsTreasure, r.trs);
            v.messageArgs[0] = QXFramework::String_Arg(name ? name : "");
            // Only a player fighter receives the treasure, but the village loses it in either
            // case.
            if (Game::IsPlayerFighter(acting)) Game::AddTreasure(acting, r.trs, 1);
            r.trs = -1;
            m_resume = kWinTreasureSaid;
            v.MessageWaitVillage(4644, 3, -1);
            return true;
        }
        case kWinTreasureSaid:
            // Comes after the loot has been handed over, and with or without a treasure, since
            // both cases meet in this step.
            UnlockRaidAchievement(AchievementStore::Instance(), acting);
            m_cursor = m_leave;
            m_resume = kLeave;
            continue;

        // ---- Lost ----
        case kLossPause: {
            if (++m_frames < kLossFrames) return true;
            v.SetNameArg();
            // The bounty is posted before the message that names it. For a fighter without a
            // player record nothing is posted and the second argument is left unset here.
            if (PlayerParam* wanted = WantedRecord(Identity())) {
                const int bounty = Game::WantedBounty(r.total, kBountyFactor);
                v.messageArgs[1] = QXFramework::String_Arg::FromNumber(bounty);
                Game::PostWanted(*wanted, bounty, Game::WantedStatus(CRandom::Rand()));
            }
            m_resume = kLossSaid1;
            v.MessageWaitVillage(4645, 0x21, 4);
            return true;
        }
        case kLossSaid1:
            m_resume = kLossSaid2;
            v.MessageWaitVillage(4646, 4, -1);
            return true;
        case kLossSaid2: {
            // Fetched again after the wait; its prize is the one kLossPause has just posted.
            const PlayerParam* wanted = WantedRecord(Identity());
            m_resume = kPosterSaid;
            if (v.CallCo(Game::GameBehaviour::MakeCo<Game::CoWantedPoster>(
                    Game::CoWantedPoster::Look{kPosterBG, SceneAnimeBase + 6, 0}, 4647,
                    param ? std::string(param->name) : std::string(), wanted ? wanted->prize : 0,
                    [](Game::GameBehaviour&) { QXFramework::Main::ClearWindow(kMoneySlot); })))
                return true;
            continue;
        }
        case kPosterSaid:
            m_cursor = m_leave;
            m_resume = kLeave;
            continue;

        // ---- Items ----
        case kItems:
            // The list takes the info window's place; the info window closes as for the raid and
            // the menu opens it again.
            m_resume = kItemsInfoClosed;
            if (v.WindowDisable(kInfoWindow, 4)) return true;
            continue;
        case kItemsInfoClosed: {
            // The greeting closed the name window without waiting, so it still holds the list's
            // slot: once it stands closed it is released and the list is made as a window of its own.
            if (!QXFramework::Behaviour::IsWindowClosed(kNameWindow)) return true;
            QXFramework::Main::ClearWindow(kNameWindow);
            if (!Game::MessageWindowIsOpen()) v.MessageWindowOpen({INT_MAX, INT_MAX}, {INT_MAX, INT_MAX});
            // Cells are 24 wide, so the default 23 give 552, the width of the info window. The
            // height follows the capacity m_item, not the number held: a capacity of 8 gives 24 *
            // 12 = 288.
            v.WindowCreate(kListWindow, kListX, kListY, unsigned(24 * ListCells()),
                           unsigned(24 * ((player ? player->m_item : 0) + 4)), 0);
            m_resume = kItemsTitled;
            if (v.WindowTextOutStringId(kListWindow, 2692, GetMessageSpeed(), 0, 0.0f, 0.0f)) return true;
            continue;
        }
        case kItemsTitled: {
            const Goods& goods = Goods::GetInstance();
            const int width = ColumnCells() * 24;
            // Items fill the list left to right, two to a row of 48, below a title of 48. Item 3
            // lands in the right column at y = 2 * 24 + 48 = 96.
            for (unsigned k = 0; player && k < player->n_item && k < player->item.size(); ++k) {
                const int id = int(player->item[k]);
                const int x = int(k % 2) * width;
                const int y = int(k - k % 2) * 24 + 48;
                v.WindowAddMark(kListWindow, x, y, goods.GetGoodsIcon(kGoodsItem, id), nullptr);
                const char* name = goods.GetGoodsName(kGoodsItem, id);
                std::string format;
                // Outside Japanese the format's own "%Ny" puts the name on its icon's row, so the
                // text item is not moved down as well.
                if (CurrentLanguage != 0) format = "%" + std::to_string(int(k - k % 2) + 2) + "y";
                format += GetText(k % 2 == 1 ? 4667 : 2693);
                v.WindowAddString(kListWindow, format, {QXFramework::String_Arg(name ? name : "")},
                                  {QuietItemCheck(id) == 0 ? 0 : kUnusableColour, 0},
                                  {0, CurrentLanguage != 0 ? 0 : y});
            }
            m_column = 0;
            m_row = 0;
            m_resume = kItemsOpen;
            if (v.WindowEnable(kListWindow, 4)) return true;
            continue;
        }
        case kItemsOpen:
            // The computer's keys are queued before the pad sync and the key wait begin. The sync
            // started here is stopped in kItemsMessageClosed, which every way out of the list
            // passes through.
            if (Game::AutoInputFlag != 0) v.CpuPushItemKeys();
            m_resume = kItemKeyWait;
            if (net::SyncGamepadInstance().Start(net::AsOnline(owner), ResolveCharacterIndex(acting, false),
                                                 false))
                return true;
            continue;
        case kItemKeyWait: {
            const int count = player ? int(player->n_item) : 0;
            // The left column takes the odd item: 5 items make 3 rows on the left and 2 on the
            // right.
            const int rows = m_column == 0 ? (count + 1) / 2 : count / 2;
            // Filled in anew before each key wait, because the column may have changed since the
            // last one.
            Game::MenuWork& work = Game::MenuWork::Get();
            work.helpRow = -1;
            work.helpMode = GoodsHelp::kItems;
            work.helpPlayer = acting;
            work.column = m_column;
            const int s = ColumnCells();
            // The bar area is allocated again for the current column and its number of rows, and
            // is at least one row high even for an empty column.
            work.window[1] =
                v.SelWinAlloc(kListWindow, m_column * s + 1, 3, BarCells(), std::max(rows, 1), 28, 0);
            work.inputState = Game::MenuWork::kInputUseList;
            m_resume = kItemKeyDone;
            if (v.CommandKeyWait(kListWindow, m_row)) return true;
            continue;
        }
        case kItemKeyDone: {
            const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
            Game::MenuWork::Get().inputState = Game::MenuWork::kInputNone;
            m_row = answer.cursor;
            const int count = player ? int(player->n_item) : 0;
            if (answer.code == Game::KeyWaitCode::kDecided) {
                // The reverse of the layout above: column 1, row 1 is slot 3. With 5 items, column
                // 1, row 2 would be slot 5, which is outside the list, so the wait starts over.
                const int slot = m_column + m_row * 2;
                if (slot < 0 || slot >= count) {
                    m_resume = kItemKeyWait;
                    continue;
                }
                m_item = int(player->item[std::size_t(slot)]);
                m_resume = kItemChecked;
                v.CheckVillageItem(m_item, 0);
                return true;
            }
            // With a single item the right column is empty, so changing sides needs at least two.
            if ((answer.code == Game::KeyWaitCode::kSide4 || answer.code == Game::KeyWaitCode::kSide8) &&
                count > 1) {
                m_column ^= 1;
                const int rows = m_column == 0 ? (count + 1) / 2 : count / 2;
                // The right column can be shorter. With 5 items, row 2 on the left becomes row 1
                // on the right.
                m_row = std::min(m_row, rows - 1);
                m_resume = kItemKeyWait;
                continue;
            }
            // m_cursor still points at the item entry, so closing the list this way ends in the
            // menu rather than in leaving.
            if (answer.code == Game::KeyWaitCode::kCancelled) {
                m_resume = kItemsEnd;
                continue;
            }
            m_resume = kItemKeyWait;
            continue;
        }
        case kItemChecked: {
            // A non-zero result means the item cannot be used here, and the list takes input
            // again.
            if (v.GetItemCheckResult() != 0) {
                m_resume = kItemKeyWait;
                continue;
            }
            const char* name = Goods::GetInstance().GetGoodsName(kGoodsItem, m_item);
            v.WindowClear(kMessageWindow);
            Game::CpuAnswerNo = 0;
            m_resume = kItemAsked;
            if (v.WindowTextOutIdLayout(kMessageWindow, 2556, {QXFramework::String_Arg(name ? name : "")},
                                        GetMessageSpeed(), 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case kItemAsked:
            m_resume = kItemAnswered;
            if (v.CheckYesNo(0)) return true;
            continue;
        case kItemAnswered: {
            const auto window = Game::MessageWindow();
            // The list window is still open and m_row and m_column are kept, so a no returns to
            // the same item.
            if (!window || window->GetState() != Window::CWindowMessage::Yes) {
                m_resume = kItemKeyWait;
                continue;
            }
            Game::GameBehaviour::SelWinFree(kListWindow);
            m_resume = kItemClosed;
            if (v.WindowDisable(kListWindow, 4)) return true;
            continue;
        }
        case kItemClosed:
            m_resume = kItemMoved;
            v.CharacterMoveVillage(0, 0, 8);
            return true;
        case kItemMoved:
            v.messageArgs[0] =
                QXFramework::String_Arg(TextID(kFirstVillageName + v.villageNo), std::string());
            v.messageArgs[1] = QXFramework::String_Arg(TextID(kFirstLevelWord + int(r.lv)), std::string());
            m_resume = kItemSaid;
            // Only these three items go on to kItemSaid. Others end at the closing steps without
            // being used up, and the visitor is back in the menu.
            if (m_item == VillageRules::kCharmPotion || m_item == VillageRules::kHoneytrap) {
                v.MessageWaitVillage(4601, 3, -1);
                return true;
            }
            if (m_item == VillageRules::kGagGift) {
                v.MessageWaitVillage(4665, 3, -1);
                return true;
            }
            m_resume = kItemsEnd;
            continue;
        case kItemSaid: {
            Goods& goods = Goods::GetInstance();
            TextID usedUp = 0;
            // The charm potion is always used up. The honeytrap gives the village away in the same
            // manner but is lost only when the random number is divisible by 8, one time in eight.
            if (m_item == VillageRules::kCharmPotion) {
                goods.FindGoods(acting, kGoodsItem, m_item, 1);
                r.owner = unsigned(acting);
                m_result = 1;
            } else if (m_item == VillageRules::kHoneytrap) {
                r.owner = unsigned(acting);
                m_result = 1;
                if (CRandom::Rand() % 8 == 0) usedUp = 4664;
            } else {
                // The gag gift leaves the owner as it was and reports 3; it too is lost one time
                // in eight.
                m_result = 3;
                if (CRandom::Rand() % 8 == 0) usedUp = 4666;
            }
            // Makes kItemsSynced choose kLeave, so a successful item ends the visit.
            m_cursor = m_leave;
            m_resume = kItemsEnd;
            if (usedUp != 0) {
                goods.FindGoods(acting, kGoodsItem, m_item, 1);
                v.MessageWaitVillage(usedUp, 3, -1);
                return true;
            }
            continue;
        }
        case kItemsEnd:
            // Common end of the item list. The selection is released before its window closes, and
            // the slot is cleared only once the window is down.
            Game::GameBehaviour::SelWinFree(kListWindow);
            m_resume = kItemsClosed;
            if (v.WindowDisable(kListWindow, 4)) return true;
            continue;
        case kItemsClosed:
            QXFramework::Main::ClearWindow(kListWindow);
            m_resume = kItemsInfo;
            // Typed again from the record, which may name a new owner by now.
            if (TypeInfo()) return true;
            continue;
        case kItemsInfo:
            m_resume = kItemsMessageClosed;
            if (v.MessageWindowClose(false)) return true;
            continue;
        case kItemsMessageClosed:
            m_resume = kItemsSynced;
            // Ends the pad sync begun in kItemsOpen before the menu or the way out continues.
            if (net::SyncGamepadInstance().Stop(net::AsOnline(owner))) return true;
            continue;
        case kItemsSynced:
            m_resume = m_cursor == m_leave ? kLeave : kMenu;
            continue;

        // ---- Leave ----
        case kLeave:
            m_resume = kLeft;
            if (v.WindowDisable(kInfoWindow, 4)) return true;
            continue;
        case kLeft:
            QXFramework::Main::ClearWindow(kInfoWindow);
            // The only report to CoShopVillage on this path: 1 for a village taken over, 2 after a
            // raid, 3 after the gag gift.
            v.otherVillageResult = m_result;
            m_resume = kFinished;
            return false;
        default:
            return false;
        }
    }
}

} // namespace GameWork
