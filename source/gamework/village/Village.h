// One village visit: the screen of a village square (background by level and season, the chief,
// mayor or city mayor, the name plate) and its two branches, the owner's own village and another
// player's village. The square dispatch makes it with Create and runs it through
// VillageBehaviour::CoVillage.
//
// Every method that spans frames pushes its coroutine on the village's stack and returns; the
// caller yields until the stack has run down to it again.
//
// Objects (script ids): sprites 0 the speaker, 1 the name plate, 10 the menu cursor, 11 a second
// speaker sprite, 12-14 and 2-4 the menu icons, 21-40 the cursor's afterimages, 50-56 the raid's
// hands; BG objects 2 and 3 the background maps. Windows: 0 messages, 3 the village's information,
// 4 the name (later the item list), 7 money.
#pragma once

#include "foundation/text/GameText.h"
#include "gamework/village/VillageBehaviour.h"
#include "kernel/memory/kstring.h"

#include <array>
#include <memory>
#include <string_view>

namespace GameWork {

class VILLAGE;

class Village : public VillageBehaviour {
public:
    class CoShopVillage;
    class CoMessageWaitVillage;
    class CoCursorVillage;
    class CoCharacterMoveVillage;
    class CoMyVillage;
    class CoMyVillageEvent;
    class CoCheckNimotu;
    class CoCheckVillageItem;
    class CoYourVillage;
    class CoYourVillageEvent;

    using Ptr = QXFramework::Behaviour::Ptr;

    struct Voice {
        int key;
        int key2;
        int group;
    };

    static constexpr int kTimerCount = 100;
    static constexpr int kArgCount = 5;
    static constexpr int kPoseRows = 18;

    // The visit of village number village; none for a number outside 0-53 or a village that no
    // player owns (owners 4-6: nobody, monsters, the boss), which is logged.
    static std::shared_ptr<Village> Create(int village);

    // The script: blacks the screen out, runs the visit, ends.
    bool operator()(Ptr self) override;

    // ---- Scenes (each pushes its coroutine) ----
    void ShopVillage(int village);
    void MyVillage();
    void MyVillageEvent();
    void YourVillage();
    void YourVillageEvent();

    // ---- Screen helpers ----
    // The speaker says text with messageArgs: flags' low four bits the window mode (0 open, type,
    // close; 1 open, type; 2 type, close; 3 clear, type; 4 clear, type, close), 0x20 a key wait,
    // 0x40 a yes/no (No leaves declined 1); voice an entry of voiceTable, -1 none.
    void MessageWaitVillage(TextID text, unsigned flags, int voice);
    // Retypes the money window with the acting fighter's money; true when the typing was pushed.
    bool MoneyDisplayVillage();
    // The one-row menu with the cursor (sprite 10) at x[index]; the choice goes to cursorResult.
    void CursorVillage(int index, int count, int x0, int x1, int x2, int x3, int x4);
    // Walks sprite object id (with object id + 11) by step a frame until it reaches or passes targetX.
    void CharacterMoveVillage(int id, int targetX, int step);
    void SetNameArg();
    void SetSpeakerPose(int column);
    void UpdateFrame();
    bool IsSequenceDone(int id) const;
    // Loads the two background maps of village (BG entries 2 and 3) for its level and the season.
    void LoadBackground(int village);
    void AdjustBackground();
    // Makes BG objects 2 and 3 from the background maps.
    void PlaceBackground();
    static std::kstring NpcResourcePath(std::string_view name);
    // The number of the sound effect named name ("SE050"), -1 when there is none.
    static int SoundNo(std::string_view name);

    // ---- Deliveries and visitor checks ----
    void CheckNimotu();
    void CheckVillageItem(int item, int quiet);
    int GetItemCheckResult() const { return itemCheckResult; }
    // The quiet check of an item: 0 when the acting player may use it in a village, -1 when not.
    static int QuietItemCheck(int item);
    void CpuChooseAction();
    void CpuPushItemKeys();

    // The visited record and the acting player (the current player, 0-3 or an enemy fighter).
    VILLAGE& Record() const;
    static int Acting();
    // The acting player, or the player whose guise a disguised acting player wears.
    static int Identity();

    int villageNo = 0;
    std::array<unsigned char, kTimerCount> afterimageTimers{};
    std::array<QXFramework::String_Arg, kArgCount> messageArgs;
    int backgroundNo = 0;
    static const std::array<Voice, 10> voiceTable;
    static const std::array<std::array<int, 4>, kPoseRows> poseTable;
    int speakerX = 0;
    int speakerY = 32;
    int itemCheckResult = 0;
    int noFarewell = 0;
    int otherVillageResult = 0;
    int villageEventResult = 0;
    int cursorResult = 0;
    int declined = 0;
    // Set when a scene file could not be read: the visit ends.
    bool filesMissing = false;

protected:
    explicit Village(int village);

private:
    enum Step { kBegin, kVisited };
};

} // namespace GameWork
