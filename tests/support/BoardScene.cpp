/*
 * Runs a test's function once a pass as a board behaviour; a step list is such a function, with
 * the resume point as its index.
 */
#include "support/BoardScene.h"

namespace TestSupport {

std::shared_ptr<BoardScene> BoardScene::Make(Body body) {
    return QXFramework::Behaviour::Create<BoardScene>(std::move(body));
}

std::shared_ptr<BoardScene> BoardScene::Steps(std::vector<Step> steps) {
    auto list = std::make_shared<std::vector<Step>>(std::move(steps));
    return Make([list](BoardScene& scene, const QXFramework::Behaviour::Ptr&) {
        const auto next = static_cast<std::size_t>(scene.Resume());
        if (next < list->size()) {
            // Moved on before the step runs, so each runs once: two steps take passes 0 and 1, and
            // the next sets Finished.
            scene.Resume() = static_cast<int>(next + 1);
            (*list)[next](scene);
        } else {
            scene.SetFinished();
        }
        return true;
    });
}

std::shared_ptr<BoardScene> BoardScene::Idle() {
    return Make([](BoardScene&, const QXFramework::Behaviour::Ptr&) { return true; });
}

bool BoardScene::operator()(QXFramework::Behaviour::Ptr self) {
    ++m_passes;
    return m_body(*this, self);
}

} // namespace TestSupport
