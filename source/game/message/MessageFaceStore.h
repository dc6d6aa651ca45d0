// The portraits the face messages showed last: a message whose portrait is kept here opens at once
// with a new portrait over the kept one's sprite sets, without a "Read Face" thread. It keeps at
// most kCapacity portraits and at most its budget of texture bytes, the most recently shown first
// (the oldest go when a new one comes; a portrait heavier than the whole budget is not kept),
// each under its face number, the illustration option it was read with and the generation of the
// portrait loader that made it, so that a portrait read under another option or by another loader
// is never handed out. Null portraits (faces whose files cannot be read) are not kept. The
// shutdown empties it with the other display objects. Game thread only.
#pragma once

#include "foundation/core/RecentList.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace QX2D {
class Face;
}

namespace Game {

class MessageFaceStore {
public:
    static constexpr std::size_t kCapacity = 4;
    // The texture bytes kept at most: a placeholder portrait's sets take at most 80 KB, so four of
    // them fit many times over, and full-size portraits are bounded.
    static constexpr std::size_t kBudget = std::size_t{8} << 20;

    struct Key {
        int face = 0;
        int illustEffect = 0;
        std::uint64_t loader = 0;
        bool operator==(const Key&) const = default;
    };

    explicit MessageFaceStore(std::size_t budget = kBudget) : m_entries(budget) {}

    static MessageFaceStore& Instance();

    // A new portrait made from the one kept under key (which becomes the most recent); null when
    // none is kept.
    std::shared_ptr<QX2D::Face> Take(const Key& key);
    // Keeps portrait under key as the most recent, in place of one kept under the same key; false
    // when it is not kept (null, or heavier than the budget).
    bool Keep(const Key& key, std::shared_ptr<QX2D::Face> portrait);
    std::size_t Size() const { return m_entries.Size(); }
    std::size_t Bytes() const { return m_entries.Weight(); }
    void Clear() { m_entries.Clear(); }

private:
    struct Entry {
        Key key;
        std::shared_ptr<QX2D::Face> portrait;
    };
    struct EntryBytes {
        std::size_t operator()(const Entry& e) const;
    };
    Utility::RecentList<Entry, kCapacity, EntryBytes> m_entries;
};

} // namespace Game
