// What the item pictures of the board have in common: the acting player, the effect sets a picture
// loads (every one of them erased when the picture ends, whichever way it ends), waits of a number
// of frames, and the small operations on the owner's sprites and on the acting player's piece.
// The pictures that hold game-flag bit 0x20 cleared while they live add Game::ClearsFlag20.
#pragma once

#include "framework/script/Behaviour.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <memory>
#include <string>
#include <vector>

namespace QXFramework {
class Object2DBase;
class S2DObject;
} // namespace QXFramework

namespace Game {
class GameBehaviour;
}

namespace GameWork {

class CoItemScene : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    // The acting player is the current player when the picture is made.
    CoItemScene();
    ~CoItemScene() override;

protected:
    // The resume points of the steps the base runs (a wait, the close); pictures number their own
    // steps below them.
    static constexpr int kWaiting = 0x7000;
    static constexpr int kCloseBrighten = 0x7001;
    static constexpr int kClosePose = 0x7002;
    static constexpr int kCloseEnd = 0x7003;

    // The effect files "EFFECT<number>_00.spranm" .. "EFFECT<number>_<count - 1>.spranm".
    static CoLoadEffectSets::Names Files(const char* number, int count);

    // Starts the load of files under "/Field/Effect/" on a loader thread named threadName, on
    // owner's stack, at once (the field darkens meanwhile when darken is set); true while it runs,
    // and the caller yields until it has ended. Effect set k of this load is then Set(k), and
    // GameWork::EffectSpriteSet Set(0).
    bool Load(Game::GameBehaviour& owner, std::string threadName, CoLoadEffectSets::Names files,
              bool darken = true);
    // The owner's list index of set k of the last load; -1 before it has ended. A file that could
    // not be read leaves an empty entry: the sprites made from it are not there.
    int Set(int k) const;
    // Erases every set the picture has loaded from the owner's list.
    void EraseSets();

    // The common opening: the acting player's piece to the draw priority, and the load of the
    // files (Load); the picture goes on at next. True while the load runs.
    bool Open(Game::GameBehaviour& owner, int piecePriority, int next, std::string threadName,
              CoLoadEffectSets::Names files, bool darken = true);
    // The common close: the field brightens, the piece takes its ordinary pose, Closed runs and
    // every set goes; then the picture ends. Returns what the step is to return.
    bool Close(Game::GameBehaviour& owner);
    // Called by the close before the sets go.
    virtual void Closed() {}

    // Yields `frames` frames (at least one) and goes on at `next`; returns true.
    bool Wait(int frames, int next);
    // Runs the step of the resume point when it is the base's (a wait or the close): then true, and
    // `running` is what the picture is to return. Called first at every resume.
    bool BaseStep(Game::GameBehaviour& owner, bool& running);
    // Ends the picture: returns false.
    bool Finish() {
        m_resume = kFinished;
        return false;
    }

    // Draw hook 0 paints the item effects (Item::DrawEffect), hook 1 is the board's frame update,
    // both owned by the turn cycle (by owner itself where no turn cycle runs).
    static void InstallEffectHooks(Game::GameBehaviour& owner);

    // The acting player's piece in the owner's Main, and its drawing interface.
    static std::shared_ptr<QXFramework::Object> Piece(const QXFramework::Behaviour& owner, int player);
    static std::shared_ptr<QXFramework::Object2DBase> PieceImage(const QXFramework::Behaviour& owner,
                                                                 int player);
    static void SetPiecePriority(const QXFramework::Behaviour& owner, int player, int priority);
    // The owner's sprite of sprite id `id` (Main id id + 500), or null.
    static QXFramework::S2DObject* Sprite(const QXFramework::Behaviour& owner, int id);
    static void Hide(const QXFramework::Behaviour& owner, int id);
    static bool MissingOrHidden(const QXFramework::Behaviour& owner, int id);
    static void Scale(const QXFramework::Behaviour& owner, int id, float x, float y);
    static void AddScale(const QXFramework::Behaviour& owner, int id, float x, float y);
    static void MoveY(const QXFramework::Behaviour& owner, int id, int dy);
    // Sprite id from set k of the last load (Item::PutSprite: placed 8 higher).
    void Put(const Ptr& owner, int id, int k, int sequence, int x, int y, int attributes) const;

    // The acting player.
    int m_user = 0;
    int m_frames = 0;
    int m_next = 0;
    int m_step = 0;

private:
    std::weak_ptr<QXFramework::Behaviour> m_owner;
    std::vector<std::shared_ptr<CoLoadEffectSets>> m_loads;
};

} // namespace GameWork
