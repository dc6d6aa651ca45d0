// The one short-lived behaviour through which every board event runs: it chooses or receives the
// event number, keeps the machines of an online game in step, loads the event on the "Read Event"
// thread while the intro plays, runs the event, follows its follow-up and leaves the final one in
// Event::Work.lastFollowUp for its caller.
#pragma once

#include "event/base/EventBehaviour.h"
#include "game/script/GameBehaviour.h"

#include <cstdint>
#include <memory>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork
namespace Utility {
class Thread;
}

namespace Event {

class EventManager : public Game::GameBehaviour {
public:
    // Online message kind 17: the landing choice, then the chooser machine's CRandom state so that
    // the receivers continue from the same generator state.
    struct SendData {
        std::int32_t eventNo = -1;
        std::int32_t kiton = 0;
        std::int32_t clctTrs = -1;
        std::int32_t randomState = 0;
        std::int32_t randomCounter = 0;
    };
    static_assert(sizeof(SendData) == 20);
    static constexpr int kSendDataKind = 17;

    // The coroutine a board behaviour runs for one event run (Game::GameBehaviour::RunEvent).
    class CoEvent;
    // The intro that plays while the event loads.
    class CoEventIn;

    static std::shared_ptr<EventManager> Create(int n);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The choosers: a landing event 12-33 or -1 (may change the acting player's kiton and
    // clctTrs); a season event 1-4, a weekly world event 34-48 or -1 (writes TURN season).
    static int ChooseLandingEvent(EventManager& manager);
    static int ChooseWeeklyEvent(bool allowSeason);

    // Body of the "Read Event" thread.
    void LoadEntry();
    void SelectEventBGM();
    // The first received kind-17 message, or nothing.
    static std::shared_ptr<SendData> ReceiveSendData();

    // Percent rates of kiton by player count 2, 3, 4 and rank 1-4 (-1: none).
    int kitonRates[3][4] = {{50, 60, -1, -1}, {50, 50, 70, -1}, {50, 50, 60, 70}};

    std::shared_ptr<EventBehaviour> event;
    std::shared_ptr<Utility::Thread> loader;
    GameWork::Param* param = nullptr;
    GameWork::PlayerParam* playerParam = nullptr;
    int eventNo = -1;
    int requestNo = -1;
    int savedDark = 0;
    int bgNo = 0;
    int whiteFlash = 0;
    int intro = 0;
    bool restoreBoardHook = true;
    int bgmNo = -1;
    int playBgm = 1;
    SendData sendData;

protected:
    explicit EventManager(int n);
};

// The BGM of event number n (-1: none, the running BGM fades out).
int EventBGMNo(int eventNo);

} // namespace Event
