/*
 * Opens and runs a visit to a player's village. Create checks the village, the constructor loads
 * its two background maps, and the first step starts the shop coroutine, after which the visit
 * ends. The coroutines started here all receive this object and so share its speaker, message and
 * background state. UpdateFrame keeps the speaker moving through SetSpeakerPose, which looks the
 * animation up by pose and village level. Backgrounds go in order: load, place, adjust. For a
 * computer visitor, CpuChooseAction stores the item slot that CpuPushItemKeys later turns into key
 * presses.
 */
#include "gamework/village/Village.h"

#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/sound/SoundNameTable.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWindow.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/BoardAreas.h"
#include "game/rules/Fighters.h"
#include "gamework/SceneWork.h"
#include "gamework/cpu/CpuWork.h"
#include "gamework/goods/GoodsHelp.h"
#include "gamework/rules/VillageRules.h"
#include "gamework/village/VillageCoCharacterMoveVillage.h"
#include "gamework/village/VillageCoCheckNimotu.h"
#include "gamework/village/VillageCoCheckVillageItem.h"
#include "gamework/village/VillageCoCursorVillage.h"
#include "gamework/village/VillageCoMessageWaitVillage.h"
#include "gamework/village/VillageCoMyVillage.h"
#include "gamework/village/VillageCoMyVillageEvent.h"
#include "gamework/village/VillageCoShopVillage.h"
#include "gamework/village/VillageCoYourVillage.h"
#include "gamework/village/VillageCoYourVillageEvent.h"

#include <cstdio>
#include <cstdlib>

namespace GameWork {

namespace VillageLocal {

constexpr unsigned kMaxOwner = 3;
constexpr int kSpeaker = 0;
constexpr int kSecondSpeaker = 11;
constexpr std::uint32_t kSpeakerFlags = 5390;
constexpr std::uint32_t kSecondFlags = 5389;
// Poses up to this one are shifted by the village level when the table row is chosen; higher poses
// name their row directly.
constexpr int kVisitorPose = 11;
constexpr int kFinished = 3;
// Afterimage i is object 40 - i, so the 20 of them take ids 40 down to 21.
constexpr int kFirstAfterimage = 40;
constexpr int kAfterimages = 20;
constexpr float kClassicScale = 4.0f / 3.0f;

// Null when the object is missing or has no position. The pointer does not own the object, so read
// the coordinates before another object is created under the same id.
QXFramework::Position* PositionOf(const std::shared_ptr<QXFramework::Object>& object) {
    return dynamic_cast<QXFramework::Position*>(object.get());
}

} // namespace VillageLocal

const std::array<Village::Voice, 10> Village::voiceTable{{{0, 153, 18},
                                                          {243, 40, 18},
                                                          {533, 220, 18},
                                                          {853, 180, 18},
                                                          {1128, 229, 18},
                                                          {0, 142, 13},
                                                          {242, 291, 13},
                                                          {623, 286, 13},
                                                          {1009, 267, 13},
                                                          {1371, 79, 13}}};

// Rows 0-11 are four poses for each of the levels 0-2; rows 12-17 are reached by their own number.
// Columns 0, 1 and 2 are rest, idle and talk. A code holds entry * 16 + sequence, and -1 means the
// pose has no such animation.
const std::array<std::array<int, 4>, Village::kPoseRows> Village::poseTable{{{0, 2, 1, 8},
                                                                             {3, -1, -1, -1},
                                                                             {4, -1, -1, -1},
                                                                             {6, -1, 7, -1},
                                                                             {32, 34, 33, -1},
                                                                             {35, -1, -1, -1},
                                                                             {36, -1, -1, -1},
                                                                             {38, -1, 39, -1},
                                                                             {48, -1, 49, -1},
                                                                             {48, -1, -1, -1},
                                                                             {50, -1, 51, -1},
                                                                             {53, -1, 54, -1},
                                                                             {64, 65, 66, -1},
                                                                             {80, 82, 81, -1},
                                                                             {80, 82, 81, -1},
                                                                             {80, 82, 81, -1},
                                                                             {80, -1, 82, 83},
                                                                             {64, -1, -1, -1}}};

// Returns null when no visit can open, so the caller has to test the result. The range check comes
// first because the owner is read with the number as index.
std::shared_ptr<Village> Village::Create(int village) {
    if (village < 0 || village >= Game::kVillageCount) {
        std::fprintf(stderr, "Village: there is no village %d; no visit opens\n", village);
        return nullptr;
    }
    // Only a player's village has a visit; nobody's, the monsters' and the boss's villages are the
    // square dispatch's to deal with.
    const unsigned owner = World().villages[village].owner;
    if (owner > VillageLocal::kMaxOwner) {
        std::fprintf(stderr, "Village: village %d has owner %u, not a player; no visit opens\n", village,
                     owner);
        return nullptr;
    }
    return QXFramework::Behaviour::Create<Village>(village);
}

Village::Village(int village) : villageNo(village) {
    // The background maps take BG entries 2 and 3.
    AddBGs(BGList(2));
    // LoadBackground appends its maps, so the two empty entries have to be there first for the
    // maps to land at 2 and 3.
    LoadBackground(village);
}

bool Village::operator()(Ptr self) {
    switch (m_resume) {
    case kBegin:
        FadeBlack();
        // Set before the shop coroutine is started, so the next run of this step takes the default
        // branch and ends the visit.
        m_resume = kVisited;
        ShopVillage(villageNo);
        return true;
    default:
        (void)self;
        m_resume = kFinished;
        return false;
    }
}

// Follows PlaceNo while it is a valid village number and otherwise falls back to the village the
// visit was opened with, which keeps the index in range.
VILLAGE& Village::Record() const {
    return World().villages[PlaceNo >= 0 && PlaceNo < Game::kVillageCount ? PlaceNo : villageNo];
}

int Village::Acting() {
    return World().currentPlayer;
}

// The number the visitor appears as: a disguised player 2 whose h_no is 0 yields 0. Acting still
// gives the real fighter, so the shown name follows the disguise while the money does not.
int Village::Identity() {
    const int acting = Acting();
    if (!Game::IsPlayerFighter(acting)) return acting;
    const PlayerParam& player = GetPlayerParam(acting);
    return (player.flg & VillageRules::kDisguised) ? int(player.h_no) : acting;
}

// ---- Starters ----

void Village::ShopVillage(int village) {
    // Like the starters below, this only puts the coroutine on the stack and returns; the caller
    // has to yield for it to run.
    StartCo(MakeCo<CoShopVillage>(*this, village));
}
void Village::MyVillage() {
    StartCo(MakeCo<CoMyVillage>(*this));
}
void Village::MyVillageEvent() {
    StartCo(MakeCo<CoMyVillageEvent>(*this));
}
void Village::YourVillage() {
    StartCo(MakeCo<CoYourVillage>(*this));
}
void Village::YourVillageEvent() {
    StartCo(MakeCo<CoYourVillageEvent>(*this));
}
void Village::MessageWaitVillage(TextID text, unsigned flags, int voice) {
    StartCo(MakeCo<CoMessageWaitVillage>(*this, text, flags, voice));
}
void Village::CursorVillage(int index, int count, int x0, int x1, int x2, int x3, int x4) {
    StartCo(MakeCo<CoCursorVillage>(*this, index, count, std::array<int, 5>{x0, x1, x2, x3, x4}));
}
void Village::CharacterMoveVillage(int id, int targetX, int step) {
    StartCo(MakeCo<CoCharacterMoveVillage>(*this, id, targetX, step));
}
void Village::CheckNimotu() {
    StartCo(MakeCo<CoCheckNimotu>(*this));
}
void Village::CheckVillageItem(int item, int quiet) {
    StartCo(MakeCo<CoCheckVillageItem>(*this, item, quiet));
}

bool Village::MoneyDisplayVillage() {
    constexpr int kMoneyWindow = 7;
    constexpr TextID kMoneyText = 4670;
    WindowClear(kMoneyWindow);
    const auto [player, param] = Game::GetFighterParams(Acting());
    (void)player;
    // A fighter without a record shows 0.
    return WindowTextOutIdLayout(kMoneyWindow, kMoneyText,
                                 {QXFramework::String_Arg::FromNumber(param ? param->money : 0)},
                                 GetMessageSpeed(), 0, 0.0f, 0.0f);
}

// ---- Speaker ----

void Village::SetNameArg() {
    const int who = Identity();
    const auto [player, param] = Game::GetFighterParams(who);
    (void)player;
    // Messages that use argument 0 need this call first; a fighter without a record leaves an
    // empty name.
    messageArgs[0] = QXFramework::String_Arg(param ? std::string(param->name) : std::string());
}

void Village::SetSpeakerPose(int column) {
    using namespace VillageLocal;
    const int pose = SpeakerPose;
    // Pose 2 at level 1 gives row 6, whose column 0 holds code 36.
    const int row = pose <= kVisitorPose ? pose + 4 * int(Record().lv) : pose;
    if (row < 0 || row >= kPoseRows || column < 0 || column > 3) return;
    const int code = poseTable[std::size_t(row)][std::size_t(column)];
    // Without an animation for this column the present sprite stays, so a pose with no talk column
    // simply keeps resting.
    if (code == -1) return;
    // The new sprite takes the place of the old one, so a speaker that has moved does not jump
    // back to speakerX and speakerY; those serve only when there is no old sprite.
    const auto* old = PositionOf(GetObject(kSpeaker));
    const int x = old ? old->GetX() : speakerX;
    const int y = old ? old->GetY() : speakerY;
    // Code 36 gives entry offset 2 and sequence 4. Poses above 11 lie two entries further on: code
    // 64 of pose 12 gives offset 6, sequence 0.
    const int entry = SceneAnimeBase + code / 16 + (pose > kVisitorPose ? 2 : 0);
    CreateSpriteObjectAt(kSpeaker, entry, code % 16, x, y, kSpeakerFlags);
    if (pose == 12) {
        // The second sprite is created only when absent or hidden, so a change of the speaker's
        // column does not restart its animation.
        const auto second = GetObject(kSecondSpeaker);
        if (!second || second->GetVisible() == 0)
            CreateSpriteObjectAt(kSecondSpeaker, SceneAnimeBase + 6, 4, x, y, kSecondFlags);
    }
}

// A missing object counts as not done. The constant is qualified because the plain name would mean
// the resume state that operator() uses.
bool Village::IsSequenceDone(int id) const {
    const auto object = GetObject(id);
    return object && object->GetVisible() == VillageLocal::kFinished;
}

void Village::UpdateFrame() {
    using namespace VillageLocal;
    // Read once for the talk check; the later checks ask again, because SetSpeakerPose may by then
    // have put a new sprite under the same id.
    const bool speakerDone = IsSequenceDone(kSpeaker);
    // Talk while a message types, rest at its wait points.
    if (const auto window = Game::MessageWindow()) {
        const bool atWait = window->GetState() != Window::CWindowMessage::Busy;
        // State 0 keeps the speaker from talking, and nothing in this function leaves it. In
        // states 1 and 2 the talk animation is started again each time it runs out while text is
        // being typed.
        if (!atWait && speakerDone && SpeakerTalkState != 0) {
            SpeakerTalkState = 1;
            SetSpeakerPose(2);
        } else if (atWait && SpeakerTalkState == 1) {
            SpeakerTalkState = 2;
            SetSpeakerPose(0);
        }
    }
    // Idle decoration: C rand() only.
    if (IsSequenceDone(kSpeaker) && std::rand() % 128 == 0 && SpeakerTalkState != 1) SetSpeakerPose(1);
    // Plays over the speaker as a second object, leaving the speaker's own sprite alone. rand() is
    // drawn before the talk state is tested, so swapping the conditions would change the numbers
    // later draws get.
    if (SpeakerPose == 0 && IsSequenceDone(kSpeaker) && Record().lv == 0 && std::rand() % 128 == 0 &&
        SpeakerTalkState != 1) {
        const auto* speaker = PositionOf(GetObject(kSpeaker));
        CreateSpriteObjectAt(kSecondSpeaker, SceneAnimeBase, 8, speaker ? speaker->GetX() : speakerX,
                             speaker ? speaker->GetY() : speakerY, 269);
    }
    // Replaces the speaker's own sprite with sequence 3 of entry 7, which is code 83 in column 3
    // of row 16.
    if (SpeakerPose == 16 && IsSequenceDone(kSpeaker) && std::rand() % 64 == 0 && SpeakerTalkState != 1) {
        const auto* speaker = PositionOf(GetObject(kSpeaker));
        CreateSpriteObjectAt(kSpeaker, SceneAnimeBase + 7, 3, speaker ? speaker->GetX() : speakerX,
                             speaker ? speaker->GetY() : speakerY, 1294);
    }
    // Waits for the second sprite's sequence, not the speaker's, and then replaces that sprite at
    // the speaker's position.
    if (SpeakerPose == 12 && IsSequenceDone(kSecondSpeaker) && std::rand() % 180 == 0 &&
        SpeakerTalkState != 1) {
        const auto* speaker = PositionOf(GetObject(kSpeaker));
        CreateSpriteObjectAt(kSecondSpeaker, SceneAnimeBase + 6, 3, speaker ? speaker->GetX() : speakerX,
                             speaker ? speaker->GetY() : speakerY, 1293);
    }
    // Comes after the random animations, since restarting the rest pose earlier would replace the
    // finished sprite they test for. State 1 is left to the talk check above.
    if (IsSequenceDone(kSpeaker) && (SpeakerTalkState == 0 || SpeakerTalkState == 2)) SetSpeakerPose(0);
    // The item list's descriptions.
    const Game::MenuWork& work = Game::MenuWork::Get();
    if (work.inputState == Game::MenuWork::kInputUseList)
        GoodsHelp::DispGoodsHelp(*this, work.window[1], 2, work.column);
    Game::CpuKeyUpdate();
    for (int i = 0; i < kAfterimages; ++i) {
        // Counts down before testing, so a timer set to 3 hides its object on the third frame. A
        // timer at 0 hides it again every frame, so showing an afterimage requires setting its
        // timer too.
        if (afterimageTimers[std::size_t(i)] != 0) --afterimageTimers[std::size_t(i)];
        if (afterimageTimers[std::size_t(i)] == 0)
            if (const auto trail = GetObject(kFirstAfterimage - i)) trail->SetVisible(0);
    }
}

// ---- Background ----

void Village::LoadBackground(int village) {
    const VILLAGE& record = World().villages[village];
    const int n = VillageRules::BackgroundNo(village, int(record.lv), World().turn.season);
    // On a reload the old pair is removed, so the new maps land at 2 and 3 again. During
    // construction only two entries exist and nothing is removed.
    if (GetBGs().size() >= 3) EraseBGs(2, 2);
    char name[32];
    PathList paths;
    for (const char* part : {"_00.mpd", "_01.mpd"}) {
        // Background 5 gives VLBG05_00.mpd for entry 2 and VLBG05_01.mpd for entry 3.
        std::snprintf(name, sizeof name, "VLBG%02d%s", n, part);
        paths.push_back(ResourcePath("/Event/VLBG/", name, true, false));
    }
    const std::size_t first = GetBGs().size();
    LoadBGs(paths);
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (first + i >= GetBGs().size() || !GetBGs()[first + i]) {
            std::fprintf(stderr, "Village: background %s cannot be read; the visit ends\n", paths[i].c_str());
            filesMissing = true;
        }
    backgroundNo = n;
}

// The object ids match the map entries; AdjustBackground finds the near map as 2 and the far map
// as 3.
void Village::PlaceBackground() {
    CreateBGObjectAt(2, 2, 0, 24, 26);
    CreateBGObjectAt(3, 3, 0, 24, 31);
}

void Village::AdjustBackground() {
    using namespace VillageLocal;
    // Only backgrounds 4-7 are adjusted. This needs backgroundNo from LoadBackground and the
    // objects from PlaceBackground; an object that is not there is skipped.
    if (backgroundNo < 4 || backgroundNo > 7) return;
    const bool classic = EstInstance().GetIllustEffect() == Est::IllustClassic;
    auto* far = dynamic_cast<QXFramework::BGObject*>(GetBGObject(3).get());
    if (far) {
        if (classic) far->SetScale(kClassicScale, kClassicScale);
        far->Move(53, 60);
    }
    if (!classic)
        if (auto* near = dynamic_cast<QXFramework::BGObject*>(GetBGObject(2).get())) near->SetPosition(0, 0);
}

std::kstring Village::NpcResourcePath(std::string_view name) {
    return ResourcePath("/Field/Npc/", name, true, false);
}

// The sound number is the position of the name in the table, the first one if it occurs twice, or
// -1 if it is unknown.
int Village::SoundNo(std::string_view name) {
    const auto& names = SoundNameTable::SE();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return int(i);
    return -1;
}

// Gives 0 for the three listed items and -1 for others. A nonzero status[7], the value
// CpuChooseAction passes on as sealed, turns them all down.
int Village::QuietItemCheck(int item) {
    const Param* param = Game::GetFighterParams(Acting()).second;
    if (param && param->status[7] != 0) return -1;
    return item == VillageRules::kCharmPotion || item == VillageRules::kGagGift ||
                   item == VillageRules::kHoneytrap
               ? 0
               : -1;
}

// ---- Computer players ----

void Village::CpuChooseAction() {
    const int acting = Acting();
    const auto [player, param] = Game::GetFighterParams(acting);
    if (!player || !param) {
        Game::CpuAnswerNo = 1;
        return;
    }
    const VILLAGE& record = Record();
    // The rule decides from this view alone, so a new factor in the decision has to be copied in
    // here as well.
    VillageRules::CpuVisitorView view;
    view.status28 = param->status[28];
    view.sealed = param->status[7];
    view.lv = int(record.lv);
    view.items = player->item;
    view.itemCount = player->n_item;
    view.rank = player->rank;
    view.playerCount = GetPlayerCount();
    view.money = param->money;
    view.total = record.total;
    view.week = World().turn.week;
    const VillageRules::CpuVisitorChoice choice = VillageRules::CpuChooseAction(view);
    // A negative slot means no item was chosen and leaves the earlier useItemIndex in place.
    if (choice.itemSlot >= 0) CpuWorkBlock.useItemIndex = choice.itemSlot;
    Game::CpuAnswerNo = choice.choice;
}

// Relies on the slot stored by CpuChooseAction, queues its key presses in the order the rule gives
// them, and then resets the answer to 0.
void Village::CpuPushItemKeys() {
    for (const auto& [button, frames] : VillageRules::CpuItemKeys(CpuWorkBlock.useItemIndex))
        Game::CpuKeyPush(button, frames);
    Game::CpuAnswerNo = 0;
}

} // namespace GameWork
