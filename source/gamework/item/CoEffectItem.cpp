/*
 * Carries out the use of one item: the id selects a kind and a parameter in ItemEffectTable, and
 * the kind selects a chain of steps inside one resumable operator(). A step stores the next
 * m_resume before it starts a scene, message or window, then returns true to wait or continues the
 * loop at once. Values needed after a wait are kept in members such as m_cursor, m_code, m_count
 * and m_text, which different kinds use for different things. The chains end through UseUp, which
 * removes the item, Keep, which reports that nothing was used, or Finish, which changes neither.
 * The outcome goes to the caller through Item::resultWord and, for numbers of spaces, through the
 * result pointer.
 */
#include "gamework/item/CoEffectItem.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWork.h"
#include "game/menu/MenuWords.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/SquareChecks.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "gamework/cpu/Cpu.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/item/Item.h"
#include "gamework/rules/Goods.h"
#include "gamework/rules/GoodsCategory.h"
#include "gamework/rules/ItemEffectTable.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "graphics/board/FieldMap.h"

#include <cstdio>

namespace GameWork {

namespace CoEffectItemLocal {

// Resume points, counted up from the base's kStart. Names such as kHealed or kBugDone tell what
// has ended when the step is entered, not what it will start.
enum Step {
    kStart = QXFramework::Behaviour::Co::kStart,
    // Kind 0.
    kHealed,
    kHealMessage,
    // Kind 1.
    kSpun,
    kNoSpinFrame,
    kSpinShown,
    // Kind 2.
    kCrystalDone,
    kChoiceTyped,
    kChoiceSynced,
    kChoiceAnswered,
    kChoiceClosed,
    kChoiceStopped,
    kSpacesOpen,
    kSpacesEnabled,
    kSpacesTyped,
    // Kind 4: Gold Bug.
    kBugDone,
    kBugFunds,
    kBugMoney,
    kBugEnd,
    // Grab Robot and Grab Robot G.
    kRobotLaunched,
    kRobotTry,
    kRobotBack,
    kRobotPosed,
    kRobotStolen,
    kRobotReceived,
    kRobotLost,
    kRobotLostMessage,
    kRobotGBack,
    kRobotGPosed,
    kRobotGStolen,
    // Block Rock, Cash Spin, Field Warp, sequences that are used up at their end.
    kRockDone,
    kCashSpun,
    kCashMessage,
    kEscaped,
    kSequenceUsedUp,
    // Kind 5 and 6.
    kNoShop,
    kWarped,
    kWarpCursor,
    kWarpScrolled,
    kArrowCursor,
    kArrowScrolled,
    kArrowDone,
    kArrowSprites,
    kArrowFaced,
    kArrowBack,
    // Kind 7.
    kTrapPose1,
    kTrapPose2,
    kTrapStand,
    kTrapMessage,
    kTrapFull,
    // Kind 8.
    kPanaceaDone,
    kPanaceaMarks,
    kPanaceaStand,
    kMopDone,
    kMopCurseMarks,
    kMopCurseMessage,
    kMopSpiritMarks,
    kAntidoteDone,
    kAntidoteMarks,
    kAntidoteStand,
    kCuredMessage,
    // Kind 9.
    kStatusSequence,
    kStatusMessage,
    // Kind 10.
    kBlackmailAsked,
    kBlackmailSynced,
    kBlackmailAnswered,
    kBlackmailClosed,
    kBlackmailStopped,
    kBlackmailNoPass,
    kBlackmailPaid,
    kBlackmailHandedOver,
};

// Sounds and motions of the item rules.
constexpr int kTrapSound = 17;
constexpr int kTrapMotion = 14;
constexpr int kThiefMotion = 15;
// The board view's square size and its offset to centre a square, and the scroll speed.
constexpr int kSquarePixels = 24;
// Half a square added to each offset gives 148 + 12 = 160 and 108 + 12 = 120, the middle of a 320
// by 240 view. Column 66 scrolls to 66 × 24 - 148 = 1436.
constexpr int kViewOffsetX = 148;
constexpr int kViewOffsetY = 108;
constexpr int kScrollSpeed = 12;
// The square that belongs to continent 0 whatever village list says.
constexpr int kHomeColumn = 66;
constexpr int kHomeRow = 60;
// Window geometry.
constexpr int kChoiceX = 496;
constexpr int kChoiceY = 192;
constexpr unsigned kChoiceWidth = 288;
constexpr unsigned kCrystalChoiceHeight = 384;
constexpr unsigned kRowHeight = 48;
constexpr int kChoiceRows = 7;
constexpr int kWindowClose = 0x4001;
constexpr int kSpacesOpenMode = 3;
constexpr int kSpacesFrames = 20;
constexpr int kFirstShownMap = 4;
// Statuses.
constexpr int kRockStatus = 18;
constexpr int kCurseStatus = 5;
constexpr int kSpiritStatus = 6;
constexpr int kFirstPlayerRock = 4;
// Texts.
constexpr TextID kFullRecovery = 2507;
constexpr TextID kSomeRecovery = 2506;
constexpr TextID kSpacesLeft = 2660;
constexpr TextID kCrystalChoice = 2710;
constexpr TextID kFundsNow = 2462;
constexpr TextID kFundsAmount = 2452;
constexpr TextID kStole = 2573;
constexpr TextID kRobotLostText = 2574;
constexpr TextID kStoleMoney = 2448;
constexpr TextID kRobotGLostText = 2449;
constexpr TextID kCashSpinText = 2479;
constexpr TextID kNoShopText = 2460;
constexpr TextID kArrowFaceText = 2525;
constexpr TextID kTrapSet = 2538;
constexpr TextID kTrapsFull = 2539;
constexpr TextID kPanaceaText = 2343;
constexpr TextID kCurseLifted = 2377;
constexpr TextID kNoLongerPossessed = 2537;
constexpr TextID kAntidoteText = 2425;
constexpr TextID kBlackmailQuestion = 2359;
constexpr TextID kBlackmailRow = 2693;
constexpr TextID kBlackmailPaidText = 2360;
// The face of the White Arrow's shout.
constexpr int kArrowFace = 9;
constexpr int kArrowLook = 3;
// The Grab Robot's grudges.
constexpr int kGrabRobot = 32;
constexpr int kGrabRobotG = 33;
constexpr int kCashPerWeek = 10000;

// One row of the timed statuses: the sequence (its aura codes in turn, none when empty), the slot,
// the base of its days (d(a) = rand % 3 + a; 0 a fixed 4 days) and the message.
struct TimedStatus {
    int slot;
    int base;
    std::array<int, 4> auras;
    // Must be kept in step with the list above: the rest of the array is filled with zeros, which
    // are not meant to be played.
    int auraCount;
    TextID text;
};
// The last row plays auras 128, 1, 2 and 67 in turn and then sets slot 21 to 5-7 days. The row of
// slot 25 has base 0 and no auras, so it goes straight to the fixed four days.
constexpr std::array<TimedStatus, 7> kTimedStatuses = {{
    {10, 4, {}, 0, 2333},
    {25, 0, {}, 0, 2335},
    {15, 4, {192}, 1, 2546},
    {16, 4, {193}, 1, 2548},
    {17, 4, {194}, 1, 2552},
    {20, 4, {195}, 1, 2550},
    {21, 5, {128, 1, 2, 67}, 4, 2544},
}};
constexpr int kSpinBoosterDays = 4;
// Slots 18 and 27 are handled by their own branches in the start step, before the table is
// searched, because they play scenes of their own instead of auras.
constexpr int kBlockBoneSlot = 18;
constexpr int kVanishSlot = 27;
constexpr TextID kBlockBoneText = 2427;
constexpr TextID kVanishText = 2557;

// Null means that the parameter names no timed status. The start step tests for this, which lets
// the kStatusSequence step use the result without a test.
const TimedStatus* FindTimedStatus(int slot) {
    for (const TimedStatus& t : kTimedStatuses)
        if (t.slot == slot) return &t;
    return nullptr;
}

QXFramework::String_Arg Number(long long value, std::string name = {}) {
    return QXFramework::String_Arg::FromNumber(value, std::move(name));
}

// The kind of square (x, y) of the board map on show; 0 off the map or without one.
Goods::SquareKinds ShownSquareKinds(QXFramework::Main* main) {
    // The map is looked up at each call and not captured, so the function follows whatever map is
    // loaded then. Negative positions are refused before the upper bounds are compared.
    return [main](int x, int y) -> unsigned {
        QX2D::FieldMap* map = Game::LoadedFieldMap(main);
        const QX2D::BG* ground = map ? map->GetGroundBG() : nullptr;
        if (!ground || x < 0 || y < 0 || x >= int(ground->Columns()) || y >= int(ground->Rows())) return 0;
        return unsigned(ground->GetMapCell(x, y));
    };
}

unsigned SpacesWidth() {
    return CurrentLanguage == 0 ? 240 : 288;
}

} // namespace CoEffectItemLocal

// result may be null. Otherwise it must stay valid until the steps end, since it is written after
// waits and read back for the window text.
CoEffectItem::CoEffectItem(Item& item, int id, int* result) : m_item(item), m_id(id), m_result(result) {}

std::shared_ptr<QXFramework::Behaviour::Co> CoEffectItem::Make(int id, int* result) {
    return Game::GameBehaviour::MakeCo<CoEffectItem>(Item::GetInstance(), id, result);
}

void Item::EffectItem(Ptr owner, int id, int* result) {
    Start(std::move(owner), CoEffectItem::Make(id, result));
}

// m_pp can be null while m_p is not, so steps that serve both test m_pp before they use it. A null
// m_p is turned away in the start step, and later steps rely on that.
void CoEffectItem::Fetch() {
    const auto [pp, p] = Game::GetFighterParams(m_user);
    m_pp = pp;
    m_p = p;
}

// Without a caller's pointer the number goes to m_scratch, so Result() works the same way for the
// steps in both cases.
void CoEffectItem::SetResult(int value) {
    (m_result ? *m_result : m_scratch) = value;
}

int CoEffectItem::Result() const {
    return m_result ? *m_result : m_scratch;
}

// Takes one random draw. Base 5 gives 5, 6 or 7 days.
int CoEffectItem::StatusDays(int base) {
    return int(CRandom::Rand() % 3) + base;
}

// m_text[0] holds the user's name from the start step on, but the Gold Bug and Grab Robot steps
// overwrite it. Call this only while the name is still there.
std::vector<QXFramework::String_Arg> CoEffectItem::NameArg() const {
    return {QXFramework::String_Arg(m_text[0])};
}

// Leaves both the goods and resultWord as they are. It is the right end for chains that have
// already taken the item away themselves.
bool CoEffectItem::Finish() {
    m_resume = kFinished;
    return false;
}

// The last argument 1 makes FindGoods take the item out. resultWord is not touched, so a step that
// wants something other than the initial 1 must set it before.
bool CoEffectItem::UseUp() {
    Goods::GetInstance().FindGoods(m_user, kGoodsItem, m_id, 1);
    return Finish();
}

// A resultWord of 0 tells the caller that the item was not used; it stays in the user's goods.
bool CoEffectItem::Keep() {
    m_item.resultWord = 0;
    return Finish();
}

// Locals do not survive a wait, because each return leaves the function and the next call enters
// at m_resume. The loop lets steps with nothing to wait for run on within the same call.
bool CoEffectItem::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Keep();
    Game::GameBehaviour& b = *game;
    Goods& goods = Goods::GetInstance();
    WorldRecord& world = World();
    const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
    net::SyncGamepad& pad = net::SyncGamepadInstance();

    for (;;) {
        switch (m_resume) {
        case kStart: {
            // Fixed here for the whole use. Blackmail changes world.currentPlayer for a time and
            // restores it from m_user.
            m_user = world.currentPlayer;
            Fetch();
            // 1 stands for an ordinary use and is the default. Later steps change it to 2 with a
            // number of spaces, to 3 after a warp and to 4 on leaving the area.
            m_item.resultWord = 1;
            m_item.effectMode = 0;
            // This test also guards the table lookup below: an id outside 1 to kItemCount - 1 has
            // no row to use.
            if (!m_p || m_id <= 0 || m_id >= kItemCount) {
                std::fprintf(stderr, "GameWork::Item: item %d for fighter %d has no rule; nothing is used\n", m_id,
                             m_user);
                return Keep();
            }
            m_text[0] = m_p->name;
            // The drawing hooks are tied to the main loop when one is found, and to this behaviour
            // otherwise.
            QXFramework::Behaviour::Ptr hookOwner = self;
            if (QXFramework::Main* main = b.GetMain())
                if (auto loop = Game::FindMainLoop(*main)) hookOwner = loop;
            b.SetDrawHooks([](QXFramework::Behaviour::Ptr owner) { Item::GetInstance().DrawEffect(std::move(owner)); },
                           Game::Makers::fieldFrameUpdate(), hookOwner);
            m_kind = ItemEffectTable[std::size_t(m_id)].kind;
            m_param = ItemEffectTable[std::size_t(m_id)].param;
            switch (m_kind) {
            case 0:
                // The HP is added before the scene plays, and m_full keeps the answer for the
                // message afterwards. The division rounds down: 75 / 2 gives 37. Rows of this kind
                // must not have parameter 0.
                m_full = Game::AddHp(m_user, m_p->max_hp / m_param) != 0;
                m_resume = CoEffectItemLocal::kHealed;
                if (m_id == kPotion)
                    m_item.kaihukuzai(self);
                else
                    m_item.gennkidama(self);
                return true;
            case 1:
                m_resume = CoEffectItemLocal::kSpun;
                b.StartRouletteHandle(m_param, 0);
                return true;
            case 2:
                // For an ordinary crystal the parameter is the number of spaces itself. For the
                // one that allows any number, this value is replaced once the choice is made.
                SetResult(m_param);
                m_resume = CoEffectItemLocal::kCrystalDone;
                m_item.crystal(m_param, self);
                return true;
            case 4:
                switch (m_param) {
                case 0:
                    m_resume = CoEffectItemLocal::kBugDone;
                    m_item.kogane(self);
                    return true;
                case 1:
                case 2:
                    m_resume = CoEffectItemLocal::kRobotLaunched;
                    // Parameters 1 and 2 become scene variants 0 and 1. The later steps tell the
                    // two robots apart by m_param itself.
                    m_item.gettyu(m_param - 1, self);
                    return true;
                case 3:
                    // Cleared before the scene because kRockDone decides by this flag; a value
                    // left from an earlier use would count as a placed rock.
                    m_item.itemUsed = 0;
                    m_resume = CoEffectItemLocal::kRockDone;
                    m_item.toorena(self);
                    return true;
                case 4:
                    // The flag is put aside so that a pending lucky roll does not bear on this
                    // spin. kCashSpun puts it back on both of its paths.
                    m_savedLucky = Game::LuckyRollFlag;
                    Game::LuckyRollFlag = 0;
                    m_resume = CoEffectItemLocal::kCashSpun;
                    b.StartRoulette(1, 1);
                    return true;
                case 5:
                    m_resume = CoEffectItemLocal::kSequenceUsedUp;
                    m_item.matokku(self);
                    return true;
                case 6:
                    m_resume = CoEffectItemLocal::kEscaped;
                    m_item.dassyutu(self);
                    return true;
                case 7:
                    m_item.resultWord = 4;
                    return UseUp();
                case 8:
                    m_resume = CoEffectItemLocal::kSequenceUsedUp;
                    m_item.prin(self);
                    return true;
                case 9:
                    m_resume = CoEffectItemLocal::kSequenceUsedUp;
                    m_item.hennsou(self);
                    return true;
                default:
                    return UseUp();
                }
            case 5:
                if (m_param == 0) {
                    // Drawn ahead of the check, so the random sequence moves on by one even when
                    // the item is kept.
                    const std::uint32_t draw = CRandom::Rand();
                    if (Game::AreaFirstVillage <= 0 || Game::AreaFirstVillage > WorldRecord::kVillageCount) {
                        std::fprintf(stderr, "GameWork::Item: no village in play for the Town Warp; it is kept\n");
                        return Keep();
                    }
                    // AreaFirstVillage serves as the number of villages to choose from, starting
                    // at record 0. That is why it was checked against both 0 and the size of the
                    // table.
                    const VILLAGE& v = world.villages[draw % unsigned(Game::AreaFirstVillage)];
                    // The continent is stored here because jump receives only the square.
                    if (m_pp) m_pp->ct = int(v.continent);
                    m_resume = CoEffectItemLocal::kWarped;
                    m_item.jump(std::int16_t(v.cx), std::int16_t(v.cy), self);
                    return true;
                }
                if (m_param == 1) {
                    // The first pass counts the shops that qualify and the second walks to the one
                    // drawn. Both must apply the same conditions, or the drawn place would not
                    // match. A map of -1 ends the table.
                    m_count = 0;
                    for (const Item::ShopWarp& s : m_item.shopWarpTable) {
                        if (s.map == -1) break;
                        if (s.map == m_p->map && s.continent < world.turn.story) ++m_count;
                    }
                    if (m_count == 0) {
                        m_resume = CoEffectItemLocal::kNoShop;
                        b.MessageWait(CoEffectItemLocal::kNoShopText, 0);
                        return true;
                    }
                    int k = int(CRandom::Rand() % unsigned(m_count));
                    for (const Item::ShopWarp& s : m_item.shopWarpTable) {
                        if (s.map == -1) break;
                        if (s.map != m_p->map || s.continent >= world.turn.story) continue;
                        // k counts down over qualifying rows only. With three of them and a draw
                        // of 7, k is 7 % 3 = 1: the first row is passed over and the second is
                        // taken.
                        if (k-- != 0) continue;
                        if (m_pp) m_pp->ct = s.continent;
                        m_resume = CoEffectItemLocal::kWarped;
                        m_item.jump(s.x, s.y, self);
                        return true;
                    }
                }
                return UseUp();
            case 6:
                if (m_param == 0) {
                    m_resume = CoEffectItemLocal::kWarpCursor;
                    b.CursorMove(3, 0, 0, 0);
                    return true;
                }
                if (m_param == 1) {
                    m_resume = CoEffectItemLocal::kArrowCursor;
                    b.CursorMove(3, 3, 0, 0);
                    return true;
                }
                return UseUp();
            case 7: {
                for (TRAP& trap : world.traps) {
                    // A record whose column and row are both 0 is free. The first free one is
                    // filled and the search stops there.
                    if (trap.cx != 0 || trap.cy != 0) continue;
                    trap.cx = m_p->cx;
                    trap.cy = m_p->cy;
                    trap.map = unsigned(m_p->map);
                    trap.pno = unsigned(m_user);
                    QXFramework::PlaySE(CoEffectItemLocal::kTrapSound);
                    m_resume = CoEffectItemLocal::kTrapPose1;
                    if (Game::PlayerObject(b, m_user, CoEffectItemLocal::kTrapMotion, Game::CoPlayerObject::kPlayOnceWait)) return true;
                    break;
                }
                // Being in kTrapPose1 here means that a trap was laid and its pose needed no wait.
                // Otherwise every record was taken and the item is kept after the message.
                if (m_resume == CoEffectItemLocal::kTrapPose1) continue;
                m_resume = CoEffectItemLocal::kTrapFull;
                b.MessageWait(CoEffectItemLocal::kTrapsFull, 0);
                return true;
            }
            case 8:
                if (m_param == 0) {
                    m_resume = CoEffectItemLocal::kPanaceaDone;
                    m_item.bannou(self);
                    return true;
                }
                if (m_param == 1) {
                    m_resume = CoEffectItemLocal::kMopDone;
                    m_item.oharai(self);
                    return true;
                }
                if (m_param == 2) {
                    // These slots are cleared before the scene starts, whereas the Panacea clears
                    // its own afterwards. The marks over the piece are brought up to date in
                    // kAntidoteDone.
                    for (const int slot : {2, 3, 24, 7, 8, 9, 11, 12, 13, 19, 22, 4})
                        m_p->status[std::size_t(slot)] = 0;
                    // Curse and possession are lifted only at the value 1; any other value in
                    // these two slots is left standing.
                    for (const int slot : {CoEffectItemLocal::kCurseStatus, CoEffectItemLocal::kSpiritStatus})
                        if (m_p->status[std::size_t(slot)] == 1) m_p->status[std::size_t(slot)] = 0;
                    m_resume = CoEffectItemLocal::kAntidoteDone;
                    m_item.amago(self);
                    return true;
                }
                return UseUp();
            case 9: {
                if (m_param == CoEffectItemLocal::kBlockBoneSlot) {
                    // kRockStatus and kBlockBoneSlot are the same slot, 18. The days are set and
                    // the rock is placed before the scene plays.
                    m_p->status[CoEffectItemLocal::kRockStatus] = StatusDays(5);
                    // The rocks that follow the players are records 4-7; an enemy has none.
                    if (Game::IsPlayerFighter(m_user))
                        goods.PlaceRock(CoEffectItemLocal::ShownSquareKinds(b.GetMain()), m_user, CoEffectItemLocal::kFirstPlayerRock + m_user);
                    m_message = CoEffectItemLocal::kBlockBoneText;
                    m_resume = CoEffectItemLocal::kStatusMessage;
                    m_item.tosebon(self);
                    return true;
                }
                if (m_param == CoEffectItemLocal::kVanishSlot) {
                    m_p->status[CoEffectItemLocal::kVanishSlot] = StatusDays(5);
                    m_message = CoEffectItemLocal::kVanishText;
                    m_resume = CoEffectItemLocal::kStatusMessage;
                    m_item.kierundes(self);
                    return true;
                }
                // A parameter without a row has no effect to apply, yet the item is still used up.
                if (!CoEffectItemLocal::FindTimedStatus(m_param)) return UseUp();
                // Counts the auras already played; kStatusSequence comes back to itself until the
                // row's list is done.
                m_index = 0;
                m_resume = CoEffectItemLocal::kStatusSequence;
                continue;
            }
            case 10: {
                m_count = 0;
                // m_others maps menu rows to players and leaves the user out: for user 1 among
                // four players it holds 0, 2, 3. The later steps need m_count to be at least 1,
                // both for the menu and for the random choice.
                const int players = std::min(GetPlayerCount(), 4);
                for (int i = 0; i < players; ++i)
                    if (i != m_user) m_others[std::size_t(m_count++)] = i;
                // Nobody to pass it to: it stays, and nothing is drawn.
                if (m_count == 0) return Keep();
                m_resume = CoEffectItemLocal::kBlackmailAsked;
                b.MessageWait(CoEffectItemLocal::kBlackmailQuestion, 1);
                return true;
            }
            default:
                return UseUp();
            }
        }

        // ---- Kind 0: medicine ----
        case CoEffectItemLocal::kHealed:
            m_resume = CoEffectItemLocal::kHealMessage;
            b.MessageWait(m_full ? CoEffectItemLocal::kFullRecovery : CoEffectItemLocal::kSomeRecovery, 0, NameArg());
            return true;
        case CoEffectItemLocal::kHealMessage:
            return UseUp();

        // ---- Kind 1: extra spinners ----
        case CoEffectItemLocal::kSpun: {
            const int roll = Game::RouletteResult;
            // Stored before the test, so the caller also receives the -1 of a spin without a
            // number, together with resultWord 0.
            SetResult(roll);
            if (roll == -1) {
                // The window is cleared and one more pass is waited before the item is reported as
                // kept.
                QXFramework::Main::ClearWindow(kSpacesSlot);
                m_resume = CoEffectItemLocal::kNoSpinFrame;
                return true;
            }
            b.WindowCreate(kSpacesSlot, 184, 576, CoEffectItemLocal::SpacesWidth(), 96, 0);
            m_resume = CoEffectItemLocal::kSpinShown;
            if (b.WindowTextOut(kSpacesSlot, GetText(CoEffectItemLocal::kSpacesLeft), {CoEffectItemLocal::Number(roll)}, speed, 0, 0, 0.0f, 0.0f))
                return true;
            continue;
        }
        case CoEffectItemLocal::kNoSpinFrame:
            return Keep();
        case CoEffectItemLocal::kSpinShown:
            // A resultWord of 2 goes with a number of spaces in the result, here as well as for
            // the crystals.
            m_item.resultWord = 2;
            return UseUp();

        // ---- Kind 2: crystals ----
        case CoEffectItemLocal::kCrystalDone:
            // An ordinary crystal already has its number from the start step and skips the menu.
            if (m_param != kCrystalAnyNumber) {
                m_resume = CoEffectItemLocal::kSpacesOpen;
                continue;
            }
            b.WindowCreate(kChoiceSlot, CoEffectItemLocal::kChoiceX, CoEffectItemLocal::kChoiceY, CoEffectItemLocal::kChoiceWidth, CoEffectItemLocal::kCrystalChoiceHeight, 0);
            m_resume = CoEffectItemLocal::kChoiceTyped;
            if (b.WindowTextOutString(kChoiceSlot, GetText(CoEffectItemLocal::kCrystalChoice), speed, 0, 0.0f, 0.0f)) return true;
            continue;
        case CoEffectItemLocal::kChoiceTyped:
            m_cursor = 0;
            m_resume = CoEffectItemLocal::kChoiceSynced;
            // Synchronised input is started before the menu takes keys and stopped after the
            // window has closed. Start and Stop belong together, so a cancelled choice must also
            // pass through kChoiceClosed.
            if (pad.Start(net::AsOnline(self), ResolveCharacterIndex(m_user, false), false)) return true;
            continue;
        case CoEffectItemLocal::kChoiceSynced: {
            // A return of 0 means that no selection slot was given; the key wait then runs on the
            // window's own slot.
            const int slot = b.SelWinAlloc(kChoiceSlot, 1, 1, 10, CoEffectItemLocal::kChoiceRows, 1, 1);
            // An automatic player's answer must be in place before CommandKeyWait starts.
            if (Game::AutoInputFlag != 0) Game::GameBehaviour::SetCpuChoice(Cpu::GetInstance().PreferredMoveCount());
            m_resume = CoEffectItemLocal::kChoiceAnswered;
            b.CommandKeyWait(slot != 0 ? slot : kChoiceSlot, m_cursor);
            return true;
        }
        case CoEffectItemLocal::kChoiceAnswered: {
            // The answer is copied into members right away, because closing the window and
            // stopping the pad may each wait before it is used.
            const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
            m_cursor = answer.cursor;
            m_code = answer.code;
            Game::GameBehaviour::SelWinFree(kChoiceSlot);
            m_resume = CoEffectItemLocal::kChoiceClosed;
            if (b.WindowDisable(kChoiceSlot, CoEffectItemLocal::kWindowClose)) return true;
            continue;
        }
        case CoEffectItemLocal::kChoiceClosed:
            m_resume = CoEffectItemLocal::kChoiceStopped;
            if (pad.Stop(net::AsOnline(self))) return true;
            continue;
        case CoEffectItemLocal::kChoiceStopped:
            // Cancelling is acted on only now, with the window closed and the pad stopped, so that
            // nothing of the menu stays behind.
            if (m_code == Game::KeyWaitCode::kCancelled) return Keep();
            // The row index is the number of spaces itself: the first row gives 0 and the seventh
            // gives 6.
            SetResult(m_cursor);
            m_resume = CoEffectItemLocal::kSpacesOpen;
            continue;
        case CoEffectItemLocal::kSpacesOpen:
            // From here on the chain can no longer be cancelled, so the outcome is set before the
            // window opens.
            m_item.resultWord = 2;
            b.WindowCreate(kSpacesSlot, 64, 576, CoEffectItemLocal::SpacesWidth(), 96, 0);
            m_resume = CoEffectItemLocal::kSpacesEnabled;
            if (b.WindowEnable(kSpacesSlot, CoEffectItemLocal::kSpacesOpenMode)) return true;
            continue;
        case CoEffectItemLocal::kSpacesEnabled:
            m_frames = 0;
            m_resume = CoEffectItemLocal::kSpacesTyped;
            if (b.WindowTextOutIdLayout(kSpacesSlot, CoEffectItemLocal::kSpacesLeft, {CoEffectItemLocal::Number(Result())}, speed, 0, 0.0f, 0.0f))
                return true;
            continue;
        case CoEffectItemLocal::kSpacesTyped:
            // The counter is compared before it goes up: the values 0 to 19 wait, which makes 20
            // passes, and the next one uses up the item.
            if (m_frames++ < CoEffectItemLocal::kSpacesFrames) return true;
            return UseUp();

        // ---- Kind 4: Gold Bug ----
        case CoEffectItemLocal::kBugDone:
            m_resume = CoEffectItemLocal::kBugFunds;
            b.MessageWait(CoEffectItemLocal::kFundsNow, 1, NameArg());
            return true;
        case CoEffectItemLocal::kBugFunds:
            // This replaces the user's name, so NameArg must not be used in the rest of this
            // chain.
            m_text[0] = std::to_string(m_p->money);
            m_resume = CoEffectItemLocal::kBugMoney;
            b.MessageWait(CoEffectItemLocal::kFundsAmount, 1, {CoEffectItemLocal::Number(m_p->money)});
            return true;
        case CoEffectItemLocal::kBugMoney:
            m_resume = CoEffectItemLocal::kBugEnd;
            b.MessageWaitFundsEnd();
            return true;
        case CoEffectItemLocal::kBugEnd:
            return UseUp();

        // ---- Grab Robot (G) ----
        case CoEffectItemLocal::kRobotLaunched:
            // The Grab Robot is spent when it leaves, the Grab Robot G at the end.
            if (m_param == 1) goods.FindGoods(m_user, kGoodsItem, m_id, 1);
            // The tries are counted across all draws, including those that hit nobody.
            m_index = 0;
            m_resume = CoEffectItemLocal::kRobotTry;
            continue;
        case CoEffectItemLocal::kRobotTry: {
            // When the tries run out without a victim, the robot comes back through the other
            // variant of its return scene and the loss is announced.
            if (m_index >= kGrabTries) {
                m_resume = CoEffectItemLocal::kRobotLost;
                m_item.gettyu2(1, self);
                return true;
            }
            ++m_index;
            const int players = GetPlayerCount();
            // The draw covers all players, the user included. Drawing the user costs a try and is
            // not repeated for free. -1 stands for no players at all.
            m_target = players > 0 ? int(CRandom::Rand() % unsigned(players)) : -1;
            const auto [targetPlayer, targetParam] = Game::GetFighterParams(m_target);
            if (m_target == m_user || !targetPlayer || !targetParam) continue;
            if (m_param == 1) {
                // An even draw goes for magic, an odd one for items. If the target has none of the
                // chosen sort the try is lost, even when it holds some of the other.
                m_magicTheft = (CRandom::Rand() & 1) == 0;
                if ((m_magicTheft ? targetPlayer->n_magic : targetPlayer->n_item) == 0) continue;
                m_resume = CoEffectItemLocal::kRobotBack;
            } else {
                // A quarter of the money is taken, so at least 4 is needed for the theft to yield
                // anything: 4 / 4 = 1.
                if (targetParam->money <= 3) continue;
                m_resume = CoEffectItemLocal::kRobotGBack;
            }
            m_item.gettyu2(0, self);
            return true;
        }
        case CoEffectItemLocal::kRobotBack:
            m_resume = CoEffectItemLocal::kRobotPosed;
            if (Game::PlayerObject(b, m_user, CoEffectItemLocal::kThiefMotion, 0)) return true;
            continue;
        case CoEffectItemLocal::kRobotPosed: {
            PlayerParam& target = GetPlayerParam(m_target);
            // kRobotTry made sure that this count is not 0, and the modulo below depends on it.
            const unsigned held = m_magicTheft ? target.n_magic : target.n_item;
            m_cursor = int(CRandom::Rand() % held);
            // Both the position and the id are kept: the id is given to the user first, and the
            // position is emptied afterwards.
            m_goods = int((m_magicTheft ? target.magic : target.item)[std::size_t(m_cursor)]);
            m_text[0] = target.p.name;
            const char* name = goods.GetGoodsName(m_magicTheft ? kGoodsMagic : kGoodsItem, m_goods);
            m_text[1] = name ? name : "";
            m_resume = CoEffectItemLocal::kRobotStolen;
            b.MessageWait(CoEffectItemLocal::kStole, 0, {QXFramework::String_Arg(m_text[0]), QXFramework::String_Arg(m_text[1])});
            return true;
        }
        case CoEffectItemLocal::kRobotStolen:
            // The user receives the goods while the target still holds them. This may wait, so the
            // removal has a step of its own.
            m_resume = CoEffectItemLocal::kRobotReceived;
            if (m_magicTheft ? GoodsScenes::GetMagic(b, m_user, m_goods, 0, 0, 0)
                             : GoodsScenes::GetItem(b, m_user, m_goods, 0, 0, 0))
                return true;
            continue;
        case CoEffectItemLocal::kRobotReceived: {
            // The slot is emptied by the position drawn earlier, so the target's list must not be
            // reordered between the two steps. Sorting comes last for that reason.
            PlayerParam& target = GetPlayerParam(m_target);
            if (m_magicTheft) {
                target.magic[std::size_t(m_cursor)] = 0;
                goods.SortMagic(m_target);
            } else {
                target.item[std::size_t(m_cursor)] = 0;
                goods.SortItems(m_target);
            }
            goods.AddGrudge(kGoodsItem, CoEffectItemLocal::kGrabRobot, m_user, m_target);
            if (m_magicTheft) Game::MenuWork::Get().helpMode = GoodsHelp::kItems;
            m_item.resultWord = 1;
            // Ends without UseUp because this robot was already taken from the goods at launch;
            // UseUp would take a second one.
            return Finish();
        }
        case CoEffectItemLocal::kRobotLost:
            m_resume = CoEffectItemLocal::kRobotLostMessage;
            b.MessageWait(m_param == 1 ? CoEffectItemLocal::kRobotLostText : CoEffectItemLocal::kRobotGLostText, 0);
            return true;
        case CoEffectItemLocal::kRobotLostMessage:
            m_item.resultWord = 1;
            // The same split as at launch: the Grab Robot is already gone, while the Grab Robot G
            // is removed only here.
            if (m_param == 1) return Finish();
            return UseUp();
        case CoEffectItemLocal::kRobotGBack:
            m_resume = CoEffectItemLocal::kRobotGPosed;
            if (Game::PlayerObject(b, m_user, CoEffectItemLocal::kThiefMotion, 0)) return true;
            continue;
        case CoEffectItemLocal::kRobotGPosed: {
            const Param& target = GetPlayerParam(m_target).p;
            // Rounded down, so 1003 gives 250. The amount is kept so that the message and the
            // transfer in the next step agree.
            m_count = target.money / 4;
            m_text[0] = target.name;
            m_resume = CoEffectItemLocal::kRobotGStolen;
            b.MessageWait(CoEffectItemLocal::kStoleMoney, 0,
                          {QXFramework::String_Arg(m_text[0], "Name"), CoEffectItemLocal::Number(m_count, "Money")});
            return true;
        }
        case CoEffectItemLocal::kRobotGStolen:
            // The amount is widened before it is negated, and the target's loss comes from the
            // same m_count as the user's gain.
            Game::AddCapped(GetPlayerParam(m_target).p.money, -std::int64_t(m_count), 9, 1);
            Game::AddCapped(m_p->money, m_count, 9, 1);
            goods.AddGrudge(kGoodsItem, CoEffectItemLocal::kGrabRobotG, m_user, m_target);
            return UseUp();

        // ---- Block Rock, Cash Spin, Field Warp and the rest of kind 4 ----
        case CoEffectItemLocal::kRockDone:
            // The scene reports through itemUsed whether the rock was placed; 0 leaves the item
            // with the user.
            if (m_item.itemUsed != 0) return UseUp();
            return Keep();
        case CoEffectItemLocal::kCashSpun: {
            // Restored ahead of the test for -1, so that a spin without a result does not lose the
            // lucky roll.
            Game::LuckyRollFlag = m_savedLucky;
            const int roll = Game::RouletteResult;
            if (roll == -1) return Keep();
            // Worked out in 64 bits: a roll of 5 in week 3 gives 5 × 3 × 10000 = 150000. The
            // message shows this amount, while the payment is held to kMoneyLimit so that it fits
            // an int.
            const std::int64_t amount = std::int64_t(roll) * world.turn.week * CoEffectItemLocal::kCashPerWeek;
            m_text[1] = std::to_string(amount);
            m_draw = int(std::min<std::int64_t>(amount, Game::kMoneyLimit));
            m_resume = CoEffectItemLocal::kCashMessage;
            b.MessageWait(CoEffectItemLocal::kCashSpinText, 0, {QXFramework::String_Arg(m_text[0]), CoEffectItemLocal::Number(amount)});
            return true;
        }
        case CoEffectItemLocal::kCashMessage:
            // The money is paid after the message has been read, from the limited amount kept in
            // m_draw.
            Game::AddCapped(m_p->money, m_draw, 9, 1);
            return UseUp();
        case CoEffectItemLocal::kEscaped: {
            // A non-zero in_x means that the player's record holds a square to return to, and it
            // goes before the table of exits. Fighters without a player record use the table.
            if (m_pp && m_pp->in_x != 0) {
                m_pp->ct = m_pp->in_ct;
                m_p->cx = m_pp->in_x;
                m_p->cy = m_pp->in_y;
            } else {
                // The table begins at map 4, so map 7 uses entry 3. Maps outside it are reported
                // and leave the column and row as they were.
                const int index = Game::LoadedMapId - CoEffectItemLocal::kFirstShownMap;
                if (index >= 0 && index < Item::kAreaExitCount) {
                    const Item::AreaExit& e = m_item.areaExitTable[std::size_t(index)];
                    // A continent of -1 marks an exit that is not fixed; its square and continent
                    // are taken from the turn record.
                    if (e.continent == -1) {
                        if (m_pp) m_pp->ct = world.turn.hell_ct;
                        m_p->cx = unsigned(world.turn.hell_cx);
                        m_p->cy = unsigned(world.turn.hell_cy);
                    } else {
                        if (m_pp) m_pp->ct = e.continent;
                        m_p->cx = unsigned(e.x);
                        m_p->cy = unsigned(e.y);
                    }
                } else {
                    std::fprintf(stderr, "GameWork::Item: map %d has no area exit; the square stays\n",
                                 int(Game::LoadedMapId));
                }
            }
            // Set after the square in all three cases, so the fighter is on map 0 from here on.
            m_p->map = 0;
            m_item.resultWord = 4;
            return UseUp();
        }
        case CoEffectItemLocal::kSequenceUsedUp:
            return UseUp();

        // ---- Kind 5 and 6: warps and the White Arrow ----
        case CoEffectItemLocal::kNoShop:
            return Keep();
        case CoEffectItemLocal::kWarped:
            // Shared by the town, shop and cursor warps, which all arrive here once jump has
            // ended.
            m_item.resultWord = 3;
            return UseUp();
        case CoEffectItemLocal::kWarpCursor: {
            // -1 means that no square was chosen. The item is kept before anything of the fighter
            // has changed.
            if (Game::CursorResult == -1) return Keep();
            const int x = Game::BoardCursor.column, y = Game::BoardCursor.row;
            // The chosen square is carried in m_cursor and m_code over the scroll, so the jump
            // does not depend on the board cursor staying put.
            m_cursor = x;
            m_code = y;
            if (m_pp) {
                // Apart from the home square, the continent comes from the village standing on the
                // chosen square. Where none stands there, the fighter's continent stays as it is.
                if (x == CoEffectItemLocal::kHomeColumn && y == CoEffectItemLocal::kHomeRow) {
                    m_pp->ct = 0;
                } else {
                    for (const VILLAGE& v : world.villages)
                        if (int(v.cx) == x && int(v.cy) == y) m_pp->ct = int(v.continent);
                }
            }
            m_resume = CoEffectItemLocal::kWarpScrolled;
            // The view goes back to the user before the jump starts, since choosing a square can
            // have moved it. A user in column 20 scrolls to 20 × 24 - 148 = 332.
            b.ScrollBG(int(m_p->cx) * CoEffectItemLocal::kSquarePixels - CoEffectItemLocal::kViewOffsetX, int(m_p->cy) * CoEffectItemLocal::kSquarePixels - CoEffectItemLocal::kViewOffsetY,
                       CoEffectItemLocal::kScrollSpeed);
            return true;
        }
        case CoEffectItemLocal::kWarpScrolled:
            m_resume = CoEffectItemLocal::kWarped;
            m_item.jump(std::int16_t(m_cursor), std::int16_t(m_code), self);
            return true;
        case CoEffectItemLocal::kArrowCursor:
            if (Game::CursorResult == -1) return Keep();
            // As for the warp, m_cursor and m_code hold the target's column and row until the
            // arrow scene starts.
            m_cursor = Game::BoardCursor.column;
            m_code = Game::BoardCursor.row;
            m_resume = CoEffectItemLocal::kArrowScrolled;
            b.ScrollBG(int(m_p->cx) * CoEffectItemLocal::kSquarePixels - CoEffectItemLocal::kViewOffsetX, int(m_p->cy) * CoEffectItemLocal::kSquarePixels - CoEffectItemLocal::kViewOffsetY,
                       CoEffectItemLocal::kScrollSpeed);
            return true;
        case CoEffectItemLocal::kArrowScrolled:
            m_resume = CoEffectItemLocal::kArrowDone;
            m_item.siraha(std::int16_t(m_cursor), std::int16_t(m_code), self);
            return true;
        case CoEffectItemLocal::kArrowDone:
            // m_pp->battle is read between the two updates, the first for -1 and the second for
            // the user. Moving the test could let it see a different mark.
            Game::MenuSteps::updateBattleMarks(-1);
            if (m_pp && m_pp->battle != 0) m_item.resultWord = 3;
            Game::MenuSteps::updateBattleMarks(m_user);
            m_resume = CoEffectItemLocal::kArrowSprites;
            if (Game::InitSprite(b)) return true;
            continue;
        case CoEffectItemLocal::kArrowSprites:
            m_resume = CoEffectItemLocal::kArrowFaced;
            b.MessageFace(CoEffectItemLocal::kArrowFaceText, 0, CoEffectItemLocal::kArrowFace, CoEffectItemLocal::kArrowLook);
            return true;
        case CoEffectItemLocal::kArrowFaced:
            m_resume = CoEffectItemLocal::kArrowBack;
            // The user's square is brought back into view after the shout, and the item is used up
            // once the scroll has ended.
            b.ScrollBG(int(m_p->cx) * CoEffectItemLocal::kSquarePixels - CoEffectItemLocal::kViewOffsetX, int(m_p->cy) * CoEffectItemLocal::kSquarePixels - CoEffectItemLocal::kViewOffsetY,
                       CoEffectItemLocal::kScrollSpeed);
            return true;
        case CoEffectItemLocal::kArrowBack:
            return UseUp();

        // ---- Kind 7: Trap ----
        case CoEffectItemLocal::kTrapPose1:
            // The start step has already played this motion once. It is played a second time here
            // before the ordinary pose returns.
            m_resume = CoEffectItemLocal::kTrapPose2;
            if (Game::PlayerObject(b, m_user, CoEffectItemLocal::kTrapMotion, Game::CoPlayerObject::kPlayOnceWait)) return true;
            continue;
        case CoEffectItemLocal::kTrapPose2:
            m_resume = CoEffectItemLocal::kTrapStand;
            if (Game::PlayerObject(b, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case CoEffectItemLocal::kTrapStand:
            m_resume = CoEffectItemLocal::kTrapMessage;
            b.MessageWait(CoEffectItemLocal::kTrapSet, 0, NameArg());
            return true;
        case CoEffectItemLocal::kTrapMessage:
            return UseUp();
        case CoEffectItemLocal::kTrapFull:
            // No trap record was free, so nothing was laid and the item is not spent.
            return Keep();

        // ---- Kind 8: cures ----
        case CoEffectItemLocal::kPanaceaDone:
            // Clears three slots only, and after the scene. The marks are entered again afterwards
            // so that they follow the new values.
            for (const int slot : {3, 24, 8}) m_p->status[std::size_t(slot)] = 0;
            Game::MoveLimit = 0;
            m_resume = CoEffectItemLocal::kPanaceaMarks;
            if (b.EntryStatusObject(m_user)) return true;
            continue;
        case CoEffectItemLocal::kPanaceaMarks:
            m_resume = CoEffectItemLocal::kPanaceaStand;
            if (Game::PlayerObject(b, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case CoEffectItemLocal::kPanaceaStand:
            m_resume = CoEffectItemLocal::kCuredMessage;
            b.MessageWait(CoEffectItemLocal::kPanaceaText, 0, NameArg());
            return true;
        case CoEffectItemLocal::kMopDone:
            // Curse and possession are handled one after the other, each with its own marks and
            // message. A user with both sees two messages; without a curse the chain goes straight
            // on to the second test.
            if (m_p->status[CoEffectItemLocal::kCurseStatus] == 1) {
                m_p->status[CoEffectItemLocal::kCurseStatus] = 0;
                m_resume = CoEffectItemLocal::kMopCurseMarks;
                if (b.EntryStatusObject(m_user)) return true;
                continue;
            }
            m_resume = CoEffectItemLocal::kMopCurseMessage;
            continue;
        case CoEffectItemLocal::kMopCurseMarks:
            m_resume = CoEffectItemLocal::kMopCurseMessage;
            b.MessageWait(CoEffectItemLocal::kCurseLifted, 0, NameArg());
            return true;
        case CoEffectItemLocal::kMopCurseMessage:
            // Reached with or without a lifted curse. If there is no possession either, the item
            // is used up without a message of its own.
            if (m_p->status[CoEffectItemLocal::kSpiritStatus] == 1) {
                m_p->status[CoEffectItemLocal::kSpiritStatus] = 0;
                m_resume = CoEffectItemLocal::kMopSpiritMarks;
                if (b.EntryStatusObject(m_user)) return true;
                continue;
            }
            return UseUp();
        case CoEffectItemLocal::kMopSpiritMarks:
            m_resume = CoEffectItemLocal::kCuredMessage;
            b.MessageWait(CoEffectItemLocal::kNoLongerPossessed, 0, NameArg());
            return true;
        case CoEffectItemLocal::kAntidoteDone:
            // The statuses were cleared in the start step, so only the marks and the pose are left
            // to bring up to date.
            m_resume = CoEffectItemLocal::kAntidoteMarks;
            if (b.EntryStatusObject(m_user)) return true;
            continue;
        case CoEffectItemLocal::kAntidoteMarks:
            m_resume = CoEffectItemLocal::kAntidoteStand;
            if (Game::PlayerObject(b, m_user, Game::CoPlayerObject::kOrdinaryPose, 0)) return true;
            continue;
        case CoEffectItemLocal::kAntidoteStand:
            m_resume = CoEffectItemLocal::kCuredMessage;
            b.MessageWait(CoEffectItemLocal::kAntidoteText, 0, NameArg());
            return true;
        case CoEffectItemLocal::kCuredMessage:
            return UseUp();

        // ---- Kind 9: timed statuses ----
        case CoEffectItemLocal::kStatusSequence: {
            // Cannot be null: the start step found this row for the same m_param before it came
            // here.
            const CoEffectItemLocal::TimedStatus& t = *CoEffectItemLocal::FindTimedStatus(m_param);
            // Each pass plays one aura and returns to this same step. A row with four auras
            // therefore waits four times, and one without any falls through at once.
            if (m_index < t.auraCount) {
                m_item.concent(t.auras[std::size_t(m_index++)], self);
                return true;
            }
            // The days are written after the last aura, so the status does not hold while the
            // auras are still playing.
            m_p->status[std::size_t(t.slot)] = t.base == 0 ? CoEffectItemLocal::kSpinBoosterDays : StatusDays(t.base);
            m_message = t.text;
            m_resume = CoEffectItemLocal::kStatusMessage;
            continue;
        }
        case CoEffectItemLocal::kStatusMessage:
            // The end step is shared with the kind 4 scenes, as all that remains is to use up the
            // item.
            m_resume = CoEffectItemLocal::kSequenceUsedUp;
            b.MessageWait(m_message, 0, NameArg());
            return true;

        // ---- Kind 10: Blackmail ----
        case CoEffectItemLocal::kBlackmailAsked: {
            b.WindowCreate(kChoiceSlot, CoEffectItemLocal::kChoiceX, CoEffectItemLocal::kChoiceY, CoEffectItemLocal::kChoiceWidth, CoEffectItemLocal::kRowHeight * unsigned(GetPlayerCount()), 0);
            std::string row = GetText(CoEffectItemLocal::kBlackmailRow);
            // The line break puts the next name on a row of its own. The rows follow the order of
            // m_others, which the answer is later looked up in.
            row += "\n";
            for (int r = 0; r < m_count; ++r) {
                const Param& other = GetPlayerParam(m_others[std::size_t(r)]).p;
                b.WindowTextOutLayout(kChoiceSlot, row, {QXFramework::String_Arg(other.name)}, speed, 0, 0.0f, 0.0f);
                b.WindowAddMark(kChoiceSlot, 0, r * int(CoEffectItemLocal::kRowHeight), int(other.type), &other);
            }
            m_cursor = 0;
            m_resume = CoEffectItemLocal::kBlackmailSynced;
            if (pad.Start(net::AsOnline(self), ResolveCharacterIndex(m_user, false), false)) return true;
            continue;
        }
        case CoEffectItemLocal::kBlackmailSynced: {
            // The menu has one row for each other player, so m_count is both its length and the
            // range of an automatic player's random choice.
            const int slot = b.SelWinAlloc(kChoiceSlot, 1, 1, 10, m_count, 1, 1);
            if (Game::AutoInputFlag != 0)
                Game::GameBehaviour::SetCpuChoice(int(CRandom::Rand() % unsigned(m_count)));
            m_resume = CoEffectItemLocal::kBlackmailAnswered;
            b.CommandKeyWait(slot != 0 ? slot : kChoiceSlot, m_cursor);
            return true;
        }
        case CoEffectItemLocal::kBlackmailAnswered: {
            // The cursor and the code are kept over the closing steps, as in the crystal menu.
            const Game::KeyWaitRecord answer = Game::GetKeyWaitResult();
            m_cursor = answer.cursor;
            m_code = answer.code;
            Game::GameBehaviour::SelWinFree(kChoiceSlot);
            m_resume = CoEffectItemLocal::kBlackmailClosed;
            if (b.WindowDisable(kChoiceSlot, CoEffectItemLocal::kWindowClose)) return true;
            continue;
        }
        case CoEffectItemLocal::kBlackmailClosed:
            m_resume = CoEffectItemLocal::kBlackmailStopped;
            if (pad.Stop(net::AsOnline(self))) return true;
            continue;
        case CoEffectItemLocal::kBlackmailStopped: {
            // The question's message window is still open at this point, so a refusal closes it
            // before the item is kept.
            if (m_code == Game::KeyWaitCode::kCancelled) {
                m_resume = CoEffectItemLocal::kBlackmailNoPass;
                if (b.MessageWindowClose(false)) return true;
                continue;
            }
            // An answer outside the list falls back to the first row, so that m_others is never
            // read beyond its filled part.
            if (m_cursor < 0 || m_cursor >= m_count) m_cursor = 0;
            m_target = m_others[std::size_t(m_cursor)];
            const Param& target = GetPlayerParam(m_target).p;
            m_text[1] = target.name;
            // Half the user's money, rounded down: 501 gives 250. It is taken before the message
            // that names the amount.
            const int amount = m_p->money / 2;
            Game::AddCapped(m_p->money, -std::int64_t(amount), 9, 1);
            m_resume = CoEffectItemLocal::kBlackmailPaid;
            b.MessageWait(CoEffectItemLocal::kBlackmailPaidText, 4, {CoEffectItemLocal::Number(amount), QXFramework::String_Arg(m_text[1])});
            return true;
        }
        case CoEffectItemLocal::kBlackmailNoPass:
            return Keep();
        case CoEffectItemLocal::kBlackmailPaid:
            // Removed from the user before the target receives it, so the item is not held twice
            // during the handover.
            goods.FindGoods(m_user, kGoodsItem, kBlackmail, 1);
            // The target receives it as the acting player, with its own discard choice.
            world.currentPlayer = m_target;
            // The flag for automatic input has to change together with currentPlayer; otherwise
            // the target's prompts would be run under the user's setting.
            Game::UpdateCpuInputFlag(m_target);
            m_resume = CoEffectItemLocal::kBlackmailHandedOver;
            if (GoodsScenes::GetItem(b, m_target, kBlackmail, 0, 0, 0)) return true;
            continue;
        case CoEffectItemLocal::kBlackmailHandedOver:
            // Turn and input flag go back to the user, and the records are fetched again after the
            // handover.
            world.currentPlayer = m_user;
            Fetch();
            Game::UpdateCpuInputFlag(m_user);
            // The item left the user's goods in kBlackmailPaid, so UseUp here would look for
            // another one. resultWord keeps the 1 from the start.
            return Finish();

        // An unknown step ends the chain without touching the goods or resultWord.
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
