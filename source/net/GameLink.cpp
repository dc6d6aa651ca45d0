/*
 * Copies the process-wide generator's state to and from an eight-byte array with memcpy, so the
 * state must fit it; without a generator, reading gives zeros and writing does nothing.
 */
#include "net/GameLink.h"

#include "random/CRandom.h"

#include <cstring>

namespace net {

RandomState IGameLink::GetRandomState() const {
    RandomState bytes{};
    if (auto random = CRandom::GetInstance()) {
        CRandom::State state;
        random->GetState(state);
        std::memcpy(bytes.data(), &state, sizeof state);
    }
    return bytes;
}

void IGameLink::SetRandomState(const RandomState& bytes) {
    if (auto random = CRandom::GetInstance()) {
        CRandom::State state;
        std::memcpy(&state, bytes.data(), sizeof state);
        random->SetState(state);
    }
}

} // namespace net
