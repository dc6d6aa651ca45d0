// The message that a league partner cannot come: "<name>, regrettably," then the reason, then
// "cannot come to the rescue!", as one message.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace Battle {

class CoCheckLeague : public QXFramework::Behaviour::Co {
public:
    CoCheckLeague(std::string partnerName, TextID reason);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    TextID GetReason() const { return m_reason; }

private:
    std::string m_name;
    TextID m_reason;
    std::vector<QXFramework::String_Arg> m_args;
};

} // namespace Battle
