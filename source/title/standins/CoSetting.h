// The options screen, run on the caller's coroutine stack (mode value 1 for the title's options,
// 0 for the board's). Stand-in until the options exist: it ends at once.
#pragma once

#include "foundation/core/StandIns.h"
#include "framework/script/Behaviour.h"

#include <memory>

namespace Game {

class CoSetting : public QXFramework::Behaviour::Co {
public:
    explicit CoSetting(int mode) : m_mode(mode) {}
    static std::shared_ptr<CoSetting> Create(int mode);

    bool operator()(QXFramework::Behaviour::Ptr) override {
        Utility::NoteStandIn("Game::CoSetting");
        m_resume = kFinished;
        return false;
    }
    int Mode() const { return m_mode; }

private:
    int m_mode;
};

} // namespace Game
