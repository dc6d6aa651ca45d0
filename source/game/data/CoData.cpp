/*
 * Runs the data screen as a coroutine: a menu leads to text pages with a face portrait, a two-page
 * treasure list, or a village list that can scroll the board to a chosen village. operator() is a
 * state machine over m_resume, where a step names its successor and then yields or goes straight
 * on. Choices and selection windows pass through the shared MenuWork, while page, scroll and
 * village state stays in the object. Text pages and both lists leave through kExit, back to the
 * menu. Cancelling the menu releases the screen's windows, faces and sprites and stops the pad
 * before the coroutine ends.
 */
#include "game/data/CoData.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/script/Main.h"
#include "framework/window/SelectWindow.h"
#include "game/data/CoDataCoInspectFaceIn.h"
#include "game/data/CoDataCoInspectFaceOut.h"
#include "game/data/CoDataCoInspectVillage.h"
#include "game/inspect/InspectWindows.h"
#include "game/menu/MenuWork.h"
#include "game/mode/GameFlags.h"
#include "game/rules/DataRules.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/rules/VillageTexts.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/TreasureTable.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <algorithm>
#include <array>
#include <string>

namespace Game {

namespace CoDataLocal {

// The values of m_resume. A step is entered again only through this number, so anything a later
// step needs must be kept in a member or in MenuWork, not in a local of operator().
enum Step : int {
    kStart = 0,
    kWaiting,
    kLoading,
    kSetUp,
    kMenu,
    kMenuWait,
    kMenuChosen,
    kMenuClosed,
    kMenuHelpClosed,
    kMenuResult,
    kStopped,
    kItem,
    // The text pages.
    kPage,
    kPageFace,
    kPageKey,
    kPageKeyRead,
    // The item exit.
    kExit,
    kExitFaceOut,
    kExitHeader,
    // The treasure lists.
    kTreasurePage,
    kTreasureOpen5,
    kTreasureOpen6,
    kTreasureOpen9,
    kTreasureWait,
    kTreasureChosen,
    kTreasureClose6,
    // The village list and its map view.
    kVillageOpen,
    kVillageOpen5,
    kVillageOpen6,
    kVillageWait,
    kVillageChosen,
    kMapView5,
    kMapView6,
    kMapView10,
    kMapScrolled,
    kMapKey,
    kMapDetail,
    kMapBack,
    kMapReturned,
};

// The two button bits together, 0x10 | 0x20, as the mask for a key wait that accepts either.
constexpr std::uint32_t kDecideOrCancel = 0x30;
constexpr std::uint32_t kDecide = 0x10;
constexpr std::uint32_t kCancel = 0x20;
constexpr int kMapScrollSpeed = 12;
constexpr int kLastBoardMap = 3;

// The face portrait's eight files, in the order of the sprite list.
constexpr std::array<const char*, 8> kFaceSuffixes{"A_00.spranm", "A_01.spranm", "B_00.spranm",
                                                   "B_01.spranm", "C_00.spranm", "C_01.spranm",
                                                   "D_00.spranm", "D_01.spranm"};

// Per language (Japanese, English, Simplified and Traditional Chinese; the fifth column is never
// chosen): the menu's width and cursor bar (with and without All Villages), the header's width.
constexpr std::array<int, 5> kMenuCells{6, 11, 6, 10, 11};
constexpr std::array<int, 5> kMenuCellsShort{6, 11, 6, 6, 11};
constexpr std::array<int, 5> kMenuBar{4, 9, 4, 8, 9};
constexpr std::array<int, 5> kMenuBarShort{4, 9, 4, 4, 9};
constexpr std::array<int, 5> kHeaderCells{16, 21, 17, 21, 21};

// Picks the column of InspectLanguage() without a range check, so that function has to return 0 to
// 4.
template <class T> T At(const std::array<T, 5>& table) {
    return table[std::size_t(InspectLanguage())];
}
// The entry of a table of the menu: the menu takes the English width where its text shows its
// English stand-in.
template <class T> T MenuAt(const std::array<T, 5>& table, TextID text) {
    return table[std::size_t(LayoutLanguage(text, InspectLanguage()))];
}

// The treasure lists' windows: x and width by language.
constexpr std::array<int, 5> kTreasureX{184, 184, 136, 136, 184};
// Each width goes with the x of the same column and keeps the window centred on the same point:
// 184 + 864 / 2 and 136 + 960 / 2 are both 616.
constexpr std::array<int, 5> kTreasureWidth{864, 864, 960, 960, 864};

constexpr TextID kMenuText = 2624, kMenuTextLong = 2625;
constexpr TextID kTreasureHeader = 2647, kVillageHeader = 2648, kFirstHeader = 2645;
constexpr TextID kOwnTreasures = 2743, kAllianceTreasures = 2744;
constexpr TextID kAppraised = 2745, kNotOwned = 2746, kUnappraised = 2747;
// The last two are bases to add to: development level 1 reads text 2806, and the third area header
// reads 2638.
constexpr TextID kVillageTitles = 2801, kVillageRow = 2802, kFirstDevelopment = 2805, kFirstAreaHeader = 2636;
// Added to a treasure's kind to get the mark of an appraised row, so kind 4 shows mark 54.
// Unappraised rows show kMarkOwned whatever their kind.
constexpr int kTreasureMarkBase = 50;
constexpr int kMarkOwned = 63;
constexpr int kVillageMonsterMark = 47, kFinalBossMark = 48;
// Turns a table index into the number shown: index 0 is passed as 1001 and index 9 as 1010.
constexpr int kTreasureNumberBase = 1001;

} // namespace CoDataLocal

// The acting player is fixed here, so the screen keeps showing that player even if
// World().currentPlayer changes while it is open. The clamped player count later decides which
// village owners are looked up as players.
CoData::CoData() : m_player(GameWork::World().currentPlayer) {
    const auto [player, param] = GetFighterParams(m_player);
    m_playerParam = player;
    m_param = param;
    m_playerCount = std::min(GameWork::GetPlayerCount(), kPlayerSlots);
}

CoData::~CoData() = default;

// Parks the coroutine in kWaiting and returns true so that a step can write return Wait(...). The
// call itself yields once and kWaiting yields frames times more: Wait(1, next) gives two yields,
// and next runs on the third call.
bool CoData::Wait(int frames, int next) {
    m_frames = frames;
    m_next = next;
    m_resume = CoDataLocal::kWaiting;
    return true;
}

// Only starts the read; kLoading polls it and appends the result when it is done. It dereferences
// m_param, so it must run after the null test in operator(). For type 2 the first name is
// FACE02A_00.spranm.
void CoData::LoadFaces() {
    const int type = int(m_param->type);
    std::vector<std::string> paths;
    for (const char* suffix : CoDataLocal::kFaceSuffixes) {
        const std::string name = "FACE0" + std::to_string(type) + suffix;
        paths.emplace_back(QXFramework::Behaviour::ResourcePath("/Field/Face/", name, true, false).c_str());
    }
    m_faces.Start("Read F_FACE" + std::to_string(type), std::move(paths));
}

// Starts the slide-in as a child coroutine and returns true so that the calling step yields.
// m_faceMade is set first, which is what makes EndScreen remove the portrait object.
bool CoData::InspectFaceIn(const QXFramework::Behaviour::Ptr& self, int x) {
    m_faceMade = true;
    self->GetCoroutines().Start(GameBehaviour::MakeCo<CoInspectFaceIn>(FirstFaceEntry(), x));
    return true;
}

// Leaves m_faceMade set: the portrait object stays registered for removal until EndScreen.
bool CoData::InspectFaceOut(const QXFramework::Behaviour::Ptr& self) {
    self->GetCoroutines().Start(GameBehaviour::MakeCo<CoInspectFaceOut>());
    return true;
}

bool CoData::InspectVillage(int village, const QXFramework::Behaviour::Ptr& self) {
    self->GetCoroutines().Start(GameBehaviour::MakeCo<CoInspectVillage>(village));
    return true;
}

// Removes just the objects whose flags say they were made, then clears the flags, so a second call
// would not remove them again.
void CoData::EndScreen(GameBehaviour& game) {
    m_faces.Erase(game);
    if (m_faceMade) game.RemoveObject(kFaceObject);
    if (m_markerMade) game.RemoveObject(kMarkerObject);
    m_faceMade = m_markerMade = false;
}

// Returning true suspends until the next call, continue runs the next step within the same call,
// and false ends the coroutine. Steps set m_resume before starting anything that may yield;
// setting it afterwards would repeat the step on the next call.
bool CoData::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoDataLocal;
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    // Without a GameBehaviour or fighter parameters there is nothing to show, so the coroutine
    // ends before any window, file or pad has been taken.
    if (!game || !m_param) {
        m_resume = kFinished;
        return false;
    }
    MenuWork& work = MenuWork::Get();
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    for (;;) {
        switch (m_resume) {
        case kStart:
            LoadFaces();
            m_resume = kLoading;
            continue;
        case kWaiting:
            // Tests before it counts down, so a count of 0 passes at once.
            if (m_frames-- > 0) return true;
            m_resume = m_next;
            continue;
        case kLoading:
            if (m_faces.Reading()) return true;
            m_faces.Append(*game);
            m_resume = kSetUp;
            // The pad is started for the character that the acting player resolves to, and is
            // paired with the Stop in kMenuResult. If starting takes time, the next call resumes
            // at kSetUp.
            if (pad.Start(net::AsOnline(self), GameWork::ResolveCharacterIndex(m_player, false), false))
                return true;
            continue;
        case kSetUp: {
            // Six menu rows mean that the village entry is unlocked; the text, width and height
            // all follow from this one test and must stay in step. With it, an 11-cell menu is 24
            // * 11 = 264 wide and 336 high.
            const bool villages = DataMenuRows(GameWork::World().turn.story) == 6;
            game->WindowCreate(kMenuSlot, 184, 192,
                               unsigned(24 * MenuAt(villages ? kMenuCells : kMenuCellsShort,
                                                    villages ? kMenuTextLong : kMenuText)),
                               villages ? 336 : 288, 0);
            game->WindowTextOutString(kMenuSlot,
                                      GetTextLang(villages ? kMenuTextLong : kMenuText, CurrentLanguage),
                                      QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
            // The headers' window is as wide as the language of their text lays them out: in
            // English where they show their English stand-ins.
            game->WindowCreate(
                kHeaderSlot, 184, 48,
                unsigned(24 * kHeaderCells[std::size_t(LayoutLanguage(kFirstHeader, InspectLanguage()))]), 96,
                0);
            // Reset here and not in kMenu, so coming back from an item finds the cursor on the row
            // that was last chosen.
            work.cursor[1] = 0;
            m_resume = kMenu;
            continue;
        }

        // ---- The menu ----
        case kMenu:
            // kMenu runs again after every item, and kExitHeader has released the help window by
            // then, so it is made anew on each pass. The menu and header windows are made once, in
            // kSetUp.
            QXFramework::Main::ClearWindow(kHelpSlot);
            game->WindowCreate(kHelpSlot, 184, 528, 912, 144, 0);
            m_resume = kMenuWait;
            if (game->WindowEnable(kHelpSlot, 2)) return true;
            continue;
        case kMenuWait: {
            const int rows = DataMenuRows(GameWork::World().turn.story);
            // The help mode and input state describe the wait that follows; kMenuChosen sets the
            // input state back to none as soon as a key has been taken.
            work.helpMode = GameWork::GoodsHelp::kDataMenu;
            work.helpRow = -1;
            work.inputState = MenuWork::kInputUseList;
            work.window[1] = game->SelWinAlloc(
                kMenuSlot, 1, 1,
                MenuAt(rows == 6 ? kMenuBar : kMenuBarShort, rows == 6 ? kMenuTextLong : kMenuText), rows, 1,
                3);
            m_resume = kMenuChosen;
            game->CommandKeyWait(work.window[1], work.cursor[1]);
            return true;
        }
        case kMenuChosen: {
            // The code and cursor are copied into MenuWork because several yielding steps close
            // the windows before kMenuResult and kItem read them.
            const KeyWaitRecord result = GetKeyWaitResult();
            work.result[1] = result.code;
            work.cursor[1] = result.cursor;
            work.inputState = MenuWork::kInputNone;
            m_resume = kMenuClosed;
            if (game->WindowDisable(kMenuSlot, 3)) return true;
            continue;
        }
        case kMenuClosed:
            m_resume = kMenuHelpClosed;
            if (CloseInspectWindow(*game, kHelpSlot, 0x4002)) return true;
            continue;
        case kMenuHelpClosed:
            return Wait(1, kMenuResult);
        case kMenuResult:
            // Cancel tears the screen down: the selection first, then its windows, then faces and
            // sprites, and the pad last. Any other code opens the row under the cursor.
            if (work.result[1] == KeyWaitCode::kCancelled) {
                GameBehaviour::SelWinFree(work.window[1]);
                game->WindowRelease(kMenuSlot);
                game->WindowRelease(kHeaderSlot);
                EndScreen(*game);
                // A step of its own, so that a yield from Stop comes back to a plain finish and
                // the teardown is not run twice.
                m_resume = kStopped;
                if (pad.Stop(net::AsOnline(self))) return true;
                continue;
            }
            m_resume = kItem;
            // Undone by BasicsWinAlloc in kExitHeader, so each way out of an item has to pass
            // through that step.
            if (game->BasicsWinFree()) return true;
            continue;
        case kStopped:
            m_resume = kFinished;
            return false;
        case kItem:
            // Keeps the row inside the menu as the story now allows it: with six rows a cursor of
            // 7 becomes 5, and a negative one becomes 0.
            m_item = std::clamp(work.cursor[1], 0, DataMenuRows(GameWork::World().turn.story) - 1);
            m_page = 0;
            // Cleared per item, so that the portrait comes in once for each text item opened and
            // not on each page turn.
            m_faceShown = false;
            WriteOthers();
            if (m_item == kDataTreasure) {
                MakeTreasureWindows(*game);
                m_resume = kTreasurePage;
            } else if (m_item == kDataVillages) {
                MakeVillageWindows(*game);
                m_resume = kVillageOpen;
            } else {
                MakeBody(*game);
                m_resume = kPage;
            }
            continue;

        // ---- The text pages ----
        case kPage:
            // Entered for the first page and again for each page turn; header and body are cleared
            // and rewritten while their windows stay allocated. Pages count from 0 but are shown
            // from 1.
            game->WindowClear(kHeaderSlot);
            game->WindowTextOutIdLayout(kHeaderSlot, HeaderText(),
                                        {QXFramework::String_Arg::FromNumber(m_page + 1)},
                                        QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
            game->WindowClear(kBodySlot);
            WritePage(*game);
            m_resume = kPageFace;
            if (game->WindowEnable(kHeaderSlot, 1)) return true;
            continue;
        case kPageFace:
            m_resume = kPageKey;
            // On the first page the body window and the portrait come in together; later pages
            // skip both and go straight to the key wait.
            if (!m_faceShown) {
                m_faceShown = true;
                game->WindowEnable(kBodySlot, 0x8003);
                return InspectFaceIn(self, FaceX());
            }
            continue;
        case kPageKey:
            m_resume = kPageKeyRead;
            // The alliance page has no next page: only cancel leaves it.
            game->KeyWait(m_item == kDataAlliance ? kCancel : kDecideOrCancel, -1, 0);
            return true;
        case kPageKeyRead:
            // An exact comparison: the cancel bit alone leaves the item, and any other value turns
            // the page.
            if (QXFramework::Behaviour::KeyWaitButtons == kCancel) {
                m_resume = kExit;
                continue;
            }
            // Wraps to the first page after the last: with three pages the order is 0, 1, 2, 0.
            // PageCount() must not be 0, as it is the divisor.
            m_page = (m_page + 1) % PageCount();
            m_resume = kPage;
            continue;

        // ---- The item exit ----
        case kExit:
            // The common way out for text pages and both lists. The result of WindowDisable is not
            // needed, because InspectFaceOut makes this step yield in any case.
            game->WindowDisable(kBodySlot, 0x8003);
            m_resume = kExitFaceOut;
            return InspectFaceOut(self);
        case kExitFaceOut:
            game->WindowRelease(kBodySlot);
            m_resume = kExitHeader;
            if (game->WindowDisable(kHeaderSlot, 1)) return true;
            continue;
        case kExitHeader:
            // The header window is only closed, not released, since the next item writes into it
            // again; kMenuResult releases it.
            game->WindowRelease(kListSlot);
            game->WindowRelease(kHelpSlot);
            m_resume = kMenu;
            if (game->BasicsWinAlloc()) return true;
            continue;

        // ---- The treasure lists ----
        case kTreasurePage:
            WriteTreasurePage(*game);
            // Page 0 runs through the steps that open the header, title, list and help windows.
            // Page 1 is reached only from page 0, with those windows already open, so it goes
            // directly to the wait.
            m_resume = m_page == 0 ? kTreasureOpen5 : kTreasureWait;
            if (m_page == 0 && game->WindowEnable(kHeaderSlot, 1)) return true;
            continue;
        case kTreasureOpen5:
            m_resume = kTreasureOpen6;
            if (game->WindowEnable(kBodySlot, 3)) return true;
            continue;
        case kTreasureOpen6:
            m_resume = kTreasureOpen9;
            if (game->WindowEnable(kListSlot, 4, 5)) return true;
            continue;
        case kTreasureOpen9:
            m_resume = kTreasureWait;
            if (game->WindowEnable(kListHelpSlot, 2)) return true;
            continue;
        case kTreasureWait:
            work.inputState = MenuWork::kInputOtherList;
            work.helpRow = -1;
            m_resume = kTreasureChosen;
            // The wait gets the addresses of the cursor and the scroll top, so both must outlive
            // the yield; a local variable would not.
            game->CommandKeyWaitRefs(work.window[2], &work.cursor[2], &m_listTop);
            return true;
        case kTreasureChosen: {
            const KeyWaitRecord result = GetKeyWaitResult();
            work.result[2] = result.code;
            work.cursor[2] = result.cursor;
            m_listCursor = work.cursor[2];
            work.inputState = MenuWork::kInputNone;
            // A code that is neither decide nor cancel resumes the same list with its selection
            // window, cursor and scroll position kept.
            if (result.code != KeyWaitCode::kDecided && result.code != KeyWaitCode::kCancelled) {
                m_resume = m_page == 0 ? kTreasureOpen5 : kTreasureWait;
                continue;
            }
            GameBehaviour::SelWinFree(work.window[2]);
            if (result.code == KeyWaitCode::kDecided) {
                // Decide flips between own and alliance treasures. The old selection window is
                // already freed and WriteTreasurePage makes a new one, so the cursor and scroll
                // top start again at 0.
                m_listTop = m_listCursor = work.cursor[2] = 0;
                m_page = 1 - m_page;
                m_resume = kTreasurePage;
                continue;
            }
            // The help window closes before the list; the title and header windows are left to
            // kExit.
            m_resume = kTreasureClose6;
            if (CloseInspectWindow(*game, kListHelpSlot, 0x4002)) return true;
            continue;
        }
        case kTreasureClose6:
            m_resume = kExit;
            if (CloseInspectWindow(*game, kListSlot, 0x4004)) return true;
            continue;

        // ---- The village list and its map view ----
        case kVillageOpen:
            // Reached on first opening, after a choice that shows no map, and on return from the
            // map view. The list is not rebuilt here, so its rows and cursor survive the trip to
            // the map.
            m_resume = kVillageOpen5;
            if (game->WindowEnable(kHeaderSlot, 1)) return true;
            continue;
        case kVillageOpen5:
            m_resume = kVillageOpen6;
            if (game->WindowEnable(kBodySlot, 3)) return true;
            continue;
        case kVillageOpen6:
            m_resume = kVillageWait;
            if (game->WindowEnable(kListSlot, 2, 8)) return true;
            continue;
        case kVillageWait:
            m_resume = kVillageChosen;
            // Here m_listCursor takes the place that m_listTop has in the treasure list; the
            // chosen row itself is in work.cursor[2].
            game->CommandKeyWaitRefs(work.window[2], &work.cursor[2], &m_listCursor);
            return true;
        case kVillageChosen: {
            const KeyWaitRecord result = GetKeyWaitResult();
            work.result[2] = result.code;
            work.cursor[2] = result.cursor;
            // Becomes a village index, an area header value, or -1 for a row outside the list; the
            // test below lets only the village index through to the map view.
            m_village = VillageRowValue(work.cursor[2]);
            if (result.code == KeyWaitCode::kCancelled) {
                GameBehaviour::SelWinFree(work.window[2]);
                m_resume = kExit;
                if (game->WindowDisable(kListSlot, 2)) return true;
                continue;
            }
            // A village (not an area's header) on the main board's maps is shown where it stands.
            const bool shown = result.code == KeyWaitCode::kDecided && LoadedMapId <= kLastBoardMap &&
                               m_village >= 0 && m_village < kVillageRowHeader;
            m_resume = shown ? kMapView5 : kVillageOpen;
            continue;
        }
        // The three windows are closed but not released, so kVillageOpen can show them again with
        // their contents.
        case kMapView5:
            m_resume = kMapView6;
            if (game->WindowDisable(kBodySlot, 0)) return true;
            continue;
        case kMapView6:
            m_resume = kMapView10;
            if (game->WindowDisable(kListSlot, 0)) return true;
            continue;
        case kMapView10:
            m_resume = kMapScrolled;
            if (game->WindowDisable(kHeaderSlot, 0)) return true;
            continue;
        case kMapScrolled: {
            // Puts the board cursor on the player's own square before the board scrolls away to
            // the village.
            BoardCursor = {std::int32_t(m_param->cx), std::int32_t(m_param->cy)};
            // Set together with the creation so that EndScreen removes the marker.
            m_markerMade = true;
            game->CreateSpriteObjectAt(kMarkerObject, 0, 1, 0, 0, 19);
            const GameWork::VILLAGE& v = GameWork::World().villages[m_village];
            m_resume = kMapKey;
            // Squares are 24 units wide, and the offsets place the target on the screen. A village
            // at column 20, row 10 scrolls to 480 - 148 = 332 and 240 - 108 = 132.
            game->ScrollBG(24 * int(v.cx) - 148, 24 * int(v.cy) - 108, kMapScrollSpeed);
            return true;
        }
        case kMapKey:
            m_resume = kMapDetail;
            game->KeyWait(kDecideOrCancel, -1, 0);
            return true;
        case kMapDetail:
            m_resume = kMapBack;
            // Decide opens the village's details and resumes at kMapBack afterwards; cancel goes
            // there at once. Both ways the board scrolls back.
            if (QXFramework::Behaviour::KeyWaitButtons == kDecide) return InspectVillage(m_village, self);
            continue;
        case kMapBack:
            m_resume = kMapReturned;
            // The same offsets as on the way out, applied to the player's square.
            game->ScrollBG(24 * int(m_param->cx) - 148, 24 * int(m_param->cy) - 108, kMapScrollSpeed);
            return true;
        case kMapReturned:
            // The marker stays over the village until the board is back at the player.
            m_resume = kVillageOpen;
            // Hidden rather than removed, and tested first because the lookup may find no object;
            // the removal is left to EndScreen.
            if (auto marker = game->GetObject(kMarkerObject)) marker->SetVisible(0);
            continue;
        default:
            m_resume = kFinished;
            return false;
        }
    }
}

// ---- The lists ----

void CoData::MakeTreasureWindows(GameBehaviour& game) {
    using namespace CoDataLocal;
    // The windows stack without gaps: the header ends at 48 + 96 = 144, the title at 144 + 96 =
    // 240 and the list at 240 + 288 = 528, where the help window starts.
    const int x = At(kTreasureX), width = At(kTreasureWidth);
    game.WindowCreate(kBodySlot, x, 144, unsigned(width), 96, 0);
    game.WindowCreateSelect(kListSlot, x, 240, unsigned(width), 288, true);
    game.WindowCreate(kListHelpSlot, 184, 528, 864, CurrentLanguage == 1 ? 192 : 144, 0);
    m_listTop = m_listCursor = 0;
    MenuWork::Get().cursor[2] = 0;
}

// Rewrites header, title and list for m_page. It needs the windows from MakeTreasureWindows, and
// any earlier selection window must have been freed, since work.window[2] is overwritten here.
void CoData::WriteTreasurePage(GameBehaviour& game) {
    using namespace CoDataLocal;
    using QXFramework::String_Arg;
    MenuWork& work = MenuWork::Get();
    game.WindowClear(kHeaderSlot);
    game.WindowTextOutIdLayout(kHeaderSlot, kTreasureHeader, {String_Arg::FromNumber(m_page + 1)},
                               QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
    game.WindowClear(kBodySlot);
    game.WindowTextOutTimedId(kBodySlot, m_page == 0 ? kOwnTreasures : kAllianceTreasures, {}, 0);
    // The help mode follows the page, so it has to change together with the list.
    work.helpMode =
        m_page == 0 ? GameWork::GoodsHelp::kStatusTreasures : GameWork::GoodsHelp::kAllianceTreasures;
    // The 100 entries match the second bound of unionTreasures, and the 5 is the same number that
    // MakeChoice gets below.
    work.window[2] = game.SelWinSetValue(kListSlot, 1, 1, 34, 5, 100, 0);
    // The entries of the page: the acting player's own, or its alliance's row (none: every treasure
    // not owned).
    const unsigned int(&rows)[2][100] = GameWork::World().unionTreasures;
    // On the own page the row is -1 and unused. On the alliance page -1 means that no row was
    // found, and the lambda then gives 0 for each treasure.
    m_unionRow = m_page == 0 ? -1 : AllianceTreasureRow(*m_playerParam, rows);
    const auto entry = [&](int i) -> std::uint32_t {
        if (m_page == 0) return m_playerParam->trs[std::size_t(i)];
        return m_unionRow >= 0 ? rows[m_unionRow][i] : 0;
    };
    auto window = QXFramework::Behaviour::GetSelectWindow(kListSlot);
    if (!window) return;
    std::vector<QXFramework::SelectRow> selectRows;
    std::vector<QXFramework::SelectItem> items;
    for (int i = 0; i < GameWork::kTreasureCount; ++i) {
        // One packed word per treasure carries both its state and its count, read through
        // TreasureLineOf and TreasureCountOf.
        const std::uint32_t e = entry(i);
        const GameWork::TreasureRow& treasure = GameWork::TreasureTable[std::size_t(i)];
        const String_Arg number = String_Arg::FromNumber(kTreasureNumberBase + i);
        switch (TreasureLineOf(e)) {
        case TreasureLine::NotOwned:
            // Each case adds exactly one row and one item, which keeps the two lists aligned by
            // index; a case that added only one would shift the later entries. The -1 stands for
            // no mark.
            selectRows.emplace_back(std::array<int, 2>{0, 0}, unsigned(-1));
            items.emplace_back(GetText(kNotOwned), std::vector<String_Arg>{number}, 0);
            break;
        case TreasureLine::Unappraised:
            // Shows the name and count but no price, and a common mark in place of the one for its
            // kind.
            selectRows.emplace_back(std::array<int, 2>{96, 0}, unsigned(kMarkOwned));
            items.emplace_back(GetText(kUnappraised),
                               std::vector<String_Arg>{number, String_Arg(treasure.name, {}),
                                                       String_Arg::FromNumber(TreasureCountOf(e))},
                               0);
            break;
        case TreasureLine::Appraised:
            selectRows.emplace_back(std::array<int, 2>{96, 0}, unsigned(treasure.kind + kTreasureMarkBase));
            items.emplace_back(GetText(kAppraised),
                               std::vector<String_Arg>{number, String_Arg(treasure.name, {}),
                                                       String_Arg::FromNumber(treasure.price),
                                                       String_Arg::FromNumber(TreasureCountOf(e))},
                               0);
            break;
        }
    }
    window->SetRows(selectRows);
    window->SetItems(items);
    // Done last, when the rows and items it selects among are in place.
    window->MakeChoice(m_listCursor, 5, m_listTop);
}

void CoData::MakeVillageWindows(GameBehaviour& game) {
    using namespace CoDataLocal;
    using QXFramework::String_Arg;
    MenuWork& work = MenuWork::Get();
    game.WindowCreate(kBodySlot, 184, 144, 912, 96, 0);
    game.WindowCreateSelect(kListSlot, 184, 240, 912, 432, true);
    game.WindowClear(kHeaderSlot);
    game.WindowTextOutIdLayout(kHeaderSlot, kVillageHeader, {}, QXFramework::Behaviour::GetMessageSpeed(), 0,
                               0.0f, 0.0f);
    game.WindowClear(kBodySlot);
    game.WindowTextOutTimedId(kBodySlot, kVillageTitles, {}, 0);
    m_listCursor = 0;
    // Must be set before WriteVillageList, which loops up to it, and before VillageRowValue, which
    // uses it as a limit.
    m_villageRows = VillageListRows(GameWork::World().turn.story);
    work.window[2] = game.SelWinSetValue(kListSlot, 1, 1, 36, 8, m_villageRows, 0);
    work.cursor[2] = 0;
    WriteVillageList(game);
}

void CoData::WriteVillageList(GameBehaviour& game) {
    using namespace CoDataLocal;
    using QXFramework::String_Arg;
    auto window = QXFramework::Behaviour::GetSelectWindow(kListSlot);
    if (!window) return;
    std::vector<QXFramework::SelectRow> rows;
    std::vector<QXFramework::SelectItem> items;
    // Collected during the loop and applied after SetRows, because the extra mark is added to a
    // row that already exists.
    std::vector<std::size_t> treasureRows;
    constexpr std::string_view kHeaderItem = "%18x\\C%S";
    for (int row = 0; row < m_villageRows; ++row) {
        const int v = VillageRowValue(row);
        // Values from kVillageRowHeader up are area headings; the excess picks the text, so
        // kVillageRowHeader + 2 reads text 2638. Headings take a row and an item like villages do,
        // so list positions still match VillageRowTable.
        if (v >= kVillageRowHeader) {
            const TextID header = kFirstAreaHeader + (v - kVillageRowHeader);
            rows.emplace_back(std::array<int, 2>{0, 0}, unsigned(-1));
            if (CurrentLanguage == 0)
                items.emplace_back(GetText(header), std::vector<String_Arg>{}, 0);
            else
                items.emplace_back(kHeaderItem, std::vector<String_Arg>{String_Arg(header, {})}, 0);
            continue;
        }
        const GameWork::VILLAGE& village = GameWork::World().villages[v];
        const int owner = int(village.owner);
        // Owners below the player count show that player's icon, 5 and 6 have marks of their own,
        // and any other value keeps -1 for no mark.
        int mark = -1;
        if (owner >= 0 && owner < m_playerCount)
            mark = GameWork::PlayerParam::GetIconNo(GameWork::GetPlayerParam(owner));
        else if (owner == 5)
            mark = kVillageMonsterMark;
        else if (owner == 6)
            mark = kFinalBossMark;
        rows.emplace_back(std::array<int, 2>{0, 0}, unsigned(mark));
        // A trs of -1 means there is no treasure to mark.
        if (village.trs != -1) treasureRows.push_back(std::size_t(row));
        items.emplace_back(GetText(kVillageRow),
                           std::vector<String_Arg>{
                               String_Arg(VillageNameText(v), {}),
                               String_Arg(kFirstDevelopment + TextID(std::min(village.lv, 2u)), {}),
                               String_Arg::FromNumber(village.income), String_Arg::FromNumber(village.total)},
                           0);
    }
    window->SetRows(rows);
    for (const std::size_t row : treasureRows)
        window->AddRowMark(row, {792, 0});
    window->SetItems(items);
}

// The one place that turns a list row into a table value, used for drawing and for the choice
// alike. It checks the rows the story has opened as well as the table's size, and gives -1 outside
// either.
int CoData::VillageRowValue(int row) const {
    if (row < 0 || row >= m_villageRows || row >= kVillageRowCount) return -1;
    return VillageRowTable[std::size_t(row)];
}

} // namespace Game
