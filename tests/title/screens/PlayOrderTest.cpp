// The play order in the running game loop: one draw per plate in every shuffle frame until decide,
// the decided order written into the flow with its saved-player records, the plate texts, and
// cancel leaving the flow's plates as they were.
#include "title/screens/SplTrn.h"

#include "foundation/input/Gamepad.h"
#include "random/CRandom.h"
#include "framework/window/VariousWindow.h"
#include "framework/display/S2DObject.h"
#include "title/flow/StartStand.h"
#include "title/screens/SetupScreenFixture.h"

#include <cstring>

namespace PlayOrderTestLocal {

using namespace TitleScreensTest;
using Title::PlayerPlate;
using Title::TitleGo;

// Whether window slot holds exactly the text of id with args (nothing when id is 0).
bool WindowShows(int slot, int id, const String::CStringBase::Args& args = {}) {
    // The cast gives null for an empty slot and for a window of another type, and both count as
    // not showing the text.
    const auto window = std::dynamic_pointer_cast<QXFramework::VariousWindow>(QXFramework::Main::GetWindow(slot));
    if (!window) return false;
    // For id 0 the window must still exist; a blank window passes, a missing one has already
    // failed above.
    if (id == 0) return window->GetTexts().empty();
    if (window->GetTexts().size() != 1) return false;
    // The expected string is built from the same text and arguments and compared token by token,
    // so a wrong argument fails as well as a wrong text.
    const String::CStringBase expected(std::string_view(GetText(id)), args, 0, 0u, nullptr, nullptr);
    return window->GetTexts().front().text->GetTokens() == expected.GetTokens();
}

class NewGameScreensOrder : public SetupScreens {
protected:
    void SetUp() override {
        SetupScreens::SetUp();
        flow = TitleGo::StartStand::Create();
    }
    void TearDown() override {
        // The gamepad object is shared by all tests, so its input mode is put back before the base
        // fixture is taken down.
        GamepadInstance().SetInputMode(0);
        SetupScreens::TearDown();
    }

    // Seats: humans named by names (an empty name stays empty), then computer players 16, 17, ...
    void Seat(const std::vector<std::string>& names, int players) {
        // The seats past the last name become computer players. Seat({"ALICE", "BOB"}, 4) gives
        // the plate numbers 0, 1, 16 and 17.
        flow->players = players;
        flow->humans = flow->localHumans = static_cast<int>(names.size());
        for (int s = 0; s < players; ++s) {
            PlayerPlate& plate = flow->entries[static_cast<std::size_t>(s)];
            SaveData::PSN& record = flow->seatRecords[static_cast<std::size_t>(s)];
            // Plate and record are cleared first, because a test may seat the same flow several
            // times and an old name would otherwise remain.
            plate = PlayerPlate{};
            record = SaveData::PSN{};
            if (s < static_cast<int>(names.size())) {
                plate.number = s;
                plate.SetName(names[static_cast<std::size_t>(s)]);
                // Copies at most one byte less than the field holds; the record was just zeroed,
                // so the name stays terminated even when it is cut.
                std::strncpy(record.name, names[static_cast<std::size_t>(s)].c_str(), sizeof record.name - 1);
            } else {
                // Computer numbers count from the first computer seat, not from the seat index:
                // with two names, seat 3 gets 16 + 3 - 2 = 17.
                plate.number = PlayerPlate::kFirstComputer + s - static_cast<int>(names.size());
            }
            // Marks the record, to see that it travels with its plate.
            record.nCrime = 100 + s;
        }
    }
    void Open() {
        ASSERT_NE(Run([this](ScreenHost& host) {
                      TitleGo::s_playMode = 0;
                      // The screen gets a plain pointer, and the fixture's shared pointer keeps
                      // the flow alive while the screen runs.
                      screen = host.StartSplTrn(flow.get());
                  }),
                  nullptr);
        reading = [this] { return screen && screen->IsChoosing(); };
        ASSERT_TRUE(RunUntil(reading)) << "the roulette never ran";
    }

    std::shared_ptr<TitleGo::StartStand> flow;
    std::shared_ptr<TitleGo::SplTrn> screen;
};

TEST_F(NewGameScreensOrder, EachShuffleFrameDrawsOncePerPlateAndDecideKeepsThatOrder) {
    for (const int players : {2, 3, 4}) {
        SCOPED_TRACE(players);
        Seat({"ALICE", "BOB"}, players);
        // A copy, because deciding overwrites the flow's plates with the new order.
        const auto before = flow->entries;
        CRandom::State start{};
        // The generator state must be saved before Open, since the shuffles already run while Open
        // waits for the screen to take input.
        CRandom::GetInstance()->GetState(start);
        Open();
        ASSERT_TRUE(RunUntil([this] { return screen->GetShuffleCount() >= 9; }));
        Press({kDecide});
        ASSERT_TRUE(RunUntilReturned());
        // Read after the screen has returned: shuffles go on between the wait above and the frame
        // that takes the decide, so the final count may be above 9.
        const int shuffles = screen->GetShuffleCount();
        EXPECT_GE(shuffles, 9);
        // The same draws by hand: plate i changes places with plate (draw mod plates).
        CRandom expected(0);
        // Replaces the whole state, so the seed given to the constructor has no effect.
        expected.SetState(start);
        std::vector<int> order(static_cast<std::size_t>(players));
        for (int i = 0; i < players; ++i) order[static_cast<std::size_t>(i)] = i;
        // The order is carried from one frame to the next and never reset, so the result depends
        // on all the shuffles and their sequence.
        for (int f = 0; f < shuffles; ++f)
            for (int i = 0; i < players; ++i) {
                // A raw step of 11 with three plates gives 11 >> 1 = 5 and 5 % 3 = 2, so plate i
                // changes places with plate 2. The draw may also name i itself, which leaves the
                // order as it is.
                const int c = static_cast<int>(((expected.Step() % 0xFFFFFFFEu) >> 1) % static_cast<unsigned>(players));
                std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(c)]);
            }
        CRandom::State end{}, want{};
        CRandom::GetInstance()->GetState(end);
        expected.GetState(want);
        // Equal state and counter mean that the screen took exactly shuffles * players draws; one
        // more anywhere would make them differ.
        EXPECT_EQ(end.state, want.state) << "no draws besides the shuffles";
        EXPECT_EQ(end.counter, want.counter);
        for (int i = 0; i < players; ++i) {
            // The seat from which the plate now at place i came; its record carries 100 plus that
            // seat.
            const int from = order[static_cast<std::size_t>(i)];
            EXPECT_EQ(flow->entries[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(from)]) << i;
            EXPECT_EQ(flow->seatRecords[static_cast<std::size_t>(i)].nCrime, 100 + from) << "the record follows";
            // The order numbers stand under the plates, and the closing message has been shown.
            auto number = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(246 + i));
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->GetSequence(), 10 + i);
        }
        EXPECT_EQ(TitleGo::SplTrn::s_result, 0);
        // The tick on every fourth shuffle, from the first.
        EXPECT_EQ(Count(55), (shuffles + 3) / 4);
        EXPECT_EQ(Count(57), 1);
        EXPECT_EQ(GamepadInstance().GetInputMode(), 0);
        // Everything slid out to the left.
        auto plate = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->GetX(), TitleGo::SplTrn::PlateRest(0)[0] - 512);
        EXPECT_FALSE(QXFramework::Behaviour::DrawHook0.function);
    }
}

TEST_F(NewGameScreensOrder, PlatesShowNamesOrComputerNumbersAndAnEmptyNameLeavesTheWindowBlank) {
    Seat({"ALICE", ""}, 4);
    Open();
    // Each window shows the plate now in its place.
    for (int i = 0; i < 4; ++i) {
        // Read from the screen's working plates, as the flow keeps the old order until decide. No
        // frame runs inside this loop, so plates and windows belong to the same shuffle.
        const PlayerPlate& plate = screen->GetWorkPlates()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(plate.number);
        // The text counts computers from 1, so plate number 16 is shown as 1 and 17 as 2.
        if (plate.IsComputer())
            EXPECT_TRUE(WindowShows(i + 1, 4076, {String::CStringBase::Arg::FromNumber(plate.number - 15)}));
        else if (plate.Name().empty())
            EXPECT_TRUE(WindowShows(i + 1, 0));
        else
            EXPECT_TRUE(WindowShows(i + 1, 4078, {String::CStringBase::Arg("ALICE")}));
    }
    Press({kDecide});
    ASSERT_TRUE(RunUntilReturned());
}

TEST_F(NewGameScreensOrder, CancelLeavesTheFlowsPlatesUntouchedAndClearsTheScreen) {
    Seat({"ALICE"}, 4);
    // Copies taken before the screen opens, to compare with the flow after the cancel.
    const auto plates = flow->entries;
    const auto records = flow->seatRecords;
    Open();
    // Waits for some shuffles so that the working plates have been swapped about before the
    // cancel; the flow must not see those swaps.
    ASSERT_TRUE(RunUntil([this] { return screen->GetShuffleCount() >= 5; }));
    Press({kCancel});
    ASSERT_TRUE(RunUntilReturned());
    EXPECT_EQ(TitleGo::SplTrn::s_result, -1);
    EXPECT_EQ(flow->entries, plates);
    // Compares the raw bytes of all seat records, so a change in any field is noticed, not just in
    // the name or the mark.
    for (std::size_t s = 0; s < records.size(); ++s)
        EXPECT_EQ(std::memcmp(&flow->seatRecords[s], &records[s], sizeof records[s]), 0) << s;
    EXPECT_EQ(Count(58), 1);
    EXPECT_EQ(Count(57), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(QXFramework::Main::GetWindow(i + 1), nullptr) << i;
        auto plate = std::dynamic_pointer_cast<QXFramework::S2DObject>(Host().GetObject(242 + i));
        // The windows are released, but the plate sprites stay as hidden objects, so their last
        // position can still be read.
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->GetVisible(), 0);
        // Cancel moves the plates 96 up, unlike decide, which slides them 512 to the left.
        EXPECT_EQ(plate->GetY(), TitleGo::SplTrn::PlateRest(i)[1] - 96) << "the plates rose out of sight";
        EXPECT_EQ(Host().GetObject(246 + i), nullptr) << "no order numbers";
    }
    EXPECT_FALSE(QXFramework::Behaviour::DrawHook0.function);
    EXPECT_EQ(GamepadInstance().GetInputMode(), 0);
}

} // namespace PlayOrderTestLocal
