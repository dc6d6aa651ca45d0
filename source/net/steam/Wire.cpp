/*
 * Turns values into length-prefixed little-endian frames and back. Writer appends fields behind a
 * reserved prefix that Finish fills in; on the other side FrameBuffer cuts the received stream
 * into bodies, which Reader then decodes field by field. Both receiving classes keep a failure
 * flag that is never cleared, so after one bad length nothing more is read.
 */
#include "net/steam/Wire.h"

#include <cstring>

namespace net::STEAM::Wire {

Writer::Writer(std::uint8_t type) {
    m_bytes.resize(4);
    m_bytes.push_back(type);
}

Writer& Writer::U8(std::uint8_t value) {
    m_bytes.push_back(value);
    return *this;
}

Writer& Writer::U16(std::uint16_t value) {
    for (int i = 0; i < 2; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
}

Writer& Writer::U32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
}

Writer& Writer::U64(std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
}

Writer& Writer::Bytes(const void* data, std::size_t size) {
    U32(static_cast<std::uint32_t>(size));
    auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return *this;
}

// The length leaves out the prefix itself: a type and one U8 make 6 bytes with a length of 2. The
// buffer is moved out, so the Writer is spent afterwards.
std::vector<std::uint8_t> Writer::Finish() {
    auto length = static_cast<std::uint32_t>(m_bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        m_bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
    return std::move(m_bytes);
}

const std::uint8_t* Reader::Take(std::size_t count) {
    // Comparing with the remaining size avoids the overflow that adding count to the position
    // could cause; the position never exceeds the size, so the subtraction cannot wrap.
    if (m_failed || count > m_size - m_position) {
        m_failed = true;
        return nullptr;
    }
    const std::uint8_t* at = m_data + m_position;
    m_position += count;
    return at;
}

std::uint8_t Reader::U8() {
    auto* at = Take(1);
    return at ? at[0] : 0;
}

std::uint16_t Reader::U16() {
    auto* at = Take(2);
    return at ? static_cast<std::uint16_t>(at[0] | (at[1] << 8)) : 0;
}

std::uint32_t Reader::U32() {
    auto* at = Take(4);
    if (!at) return 0;
    std::uint32_t value = 0;
    // Starts at the highest byte, so 2C 01 00 00 yields 300.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

std::uint64_t Reader::U64() {
    auto* at = Take(8);
    if (!at) return 0;
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

std::vector<std::uint8_t> Reader::Bytes(std::size_t bound) {
    std::uint32_t size = U32();
    // The bound is checked before Take, and nothing is allocated until Take has confirmed that the
    // bytes are there.
    if (size > bound) {
        m_failed = true;
        return {};
    }
    auto* at = Take(size);
    if (!at) return {};
    return std::vector<std::uint8_t>(at, at + size);
}

std::string Reader::Text(std::size_t bound) {
    std::uint32_t size = U32();
    if (size > bound) {
        m_failed = true;
        return {};
    }
    auto* at = Take(size);
    if (!at) return {};
    return std::string(reinterpret_cast<const char*>(at), size);
}

void FrameBuffer::Append(const std::uint8_t* data, std::size_t size) {
    if (m_start > 0 && m_start == m_bytes.size()) {
        m_bytes.clear();
        m_start = 0;
    }
    m_bytes.insert(m_bytes.end(), data, data + size);
}

namespace WireLocal {

std::uint32_t LengthAt(const std::uint8_t* at) {
    // The top byte is widened to unsigned first, since shifting 128 or more by 24 does not fit a
    // signed int.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

} // namespace WireLocal

bool FrameBuffer::Ready() const {
    if (m_broken || Pending() < 4) return false;
    std::uint32_t length = WireLocal::LengthAt(m_bytes.data() + m_start);
    // A bad length also counts as ready, so that the caller goes on to Next, which sets the broken
    // flag.
    return length == 0 || length > kMaxFrame || Pending() >= 4 + length;
}

bool FrameBuffer::Next(std::vector<std::uint8_t>& body) {
    if (m_broken || Pending() < 4) return false;
    const std::uint8_t* at = m_bytes.data() + m_start;
    std::uint32_t length = WireLocal::LengthAt(at);
    // A body holds at least its type byte, so zero is invalid. After a bad length the start of the
    // next frame is unknown, hence the permanent flag.
    if (length == 0 || length > kMaxFrame) {
        m_broken = true;
        return false;
    }
    if (Pending() < 4 + length) return false;
    body.assign(at + 4, at + 4 + length);
    m_start += 4 + length;
    // Consumed bytes are erased only when they exceed 64 KiB and half the buffer, so each erase
    // moves fewer bytes than it frees: with 70000 of 100000 consumed, 30000 move.
    if (m_start > 64 * 1024 && m_start * 2 > m_bytes.size()) {
        m_bytes.erase(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(m_start));
        m_start = 0;
    }
    return true;
}

} // namespace net::STEAM::Wire
