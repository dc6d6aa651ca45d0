#pragma once

#include <functional>
#include <memory>

namespace QXFramework {

class Behaviour;

// Input focus of a framework window.
class SelectFocus {
public:
    virtual ~SelectFocus() = default;
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    bool TakesInput() const { return focused && inputEnabled; }

    bool focused = false;
    bool inputEnabled = true;
};

// A callback of the scene, called after cursor moves (or every update when its mode asks).
class WinFunc {
public:
    virtual ~WinFunc() = default;
    void Invoke() {
        if (!callback || flags == 0) return;
        std::shared_ptr<Behaviour> o = owner;
        callback(o);
        flags &= ~2;
    }
    void Reset() {
        callback = nullptr;
        flags = 0;
        owner.reset();
    }

    std::function<void(std::shared_ptr<Behaviour>)> callback;
    int flags = 0;
    std::shared_ptr<Behaviour> owner;
};

// Out-pointers for the first shown row and the cursor.
class WinCurPos {
public:
    virtual ~WinCurPos() = default;
    int* firstRowOut = nullptr;
    int* cursorOut = nullptr;
};

} // namespace QXFramework
