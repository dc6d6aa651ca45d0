// Opening an online group as its host. Stand-in until online setup exists: the flow ends at once with its
// result as made, which sends the setup back to its group menu.
#pragma once

#include "foundation/core/StandIns.h"
#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TitleGo::MakeGroup : public TitleGo::TotalCoroutine {
public:
    // The flow's result word: -1 when made.
    static int s_result;
    // The flow's status word (the outcome of its totals save).
    static int s_status;

    static std::shared_ptr<MakeGroup> Create();
    static void SetResult(int result) { s_result = result; }

    explicit MakeGroup(int* status) : TotalCoroutine(status) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        Utility::NoteStandIn("Title::TitleGo::MakeGroup");
        m_resume = kFinished;
        return false;
    }
};

} // namespace Title
