#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace Utility {

// The weight of a value kept in a RecentList that only counts its values: none.
struct Weightless {
    template <typename T> constexpr std::size_t operator()(const T&) const noexcept { return 0; }
};

// A list of kept values, the most recently used first and at most Capacity of them: the
// stores that keep what was shown a moment ago (board maps, message portraits, files read ahead)
// look their values up here, and the least recently used goes first when a new one comes. With a
// Weigh (the bytes a value holds) the list also keeps at most its budget of bytes: the least
// recently used go until the rest fit, and a value heavier than the whole budget is not kept at all.
// A value's weight must not change while it is kept.
template <typename T, std::size_t Capacity, typename Weigh = Weightless> class RecentList {
public:
    RecentList() = default;
    explicit RecentList(std::size_t budget) : m_budget(budget) {}

    // The first value that matches, moved to the front; nullptr when none does.
    template <typename Match> T* Find(Match match) {
        const auto found =
            std::find_if(m_slots.begin(), m_slots.end(), [&match](const Slot& s) { return match(s.value); });
        if (found == m_slots.end()) return nullptr;
        std::rotate(m_slots.begin(), found, found + 1);
        return &m_slots.front().value;
    }

    // The value goes first, in place of those that match it; the least recently used go while more
    // than Capacity values or more than the budget's bytes are kept. A value heavier than the budget
    // only takes the place of those that match it: false, it is not kept.
    template <typename Match> bool Keep(T value, Match same) {
        DropIf(same);
        const std::size_t weight = Weigh{}(value);
        if (weight > m_budget) return false;
        m_slots.insert(m_slots.begin(), Slot{std::move(value), weight});
        m_weight += weight;
        while (m_slots.size() > Capacity || m_weight > m_budget) {
            m_weight -= m_slots.back().weight;
            m_slots.pop_back();
        }
        return true;
    }

    // Drops the values that match.
    template <typename Match> void DropIf(Match match) {
        std::erase_if(m_slots, [this, &match](const Slot& s) {
            if (!match(s.value)) return false;
            m_weight -= s.weight;
            return true;
        });
    }

    // Drops every value and the memory that held them.
    void Clear() {
        std::vector<Slot>().swap(m_slots);
        m_weight = 0;
    }

    std::size_t Size() const { return m_slots.size(); }
    // The summed weight of the values kept (bytes).
    std::size_t Weight() const { return m_weight; }

private:
    struct Slot {
        T value;
        std::size_t weight;
    };
    std::vector<Slot> m_slots;
    std::size_t m_weight = 0;
    std::size_t m_budget = std::numeric_limits<std::size_t>::max();
};

} // namespace Utility
