// A listener told of every sound effect the game asks the sound player for, as it is asked: nothing
// by default; a test binds a recorder through Utility::Service<QXFramework::ISoundLog>::Scope.
#pragma once

namespace QXFramework {

class ISoundLog {
public:
    virtual ~ISoundLog() = default;
    // Sound effect n was asked for, looped or not (whether it starts or not: a repeat within two
    // frames, a number out of range or a missing mixer start nothing).
    virtual void PlayedSE(int, bool) {}
};

} // namespace QXFramework
