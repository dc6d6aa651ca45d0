#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/records/TOTAL.h"

namespace GameWork {

// Owner of the play totals of this machine; made (and reset) on first use.
class Ttl : public Utility::Singleton<Ttl> {
public:
    Ttl() { m_total.Reset(); }

    SaveData::TOTAL& Total() { return m_total; }
    // Takes over the contents of source.
    void SetTotal(const SaveData::TOTAL& source) { m_total = source; }

private:
    SaveData::TOTAL m_total;
};

} // namespace GameWork
