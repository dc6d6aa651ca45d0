// The one short-lived behaviour through which every board event runs: it chooses or receives the
// event number, keeps the machines of an online game in step, loads the event on the "Read Event"
// thread while the intro plays, runs the event, follows its follow-up and leaves the final one in
// Event::Work.lastFollowUp for its caller.
#pragma once

#include "event/base/EventBehaviour.h"
#include "game/script/GameBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>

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
    // Joins a "Read Event" thread that still runs before the manager's members go.
    ~EventManager() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The choosers: a landing event 12-33 or -1 (may change the acting player's kiton and
    // clctTrs); a season event 1-4, a weekly world event 34-48 or -1 (writes TURN season).
    static int ChooseLandingEvent(EventManager& manager);
    static int ChooseWeeklyEvent(bool allowSeason);

    // Body of the "Read Event" thread: makes the event of eventNo with bgNo. A creator that fails
    // leaves event empty and its reason in loadError.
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
    // Why the last event could not be made (empty when it was).
    std::string loadError;

protected:
    explicit EventManager(int n);

private:
    // The script's parts: the choice, the start of the first event, the follow-ups and the end.
    bool StepChoice(const QXFramework::Behaviour::Ptr& self);
    bool StepOnlineChoice(const QXFramework::Behaviour::Ptr& self);
    bool StepStart(const QXFramework::Behaviour::Ptr& self);
    bool StepFollowUp(const QXFramework::Behaviour::Ptr& self);
    bool StepEnd(const QXFramework::Behaviour::Ptr& self);
    // Whether this machine runs the landing chooser of an online game.
    bool IsChoosingMachine() const;
    void StartLoader();
    // Joins Main with the made event (game-flag bit 0x20 held from here); false when none was made.
    bool AddEvent();
    void RemoveEvent();
    void ClearHooks();
    void RestoreBoardHook();
    void MarkOperatingPlayer();
    void AdoptSendData(const SendData& data);
    bool Finish();
};

// The BGM of event number n (-1: none, the running BGM fades out). Event 32 makes one CRandom draw
// and leaves its outcome in Work.bgmRoll.
int EventBGMNo(int eventNo);

// The background of a character event (12-31) from the square kind under the acting fighter, the
// season and the fighter's records; 0 (none) for an enemy fighter and for any index outside the
// tables.
int CharacterEventBackground(int squareKind, int season, const GameWork::Param* fighter,
                             const GameWork::PlayerParam* player);

} // namespace Event
