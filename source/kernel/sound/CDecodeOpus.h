// Kernel::Utility::CDecodeOpus: an Ogg Opus stream played as a voice of the mixer, decoded with
// libopus on the decoder's own thread. A silent stream (the null output) makes no libopus decoder: its
// packets are measured, not decoded.
#pragma once

#include "kernel/sound/CDecodeOggContainerOpus.h"

struct OpusDecoder;

namespace Kernel::Utility {

class CDecodeOpus final : public CDecodeOggContainerOpus {
public:
    CDecodeOpus(const Source& source, const Settings& settings);
    ~CDecodeOpus() override;

    bool DecodePacket() override;

protected:
    void Reset() override;
    bool CreateDecoder() override;

private:
    void DestroyDecoder();

    OpusDecoder* m_decoder = nullptr;
    std::vector<std::int16_t> m_scratch;
};

} // namespace Kernel::Utility
