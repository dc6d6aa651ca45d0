// Where the 16-byte ids of machines and games come from: random bytes from the system, behind a
// service that tests replace (Utility::Service<Title::IdSource>::Scope) to fix the ids they see.
#pragma once

#include "title/SetupRecords.h"

#include <cstdint>
#include <span>

namespace Title {

class IdSource {
public:
    virtual ~IdSource() = default;
    // Fills id with random bytes; false when the system gave none.
    virtual bool Fill(std::span<std::uint8_t, 16> id);
};

// A new terminal or game id from the bound source, asked again while it fails or gives sixteen zero
// bytes: an all-zero id means "none" to the setup, so it is never handed out. A source that keeps
// failing gets a last id made from the clocks, so that the caller never waits for ever.
TerminalId NewUniqueId();

} // namespace Title
