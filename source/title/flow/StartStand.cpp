/*
 * Runs the setup of a game played on this machine as a coroutine: each step starts a screen or
 * message and names the step that reads its result. Cancelling leads back through the screens
 * until composition, names and order are settled; from the pad assignment on, the steps only lead
 * forward. The step labels, the marker column, the help answer and the recording of seat pads are
 * static helpers that the online host flow uses too.
 */
#include "title/flow/StartStand.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "framework/object/Object.h"
#include "framework/text/MessageInput.h"
#include "game/mode/CpuKeys.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/memory/QXAllocator.h"
#include "title/flow/FlowTexts.h"
#include "title/flow/SetupScreens.h"
#include "title/flow/TotalsCheck.h"
#include "title/shell/TitleText.h"

#include <algorithm>

namespace Title {

int TitleGo::StartStand::s_result = -1;
int TitleGo::StartStand::s_status = 0;

namespace StartStandLocal {

constexpr int kMarkerX = -54, kMarkerY = 72, kMarkerGap = 17;
constexpr int kMarkerLit = 2, kMarkerDark = 0;
constexpr float kLabelX = 10.0f, kLabelXEnglish = 4.0f, kLabelY = 104.0f, kLabelGap = 51.0f;
constexpr float kHeaderX = 376.0f, kHeaderY = 30.0f;
constexpr int kEnglish = 1;
constexpr int kMessageSlot = 0;
constexpr int kYes = 0;
constexpr int kNoPad = 5;

void DrawText(String::CStringBase& text, float x, float y) {
    text.Draw(x, y, 0, 0, -1, -1.0f, {0.0f, 0.0f});
}

} // namespace StartStandLocal

// The result is -1 until an end step writes it. A text left in the header slot would be drawn with
// the labels, so that slot is emptied.
TitleGo::StartStand::StartStand()
    : TotalCoroutine(&s_status), m_hook([this](QXFramework::Main& main) { DrawLabels(main); }, 0) {
    s_result = -1;
    total.Reset();
    stepLabels[kHeader].reset();
}

// Covers a flow destroyed before kEnd: the hook's handler holds this and must not outlive it.
TitleGo::StartStand::~StartStand() {
    if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_hook);
}

std::shared_ptr<TitleGo::StartStand> TitleGo::StartStand::Create() {
    return std::allocate_shared<StartStand>(QX::Allocator<StartStand>());
}

// Label k sits 51 below the one before: k = 2 gives 104 + 51 * 2 = 206. English text starts
// further left, at 4 instead of 10.
std::array<float, 2> TitleGo::StartStand::LabelPosition(int k) {
    return {CurrentLanguage == StartStandLocal::kEnglish ? StartStandLocal::kLabelXEnglish : StartStandLocal::kLabelX, StartStandLocal::kLabelY + StartStandLocal::kLabelGap * static_cast<float>(k)};
}

// Empty holders are skipped, so this can run before the labels are made. The header is drawn from
// its own slot whatever count says; count must not exceed the 8 holders.
void TitleGo::StartStand::DrawStepLabels(const std::array<TextHolder, 8>& labels, int count) {
    for (int k = 0; k < count; ++k) {
        if (const TextHolder& label = labels[static_cast<std::size_t>(k)]) {
            const std::array<float, 2> at = LabelPosition(k);
            StartStandLocal::DrawText(*label, at[0], at[1]);
        }
    }
    if (const TextHolder& header = labels[kHeader]) StartStandLocal::DrawText(*header, StartStandLocal::kHeaderX, StartStandLocal::kHeaderY);
}

void TitleGo::StartStand::DrawLabels(QXFramework::Main&) {
    DrawStepLabels(stepLabels, kLabels);
}

// Lights the markers up to and including step. Object numbers run against the rows: with 7 steps,
// row 0 is kLastMarker + 6 at y 72 and row 6 is kLastMarker at y 174. Step 1 lights rows 0 and 1.
void TitleGo::StartStand::ShowStep(QXFramework::Behaviour& behaviour, int step, int steps) {
    for (int i = 0; i < steps; ++i)
        behaviour.CreateSpriteObjectAt(kLastMarker + steps - 1 - i, kMarkerSprite, i <= step ? StartStandLocal::kMarkerLit : StartStandLocal::kMarkerDark, StartStandLocal::kMarkerX,
                                       StartStandLocal::kMarkerY + StartStandLocal::kMarkerGap * i, kMarkerPriority);
}

// steps must be the count given to ShowStep, or markers stay behind; ones that are not there are
// skipped.
void TitleGo::StartStand::RemoveStepMarkers(QXFramework::Behaviour& behaviour, int steps) {
    for (int i = 0; i < steps; ++i)
        if (behaviour.GetObject(kLastMarker + steps - 1 - i)) behaviour.RemoveObject(kLastMarker + steps - 1 - i);
}

// Both options take the answer inverted: yes writes 0 and false. A null go counts as no.
void TitleGo::StartStand::ApplyHelpAnswer(const TitleGo* go) {
    const bool help = go && go->GetYesNo() == StartStandLocal::kYes;
    GameWork::Est& options = GameWork::EstInstance();
    options.SetHelp(help ? 0 : 1);
    options.SetBattleHelp(!help);
}

bool TitleGo::StartStand::Then(int next) {
    m_resume = next;
    return true;
}

// A null screen is not started, but the flow still moves on to next.
bool TitleGo::StartStand::Push(QXFramework::Behaviour& behaviour, const std::shared_ptr<QXFramework::Behaviour::Co>& co,
                               int next) {
    if (co) behaviour.GetCoroutines().Start(co);
    return Then(next);
}

// On a behaviour that is not a TitleBehaviour no message appears, and the flow still moves on to
// next.
bool TitleGo::StartStand::Message(QXFramework::Behaviour& behaviour, TextID id, int flags, int next) {
    if (auto* title = dynamic_cast<TitleBehaviour*>(&behaviour)) title->MsgWait(id, flags);
    return Then(next);
}

bool TitleGo::StartStand::Goto(const Ptr& self, int step) {
    m_resume = step;
    return operator()(self);
}

bool TitleGo::StartStand::EndWith(const Ptr& self, int result) {
    m_endResult = result;
    return Goto(self, kEndWithResult);
}

// Touches no more seats than count, the player records and the table all have. Each seat's pad
// becomes the target while its kind is asked for, so the caller's target is pushed first and
// popped after the loop. A negative slot is looked up as pad 5, while padSlot keeps the negative
// value.
void TitleGo::StartStand::RecordSeatPads(TotalCoroutine& flow, int count) {
    std::vector<GameWork::Player>& records = GameWork::PlayerVector();
    Gamepad& pad = GamepadInstance();
    pad.PushTarget();
    const int seats = std::min({count, static_cast<int>(records.size()), static_cast<int>(kSeats)});
    for (int i = 0; i < seats; ++i) {
        const GameWork::PlayerParam& param = records[static_cast<std::size_t>(i)].m_param;
        PlayerPlate& entry = flow.entries[static_cast<std::size_t>(i)];
        entry.padSlot = param.pad_slot;
        pad.SetTarget(param.pad_slot < 0 ? StartStandLocal::kNoPad : param.pad_slot, param.com != 0);
        entry.padKind = QX2D::UIPad::Current().GetPadKind();
    }
    pad.PopTarget();
    // The title's shared input ran over the players the setup has since replaced: it goes first, so
    // that the computer flag it put aside is not handed to a seat of this game.
    Game::DropSharedInput();
    Game::BeginSharedInput();
    Game::EndSharedInput();
}

// Goto enters this function again, so one call can pass through several steps before one returns
// true to wait. Once m_resume is kFinished, the default case answers false on any further call.
bool TitleGo::StartStand::operator()(Ptr self) {
    QXFramework::Behaviour& behaviour = *self;
    auto* go = dynamic_cast<TitleGo*>(&behaviour);
    switch (m_resume) {
    case kBegin: {
        String::SetFontIndex(1);
        for (int k = 0; k < kLabels; ++k) {
            stepLabels[static_cast<std::size_t>(k)] = NewText(kFirstLabelText + k, 0, 0);
            LayOutText(*stepLabels[static_cast<std::size_t>(k)]);
        }
        String::SetFontIndex(0);
        ShowStep(behaviour, 0);
        if ((m_hookedMain = behaviour.GetMain())) m_hookedMain->GetPostDrawHooks().Add(m_hook);
        // The flow keeps its own hold on the check, because kTotalsDone reads the outcome after
        // the check has run.
        m_totals = std::make_shared<TotalsCheck>(*this);
        return Push(behaviour, m_totals, kTotalsDone);
    }
    case kTotalsDone: {
        const int outcome = m_totals ? m_totals->Outcome() : -1;
        m_totals.reset();
        if (outcome != 0) return EndWith(self, outcome);
        return Goto(self, kHelp);
    }
    case kHelp:
        saveNeeded = 0;
        return Message(behaviour, FlowTexts::kHelpQuestion, TitleBehaviour::kMsgYesNo, kHelpAnswer);
    case kHelpAnswer: {
        ApplyHelpAnswer(go);
        behaviour.WindowClear(StartStandLocal::kMessageSlot);
        return Goto(self, kLevel);
    }
    case kLevel:
        ShowStep(behaviour, 0);
        // kCount dereferences go without a test of its own; it relies on this one, since the way
        // there leads through the level step.
        if (!go) return EndWith(self, -1);
        SetupScreens::startLevel(*go);
        return Then(kLevelDone);
    case kLevelDone: {
        const int level = SetupScreens::levelResult();
        if (level < 0) return EndWith(self, -1);
        GameWork::World().gameLevel = level;
        return Goto(self, kCount);
    }
    case kCount:
        ShowStep(behaviour, 1);
        SetupScreens::startCount(*go);
        return Then(kCountDone);
    case kCountDone: {
        const SetupScreens::Composition chosen = SetupScreens::countResult();
        // A cancelled count goes back to the level, and the composition fields keep their values
        // until a decided result arrives.
        m_resume = chosen.status != 0 ? kLevel : kNames;
        if (chosen.status == 0) {
            compositionIndex = chosen.index;
            GameWork::World().gameMode = chosen.index;
            humans = chosen.humans;
            players = chosen.players;
            localHumans = chosen.localHumans;
            guests = chosen.guests;
        }
        return operator()(self);
    }
    case kNames:
        ShowStep(behaviour, 2);
        return Push(behaviour, SetupScreens::makeSplSel(*this), kNamesDone);
    case kNamesDone: {
        const int result = SetupScreens::splSelResult();
        if (result == 1) return EndWith(self, 1);
        return Goto(self, result == -1 ? kCount : kOrder);
    }
    case kOrder:
        ShowStep(behaviour, 3);
        return Push(behaviour, SetupScreens::makeSplTrn(*this), kOrderDone);
    case kOrderDone:
        // BuildPlayers comes only after the order is accepted, so going back to the names happens
        // before this round has built any players.
        if (SetupScreens::splTrnResult() == -1) return Goto(self, kNames);
        BuildPlayers();
        GamepadInstance().SetInputMode(0);
        return Push(behaviour, SetupScreens::makeInpSel(*this), kPadsDone);
    case kPadsDone:
        RepairPadSlots();
        SetPadWatch(true);
        ClearPadLostFlags();
        // Every seat is on this machine, so all players are recorded; the host flow stops at its
        // first remote seat.
        RecordSeatPads(*this, players);
        ShowStep(behaviour, 4);
        return Then(kCharacters);
    case kCharacters:
        return Push(behaviour, SetupScreens::makeChrSel(*this), kComputers);
    case kComputers:
        return Push(behaviour, SetupScreens::makeComSel(*this), kCheck);
    case kCheck:
        ShowStep(behaviour, 5);
        return Push(behaviour, SetupScreens::makeSttChk(*this), kDone);
    case kDone:
        // A completed setup ends with 0 and then shares the clean-up of the cancelled ones.
        m_endResult = 0;
        [[fallthrough]];
    case kEndWithResult:
        s_result = m_endResult;
        [[fallthrough]];
    case kEnd:
        // Every way out passes here: the labels and the markers leave the screen.
        if (m_hookedMain) m_hookedMain->GetPostDrawHooks().Remove(m_hook);
        // Null keeps the destructor from removing the hook a second time.
        m_hookedMain = nullptr;
        RemoveStepMarkers(behaviour);
        m_resume = kFinished;
        return false;
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Title
