#include "kernel/sound/CDecodeOpus.h"

#include <opus.h>

namespace Kernel::Utility {

CDecodeOpus::CDecodeOpus(const Source& source, const Settings& settings)
    : CDecodeOggContainerOpus(source, settings) {
    Start();
}

CDecodeOpus::~CDecodeOpus() {
    // The thread must be gone before the decoder it uses.
    StopThread();
    DestroyDecoder();
}

void CDecodeOpus::DestroyDecoder() {
    if (m_decoder) opus_decoder_destroy(m_decoder);
    m_decoder = nullptr;
}

bool CDecodeOpus::CreateDecoder() {
    DestroyDecoder();
    m_scratch.assign(3840, 0);
    // A silent stream only measures its packets: no decoder state is made (making one costs more
    // than measuring a short effect's packets).
    if (m_silent) return true;
    int error = 0;
    m_decoder = opus_decoder_create(48000, m_stereo ? 2 : 1, &error);
    if (!m_decoder) {
        ReportDamage("the Opus decoder cannot be made", 0);
        return false;
    }
    return true;
}

void CDecodeOpus::Reset() {
    DestroyDecoder();
    m_scratch.clear();
    CDecodeOggContainerOpus::Reset();
}

bool CDecodeOpus::DecodePacket() {
    {
        ScopedLock lock(*this);
        if (m_endReached) return true;
        if (Buffered() > kDecodeAhead) return false;
    }
    const Packet packet = GetPacket();
    if (packet.length == 0) return StreamEnded();
    if (!m_decoder && !m_silent) return StreamEnded();
    const int channels = m_stereo ? 2 : 1;
    if (m_silent) {
        // The packet's length in samples, as decoding it would give (a packet longer than the
        // scratch block does not decode), over a block of silence.
        const int samples = opus_packet_get_nb_samples(Image().data() + packet.offset,
                                                       static_cast<opus_int32>(packet.length), 48000);
        if (samples < 0 || samples > static_cast<int>(m_scratch.size()) / channels) {
            ReportDamage("packet does not decode", packet.offset);
            return StoreFrames(nullptr, kSamplesPerPacket, m_stereo);
        }
        return StoreFrames(m_scratch.data(), static_cast<std::uint32_t>(samples), m_stereo);
    }
    const int decoded =
        opus_decode(m_decoder, Image().data() + packet.offset, static_cast<opus_int32>(packet.length),
                    m_scratch.data(), static_cast<int>(m_scratch.size()) / channels, 0);
    if (decoded < 0) {
        // A packet that does not decode adds no samples; the position moves on by one packet.
        ReportDamage("packet does not decode", packet.offset);
        return StoreFrames(nullptr, kSamplesPerPacket, m_stereo);
    }
    return StoreFrames(m_scratch.data(), static_cast<std::uint32_t>(decoded), m_stereo);
}

} // namespace Kernel::Utility
