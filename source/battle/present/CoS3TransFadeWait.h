// The wait for the battle's object fades: pushed by S3TransFadeWait, it ends once no fade of a 3D
// object (TaWork) runs any more.
#pragma once

#include "framework/script/Behaviour.h"

namespace Battle {

class CoS3TransFadeWait : public QXFramework::Behaviour::Co {
public:
    bool operator()(QXFramework::Behaviour::Ptr self) override;
};

// Pushes the wait on behaviour's stack and returns true: the caller yields until it has ended.
bool S3TransFadeWait(QXFramework::Behaviour& behaviour);

} // namespace Battle
