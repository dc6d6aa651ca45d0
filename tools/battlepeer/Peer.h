// One machine of a two-machine battle: the whole game in this process, linked to masu-lobby.
#pragma once

#include "CuttableLink.h"
#include "Options.h"
#include "PadScript.h"

#include "foundation/core/Task.h"
#include "net/Coroutine.h"
#include "net/QXMatching.h"
#include "support/BoardRecord.h"
#include "support/BoardScene.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BattlePeer {

class Peer {
public:
    explicit Peer(Options options);
    // Runs the machine's part; the exit code (a failure ends the process at once with code 1).
    int Run();
    // Ends the process at once with the code.
    [[noreturn]] static void Exit(int code);

private:
    using Clock = std::chrono::steady_clock;
    class Reports;

    [[noreturn]] void Fail(const std::string& what);
    void Frame();
    void RunUntil(const std::function<bool()>& done, const char* what);
    void LinkThroughCuttableTransport();
    void WatchTheTitle();
    bool InTitle() const;
    void BeforeFrame();
    std::uint32_t PatientPress();
    bool ChoiceRunning() const;
    void FormGroup();
    TestSupport::BoardRecord Record() const;
    void StartBattle();
    void Barrier(const char* what);
    int FightToTheEnd();
    int FightUntilTheTitle();
    std::string Digest() const;

    Options m_options;
    bool m_owner;
    PadScript m_pad;
    Clock::time_point m_deadline;
    std::string m_stage = "the start";
    std::shared_ptr<net::CoroutineStack> m_script = std::make_shared<net::CoroutineStack>();
    CuttableLink* m_link = nullptr;
    bool m_cut = false;
    Utility::Task<>* m_titleMode = nullptr;
    std::uint64_t m_ownerId = 0, m_memberId = 0;
    std::optional<TestSupport::BoardRecord::Scope> m_record;
    std::shared_ptr<TestSupport::BoardScene> m_scene;
    std::vector<int> m_endCodes;
    std::vector<std::string> m_blows;
    std::vector<std::string> m_choices;
    // The patient hand: frames of 2 ms, a press after 30 frames in which the game stood still (90
    // on the member's machine); the presses it made since the game came to stand where it stands,
    // and for each place (a digest of the shape) the times the hand has pressed there before.
    static constexpr Clock::duration kFramePeriod = std::chrono::milliseconds(2);
    static constexpr int kStillFrames = 30;
    Clock::time_point m_nextFrame = Clock::now();
    std::string m_shape;
    int m_stillFrames = 0;
    std::uint32_t m_pressesHere = 0;
    std::uint32_t m_visit = 0;
    std::map<std::uint64_t, std::uint32_t> m_visits;
};

} // namespace BattlePeer
