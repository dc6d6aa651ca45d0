/*
 * Gathers the text layout report's findings over many frames into one list without repeats. Each
 * frame's faults, and its overlaps when overlapsWhen agrees, are matched by key against the list,
 * which keeps the first line seen and a frame count. Watches nest: the newest is bound and hands
 * the binding back when it dies, so they must be destroyed in reverse order.
 */
#include "support/TextLayoutWatch.h"

#include "framework/text/TextLayoutReport.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <utility>

namespace TestSupport {

namespace {

TextLayoutWatch*& Bound() {
    static TextLayoutWatch* watch = nullptr;
    return watch;
}

} // namespace

TextLayoutWatch::TextLayoutWatch() : m_saved(std::exchange(Bound(), this)) {}

TextLayoutWatch::~TextLayoutWatch() {
    Bound() = m_saved;
}

void TextLayoutWatch::AfterFrame() {
    if (TextLayoutWatch* watch = Bound()) watch->Read();
}

void TextLayoutWatch::Read() {
    // Counted before anything is recorded, so the first frame read is number 1.
    ++m_frames;
    using Report = String::TextLayoutReport;
    const std::vector<Report::Fault>& faults = Report::Faults();
    // Describe writes one line a fault, in the same order.
    std::istringstream lines(Report::Describe());
    std::vector<std::string> seenNow;
    for (const Report::Fault& fault : faults) {
        std::string line;
        // The line is taken before a repeat can be skipped, or later faults would get their
        // neighbour's text.
        std::getline(lines, line);
        const std::string key = fault.owner + '\n' + fault.text;
        // Two equal faults in one frame count as one frame.
        if (std::find(seenNow.begin(), seenNow.end(), key) != seenNow.end()) continue;
        seenNow.push_back(key);
        auto it = std::find_if(m_seen.begin(), m_seen.end(), [&key](const Seen& s) { return s.key == key; });
        if (it == m_seen.end()) it = m_seen.insert(m_seen.end(), Seen{key, line, m_frames, 0});
        ++it->frames;
    }
    // The empty key marks this entry; a fault's key holds at least the line break.
    if (Report::Dropped() != 0 &&
        std::none_of(m_seen.begin(), m_seen.end(), [](const Seen& s) { return s.key.empty(); }))
        m_seen.push_back({"", "more faults than the report keeps in a frame", m_frames, 1});
    // Texts drawn over each other or covered by a window or a sprite drawn after them.
    if (!overlapsWhen || !overlapsWhen()) return;
    const std::vector<Report::Overlap>& overlaps = Report::Overlaps();
    std::istringstream overlapLines(Report::DescribeOverlaps(overlaps));
    for (const Report::Overlap& overlap : overlaps) {
        std::string line;
        std::getline(overlapLines, line);
        if (known && known(overlap)) continue;
        const std::string key = overlap.Pair();
        if (std::find(seenNow.begin(), seenNow.end(), key) != seenNow.end()) continue;
        seenNow.push_back(key);
        auto it = std::find_if(m_seen.begin(), m_seen.end(), [&key](const Seen& s) { return s.key == key; });
        if (it == m_seen.end()) it = m_seen.insert(m_seen.end(), Seen{key, line, m_frames, 0});
        ++it->frames;
    }
}

std::string TextLayoutWatch::Faults() const {
    std::ostringstream out;
    // A text found in frames 3, 4 and 9 is reported as "frame 3 (of 3)".
    for (const Seen& s : m_seen)
        out << "frame " << s.first << " (of " << s.frames << "): " << s.line << '\n';
    return out.str();
}

} // namespace TestSupport
