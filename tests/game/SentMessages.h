// The input messages one machine of an online game sent, as a test's peer keeps them to send them
// again as the other machine: each with its sync family (tag), its sequence counted from the
// family's counter when the play began, and its payload.
#pragma once

#include "net/QXMatching.h"

#include <array>
#include <cstdint>
#include <vector>

namespace OnlineTest {

struct Sent {
    std::int32_t tag;
    std::int32_t offset;
    std::vector<std::uint8_t> payload;
};

// The sync families a machine sends its input in (barriers aside).
using Tag = net::QXMatching::Tag;
inline constexpr std::array<Tag, 7> kSentTags{Tag::TagPad,         Tag::TagOneshot, Tag::TagKey,
                                              Tag::TagSkip,        Tag::TagTextEnd, Tag::TagValue,
                                              Tag::TagDecisionStop};

// The counter of a family's sequences.
inline std::int32_t Counter(const net::QXMatching::Sequences& s, std::int32_t tag) {
    if (tag == Tag::TagPad) return s.pad;
    if (tag == Tag::TagOneshot || tag == Tag::TagOneshotAck) return s.oneshot;
    if (tag == Tag::TagValue) return s.value;
    return s.decision;
}

inline int CountOf(const std::vector<Sent>& sent, Tag tag) {
    int n = 0;
    for (const Sent& s : sent)
        n += s.tag == tag;
    return n;
}

} // namespace OnlineTest
