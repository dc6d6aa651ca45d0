// A selection window of a travelling-character event: a list of a few rows in window slot 5, its
// text typed first, the operating player's pad synchronised online while the player chooses, and
// the row preset for a computer player. An event may put a mark on a row and may ask again, with
// the window still open, when it does not take an answer. Afterwards Row() and Code() hold the
// answer (a code other than 0 is a cancel).
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace GameWork {
class Param;
} // namespace GameWork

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

    // What to do after an answer: take it, or ask again with the cursor where it was, after an
    // optional system line (message, shown with MessageWait flags 3) and with a new computer preset
    // (cpuRow -1: none).
    struct AskAgain {
        bool again = false;
        TextID message = -1;
        int cpuRow = -1;
    };
    using AnswerCheck = std::function<AskAgain(int row, int code)>;

    // A mark at (x, y) of the window (marks below 8 are the fighter's face), added before the text;
    // one call per mark.
    void AddRowMark(int x, int y, int mark, const GameWork::Param* fighter) {
        m_marks.push_back(RowMark{x, y, mark, fighter});
    }
    // Asked after each answer; without it every answer is taken.
    void SetAnswerCheck(AnswerCheck check) { m_check = std::move(check); }

    int Row() const { return m_row; }
    int Code() const { return m_code; }

private:
    struct RowMark {
        int x;
        int y;
        int mark;
        const GameWork::Param* fighter;
    };

    Layout m_layout;
    std::string m_text;
    std::vector<QXFramework::String_Arg> m_args;
    int m_player;
    int m_cpuRow;
    std::vector<RowMark> m_marks;
    AnswerCheck m_check;
    int m_againCpuRow = -1;
    int m_window = 0;
    int m_row = 0;
    int m_code = 0;
};

} // namespace Event
