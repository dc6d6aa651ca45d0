// The turn cycle in the test process: the real Game::MainLoop as the board mode's first behaviour,
// with every step it starts recorded (and the steps a test chooses replaced) through the makers of
// game/turn/TurnSteps.h.
#pragma once

#include "game/BoardModeFixture.h"
#include "game/RollsZero.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/EndsAtFirstStep.h"
#include "game/menu/MenuSteps.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "net/SyncGamepad.h"
#include "support/MessageRecorder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TurnTest {

using CoPtr = Game::Makers::CoPtr;

// A coroutine that waits a number of passes and then runs a last step.
class WaitThen : public QXFramework::Behaviour::Co {
public:
    WaitThen(int passes, std::function<void()> last) : m_passes(passes), m_last(std::move(last)) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_passes-- > 0) return true;
        if (m_last) m_last();
        m_resume = kFinished;
        return false;
    }

private:
    int m_passes;
    std::function<void()> m_last;
};

// Runs a coroutine on the behaviour's stack, then one last step once it has finished.
class ThenRun : public QXFramework::Behaviour::Co {
public:
    ThenRun(CoPtr inner, std::function<void()> last) : m_inner(std::move(inner)), m_last(std::move(last)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == 0) {
            m_resume = 1;
            return static_cast<Game::GameBehaviour&>(*self).StartCo(m_inner);
        }
        m_last();
        m_resume = kFinished;
        return false;
    }

private:
    CoPtr m_inner;
    std::function<void()> m_last;
};

inline CoPtr Ends() {
    return Game::GameBehaviour::MakeCo<Game::EndsAtFirstStep>();
}

inline int Acting() {
    return GameWork::World().currentPlayer;
}

// Records every step the turn cycle starts, as "name" or "name player" (and "init player day" for
// the set-up), forwarding to the step's default unless the test replaced it.
class StepLog {
public:
    using Param = GameWork::Param*;
    using Player = GameWork::PlayerParam*;
    template <class F> using Scope = typename Game::Maker<F>::Scope;

    StepLog()
        : m_playerIn(Game::Makers::playerIn, Wrap2("playerIn", Game::Makers::playerIn.Get())),
          m_week(Game::Makers::checkWeekEvent, Wrap0("week", Game::Makers::checkWeekEvent.Get())),
          m_init(Game::Makers::initTurn,
                 [this, f = Game::Makers::initTurn.Get()](Param a, Player b) {
                     Add("init " + std::to_string(Acting()) + " " +
                         std::to_string(GameWork::World().turn.day));
                     return f(a, b);
                 }),
          m_rock(Game::Makers::checkRock, Wrap0("rock", Game::Makers::checkRock.Get())),
          m_boss(Game::Makers::checkBoss, Wrap0("boss", Game::Makers::checkBoss.Get())),
          m_enStatus(Game::Makers::checkEnStatus, Wrap0("enStatus", Game::Makers::checkEnStatus.Get())),
          m_evDevil(Game::Makers::checkEvDevil, Wrap0("evDevil", Game::Makers::checkEvDevil.Get())),
          m_help(Game::Makers::checkHelp,
                 [this, f = Game::Makers::checkHelp.Get()](int arg, Param a, Player b, int n) {
                     Add("help " + std::to_string(Acting()));
                     return f(arg, a, b, n);
                 }),
          m_start(Game::Makers::startTurn, WrapTurn("start", Game::Makers::startTurn.Get())),
          m_menu(Game::Makers::plPlay, WrapTurn("menu", Game::Makers::plPlay.Get())),
          // The square dispatch ends at once, leaving Game::MasuResult 0: these tests are about the
          // turn cycle (SquareDispatchTest runs the real dispatch).
          m_masu(Game::Makers::disMasu, WrapTurn("masu",
                                                 [](Param, Player) {
                                                     Game::MasuResult = 0;
                                                     return Ends();
                                                 })),
          m_end(Game::Makers::checkEndGame, Wrap0("end", Game::Makers::checkEndGame.Get())),
          m_event(Game::Makers::boardEvent,
                  [this](int n) {
                      const int operating = net::SyncGamepadInstance().operatingPlayer();
                      Add("event " + std::to_string(n) +
                          (operating >= 0 ? " op " + std::to_string(operating) : ""));
                      if (n == 50 && onEvent50) onEvent50();
                      return Ends();
                  }),
          m_ending(Game::Makers::ending,
                   [this, f = Game::Makers::ending.Get()](int finalWeek) {
                       Add("ending " + std::to_string(finalWeek));
                       return f(finalWeek);
                   }),
          // A computer player's opening line ends at once: its frames are the speech's (CpuSpeech
          // runs the real line at its caller).
          m_voice(Game::Makers::cpVoice1, Wrap0("voice", [] { return Ends(); })),
          m_menuMarks(Game::MenuSteps::updateBattleMarks, [](int) {}),
          m_pieceMarks(Game::Makers::updateBattleMarks, [](Game::GameBehaviour&, int) {}) {}

    std::vector<std::string> entries;
    // The turn's roulette rolls 0 at once.
    RollsZeroScope rollsZero;
    // What event 50 does (sets Game::EndAtPlannedWeek as the players answer).
    std::function<void()> onEvent50;

    int Count(const std::string& entry) const {
        return int(std::count(entries.begin(), entries.end(), entry));
    }
    bool Has(const std::string& entry) const { return Count(entry) > 0; }

private:
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
    std::function<CoPtr()> Wrap0(std::string name, std::function<CoPtr()> f) {
        return [this, name, f] {
            Add(name);
            return f();
        };
    }
    std::function<CoPtr(int, int)> Wrap2(std::string name, std::function<CoPtr(int, int)> f) {
        return [this, name, f](int a, int b) {
            Add(name + " " + std::to_string(a));
            return f(a, b);
        };
    }
    std::function<CoPtr(Param, Player)> WrapTurn(std::string name, std::function<CoPtr(Param, Player)> f) {
        return [this, name, f](Param a, Player b) {
            Add(name + " " + std::to_string(Acting()));
            return f(a, b);
        };
    }

    Scope<CoPtr(int, int)> m_playerIn;
    Scope<CoPtr()> m_week;
    Scope<CoPtr(Param, Player)> m_init;
    Scope<CoPtr()> m_rock, m_boss, m_enStatus, m_evDevil;
    Scope<CoPtr(int, Param, Player, int)> m_help;
    Scope<CoPtr(Param, Player)> m_start, m_menu, m_masu;
    Scope<CoPtr()> m_end;
    Scope<CoPtr(int)> m_event;
    Scope<CoPtr(int)> m_ending;
    Scope<CoPtr()> m_voice;
    // The records put every player on one square, where the battle marks would set them all to
    // fight; the step order keeps the marks the records give.
    Scope<void(int)> m_menuMarks;
    Scope<void(Game::GameBehaviour&, int)> m_pieceMarks;
};

// The board mode entered in gameMode with the turn cycle as its first behaviour; null (with a
// failure) when it does not come.
inline Game::MainLoop* EnterTurnCycle(int gameMode, int budget = 300) {
    TestSupport::KeepTitleOut keepTitleOut;
    if (!TestSupport::WaitForLoader()) return nullptr;
    ChangeModeToGameMain(gameMode);
    const bool entered = TestSupport::FrameWatchdog().RunUntil(
        [gameMode] {
            ModeManager& modes = ModeManager::GetInstance();
            if (!modes.IsSwitchPending() && !Game::GameMain::Current()) ChangeModeToGameMain(gameMode);
            return Game::GameMain::Current() && Game::MainLoop::Current() &&
                   Game::GameMain::Current() == ModeManager::GetInstance().Current();
        },
        budget, "the board mode with the turn cycle");
    return entered ? Game::MainLoop::Current() : nullptr;
}

// Frames until done() holds; each frame waits for the file thread (the saves) and the loader
// threads (the faces) that frames which do not wait for the display would outrun.
inline bool Play(const std::function<bool()>& done, int budget, const std::string& what,
                 const TestSupport::MessageRecorder* messages = nullptr) {
    return TestSupport::FrameWatchdog(messages).RunUntil(done, budget, what);
}

// Removes the "Auto" save for the test's lifetime (and after it).
class AutoSlotScope {
public:
    AutoSlotScope() { Remove(); }
    ~AutoSlotScope() { Remove(); }
    static void Remove() {
        SaveData::Service::Instance().Finish();
        if (SaveData::Service::Instance().SlotExists(SaveData::kSlotAuto))
            SaveData::Service::Instance().DeleteGame(SaveData::kSlotAuto);
    }
};

} // namespace TurnTest

class TurnCycleTest : public BoardModeTest {};
class ReturnHumanTest : public BoardModeTest {};
