// MessageKeyCatalogue: the keyed game texts by sheet. Each sheet names its texts by key and gives
// the TextID under which the game text tables of every language hold them, and for the texts that
// take arguments the arguments their placeholders expect. Built once before start and never
// changed; the game itself addresses its texts by TextID, so nothing in the system reads it.
#pragma once

#include "foundation/text/GameText.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// One argument a text expects: the placeholder's name for a named one ("%{Total}d"), and the kind
// of value (0-19) that fills it.
struct MessageArgument {
    const char* name = nullptr;
    std::int32_t kind = 0;
};

// The arguments of one text, 1 to 5.
struct MessageSignature {
    TextID text = 0;
    std::vector<MessageArgument> arguments;
};

// One sheet of keyed texts: ids[i] is the text of keys[i], in the sheet's row order; the
// signatures are those of the sheet's texts that take arguments, in the same order.
struct MessageSheet {
    const char* name = nullptr;
    std::vector<TextID> ids;
    std::vector<const char*> keys;
    std::vector<MessageSignature> signatures;
};

class MessageKeyCatalogue {
public:
    static constexpr std::size_t kSheets = 14;
    // The number of keys and signatures each sheet has in the game's data, in sheet order.
    static constexpr std::array<int, kSheets> kKeyCounts = {429, 161, 38,  42,  168, 296, 319,
                                                            43,  338, 180, 340, 41,  164, 66};
    static constexpr std::array<int, kSheets> kSignatureCounts = {145, 48,  14, 4,  36, 112, 49,
                                                                  5,   111, 0,  62, 21, 6,   26};
    static constexpr int kKeys = 2625;
    static constexpr int kSignatures = 639;

    // The catalogue, built on first use.
    static const std::array<MessageSheet, kSheets>& Sheets();
    // The sheet of the given name, or none.
    static const MessageSheet* Sheet(std::string_view name);
    // The TextID of a key in a sheet, or none.
    static std::optional<TextID> Find(std::string_view sheet, std::string_view key);
    // The sheet that holds a TextID, or none (a text without a key).
    static const MessageSheet* SheetOf(TextID id);
};
