/*
 * Plays the celebration as a resumable script, then gives the village's contents to the current
 * player. operator() loops over m_resume: returning true gives up the frame, continue goes
 * straight on to the next phase, and false ends the event. The wait phases call SkipTest, whose
 * skipRequested flag is not cleared here, so every later phase shortens itself but the title is
 * still put in place. From then on FrameHook animates confetti, fireworks and title while the
 * messages show. Congratulate has to run first because it sets m_villageNo, and HandOverMessage
 * has to read the sums before HandOver clears them.
 */
#include "event/village/Event_11.h"

#include "event/base/EventPaths.h"
#include "event/base/EventWork.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Param.h"
#include "foundation/records/VILLAGE.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/rules/Treasures.h"
#include "gamework/rules/TreasureTable.h"
#include "framework/display/S2DObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

namespace Event {

namespace Event_11Local {

using Args = Game::GameBehaviour::TextArgs;
using QXFramework::String_Arg;

constexpr int kPicture = 3, kFrame = 4;
constexpr int kFadeInFrames = 32;
// The rise moves the picture by one on frames 30 to 117. That is 88 moves, and 112 - 88 = 24, so
// these two values, kRiseDelay and kRiseFrames must change together or the picture jumps when the
// phase ends.
constexpr int kPictureStartY = 112, kPictureEndY = 24;
// The picture starts to rise after this many frames of the rise phase.
constexpr int kRiseDelay = 30;
constexpr int kPhaseInterval = 16;
constexpr std::uint32_t kSkipButtons = 0x30;
constexpr std::int32_t kSkipValue = 48;
constexpr int kFireworkSE = 75; // SE081
// Village squares are square kinds 120-179; village names and level words are consecutive texts.
constexpr int kFirstVillageSquare = 120;
// Village n is named by text 4547 + n, and the level words take 4544 to 4546 just before it. A
// level above 2 would pick up a village name, so the callers test lv <= 2 and pass an empty
// argument otherwise.
constexpr TextID kVillageNames = 4547, kLevelWords = 4544;
constexpr TextID kCongratulation = 1717, kMoneyOnly = 1718, kTreasureOnly = 1719, kMoneyAndTreasure = 1720;
// Stored by HandOver once the treasure is given away; being below 0 it fails the range test in
// HasTreasure.
constexpr int kNoTreasure = -1;
// Where confetti leaves the screen.
constexpr int kConfettiSide = 213, kConfettiTop = -120, kConfettiBottom = 120;

void FrameHookOf(QXFramework::Behaviour::Ptr owner) {
    // The hook is handed a plain Behaviour pointer, so the cast finds the event again; a null
    // pointer or another type does nothing.
    if (auto* freed = dynamic_cast<Event_11*>(owner.get())) freed->FrameHook();
}

std::shared_ptr<QXFramework::S2DObject> Sprite(const Event_11& event, int id) {
    // The result is null when there is no object to cast and also when the object is of another
    // class, so callers test it before use.
    return std::dynamic_pointer_cast<QXFramework::S2DObject>(event.GetObject(id));
}

// A treasure number outside the treasure table (a damaged record) counts as none.
bool HasTreasure(const GameWork::VILLAGE& village) {
    return village.trs >= 0 && village.trs < GameWork::kTreasureCount;
}

} // namespace Event_11Local

std::shared_ptr<EventBehaviour> Event_11::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_11>(eventNo);
}

Event_11::Event_11(int eventNo) : EventBehaviour(eventNo) {
    // The village picture first, then the frame; the sprites hold lettering, one sheet a language.
    LoadBGs({MakeEventPath(eventNo, "I_KAIHO.mpd", false, false),
             MakeEventDirPath("EV", "Frame/I_W_00.mpd", false, false)});
    LoadSpriteAnimes({MakeEventPath(eventNo, "I_KAIHO.spranm", false, true)});
}

EventNo Event_11::FollowUp() const {
    return Work.nextEventNo;
}

// The id ranges must not meet: stars use 42-44, fireworks 45-47 and confetti 48-127. Raising
// kStarCount or kFireworkCount without moving the later ranges would make sprites share ids.
void Event_11::MakeSprite(int id, int sequence, int x, int y, std::uint32_t flags) {
    CreateSpriteObjectAt(id, SpriteAnimeBase, sequence, x, y, flags);
}

// Called once for each waited frame of the rise, firework and zoom phases. The receive runs on
// every call, pressed or not; either of the two button bits is enough to send the value for the
// acting player and set the flag.
void Event_11::SkipTest() {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    host.OneshotReceive();
    if ((GamepadInstance().GetTrigger() & Event_11Local::kSkipButtons) == 0) return;
    host.OneshotSend(Game::ActingPlayerOf(GameWork::World().currentPlayer), Event_11Local::kSkipValue);
    skipRequested = 1;
}

// Looping phases come in pairs: the first decides whether to go on and yields, its Waited partner
// does the work after the yield and returns to the first. m_resume must be set before each return
// true, since it alone says where the next call goes on; locals do not survive the yield.
bool Event_11::operator()(QXFramework::Behaviour::Ptr self) {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            // Black comes first, so the picture, frame and plate are placed unseen before the
            // fade-in.
            FadeBlack();
            CreateBGObjectAt(Event_11Local::kPicture, 0, 16, Event_11Local::kPictureStartY, 31);
            CreateBGObjectAt(Event_11Local::kFrame, 1, 0, 0, 27);
            MakeSprite(kPlate, 7, 0, 8, 30);
            FadeIn(Event_11Local::kFadeInFrames);
            m_resume = kFadedIn;
            return true;

        case kFadedIn:
            // Set before the call because the call decides whether the script yields: on true the
            // next call resumes at kRiseStart, on false the loop goes there at once. OneshotStop
            // and both message steps follow the same pattern.
            m_resume = kRiseStart;
            if (host.OneshotStart(self)) return true;
            continue;

        case kRiseStart:
            frameCount = 0;
            m_resume = kRise;
            continue;

        case kRise:
            if (skipRequested == 0 && frameCount < kRiseFrames) {
                if (frameCount >= Event_11Local::kRiseDelay) {
                    MoveBGObject(Event_11Local::kPicture, 0, -1, 0, 0);
                    // The plate sinks by one for each unit the picture rises, from 8 to 96 in a
                    // full run, and is hidden when the phase ends.
                    if (auto plate = Event_11Local::Sprite(*this, kPlate)) plate->MoveY(1);
                }
                m_resume = kRiseWaited;
                return true;
            }
            // With or without a press the picture ends where the rise takes it.
            if (auto picture = std::dynamic_pointer_cast<QXFramework::Position>(GetBGObject(Event_11Local::kPicture)))
                picture->SetY(Event_11Local::kPictureEndY);
            if (auto plate = GetObject(kPlate)) plate->SetVisible(0);
            frameCount = madeCount = 0;
            m_resume = kFireworks;
            continue;

        case kRiseWaited:
            SkipTest();
            ++frameCount;
            m_resume = kRise;
            continue;

        case kFireworks:
            if (skipRequested == 0 && madeCount < kFireworkCount) {
                m_resume = kFireworkWaited;
                return true;
            }
            // The phases share these counters. A full firework phase leaves madeCount at 3, and
            // without the reset no star would be launched.
            frameCount = madeCount = 0;
            m_resume = kStars;
            continue;

        case kFireworkWaited:
            SkipTest();
            // frameCount is raised after this test, so the launches fall on frames 0, 16 and 32.
            // The third brings madeCount to 3, and kFireworks then moves on.
            if (frameCount % Event_11Local::kPhaseInterval == 0) {
                QXFramework::PlaySE(Event_11Local::kFireworkSE);
                const int a = std::rand() % 64;
                const int b = std::rand() % 48;
                // x falls in -24 to 23 and y in -72 to -9, the same area that FireworksAgain uses.
                MakeSprite(kFirstFirework + madeCount, 5, b - 24, a - 72, 269);
                ++madeCount;
            }
            ++frameCount;
            m_resume = kFireworks;
            continue;

        case kStars:
            // The stars look for no press: only one made before them skips them.
            if (skipRequested != 0) {
                m_resume = kTitle;
                continue;
            }
            // The first star has to exist before kStarsWaited counts the living, or the phase
            // would end at once. It ends on the first frame with no star alive, even if fewer than
            // three were launched, so each star must outlast the 16 frames to the next launch.
            if (madeCount < kStarCount && frameCount % Event_11Local::kPhaseInterval == 0) MakeStar();
            m_resume = kStarsWaited;
            return true;

        case kStarsWaited:
            MoveStars();
            aliveCount = 0;
            for (const DriftSprite& star : drifts)
                aliveCount += star.alive;
            if (aliveCount == 0) {
                m_resume = kTitle;
                continue;
            }
            aliveCount = 0;
            ++frameCount;
            m_resume = kStars;
            continue;

        case kTitle:
            m_resume = kTitleShown;
            return true;

        case kTitleShown:
            MakeSprite(kTitleSprite, 6, 0, 32, 4122);
            if (auto title = Event_11Local::Sprite(*this, kTitleSprite)) title->SetScale(5.0f, 5.0f);
            frameCount = 0;
            m_resume = kZoom;
            continue;

        case kZoom:
            if (skipRequested == 0 && frameCount < kZoomFrames) {
                // A full zoom takes 32 steps of 0.125 off the starting scale of 5, which ends at 5
                // - 4 = 1. A press leaves the loop early, and the replacement below hides the
                // difference.
                if (auto title = Event_11Local::Sprite(*this, kTitleSprite)) title->AddScale(-0.125f, -0.125f);
                m_resume = kZoomWaited;
                return true;
            }
            swayOn = 1;
            // The swaying title replaces the zooming one.
            MakeSprite(kTitleSprite, 4, 0, 32, 26);
            m_resume = kOneshotStopped;
            if (host.OneshotStop(self)) return true;
            continue;

        case kZoomWaited:
            SkipTest();
            ++frameCount;
            m_resume = kZoom;
            continue;

        case kOneshotStopped:
            // Installed before the first message, since the script itself stands still while a
            // message waits and only the hook keeps the decoration moving. self is what
            // FrameHookOf casts back to the event.
            SetDrawHooks(nullptr, Event_11Local::FrameHookOf, self);
            m_resume = kCongratulated;
            if (Congratulate()) return true;
            continue;

        case kCongratulated:
            m_resume = kHandedOver;
            if (HandOverMessage()) return true;
            continue;

        case kHandedOver:
            // Reached once the message has ended, or directly when there was nothing to announce.
            HandOver();
            return Finish();

        default:
            return Finish();
        }
    }
}

bool Event_11::Finish() {
    // The switch has no case for kFinished, so a further call lands in default and ends again
    // without repeating the hand-over.
    m_resume = kFinished;
    return false;
}

// Star k is both drifts[k] and sprite 42 + k. The two stay in step because madeCount starts at 0,
// goes up once per push, and no record is ever removed.
void Event_11::MakeStar() {
    DriftSprite star;
    star.x = 40 + std::rand() % 32;
    star.stepX = -2 - std::rand() % 2;
    star.stepY = -2 - std::rand() % 2;
    star.periodX = star.periodY = 1;
    star.y = 16;
    star.alive = 1;
    MakeSprite(kFirstStar + madeCount, 0, star.x, star.y, 28);
    drifts.push_back(star);
    ++madeCount;
}

void Event_11::MoveStars() {
    for (std::size_t k = 0; k < drifts.size(); ++k) {
        DriftSprite& star = drifts[k];
        auto sprite = Event_11Local::Sprite(*this, kFirstStar + static_cast<int>(k));
        // A star whose sheet is missing still flies (unseen), so that the phase ends.
        if (sprite ? sprite->GetVisible() == 0 : star.alive == 0) continue;
        star.CountX();
        star.CountY();
        if (sprite) sprite->SetPosition(star.x, star.y);
        // Both steps are negative, so a star can leave only at the left or the top. A finished
        // star keeps its place in the list, which keeps the later indices valid.
        if (star.x < -80 || star.y < -88) {
            star.alive = 0;
            if (sprite) sprite->SetVisible(0);
        }
    }
}

bool Event_11::Congratulate() {
    // Square kind 125 gives 5, which selects villages[5] and name text 4552. For a kind out of
    // range m_villageNo stays -1, and the two later steps then do nothing.
    const int kind = Game::CurrentSquareKind - Event_11Local::kFirstVillageSquare;
    if (kind < 0 || kind >= GameWork::WorldRecord::kVillageCount) {
        std::fprintf(stderr, "Event_11: square kind %d is no village square; nobody frees a village\n",
                     static_cast<int>(Game::CurrentSquareKind));
        return false;
    }
    m_villageNo = kind;
    fighter = Game::GetFighterParams(GameWork::World().currentPlayer).second;
    const GameWork::VILLAGE& v = GameWork::World().villages[kind];
    const Event_11Local::Args args = {Event_11Local::String_Arg(fighter ? fighter->name : std::string()),
                       Event_11Local::String_Arg(Event_11Local::kVillageNames + kind, std::string()),
                       v.lv <= 2 ? Event_11Local::String_Arg(Event_11Local::kLevelWords + static_cast<TextID>(v.lv), std::string()) : Event_11Local::String_Arg()};
    return MessageWait(Event_11Local::kCongratulation, 1, args);
}

bool Event_11::HandOverMessage() {
    if (m_villageNo < 0) return false;
    village = &GameWork::World().villages[m_villageNo];
    const GameWork::VILLAGE& v = *village;
    // With neither money nor treasure no message shows, but HandOver still runs and changes the
    // owner.
    if (v.total < 1 && !Event_11Local::HasTreasure(v)) return false;
    const std::string name = fighter ? fighter->name : std::string();
    const Event_11Local::String_Arg villageName(Event_11Local::kVillageNames + m_villageNo, std::string());
    const Event_11Local::String_Arg level =
        v.lv <= 2 ? Event_11Local::String_Arg(Event_11Local::kLevelWords + static_cast<TextID>(v.lv), std::string()) : Event_11Local::String_Arg();
    // The table is indexed only after HasTreasure has checked the range; otherwise the argument
    // stays empty.
    const Event_11Local::String_Arg treasure = Event_11Local::HasTreasure(v)
                                    ? Event_11Local::String_Arg(GameWork::TreasureTable[static_cast<std::size_t>(v.trs)].name, std::string())
                                    : Event_11Local::String_Arg();
    // The early return has removed the case of an empty village, so no treasure here means there
    // is money, and past this branch a treasure is certain.
    if (!Event_11Local::HasTreasure(v)) {
        return MessageWait(Event_11Local::kMoneyOnly, 3,
                           {Event_11Local::String_Arg(villageName.value, "Village"), Event_11Local::String_Arg(level.value, "VillageLv"),
                            Event_11Local::String_Arg(std::to_string(v.total), "Total"), Event_11Local::String_Arg(name, "Name")});
    }
    if (v.total > 0) {
        return MessageWait(Event_11Local::kMoneyAndTreasure, 3,
                           {Event_11Local::String_Arg(villageName.value, "Village"), Event_11Local::String_Arg(level.value, "VillageLv"),
                            Event_11Local::String_Arg(std::to_string(v.total), "Total"), Event_11Local::String_Arg(treasure.value, "Treasure"),
                            Event_11Local::String_Arg(name, "Name")});
    }
    return MessageWait(Event_11Local::kTreasureOnly, 3, {villageName, level, treasure, Event_11Local::String_Arg(name)});
}

void Event_11::HandOver() {
    if (m_villageNo < 0) return;
    village = &GameWork::World().villages[m_villageNo];
    const int player = GameWork::World().currentPlayer;
    if (village->total > 0) {
        // The total is credited before it is cleared, and clearing it keeps the same sum from
        // being paid out twice.
        Game::AddCurrentMoney(village->total);
        village->total = 0;
    }
    // Only a player holds treasures.
    if (Event_11Local::HasTreasure(*village) && player >= 0 && player < 4) {
        Game::AddTreasure(player, village->trs, 1);
        village->trs = Event_11Local::kNoTreasure;
    }
    // The owner changes even if nothing was kept here. The summing comes last so that it runs on
    // the new owner and the emptied village.
    village->owner = static_cast<unsigned int>(player);
    Game::SumVillageValues();
}

// ---- The frame hook: decoration only, on the C library generator ----

void Event_11::FrameHook() {
    Game::CpuKeyUpdate();
    MoveConfetti();
    FireworksAgain();
    if (swayOn != 0) Sway();
}

void Event_11::MoveConfetti() {
    for (int a = 0; a < kConfettiSlots; ++a) {
        DriftSprite& slot = confetti[static_cast<std::size_t>(a)];
        if (slot.alive == 0) {
            // A free slot starts with a chance of 1 in 50 per pass, so the confetti builds up
            // gradually: 80 free slots give 1.6 new pieces on average. A new piece first moves on
            // the next pass.
            if (std::rand() % 50 == 0) StartConfetti(a);
            continue;
        }
        slot.CountX();
        slot.CountY();
        auto sprite = Event_11Local::Sprite(*this, kFirstConfetti + a);
        if (sprite) sprite->SetPosition(slot.x, slot.y);
        // The tests are strict because pieces may start exactly at -213 or 213. The top needs no
        // test, as stepY is 1 and pieces only fall.
        if (slot.x < -Event_11Local::kConfettiSide || slot.x > Event_11Local::kConfettiSide || slot.y > Event_11Local::kConfettiBottom) {
            slot.alive = 0;
            if (sprite) sprite->SetVisible(0);
        }
    }
}

void Event_11::StartConfetti(int a) {
    DriftSprite& slot = confetti[static_cast<std::size_t>(a)];
    if (std::rand() % 2 != 0) {
        // From the top; the pieces near the edges drift inwards.
        slot.x = (std::rand() % 320 * 4 - 640) / 3;
        // The random value 0 to 319 was spread over the whole width: 0 gives -640 / 3 = -213 and
        // 319 gives 636 / 3 = 212.
        slot.y = Event_11Local::kConfettiTop;
        if (slot.x < -60)
            slot.stepX = 1;
        else if (slot.x > 60)
            slot.stepX = -1;
        else
            slot.stepX = std::rand() % 2 != 0 ? 1 : -1;
    } else {
        if (std::rand() % 2 != 0) {
            slot.x = -Event_11Local::kConfettiSide;
            slot.stepX = 1;
        } else {
            slot.x = Event_11Local::kConfettiSide;
            slot.stepX = -1;
        }
        // y lies between -120 and 79, so a piece from the side still has at least 41 units to fall
        // before the bottom edge.
        slot.y = std::rand() % 200 - 120;
    }
    slot.stepY = 1;
    slot.periodX = std::rand() % 2 + 1;
    slot.periodY = std::rand() % 2 + 1;
    // Gives 1 to 3. The other sequences of the sheet are taken: 0 by the stars, 4 and 6 by the
    // title, 5 by the fireworks and 7 by the plate.
    const int sequence = std::rand() % 3 + 1;
    MakeSprite(kFirstConfetti + a, sequence, slot.x, slot.y, 25);
    slot.alive = 1;
}

void Event_11::FireworksAgain() {
    for (int b = 0; b < kFireworkCount; ++b) {
        auto firework = GetObject(kFirstFirework + b);
        // Only a firework still visible blocks its slot. A missing one counts as free, so
        // fireworks that an early press left out can still appear here, with a chance of 1 in 256
        // per pass.
        if (firework && firework->GetVisible() != 0) continue;
        if (std::rand() % 256 != 0) continue;
        QXFramework::PlaySE(Event_11Local::kFireworkSE);
        const int y = std::rand() % 64 - 72;
        const int x = std::rand() % 48 - 24;
        MakeSprite(kFirstFirework + b, 5, x, y, 269);
    }
}

void Event_11::Sway() {
    auto title = Event_11Local::Sprite(*this, kTitleSprite);
    if (title) {
        // swayAngleX counts half degrees, so 0 to 360 is only half a sine wave: x goes from 0 to 8
        // (at 180) and back. The run with step -10 does the same to the left.
        title->SetX(static_cast<int>(std::sin(swayAngleX * std::numbers::pi / 360.0) * 8.0));
        title->SetY(static_cast<int>(std::sin(swayAngleY * std::numbers::pi / 180.0) * 4.0 + 32.0));
    }
    swayAngleX += swayStepX;
    // At 360 half degrees the sine is 0 again, so restarting from 0 in the other direction shows
    // no jump. Each side takes 36 passes.
    if (swayStepX == 10 && swayAngleX >= 360) {
        swayAngleX = 0;
        swayStepX = -10;
    } else if (swayStepX == -10 && swayAngleX <= -360) {
        swayAngleX = 0;
        swayStepX = 10;
    }
    // The height uses whole degrees and repeats every 36 passes, twice for each full sideways
    // swing, moving between 28 and 36 around the title's starting height of 32.
    swayAngleY += 10;
    if (swayAngleY >= 360) swayAngleY = 0;
}

} // namespace Event
