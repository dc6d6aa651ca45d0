// What the item scenes of the Potion, the Elixir, the crystals, the Gold Bug, the Grab Robots, the
// warps, the White Arrow and the Field Warp share: the game-flag bit 0x20 held clear while they
// live, the opening (the user's piece drawn in front, the effect sets read on a loader thread while
// the field darkens), frame waits, the sprite calls on the owner's sprite objects, and the erase of
// every set the scene loaded, at its end or when it is abandoned.
//
// A file that cannot be read leaves its set empty: no sprite is made from it (an object of the same
// id that an earlier scene left goes), and every wait on such a sprite ends at once, so the scene
// ends and makes its record changes as with the file.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <memory>
#include <string>

namespace QXFramework {
class Object2DBase;
class Position;
} // namespace QXFramework

namespace GameWork {

class CoFieldItemScene : public QXFramework::Behaviour::Co, public Game::ClearsFlag20 {
public:
    ~CoFieldItemScene() override;

    // The user: the current player when the scene began.
    int User() const { return m_user; }

protected:
    CoFieldItemScene();

    // Starts the opening: GameWork::EffectSpriteSet is the owner's list length, the user's piece
    // takes draw priority piecePriority, and the loader (with the darkening unless darken is false)
    // is pushed; the caller yields, and once it resumes Set(k) are the loaded sets.
    void Open(Game::GameBehaviour& game, int piecePriority, std::string threadName,
              CoLoadEffectSets::Names files, bool darken = true);
    // Set k of the load (the first loaded set + k), -1 before the load or outside it.
    int Set(int k = 0) const;
    // Erases every set of the load from the owner's list (a second call does nothing).
    void EraseSets();
    // Hands the load to the scene that goes on with its sets (the Grab Robot's return): this scene
    // no longer erases them.
    std::shared_ptr<CoLoadEffectSets> HandOverSets();

    // The user's piece: Main's own object under the user's player index (none for an enemy record).
    std::shared_ptr<QXFramework::Object> Piece(const Game::GameBehaviour& game) const;
    void SetPiecePriority(Game::GameBehaviour& game, int priority) const;

    // Counts a wait of frames down; true while it still waits (call once a frame).
    void Wait(int frames) { m_wait = frames; }
    bool Waiting();

    // GameWork::Item::PutSprite; with no sprite to make (an empty set), an object the id held goes.
    static void Put(const QXFramework::Behaviour::Ptr& self, int id, int set, int sequence, int x, int y,
                    int attributes);
    static std::shared_ptr<QXFramework::Object> Object(const QXFramework::Behaviour& self, int id);
    static QXFramework::Position* At(const QXFramework::Behaviour& self, int id);
    static QXFramework::Object2DBase* Sprite2D(const QXFramework::Behaviour& self, int id);
    // Missing or hidden (display state 0).
    static bool Gone(const QXFramework::Behaviour& self, int id);
    static void Hide(const QXFramework::Behaviour& self, int id);
    static void SetScale(const QXFramework::Behaviour& self, int id, float x, float y);
    static void AddScale(const QXFramework::Behaviour& self, int id, float dx, float dy);
    static void Move(const QXFramework::Behaviour& self, int id, int dx, int dy);
    // The first of count sprites from first that is missing or hidden, as an index; -1 when all show.
    static int FirstFree(const QXFramework::Behaviour& self, int first, int count);

    // The closing the scenes share, in steps over frames: the field brightens, the user's piece
    // stands again in its ordinary pose (both waited for) and the scene's sets are erased. True
    // while it runs: the caller returns true and calls it again next frame.
    bool Closing(Game::GameBehaviour& game);

    // The field darkens over the darkening's frames; true when a fade started and must be waited
    // for. AfterDarken puts out the board's clouds when it did.
    bool Darken(Game::GameBehaviour& game);
    void AfterDarken(Game::GameBehaviour& game);

    int m_user = 0;
    int m_frames = 0;
    int m_step = 0;

private:
    std::shared_ptr<CoLoadEffectSets> m_load;
    std::weak_ptr<QXFramework::Behaviour> m_owner;
    int m_wait = 0;
    int m_closing = 0;
    bool m_faded = false;
};

} // namespace GameWork
