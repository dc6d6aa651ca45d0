// A selection window of a travelling-character event: a list of a few rows in window slot 5, its
// text typed first, the operating player's pad synchronised online while the player chooses, and
// the row preset for a computer player. Afterwards Row() and Code() hold the answer (a code other
// than 0 is a cancel).
#pragma once

#include "framework/script/Behaviour.h"

#include <string>
#include <vector>

namespace Event {

class CoSelectWindow : public QXFramework::Behaviour::Co {
public:
    struct Layout {
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        int columns = 1; // the cursor bar's width in squares
        int rows = 2;
    };
    // cpuRow: the row a computer acting player picks (-1: no preset, the event leaves it alone);
    // player: whose pad chooses online (the operating player of the acting fighter).
    CoSelectWindow(const Layout& layout, std::string text, std::vector<QXFramework::String_Arg> args,
                   int player, int cpuRow)
        : m_layout(layout), m_text(std::move(text)), m_args(std::move(args)), m_player(player),
          m_cpuRow(cpuRow) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    int Row() const { return m_row; }
    int Code() const { return m_code; }

private:
    Layout m_layout;
    std::string m_text;
    std::vector<QXFramework::String_Arg> m_args;
    int m_player;
    int m_cpuRow;
    int m_window = 0;
    int m_row = 0;
    int m_code = 0;
};

} // namespace Event
