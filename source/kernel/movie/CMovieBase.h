// The base of the kernel's movie player; it has no operations of its own.
#pragma once

namespace Kernel {

class CMovieBase {
public:
    virtual ~CMovieBase() = default;
};

} // namespace Kernel
