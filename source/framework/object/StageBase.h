#pragma once

#include <memory>

namespace QXFramework {

class Main;
class SceneCamera;

// The battle stage background as Main sees it: drawn first in the 3D pass, linked back to the
// Main that holds it. The battle stage classes derive from it.
class StageBase {
public:
    virtual ~StageBase() = default;
    virtual void DrawStage(const std::shared_ptr<SceneCamera>& camera) = 0;

    Main* GetStageMain() const { return m_main; }
    void SetStageMain(Main* main) { m_main = main; }

private:
    Main* m_main = nullptr;
};

} // namespace QXFramework
