// The saved-player selection in the running game loop, on a setup flow of the test's own with its
// saves in a folder of the test's own: seats taken and given up in pick order, the computer seats
// of a local and an online game, renaming and naming with the cut seat names, deleting a saved
// player with every trace of him in the local records, the cursor's walk, failed totals saves and
// the record summaries.
#include "title/screens/SplSel.h"

#include "foundation/save/SaveDataService.h"
#include "framework/script/Main.h"
#include "framework/display/S2DObject.h"
#include "title/flow/NameEntryGives.h"
#include "title/screens/SetupScreenFixture.h"
#include "title/setup/TotalCoroutine.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace SplSelTestLocal {

namespace fs = std::filesystem;
using namespace TitleScreensTest;
using Title::TitleGo;
using Arg = String::CStringBase::Arg;

constexpr std::uint32_t kRename = 0x40;

// A setup flow whose body does nothing: the screen works on its record.
class SetupFlow : public TitleGo::TotalCoroutine {
public:
    SetupFlow() : TotalCoroutine(&s_status) {}
    bool operator()(std::shared_ptr<QXFramework::Behaviour>) override { return false; }
    static int s_status;
};
int SetupFlow::s_status = 0;

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

class NewGameScreensSavedPlayers : public SetupScreens {
protected:
    void SetUp() override {
        SetupScreens::SetUp();
        m_folder = SaveData::Service::FullPath("") + "splsel-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::error_code ec;
        fs::remove_all(FolderPath(), ec);
        m_root.emplace(m_folder);
        flow = std::make_shared<SetupFlow>();
        flow->total.Reset();
        names.fallback = "Ann";
    }
    void TearDown() override {
        m_root.reset();
        std::error_code ec;
        fs::remove_all(FolderPath(), ec);
        SetupScreens::TearDown();
    }

    static fs::path TotalPath() { return SaveData::Service::FullPath(SaveData::Service::MakeFilePath("Total")); }
    // Turns the save folder into a plain file, so that writing the totals fails.
    void BreakSaveFolder() {
        m_root.reset();
        std::error_code ec;
        fs::remove_all(FolderPath(), ec);
        // The process's save folder may not exist yet when this is the first test to save.
        fs::create_directories(FolderPath().parent_path(), ec);
        std::ofstream(FolderPath()) << "not a folder";
        m_root.emplace(m_folder);
    }
    fs::path FolderPath() const { return fs::path(m_folder).parent_path(); }

    void Name(int plate, std::string_view name) { flow->savedPlayers[static_cast<std::size_t>(plate)].SetName(name); }
    void Compose(int humans, int players, int localHumans) {
        flow->humans = humans;
        flow->players = players;
        flow->localHumans = localHumans;
    }
    void Open(int playMode = 0) {
        ASSERT_NE(Run([this, playMode](ScreenHost& host) {
                      TitleGo::s_playMode = playMode;
                      screen = host.StartSplSel(flow.get());
                  }),
                  nullptr);
        Answer(0);
        reading = [this] {
            return screen && !Host().GetCoroutines().Empty() && Host().GetCoroutines().Top() == screen &&
                   screen->IsChoosing();
        };
        ASSERT_TRUE(RunUntil(reading)) << "the selection never took input";
    }
    std::vector<int> SeatNumbers() const {
        std::vector<int> seats;
        for (int s = 0; s < flow->filledCount; ++s) seats.push_back(flow->entries[static_cast<std::size_t>(s)].number);
        return seats;
    }
    std::vector<std::string> SeatNames() const {
        std::vector<std::string> seats;
        for (int s = 0; s < flow->filledCount; ++s)
            seats.emplace_back(flow->entries[static_cast<std::size_t>(s)].Name());
        return seats;
    }
    std::shared_ptr<QXFramework::S2DObject> Plate(int id) {
        return std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242 + id));
    }
    // Whether the message window holds the text of id with its arguments.
    static bool ShowingWith(TextID id, const String::CStringBase::Args& args) {
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (!message || !message->GetTextObject()) return false;
        const String::CStringBase expected(std::string_view(GetText(id)), args, 0, 0, nullptr, nullptr);
        const auto& shown = message->GetTextObject()->GetTokens();
        const auto& want = expected.GetTokens();
        return shown.size() >= want.size() && std::equal(want.begin(), want.end(), shown.begin());
    }

    std::shared_ptr<SetupFlow> flow;
    std::shared_ptr<TitleGo::SplSel> screen;
    TitleFlowTest::NameEntryGives names{"Ann"};

private:
    std::string m_folder;
    std::optional<SaveData::Service::RootScope> m_root;
};

TEST_F(NewGameScreensSavedPlayers, SeatsFollowThePickOrderLeavingMovesLaterSeatsUpAndNoClearsThem) {
    Compose(3, 4, 3);
    Name(0, "Ann");
    Name(2, "Cid");
    Name(5, "Eve");
    Name(6, "Fay");
    Open();
    EXPECT_EQ(TitleGo::SplSel::s_result, -1);

    Do({kDown, kRight, kDecide, kUp, kLeft, kDecide});
    EXPECT_EQ(SeatNumbers(), (std::vector<int>{5, 0}));
    EXPECT_EQ(Plate(5)->GetSequence(), 3);
    EXPECT_EQ(Plate(5)->GetColor(), 0xFFFFFFFFu);

    // Plate 5 leaves: plate 0 moves up to the first seat, and the second is empty again.
    Do({kDown, kRight, kDecide});
    EXPECT_EQ(SeatNumbers(), (std::vector<int>{0}));
    EXPECT_EQ(flow->entries[1], Title::PlayerPlate{});
    EXPECT_STREQ(flow->seatRecords[0].name, "Ann");
    EXPECT_EQ(flow->seatRecords[1].name[0], '\0');
    EXPECT_EQ(Plate(5)->GetSequence(), 1);
    EXPECT_EQ(Plate(5)->GetColor(), 0xFF7F7F7Fu);

    // Cancel takes out the player who joined last.
    Do({kUp, kLeft, kLeft, kLeft, kDecide});
    EXPECT_EQ(screen->GetCursor(), 2);
    EXPECT_EQ(SeatNumbers(), (std::vector<int>{0, 2}));
    Do({kCancel});
    EXPECT_EQ(SeatNumbers(), (std::vector<int>{0}));
    EXPECT_FALSE(screen->IsJoined(2));

    // The third seat fills them: No empties every seat.
    Answer(1);
    Do({kDecide, kDown, kDecide});
    EXPECT_EQ(screen->GetSeated(), 0);
    EXPECT_EQ(flow->filledCount, 0);
    for (const Title::PlayerPlate& entry : flow->entries) EXPECT_EQ(entry, Title::PlayerPlate{});
    for (int p : {0, 2, 6}) EXPECT_FALSE(screen->IsJoined(p));

    // Yes: the seats in pick order, the fourth a computer player; nothing changed, nothing written.
    Answer(0);
    Finish({kUp, kDecide, kLeft, kLeft, kDecide, kDown, kRight, kDecide});
    EXPECT_EQ(TitleGo::SplSel::s_result, 0);
    EXPECT_EQ(SeatNumbers(), (std::vector<int>{2, 0, 5, 16}));
    EXPECT_EQ(SeatNames(), (std::vector<std::string>{"Cid", "Ann", "Eve", ""}));
    EXPECT_STREQ(flow->seatRecords[2].name, "Eve");
    EXPECT_FALSE(fs::exists(TotalPath()));
    // The seat row: the four plates side by side, white.
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(s);
        ASSERT_NE(Plate(s), nullptr);
        EXPECT_EQ(Plate(s)->GetX(), s * 73 - 112);
        EXPECT_EQ(Plate(s)->GetY(), -52);
        EXPECT_EQ(Plate(s)->GetSequence(), 3);
        EXPECT_TRUE(QXFramework::Behaviour::IsWindowOpen(s + 1));
    }
    EXPECT_EQ(Plate(4)->GetVisible(), 0);
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function);
}

TEST_F(NewGameScreensSavedPlayers, ComputerSeatsAreSixteenOnInALocalAndAnOnlineGame) {
    struct Case {
        const char* name;
        int playMode, humans, players, localHumans;
        std::vector<int> seats;
        int computerPad;
    };
    const Case cases[] = {
        {"local, one of three", 0, 1, 3, 1, {0, 16, 17}, 0},
        {"local, two of four", 0, 2, 4, 2, {0, 1, 16, 17}, 0},
        // Online the seats of the other machines come later: total - humans computer seats.
        {"online host, one of two humans of four", 1, 2, 4, 1, {0, 16, 17}, -1},
        {"online, two here of three humans", 1, 3, 3, 2, {0, 1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow = std::make_shared<SetupFlow>();
        Name(0, "Ann");
        Name(1, "Bob");
        Compose(c.humans, c.players, c.localHumans);
        Open(c.playMode);
        if (c.localHumans == 1) {
            Finish({kDecide});
        } else {
            Finish({kDecide, kRight, kDecide});
        }
        EXPECT_EQ(TitleGo::SplSel::s_result, 0);
        EXPECT_EQ(SeatNumbers(), c.seats);
        for (std::size_t s = static_cast<std::size_t>(c.localHumans); s < c.seats.size(); ++s) {
            EXPECT_EQ(flow->entries[s].padSlot, c.computerPad);
            EXPECT_EQ(flow->entries[s].memberId, 0u);
        }
        if (c.playMode == 1) {
            EXPECT_EQ(Host().GetObject(242)->GetVisible(), 0) << "online the plates leave";
        }
    }
}

TEST_F(NewGameScreensSavedPlayers, NamingAndRenamingReachTheRecordAndTheSeatWithTheSeatNameCut) {
    Compose(2, 2, 2);
    Name(1, "Bob");
    Open();
    Do({kRight, kDecide});
    EXPECT_EQ(SeatNumbers(), (std::vector<int>{1}));

    // Renaming the seated player: his seat and its record image take the new name at once.
    names.names = {"Robert"};
    Do({kRename});
    EXPECT_EQ(names.initials, (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(TitleGo::SplSel::s_status, 1);
    EXPECT_EQ(flow->savedPlayers[1].Name(), "Robert");
    EXPECT_EQ(SeatNames(), (std::vector<std::string>{"Robert"}));
    EXPECT_STREQ(flow->seatRecords[0].name, "Robert");
    EXPECT_EQ(flow->saveNeeded, 1);
    EXPECT_TRUE(screen->IsJoined(1));

    // Twelve three-byte characters: the record keeps all 36 bytes, the seat's 32-byte field the first
    // ten whole characters and its terminator.
    const std::string longName = Repeat("\xE3\x81\x82", 12);
    names.names = {longName};
    Do({kRename});
    EXPECT_EQ(flow->savedPlayers[1].Name(), longName);
    EXPECT_STREQ(flow->seatRecords[0].name, longName.c_str());
    EXPECT_EQ(SeatNames(), (std::vector<std::string>{Repeat("\xE3\x81\x82", 10)}));
    EXPECT_EQ(flow->entries[0].name.back(), '\0');

    // A cancelled entry, and an empty name confirmed on a free place, change nothing.
    names.cancel = true;
    Do({kRename});
    EXPECT_EQ(TitleGo::SplSel::s_status, 0);
    EXPECT_EQ(flow->savedPlayers[1].Name(), longName);
    names.cancel = false;
    names.names = {""};
    Do({kLeft, kDecide});
    EXPECT_EQ(flow->savedPlayers[0].name[0], '\0');
    EXPECT_FALSE(screen->IsJoined(0));
    EXPECT_EQ(SeatNumbers(), (std::vector<int>{1}));

    // A new player on the free place joins behind; the totals are written on acceptance.
    names.names = {"Dee"};
    Finish({kDecide});
    EXPECT_EQ(names.initials, (std::vector<std::string>{"Bob", "Robert", longName, "", ""}));
    EXPECT_EQ(TitleGo::SplSel::s_result, 0);
    EXPECT_EQ(SeatNumbers(), (std::vector<int>{1, 0}));
    EXPECT_EQ(SeatNames()[1], "Dee");
    EXPECT_TRUE(fs::exists(TotalPath()));
    EXPECT_EQ(flow->saveNeeded, 0);
    EXPECT_EQ(flow->total.p[0][0].Name(), "Dee");
}

TEST_F(NewGameScreensSavedPlayers, DeletingInALocalGameWipesThePlayerFromEveryRecordOnlineOnlyHisOwn) {
    constexpr int kMax = INT_MAX;
    for (const int playMode : {0, 1}) {
        SCOPED_TRACE(playMode == 0 ? "local" : "online");
        flow = std::make_shared<SetupFlow>();
        flow->total.Reset();
        Compose(1, 3, 1);
        Name(0, "Ann");
        Name(2, "Cid");
        Name(3, "Dan");
        // What the others recorded against Cid (player 2), and a record of Dan's beside it.
        for (int k : {0, 3, 9}) {
            SaveData::PERSONAL& r = flow->savedPlayers[static_cast<std::size_t>(k)];
            r.nKill_p[0][2] = 4;
            r.nKill_p[1][2] = 7;
            r.robMny[2] = 100;
            r.nKill_p[0][3] = 5;
            r.robMny[3] = 50;
        }
        flow->savedPlayers[2].nPlay[0] = 3;
        flow->savedPlayers[2].nKill_p[0][0] = 2;
        for (auto* set : {&flow->total.tm[0], &flow->total.tm[1]}) {
            for (SaveData::TTL_MAP& t : *set) {
                t.nTop[2] = 6;
                t.nLast[2] = 1;
                t.nTop[3] = 2;
                const int mny[5] = {900, 800, 700, 600, 0}, wMny[5] = {3, 1, 3, 4, 0};
                const int level[5] = {3, 5, 7, kMax, kMax}, wLevel[5] = {1, 3, 4, 0, 0};
                const int turn[5] = {10, 20, 30, 40, 50}, wTurn[5] = {1, 1, 4, 4, 3};
                std::copy(mny, mny + 5, t.mny);
                std::copy(wMny, wMny + 5, t.wMny);
                std::copy(level, level + 5, t.level);
                std::copy(wLevel, wLevel + 5, t.wLevel);
                std::copy(turn, turn + 5, t.turn);
                std::copy(wTurn, wTurn + 5, t.wTurn);
            }
        }
        const SaveData::TOTAL before = flow->total;
        Open(playMode);

        // To the delete button: left to column 3, up wraps to its row.
        Do({kLeft, kUp});
        ASSERT_EQ(screen->GetCursor(), 8);
        Do({kDecide});
        ASSERT_TRUE(screen->InDeleteMode());
        EXPECT_EQ(screen->GetCursor(), 0);
        EXPECT_TRUE(Showing(1192));
        // In delete mode column 3 only toggles its two rows, and an empty place takes no decide.
        Do({kLeft, kUp});
        EXPECT_EQ(screen->GetCursor(), 7);
        Do({kUp});
        EXPECT_EQ(screen->GetCursor(), 3);
        const int decides = Count(57);
        Do({kRight, kRight, kDecide});
        EXPECT_EQ(screen->GetCursor(), 1);
        EXPECT_EQ(Count(57), decides);
        EXPECT_TRUE(screen->InDeleteMode());

        Do({kRight, kDecide});
        EXPECT_FALSE(screen->InDeleteMode());
        EXPECT_EQ(Plate(2)->GetSequence(), 4);
        EXPECT_EQ(flow->savedPlayers[2].name[0], '\0');
        EXPECT_EQ(flow->savedPlayers[2].nPlay[0], 0);
        EXPECT_EQ(flow->savedPlayers[2].nKill_p[0][0], 0);
        EXPECT_EQ(flow->saveNeeded, 1);

        const int kept = playMode == 0 ? 0 : 4;
        for (int k : {0, 3, 9}) {
            SCOPED_TRACE(k);
            const SaveData::PERSONAL& r = flow->savedPlayers[static_cast<std::size_t>(k)];
            EXPECT_EQ(r.nKill_p[0][2], kept);
            EXPECT_EQ(r.nKill_p[1][2], playMode == 0 ? 0 : 7);
            EXPECT_EQ(r.robMny[2], playMode == 0 ? 0 : 100);
            EXPECT_EQ(r.nKill_p[0][3], 5);
            EXPECT_EQ(r.robMny[3], 50);
        }
        // Records 8-15 as later screens read them follow.
        EXPECT_EQ(flow->listRecords[1].nKill_p[0][2], kept);

        // The online tables never change; the local ones drop Cid's places and compact the lists.
        for (int m = 0; m < 3; ++m) {
            SCOPED_TRACE(m);
            const SaveData::TTL_MAP& online = flow->total.tm[1][m];
            EXPECT_EQ(online.nTop[2], 6);
            EXPECT_EQ(std::vector<int>(online.wMny, online.wMny + 5), std::vector<int>(before.tm[1][m].wMny, before.tm[1][m].wMny + 5));
            const SaveData::TTL_MAP& local = flow->total.tm[0][m];
            if (playMode == 1) {
                EXPECT_EQ(local.nTop[2], 6);
                EXPECT_EQ(local.wTurn[4], 3);
                continue;
            }
            EXPECT_EQ(local.nTop[2], 0);
            EXPECT_EQ(local.nLast[2], 0);
            EXPECT_EQ(local.nTop[3], 2);
            EXPECT_EQ(std::vector<int>(local.mny, local.mny + 5), (std::vector<int>{800, 600, 0, 0, 0}));
            EXPECT_EQ(std::vector<int>(local.wMny, local.wMny + 5), (std::vector<int>{1, 4, 0, 0, 0}));
            EXPECT_EQ(std::vector<int>(local.level, local.level + 5), (std::vector<int>{3, 7, kMax, kMax, kMax}));
            EXPECT_EQ(std::vector<int>(local.wLevel, local.wLevel + 5), (std::vector<int>{1, 4, 0, 0, 0}));
            EXPECT_EQ(std::vector<int>(local.turn, local.turn + 5), (std::vector<int>{10, 20, 30, 40, kMax}));
            EXPECT_EQ(std::vector<int>(local.wTurn, local.wTurn + 5), (std::vector<int>{1, 1, 4, 4, 0}));
        }

        // Backing out writes the change.
        Finish({kCancel});
        EXPECT_EQ(TitleGo::SplSel::s_result, -1);
        EXPECT_EQ(flow->saveNeeded, 0);
        EXPECT_TRUE(fs::exists(TotalPath()));
        fs::remove(TotalPath());
    }
}

TEST_F(NewGameScreensSavedPlayers, TheCursorWalksTheGridAndTheDeleteButtonRefusesWithoutSavedPlayers) {
    Compose(1, 3, 1);
    Open();
    struct Step {
        std::uint32_t press;
        int index;
    };
    // Left and right wrap in a row; up and down toggle the plate rows except in column 3, which
    // reaches the delete button's row; left and right do nothing on that row.
    const Step walk[] = {{kRight, 1}, {kLeft, 0}, {kLeft, 3}, {kRight, 0}, {kDown, 4}, {kDown, 0},
                         {kUp, 4},    {kLeft, 7}, {kDown, 8}, {kLeft, 8},  {kDown, 3}, {kUp, 8},
                         {kUp, 7},    {kUp, 3}};
    for (const Step& step : walk) {
        Do({step.press});
        EXPECT_EQ(screen->GetCursor(), step.index) << "after press " << step.press;
    }
    auto cursor = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(4));
    EXPECT_EQ(cursor->GetX(), 73 * 3 - 112);
    EXPECT_EQ(cursor->GetY(), -56);
    Do({kDown, kDown});
    EXPECT_EQ(cursor->GetX(), 104);
    EXPECT_EQ(cursor->GetY(), 36);
    EXPECT_TRUE(Showing(4157));
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(9));
    Do({kDecide});
    EXPECT_EQ(Count(60), 1);
    EXPECT_FALSE(screen->InDeleteMode());
    Finish({kCancel});
    EXPECT_EQ(TitleGo::SplSel::s_result, -1);
    EXPECT_FALSE(QXFramework::Behaviour::IsWindowOpen(1));
}

TEST_F(NewGameScreensSavedPlayers, AFailedTotalsSaveShowsTheNoticeAndEndsWithResultOne) {
    struct Case {
        const char* name;
        int localHumans;
        std::vector<std::uint32_t> presses;
    };
    // A new player makes the totals need writing: on acceptance, or when backing out.
    const Case cases[] = {{"accepting", 1, {kDecide}}, {"backing out", 2, {kDecide, kCancel, kCancel}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow = std::make_shared<SetupFlow>();
        Compose(c.localHumans, 3, c.localHumans);
        Open();
        BreakSaveFolder();
        for (std::uint32_t press : c.presses) Press({press});
        ASSERT_TRUE(RunUntilReturned());
        EXPECT_EQ(TitleGo::SplSel::s_result, 1);
        EXPECT_EQ(flow->saveNeeded, 1);
        EXPECT_TRUE(Showing(3890));
        EXPECT_FALSE(QXFramework::Behaviour::DrawHook1.function);
    }
}

TEST_F(NewGameScreensSavedPlayers, RecordSummariesShowPlayFirstAndLastCountsOrTheNewAndUnusedTexts) {
    Compose(1, 3, 1);
    Name(0, "Ann");
    Name(1, "Bob");
    Name(3, "Dan");
    SaveData::PERSONAL& ann = flow->savedPlayers[0];
    ann.nPlay[0] = 2;
    ann.nPlay[1] = 3;
    ann.nRank[0][0] = 1;
    ann.nRank[1][0] = 2;
    // Last of three players is place 2 of the first half, last of four place 3 of the second.
    ann.nRank[0][2] = 1;
    ann.nRank[1][3] = 4;
    ann.nRank[0][3] = 9;
    ann.nRank[1][2] = 8;
    flow->savedPlayers[3].nPlay[1] = 1;
    flow->savedPlayers[3].nRank[1][3] = 1;
    Open();
    struct Case {
        std::uint32_t press;
        TextID text;
        std::vector<long long> counts;
    };
    const Case cases[] = {
        {0, 4161, {5, 3, 5}}, {kRight, 4158, {}}, {kRight, 4162, {}}, {kRight, 4161, {1, 0, 1}}};
    for (const Case& c : cases) {
        if (c.press) Do({c.press});
        SCOPED_TRACE(screen->GetCursor());
        String::CStringBase::Args args;
        for (long long n : c.counts) args.push_back(Arg::FromNumber(n));
        EXPECT_TRUE(ShowingWith(c.text, args));
        EXPECT_NE(QXFramework::Main::GetWindow(9), nullptr) << "the hints";
    }
    Finish({kCancel});
}

} // namespace SplSelTestLocal
