/*
 * Plays a meeting whose course hangs on the player's grudgeLv: at 0 a plea, a choice and perhaps a
 * timing game, otherwise a revenge visit that applies a list of curses. Steps is a resumable state
 * machine that moves step on before it starts a wait. The choice sets the targets in cells;
 * TestCell uses them up and counts hits through HitTarget; hits and choice together then decide
 * the beaten pose and the level put on the blamed player. While the game runs, Steps advances
 * cursor and GameWindowFrame, hung on the game window, draws it.
 */
#include "event/character/Event_28.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/MagicTable.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Event {

namespace Event_28Local {

// Resume points of Steps. The order of the values carries no meaning beyond kStart being first:
// the cases name their successors, and the branches jump between groups.
enum Step : int {
    kStart = 0,
    // First meeting: the entrance and the plea.
    kEntrance,
    kEntranceFade,
    kEntranceWait,
    kGreeting,
    kPlea,
    // The choice.
    kChoiceOpen,
    kChoiceTyped,
    kChoicePad,
    kChoiceWait,
    kChoiceClosed,
    kChoiceReleased,
    // No bullying.
    kSpare,
    kGiftDraw,
    kGiftGoods,
    // The timing game.
    kGameStart,
    kGamePlateClosed,
    kGameRow,
    kGameOpened,
    kGameWait,
    kGamePad,
    kRun,
    kRunSync,
    kRunOver,
    kRunReleased,
    kRunClosed,
    kFool,
    kFoolEnd,
    // Hits: the anger and the blame.
    kAnger,
    kAngerWait,
    kDarkened,
    kLightened,
    kAngerLine,
    kBlameOpen,
    kBlamePad,
    kBlameWait,
    kBlameClosed,
    kBlameLine,
    kBlameDeserts,
    kBlameEnd,
    // The revenge visit.
    kRevenge,
    kRevengeDark,
    kRevengeWait,
    kRevengeFound,
    kRevengeFlash,
    kCurse,
    kEnd,
};

constexpr int kSceneY = 24;
constexpr int kDarkLayer = 2, kDarkLayerY = -40;
constexpr std::uint32_t kBackBGFlags = 17, kFrontBGFlags = 30;
constexpr std::uint32_t kCharaFlags = 0x0c, kFaceFlags = 0x0b;
constexpr std::uint32_t kEntranceFlags = 272, kLoopFlags = 16, kOnceFlags = 1024;
// Sequences of the sprite sheet. From kFirstPose the beaten poses count upward with the hits, and
// from kFirstReaction there are four reactions, 10 to 13, that HitTarget picks from.
constexpr int kTalkSequence = 0, kLayerBefore = 1, kSilentSequence = 2, kTalkVariation = 3, kLayerDuring = 4,
              kFirstPose = 5, kFirstReaction = 10, kAngrySequence = 14;
// The GetVisible value of a sprite whose one-shot sequence has run out.
constexpr int kPlayedOut = 3;

constexpr int kPlateChars = 10;
constexpr TextID kPlate = 1945, kMoan = 1955, kPleaText = 1919, kChoiceRows = 1923, kSaved = 1920,
                 kForYou = 1932, kReceived = 1931, kFoolText = 1921, kThisGrudge = 1956, kBlameAll = 1930,
                 kBlameRow = 1942, kDeserts = 1948, kFound = 1943, kUnfulfilled = 1957, kStartEnd = 1952,
                 kTargetCell = 1951, kEmptyCell = 1929;
constexpr unsigned kSystemLine = 3;
constexpr int kGoodsFlags = 129;

constexpr int kChoiceSlot = 5, kGameSlot = 2, kPlateSlot = 4;
constexpr int kChoiceX = 808, kChoiceY = 168;
constexpr unsigned kChoiceHeight = 240, kBlameWidth = 288, kRowHeight = 48;
constexpr int kGameY = 528;
constexpr unsigned kGameHeight = 144;
constexpr int kPictureY = 24, kPictureSize = 48;
constexpr int kCursorSheetX = 808, kCursorSheetY = 256, kTargetSheetX = 796, kTargetSheetY = 320,
              kPictureRow = 4, kHitRow = 0;
// The cursor passes 432 steps, from -24 to 407, and the 384 from 0 to 383 lie on the cells. The 24
// on either side give a run-in and a run-out.
constexpr int kCursorStart = -24, kCursorEnd = 408, kLastTestedStep = 383;
constexpr int kFlashFrames = 6;

constexpr int kEntranceSE = 0, kMissSE = 56, kHitSE = 115, kAngerSE = 155, kCurseSE = 50;
constexpr std::uint32_t kSEFade = 5;
constexpr int kAngerBGM = 24;
constexpr int kVoice1 = 0, kVoice2 = 221, kVoiceGroup = 14;
constexpr int kDark = -200, kDarkPriority = 10;

bool Japanese(int language = CurrentLanguage) {
    return language == 0;
}
bool Chinese(int language = CurrentLanguage) {
    return language == 2 || language == 3;
}
// The language whose places the timing game's row takes: English where its "Start ... End" line is
// the English one.
int RowLanguage() {
    return LayoutLanguage(kStartEnd, CurrentLanguage);
}

// Colour words: alpha in the top byte, then blue, green and red.
constexpr std::uint32_t Grey(std::uint32_t level) {
    // The level must stay within 0 to 255, as a larger one would spill into the next channel.
    // Grey(8) gives 0xFF080808.
    return 0xFF000000u | (level << 16) | (level << 8) | level;
}

// Null when there is no object under the id or it is of another kind, so callers test the result.
QXFramework::S2DObject* Sprite(const QXFramework::Behaviour& b, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(b.GetObject(id).get());
}

} // namespace Event_28Local

std::shared_ptr<EventBehaviour> Event_28::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_28>(eventNo, bgNo);
}

Event_28::Event_28(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_22.spranm", "N_N_00.mpd") {}

// skipButtonSet is true only from kGameRow to kRunClosed, so after a run that got past the game
// this does nothing.
Event_28::~Event_28() {
    // A script cut short during the timing game leaves the face buttons as fast-forward again.
    if (skipButtonSet && (Game::GameFlags & Game::Flag::kSkipButtonMode) != 0) Game::SetSkipButtonMode(true);
}

void Event_28::CreateSceneBG() {
    CreateBGObjectAt(kBackBG, 0, 0, Event_28Local::kSceneY, Event_28Local::kBackBGFlags);
}

// A new sequence means a new sprite under the same id. The old position is carried over so that
// the figure doesn't jump when its pose changes. With no old sprite it starts at 0, 0, which is
// why the entrance and the revenge visit set the position themselves.
void Event_28::MakeSprite(int id, int sequence, std::uint32_t flags) {
    int x = 0, y = 0;
    if (const auto* old = Event_28Local::Sprite(*this, id)) {
        x = old->GetX();
        y = old->GetY();
    }
    CreateSpriteObjectAt(id, 0, sequence, x, y, flags);
}

// Callers pass just the way of playing (entrance, loop or once); the figure's own flags are added
// here, and DispCharaFace does the same for the second layer.
void Event_28::DispChara(int sequence, std::uint32_t flags) {
    MakeSprite(kGrudgeSprite, sequence, flags | Event_28Local::kCharaFlags);
}

void Event_28::DispCharaFace(int sequence, std::uint32_t flags) {
    MakeSprite(kLayerSprite, sequence, flags | Event_28Local::kFaceFlags);
}

void Event_28::TintFigures(std::uint32_t colour) {
    for (int id : {kGrudgeSprite, kLayerSprite})
        if (auto* sprite = Event_28Local::Sprite(*this, id)) sprite->SetColor(colour);
}

// Lays down the computer's answer before CommandKeyWait opens the question, and does nothing for a
// human. Question 0 is the bullying choice; any other value asks for a row of blameList, so that
// list must be filled first.
void Event_28::CpuChoice(int question) {
    if (!ActingIsComputer()) return;
    const GrudgeDraws draws = GameGrudgeDraws();
    Game::GameBehaviour::SetCpuChoice(question == 0
                                          ? GrudgeCpuBullying(draws)
                                          : GrudgeCpuBlameRow(static_cast<int>(blameList.size()), draws));
}

// Also false when the sprite doesn't exist, so callers need no test of their own.
bool Event_28::SpritePlayedOut(int id) const {
    const auto sprite = GetObject(id);
    return sprite && sprite->GetVisible() == Event_28Local::kPlayedOut;
}

// The shift makes the pose advance once in 2^choice hits: with choice 0, three hits give 3 + 5 =
// sequence 8, while with choice 2 it takes twelve hits to get there. The second layer is made anew
// as well, which brings it back after HitTarget has hidden it.
void Event_28::ShowBeatenPose() {
    DispChara((hits >> choice) + Event_28Local::kFirstPose, Event_28Local::kLoopFlags);
    DispCharaFace(Event_28Local::kLayerDuring, Event_28Local::kLoopFlags);
}

// gameState turns 1 when the timing game's row is built. From then on this hook and ShowStillPose
// leave the figure alone, so later lines don't overwrite the beaten or angry pose.
void Event_28::ShowTalkingPose() {
    if (gameState == 0) DispChara(Event_28Local::kTalkSequence, Event_28Local::kOnceFlags);
}

void Event_28::ShowStillPose() {
    if (gameState == 0) DispChara(Event_28Local::kSilentSequence, Event_28Local::kLoopFlags);
}

// Sequences that play once are followed up here. Before the game a finished talk sequence is
// started again, with a chance of 1 in 32 for the variation; once gameState is 1, a finished hit
// reaction gives way to the beaten pose.
void Event_28::IdleEffects() {
    if (waitMode == 0) return;
    if (gameState == 0) {
        // While it talks, the mouth again or now and then its variation.
        if (waitMode == 2 && SpritePlayedOut(kGrudgeSprite))
            DispChara(std::rand() % 32 != 0 ? Event_28Local::kTalkSequence : Event_28Local::kTalkVariation,
                      Event_28Local::kOnceFlags);
        return;
    }
    // After a hit reaction the beaten pose comes back.
    if (SpritePlayedOut(kGrudgeSprite)) ShowBeatenPose();
}

// Shows a hit and counts it; TestCell marks the cell as done. The cell must be a target, since an
// empty one has no picture of its own to recolour. The second layer is hidden for the length of
// the reaction, and the picture keeps its hit colours until GameWindowFrame has counted flashTimer
// down from 6.
void Event_28::HitTarget(int cell) {
    Cell& target = cells[static_cast<std::size_t>(cell)];
    QXFramework::PlaySE(Event_28Local::kHitSE);
    DispChara(Event_28Local::kFirstReaction + static_cast<int>(CRandom::Rand() % 4),
              Event_28Local::kOnceFlags);
    if (auto layer = GetObject(kLayerSprite)) layer->SetVisible(0);
    FlashSet({{255, 0, 0}, {0, 0, 0}, 0, Event_28Local::kFlashFrames});
    target.flashTimer = Event_28Local::kFlashFrames;
    QXFramework::Behaviour::WinObj::SetPaletteRow(target.picture, Event_28Local::kHitRow);
    ++hits;
}

// Ends the hit colours and places the cursor picture from the current step. Integer division makes
// the picture move in threes: with margin 48, steps 0, 1, 2 and 3 give 150, 150, 153 and 156. Over
// 24 steps it moves 48, the width of one cell.
void Event_28::GameWindowFrame() {
    for (Cell& cell : cells) {
        if (cell.flashTimer <= 0) continue;
        if (--cell.flashTimer == 0)
            QXFramework::Behaviour::WinObj::SetPaletteRow(cell.picture, Event_28Local::kPictureRow);
    }
    const int language = Event_28Local::RowLanguage();
    const int margin = Event_28Local::Japanese(language) ? 0 : Event_28Local::Chinese(language) ? 16 : 48;
    QXFramework::Behaviour::WinObj::SetPosition(cursorObject, 3 * (margin + 2 + 2 * cursor / 3),
                                                Event_28Local::kPictureY);
}

// Judges the buttons for the cell under the cursor. The cast to unsigned lets one comparison
// reject both sides: -24 becomes 65512, which is above 383 just as 384 is.
void Event_28::TestCell() {
    // The first and last 24 steps lie outside the row.
    if (static_cast<std::uint16_t>(cursor) > Event_28Local::kLastTestedStep) return;
    const int at = cursor / kGrudgeCellSteps;
    Cell& cell = cells[static_cast<std::size_t>(at)];
    // A cell takes one press, right or wrong. After that it is passed over until the cursor has
    // left it.
    if (cell.kind == kGrudgeCellDone) return;
    // A human's buttons are read as triggers, after pad.SyncInput has finished for this step. The
    // computer's are made from the cell's kind and its previous buttons, which is why the value is
    // kept in a member.
    buttons = ActingIsComputer() ? GrudgeCpuButtons(static_cast<int>(playerParam->com), cell.kind, buttons,
                                                    GameGrudgeDraws())
                                 : GamepadInstance().GetTriggerMerged();
    // No press leaves the cell open, so a later step over the same cell can still score.
    switch (GrudgeTestPress(buttons, cell.kind)) {
    case GrudgePress::Hit:
        HitTarget(at);
        cell.kind = kGrudgeCellDone;
        break;
    case GrudgePress::Miss:
        QXFramework::PlaySE(Event_28Local::kMissSE);
        cell.kind = kGrudgeCellDone;
        break;
    case GrudgePress::None:
        break;
    }
}

bool Event_28::Steps(const QXFramework::Behaviour::Ptr& self) {
    using namespace Event_28Local;
    net::SyncGamepad& pad = net::SyncGamepadInstance();
    const int acting = GameWork::World().currentPlayer;
    for (;;) {
        switch (step) {
        case kStart:
            // The Grudge haunts players only: an enemy on the square meets nobody.
            if (playerParam == nullptr || param == nullptr) return false;
            // Level 0 means the player carries no grudge yet. Any other level skips the plea and
            // goes straight to the revenge.
            step = playerParam->grudgeLv == 0 ? kEntrance : kRevenge;
            continue;

        // ---- First meeting ----
        case kEntrance:
            QXFramework::PlaySE(kEntranceSE);
            CreateBGObjectAt(kFrontBG, 1, 0, kSceneY, kFrontBGFlags);
            SetupEventBG();
            DispChara(kTalkSequence, kEntranceFlags);
            DispCharaFace(kLayerBefore, kEntranceFlags);
            // The sprites have just been made for the first time and stand at 0, 0; from here on
            // MakeSprite carries this position along.
            for (int id : {kGrudgeSprite, kLayerSprite})
                if (auto* sprite = Sprite(*this, id)) sprite->SetPosition(0, kSceneY);
            fadeStep = 1;
            TintFigures(Grey(8));
            step = kEntranceFade;
            return true;
        case kEntranceFade:
            // The grey runs 8, 16 up to 248 for the steps 1 to 31. Step 32 would give 256 and
            // overflow the channel, so the last value is set to 255 by itself.
            if (++fadeStep <= 31) {
                TintFigures(Grey(8u * static_cast<std::uint32_t>(fadeStep)));
                return true;
            }
            TintFigures(Grey(255));
            DispChara(kTalkSequence, kLoopFlags);
            DispCharaFace(kLayerBefore, kLoopFlags);
            StartFrameWait(2);
            step = kEntranceWait;
            continue;
        case kEntranceWait:
            if (FrameWait()) return true;
            OpenNameWindow(kPlateChars, kPlate);
            QXFramework::PlayVoiceByKey(kVoice1, kVoice2, kVoiceGroup);
            DispChara(kSilentSequence, kLoopFlags);
            step = kGreeting;
            if (MsgWait(kMoan, 1, 3)) return true;
            continue;
        case kGreeting:
            step = kChoiceOpen;
            if (MsgWait(kPleaText, 0, 3)) return true;
            continue;

        // ---- The choice ----
        case kChoiceOpen:
            DispChara(kTalkSequence, kOnceFlags);
            // Mode 2 makes IdleEffects start the talk sequence again whenever it has played out;
            // the call above plays it just once.
            SetWaitMode(2);
            // The yes/no-open flag keeps the talking animation going while the choice is open.
            SetWaitMode2(1);
            WindowCreate(kChoiceSlot, kChoiceX, kChoiceY, Japanese() ? 288u : 336u, kChoiceHeight, 0);
            step = kChoiceTyped;
            if (WindowTextOutStringId(kChoiceSlot, kChoiceRows, GetMessageSpeed(), 0, 0.0f, 0.0f))
                return true;
            continue;
        case kChoiceTyped:
            WindowEnable(kChoiceSlot, 0x8000);
            step = kChoicePad;
            // Reading keys is bracketed: the choice, the game and the blame each call pad.Start
            // before the first key and pad.Stop after their window has closed. A new way out of
            // one of these stretches must pass through its Stop as well.
            if (pad.Start(net::AsOnline(self), GameWork::ResolveCharacterIndex(acting, false), false))
                return true;
            continue;
        case kChoicePad:
            selection = SelWinAlloc(kChoiceSlot, 1, 1, Japanese() ? 10 : 12, 4, 0, 0);
            // Comes after the selection has been made and before the wait, so that the computer's
            // answer is in place when the question opens.
            CpuChoice(0);
            cursorIndex = 0;
            step = kChoiceWait;
            if (CommandKeyWait(selection, 0)) return true;
            continue;
        case kChoiceWait: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            // The clamp keeps the row within 0 to kGrudgeNoBullying, the values that the rest of
            // the scene expects in choice.
            cursorIndex = static_cast<std::int16_t>(std::clamp(result.cursor, 0, kGrudgeNoBullying));
            decided = result.code == Game::KeyWaitCode::kDecided;
            // Only a decision counts: anything else asks again where the cursor was.
            if (!decided && CommandKeyWait(selection, cursorIndex)) return true;
            choice = cursorIndex;
            // Runs once for each selection made in kChoicePad: a repeated question returns above
            // and keeps using the same one.
            SelWinFree(selection);
            step = kChoiceClosed;
            if (WindowDisable(kChoiceSlot, 0x4000)) return true;
            continue;
        }
        case kChoiceClosed:
            SetWaitMode2(0);
            step = kChoiceReleased;
            if (pad.Stop(net::AsOnline(self))) return true;
            continue;
        case kChoiceReleased:
            step = choice == kGrudgeNoBullying ? kSpare : kGameStart;
            continue;

        // ---- No bullying ----
        case kSpare:
            DispChara(kSilentSequence, kLoopFlags);
            // One draw decides between the two endings. Without a gift the thanks are the last
            // line and the scene ends at kEnd.
            if (!GrudgeGivesGift(CRandom::Rand())) {
                step = kEnd;
                if (MsgWait(kSaved, 1, 3)) return true;
                continue;
            }
            step = kGiftDraw;
            if (MsgWait(kForYou, 1, 3)) return true;
            continue;
        case kGiftDraw: {
            // Drawn once and stored, because kGiftGoods runs in a later step and must hand over
            // what the message named. giftMagic tells which of the two tables the id belongs to.
            const GrudgeGift drawn = DrawGrudgeGift(GameGrudgeDraws());
            gift = drawn.id;
            giftMagic = drawn.magic;
            level = static_cast<std::int16_t>(gift);
            const TextID name = giftMagic ? GameWork::MagicTable[static_cast<std::size_t>(gift)].name
                                          : GameWork::ItemTable[static_cast<std::size_t>(gift)].name;
            step = kGiftGoods;
            if (MessageWait(kReceived, kSystemLine, {QXFramework::String_Arg(name, std::string())}))
                return true;
            continue;
        }
        case kGiftGoods: {
            step = kEnd;
            const bool pushed = giftMagic
                                    ? GameWork::GoodsScenes::GetMagic(*this, acting, gift, 0, 0, kGoodsFlags)
                                    : GameWork::GoodsScenes::GetItem(*this, acting, gift, 0, 0, kGoodsFlags);
            if (pushed) return true;
            continue;
        }

        // ---- The timing game ----
        case kGameStart:
            wanted = static_cast<std::int16_t>(GrudgeWanted(choice));
            // The name plate and the message window are closed one after the other before the game
            // window is made, each in a step of its own because each closing may wait.
            step = kGamePlateClosed;
            if (WindowDisable(kPlateSlot, 0x8003)) return true;
            continue;
        case kGamePlateClosed:
            step = kGameRow;
            if (MessageWindowClose(false)) return true;
            continue;
        case kGameRow: {
            // Set before the first beaten pose is shown. From here the talking hooks leave the
            // figure alone, and IdleEffects returns to the beaten pose after a reaction.
            gameState = 1;
            DispChara(kFirstPose, kLoopFlags);
            DispCharaFace(kLayerDuring, kLoopFlags);
            SetWaitMode2(1);
            GrudgeRow row{};
            // The targets are placed in a local row and then copied into cells, which TestCell
            // alters as the game goes on. A kind of 0 is an empty cell.
            placed = static_cast<std::int16_t>(PlaceGrudgeTargets(row, choice, GameGrudgeDraws()));
            for (std::size_t c = 0; c < cells.size(); ++c)
                cells[c].kind = row[c];
            const int language = RowLanguage();
            // Position and width change together so that the window keeps its centre at 640: 184 +
            // 912/2, 136 + 1008/2 and 112 + 1056/2 all come to 640.
            const int x = Japanese(language) ? 184 : Chinese(language) ? 136 : 112;
            const unsigned width = Japanese(language) ? 912u : Chinese(language) ? 1008u : 1056u;
            WindowCreate(kGameSlot, x, kGameY, width, kGameHeight, 0);
            // Starts one picture width beyond the left edge, until GameWindowFrame gives it its
            // first place.
            cursorObject = WindowAddObject(kGameSlot, -kPictureSize, kPictureY, kPictureSize, kPictureSize,
                                           kCursorSheetX, kCursorSheetY, kPictureRow);
            // The row's marks follow "Start" on the same line, one 48-pixel cell each, each set at its
            // own cell (two pen steps of 24) so that it stands where the cell's picture stands, also
            // in a proportional font, whose dot is narrower than its cell: there the dot stands in the
            // cell's middle.
            std::string text = GetText(kStartEnd);
            // The row's offset in pen steps of 24. Cell 3 with b = 8 has pen 8 + 6 = 14, and its
            // picture stands at 24 * 8 + 48 * 3 = 336, which is 14 * 24 again. Text and picture
            // agree only while both use this b.
            const int b = Japanese(language) ? 2 : Chinese(language) ? 4 : 8;
            const bool proportional = !Japanese(language) && !Chinese(language);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                Cell& cell = cells[c];
                const int pen = b + 2 * static_cast<int>(c);
                if (cell.kind == 0) {
                    text += "%" + std::to_string(proportional ? pen + 1 : pen) + "x";
                    text += GetText(kEmptyCell);
                    continue;
                }
                text += "%" + std::to_string(pen) + "x";
                text += GetText(kTargetCell);
                // The handle is kept in the cell, since HitTarget and GameWindowFrame change the
                // colours of the picture through it. The kind picks the picture on the sheet, 4
                // further along for each: kind 1 starts at 800.
                cell.picture = WindowAddObject(kGameSlot, 24 * b + kPictureSize * static_cast<int>(c),
                                               kPictureY, kPictureSize, kPictureSize,
                                               kTargetSheetX + 4 * cell.kind, kTargetSheetY, kPictureRow);
            }
            WindowTextOutString(kGameSlot, text, GetMessageSpeed(), 0, 0.0f, 0.0f);
            // The face buttons are the game's own: they must not count as fast-forward.
            Game::SetSkipButtonMode(false);
            // Tells the destructor that the mode has to be put back if the script ends before
            // kRunClosed.
            skipButtonSet = true;
            // Set before the window function is installed, so that its first call already finds
            // the starting step.
            cursor = kCursorStart;
            // The function captures nothing and finds the event through the owner passed to it,
            // doing nothing if that is of another class. kRunClosed takes it off again.
            WindowSetFunc(
                kGameSlot,
                [](QXFramework::Behaviour::Ptr owner) {
                    if (auto* event = dynamic_cast<Event_28*>(owner.get())) event->GameWindowFrame();
                },
                1);
            step = kGameOpened;
            if (WindowEnable(kGameSlot, 0x8000)) return true;
            continue;
        }
        case kGameOpened:
            StartFrameWait(60);
            step = kGameWait;
            continue;
        case kGameWait:
            if (FrameWait()) return true;
            // Counting starts here, after the opening wait and before the first cell can be
            // tested.
            hits = 0;
            step = kGamePad;
            if (pad.Start(net::AsOnline(self), GameWork::ResolveCharacterIndex(acting, false), true))
                return true;
            continue;
        // The first pass and the later ones share this check. It gives up the frame before every
        // cursor step, so the 432 steps take at least as many passes.
        case kGamePad:
        case kRun:
            if (cursor >= kCursorEnd) {
                step = kRunOver;
                continue;
            }
            step = kRunSync;
            return true;
        case kRunSync:
            // The cursor stands still until the input of this step has arrived. No step is left
            // untested, even when the wait is long.
            if (pad.SyncInput()) return true;
            // Tested before the cursor moves on, so that the press is judged at the step that was
            // current when the frame was given up.
            TestCell();
            ++cursor;
            step = kRun;
            continue;
        case kRunOver:
            step = kRunReleased;
            if (pad.Stop(net::AsOnline(self))) return true;
            continue;
        case kRunReleased:
            step = kRunClosed;
            if (WindowDisable(kGameSlot, 0x4000)) return true;
            continue;
        case kRunClosed:
            // Everything the game set up is undone here: the window function, the wait flag and
            // the skip button mode. Clearing skipButtonSet keeps the destructor from setting the
            // mode again.
            WindowResetFunc(kGameSlot);
            SetWaitMode2(0);
            Game::SetSkipButtonMode(true);
            skipButtonSet = false;
            // Needed before the branch below, and kept for the window, the computer's answer and
            // the final choice of player.
            blameList = GrudgeBlameList(acting, GameWork::GetPlayerCount());
            // With nobody to blame the Grudge has no one to turn on: it ends as after a miss.
            step = hits == 0 || blameList.empty() ? kFool : kAnger;
            continue;
        case kFool:
            DispChara(kTalkSequence, kLoopFlags);
            DispCharaFace(kLayerBefore, kLoopFlags);
            OpenNameWindow(kPlateChars, kPlate);
            step = kFoolEnd;
            if (MessageWait(kFoolText, 1)) return true;
            continue;
        case kFoolEnd:
            QXFramework::StopSE(kAngerSE, kSEFade);
            return false;

        // ---- The anger and the blame ----
        case kAnger:
            QXFramework::PlayBGM(kAngerBGM, 0);
            // Shows the pose for the final count of hits, in case a reaction was still playing
            // when the row ended.
            ShowBeatenPose();
            StartFrameWait(60);
            step = kAngerWait;
            continue;
        case kAngerWait:
            if (FrameWait()) return true;
            step = kDarkened;
            if (Flash(kDark, kDark, kDark, kDarkPriority, 60, 0)) return true;
            continue;
        case kDarkened:
            QXFramework::PlaySE(kAngerSE);
            // The dark front layer and the angry figure are put in place between the darkening and
            // the lightening, so the change is covered by the flash.
            CreateBGObjectAt(kFrontBG, kDarkLayer, 0, kDarkLayerY, kFrontBGFlags);
            ScaleEventBG();
            DispChara(kAngrySequence, kLoopFlags);
            if (auto layer = GetObject(kLayerSprite)) layer->SetVisible(0);
            step = kLightened;
            if (Flash(0, 0, 0, kDarkPriority, 30, 0)) return true;
            continue;
        case kLightened:
            OpenNameWindow(kPlateChars, kPlate);
            step = kAngerLine;
            if (MsgWait(kThisGrudge, 1, 1)) return true;
            continue;
        case kAngerLine:
            step = kBlameOpen;
            if (MsgWait(kBlameAll, 1, 1)) return true;
            continue;
        case kBlameOpen: {
            const int players = GameWork::GetPlayerCount();
            WindowCreate(kChoiceSlot, kChoiceX, kChoiceY, kBlameWidth,
                         kRowHeight * static_cast<unsigned>(players), 0);
            for (std::size_t r = 0; r < blameList.size(); ++r) {
                // Row r stands for player blameList[r], so the row number is not a player number.
                // Rows are 48 high: row 2 starts at y = 96.
                const GameWork::Param& other = GameWork::GetPlayerParam(blameList[r]).p;
                const int y = static_cast<int>(kRowHeight * r);
                WindowAddMark(kChoiceSlot, 0, y, static_cast<int>(other.type), &other);
                WindowAddStringId(kChoiceSlot, kBlameRow, {QXFramework::String_Arg(other.name)}, {0, 0},
                                  {0, y});
            }
            WindowEnable(kChoiceSlot, 0x8000);
            step = kBlamePad;
            if (pad.Start(net::AsOnline(self), GameWork::ResolveCharacterIndex(acting, false), false))
                return true;
            continue;
        }
        case kBlamePad:
            selection = SelWinAlloc(kChoiceSlot, 1, 1, 10, static_cast<int>(blameList.size()), 0, 0);
            CpuChoice(1);
            cursorIndex = 0;
            step = kBlameWait;
            if (CommandKeyWait(selection, 0)) return true;
            continue;
        case kBlameWait: {
            const Game::KeyWaitRecord result = Game::GetKeyWaitResult();
            // kRunClosed lets only a filled list come this far, so the upper bound can't be
            // negative; std::clamp needs it to be no less than the lower one.
            cursorIndex = static_cast<std::int16_t>(
                std::clamp(result.cursor, 0, static_cast<int>(blameList.size()) - 1));
            decided = result.code == Game::KeyWaitCode::kDecided;
            if (!decided && CommandKeyWait(selection, cursorIndex)) return true;
            // Turns the chosen row into a player number; the steps after this one use blameTarget,
            // not the cursor.
            blameTarget = static_cast<std::int16_t>(blameList[static_cast<std::size_t>(cursorIndex)]);
            SelWinFree(selection);
            step = kBlameClosed;
            if (WindowDisable(kChoiceSlot, 0x4000)) return true;
            continue;
        }
        case kBlameClosed:
            step = kBlameLine;
            if (pad.Stop(net::AsOnline(self))) return true;
            continue;
        case kBlameLine: {
            // The blame line takes the same name twice. Which line it is depends on the type of
            // the acting player, who does the blaming.
            const std::string& name = GameWork::GetPlayerParam(blameTarget).p.name;
            step = kBlameDeserts;
            if (MessageWait(GrudgeBlameLine(static_cast<int>(param->type)), kSystemLine,
                            {QXFramework::String_Arg(name), QXFramework::String_Arg(name)}))
                return true;
            continue;
        }
        case kBlameDeserts:
            step = kBlameEnd;
            if (MessageWait(kDeserts, kSystemLine,
                            {QXFramework::String_Arg(GameWork::GetPlayerParam(blameTarget).p.name)}))
                return true;
            continue;
        case kBlameEnd:
            level = static_cast<std::int16_t>(GrudgeLevel(hits, choice));
            // Works on the record of the blamed player, not of the acting one. A level other than
            // 0 there turns that player's own meeting into the revenge visit, through the test in
            // kStart.
            RaiseGrudgeLevel(GameWork::GetPlayerParam(blameTarget), level);
            QXFramework::StopSE(kAngerSE, kSEFade);
            return false;

        // ---- The revenge visit ----
        case kRevenge:
            QXFramework::PlaySE(kAngerSE);
            CreateBGObjectAt(kFrontBG, kDarkLayer, 0, kDarkLayerY, kFrontBGFlags);
            ScaleEventBG();
            DispChara(kAngrySequence, kLoopFlags);
            // On this path the figure has had no entrance to place it, so it is moved to the
            // scene's height here.
            if (auto* sprite = Sprite(*this, kGrudgeSprite)) sprite->SetPosition(0, kSceneY);
            step = kRevengeDark;
            if (Flash(kDark, kDark, kDark, kDarkPriority, 1, 60)) return true;
            continue;
        case kRevengeDark:
            // As long as the clearing of the flash above, 60 frames.
            StartFrameWait(60);
            step = kRevengeWait;
            continue;
        case kRevengeWait:
            if (FrameWait()) return true;
            OpenNameWindow(kPlateChars, kPlate);
            // Kept in a member, because the curse lines use the name in later entries of Steps.
            playerName = param->name;
            step = kRevengeFound;
            if (MessageWait(kFound, 1, {QXFramework::String_Arg(playerName)})) return true;
            continue;
        case kRevengeFound:
            step = kRevengeFlash;
            if (MsgWait(kUnfulfilled, 33, 1)) return true;
            continue;
        case kRevengeFlash: {
            QXFramework::PlaySE(kCurseSE);
            // The list is made from the level before SettleGrudgeRevenge is given the record, and
            // copied into a member because kCurse may need several entries to work through it.
            const auto changes = GrudgeCurse(playerParam->grudgeLv);
            curse.assign(changes.begin(), changes.end());
            index = 0;
            step = kCurse;
            if (Flash(255, 255, 0, 0, 6, 75)) return true;
            continue;
        }
        case kCurse:
            // step stays at kCurse while index moves on before the message waits, so the next
            // entry takes the following change and none is applied twice. A change whose line is 0
            // shows nothing and the loop goes straight on. An empty list skips the loop.
            while (index < static_cast<int>(curse.size())) {
                const GrudgeChange change = curse[static_cast<std::size_t>(index++)];
                const TextID line = ApplyGrudgeChange(change, param->status, GameGrudgeDraws());
                if (line != 0 && MessageWait(line, kSystemLine, {QXFramework::String_Arg(playerName)}))
                    return true;
            }
            // Reached once, when the last change has been applied and its line, if it had one, is
            // done.
            SettleGrudgeRevenge(*playerParam);
            QXFramework::StopSE(kAngerSE, kSEFade);
            return false;

        // The way out after the Grudge was spared, with or without a gift; the other paths return
        // false themselves.
        case kEnd:
        default:
            return false;
        }
    }
}

} // namespace Event
