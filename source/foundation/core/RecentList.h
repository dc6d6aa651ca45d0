#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Utility {

// A short list of kept values, the most recently used first and at most Capacity of them: the
// stores that keep what was shown a moment ago (board maps, message portraits) look their values up
// here, and the least recently used goes first when a new one comes.
template <typename T, std::size_t Capacity> class RecentList {
public:
    // The first value that matches, moved to the front; nullptr when none does.
    template <typename Match> T* Find(Match match) {
        const auto found = std::find_if(m_values.begin(), m_values.end(), match);
        if (found == m_values.end()) return nullptr;
        std::rotate(m_values.begin(), found, found + 1);
        return &m_values.front();
    }

    // The value goes first, in place of those that match it; the ones beyond Capacity go.
    template <typename Match> void Keep(T value, Match same) {
        std::erase_if(m_values, same);
        m_values.insert(m_values.begin(), std::move(value));
        if (m_values.size() > Capacity) m_values.resize(Capacity);
    }

    // Drops the front value (the one Find has just returned).
    void DropFront() {
        if (!m_values.empty()) m_values.erase(m_values.begin());
    }

    // Drops every value and the memory that held them.
    void Clear() { std::vector<T>().swap(m_values); }

    std::size_t Size() const { return m_values.size(); }
    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

private:
    std::vector<T> m_values;
};

} // namespace Utility
