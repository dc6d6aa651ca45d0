/*
 * Runs one visit as a chain of resumable steps, with the player's kiton choosing the branch: a
 * request to dig, a find for sale, an apology or a free appraisal. A step stores its successor in
 * `step` before it shows a message, so a true return hands control back and the next call goes on
 * after that message. The chosen village, the find, its price and the text arguments are members
 * because they must outlive those returns. The end of a branch settles kiton, which links one
 * visit to the next: an agreed dig leaves kKitonFound, a refused one changes nothing, and the
 * other branches clear it.
 */
#include "event/character/Event_32.h"

#include "event/character/ArchaeologistRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/SoundPlayer.h"
#include "game/message/MessageWords.h"
#include "game/rules/Treasures.h"
#include "game/rules/VillageTexts.h"
#include "gamework/rules/TreasureTable.h"
#include "random/CRandom.h"

#include <cstdlib>
#include <string>

namespace Event {

namespace Event_32Local {

// Resume points of the steps.
enum Step : int {
    kPlate = 0,
    // The request to dig.
    kRequestIntro,
    kRequestAsk,
    kRequestAnswer,
    // The find.
    kFoundBehold,
    kFoundPrice,
    kFoundAnswer,
    kFoundReceipt,
    kFoundThanks,
    kFoundShort,
    kFoundShortDuck,
    // Nothing found.
    kNothingDuck,
    // The appraisal.
    kAppraisalNotice,
    kAppraisalDone,
    // The ends of a visit: the dig agreed, kiton cleared, nothing changed.
    kEndAgreed,
    kEndClear,
    // Has no case of its own: the default branch of Steps ends the scene and kiton keeps its
    // value.
    kEnd,
};

constexpr int kSpriteX = 0, kSpriteY = 24;
constexpr std::uint32_t kPoseFlags = 0x1B, kIdleFlags = 0x40A;
// Sprite state of a sequence played once and held at its last frame.
constexpr int kHeldState = 3;
// A held face starts again when std::rand() gives a multiple of 128, so it rests for about 128
// calls on average.
constexpr int kIdleChance = 128;

constexpr int kPlateChars = 15;
constexpr TextID kPlateText = 2032;
constexpr TextID kHello = 2037, kIntro = 2018, kAsk = 2034, kAgreed = 2039, kDeclined = 2026;
constexpr TextID kEureka = 2038, kBehold = 2022, kPriceOffer = 2035, kSold = 2040, kReceipt = 2033,
                 kThanks = 2019, kSoldShort = 2036, kNoMoney = 2028, kForScience = 2021, kNotBought = 2027;
constexpr TextID kApology = 2029, kWaived = 2030;
constexpr TextID kInspect = 2024, kAppraised = 2023, kAppraisalThanks = 2020;

// MsgWait flags: a new page, the same page, a new page then yes/no, yes/no after the text.
constexpr int kSays = 1, kContinues = 0, kAsks = 65, kOffers = 64;
constexpr int kSpeech = 3;
constexpr unsigned kSystemLine = 3;

constexpr int kVoiceGroup = 24;
constexpr int kRequestVoice1 = 282, kRequestVoice2 = 197;
constexpr int kFoundVoice1 = 574, kFoundVoice2 = 89;
constexpr int kFindSE = 153, kLetDownSE = 25;

} // namespace Event_32Local

std::shared_ptr<EventBehaviour> Event_32::Create(int eventNo, int bgNo, int) {
    return QXFramework::Behaviour::Create<Event_32>(eventNo, bgNo);
}

Event_32::Event_32(int eventNo, int bgNo) : CharacterEvent(eventNo, bgNo, "N_O_25.spranm") {}

// The face is chosen from kiton before the first step runs, so he already looks sorry when the
// visit is about a failed dig. playerParam is null for an enemy on the square, who gets the normal
// face.
void Event_32::CreateCharacter() {
    SetPose(kTalkingPose);
    const bool nothing = playerParam != nullptr && playerParam->kiton == kKitonNothing;
    SetIdlePose(nothing ? kApologeticFace : kNormalFace);
}

void Event_32::SetPose(int sequence) {
    CreateSpriteObjectAt(kCharacterSprite, 0, sequence, Event_32Local::kSpriteX, Event_32Local::kSpriteY,
                         Event_32Local::kPoseFlags);
}

// Stores the sequence as well as showing it, because IdleEffects passes idlePose back in here to
// play the same face again.
void Event_32::SetIdlePose(int sequence) {
    idlePose = static_cast<std::int16_t>(sequence);
    CreateSpriteObjectAt(kIdleSprite, 0, sequence, Event_32Local::kSpriteX, Event_32Local::kSpriteY,
                         Event_32Local::kIdleFlags);
}

void Event_32::IdleEffects() {
    // Decoration only: the face plays again now and then once it has played through.
    const std::shared_ptr<QXFramework::Object> face = GetObject(kIdleSprite);
    // The state is tested first, so a face that is still playing is not cut short and no number is
    // drawn for it. The draw uses std::rand, while the village and the find are drawn with
    // CRandom::Rand.
    if (face && face->GetVisible() == Event_32Local::kHeldState &&
        std::rand() % Event_32Local::kIdleChance == 0)
        SetIdlePose(idlePose);
}

// Has to run before the question is shown. The preset answer follows the same code as GetWaitValue
// in Steps: 0 accepts and 1 refuses.
void Event_32::CpuAnswer(int question) {
    if (!ActingIsComputer()) return;
    if (question == 0) {
        PresetCpuAnswerNo(ArchaeologistCpuRefusesDig);
        return;
    }
    // Question 1 needs `treasure` and `price` to be set already. The initial treasure of -1 would
    // become a huge index into TreasureTable.
    const int held = Game::GetTreasureCount(GameWork::World().currentPlayer, treasure);
    const int category = GameWork::TreasureTable[static_cast<std::size_t>(treasure)].kind;
    const bool refuses =
        ArchaeologistCpuRefusesFind(held, category, param->money, price, [] { return CRandom::Rand(); });
    Game::CpuAnswerNo = refuses ? 1 : 0;
}

// Dereferences playerParam without a test. Steps reaches it only after kPlate has turned away a
// null one, and the same holds for ClearKiton.
void Event_32::Appraise(int id) {
    ArchaeologistAppraise(*playerParam, id);
}

// kKitonNone is also the value that leads to the request to dig, so a cleared visit makes room for
// a new request.
void Event_32::ClearKiton() {
    playerParam->kiton = kKitonNone;
}

bool Event_32::Steps(const QXFramework::Behaviour::Ptr&) {
    using namespace Event_32Local;
    // When a message call returns false there is nothing to wait for, and `continue` runs the next
    // step within the same call. Returning false from Steps ends the scene.
    for (;;) {
        switch (step) {
        case kPlate: {
            OpenNameWindow(kPlateChars, kPlateText);
            // An enemy on the square has no villages or treasures to offer him.
            if (playerParam == nullptr) return false;
            // The player's name serves the apology, the appraisal and the first line about a find.
            // The request and the price offer later overwrite text1 with their own values.
            text1 = QXFramework::String_Arg(param->name);
            switch (playerParam->kiton) {
            case kKitonNone: {
                // Without a village of the player's there is nothing to ask for.
                const auto& villages = GameWork::World().villages;
                // Besides ending the scene before any greeting, this makes sure that kRequestAsk
                // has a village to pick.
                if (!ArchaeologistOwnsVillage(villages, GameWork::World().currentPlayer)) return false;
                QXFramework::PlayVoiceByKey(kRequestVoice1, kRequestVoice2, kVoiceGroup);
                SetPose(kStillPose);
                SetIdlePose(kNormalFace);
                step = kRequestIntro;
                if (MsgWait(kHello, kSays, kSpeech)) return true;
                continue;
            }
            case kKitonFound:
                QXFramework::PlayVoiceByKey(kFoundVoice1, kFoundVoice2, kVoiceGroup);
                SetPose(kStillPose);
                SetIdlePose(kNormalFace);
                step = kFoundBehold;
                if (MsgWait(kEureka, kSays, kSpeech)) return true;
                continue;
            case kKitonNothing:
                SetPose(kStillPose);
                SetIdlePose(kApologeticFace);
                SetTextArgs({text1});
                step = kNothingDuck;
                if (MsgWait(kApology, kSays, kSpeech)) return true;
                continue;
            case kKitonAppraisal:
                SetPose(kStillPose);
                SetIdlePose(kNormalFace);
                SetTextArgs({text1});
                step = kAppraisalNotice;
                if (MsgWait(kInspect, kSays, kSpeech)) return true;
                continue;
            default:
                return false;
            }
        }

        case kRequestIntro:
            step = kRequestAsk;
            if (MsgWait(kIntro, kContinues, kSpeech)) return true;
            continue;
        case kRequestAsk: {
            const auto& villages = GameWork::World().villages;
            // The pick is kept in a member and used at once as an index for the name and size
            // texts, so it relies on the ownership test made in kPlate.
            village = static_cast<std::int16_t>(ArchaeologistPickVillage(
                villages, GameWork::World().currentPlayer, [] { return CRandom::Rand(); }));
            text1 = QXFramework::String_Arg(Game::VillageNameText(village), std::string());
            text2 = QXFramework::String_Arg(Game::VillageSizeText(villages[village].lv), std::string());
            // Comes before the kAsk message below, so that a computer player's answer is ready
            // when the question opens.
            CpuAnswer(0);
            SetPose(kStillPose);
            SetIdlePose(kNormalFace);
            SetTextArgs({text1, text2});
            step = kRequestAnswer;
            if (MsgWait(kAsk, kAsks, kSpeech)) return true;
            continue;
        }
        case kRequestAnswer:
            SetPose(kStillPose);
            if (GetWaitValue() == 0) {
                SetIdlePose(kNormalFace);
                step = kEndAgreed;
                if (MsgWait(kAgreed, kSays, kSpeech)) return true;
                continue;
            }
            SetIdlePose(kApologeticFace);
            // kiton is still kKitonNone here, so a refusal leaves the player open to the same
            // request on a later visit.
            step = kEnd;
            if (MsgWait(kDeclined, kSays, kSpeech)) return true;
            continue;

        case kFoundBehold:
            // The find is drawn now, from one random number, and not when the dig was agreed. The
            // village named on the earlier visit has no part in it.
            treasure = static_cast<std::int16_t>(ArchaeologistFindFor(CRandom::Rand()));
            text2 = QXFramework::String_Arg(GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name,
                                            std::string());
            // Fixed once for the whole sale: the computer's decision, the offer text, the money
            // test, the payment and the receipt all use this value. It must be set before
            // CpuAnswer(1).
            price = ArchaeologistPrice(treasure);
            CpuAnswer(1);
            SetTextArgs({text1, text2});
            step = kFoundPrice;
            if (MsgWait(kBehold, kContinues, kSpeech)) return true;
            continue;
        case kFoundPrice:
            DuckMusic();
            QXFramework::PlaySE(kFindSE);
            text1 = QXFramework::String_Arg::FromNumber(price);
            SetTextArgs({text1});
            step = kFoundAnswer;
            if (MsgWait(kPriceOffer, kOffers, kSpeech)) return true;
            continue;
        case kFoundAnswer:
            SetPose(kStillPose);
            if (GetWaitValue() != 0) {
                SetIdlePose(kApologeticFace);
                // A refused find is not kept for later, because kEndClear resets kiton just as it
                // does after a sale.
                step = kEndClear;
                if (MsgWait(kNotBought, kSays, kSpeech)) return true;
                continue;
            }
            SetIdlePose(kNormalFace);
            // Debt counts as too little money; exactly the price is enough.
            step = param->money >= price ? kFoundReceipt : kFoundShort;
            // `step` already holds the result of the money test, so it picks the line too. With a
            // price of 500, a player with 500 hears kSold and one with 499 hears kSoldShort.
            if (MsgWait(step == kFoundReceipt ? kSold : kSoldShort, kSays, kSpeech)) return true;
            continue;
        case kFoundReceipt: {
            // Treasure, appraised flag and payment are dealt with in one go, with no wait between
            // them. `step` moves on before the receipt can return, so resuming the scene does not
            // repeat the sale.
            Game::AddTreasure(GameWork::World().currentPlayer, treasure, 1);
            Appraise(treasure);
            PayCharacter(price);
            const TextID name = GameWork::TreasureTable[static_cast<std::size_t>(treasure)].name;
            text1 = QXFramework::String_Arg(name, "Name");
            text2 = QXFramework::String_Arg::FromNumber(price, "Price");
            step = kFoundThanks;
            if (MessageWait(kReceipt, kSystemLine, {text1, text2})) return true;
            continue;
        }
        case kFoundThanks:
            SetPose(kStillPose);
            SetIdlePose(kNormalFace);
            step = kEndClear;
            if (MsgWait(kThanks, kSays, kSpeech)) return true;
            continue;
        case kFoundShort:
            SetPose(kStillPose);
            // The player said yes but cannot pay: nothing is handed over or charged, and the visit
            // still ends through kEndClear.
            SetIdlePose(kPennilessFace);
            step = kFoundShortDuck;
            if (MsgWait(kNoMoney, kSays, kSpeech)) return true;
            continue;
        case kFoundShortDuck:
            DuckMusic();
            QXFramework::PlaySE(kLetDownSE);
            step = kEndClear;
            if (MsgWait(kForScience, kContinues, kSpeech)) return true;
            continue;

        case kNothingDuck:
            DuckMusic();
            QXFramework::PlaySE(kLetDownSE);
            step = kEndClear;
            if (MsgWait(kWaived, kContinues, kSpeech)) return true;
            continue;

        case kAppraisalNotice:
            // The flags are set in the next step, after this notice.
            step = kAppraisalDone;
            if (MessageWait(kAppraised, kSystemLine)) return true;
            continue;
        case kAppraisalDone:
            // Goes through the ids from 0 to kTreasureKinds - 1 without asking here which of them
            // the player holds.
            for (int id = 0; id < Game::kTreasureKinds; ++id)
                Appraise(id);
            SetPose(kStillPose);
            SetIdlePose(kNormalFace);
            step = kEndClear;
            if (MsgWait(kAppraisalThanks, kSays, kSpeech)) return true;
            continue;

        case kEndAgreed:
            // Written only after the kAgreed line, and it sends a later visit into the branch with
            // the find.
            playerParam->kiton = kKitonFound;
            return false;
        case kEndClear:
            ClearKiton();
            return false;
        default:
            return false;
        }
    }
}

} // namespace Event
