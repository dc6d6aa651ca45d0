/*
 * Plays the scene as a resumable step machine: Steps is entered again after each wait, and the
 * message steps store their successor in step before calling MsgWait, so a finished message leads
 * on instead of repeating. CoJankenRound plays a single round; Throw copies its hands, a tie leads
 * back to kRoundStart, and a decision goes to PlayerWins or to RocheWins and Winnings, whose
 * outcomes meet in kFarewell. IdleEffects animates Roche beside the steps and is steered by pose
 * and waitMode, which SetPose, Throw and Steps change. The pad glyph swap and the skip-button mode
 * are altered for the rounds, and the destructor puts back what an early end leaves changed.
 */
#include "event/character/Event_24.h"

#include "event/base/EventPaths.h"
#include "event/character/CharacterRules.h"
#include "event/character/CoJankenRound.h"
#include "event/character/ShopJankenSendData.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "gamework/goods/GoodsScenes.h"
#include "gamework/rules/ItemTable.h"
#include "gamework/rules/TreasureTable.h"
#include "graphics_core/2d/UIPad.h"
#include "net/QXMatching.h"
#include "random/CRandom.h"
#include "screen/QXDraw.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace Event {

namespace Event_24Local {

// Resume points of the steps.
enum Step : int {
    kDropIn = 0,
    kFlip,
    kLanded,
    kLandedWait,
    kChallenge,
    kAnnounce,
    kCloseAnnounce,
    kHandsIn,
    kFadeIn,
    kRoundStart,
    kRoundOver,
    kRevealWait,
    kThrowWait,
    kAfterThrow,
    kTieLine,
    kTieClosed,
    kFadeOut,
    kPrizeNamed,
    kPrizeGiven,
    kRocheLine,
    kLoveLetterNamed,
    kLoveLetterGiven,
    kWinningsLine,
    kDebtWiped,
    kGiftNamed,
    kFarewell,
    // kGone and kLost have no case in Steps: both reach the default branch, which returns false
    // and ends the script.
    kGone,
    kLost,
};

// A hand is an index from 0 to 2 that is shared by the tables and sequence ranges below. Hand 1,
// for instance, has icon sequence 3 + 1 = 4, column x 0 and glyph 8, and Roche throws it with
// sequence 13 + 1 = 14.
constexpr int kHands = 3;
// Sprite-list entries; background-list entry 2 is the stage layer.
constexpr int kRocheSheet = 0;
constexpr int kHandSheet = 1;
constexpr int kStageLayer = 2;

// Roche's sequences per pose: body, overlay.
constexpr std::array<std::array<int, 2>, 6> kPoseSequences = {
    {{3, 2}, {4, 5}, {6, 5}, {10, 7}, {11, 8}, {9, 2}}};
constexpr int kEntranceSequence = 0, kSpinSequence = 1;
constexpr int kWaitingSequence = 6, kFidgetSequence = 12;
constexpr int kFirstThrowSequence = 13;
constexpr int kFirstHandSequence = 3;
constexpr std::uint32_t kBodyFlags = 0x117, kOverlayFlags = 0x116, kOnceFlags = 0x507, kThrowFlags = 0x1407;
constexpr std::uint32_t kHandFlags = 0x15;
constexpr std::array<int, kHands> kGlyphs = {7, 8, 5};
constexpr std::array<int, kHands> kColumns = {-80, 0, 80};
// Icon and glyph of a hand share their column; the glyph sits 28 units below the icon.
constexpr int kHandRow = 60, kGlyphRow = 88, kGlyphPriority = 5;
constexpr int kRocheY = 32, kSkyY = -80, kSceneY = 24, kStageY = -40;
constexpr std::uint32_t kFrontFlags = 30, kBackFlags = 21;
constexpr int kBobStep = 8;

constexpr int kDropSE = 15, kThrowSE = 12, kFanfareSE = 153, kPaySE = 49, kReliefSE = 25;
constexpr int kVoice1 = 1704, kVoice2 = 99, kVoiceGroup = 14;

constexpr int kPlateChars = 7;
constexpr int kNamePlate = 4;
constexpr TextID kPlate = 1892, kHeya = 1898, kChallengeText = 1878, kReady = 1894, kTie = 1883;
constexpr TextID kHeldLost = 1885, kFortune = 1886, kAlliance = 1887, kReceivedTreasure = 1884,
                 kTakeCare = 1881;
constexpr TextID kGotcha = 1896, kChangedMind = 1879, kReceivedItem = 1888, kPromised = 1897;
constexpr TextID kInDebt = 1891, kFeelGood = 1882, kNoMoney = 1890, kTaken = 1895, kGift = 1893, kBye = 1880;
constexpr int kGoodsFlags = 129;

constexpr std::uint32_t kWhite = 0x00FFFFFFu;
// Tints for the reveal: Throw gives the player's hand 192 per channel and the other two 64, a
// third of that, all at full alpha.
constexpr std::uint32_t kBright = PackColor(192, 192, 192, 255);
constexpr std::uint32_t kDark = PackColor(64, 64, 64, 255);
constexpr int kFadeStep = 8;

// Gives null both for an id without an object and for an object of another type, so callers test
// the result before use.
QXFramework::S2DObject* Sprite(const QXFramework::Behaviour& owner, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(owner.GetObject(id).get());
}

// Roche's body takes the overlay's attribute word, with looping off and the last frame held.
void HoldLikeOverlay(QXFramework::Behaviour& owner) {
    QXFramework::S2DObject* body = Sprite(owner, Event_24::kBody);
    const QXFramework::S2DObject* overlay = Sprite(owner, Event_24::kOverlay);
    if (body && overlay)
        body->SetAttr((overlay->GetAttr() & ~QXFramework::S2DObject::kLoop) | QXFramework::S2DObject::kHold);
}

} // namespace Event_24Local

std::shared_ptr<EventBehaviour> Event_24::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_24>(eventNo, bgNo);
}

// The base class gets Roche's own sheet, which is entry 0 of the sprite list; the sheet loaded in
// the body becomes entry 1, the value of kHandSheet.
Event_24::Event_24(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_00.spranm", "N_N_01.mpd") {
    // Entry 1: the three hand icons.
    LoadSpriteAnimes({MakeEventPath(eventNo, "M_W_00.spranm", true, false)});
}

Event_24::~Event_24() {
    // Runs only if HoldInputFlag saved a value. It matters when the scene ends during a round,
    // after kRoundStart has turned the swap off and before Throw has restored it.
    if (glyphSwapSaved) QX2D::UIPad::SetGlyphSwap(savedGlyphSwap);
    // A script cut short between the hands' appearance and their fade-out leaves the bit set.
    if (skipButtonSet && (Game::GameFlags & Game::Flag::kSkipButtonMode) != 0) Game::SetSkipButtonMode(true);
}

void Event_24::HoldInputFlag() {
    CharacterEvent::HoldInputFlag();
    // Only the first call saves. A later one could read the false that kRoundStart sets and would
    // then lose the player's real setting.
    if (glyphSwapSaved) return;
    savedGlyphSwap = QX2D::UIPad::GetGlyphSwap();
    glyphSwapSaved = true;
}

bool Event_24::RecvJanken(int* opponentHand, int* playerHand) {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (!matching.IsInGroup()) return false;
    const int acting = GameWork::ResolveCharacterIndex(GameWork::World().currentPlayer, false);
    if (acting < 0 || acting >= GameWork::GetPlayerCount()) return false;
    // If the acting player belongs to this machine, the round is decided here and there is no
    // message to take over.
    if (matching.IsSelf(GameWork::GetPlayerParam(acting).netPlayerId)) return false;
    const std::shared_ptr<net::QXMatching::ReceiveData> received =
        matching.TakeReceivedData(ShopJankenSendData::kMessageKind);
    if (!received) return false;
    const std::size_t header = net::QXMatching::kHeaderSize;
    // Sizes are unsigned, so a message shorter than the header would wrap to a huge length if
    // subtracted directly. Such a message, or one of exactly header length, is decoded as size 0
    // with a null pointer.
    const std::size_t size = received->bytes.size() > header ? received->bytes.size() - header : 0;
    const ShopJankenSendData data =
        ShopJankenSendData::Decode(size ? received->bytes.data() + header : nullptr, size);
    // Either output pointer may be null; the generator state below is taken over regardless.
    if (opponentHand) *opponentHand = data.opponentHand;
    if (playerHand) *playerHand = data.playerHand;
    CRandom::GetInstance()->SetState(CRandom::State{data.randomState, data.randomCounter});
    return true;
}

void Event_24::CreateCharacter() {
    // Roche drops in with the first step; nothing stands on the stage before.
}

// Both layers start at y 24. Later calls of FrontLayer replace the front one only, so the back
// layer stays for the whole scene.
void Event_24::CreateSceneBG() {
    CreateBGObjectAt(kFrontBG, 1, 0, Event_24Local::kSceneY, Event_24Local::kFrontFlags);
    CreateBGObjectAt(kBackBG, 0, 0, Event_24Local::kSceneY, Event_24Local::kBackFlags);
    SetupEventBG();
}

// Swaps the front layer between entry 1, the normal view, and entry 2, the stage shown for a
// throw. Only the stage entry is scaled after its creation.
void Event_24::FrontLayer(int entry, int y) {
    CreateBGObjectAt(kFrontBG, entry, 0, y, Event_24Local::kFrontFlags);
    if (entry == Event_24Local::kStageLayer) ScaleEventBG();
}

void Event_24::SetPose(int newPose) {
    // Poses 3 and 5 stand still: the bob is stopped and its offset cleared, which puts Roche at y
    // 32. Other poses keep a running bob where it is, so a pose change in mid-movement causes no
    // jump, and start it upwards if it was stopped.
    if (newPose == 3 || newPose == 5) {
        bobDirection = 0;
        bobOffset = 0;
    } else if (bobDirection == 0) {
        bobDirection = 1;
    }
    pose = static_cast<short>(newPose);
    // Multiplying before dividing keeps the integer steps fine: offset 16 gives 32 - 16 * 8 / 32 =
    // 28, while 8 / 32 alone would be 0. IdleEffects uses the same formula, so the new sprites
    // appear where the old ones would have moved.
    rocheY = static_cast<short>(Event_24Local::kRocheY - bobOffset * Event_24Local::kBobStep / bobDivisor);
    const auto& sequences = Event_24Local::kPoseSequences.at(std::size_t(newPose));
    CreateSpriteObjectAt(kBody, Event_24Local::kRocheSheet, sequences[0], 0, rocheY,
                         Event_24Local::kBodyFlags);
    CreateSpriteObjectAt(kOverlay, Event_24Local::kRocheSheet, sequences[1], 0, rocheY,
                         Event_24Local::kOverlayFlags);
}

// An absent sprite counts as ended, so a step that waits on it goes on instead of waiting forever.
bool Event_24::SpriteEnded(int id) const {
    const std::shared_ptr<QXFramework::Object> object = GetObject(id);
    return !object || object->GetVisible() == 3;
}

void Event_24::HookFirst() {
    ShowGoodsHelp();
}

void Event_24::ShowTalkingPose() {
    Event_24Local::HoldLikeOverlay(*this);
}

// Re-creates the overlay to start its sequence afresh. The height is read from the present overlay
// because the bob may have moved it since SetPose stored rocheY; the stored value serves only if
// there is no overlay.
void Event_24::ShowStillPose() {
    const int sequence = Event_24Local::kPoseSequences.at(std::size_t(pose))[1];
    const QXFramework::S2DObject* overlay = Event_24Local::Sprite(*this, kOverlay);
    const int y = overlay ? overlay->GetY() : rocheY;
    CreateSpriteObjectAt(kOverlay, Event_24Local::kRocheSheet, sequence, 0, y, Event_24Local::kOverlayFlags);
}

void Event_24::IdleEffects() {
    if (waitMode == 0) return;
    // Poses 3 and 5 are left out, matching SetPose, which clears their bob.
    if (pose == 0 || pose == 1 || pose == 2 || pose == 4) {
        const int y = Event_24Local::kRocheY - bobOffset * Event_24Local::kBobStep / bobDivisor;
        for (int id : {kBody, kOverlay})
            if (QXFramework::S2DObject* sprite = Event_24Local::Sprite(*this, id)) sprite->SetY(y);
        bobOffset = static_cast<short>(bobOffset + bobDirection);
        // The turn comes one step past each end, so the offset runs from -1 to 33. Integer
        // division hides the extra step: 33 * 8 / 32 is still 8 and -1 * 8 / 32 is 0, so y stays
        // between 24 and 32.
        if (bobDirection == 1 && bobOffset > bobDivisor)
            bobDirection = -1;
        else if (bobDirection == -1 && bobOffset < 0)
            bobDirection = 1;
    }
    // Wait mode 4 is set while a round runs. Each time the body's sequence ends, a new one is
    // chosen, the waiting one in three of four cases and the fidget in the fourth, at the body's
    // present height so that the bob goes on smoothly.
    if (waitMode == 4 && SpriteEnded(kBody)) {
        // Decoration only: the fidget never touches the game's generator.
        const int sequence =
            std::rand() % 4 < 3 ? Event_24Local::kWaitingSequence : Event_24Local::kFidgetSequence;
        const QXFramework::S2DObject* body = Event_24Local::Sprite(*this, kBody);
        const int y = body ? body->GetY() : rocheY;
        CreateSpriteObjectAt(kBody, Event_24Local::kRocheSheet, sequence, 0, y, Event_24Local::kOnceFlags);
    }
}

void Event_24::SetUpHands() {
    for (int h = 0; h < Event_24Local::kHands; ++h) {
        const int x = Event_24Local::kColumns[std::size_t(h)];
        CreateSpriteObjectAt(kFirstIcon + h, Event_24Local::kHandSheet, Event_24Local::kFirstHandSequence + h,
                             x, Event_24Local::kHandRow, Event_24Local::kHandFlags);
        CreateUIPadObject(kFirstGlyph + h, std::uint32_t(Event_24Local::kGlyphs[std::size_t(h)]), x,
                          Event_24Local::kGlyphRow, Event_24Local::kGlyphPriority, false);
    }
}

// Tints icon and glyph of each hand alike. A chosenHand of -1 matches no hand, so all three take
// the second colour; the fades and the reset after a tie use it that way.
void Event_24::SetHandColours(std::uint32_t chosen, std::uint32_t others, int chosenHand) {
    for (int h = 0; h < Event_24Local::kHands; ++h) {
        const std::uint32_t colour = h == chosenHand ? chosen : others;
        if (QXFramework::S2DObject* icon = Event_24Local::Sprite(*this, kFirstIcon + h))
            icon->SetColor(colour);
        if (auto* glyph = dynamic_cast<QXFramework::UIPadObject*>(GetObject(kFirstGlyph + h).get()))
            glyph->SetColorAlt(colour);
    }
}

// Only disables the name plate and starts closing the message window. The plate is released in the
// step after, kHandsIn or kTieClosed, once the close has finished.
bool Event_24::CloseWindows() {
    WindowDisable(Event_24Local::kNamePlate, 0x8000);
    return MessageWindowClose(false);
}

bool Event_24::Throw(const QXFramework::Behaviour::Ptr&) {
    opponentHand = round->OpponentHand();
    playerHand = round->PlayerHand();
    QX2D::UIPad::SetGlyphSwap(savedGlyphSwap);
    // Leaving wait mode 4 stops IdleEffects from starting another waiting sequence. The body's
    // current one can then run out, which kRevealWait waits for before it shows the throw.
    waitMode = 1;
    QXFramework::PlaySE(Event_24Local::kThrowSE);
    // Both hands must have been copied from the round first, since the re-throw depends on them.
    // Its result replaces Roche's hand, so the shown throw, the tie test and the winner all use
    // the same value.
    opponentHand = RocheRethrow(opponentHand, playerHand);
    SetHandColours(Event_24Local::kBright, Event_24Local::kDark, playerHand);
    FrontLayer(Event_24Local::kStageLayer, Event_24Local::kStageY);
    return true;
}

// Chooses the prize and the next step, but hands nothing over yet: kPrizeNamed shows its name and
// kPrizeGiven adds it to the player. Returns true while its message must be waited for, like the
// other outcome methods.
bool Event_24::PlayerWins() {
    DuckMusic();
    QXFramework::PlaySE(Event_24Local::kFanfareSE);
    OpenNameWindow(Event_24Local::kPlateChars, Event_24Local::kPlate);
    SetPose(3);
    const bool allied = playerParam->union_p != -1;
    prize = RochePrize(allied);
    // A negative prize means no treasure, so the path skips the two prize steps and goes straight
    // to the farewell. This also keeps a negative index away from the TreasureTable lookup.
    if (prize < 0) {
        step = Event_24Local::kFarewell;
        return MsgWait(Event_24Local::kHeldLost, 1, 3);
    }
    step = Event_24Local::kPrizeNamed;
    return MsgWait(allied ? Event_24Local::kAlliance : Event_24Local::kFortune, 1, 3);
}

bool Event_24::RocheWins() {
    bool someoneOwnsOne = false;
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(p);
        // The count n_item is bounded by the array's size as well, so a count above the capacity
        // cannot read past the end.
        for (unsigned i = 0; i < player.n_item && i < player.item.size(); ++i)
            if (player.item[i] == unsigned(RocheLoveLetterItem)) someoneOwnsOne = true;
    }
    // One love letter held by any player, the current one included, sets the flag. If no letter is
    // given, the scene continues with the money in Winnings.
    if (RocheGivesLoveLetter(someoneOwnsOne)) {
        item53 = 1;
        step = Event_24Local::kLoveLetterNamed;
        return MsgWait(Event_24Local::kChangedMind, 1, 2);
    }
    step = Event_24Local::kWinningsLine;
    return MsgWait(Event_24Local::kPromised, 1, 2);
}

// Settles the money side of Roche's win. The totals are listed in player order, so the current
// player's number also finds his own entry and result.poorest can be used as a player number.
bool Event_24::Winnings() {
    const int current = GameWork::World().currentPlayer;
    std::vector<int> totals;
    for (int p = 0; p < GameWork::GetPlayerCount(); ++p)
        totals.push_back(GameWork::GetPlayerParam(p).total);
    const RocheWinnings result = RocheTakeWinnings(param->money, current, totals);
    switch (result.kind) {
    case RocheWinnings::kDebtWiped:
        step = Event_24Local::kDebtWiped;
        return MsgWait(Event_24Local::kInDebt, 1, 2);
    case RocheWinnings::kPenniless:
        step = Event_24Local::kFarewell;
        return MsgWait(Event_24Local::kNoMoney, 1, 2);
    case RocheWinnings::kNobodyToGive:
        // With nobody else at the table there is nobody to give to, and nothing is taken.
        step = Event_24Local::kFarewell;
        // No message was started, so false makes Steps loop on into kFarewell in the same call.
        return false;
    case RocheWinnings::kGift:
        break;
    }
    gift = result.gift;
    poorest = result.poorest;
    // The payer's balance is changed before DispMoney, so the window shows the amount after the
    // payment. The same gift is then credited to the poorest player, whose number is kept because
    // kGiftNamed names him after this message.
    Game::AddCurrentMoney(-static_cast<std::int64_t>(gift));
    QXFramework::PlaySE(Event_24Local::kPaySE);
    DispMoney();
    Game::AddCapped(GameWork::GetPlayerParam(poorest).p.money, gift, 9, 1);
    SetTextArgs({QXFramework::String_Arg::FromNumber(gift)});
    step = Event_24Local::kGiftNamed;
    return MsgWait(Event_24Local::kTaken, 1, 1);
}

// Returns true to be called again later and false when the script is over. A false from MsgWait,
// CloseWindows or CallCo means there is nothing to wait for, so continue runs the next step in the
// same call.
bool Event_24::Steps(const QXFramework::Behaviour::Ptr& self) {
    namespace L = Event_24Local;
    for (;;) {
        switch (step) {
        case L::kDropIn:
            // An enemy fighter has no player record to play for: the event ends after its opening.
            if (playerParam == nullptr) return false;
            QXFramework::PlaySE(L::kDropSE);
            if (auto* body = CreateSpriteObjectAt(kBody, L::kRocheSheet, L::kEntranceSequence, 0, L::kSkyY,
                                                  L::kOnceFlags)
                                 .get())
                body->SetRotation(180.0f);
            // The entrance takes two timed parts, both upside down at y -80: 60 frames of the
            // entrance sequence, then 20 frames of the spin. He then lands upright at y 32. The
            // step is stored after each wait is started, so a resumed call only checks the wait
            // and does not start it again.
            StartFrameWait(60);
            step = L::kFlip;
            [[fallthrough]];
        case L::kFlip:
            if (FrameWait()) return true;
            if (auto* body =
                    CreateSpriteObjectAt(kBody, L::kRocheSheet, L::kSpinSequence, 0, L::kSkyY, L::kOnceFlags)
                        .get())
                body->SetRotation(180.0f);
            StartFrameWait(20);
            step = L::kLanded;
            [[fallthrough]];
        case L::kLanded:
            if (FrameWait()) return true;
            QXFramework::PlaySE(L::kDropSE);
            CreateSpriteObjectAt(kBody, L::kRocheSheet, L::kEntranceSequence, 0, L::kRocheY, L::kOnceFlags);
            step = L::kLandedWait;
            return true;
        case L::kLandedWait:
            if (!SpriteEnded(kBody)) return true;
            OpenNameWindow(L::kPlateChars, L::kPlate);
            QXFramework::PlayVoiceByKey(L::kVoice1, L::kVoice2, L::kVoiceGroup);
            SetPose(0);
            step = L::kChallenge;
            if (MsgWait(L::kHeya, 1, 3)) return true;
            continue;
        case L::kChallenge:
            step = L::kAnnounce;
            if (MsgWait(L::kChallengeText, 0, 3)) return true;
            continue;
        case L::kAnnounce:
            SetPose(1);
            step = L::kCloseAnnounce;
            if (MsgWait(L::kReady, 1, 3)) return true;
            continue;
        case L::kCloseAnnounce:
            step = L::kHandsIn;
            if (CloseWindows()) return true;
            continue;
        case L::kHandsIn:
            WindowRelease(L::kNamePlate);
            Game::SetSkipButtonMode(false);
            // Notes that this scene has changed the mode. The fade-out clears the note after
            // switching back; until then the destructor must be able to do it.
            skipButtonSet = true;
            SetUpHands();
            alpha = 4;
            step = L::kFadeIn;
            [[fallthrough]];
        case L::kFadeIn:
            // Alpha is drawn at 4, 12, 20 and so on up to 252, one step per call, which makes 32
            // drawn steps. The next value, 260, ends the fade before it could be packed into a
            // colour byte.
            if (alpha <= 252) {
                SetHandColours(PackColor(255, 255, 255, std::uint32_t(alpha)),
                               PackColor(255, 255, 255, std::uint32_t(alpha)), -1);
                alpha += L::kFadeStep;
                return true;
            }
            step = L::kRoundStart;
            continue;
        case L::kRoundStart:
            ++rounds;
            round = MakeCo<CoJankenRound>();
            SetPose(2);
            // SetPose has just created both sprites anew. Looping is switched off so that the
            // body's sequence comes to an end, which is what lets IdleEffects choose the next
            // waiting or fidget sequence.
            for (int id : {kBody, kOverlay})
                if (QXFramework::S2DObject* sprite = L::Sprite(*this, id))
                    sprite->SetAttr((sprite->GetAttr() & ~QXFramework::S2DObject::kLoop) |
                                    QXFramework::S2DObject::kHold);
            waitMode = 4;
            // The swap is off only while the round takes input; Throw restores the saved value as
            // soon as the round is over.
            QX2D::UIPad::SetGlyphSwap(false);
            step = L::kRoundOver;
            if (CallCo(round)) return true;
            continue;
        case L::kRoundOver:
            // Tested before Throw, because a broken round has no result to show or to pay out.
            if (round->ConnectionLost()) {
                // The return to the title is under way: the script ends in the next frame.
                connectionLost = true;
                step = L::kLost;
                return true;
            }
            Throw(self);
            step = L::kRevealWait;
            [[fallthrough]];
        case L::kRevealWait:
            if (!SpriteEnded(kBody)) return true;
            // The throw sequence is 13 plus Roche's hand, so 13 to 15. The overlay is hidden
            // because the throw is drawn by the body alone; the next SetPose creates the overlay
            // again.
            CreateSpriteObjectAt(kBody, L::kRocheSheet, L::kFirstThrowSequence + opponentHand, 0, L::kRocheY,
                                 L::kThrowFlags);
            if (auto overlay = GetObject(kOverlay)) overlay->SetVisible(0);
            step = L::kThrowWait;
            return true;
        case L::kThrowWait:
            if (!SpriteEnded(kBody)) return true;
            StartFrameWait(60);
            step = L::kAfterThrow;
            [[fallthrough]];
        case L::kAfterThrow:
            if (FrameWait()) return true;
            FrontLayer(1, L::kSceneY);
            // Compares the hands after a possible re-throw, so a tie that Roche has turned is
            // treated as decided. Equal hands lead through the tie message to another round
            // without fading the icons.
            if (opponentHand != playerHand) {
                alpha = 255;
                step = L::kFadeOut;
                continue;
            }
            OpenNameWindow(L::kPlateChars, L::kPlate);
            SetPose(0);
            step = L::kTieLine;
            if (MsgWait(L::kTie, 1, 3)) return true;
            continue;
        case L::kTieLine:
            step = L::kTieClosed;
            if (CloseWindows()) return true;
            continue;
        case L::kTieClosed:
            WindowRelease(L::kNamePlate);
            // Throw left the hands at 192 and 64, so they return to full white before the next
            // round. kWhite has a zero top byte; with the alpha bits added it becomes 0xFFFFFFFF.
            SetHandColours(L::kWhite | 0xFF000000u, L::kWhite | 0xFF000000u, -1);
            step = L::kRoundStart;
            continue;
        case L::kFadeOut:
            // Runs 255, 247 and so on down to 7, again 32 drawn steps; the following -1 ends the
            // fade. Since 7 is not fully transparent, the objects are hidden afterwards.
            if (alpha > 0) {
                SetHandColours(PackColor(255, 255, 255, std::uint32_t(alpha)),
                               PackColor(255, 255, 255, std::uint32_t(alpha)), -1);
                alpha -= L::kFadeStep;
                return true;
            }
            // Icons 42 to 44 and glyphs 45 to 47 have consecutive ids, so one loop covers both
            // groups. A gap between them would break it.
            for (int id = kFirstIcon; id < kFirstGlyph + L::kHands; ++id)
                if (auto object = GetObject(id)) object->SetVisible(0);
            Game::SetSkipButtonMode(true);
            skipButtonSet = false;
            winFlag = RochePlayerWins(opponentHand, playerHand) ? 1 : 0;
            if (winFlag != 0) {
                if (PlayerWins()) return true;
                continue;
            }
            OpenNameWindow(L::kPlateChars, L::kPlate);
            SetPose(4);
            step = L::kRocheLine;
            if (MsgWait(L::kGotcha, 1, 3)) return true;
            continue;
        case L::kPrizeNamed: {
            const TextID name = GameWork::TreasureTable.at(std::size_t(prize)).name;
            SetTextArgs({QXFramework::String_Arg(name, std::string())});
            step = L::kPrizeGiven;
            if (MsgWait(L::kReceivedTreasure, 3, 1)) return true;
            continue;
        }
        case L::kPrizeGiven: {
            const int current = GameWork::World().currentPlayer;
            Game::AddTreasure(current, prize, 1);
            // Must follow AddTreasure, so that the recalculation already finds the new treasure in
            // the player's record.
            Game::CalcFighterParam(current);
            SetPose(3);
            step = L::kFarewell;
            if (MsgWait(L::kTakeCare, 1, 3)) return true;
            continue;
        }
        case L::kRocheLine:
            if (RocheWins()) return true;
            continue;
        case L::kLoveLetterNamed: {
            const TextID name = GameWork::ItemTable.at(std::size_t(RocheLoveLetterItem)).name;
            SetTextArgs({QXFramework::String_Arg(name, std::string())});
            step = L::kLoveLetterGiven;
            if (MsgWait(L::kReceivedItem, 1, 1)) return true;
            continue;
        }
        case L::kLoveLetterGiven:
            // Stored before the item scene starts, so the return from it leads to the farewell and
            // the letter is not given a second time.
            step = L::kFarewell;
            if (GameWork::GoodsScenes::GetItem(*this, GameWork::World().currentPlayer, RocheLoveLetterItem, 0,
                                               0, L::kGoodsFlags))
                return true;
            continue;
        case L::kWinningsLine:
            if (Winnings()) return true;
            continue;
        case L::kDebtWiped:
            // The debt is cleared only here, after the message about it has ended, and the money
            // display is refreshed at once to show 0.
            param->money = 0;
            DispMoney();
            L::HoldLikeOverlay(*this);
            DuckMusic();
            QXFramework::PlaySE(L::kReliefSE);
            step = L::kFarewell;
            if (MsgWait(L::kFeelGood, 1, 2)) return true;
            continue;
        case L::kGiftNamed: {
            const std::string& name = GameWork::GetPlayerParam(poorest).p.name;
            // Both text arguments are the receiving player's name.
            SetTextArgs({QXFramework::String_Arg(name), QXFramework::String_Arg(name)});
            step = L::kFarewell;
            if (MsgWait(L::kGift, 1, 2)) return true;
            continue;
        }
        case L::kFarewell:
            SetPose(5);
            step = L::kGone;
            if (MsgWait(L::kBye, 1, 3)) return true;
            continue;
        default:
            return false;
        }
    }
}

} // namespace Event
