// What the spells that move pieces or summon monsters share beyond the damage spells' steps
// (CoDamageSpell): the frame waits, the lift of a piece into flight (drawMode 5), the column of
// coloured lines that Transfer and C'mere! raise and Transfer widens, and the board positions of
// pieces. The column's rise jitters with C rand(): it changes only the picture and the frames the
// rise takes, never a record or a CRandom draw.
#pragma once

#include "gamework/magic/CoDamageSpell.h"

namespace GameWork {

class CoPieceSpell : public CoDamageSpell {
public:
    CoPieceSpell(int caster, int target, int magic);

protected:
    static constexpr int kLineMode = 0x50000000;
    static constexpr int kColumnLines = 46;

    // Counts a wait of k frames down; true while it still waits (call once a frame).
    bool Waiting();
    void Wait(int frames) { m_wait = frames; }

    // The piece object of a fighter in the board's Main and its position interface.
    static std::shared_ptr<QXFramework::Object> Piece(const Game::GameBehaviour& game, int fighter);
    static QXFramework::Position* PieceAt(const Game::GameBehaviour& game, int fighter);
    // drawMode 5 with flyPiece on fighter's piece, which is hidden; flyPiece x and y start at the
    // piece's position. Returns the piece's ground line (its y).
    static int Lift(const Game::GameBehaviour& game, int fighter);

    // Clears every line record.
    static void ClearLines();
    // The first column of 46 lines (x from -23, y on a small sine), colour step c rising to the
    // middle and falling after it; ends (rg, rg, b) times c.
    static void BuildColumn(int rg, int b);
    // One frame of the column's rise: each line above -120 moves up 1-3 (C rand()); false once no
    // line moved.
    static bool RiseColumn();
    // The column widened to n + 46 lines over the whole height of the view.
    static void WidenColumn(int n);
    // Sets x and y of a sprite object's scale.
    static void SetScale(const Game::GameBehaviour& game, int id, float x, float y);
    static float ScaleX(const Game::GameBehaviour& game, int id);
    static float ScaleY(const Game::GameBehaviour& game, int id);

    // One frame t of the summoning burst: monsters rise in sequence rising (then rising2) from the
    // middle of the view and shrink away after frame 100, sparks (spark, then spark2) flash around
    // them, each spark drawn from CRandom (the number of draws follows which objects exist, the
    // same on every machine). With village >= 0 that sprite grows after frame 100. True in the
    // frame the burst ends (t 184), with objects 350-379 hidden.
    bool SummonBurstFrame(Game::GameBehaviour& game, int t, int rising, int rising2, int spark, int spark2,
                          int village);

    // Scrolls the view so that the square is in its middle (pushed; wait).
    static void ScrollToSquare(Game::GameBehaviour& game, int column, int row);

    int m_wait = 0;
    int m_step = 0;
    int m_ground = 0;
};

} // namespace GameWork
