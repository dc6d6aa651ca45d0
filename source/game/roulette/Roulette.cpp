/*
 * Steps the roulette as a resumable state machine: each call of operator() continues at m_resume,
 * and the next state is stored before each call that may start a wait, so that the step after the
 * wait goes on behind it. The wheels pass through drawing, set-up, grow-in, spin and the show of
 * the total; the menu passes through its window, pad synchronisation, key wait and closing. Both
 * ways end in Finish, which publishes the result CoRoulette polls. Objects are looked up by script
 * id at each use, and a missing one is passed over.
 */
#include "game/roulette/Roulette.h"

#include "foundation/input/Gamepad.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/roulette/RouletteEffects.h"
#include "game/rules/Treasures.h"
#include "game/script/CoCommandKeyWait.h"
#include "game/script/KeyWait.h"
#include "game/map/BoardMap.h"
#include "game/turn/TurnWords.h"
#include "gamework/cpu/Cpu.h"
#include "framework/display/S2DObject.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"

#include <cstdio>

namespace Game {

namespace RouletteLocal {

constexpr std::uint32_t kDecide = 0x10;
constexpr std::uint32_t kCancel = 0x20;
constexpr int kSeStart = 59;
constexpr int kSeTick = 55;
// The decide press a computer player's roulette is stopped with, and when.
constexpr int kCpuStopFrames = 30;
constexpr int kGrowFrames = 16;
// 16 steps of 0.0625 add up to exactly 1, so the grow-in ends at full size.
constexpr float kGrowStep = 0.0625f;
constexpr float kPointedScale = 1.18994140625f;
constexpr int kTotalFrames = 20;
// Sprite sequences of both looks.
constexpr int kRingSequence = 0;
constexpr int kSmallNumberSequence = 1;
constexpr int kNeedleSequence = 8;
constexpr int kLargeNumberSequence = 9;
constexpr std::uint32_t kWheelFlags = 0x11;
constexpr std::uint32_t kLargeNumberFlags = 0x10;
// The menu's window and the key wait on it.
constexpr int kMenuX = 496, kMenuNarrowX = 520, kMenuY = 192;
constexpr unsigned kMenuWidth = 288, kMenuNarrowWidth = 240, kMenuHeight = 384;
constexpr int kMenuOpenMode = 1;
constexpr int kMenuCloseMode = 0x4001;

// The id follows the number's place on the ring, not the value it shows when halved: number 5 of
// wheel 1 is 350 + 7 x 1 + 5 = 362.
int NumberId(int wheel, int number) {
    return Roulette::kNumberId + kRouletteNumbers * wheel + number;
}

} // namespace RouletteLocal

std::shared_ptr<Roulette> Roulette::Create(int style) {
    return QXFramework::Behaviour::Create<Roulette>(style);
}

Roulette::Roulette(int style) : style(style) {
    // Fills the slots that are still empty before they are copied, so a roulette does not depend
    // on an earlier preload.
    PreloadRouletteEffects();
    const auto effects = GetRouletteEffects();
    AddSpriteAnimes(SpriteAnimeList(effects.begin(), effects.end()));
}

int Roulette::OperatingPlayer() const {
    return ActingPlayerOf(GameWork::World().currentPlayer);
}

template <class F> void Roulette::ForEachObject(F&& f) {
    for (int id = kFirstId; id <= kLastId; ++id)
        if (auto object = std::dynamic_pointer_cast<QXFramework::Object2DBase>(GetObject(id))) f(id, *object);
}

void Roulette::RemoveObjects() {
    for (int id = kFirstId; id <= kLastId; ++id)
        if (GetObject(id)) RemoveObject(id);
}

// Leaving kRunning is the signal to the waiting coroutine, so this must come last, after the
// objects and the menu are gone. The false it returns is passed on by operator() to end this
// coroutine.
bool Roulette::Finish(std::int32_t total) {
    result = total;
    m_resume = kFinished;
    return false;
}

void Roulette::DrawWheels() {
    // The draw is not told the number of wheels: every slot gets a value even when a single wheel
    // is shown, and RouletteTotal later receives the wheel count.
    const RouletteDraw draw = DrawRoulette(map, CurrentSquareKind, ForcedRouletteValues);
    for (int k = 0; k < kRouletteMaxWheels; ++k) {
        value[std::size_t(k)] = draw.value[std::size_t(k)];
        // The needle is reset first, because extra is part of it and would be wiped by a later
        // reset.
        needle[std::size_t(k)] = RouletteNeedle{};
        needle[std::size_t(k)].extra = draw.extra[std::size_t(k)];
    }
    QXFramework::PlaySE(RouletteLocal::kSeStart);
}

void Roulette::SetUpWheels() {
    layoutOrStop = RouletteLayoutRow(wheels);
    for (int k = 0; k < wheels; ++k) {
        const RoulettePoint at = RouletteWheelPositions[std::size_t(layoutOrStop)][std::size_t(k)];
        // Needle and numbers are placed around the coordinates the ring reports; the table's point
        // stands in when no ring was created.
        RoulettePoint centre = at;
        if (auto ring = CreateSpriteObjectAt(kRingId + k, style, RouletteLocal::kRingSequence, at.x, at.y, RouletteLocal::kWheelFlags))
            centre = {ring->GetX(), ring->GetY()};
        CreateSpriteObjectAt(kNeedleId + k, style, RouletteLocal::kNeedleSequence, centre.x, centre.y, RouletteLocal::kWheelFlags);
        for (int n = 0; n < kRouletteNumbers; ++n) {
            const RoulettePoint offset = RouletteNumberOffsets[std::size_t(n)];
            // Halved, the numbers 4, 5 and 6 read 1, 2 and 3.
            const int shown = RouletteShownValue(n, halved != 0);
            CreateSpriteObjectAt(RouletteLocal::NumberId(k, n), style, RouletteLocal::kSmallNumberSequence + shown, centre.x + offset.x,
                                 centre.y + offset.y, RouletteLocal::kWheelFlags);
        }
        needle[std::size_t(k)].slowing = false;
    }
    // Everything starts at scale 0, since the grow-in adds to the present scale instead of setting
    // it.
    ForEachObject([](int, QXFramework::Object2DBase& object) { object.SetScale(0.0f, 0.0f); });
}

// Puts the large form of each drawn number where its small form stands. The large number goes
// under the small one's id, so the position has to be read before the new object is created, and
// RemoveObjects finds it later like any other.
void Roulette::ShowLargeNumbers() {
    for (int k = 0; k < wheels; ++k) {
        const int v = value[std::size_t(k)];
        const int id = RouletteLocal::NumberId(k, v);
        int x = 0, y = 0;
        if (auto small = std::dynamic_pointer_cast<QXFramework::S2DObject>(GetObject(id))) {
            x = small->GetX();
            y = small->GetY();
        } else {
            // The layout row is worked out again here because layoutOrStop has been the stop flag
            // since the spin began.
            const RoulettePoint at =
                RouletteWheelPositions[std::size_t(RouletteLayoutRow(wheels))][std::size_t(k)];
            const RoulettePoint offset = RouletteNumberOffsets[std::size_t(v)];
            x = at.x + offset.x;
            y = at.y + offset.y;
        }
        // The id uses the drawn number but the sequence uses the shown one: a drawn 5 that is
        // halved shows 2, which is sequence 9 + 2 = 11.
        CreateSpriteObjectAt(id, style, RouletteLocal::kLargeNumberSequence + RouletteShownValue(v, halved != 0), x, y,
                             RouletteLocal::kLargeNumberFlags);
    }
}

bool Roulette::operator()(QXFramework::Behaviour::Ptr self) {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    switch (m_resume) {
    case kBegin: {
        map = LoadedMapId;
        halved = 0;
        UpdateCurrentSquareKind();
        const bool gloves = GetTreasureCount(GameWork::World().currentPlayer, kSnowGlovesTreasure) > 0;
        halved = RouletteHalved(gloves, GameWork::World().turn.w_event, map, CurrentSquareKind) ? 1 : 0;
        // The wheel count indexes the fixed arrays and the layout table, so a count out of range
        // ends the roulette with 0 before anything is drawn or created.
        if (wheels < 1 || wheels > kRouletteMaxWheels) {
            std::fprintf(stderr, "Game::Roulette: %d wheels asked for; the roulette spins none\n", wheels);
            return Finish(0);
        }
        if (LuckyRollFlag != 0 && wheels == 1) {
            const bool narrow = CurrentLanguage == 2 || CurrentLanguage == 3;
            WindowCreateSelect(kMenuSlot, narrow ? RouletteLocal::kMenuNarrowX : RouletteLocal::kMenuX, RouletteLocal::kMenuY,
                               narrow ? RouletteLocal::kMenuNarrowWidth : RouletteLocal::kMenuWidth, RouletteLocal::kMenuHeight, true);
            m_resume = kMenuOpened;
            if (WindowTextOutStringId(kMenuSlot, kMenuText, GetMessageSpeed(), 0, 0.0f, 0.0f)) return true;
            // Without a wait the step goes on at once, but the menu's cases lie behind those of
            // the wheels, so the switch is entered again with the new state.
            return (*this)(self);
        }
        m_resume = kDraw;
        if (host.OneshotStart(self)) return true;
        [[fallthrough]];
    }
    case kDraw:
        DrawWheels();
        SetUpWheels();
        counter = 0;
        m_resume = kGrow;
        return true;
    case kGrow:
        ForEachObject([](int, QXFramework::Object2DBase& object) { object.AddScale(RouletteLocal::kGrowStep, RouletteLocal::kGrowStep); });
        if (++counter < RouletteLocal::kGrowFrames) return true;
        // Queued on the last grow-in step and not in kSpin, which runs every frame and would queue
        // it again and again.
        CpuKeyPush(int(RouletteLocal::kDecide), RouletteLocal::kCpuStopFrames);
        // The field changes its meaning here. A layout row other than 0 left in it would count as
        // a decide press: the needles would slow at once and the buttons would be ignored.
        layoutOrStop = 0;
        m_resume = kSpin;
        return true;
    case kSpin: {
        host.OneshotReceive();
        bool ticked = false;
        for (int k = 0; k < wheels; ++k) {
            RouletteNeedle& n = needle[std::size_t(k)];
            // The |= steps every needle even after one has ticked, and several ticks in one frame
            // still play a single sound.
            ticked |= StepRouletteNeedle(n, value[std::size_t(k)], layoutOrStop != 0);
            if (auto pointer = std::dynamic_pointer_cast<QXFramework::Object2DBase>(GetObject(kNeedleId + k)))
                pointer->SetRotation(n.angle);
            for (int number = 0; number < kRouletteNumbers; ++number)
                if (auto object = std::dynamic_pointer_cast<QXFramework::Object2DBase>(
                        GetObject(RouletteLocal::NumberId(k, number)))) {
                    // Both scales are set each frame, so a number shrinks back as soon as the
                    // needle has left it.
                    const float scale = number == n.index ? RouletteLocal::kPointedScale : 1.0f;
                    object->SetScale(scale, scale);
                }
        }
        if (ticked) QXFramework::PlaySE(RouletteLocal::kSeTick);
        // The spin ends when the speeds add up to 0: with one needle still at 2 and the others at
        // rest the sum is 2 and the frame goes on.
        counter = 0;
        for (int k = 0; k < wheels; ++k)
            counter += needle[std::size_t(k)].speed;
        if (counter == 0) {
            m_resume = kStopped;
            if (host.OneshotStop(self)) return true;
            return (*this)(self);
        }
        // Once decided, neither button is looked at again.
        if (layoutOrStop == 0) {
            const Gamepad& pad = GamepadInstance();
            // Cancel is looked at before decide, so pressing both in one frame cancels.
            if (pad.IsCancel()) {
                host.OneshotSend(OperatingPlayer(), RouletteLocal::kCancel);
                // The wheels go before the wait, so they are not left on the screen during it; the
                // result stays kRunning until kCancelEnd.
                RemoveObjects();
                m_resume = kCancelEnd;
                if (host.OneshotStop(self)) return true;
                return (*this)(self);
            }
            if (pad.IsDecide()) {
                host.OneshotSend(OperatingPlayer(), RouletteLocal::kDecide);
                // The needles have already moved in this frame, so the press reaches them on the
                // next one.
                layoutOrStop = 1;
            }
        }
        return true;
    }
    case kCancelEnd:
        return Finish(kCancelled);
    case kStopped:
        ShowLargeNumbers();
        QXFramework::PlaySE(RouletteLocal::kSeTick);
        m_waitFrames = 0;
        m_resume = kShowTotal;
        return true;
    case kShowTotal:
        // Counted up before the test: 19 steps wait and the 20th removes the objects and finishes.
        if (++m_waitFrames < RouletteLocal::kTotalFrames) return true;
        RemoveObjects();
        // The halved values are written back into value, so the total is then taken with halving
        // off. Draws of 5 and 6 become 2 and 3 and give 5.
        if (halved)
            for (auto& v : value)
                v = RouletteShownValue(v, true);
        return Finish(RouletteTotal(value, wheels, false));

    // The called roll: a menu of the numbers 0-6.
    case kMenuOpened:
        m_resume = kMenuSynced;
        if (WindowEnable(kMenuSlot, RouletteLocal::kMenuOpenMode)) return true;
        [[fallthrough]];
    case kMenuSynced:
        m_menuCursor = 0;
        m_resume = kMenuAnswered;
        if (net::SyncGamepadInstance().Start(net::AsOnline(self), OperatingPlayer(), false)) return true;
        [[fallthrough]];
    case kMenuAnswered: {
        const int slot = SelWinAlloc(kMenuSlot, 1, 1, 10, kRouletteNumbers, CoCommandKeyWait::kOpenFirst, 1);
        if (AutoInputFlag != 0) SetCpuChoice(GameWork::Cpu::GetInstance().PreferredMoveCount());
        // The answer is read in the next state, so the state is stored before the key wait is
        // started and the step always yields.
        m_resume = kMenuClosed;
        // When no selection window was allocated, the key wait runs on the menu's own slot.
        CommandKeyWait(slot != 0 ? slot : kMenuSlot, m_menuCursor);
        return true;
    }
    case kMenuClosed: {
        const KeyWaitRecord answer = GetKeyWaitResult();
        // The answer is copied before the selection and the window are closed, as the last states
        // work from m_menuCursor alone. The row is the number itself: row 4 gives 4, and a
        // cancelled menu gives -1.
        m_menuCursor = answer.code == KeyWaitCode::kCancelled ? int(kCancelled) : answer.cursor;
        SelWinFree(kMenuSlot);
        m_resume = kMenuEnd;
        if (WindowDisable(kMenuSlot, RouletteLocal::kMenuCloseMode)) return true;
        [[fallthrough]];
    }
    case kMenuEnd:
        m_resume = kMenuDone;
        if (net::SyncGamepadInstance().Stop(net::AsOnline(self))) return true;
        [[fallthrough]];
    // Also takes kMenuDone, which has no case of its own: it is reached directly when no wait was
    // needed, or by the step after it.
    default:
        return Finish(m_menuCursor);
    }
}

} // namespace Game
