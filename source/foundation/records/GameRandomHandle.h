#pragma once

#include <memory>

class CRandom;

namespace GameWork {

// The game's random generator as the start-up and the rules name it: used like the shared pointer
// that holds it, it reaches the generator of the current game state.
class GameRandomHandle {
public:
    GameRandomHandle& operator=(std::shared_ptr<CRandom> random);
    void reset();
    CRandom* get() const;
    CRandom* operator->() const { return get(); }
    CRandom& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator std::shared_ptr<CRandom>() const;
};

} // namespace GameWork
