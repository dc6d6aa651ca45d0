// The Cowardly Grudge (event 20): a timid spirit that begs not to be bullied. A player who bullies
// it plays a timing game, pressing each target's button as the cursor passes; a Grudge that was hit
// swears revenge and the player blames a rival, whose revenge level rises by how hard and how well
// it was bullied. On the blamed player's next meeting the Grudge lays the curse of that level on
// him. A player who spares it may get a gift.
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/character/GrudgeRules.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Event {

class Event_28 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);
    ~Event_28() override;

    // Sprite objects: the Grudge and its second layer.
    static constexpr int kGrudgeSprite = 40;
    static constexpr int kLayerSprite = 41;

    // A cell of the timing game: its kind (GrudgeRules), its picture in window 2 and the frames
    // left until a hit picture changes back.
    struct Cell {
        std::int16_t kind = 0;
        std::shared_ptr<QXFramework::Behaviour::WinObj> picture;
        std::int16_t flashTimer = 0;
    };

    // Sprite 40 made anew with sequence and flags | 0x0c where the old one stood ((0, 0) without).
    void DispChara(int sequence, std::uint32_t flags);
    // The same for sprite 41 with flags | 0x0b.
    void DispCharaFace(int sequence, std::uint32_t flags);
    // A computer acting player's preset for question 0 (how to bully) or 1 (whom to blame); nothing
    // for a human.
    void CpuChoice(int question);
    // The hit of the target in cell: its reaction, the red flash and the hit picture.
    void HitTarget(int cell);
    // Window 2's callback each frame of the timing game: the hit pictures back, the cursor moved.
    void GameWindowFrame();

    const std::array<Cell, kGrudgeCells>& Cells() const { return cells; }
    int Cursor() const { return cursor; }
    int Choice() const { return choice; }
    int Hits() const { return hits; }
    int Wanted() const { return wanted; }
    int Level() const { return level; }
    int BlameTarget() const { return blameTarget; }
    int GameState() const { return gameState; }
    std::uint32_t Buttons() const { return buttons; }
    const std::vector<int>& BlameList() const { return blameList; }

protected:
    Event_28(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    // The Grudge appears after the fade-in (each face has its own entrance).
    void CreateCharacter() override {}
    // Only the back layer at first; the front layer or the dark one comes with the Grudge.
    void CreateSceneBG() override;
    // The goods list's help line while the gift's drop choice is open.
    void HookFirst() override { ShowGoodsHelp(); }
    void ShowTalkingPose() override;
    void ShowStillPose() override;
    void IdleEffects() override;

private:
    bool FirstMeeting(const QXFramework::Behaviour::Ptr& self);
    bool TimingGame(const QXFramework::Behaviour::Ptr& self);
    bool Blame(const QXFramework::Behaviour::Ptr& self);
    bool Revenge(const QXFramework::Behaviour::Ptr& self);
    void TintFigures(std::uint32_t colour);
    void MakeSprite(int id, int sequence, std::uint32_t flags);
    // The cell under the cursor of this frame tested with the buttons pressed.
    void TestCell();
    void ShowBeatenPose();
    bool SpritePlayedOut(int id) const;

    std::array<Cell, kGrudgeCells> cells{};
    std::int16_t cursor = 0;
    std::int16_t wanted = 0;
    std::int16_t blameTarget = -1;
    std::int16_t level = 0;
    std::int16_t choice = 0;
    std::int16_t hits = 0;
    std::int16_t gameState = 0;
    std::shared_ptr<QXFramework::Behaviour::WinObj> cursorObject;
    std::string playerName;
    int selection = 0;
    bool decided = false;
    std::int16_t cursorIndex = 0;
    std::int16_t placed = 0;
    int index = 0;
    std::int16_t fadeStep = 0;
    std::uint32_t buttons = 0;
    std::vector<int> blameList;

    int gift = 0;
    bool giftMagic = false;
    std::vector<GrudgeChange> curse;
    bool skipButtonSet = false;
};

} // namespace Event
