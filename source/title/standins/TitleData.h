// The play records viewer, a title screen of its own that the title loop runs and waits for.
// Stand-in until the play records exist: its script ends in its first step.
#pragma once

#include "foundation/core/StandIns.h"
#include "title/shell/TitleBehaviour.h"

#include <memory>

namespace Title {

class TitleData : public TitleBehaviour {
public:
    static std::shared_ptr<TitleData> Create();

    bool operator()(QXFramework::Behaviour::Ptr) override {
        Utility::NoteStandIn("Title::TitleData");
        m_resume = kFinished;
        return false;
    }
};

} // namespace Title
