#pragma once

#include "framework/script/Behaviour.h"
#include "framework/window/CWindowFrameBase.h"
#include "framework/script/DrawLayer.h"
#include "framework/script/Main.h"
#include "framework/object/Object.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/ScriptHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FwTest {

using Log = std::vector<std::string>;

// A camera at a fixed eye.
class FakeCamera : public QXFramework::SceneCamera {
public:
    explicit FakeCamera(std::string name) : name(std::move(name)) {}
    void Update() override { ++updates; }
    std::array<float, 3> GetEye() const override { return {0.0f, 0.0f, 0.0f}; }
    std::string name;
    int updates = 0;
};

// Records the draw layer calls of a pass into a log shared with the objects.
class FakeDrawLayer : public QXFramework::DrawLayer {
public:
    explicit FakeDrawLayer(Log& log) : log(log) {}
    std::shared_ptr<QXFramework::SceneCamera> CreateMainCamera() override {
        return std::make_shared<FakeCamera>("main");
    }
    std::shared_ptr<QXFramework::SceneCamera> CreateOverlayCamera() override {
        return std::make_shared<FakeCamera>("overlay");
    }
    void BeginFrame() override { log.push_back("BeginFrame"); }
    void EndFrame() override { log.push_back("EndFrame"); }
    void Begin3D(const std::shared_ptr<QXFramework::SceneCamera>& camera) override {
        // Begin3D and End3D still run the base version, while the other overrides here replace it.
        DrawLayer::Begin3D(camera);
        // A camera of another type gives a null cast and is logged as "?" instead of by name.
        auto* fake = dynamic_cast<FakeCamera*>(camera.get());
        log.push_back("Begin3D " + (fake ? fake->name : std::string("?")));
    }
    void End3D() override {
        DrawLayer::End3D();
        log.push_back("End3D");
    }
    void ClearDepth(float) override { log.push_back("ClearDepth"); }
    void BeginOutlinePass() override { log.push_back("BeginOutline"); }
    void ResolveOutlinePass() override { log.push_back("ResolveOutline"); }
    bool IsModelOutlineOn() const override { return outline; }
    bool IsOverlayWindowOn() const override { return overlayWindow; }
    // Fades go to their own list with their arguments, so a test can compare the packed colour,
    // and comparisons of the log do not see them.
    void DrawScreenFade(uint32_t color, bool additive) override { fades.push_back({color, additive}); }

    // A reference, so a fixture has to declare its Log before the layer.
    Log& log;
    bool outline = false;
    bool overlayWindow = false;
    std::vector<std::pair<uint32_t, bool>> fades;
};

// Installs a draw layer for the lifetime of a test.
using QXFramework::DrawLayerScope;

// A 2D object that logs its name when drawn; keep = false makes it finish on its next draw.
class LogObject : public QXFramework::Object2DBase, public QXFramework::Position {
public:
    LogObject(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    bool Draw() override {
        // A null log is allowed, for tests that look only at registration.
        if (m_log) m_log->push_back(m_name);
        ++draws;
        return keep;
    }
    std::optional<std::array<float, 3>> GetWorldPosition() const override { return world; }
    bool IsSharedOutlineCandidate() const override { return outlineCandidate; }
    int GetX() const override { return x; }
    int GetY() const override { return y; }
    void SetPosition(int nx, int ny) override {
        x = nx;
        y = ny;
    }
    void SetX(int nx) override { x = nx; }
    void SetY(int ny) override { y = ny; }

    // Read at the end of Draw: the draw that returns false is still logged and counted.
    bool keep = true;
    int draws = 0;
    int x = 0;
    int y = 0;
    std::optional<std::array<float, 3>> world;
    bool outlineCandidate = false;

private:
    Log* m_log;
    std::string m_name;
};

inline std::shared_ptr<LogObject> MakeObject(Log* log, const std::string& name) {
    return QXFramework::CreateObject<LogObject>(log, name);
}

// A behaviour whose script body is a function of (the behaviour, the resume point).
class ScriptBehaviour : public QXFramework::Behaviour {
public:
    using Body = std::function<bool(ScriptBehaviour&, const Ptr&)>;
    explicit ScriptBehaviour(Body body) : m_body(std::move(body)) {}
    bool operator()(Ptr self) override {
        // Counted before the body runs, so the body sees steps == 1 on its first call.
        ++steps;
        return m_body(*this, self);
    }
    // The body is a function outside the class, so it needs this reference to set where the script
    // goes on: 0 is the start, -1 finished and -2 restarts what lies beneath.
    int& Resume() { return m_resume; }
    using Behaviour::SetMovesOwnBG0;
    int steps = 0;

private:
    Body m_body;
};

// Create hands out a shared pointer, which Main::Exec needs: it throws std::bad_weak_ptr for a
// behaviour without one. The result is not started yet; its body is stepped only after Start().
inline std::shared_ptr<ScriptBehaviour> MakeBehaviour(ScriptBehaviour::Body body) {
    return QXFramework::Behaviour::Create<ScriptBehaviour>(std::move(body));
}

// A behaviour that suspends forever.
inline std::shared_ptr<ScriptBehaviour> MakeIdleBehaviour() {
    return MakeBehaviour([](ScriptBehaviour& b, const QXFramework::Behaviour::Ptr&) {
        // A resume point other than 0 together with true keeps the behaviour on its stack without
        // starting over.
        b.Resume() = 1;
        return true;
    });
}

// A coroutine whose step is a function of (the coroutine, the owner).
class StepCoroutine : public QXFramework::Behaviour::Co {
public:
    using Body = std::function<bool(StepCoroutine&, const QXFramework::Behaviour::Ptr&)>;
    explicit StepCoroutine(Body body) : m_body(std::move(body)) {}
    bool operator()(QXFramework::Behaviour::Ptr owner) override {
        ++steps;
        return m_body(*this, owner);
    }
    int& Resume() { return m_resume; }
    int steps = 0;

private:
    Body m_body;
};

inline std::shared_ptr<StepCoroutine> MakeCo(StepCoroutine::Body body) {
    return std::make_shared<StepCoroutine>(std::move(body));
}

// Suspends for n steps, then finishes on the next one.
inline std::shared_ptr<StepCoroutine> MakeWaitCo(int n, Log* log = nullptr, std::string name = {}) {
    // With n = 2, steps 1 and 2 suspend and step 3 ends it; with n = 0 the first step ends it. The
    // name is logged on each step, the last included. It is captured by value since the coroutine
    // outlives this call.
    return MakeCo([n, log, name](StepCoroutine& co, const QXFramework::Behaviour::Ptr&) {
        if (log) log->push_back(name);
        if (co.steps <= n) {
            co.Resume() = co.steps;
            return true;
        }
        co.Resume() = -1;
        return false;
    });
}

class FakeWindow : public Window::CWindowFrameBase {
public:
    FakeWindow(Log* log, std::string name) : m_log(log), m_name(std::move(name)) {}
    bool Update() override {
        // Updates carry a prefix so they can be told from draws, which log the bare name. Unlike
        // LogObject, a window needs a log that is not null.
        m_log->push_back("update " + m_name);
        return true;
    }
    void Draw(float, float) override { m_log->push_back(m_name); }
    void DrawFrame(float, float) override {}

private:
    Log* m_log;
    std::string m_name;
};

} // namespace FwTest
