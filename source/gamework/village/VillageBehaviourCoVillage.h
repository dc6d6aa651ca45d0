// The host of one village visit, run on the square dispatch's stack: it adds the village behaviour
// to Main and starts its script, reports "running" while the village's stack is not empty, then
// takes the village out of Main and ends. Without a village (one that refused to open) or outside a
// board scene it ends at once.
#pragma once

#include "gamework/village/VillageBehaviour.h"

#include <memory>

namespace QXFramework {
class Main;
}

namespace GameWork {

class VillageBehaviour::CoVillage : public QXFramework::Behaviour::Co {
public:
    explicit CoVillage(std::shared_ptr<VillageBehaviour> village) : m_village(std::move(village)) {}
    ~CoVillage() override;
    bool operator()(QXFramework::Behaviour::Ptr dispatch) override;

    const std::shared_ptr<VillageBehaviour>& Village() const { return m_village; }

private:
    void End(bool giveHooksBack);

    std::shared_ptr<VillageBehaviour> m_village;
    QXFramework::Main* m_main = nullptr;
    QXFramework::Behaviour::Ptr m_dispatch;
};

} // namespace GameWork
