// The manager's script: choose or receive the event number, load the event on the "Read Event"
// thread while the intro plays, run it, follow its follow-ups and end with a fade or a white flash.
#include "event/manager/EventManager.h"

#include "event/EventWords.h"
#include "event/base/EventFactoryTable.h"
#include "event/base/EventWork.h"
#include "event/manager/CoEventIn.h"
#include "event/ufo/CoUfo.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "graphics/scene/NetIcon.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace Event {

namespace EventManagerLocal {

// Resume points of the script.
enum Step : int {
    // The value names where the next call continues. Polling points such as kSendWait and kLoading
    // keep their value until their condition holds; the others set the next point before they
    // wait. A new point needs a case in operator(), whose default ends the run.
    kSetUp = 0,
    kWeeklyBarrier,
    kSendWait,
    kSent,
    kReceive,
    kChoiceBarrier,
    kChosen,
    kIntroDone,
    kFaded,
    kLoading,
    kAddedBarrier,
    kEventRunning,
    kOverlayRead,
    kUfoDone,
    kWeeklyAgainBarrier,
    kFollowUpDone,
    kChainFaded,
    kChainBarrier,
    kEndFaded,
    kEndFlashed,
};

// Requests 12 and 34 lie in the number range of the events but ask for a choice: 12 is replaced by
// ChooseLandingEvent and 34 by ChooseWeeklyEvent. Other requests keep their number, except 6 on a
// village square.
constexpr int kLandingRequest = 12;
constexpr int kWeeklyRequest = 34;
constexpr int kFreedVillageEvent = 5;
constexpr int kStoryRewardEvent = 6;
constexpr int kRankingEvent = 0;
constexpr int kUfoSceneEvent = 32;
constexpr int kDuelEvent = 33;
constexpr int kFirstCharacterEvent = 12;
constexpr int kLastCharacterEvent = 31;
constexpr int kRequest29 = 29;
constexpr int kRequest39 = 39;
constexpr int kFirstVillageSquare = 120;
constexpr int kLastVillageSquare = 179;
// Must stay equal to the constant of the same name in EventTables.cpp, from which the village
// backgrounds are computed; StepStart compares against it to decide on the intro.
constexpr int kFirstVillageBackground = 42;
constexpr int kDuelBackground = 40;
constexpr int kDuelSecondBackground = 41;
// An index into the fighter's status array, unrelated to request 29. The entry holds the player
// who operates this one, or -1.
constexpr int kControllerStatus = 29;
constexpr int kIntroSound = 14;
constexpr int kFadeFrames = 32;
constexpr int kSoundFade = 30;
constexpr int kEventWindowSlots = 10;
constexpr int kStoryUnset = -1;

// The mode flag alone is not enough: without a group the landing choice is made locally and no
// message is sent.
bool Online() {
    return Game::OnlineGame == 1 && net::QXMatchingInstance().IsInGroup();
}

GameWork::TURN& Turn() {
    return GameWork::World().turn;
}

} // namespace EventManagerLocal

EventManager::EventManager(int n) : eventNo(n) {}

EventManager::~EventManager() {
    // The thread's function writes loadError, which is declared after loader and would therefore
    // be destroyed before it. Joining here keeps that member alive until the thread has ended.
    loader.reset();
}

std::shared_ptr<EventManager> EventManager::Create(int n) {
    return QXFramework::Behaviour::Create<EventManager>(n);
}

// A step that returns false asks to go on at once from the new m_resume, within the same call;
// true hands control back until the next call. Finish also returns false, so the kFinished test
// below the switch is what ends the loop.
bool EventManager::operator()(QXFramework::Behaviour::Ptr self) {
    for (;;) {
        bool yield = false;
        switch (m_resume) {
        case EventManagerLocal::kSetUp:
        case EventManagerLocal::kWeeklyBarrier:
            yield = StepChoice(self);
            break;
        case EventManagerLocal::kSendWait:
        case EventManagerLocal::kSent:
        case EventManagerLocal::kReceive:
            yield = StepOnlineChoice(self);
            break;
        case EventManagerLocal::kChoiceBarrier:
        case EventManagerLocal::kChosen:
        case EventManagerLocal::kIntroDone:
        case EventManagerLocal::kFaded:
        case EventManagerLocal::kLoading:
        case EventManagerLocal::kAddedBarrier:
            yield = StepStart(self);
            break;
        case EventManagerLocal::kEventRunning:
        case EventManagerLocal::kOverlayRead:
        case EventManagerLocal::kUfoDone:
        case EventManagerLocal::kWeeklyAgainBarrier:
        case EventManagerLocal::kFollowUpDone:
        case EventManagerLocal::kChainFaded:
        case EventManagerLocal::kChainBarrier:
            yield = StepFollowUp(self);
            break;
        case EventManagerLocal::kEndFaded:
        case EventManagerLocal::kEndFlashed:
            yield = StepEnd(self);
            break;
        default:
            return Finish();
        }
        if (yield) return true;
        if (m_resume == kFinished) return false;
    }
}

bool EventManager::Finish() {
    m_resume = kFinished;
    return false;
}

// ---- The choice ----

bool EventManager::StepChoice(const QXFramework::Behaviour::Ptr& self) {
    // Unlike the landing choice, nothing is sent here: each machine chooses for itself once past
    // the barrier, so whatever the chooser reads must already agree between them.
    if (m_resume == EventManagerLocal::kWeeklyBarrier) {
        eventNo = ChooseWeeklyEvent(true);
        m_resume = EventManagerLocal::kChosen;
        return false;
    }
    EventWork& work = Work;
    work.lastFollowUp = 0;
    GameWork::TURN& turn = EventManagerLocal::Turn();
    // Taken before the run changes it: dark is set to 0 for events other than the ranking, put
    // back for the UFO scene and restored in StepEnd.
    savedDark = turn.dark;
    // eventNo is overwritten by the choice and later by each follow-up, so the number first asked
    // for is kept apart for the tests in StepStart.
    requestNo = eventNo;
    bgNo = 0;
    whiteFlash = 0;
    intro = 0;
    restoreBoardHook = true;
    ClearHooks();
    // Must come before the choice, because IsChoosingMachine and the sent data read playerParam.
    // It can be null, hence the checks at its uses.
    auto [player, fighter] = Game::GetFighterParams(GameWork::World().currentPlayer);
    playerParam = player;
    param = fighter;
    work.notRequest29 = requestNo != EventManagerLocal::kRequest29;
    work.notRequest39 = requestNo != EventManagerLocal::kRequest39;
    work.nextEventNo = -1;
    playBgm = 1;

    if (requestNo == EventManagerLocal::kLandingRequest) {
        if (!EventManagerLocal::Online()) {
            eventNo = ChooseLandingEvent(*this);
            m_resume = EventManagerLocal::kChosen;
            return false;
        }
        if (IsChoosingMachine()) {
            eventNo = ChooseLandingEvent(*this);
            // Filled only after the choice, since ChooseLandingEvent may change kiton and clctTrs.
            // Without a player record the defaults 0 and -1 go out, and a receiver without one
            // ignores them.
            sendData = SendData{};
            sendData.eventNo = eventNo;
            if (playerParam) {
                sendData.kiton = playerParam->kiton;
                sendData.clctTrs = playerParam->clctTrs;
            }
            // Read after the choice so that the chooser's own draws are included; a state taken
            // earlier would make the receivers repeat them.
            CRandom::State state{};
            CRandom::GetInstance()->GetState(state);
            sendData.randomState = state.state;
            sendData.randomCounter = state.counter;
            m_resume = EventManagerLocal::kSendWait;
        } else {
            m_resume = EventManagerLocal::kReceive;
        }
        return false;
    }
    if (requestNo == EventManagerLocal::kWeeklyRequest) {
        // Set before the wait, so that whether or not SyncWait asks to yield, the script continues
        // with the weekly choice and not with the set-up again.
        m_resume = EventManagerLocal::kWeeklyBarrier;
        return net::SyncWait(net::AsOnline(self));
    }
    m_resume = EventManagerLocal::kChosen;
    return false;
}

// A player with a network id is decided by the machine that id belongs to. Id 0, or no player
// record, falls to the group's owner; a machine with no member entry of its own does not choose.
bool EventManager::IsChoosingMachine() const {
    net::QXMatching& matching = net::QXMatchingInstance();
    if (playerParam && playerParam->netPlayerId != 0) return matching.IsSelf(playerParam->netPlayerId);
    const auto self = matching.GetSelfMember();
    return self && self->IsOwner();
}

bool EventManager::StepOnlineChoice(const QXFramework::Behaviour::Ptr& self) {
    net::QXMatching& matching = net::QXMatchingInstance();
    switch (m_resume) {
    case EventManagerLocal::kSendWait:
        // A lost connection also ends this wait, since the queue might never become idle; the
        // check under kSent then finishes the run.
        if (!matching.IsSendIdle() && !matching.IsConnectionLost()) return true;
        m_resume = EventManagerLocal::kSent;
        if (matching.SendData(net::AsOnline(self), kSendDataKind, &sendData, sizeof(sendData))) return true;
        [[fallthrough]];
    case EventManagerLocal::kSent:
        // A lost connection ends the run at once; the matching layer takes the game to the title.
        if (matching.CheckConnectionLost()) return Finish();
        m_resume = EventManagerLocal::kChoiceBarrier;
        return false;
    default: {
        // The receiver's wait also ends when the connection is lost.
        if (matching.CheckConnectionLost()) return Finish();
        std::shared_ptr<SendData> data = ReceiveSendData();
        // Nothing has arrived yet: m_resume stays at kReceive and the next call polls again.
        if (!data) return true;
        AdoptSendData(*data);
        m_resume = EventManagerLocal::kChoiceBarrier;
        return false;
    }
    }
}

void EventManager::AdoptSendData(const SendData& data) {
    eventNo = data.eventNo;
    // The chooser may have changed both fields in its own records only, so they are copied here
    // along with the event number.
    if (playerParam) {
        playerParam->kiton = data.kiton;
        playerParam->clctTrs = data.clctTrs;
    }
    // The chooser drew on its own machine: every machine continues from its generator state.
    CRandom::GetInstance()->SetState(CRandom::State{data.randomState, data.randomCounter});
}

std::shared_ptr<EventManager::SendData> EventManager::ReceiveSendData() {
    std::shared_ptr<net::QXMatching::ReceiveData> received = net::QXMatchingInstance().TakeReceivedData(kSendDataKind);
    if (!received) return nullptr;
    auto data = std::make_shared<SendData>();
    // Zeroing replaces the defaults of SendData, so fields beyond the end of a short message read
    // as 0, not -1. With 8 payload bytes, for example, eventNo and kiton are filled and the other
    // three fields are 0.
    std::memset(static_cast<void*>(data.get()), 0, sizeof(SendData));
    const std::size_t header = net::QXMatching::kHeaderSize;
    // The test comes before the subtraction, which is unsigned and would wrap to a huge size for a
    // message shorter than the header. Payload beyond the 20 bytes of SendData is ignored.
    if (received->bytes.size() > header) {
        const std::size_t size = std::min(received->bytes.size() - header, sizeof(SendData));
        std::memcpy(static_cast<void*>(data.get()), received->bytes.data() + header, size);
    }
    return data;
}

// ---- The first event ----

bool EventManager::StepStart(const QXFramework::Behaviour::Ptr& self) {
    EventWork& work = Work;
    switch (m_resume) {
    case EventManagerLocal::kChoiceBarrier:
        m_resume = EventManagerLocal::kChosen;
        return net::SyncWait(net::AsOnline(self));
    case EventManagerLocal::kChosen: {
        // The choosers found no event. Nothing has been faded or loaded, so it is enough to put
        // back the hook that StepChoice cleared; Work.lastFollowUp stays at the 0 set there.
        if (eventNo == -1) {
            RestoreBoardHook();
            return Finish();
        }
        const int square = Game::CurrentSquareKind;
        // On a village square, 120 to 179, request 6 first runs event 5 and leaves 6 in
        // Work.nextEventNo. On other squares event 6 runs directly.
        if (requestNo == EventManagerLocal::kStoryRewardEvent && square >= EventManagerLocal::kFirstVillageSquare && square <= EventManagerLocal::kLastVillageSquare) {
            eventNo = EventManagerLocal::kFreedVillageEvent;
            work.nextEventNo = EventManagerLocal::kStoryRewardEvent;
        }
        if (eventNo == EventManagerLocal::kDuelEvent) {
            // With no battle request the duel plays the intro, has no music of its own, ends in a
            // white flash and leaves the draw hooks cleared. Otherwise only the background differs
            // from the defaults.
            if (EventBattleRequest == 0) {
                playBgm = 0;
                whiteFlash = 1;
                bgNo = EventManagerLocal::kDuelBackground;
                restoreBoardHook = false;
                intro = 1;
            } else {
                bgNo = EventManagerLocal::kDuelSecondBackground;
            }
        } else if (eventNo == EventManagerLocal::kUfoSceneEvent) {
            intro = 1;
        } else if (eventNo >= EventManagerLocal::kFirstCharacterEvent && eventNo <= EventManagerLocal::kLastCharacterEvent) {
            bgNo = CharacterEventBackground(square, EventManagerLocal::Turn().season, param, playerParam);
            // Village backgrounds start at 42 and get no intro. Square 20 gives 20 + 3 = 23, so it
            // plays; square 120 with village level 1 and season 2 gives 42 + 4 + 2 = 48, so it
            // does not. The test is on the request: event 29 chosen through request 12 can still
            // have an intro.
            intro = requestNo != EventManagerLocal::kRequest29 && bgNo < EventManagerLocal::kFirstVillageBackground;
        }
        if (intro) QXFramework::StopBGM(0);
        // The loader reads eventNo and bgNo on its own thread, so both must be final before this
        // call and stay unchanged until kLoading has joined it.
        StartLoader();
        SelectEventBGM();
        if (intro) {
            QXFramework::PlaySE(EventManagerLocal::kIntroSound);
            m_resume = EventManagerLocal::kIntroDone;
            GetCoroutines().Start(Game::GameBehaviour::MakeCo<CoEventIn>());
            return true;
        }
        [[fallthrough]];
    }
    case EventManagerLocal::kIntroDone:
        if (bgmNo != -1 && playBgm) QXFramework::PlayBGM(bgmNo, 0);
        m_resume = EventManagerLocal::kFaded;
        // The ranking with story -1 skips the fade and goes straight on to hiding the objects.
        if (!(eventNo == EventManagerLocal::kRankingEvent && EventManagerLocal::Turn().story == EventManagerLocal::kStoryUnset) && FadeOut(EventManagerLocal::kFadeFrames)) return true;
        [[fallthrough]];
    case EventManagerLocal::kFaded:
        if (QXFramework::Main* main = GetMain()) main->HideObjects();
        ClearHooks();
        work.endFlash = 0;
        // The ranking keeps the dark value the board had; other events start with 0.
        EventManagerLocal::Turn().dark = eventNo == EventManagerLocal::kRankingEvent ? savedDark : 0;
        m_resume = EventManagerLocal::kLoading;
        [[fallthrough]];
    case EventManagerLocal::kLoading:
        // There is no loader when StartLoader made the event directly, and the step then passes at
        // once.
        if (loader && loader->Pending()) return true;
        // Dropping the record joins the thread; only then is `event` read.
        loader.reset();
        if (!AddEvent()) {
            // Objects are hidden and dark may have changed by now, so a failed load leaves through
            // kFollowUpDone, where StepEnd restores them, and not through Finish.
            eventNo = kNoFollowUp;
            m_resume = EventManagerLocal::kFollowUpDone;
            return false;
        }
        m_resume = EventManagerLocal::kAddedBarrier;
        if (net::SyncWait(net::AsOnline(self))) return true;
        [[fallthrough]];
    default:
        MarkOperatingPlayer();
        // Started last, once the event has joined Main and the barrier is passed.
        event->Start();
        m_resume = EventManagerLocal::kEventRunning;
        return true;
    }
}

void EventManager::StartLoader() {
    // Both are cleared before the thread exists, because from its start on it writes them itself.
    event.reset();
    loadError.clear();
    // Without the thread kernel the event is made on the caller's thread and loader stays empty.
    if (!Kernel::g_Thread) {
        LoadEntry();
        return;
    }
    loader = Utility::Thread::Create([this] { LoadEntry(); });
    loader->Start("Read Event", Kernel::CThread::GetCurrentThreadPriority() + 1);
}

void EventManager::LoadEntry() {
    // A throwing creator and one that returns nothing end alike, with an empty event and a reason,
    // so AddEvent reports both in the same way whether or not a thread was used.
    try {
        event = CreateEvent(eventNo, bgNo, 0);
        if (!event) loadError = "the factory made no event";
    } catch (const std::exception& error) {
        event.reset();
        loadError = error.what();
    }
}

bool EventManager::AddEvent() {
    if (!event) {
        std::fprintf(stderr, "Event::EventManager: event %d could not be made (%s); the run ends\n", eventNo,
                     loadError.empty() ? "no reason given" : loadError.c_str());
        return false;
    }
    event->HoldInputFlag();
    if (QXFramework::Main* main = GetMain()) main->AddBehaviour(event);
    return true;
}

void EventManager::RemoveEvent() {
    // The event is empty after a failed load, and StepEnd still calls this.
    if (!event) return;
    if (QXFramework::Main* main = event->GetMain()) main->RemoveBehaviour(event);
    event.reset();
}

void EventManager::MarkOperatingPlayer() {
    int player = GameWork::World().currentPlayer;
    // A player under another's control shows the mark of the one in control: with currentPlayer 1
    // and status entry 3, player 3 is passed to GetOperatingPlayer.
    if (param && param->status[EventManagerLocal::kControllerStatus] != -1) player = param->status[EventManagerLocal::kControllerStatus];
    player = net::SyncGamepadInstance().GetOperatingPlayer(player);
    QX2D::NetIcon::SetTurnMark(player, true);
}

// ---- Follow-ups ----

bool EventManager::StepFollowUp(const QXFramework::Behaviour::Ptr& self) {
    switch (m_resume) {
    case EventManagerLocal::kEventRunning:
        // The event counts as over when its script has finished or when it has no coroutine left;
        // either is enough.
        if (event->GetResumePoint() != kFinished && !event->GetCoroutines().Empty()) return true;
        // From here eventNo holds the event's answer: 0 or more is the next event to run, while
        // negative values end the run. The special codes are handled first.
        eventNo = event->FollowUp();
        if (eventNo == kUfoFollowUp) {
            m_resume = EventManagerLocal::kOverlayRead;
            if (ReadOverlay(0)) return true;
            return false;
        }
        if (eventNo == kWhiteFlashEnd || eventNo == kWhiteFlashEnd2) {
            whiteFlash = 1;
            restoreBoardHook = false;
        } else if (eventNo == kWeeklyAgain) {
            m_resume = EventManagerLocal::kWeeklyAgainBarrier;
            return net::SyncWait(net::AsOnline(self));
        }
        m_resume = EventManagerLocal::kFollowUpDone;
        return false;
    case EventManagerLocal::kOverlayRead:
        // The UFO scene runs with the board's own dark value, which goes back to 0 afterwards.
        EventManagerLocal::Turn().dark = savedDark;
        m_resume = EventManagerLocal::kUfoDone;
        if (Ufo(*this, 0)) return true;
        return false;
    case EventManagerLocal::kUfoDone:
        EventManagerLocal::Turn().dark = 0;
        // Replaces the UFO code, so that the caller finds kNoFollowUp in Work.lastFollowUp.
        eventNo = kNoFollowUp;
        m_resume = EventManagerLocal::kFollowUpDone;
        return false;
    case EventManagerLocal::kWeeklyAgainBarrier:
        // No season event is allowed the second time. A result of -1 ends the run; 34 to 48 is
        // chained like any other follow-up.
        eventNo = ChooseWeeklyEvent(false);
        m_resume = EventManagerLocal::kFollowUpDone;
        return false;
    case EventManagerLocal::kFollowUpDone:
        // StepEnd expects m_resume to be still kFollowUpDone, its first case; changing it before
        // this call would skip the restoring of dark and the closing fade.
        if (eventNo < 0) return StepEnd(self);
        QXFramework::StopBGM(EventManagerLocal::kSoundFade);
        QXFramework::SoundPlayerInstance().StopAllSE(EventManagerLocal::kSoundFade);
        m_resume = EventManagerLocal::kChainFaded;
        if (FadeOut(EventManagerLocal::kFadeFrames)) return true;
        [[fallthrough]];
    case EventManagerLocal::kChainFaded:
        if (QXFramework::Main* main = GetMain()) main->HideObjects();
        // Must precede LoadEntry, which overwrites event: the old one would otherwise stay
        // registered in Main with no way to remove it from here.
        RemoveEvent();
        ClearHooks();
        for (int slot = 0; slot < EventManagerLocal::kEventWindowSlots; ++slot)
            QXFramework::Main::ClearWindow(slot);
        // A chained event is made at once, on the first event's background.
        loadError.clear();
        LoadEntry();
        SelectEventBGM();
        if (bgmNo != -1 && playBgm) QXFramework::PlayBGM(bgmNo, 0);
        if (!AddEvent()) {
            eventNo = kNoFollowUp;
            m_resume = EventManagerLocal::kFollowUpDone;
            return false;
        }
        m_resume = EventManagerLocal::kChainBarrier;
        if (net::SyncWait(net::AsOnline(self))) return true;
        [[fallthrough]];
    default:
        event->Start();
        // Returns to the same point as the first event, so follow-ups can chain to any length.
        m_resume = EventManagerLocal::kEventRunning;
        return true;
    }
}

// ---- The end ----

bool EventManager::StepEnd(const QXFramework::Behaviour::Ptr&) {
    switch (m_resume) {
    case EventManagerLocal::kFollowUpDone:
        EventManagerLocal::Turn().dark = savedDark;
        Game::SumVillageValues();
        QXFramework::StopBGM(EventManagerLocal::kSoundFade);
        QXFramework::SoundPlayerInstance().StopAllSE(EventManagerLocal::kSoundFade);
        m_resume = EventManagerLocal::kEndFaded;
        // White is used after a duel without a battle request and after the two white flash codes.
        // The flag is not reset between chained events.
        if (whiteFlash ? Flash(255, 255, 255, 0, EventManagerLocal::kFadeFrames, 0) : FadeOut(EventManagerLocal::kFadeFrames)) return true;
        [[fallthrough]];
    case EventManagerLocal::kEndFaded:
        if (QXFramework::Main* main = GetMain()) main->HideObjects();
        RemoveEvent();
        ClearHooks();
        for (int slot = 0; slot < EventManagerLocal::kEventWindowSlots; ++slot)
            QXFramework::Main::ClearWindow(slot);
        m_resume = EventManagerLocal::kEndFlashed;
        // StepStart zeroed endFlash before the first event started, so a value here was set during
        // the run.
        if (Work.endFlash && Flash(0, 0, 0, 8, 1, 0)) return true;
        [[fallthrough]];
    default:
        if (restoreBoardHook) RestoreBoardHook();
        else ClearHooks();
        // Written last, when eventNo holds the final code and no longer an event to run.
        Work.lastFollowUp = eventNo;
        return Finish();
    }
}

// ---- Hooks and music ----

void EventManager::ClearHooks() {
    SetDrawHooks(nullptr, nullptr, nullptr);
}

void EventManager::RestoreBoardHook() {
    std::shared_ptr<Game::MainLoop> loop;
    // Without a Main the hook is still set, but with an empty loop.
    if (QXFramework::Main* main = GetMain()) loop = Game::FindMainLoop(*main);
    SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), loop);
}

void EventManager::SelectEventBGM() {
    // Call this once per event: for event 32 EventBGMNo draws from CRandom, and an extra call on
    // one machine would move its generator away from the others.
    bgmNo = EventBGMNo(eventNo);
    const int story = EventManagerLocal::Turn().story;
    // Event 10 keeps its table music only in story 0 and 9; in story 3, for example, bgmNo becomes
    // -1 and nothing is played.
    if (eventNo == 10 && story != 0 && story != 9) bgmNo = -1;
}

} // namespace Event
