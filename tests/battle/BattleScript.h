// A board script on its own scheduler in the running game: the battle tests start what they test
// on its coroutine stack and run frames until it has ended.
#pragma once

#include "screen/Mode.h"
#include "screen/ModeManager.h"
#include "framework/script/Main.h"
#include "game/script/GameBehaviour.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace BattleScript {

class Script : public Game::GameBehaviour {
public:
    using Body = std::function<void(Script&)>;
    explicit Script(Body body) : m_body(std::move(body)) {}
    // Starts the body once; done once what it started has ended.
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == 0) {
            m_resume = 1;
            m_body(*this);
            return true;
        }
        done = true;
        return true;
    }
    bool done = false;

private:
    Body m_body;
};

class ScriptMode : public Mode {
public:
    explicit ScriptMode(Script::Body body) : script(QXFramework::Behaviour::Create<Script>(std::move(body))) {
        script->Start();
        main.AddBehaviour(script);
        serial = ++s_made;
    }
    void Update() override {
        main.Exec();
        main.Draw();
    }
    static inline int s_made = 0;
    int serial = 0;
    QXFramework::Main main;
    std::shared_ptr<Script> script;
};

// Runs body in a new script mode for at most `frames` frames; false (with a test failure naming
// what) when it has not ended by then.
inline bool RunScript(Script::Body body, int frames, const char* what) {
    ModeManager& modes = ModeManager::GetInstance();
    modes.m_fadeInFrames = modes.m_fadeOutFrames = 0;
    const int before = ScriptMode::s_made;
    modes.Request([body] { return std::unique_ptr<Utility::Task<>>(new ScriptMode(body)); });
    for (int i = 0; i < frames; ++i) {
        GameHarness::Frame();
        if (auto* m = dynamic_cast<ScriptMode*>(modes.Current()); m && m->serial > before && m->script->done)
            return true;
    }
    ADD_FAILURE() << what << " did not end";
    return false;
}

} // namespace BattleScript
