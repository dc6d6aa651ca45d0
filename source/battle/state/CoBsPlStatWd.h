// The status window of a participant (icon, level, name and HP). On the null presentation it
// completes at once and shows nothing.
#pragma once

#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"

#include <array>
#include <memory>

namespace GameWork {
class Param;
}

namespace Battle {

class CoBsPlStatWd : public QXFramework::Behaviour::Co {
public:
    CoBsPlStatWd(int participant, const std::array<int, 2>& cell, QXFramework::WinType window,
                 int enableMode);

    bool operator()(QXFramework::Behaviour::Ptr) override;

    int GetParticipant() const { return m_participant; }

private:
    int m_participant;
};

// Rebuilds the HP part of a status window (nothing on the null presentation).
void SetStatusWindowHp(const std::shared_ptr<QXFramework::Behaviour>& behaviour, QXFramework::WinType window,
                       GameWork::Param* param);
// Creates the face sprite of a participant under script id 192 + index (nothing on the null
// presentation).
void CreateParticipantFace(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int participant,
                           int index, int x, int y);

} // namespace Battle
