#pragma once

#include "foundation/TOTAL.h"

namespace GameWork {

// Owner of the play totals of this machine.
class Ttl {
public:
    Ttl() { m_total.Reset(); }
    virtual ~Ttl() = default;

    SaveData::TOTAL& Total() { return m_total; }
    // Takes over the contents of source.
    void SetTotal(const SaveData::TOTAL& source) { m_total = source; }

    // The one instance, made (and reset) on first use.
    static Ttl& GetInstance();

private:
    SaveData::TOTAL m_total;
};

} // namespace GameWork
