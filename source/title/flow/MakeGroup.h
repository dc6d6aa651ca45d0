// Opening an online group as its host: the management data, the save slot of the group game, help
// mode, level, player count, saved players and the local players' pads; then the kind of group and
// its password, the group made through the matching layer, the host's waiting room kept supplied
// with arriving members, and once the host starts, the members seated, the setup records handed to
// every machine and the order, character, computer-player and final-check screens run in step.
#pragma once

#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"
#include "game/script/Maker.h"
#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleGo.h"

#include <array>
#include <memory>
#include <string>

namespace Title {

class TotalsCheck;

class TitleGo::MakeGroup : public TitleGo::TotalCoroutine {
public:
    static constexpr int kLabels = 7;
    // The step labels: mode, players, name, recruit, order, character, complete.
    static constexpr std::array<TextID, kLabels> kLabelTexts{4257, 4258, 4259, 4263, 4260, 4261, 4262};
    static constexpr TextID kBackText = 4264, kDisbandText = 2891;

    // Result: -1 back to the group menu (when made), 0 the group game starts, 1 back to the title.
    static int s_result;
    static int s_status;

    // The save-slot choice and the pad assignment, replaceable by tests: the slot chooser leaves
    // 0 (none) or the chosen slot in slotResult.
    static Game::Maker<bool(QXFramework::Behaviour&)> chooseSlot;
    static Game::Maker<int()> slotResult;
    static Game::Maker<bool(QXFramework::Behaviour&)> assignPads;

    MakeGroup();
    ~MakeGroup() override;
    static std::shared_ptr<MakeGroup> Create();
    static void SetResult(int result) { s_result = result; }

    bool operator()(Ptr self) override;

    // The receive step, run every frame as the behaviour's start-of-draw hook while the waiting room
    // is open: members that left go, arriving members are seated, the table and rules go out, and a
    // joiner silent for too long is no longer waited for.
    void ReceiveStep();
    // The group settings and group information of a new group, from the flow and the game record.
    void FillGroupRecords();
    // The back guide (window 20) with the text of id and its glyph, in the button bar's fonts.
    static void WriteGuide(QXFramework::Behaviour& behaviour, TextID id, int objectValue = 722);

    // Set whenever the seats change (the waiting room redraws its plates).
    std::uint8_t platesChanged = 0;
    // The group kind chosen (0 friends only, 1 password, 2 open) and the typed password (ASCII).
    int groupKind = -1;
    std::string password;
    std::uint8_t friendsOnly = 0;

private:
    enum Step : int {
        kBegin = 0,
        kTotalsDone,
        kSlot,
        kSlotChosen,
        kHelpAnswer,
        kLevel,
        kLevelDone,
        kCount,
        kCountDone,
        kNames,
        kNamesDone,
        kPadsDone,
        kKind,
        kKindDone,
        kPassword,
        kPasswordDone,
        kPasswordRetry,
        kCreate,
        kCreated,
        kLostWait,
        kWaitRoom,
        kWaitRoomDone,
        kHandshake,
        kTableSent,
        kAcknowledged,
        kSeated,
        kOrder,
        kOrderDone,
        kCharacters,
        kComputers,
        kCheckBarrier,
        kCheck,
        kCheckDone,
        kDone,
        kEndWithResult,
        kEnd,
    };

    bool Then(int next);
    bool Goto(const Ptr& self, int step);
    bool EndWith(const Ptr& self, int result);
    bool Barrier(const Ptr& self, int next);
    void DrawLabels(QXFramework::Main& main);
    void SeatMissingAsComputers();
    void GiveRemotePads();

    Utility::TEventHandler<QXFramework::Main> m_hook;
    QXFramework::Main* m_hookedMain = nullptr;
    int m_endResult = -1;
    // The seats as they were before the group was made, for a disband.
    int m_keptFilled = 0;
    std::array<PlayerPlate, kSeats> m_keptEntries{};
    std::array<SaveData::PSN, kSeats> m_keptRecords{};
    // Frames without a new acknowledgement.
    int m_silentFrames = 0;
    std::size_t m_acknowledged = 0;
    std::shared_ptr<TotalsCheck> m_totals;
    bool m_created = false;
    bool m_tableSent = false;
    // Lets the receive hook tell whether the flow still exists.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Title
