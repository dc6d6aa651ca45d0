#include "kernel/sound/DecodeStepper.h"

#include "kernel/sound/CDecodeOggContainerBase.h"
#include "kernel/thread/CThread.h"

#include <algorithm>
#include <cmath>

namespace Kernel::Utility {

DecodeStepper::DecodeStepper() {
    m_lastPass = std::chrono::steady_clock::now();
    m_thread.Start(&DecodeStepper::ThreadMain, this, 2, "Sound Decode Step Thread");
}

DecodeStepper::~DecodeStepper() {
    Stop();
}

void DecodeStepper::Stop() {
    m_stop.store(true);
    m_wakes.fetch_add(1);
    m_thread.Join();
}

void DecodeStepper::ThreadMain(void* self) {
    auto* stepper = static_cast<DecodeStepper*>(self);
    stepper->Run();
    stepper->m_thread.Finished();
}

void DecodeStepper::Run() {
    while (!m_stop.load()) {
        const std::uint32_t seen = m_wakes.load();
        const std::uint32_t ticks = Pass();
        if (m_stop.load()) break;
        if (ticks == 0) {
            // No streams: park until one comes (Add wakes the thread when it sees it idle).
            m_sleep.store(kIdle);
            CThread::SleepUntilWoken(m_wakes, seen);
            m_sleep.store(0);
            ScopedLock lock(*this);
            m_lastPass = std::chrono::steady_clock::now();
            continue;
        }
        m_sleep.store(ticks);
        SoundSleepTicks(ticks);
        m_sleep.store(0);
    }
}

std::uint32_t DecodeStepper::Pass() {
    {
        ScopedLock lock(*this);
        // Whole ticks since the last pass, rounded: a tick sleep may end early or late by part of
        // a tick, and a wake for a new stream may cut a longer sleep short.
        const auto now = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(now - m_lastPass).count();
        const auto elapsed = static_cast<std::uint32_t>(std::max(0.0, std::round(ms)));
        m_lastPass += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(elapsed));
        m_due.clear();
        for (Entry& entry : m_streams) {
            entry.ticks -= std::min(entry.ticks, elapsed);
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
    ScopedLock lock(*this);
    std::uint32_t ticks = 0;
    for (const Entry& entry : m_streams)
        ticks = ticks == 0 ? std::max(entry.ticks, 1u) : std::min(ticks, std::max(entry.ticks, 1u));
    return ticks;
}

DecodeStepper::Entry* DecodeStepper::Find(const CDecodeOggContainerBase* stream) {
    for (Entry& entry : m_streams)
        if (entry.stream == stream) return &entry;
    return nullptr;
}

void DecodeStepper::Add(CDecodeOggContainerBase* stream) {
    {
        ScopedLock lock(*this);
        m_streams.push_back({stream, 0});
    }
    m_wakes.fetch_add(1);
    // A thread waiting for streams, or sleeping longer than a tick, takes the new one at once.
    if (m_sleep.load() > 1) m_thread.Wake();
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
