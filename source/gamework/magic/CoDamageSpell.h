// What the five damage spells (Magma, Ice, Quake, Volt, the bombs) share: their caster, magic id and
// target list, the effect sets they read on loader threads (the spell's set and the player-damage
// set), the darkening, the scroll to the target, the sprite calls and the screen shake. Each spell
// is a coroutine derived from it with its own steps.
//
// The loads go through GameWork::EffectSetLoad: the files are read on a thread, the sets are made
// and appended on the game thread once the thread has ended, and Drop (or the coroutine's end)
// erases exactly what was appended. A file that cannot be read is reported with its path and shows
// nothing; every wait on a sprite also ends when the sprite does not exist, so the rule steps and
// their draws follow as with the file.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <memory>
#include <string>
#include <vector>

namespace QXFramework {
class Object;
class Position;
}

namespace GameWork {

class Magic;

class CoDamageSpell : public QXFramework::Behaviour::Co, public Game::ClearsFlag20 {
public:
    CoDamageSpell(int caster, int magic);
    ~CoDamageSpell() override;

protected:
    static constexpr int kSpellPose = 9;
    static constexpr int kBracePose = 19;
    static constexpr int kNormalPose = 1;

    // The fighters of Game::TargetList as the spell began.
    const std::vector<int>& Targets() const { return m_targets; }

    // The field darkens; true when the fade was started and must be waited for. AfterDarken puts
    // out the board's clouds when it was.
    bool Darken(Game::GameBehaviour& game);
    void AfterDarken(Game::GameBehaviour& game);
    // Scrolls the board so that fighter's square is in the middle of the view (pushed; wait).
    static void ScrollTo(Game::GameBehaviour& game, int fighter);

    // The spell's effect set: start the read, poll (true while reading; once read the sets are
    // appended and S is the first).
    void LoadSet(std::string threadName, std::vector<std::string> names);
    bool SetLoading(Game::GameBehaviour& game);
    // The player-damage set: afterwards Magic::damageSpriteSet is its first file's index.
    void LoadDamageSet();
    bool DamageSetLoading(Game::GameBehaviour& game);
    // Erases every set the spell appended for this target.
    void Drop(Game::GameBehaviour& game);

    // The opening most spells share, in steps over frames: the read of the spell's effect set
    // starts and the caster takes its spell pose (with casterFlags; a caster below 0, the turn
    // check, has no piece), the field darkens, the board scrolls to the target's square and one
    // frame passes. True while it runs: the caller returns true and calls it again next frame.
    bool Approach(Game::GameBehaviour& game, const std::string& threadName, const std::vector<std::string>& names,
                  int casterFlags = 1);
    // What follows the approach: the target takes the pose (waited for when waitForPose; else the
    // pose starts and the read is polled in the same frame), then the read is waited for. True
    // while it runs; once it returns false S is the set's first entry.
    bool Brace(Game::GameBehaviour& game, int flags = 0, bool waitForPose = true, int pose = kBracePose);
    // The closing most spells share: the field brightens, fighter stands again (both waited for)
    // and the spell's sets are erased. True while it runs.
    bool Closing(Game::GameBehaviour& game, int fighter);
    // Approach, then Brace with the target's pose waited for.
    bool Opening(Game::GameBehaviour& game, const std::string& threadName, const std::vector<std::string>& names,
                 int casterFlags = 1, int braceFlags = 0);

    // The sprite calls: Put is GameWork::Item::PutSprite (8 units up), Create places afterwards.
    void Put(Game::GameBehaviour& game, int id, int set, int sequence, int x, int y, unsigned flags);
    QXFramework::Position* Create(Game::GameBehaviour& game, int id, int set, int sequence, int x, int y,
                                  unsigned flags);
    QXFramework::Position* CreateAt(Game::GameBehaviour& game, int id, int set, int sequence, int x, int y,
                                    unsigned flags);
    static std::shared_ptr<QXFramework::Object> Object(const Game::GameBehaviour& game, int id);
    static QXFramework::Position* At(const Game::GameBehaviour& game, int id);
    // Missing or hidden.
    static bool Gone(const Game::GameBehaviour& game, int id);
    static void Hide(const Game::GameBehaviour& game, int id);
    static int Sequence(const Game::GameBehaviour& game, int id);
    static void Scale(const Game::GameBehaviour& game, int id, float x, float y);

    // The board shakes with strength s (fxMode 5), weakening by itself.
    static void Shake(int strength);
    static Magic& Effects();

    int m_caster;
    int m_magic;
    int m_target = -1;
    // The entry of Targets() in progress.
    std::size_t m_entry = 0;
    // The first index of the spell's effect set in the behaviour's list.
    int S = -1;
    int m_hit = 0;
    int m_frames = 0;
    int m_count = 0;
    bool m_faded = false;

private:
    std::vector<int> m_targets;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
    EffectSetLoad m_load{EffectSetLoad::Missing::kKeepPlace};
    EffectSetLoad m_damageLoad{EffectSetLoad::Missing::kKeepPlace};
    // The next step of Approach and of Brace (0: not begun).
    int m_approach = 0;
    int m_brace = 0;
    bool m_approached = false;
    int m_closing = 0;
};

} // namespace GameWork
