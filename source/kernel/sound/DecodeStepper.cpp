#include "kernel/sound/DecodeStepper.h"

#include "kernel/sound/CDecodeOggContainerBase.h"
#include "kernel/sound/SoundThread.h"

#include <algorithm>

namespace Kernel::Utility {

void DecodeStepper::Tick() {
    {
        ScopedLock lock(*this);
        m_due.clear();
        for (Entry& entry : m_streams) {
            if (entry.ticks > 0) --entry.ticks;
            if (entry.ticks == 0) m_due.push_back(entry.stream);
        }
    }
    // Each stream is stepped outside the list's lock (a step may wait for the sound lock, and a
    // stream may be added meanwhile); a stream removed before its turn is skipped, and Remove
    // waits for the step of its stream that is under way.
    for (CDecodeOggContainerBase* stream : m_due) {
        {
            ScopedLock lock(*this);
            if (!Find(stream)) continue;
            m_stepping = stream;
        }
        const std::uint32_t next = stream->Step();
        ScopedLock lock(*this);
        m_stepping = nullptr;
        if (Entry* entry = Find(stream)) entry->ticks = next;
        if (next == 0)
            m_streams.erase(std::remove_if(m_streams.begin(), m_streams.end(),
                                           [stream](const Entry& e) { return e.stream == stream; }),
                            m_streams.end());
    }
}

DecodeStepper::Entry* DecodeStepper::Find(const CDecodeOggContainerBase* stream) {
    for (Entry& entry : m_streams)
        if (entry.stream == stream) return &entry;
    return nullptr;
}

void DecodeStepper::Add(CDecodeOggContainerBase* stream) {
    ScopedLock lock(*this);
    m_streams.push_back({stream, 0});
}

void DecodeStepper::Remove(CDecodeOggContainerBase* stream) {
    ScopedLock lock(*this);
    m_streams.erase(std::remove_if(m_streams.begin(), m_streams.end(),
                                   [stream](const Entry& e) { return e.stream == stream; }),
                    m_streams.end());
    while (m_stepping == stream) {
        Unlock();
        SoundSleepTick();
        Lock();
    }
}

std::size_t DecodeStepper::StreamCount() {
    ScopedLock lock(*this);
    return m_streams.size();
}

} // namespace Kernel::Utility
