#pragma once

#include <memory>
#include <utility>

namespace QXFramework {

// The allocator that every framework container and shared object carries. It is the standard
// allocator until the kernel's allocator is available; then this alias points at it.
template <class T> using Allocator = std::allocator<T>;

// Makes a shared object and its reference counts in one block from the program's allocator.
template <class T, class... Args> std::shared_ptr<T> AllocateShared(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>(), std::forward<Args>(args)...);
}

} // namespace QXFramework
