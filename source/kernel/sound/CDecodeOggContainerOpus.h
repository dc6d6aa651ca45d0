// Kernel::Utility::CDecodeOggContainerOpus: the Opus layout of an Ogg stream: the identification
// header on the first page, the comment header (with the loop points) on the second, audio after.
#pragma once

#include "kernel/sound/CDecodeOggContainerBase.h"

namespace Kernel::Utility {

class CDecodeOggContainerOpus : public CDecodeOggContainerBase {
public:
    // Parses an Opus comment header packet into name/value pairs (the first of two equal names
    // counts). False when a length in it runs past the packet.
    static bool ParseCommentHeader(const std::uint8_t* packet, std::uint32_t length,
                                   std::unordered_map<std::string, std::string>& tags);

protected:
    using CDecodeOggContainerBase::CDecodeOggContainerBase;

    void Reset() override;
    bool ReadHead() override;
    bool ReadTags() override;
    bool ReadPage(int startKey) override;

    // Reads the page at the next page offset; false at the end of the stream or when it is damaged.
    bool ReadNextPage(int startKey, Page& page);

    Page m_headerPage;
};

} // namespace Kernel::Utility
