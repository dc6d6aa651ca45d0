/*
 * Walks an Opus stream page by page through the image that the base class holds. ReadHead,
 * ReadTags and ReadPage each take one page through ReadNextPage and share m_nextPageOffset, so
 * they must run in that order: the offset alone decides which page comes next. The first sets the
 * channel layout, the second fills m_tags, the third files audio pages in m_pages.
 */
#include "kernel/sound/CDecodeOggContainerOpus.h"

namespace Kernel::Utility {

namespace CDecodeOggContainerOpusLocal {

// The top byte is cast before its shift because 0x80 << 24 does not fit a signed int.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace CDecodeOggContainerOpusLocal

bool CDecodeOggContainerOpus::ParseCommentHeader(const std::uint8_t* packet, std::uint32_t length,
                                                 std::unordered_map<std::string, std::string>& tags) {
    if (length < 12) return false;
    const std::uint32_t vendor = CDecodeOggContainerOpusLocal::ReadU32(packet + 8);
    if (vendor > length - 12) return false;
    // From here on position never exceeds length, so length - position cannot wrap, whereas
    // position + size could. With length 30 and vendor 5, position is 17 and 13 bytes remain.
    std::uint32_t position = 12 + vendor;
    if (length - position < 4) return false;
    const std::uint32_t count = CDecodeOggContainerOpusLocal::ReadU32(packet + position);
    position += 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (length - position < 4) return false;
        const std::uint32_t size = CDecodeOggContainerOpusLocal::ReadU32(packet + position);
        position += 4;
        if (size > length - position) return false;
        const std::string comment(reinterpret_cast<const char*>(packet + position), size);
        position += size;
        const std::size_t equals = comment.find('=');
        if (equals == std::string::npos)
            tags.try_emplace(comment, std::string());
        else
            tags.try_emplace(comment.substr(0, equals), comment.substr(equals + 1));
    }
    return true;
}

bool CDecodeOggContainerOpus::ReadNextPage(int startKey, Page& page) {
    const auto& image = Image();
    // Running out of image is a normal stop: nothing is reported and m_broken stays clear, unlike
    // a page that fails to parse.
    if (m_nextPageOffset >= image.size()) return false;
    const char* reason = nullptr;
    std::uint32_t next = 0;
    if (!ParsePage(image.data(), static_cast<std::uint32_t>(image.size()), m_nextPageOffset, startKey,
                   kSamplesPerPacket, page, next, &reason)) {
        ReportDamage(reason, m_nextPageOffset);
        m_broken = true;
        return false;
    }
    m_nextPageOffset = next;
    return true;
}

bool CDecodeOggContainerOpus::ReadHead() {
    m_headerPage = Page();
    const std::uint32_t at = m_nextPageOffset;
    if (!ReadNextPage(-1, m_headerPage)) {
        ReportDamage("no identification header", at);
        return false;
    }
    auto it = m_headerPage.packets.find(-1);
    if (it == m_headerPage.packets.end() || it->second.length < 10) {
        ReportDamage("identification header too short", at);
        return false;
    }
    // Byte 9 is the channel count, within the packet thanks to the length test above; a count
    // other than 2 selects mono.
    m_stereo = Image()[it->second.offset + 9] == 2;
    return true;
}

bool CDecodeOggContainerOpus::ReadTags() {
    Page page;
    const std::uint32_t at = m_nextPageOffset;
    if (!ReadNextPage(-1, page)) {
        ReportDamage("no comment header", at);
        return false;
    }
    auto it = page.packets.find(-1);
    if (it == page.packets.end() ||
        !ParseCommentHeader(Image().data() + it->second.offset, it->second.length, m_tags)) {
        ReportDamage("comment header damaged", at);
        return false;
    }
    return true;
}

bool CDecodeOggContainerOpus::ReadPage(int startKey) {
    Page page;
    if (!ReadNextPage(startKey, page)) return false;
    // Packets inside the page are keyed in steps of 960: startKey 1920 gives 1920, 2880, 3840.
    m_pages[startKey] = std::move(page);
    return true;
}

void CDecodeOggContainerOpus::Reset() {
    m_headerPage = Page();
    CDecodeOggContainerBase::Reset();
}

} // namespace Kernel::Utility
