/*
 * Keeps one instance, built thread-safely on the first call, until program exit.
 */
#include "foundation/Ttl.h"

namespace GameWork {

Ttl& Ttl::GetInstance() {
    static Ttl instance;
    return instance;
}

} // namespace GameWork
