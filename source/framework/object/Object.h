#pragma once

#include "framework/object/ObjectBase.h"
#include "kernel/memory/QXAllocator.h"

#include <array>
#include <memory>
#include <optional>

namespace QXFramework {

// The base of every drawable object. Main calls DrawIfVisible once per draw pass; an object whose
// Draw returns false has finished and is erased from Main.
class Object : public ObjectBase, public std::enable_shared_from_this<Object> {
public:
    // Lets classes keep their constructors protected while Create makes them through
    // std::allocate_shared: the helper derives from U and only forwards its constructor.
    template <class U> class CreateHelper : public U {
    public:
        template <class... Args> explicit CreateHelper(Args&&... args) : U(std::forward<Args>(args)...) {}
    };

    ~Object() override;

    virtual bool Draw() = 0;
    virtual bool DrawIfVisible() { return m_visible != 0 ? Draw() : true; }

    // The world position from which the draw pass measures a 3D entry's distance to the camera;
    // objects without one are sorted at depth 0.
    virtual std::optional<std::array<float, 3>> GetWorldPosition() const { return std::nullopt; }
    // True for a model that is drawn in Main's shared outline layer while the outline switch is on.
    virtual bool IsSharedOutlineCandidate() const { return false; }

    int GetVisible() const { return m_visible; }
    void SetVisible(int visible) { m_visible = visible; }

protected:
    Object() = default;

private:
    int32_t m_visible = 1;
};

// Makes an object of class U (or a class sharing U's helper) in one block from the program's
// allocator and returns it as a shared pointer.
template <class U, class... Args> std::shared_ptr<U> CreateObject(Args&&... args) {
    return std::allocate_shared<Object::CreateHelper<U>>(QX::Allocator<Object::CreateHelper<U>>(),
                                                         std::forward<Args>(args)...);
}

} // namespace QXFramework
