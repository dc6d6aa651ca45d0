/*
 * Brings the mark sprites of the board into line with the player records. Both passes hide the old
 * marks first and then create those the records call for on the loaded map, so they can be
 * repeated after a change. The battle pass also writes: it hides monster sprites on battle squares
 * and then uses that visibility to decide which monsters have their battle values reset. It
 * therefore depends on the monster sprites being set up beforehand.
 */
#include "game/sprites/BoardMarks.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "framework/display/S2DObject.h"

#include <array>

namespace Game {

namespace BoardMarksLocal {

constexpr int kFirstFlagMark = 46;
constexpr int kFlagMarkList = 7;
constexpr std::uint32_t kFlagMarkFlags = 304;
constexpr std::array<float, 4> kFlagMarkOffsets{24.0f, -24.0f, 48.0f, -48.0f};
constexpr int kFirstBattleMark = 111;
constexpr int kBattleMarkList = 3;
constexpr int kBattleMarkSequence = 2;
constexpr std::uint32_t kBattleMarkFlags = 315;
constexpr int kFirstMonsterSprite = 50;
constexpr int kMonsters = 55;

// Squares are 24 apart: column 0 lies at x -148 and column 5 at -28. BoardY does the same from
// -108, so row 5 lies at 12.
int BoardX(unsigned cx) {
    return int(cx) * 24 - 148;
}
int BoardY(unsigned cy) {
    return int(cy) * 24 - 108;
}

void Hide(QXFramework::Behaviour& behaviour, int id) {
    if (auto object = behaviour.GetObject(id)) object->SetVisible(0);
}

} // namespace BoardMarksLocal

void ShowFlagMarks(QXFramework::Behaviour& behaviour) {
    // Done before the check for Main, so without a Main the old marks still disappear and no new
    // ones are made.
    for (int k = 0; k < 4; ++k)
        BoardMarksLocal::Hide(behaviour, BoardMarksLocal::kFirstFlagMark + k);
    QXFramework::Main* main = behaviour.GetMain();
    if (!main) return;
    for (int player = 0; player < GameWork::GetPlayerCount(); ++player) {
        const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
        std::size_t next = 0;
        for (int k = 0; k < 4; ++k) {
            // The flag kinds sit in four neighbouring bits, from 0x8 for kind 0 to 0x40 for kind
            // 3.
            if (!(pp.flg & (0x8u << k)) || pp.p.map != LoadedMapId) continue;
            const auto piece = main->GetObject(player);
            const auto* at = dynamic_cast<const QXFramework::Position*>(piece.get());
            // The mark goes to the piece's actual position when there is one, which may differ
            // from its square; the square is only the fallback.
            auto mark = behaviour.CreateSpriteObjectAt(BoardMarksLocal::kFirstFlagMark + k, BoardMarksLocal::kFlagMarkList, 1 + 4 * k,
                                                       at ? at->GetX() : BoardMarksLocal::BoardX(pp.p.cx),
                                                       at ? at->GetY() : BoardMarksLocal::BoardY(pp.p.cy), BoardMarksLocal::kFlagMarkFlags);
            if (!mark) continue;
            if (piece) main->SetObjectPriority(mark, main->GetObjectPriority(piece) + 1);
            // The offset index counts the marks made for this player, not the flag kind: a holder
            // of kinds 1 and 3 gets 24 and -24. A mark that could not be created uses up no place.
            mark->SetOffset(BoardMarksLocal::kFlagMarkOffsets[next++], 0.0f);
        }
    }
}

void ShowBattleMarks(QXFramework::Behaviour& behaviour) {
    const auto onShownMap = [](const GameWork::Param& p) { return p.map == LoadedMapId; };
    for (int player = 0; player < GameWork::GetPlayerCount(); ++player) {
        BoardMarksLocal::Hide(behaviour, BoardMarksLocal::kFirstBattleMark + player);
        GameWork::PlayerParam& pp = GameWork::GetPlayerParam(player);
        if (pp.battle == 0) {
            if (onShownMap(pp.p)) pp.p.bt_stat = GameWork::BT_STAT();
            continue;
        }
        // A player whose battle is on another map gets no mark, and their battle values are left
        // alone.
        if (!onShownMap(pp.p)) continue;
        behaviour.CreateSpriteObjectAt(BoardMarksLocal::kFirstBattleMark + player, BoardMarksLocal::kBattleMarkList, BoardMarksLocal::kBattleMarkSequence,
                                       BoardMarksLocal::BoardX(pp.p.cx), BoardMarksLocal::BoardY(pp.p.cy), BoardMarksLocal::kBattleMarkFlags);
        for (int n = 0; n < BoardMarksLocal::kMonsters; ++n) {
            // Monsters follow the four players in fighter numbering, so monster n is fighter n + 4
            // and its sprite is 50 + n.
            const GameWork::Param* monster = GetFighterParams(n + 4).second;
            if (monster && monster->cx == pp.p.cx && monster->cy == pp.p.cy) BoardMarksLocal::Hide(behaviour, BoardMarksLocal::kFirstMonsterSprite + n);
        }
    }
    // Must come after the player loop. A monster hidden there because it shares a battle square
    // keeps its battle values, while one still visible is reset; in the other order the values of
    // monsters in a fight would be lost.
    for (int n = 0; n < BoardMarksLocal::kMonsters; ++n) {
        GameWork::Param* monster = GetFighterParams(n + 4).second;
        if (!monster || !onShownMap(*monster)) continue;
        const auto piece = behaviour.GetObject(BoardMarksLocal::kFirstMonsterSprite + n);
        if (piece && piece->GetVisible() != 0) monster->bt_stat = GameWork::BT_STAT();
    }
}

} // namespace Game
