// The status window of a participant: its icon, level, name and HP meter with the HP digits, and
// the participants' face sprites of the opponent choice and the battle's end.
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

    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int GetParticipant() const { return m_participant; }

private:
    int m_participant;
    std::array<int, 2> m_cell;
    QXFramework::WinType m_window;
    int m_enableMode;
    bool m_isPlayer;
    GameWork::Param* m_param;
    int m_icon = 0;
};

// The language whose layout the window takes: English where its text is shown in English (in
// English, or in a language showing the English text in place of one of its own), else the game's
// language. Its width follows, and the places its callers give it.
int StatusWindowLanguage();
bool StatusWindowInEnglish();
// The window's width in pixels in the layout of its text's language.
int StatusWindowWidth();
// The window's icon: a player's own mark, a monster's mark by its rank (0 for an unknown rank).
int StatusWindowIcon(int participant);

// Rebuilds the HP part of a status window (the meter and the two numbers); the typed level and
// name and the icon stay.
void SetStatusWindowHp(const std::shared_ptr<QXFramework::Behaviour>& behaviour, QXFramework::WinType window,
                       GameWork::Param* param);
// Creates the face sprite of a participant under script id 192 + index at (x, y).
void CreateParticipantFace(const std::shared_ptr<QXFramework::Behaviour>& behaviour, int participant,
                           int index, int x, int y);

} // namespace Battle
