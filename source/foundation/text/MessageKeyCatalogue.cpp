#include "foundation/text/MessageKeyCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace MessageKeyCatalogueLocal {

constexpr std::array<const char*, MessageKeyCatalogue::kSheets> kNames = {
    "event",    "event_1",  "ending",   "help",     "shop",     "system", "system_1",
    "system_2", "system_3", "system_4", "system_5", "system_6", "title",  "village"};

// The computer players' lines: eight sets of 39 lines ("cpu<set>_msg<line>"), text 826 + 39 x set
// + line.
constexpr int kCpuSets = 8, kCpuLines = 39;
constexpr TextID kFirstCpuLine = 826;

// The keys made at run time live here for the rest of the run.
std::vector<std::string>& MadeKeys() {
    static std::vector<std::string> keys;
    return keys;
}

void Add(MessageSheet& sheet, TextID id, const char* key) {
    sheet.ids.push_back(id);
    sheet.keys.push_back(key);
}

// The rows this build knows; the rest of every sheet, its keys, TextIDs and signatures, comes with
// the game's text data.
std::array<MessageSheet, MessageKeyCatalogue::kSheets> Build() {
    std::array<MessageSheet, MessageKeyCatalogue::kSheets> sheets;
    for (std::size_t s = 0; s < sheets.size(); ++s)
        sheets[s].name = kNames[s];
    MessageSheet& event = sheets[0];
    Add(event, 1713, "ev00tx");
    // Event 11's money-only line: the village, its size word, the amount and the player.
    Add(event, 1718, "ev11tx_get1");
    event.signatures.push_back({1718, {{"Village", 3}, {"VillageLv", 4}, {"Total", 11}, {"Name", 0}}});
    MessageSheet& cpu = sheets[6];
    std::vector<std::string>& made = MadeKeys();
    made.reserve(kCpuSets * kCpuLines);
    for (int set = 0; set < kCpuSets; ++set)
        for (int line = 0; line < kCpuLines; ++line) {
            char key[16];
            std::snprintf(key, sizeof key, "cpu%d_msg%02d", set, line);
            made.emplace_back(key);
        }
    for (int set = 0; set < kCpuSets; ++set)
        for (int line = 0; line < kCpuLines; ++line)
            Add(cpu, kFirstCpuLine + kCpuLines * set + line,
                made[std::size_t(set * kCpuLines + line)].c_str());
    return sheets;
}

} // namespace MessageKeyCatalogueLocal

const std::array<MessageSheet, MessageKeyCatalogue::kSheets>& MessageKeyCatalogue::Sheets() {
    static const std::array<MessageSheet, kSheets> sheets = MessageKeyCatalogueLocal::Build();
    return sheets;
}

const MessageSheet* MessageKeyCatalogue::Sheet(std::string_view name) {
    for (const MessageSheet& sheet : Sheets())
        if (name == sheet.name) return &sheet;
    return nullptr;
}

std::optional<TextID> MessageKeyCatalogue::Find(std::string_view sheetName, std::string_view key) {
    const MessageSheet* sheet = Sheet(sheetName);
    if (!sheet) return std::nullopt;
    for (std::size_t i = 0; i < sheet->keys.size(); ++i)
        if (key == sheet->keys[i]) return sheet->ids[i];
    return std::nullopt;
}

const MessageSheet* MessageKeyCatalogue::SheetOf(TextID id) {
    for (const MessageSheet& sheet : Sheets())
        if (std::find(sheet.ids.begin(), sheet.ids.end(), id) != sheet.ids.end()) return &sheet;
    return nullptr;
}
