#include "title/shell/CReset.h"

#include "title/shell/CoReset.h"

namespace Reset {

std::unique_ptr<Utility::Task<>> CReset::Create() {
    return std::make_unique<CReset>();
}

CReset::CReset() {
    // The mode registers nothing with the matching layer: a return to the title while it runs goes
    // straight to a mode switch.
    std::shared_ptr<CoReset> script = CoReset::Create();
    script->Start();
    m_main.AddBehaviour(script);
}

CReset::~CReset() {
    // A copy: a coroutine that goes here may detach a behaviour from the list.
    const QXFramework::Main::BehaviourList behaviours = m_main.GetBehaviours();
    for (const QXFramework::Behaviour::Ptr& behaviour : behaviours)
        behaviour->GetCoroutines().Clear();
}

void CReset::Update() {
    m_main.Exec();
    m_main.Draw();
}

} // namespace Reset
