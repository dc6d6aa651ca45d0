// Runs the game frame by frame until a condition holds, and fails the test when that takes more
// than a frame budget, with a report of the board's coroutine stacks, the automatic key queue and
// the last messages shown.
#pragma once

#include <functional>
#include <string>

namespace TestSupport {

class MessageRecorder;

// The harness runs frames without the pacing, thousands a second, while the loader and worker
// threads read their files in real time: after a frame it waits for the running workers' end, a
// second at most while a battle loader runs, else 20 ms (a worker that a test holds back on purpose
// thus costs 20 ms a frame), and for the file transfer of a save or load under way. True when no
// worker runs any more.
bool WaitForWorkers();

class FrameWatchdog {
public:
    explicit FrameWatchdog(const MessageRecorder* messages = nullptr) : m_messages(messages) {}

    // Frames until done() holds (tested before each frame); false, with a test failure naming
    // what was awaited and the report, when the budget runs out first. Frames after which a
    // loader or worker thread still runs are not counted (up to a bound that only a hanging worker
    // reaches), so a wait takes as many game frames on a loaded machine as on an idle one.
    bool RunUntil(const std::function<bool()>& done, int budget, const std::string& what) const;
    // The board's coroutine stacks (behaviour by behaviour, top first), the key queue and the last
    // messages.
    std::string Report() const;

    // Describes the automatic key queue (by default the board's queue, head first).
    static std::function<std::string()> keyQueueReport;

private:
    const MessageRecorder* m_messages;
};

} // namespace TestSupport
