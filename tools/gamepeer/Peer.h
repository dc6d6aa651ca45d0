// One machine of an online group game: the whole game in this process, linked to masu-lobby,
// from the title through the group's setup to the logo.
#pragma once

#include "Options.h"
#include "SetupHand.h"

#include "battlepeer/CuttableLink.h"
#include "foundation/core/Task.h"
#include "kernel/graphics/Graphics.h"
#include "net/SyncWait.h"

#include <chrono>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace GamePeer {

class Peer {
public:
    explicit Peer(Options options);
    // Runs the machine's part; the exit code (a failure ends the process at once with code 1).
    int Run();
    // Ends the process at once with the code.
    [[noreturn]] static void Exit(int code);

private:
    using Clock = std::chrono::steady_clock;

    [[noreturn]] void Fail(const std::string& what);
    void Frame();
    bool ShotDue();
    void WriteShot();
    void RunUntil(const std::function<bool()>& done, const std::string& what);
    void LinkThroughCuttableTransport();
    void WatchTheTitle();
    bool InTitle() const;
    void BeforeFrame();
    void Barrier(const net::SyncWaitEntry& entry);
    void TurnStarts();
    void NoteMode();
    void Print(const std::string& line);
    // After its last line the machine stays in the group (a machine that left at once would break
    // off the game of one still on its last steps) until its standard input ends.
    void Linger();

    Options m_options;
    bool m_owner;
    SetupHand m_hand;
    Clock::time_point m_deadline;
    std::string m_stage = "the start";
    BattlePeer::CuttableLink* m_link = nullptr;
    bool m_cut = false;
    int m_titlesMade = 0;
    const Utility::Task<>* m_mode = nullptr;
    const std::type_info* m_modeType = nullptr;
    bool m_inGame = false;
    bool m_endingStarted = false;
    bool m_waitingRoomShown = false;
    std::string m_traced;
    std::string m_tracedMessage;
    int m_turns = 0;
    int m_frame = 0;
    // --shots: the screen being watched, the setup stack and the frames it has stood, the screens
    // pictured, the picture.
    std::string m_shotKey;
    std::string m_shotStack;
    int m_shotFrames = 0;
    std::set<std::string> m_shotsTaken;
    std::vector<std::uint8_t> m_pixels;
    Kernel::Graphics::Size m_pictureSize{};
    // The barriers that named no step (those of the board game), the last few for a failure report.
    std::deque<std::string> m_boardBarriers;
};

} // namespace GamePeer
