// The Data screen of the acting player, from the turn's command menu and from the walk: a menu of
// Strength, Wealth, Treasure, Alliance, Battle Record and (once an area is open) All Villages, and
// for the chosen item its pages, which decide turns and cancel leaves. The acting character's face
// portrait is read on a loader thread ("Read F_FACE<type>") while the board goes on; the game thread
// makes the sets once the thread has ended, appends them to the board behaviour's sprite list, and
// erases exactly those when the screen ends. Online the acting player's pad drives the screen on
// every machine (net::SyncGamepad). It only reads the game record; it draws no random numbers.
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "gamework/item/EffectSetLoad.h"

#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game {

class GameBehaviour;

class CoData : public QXFramework::Behaviour::Co {
public:
    class CoInspectFaceIn;
    class CoInspectFaceOut;
    class CoInspectVillage;

    // Window slots of the screen.
    static constexpr int kHelpSlot = 0;
    static constexpr int kMenuSlot = 4;
    static constexpr int kBodySlot = 5;
    static constexpr int kListSlot = 6;
    static constexpr int kVillageSlot = 7;
    static constexpr int kListHelpSlot = 9;
    static constexpr int kHeaderSlot = 10;
    // The face portrait's object and the marker of the village map view.
    static constexpr int kFaceObject = 350;
    static constexpr int kMarkerObject = 4;

    CoData();
    ~CoData() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // Slides the face in from the left to x (sprite units; 0 its usual place) / out again; each pushes
    // its coroutine (true), the caller yields until it ends.
    bool InspectFaceIn(const QXFramework::Behaviour::Ptr& self, int x);
    bool InspectFaceOut(const QXFramework::Behaviour::Ptr& self);
    // The detail window of village 0-53.
    bool InspectVillage(int village, const QXFramework::Behaviour::Ptr& self);
    // Starts the face loader thread.
    void LoadFaces();
    // The ranking of the five stats on the first Strength page.
    void DrawRanking(const QXFramework::Behaviour::Ptr& self);

    // The first index of the face sets in the behaviour's list (-1 before they are appended), and the
    // number appended.
    int FirstFaceEntry() const { return m_faces.First(); }
    std::size_t FaceEntries() const { return m_faces.Count(); }
    // The item and its page (from 0) on show.
    int Item() const { return m_item; }
    int Page() const { return m_page; }

private:
    bool Wait(int frames, int next);
    // The pages of the text items.
    int PageCount() const;
    TextID HeaderText() const;
    int FaceX() const;
    void MakeBody(GameBehaviour& game);
    void WritePage(GameBehaviour& game);
    void WriteStrength(GameBehaviour& game);
    void WriteWealth(GameBehaviour& game);
    void WriteAlliance(GameBehaviour& game);
    void WriteBattleRecord(GameBehaviour& game);
    void WriteHp(GameBehaviour& game, bool numbers);
    void WriteOthers();
    // The lists.
    void MakeTreasureWindows(GameBehaviour& game);
    void WriteTreasurePage(GameBehaviour& game);
    void MakeVillageWindows(GameBehaviour& game);
    void WriteVillageList(GameBehaviour& game);
    int VillageRowValue(int row) const;
    void EndScreen(GameBehaviour& game);

    int m_frames = 0;
    int m_next = 0;
    int m_player = 0;
    GameWork::Param* m_param = nullptr;
    GameWork::PlayerParam* m_playerParam = nullptr;
    int m_playerCount = 0;
    // The other players in player order.
    std::vector<int> m_others;
    int m_item = 0;
    int m_page = 0;
    bool m_faceShown = false;
    // The list pages: the first visible row and the cursor, the alliance row shown (-1 none) and the
    // village rows.
    int m_listTop = 0;
    int m_listCursor = 0;
    int m_unionRow = -1;
    int m_villageRows = 0;
    int m_village = 0;
    // The objects this screen made, removed when it ends.
    bool m_faceMade = false;
    bool m_markerMade = false;
    GameWork::EffectSetLoad m_faces{GameWork::EffectSetLoad::Missing::kKeepPlace};
};

} // namespace Game
