#pragma once

#include "foundation/records/PSN.h"
#include "foundation/save/Serializer.h"

#include <string_view>

namespace SaveData {

// The saved totals of one character.
class PERSONAL : public PSN, public Utility::Serializer {
public:
    PERSONAL() = default;
    PERSONAL(const PERSONAL& other) : PSN(other), Utility::Serializer(other) {}
    PERSONAL& operator=(const PERSONAL& other) {
        PSN::operator=(other);
        return *this;
    }

    // Every field zero, the name included.
    void Clear() { PSN::operator=(PSN{}); }
    PSN ToPSN() const { return *this; }
    // Replaces the name, cut at a character boundary so that it always ends in NUL.
    void SetName(std::string_view text);
    std::string_view Name() const;

protected:
    void Register() override;
};

} // namespace SaveData
