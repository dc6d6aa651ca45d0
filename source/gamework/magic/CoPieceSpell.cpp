/*
 * Holds the steps that piece spells share: a frame counter, access to a fighter's board object, a
 * column of lines, the summoning burst, scaling and scrolling. The column and the lifted piece are
 * not drawn here; the methods fill lines, lineCount, flyPiece and drawMode in the shared Magic
 * object from Effects(). RiseColumn and SummonBurstFrame each do one frame per call and report the
 * end in opposite ways: RiseColumn returns false when done, SummonBurstFrame returns true.
 */
#include "gamework/magic/CoPieceSpell.h"

#include "framework/object/Object.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "gamework/magic/Magic.h"
#include "random/CRandom.h"

#include <cmath>
#include <cstdlib>

namespace GameWork {

namespace CoPieceSpellLocal {

constexpr double kPi = 3.14159265358979323846;

double Sine(double degrees) {
    return std::sin(degrees * kPi / 180.0);
}

void SetLine(Magic::Line& line, int x, int y0, int y1, int rg, int b) {
    line = {};
    line.attr = 0x50000000;
    line.x0 = x;
    line.x1 = x;
    line.y0 = y0;
    line.y1 = y1;
    line.red0 = line.green0 = line.red1 = line.green1 = rg;
    line.blue0 = line.blue1 = b;
}

} // namespace CoPieceSpellLocal

CoPieceSpell::CoPieceSpell(int caster, int target, int magic) : CoDamageSpell(caster, magic) {
    m_target = target;
}

// A count of 4 holds the caller for four calls, and the fifth goes through.
bool CoPieceSpell::Waiting() {
    if (m_wait <= 0) return false;
    --m_wait;
    return true;
}

std::shared_ptr<QXFramework::Object> CoPieceSpell::Piece(const Game::GameBehaviour& game, int fighter) {
    const QXFramework::Main* main = game.GetMain();
    return main ? main->GetObject(fighter) : nullptr;
}

QXFramework::Position* CoPieceSpell::PieceAt(const Game::GameBehaviour& game, int fighter) {
    return dynamic_cast<QXFramework::Position*>(Piece(game, fighter).get());
}

int CoPieceSpell::Lift(const Game::GameBehaviour& game, int fighter) {
    Magic& m = Effects();
    m.drawMode = 5;
    // InitFlyPiece comes first so that it cannot overwrite the place copied below. If the fighter
    // has no board object, the returned y is whatever flyPiece holds after it.
    m.InitFlyPiece(fighter);
    if (const auto piece = Piece(game, fighter)) {
        piece->SetVisible(0);
        if (const auto* at = dynamic_cast<const QXFramework::Position*>(piece.get())) {
            m.flyPiece[Magic::kFlyX] = at->GetX();
            m.flyPiece[Magic::kFlyY] = at->GetY();
        }
    }
    return m.flyPiece[Magic::kFlyY];
}

void CoPieceSpell::ClearLines() {
    Magic& m = Effects();
    m.lines.fill(Magic::Line{});
}

void CoPieceSpell::BuildColumn(int rg, int b) {
    Magic& m = Effects();
    m.lineCount = kColumnLines;
    int c = 0;
    for (int i = 0; i < kColumnLines; ++i) {
        const int y = int(std::trunc(8.0 * CoPieceSpellLocal::Sine(4.0 * i)));
        CoPieceSpellLocal::SetLine(m.lines[std::size_t(i)], i - 23, y, y, rg * c, b * c);
        c += i < 23 ? 1 : -1;
    }
}

bool CoPieceSpell::RiseColumn() {
    Magic& m = Effects();
    bool moved = false;
    for (int i = 0; i < m.lineCount && i < Magic::kLineCount; ++i) {
        Magic::Line& line = m.lines[std::size_t(i)];
        if (line.y0 <= -120) continue;
        // A line climbs 1 to 3 per call and stops between -120 and -122. Using std::rand leaves
        // the CRandom sequence untouched.
        line.y0 -= std::rand() % 3 + 1;
        moved = true;
    }
    return moved;
}

void CoPieceSpell::WidenColumn(int n) {
    Magic& m = Effects();
    const int count = n + kColumnLines;
    m.lineCount = count;
    int c = 0;
    for (int i = 0; i < count && i < Magic::kLineCount; ++i) {
        const int d = ((18000 / (n + 45)) * i) / 100;
        // The arc deepens as n grows: its depth is 8 at n = 0, 16 at 128 and 32 at 192. n must
        // stay below 256, where the divisor reaches zero.
        const int y1 = int(std::trunc(CoPieceSpellLocal::Sine(double(d)) / (2.0 * (256 - n)) * 4096.0));
        CoPieceSpellLocal::SetLine(m.lines[std::size_t(i)], i - count / 2, -130, y1, 5 * c, 8 * c);
        if (i < n + 23) c = c + 1 > 23 ? 23 : c + 1;
        else c -= 1;
    }
}

bool CoPieceSpell::SummonBurstFrame(Game::GameBehaviour& game, int t, int rising, int rising2, int spark,
                                    int spark2, int village) {
    constexpr int kFirst = 350, kRisers = 20, kSparks = 370, kSparkCount = 10;
    if (t % 10 == 0)
        for (int k = 0; k < kRisers; ++k)
            if (Gone(game, kFirst + k)) {
                Put(game, kFirst + k, S, rising, 0, 16, 0x501);
                break;
            }
    for (int id = kFirst; id < kFirst + kRisers; ++id) {
        auto object = Object(game, id);
        if (!object) continue;
        auto* at = At(game, id);
        if (!at) continue;
        at->MoveY(-4);
        if (object->GetVisible() == 3) {
            const int y = at->GetY();
            Create(game, id, S, rising2, 0, y, 0x111);
            // Create may have put another object under this id, so both pointers are fetched again
            // before use.
            object = Object(game, id);
            at = At(game, id);
            if (!object || !at) continue;
        }
        if (at->GetY() < -140) object->SetVisible(0);
        // The formula equals 1.0 at t = 100, so the shrink starts without a jump: 0.988 at 101,
        // 0.016 at 184. The village below widens by the same 48/4096 a frame, up to 0.984.
        if (t > 100) SetScale(game, id, float(8896 - 48 * t) / 4096.0f, ScaleY(game, id));
    }
    if (village >= 0 && t > 100) SetScale(game, village, float(48 * (t - 100)) / 4096.0f, ScaleY(game, village));
    for (int id = kSparks; id < kSparks + kSparkCount; ++id) {
        // The draw comes before the tests, so a busy slot uses one up too, and from t = 100 on ten
        // are still drawn each frame though no spark starts. The break below allows one new spark
        // a frame.
        const bool chosen = CRandom::Rand() % 10u == 0;
        if (!chosen || !Gone(game, id) || t >= 100) continue;
        // y is drawn before x in statements of their own, because C++ does not fix the order in
        // which call arguments are evaluated.
        const int y = int(CRandom::Rand() % 64u) - 32;
        const int x = int(CRandom::Rand() % 64u) - 32;
        Put(game, id, S, spark, x, y, 0x501);
        break;
    }
    for (int id = kSparks; id < kSparks + kSparkCount; ++id) {
        auto object = Object(game, id);
        auto* at = At(game, id);
        if (!object || !at) continue;
        at->MoveY(-6);
        if (object->GetVisible() == 3) {
            const int x = at->GetX(), y = at->GetY();
            Create(game, id, S, spark2, x, y, 0x111);
            object = Object(game, id);
            at = At(game, id);
            if (!object || !at) continue;
        }
        if (at->GetY() < -140) object->SetVisible(0);
    }
    // Object 350's width falls below 25/1024 in frame 184; the count decides, so that a burst whose
    // sprites could not be made ends in the same frame.
    if (t < 184) return false;
    for (int id = kFirst; id < kSparks + kSparkCount; ++id)
        Hide(game, id);
    return true;
}

void CoPieceSpell::SetScale(const Game::GameBehaviour& game, int id, float x, float y) {
    Scale(game, id, x, y);
}

float CoPieceSpell::ScaleX(const Game::GameBehaviour& game, int id) {
    const auto* o = dynamic_cast<const QXFramework::Object2DBase*>(game.GetObject(id).get());
    return o ? o->GetScaleX() : 0.0f;
}

float CoPieceSpell::ScaleY(const Game::GameBehaviour& game, int id) {
    const auto* o = dynamic_cast<const QXFramework::Object2DBase*>(game.GetObject(id).get());
    return o ? o->GetScaleY() : 0.0f;
}

void CoPieceSpell::ScrollToSquare(Game::GameBehaviour& game, int column, int row) {
    // Squares are 24 units apart: column 10, row 5 gives 92, 12.
    game.ScrollBG(column * 24 - 148, row * 24 - 108, 12);
}

} // namespace GameWork
