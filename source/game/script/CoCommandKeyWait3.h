// The wait on the money window of the window registry while the player enters an amount digit by
// digit: it ends with the window's decide or cancel and reports them in Game::MoneyKeyWaitResult.
// While a computer player's amount is pending, it enters the amount with virtual presses: higher
// places down to 0 first, then each place of the amount from the top, and decides at the units; a
// decide that the window refuses is followed by a cancel.
#pragma once

#include "framework/script/Behaviour.h"

#include <array>
#include <cstdint>

namespace QXFramework {
class MoneyWindow;
}

namespace Game {

class CoCommandKeyWait3 : public QXFramework::Behaviour::Co {
public:
    // autoStepFrames: the frames between two automatic presses.
    CoCommandKeyWait3(int slot, int autoStepFrames);
    ~CoCommandKeyWait3() override;
    CoCommandKeyWait3(const CoCommandKeyWait3&) = delete;
    CoCommandKeyWait3& operator=(const CoCommandKeyWait3&) = delete;
    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // The amount the window edits: the caller's, or (null) one of the wait's own.
    std::int32_t* EditedAmount(std::int32_t* amount) { return amount ? amount : &m_ownAmount; }

    int Slot() const { return m_slot; }
    int AutoStepFrames() const { return m_autoStepFrames; }

private:
    void StartAutoEntry(QXFramework::MoneyWindow& window);
    void AutoEntryStep(QXFramework::MoneyWindow& window);
    bool Finish(std::int32_t code, std::int32_t amount);
    bool Queue(int button, int frames);

    int m_slot;
    int m_autoStepCounter = 0;
    int m_autoStepFrames;
    std::array<std::int32_t, 16> m_digits{};
    int m_digitCursor = 0;
    // The automatic decide: queued, seen pressed (gone from the queue), and the cancel after a
    // refusal queued.
    bool m_decideQueued = false;
    bool m_decidePressed = false;
    bool m_cancelQueued = false;
    std::int32_t m_ownAmount = 0;
};

} // namespace Game
