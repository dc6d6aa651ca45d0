// A boss comes onto the board. The boss slot (fighter 58) is rebuilt from the players and put on a
// village of its area; with entrance argument 1 the area's story moves on a step and the area's own
// scene plays first. Every run ends in the common frame: the map at the boss, the arrival, the
// boss's line, on the area's first appearance the takeover of its villages, the area's title card,
// and the fade to black. The caller reads Game::BossInResult afterwards. Game-flag bit 0x20 stays
// clear while the scene lives.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class QuadObject;
}

namespace GameWork {
class Param;
}

namespace Game {

// 0 an ordinary appearance, 1 the area's boss appeared for the first time, 2 in earnest.
extern int BossInResult;
// The music of the common frame; 29 unless an area scene chose another.
extern int BossInBgmNo;

// The abilities a boss may be given, by (CRandom value AND 31).
inline constexpr std::array<std::int32_t, 32> BossAbilityTable = {1,  1,  2,  3,  3,  3,  3,  5,  5,  5,  5,
                                                                  6,  7,  7,  7,  7,  10, 10, 11, 11, 11, 11,
                                                                  13, 15, 19, 22, 25, 29, 29, 29, 29, 32};

class CoBossIn : public QXFramework::Behaviour::Co, private ClearsFlag20 {
public:
    // The swooping picture: the shared quad (framework/display/QuadObject.h).
    using BsPolyObject = QXFramework::QuadObject;

    // How the common frame ends.
    enum Kind : int { kOrdinary = 0, kArrival = 1, kShown = 2, kRisen = 3 };

    explicit CoBossIn(int entrance);
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Hell's Door opens (area 10); the turn initialisation starts it too.
    static bool HellIn(GameBehaviour& game);

    // Steps 2-7 of the set-up: the boss slot's fields, the ability draw and the village draw (no
    // village is drawn, -1, while no area is open or from area 10 on).
    void SetUpBoss(GameBehaviour& game);
    // The game record's ability, one CRandom draw.
    static void DrawAbility();

    // The held swooping picture: SetPolyHolder puts a new one in and lets the old one go.
    static void SetPolyHolder(std::shared_ptr<BsPolyObject> poly);
    static const std::shared_ptr<BsPolyObject>& PolyHolder();
    // Fills the held picture from sequence 3 of the boss sprites (list entry 5): its texture,
    // palette and texture rectangle, placed around the centre of the render target.
    static void SetPolyFromSprite(const QXFramework::Behaviour& behaviour);
    // The same for the given picture (the field magic's landing uses its own).
    static void SetPolyFromSprite(const QXFramework::Behaviour& behaviour, BsPolyObject& poly);

    int frame = 0;
    int entrance;
    int result = 0;
    int village = -1;
    int kind = kOrdinary;
    // The boss's line in the common frame, kNoMessage for none.
    static constexpr TextID kNoMessage = -1;
    TextID message = kNoMessage;
    GameWork::Param* boss;

private:
    // The area scenes; each starts its coroutine (true) or nothing (false).
    bool JsonIn(GameBehaviour& game);
    bool PyramidIn(GameBehaviour& game);
    bool WhaleIn(GameBehaviour& game);
    bool BubbleIn(GameBehaviour& game);
    bool BubbleUp(GameBehaviour& game, int level);
    bool SkyCastleIn(GameBehaviour& game);
    bool DarkIn(GameBehaviour& game);
    // The arrival animation and the village takeover.
    static bool BossAnm(GameBehaviour& game, int village, int kind);
    static bool VlBossIn(GameBehaviour& game, int continent);

    bool StartAreaScene(GameBehaviour& game);
    void AfterAreaScene();
    bool Wait(int frames, int next);

    int m_next = 0;
};

} // namespace Game
