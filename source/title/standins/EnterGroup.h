// Joining an online group. Stand-in until online setup exists: the flow ends at once with its
// result as made, which sends the setup back to its group menu.
#pragma once

#include "foundation/core/StandIns.h"
#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TitleGo::EnterGroup : public TitleGo::TotalCoroutine {
public:
    // The flow's result word: -1 when made.
    static int s_result;
    // The flow's status word (the outcome of its totals save).
    static int s_status;

    static std::shared_ptr<EnterGroup> Create();
    static void SetResult(int result) { s_result = result; }

    explicit EnterGroup(int* status) : TotalCoroutine(status) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        Utility::NoteStandIn("Title::TitleGo::EnterGroup");
        m_resume = kFinished;
        return false;
    }
};

} // namespace Title
