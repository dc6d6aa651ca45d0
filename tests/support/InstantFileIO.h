// A save screen that ends in its first step with a given result, for the tests of the screen's
// callers that are not about the screen itself.
#pragma once

#include "game/fileio/CoFileIO.h"
#include "game/script/CoMakers.h"

#include <functional>
#include <memory>

namespace TestSupport {

class InstantFileIO : public Game::CoFileIO {
public:
    explicit InstantFileIO(int mode, int result = 1) : CoFileIO(mode), m_result(result) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        Game::FileIOResult = m_result;
        m_resume = kFinished;
        return false;
    }

private:
    int m_result;
};

using FileIOScope = Game::Maker<std::shared_ptr<Game::CoFileIO>(int)>::Scope;

// Binds the instant screen to the save screen's maker while the scope lives; seen (when given)
// is called with each mode asked for.
inline FileIOScope InstantFileIOs(std::function<void(int mode)> seen = {}) {
    return FileIOScope(Game::Makers::fileIO, [seen](int mode) -> std::shared_ptr<Game::CoFileIO> {
        if (seen) seen(mode);
        return std::make_shared<InstantFileIO>(mode);
    });
}

} // namespace TestSupport
