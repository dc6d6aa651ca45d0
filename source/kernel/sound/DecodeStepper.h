// Kernel::Utility::DecodeStepper: steps many Ogg streams, each at the pace its own decode thread
// would keep (CDecodeOggContainerBase::Step), on 1 ms ticks that its owner counts out. The null
// output's silent streams use it: a sound played there starts no thread, and its streams move on
// with the output's sound time (the game's frames), not with the wall clock.
#pragma once

#include "kernel/thread/CSemaphoreSuper.h"

#include <cstdint>
#include <vector>

namespace Kernel::Utility {

class CDecodeOggContainerBase;

class DecodeStepper : public CSemaphoreSuper {
public:
    DecodeStepper() = default;
    DecodeStepper(const DecodeStepper&) = delete;
    DecodeStepper& operator=(const DecodeStepper&) = delete;

    // Takes a stream; its first step comes with the next tick.
    void Add(CDecodeOggContainerBase* stream);
    // Gives a stream back, after a step of it that is under way on another thread has ended.
    void Remove(CDecodeOggContainerBase* stream);
    std::size_t StreamCount();
    // One 1 ms tick: counts it off every stream and steps those that are due.
    void Tick();

private:
    struct Entry {
        CDecodeOggContainerBase* stream = nullptr;
        std::uint32_t ticks = 0; // until its next step
    };

    Entry* Find(const CDecodeOggContainerBase* stream);

    std::vector<Entry> m_streams;
    std::vector<CDecodeOggContainerBase*> m_due;
    CDecodeOggContainerBase* m_stepping = nullptr;
};

} // namespace Kernel::Utility
