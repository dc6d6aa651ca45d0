// One machine of an online group at the options screen: the whole game in this process, linked to
// masu-lobby.
#pragma once

#include "Options.h"

#include "net/Coroutine.h"
#include "support/BoardRecord.h"
#include "support/BoardScene.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {
class CoSetting;
}

namespace OptionsPeer {

class Peer {
public:
    explicit Peer(Options options);
    // Runs the machine's part; the exit code (a failure ends the process at once with code 1).
    int Run();
    // Ends the process at once with the code.
    [[noreturn]] static void Exit(int code);

private:
    using Clock = std::chrono::steady_clock;
    // One press of the owner's plan: when the screen waits at a key wait of window slot (-1: a wait
    // without a list, the secret rules), the cursor is walked to row (none when negative), then
    // button goes down.
    struct Press {
        int slot, row;
        std::uint32_t button;
    };

    [[noreturn]] void Fail(const std::string& what);
    void Frame();
    void RunUntil(const std::function<bool()>& done, const char* what);
    void FormGroup();
    TestSupport::BoardRecord Record() const;
    void OpenTheScreen();
    void BeforeFrame();
    std::uint32_t Hand();
    std::uint32_t PlanPress();
    void Barrier(const char* what);
    // With counters, the players' leave-pending counters too (they change as each machine sees a
    // member leave, at a time of its own).
    std::string Digest(bool counters) const;
    std::string Local() const;

    Options m_options;
    bool m_owner;
    Clock::time_point m_deadline;
    std::string m_stage = "the start";
    std::shared_ptr<net::CoroutineStack> m_script = std::make_shared<net::CoroutineStack>();
    // The members' account ids in player order (the owner's first) and this machine's player.
    std::vector<std::uint64_t> m_accounts;
    int m_self = 0;
    std::optional<TestSupport::BoardRecord::Scope> m_record;
    std::shared_ptr<TestSupport::BoardScene> m_scene;
    std::shared_ptr<Game::CoSetting> m_screen;
    std::deque<Press> m_plan;
    int m_frame = 0, m_settled = 0;
    bool m_noticeSeen = false, m_lastOneSeen = false;
    // Each barrier passed: its sequence number and the hash of the digest just after it.
    std::vector<std::string> m_barriers;
};

} // namespace OptionsPeer
