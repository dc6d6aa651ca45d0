// The flows' base as it is made, and the ids it makes for this machine and for games.
#include "title/setup/TotalCoroutine.h"

#include "foundation/core/DataDigest.h"
#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"
#include "support/ScopedValue.h"
#include "title/IdSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

namespace TotalCoroutineTestLocal {

// Inherits the base's constructors and leaves the body empty: the tests look at the object as made
// and at its static helpers, and never run it.
class Flow : public Title::TitleGo::TotalCoroutine {
public:
    using TotalCoroutine::TotalCoroutine;
    bool operator()(std::shared_ptr<QXFramework::Behaviour>) override { return false; }
};

TEST(TotalCoroutine, IsMadeWithResetTotalsNoSavedPlayersAndTheStatusWordOfItsClass) {
    // Values other than zero, so that the zeros checked below show that making the flow resets the
    // world's mode and level.
    GameWork::World().gameMode = 5;
    GameWork::World().gameLevel = 2;
    int status = 7;
    // The flow keeps the pointer and not a copy: it reads 7 from the word, and SetStatus writes 3
    // back into it. The word must outlive the flow.
    Flow flow(&status);
    EXPECT_EQ(flow.GetStatus(), 7);
    flow.SetStatus(3);
    EXPECT_EQ(status, 3);
    SaveData::TOTAL reset;
    reset.Reset();
    // The totals are compared in their written form, so whatever Write puts out is covered by one
    // check.
    EXPECT_EQ(flow.total.Write(), reset.Write());
    for (const SaveData::PERSONAL& player : flow.savedPlayers)
        EXPECT_EQ(player.Name(), "");
    EXPECT_EQ(GameWork::World().gameMode, 0);
    EXPECT_EQ(GameWork::World().gameLevel, 0);
    EXPECT_EQ(flow.saveNeeded, 0);
    EXPECT_EQ(Flow::GetLocalAccountId(), 0u) << "no matching layer open";
}

// Gives its answers in turn: an empty answer is a failure.
class ScriptedIds : public Title::IdSource {
public:
    explicit ScriptedIds(std::vector<std::vector<std::uint8_t>> answers) : m_answers(std::move(answers)) {}
    bool Fill(std::span<std::uint8_t, 16> id) override {
        // The index stops at the last answer, which then repeats: three answers are used as 0, 1,
        // 2, 2 and so on. The list must hold at least one answer, and one that is not empty needs
        // sixteen bytes.
        const std::size_t at = std::min(calls++, m_answers.size() - 1);
        if (m_answers[at].empty()) return false;
        std::copy_n(m_answers[at].begin(), 16, id.begin());
        return true;
    }
    std::size_t calls = 0;

private:
    std::vector<std::vector<std::uint8_t>> m_answers;
};

TEST(TotalCoroutine, ANewTerminalIdIsNeverAllZero) {
    // Some bytes are zero on purpose: only an id that is zero throughout is turned down.
    const std::vector<std::uint8_t> made = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 1};
    {
        ScriptedIds ids({std::vector<std::uint8_t>(16, 0), {}, made});
        Utility::Service<Title::IdSource>::Scope bound(ids);
        unsigned char id[16] = {};
        Flow::NewTerminalId(id);
        EXPECT_TRUE(std::equal(made.begin(), made.end(), id)) << "zeros and failures are asked again";
    }
    {
        // The source repeats its zeros without end, so NewTerminalId must stop asking and produce
        // a nonzero id itself.
        ScriptedIds ids({std::vector<std::uint8_t>(16, 0)});
        Utility::Service<Title::IdSource>::Scope bound(ids);
        Title::TerminalId id{};
        Flow::NewTerminalId(id);
        EXPECT_TRUE(std::any_of(id.begin(), id.end(), [](std::uint8_t b) { return b != 0; }))
            << "a source that only gives zeros still ends with an id";
    }
}

// A room publishes this machine's program, its data digest included; another machine may choose it
// only with the same version and the same data.
TEST(TotalCoroutine, ARoomCarriesThisMachinesDataAndOnlyTheSameProgramMayChooseIt) {
    constexpr DataDigest kOurs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    TestSupport::ScopedValue<DataDigest> digest(ProgramDataDigest, kOurs);
    Title::GroupInfo published;
    Flow::SetRoomVersion(published, 0x010203);
    std::vector<std::uint8_t> bytes(Title::GroupInfo::kSize);
    // The room is encoded and decoded first, so the checks run on what another machine would
    // receive.
    Title::Encode(published, std::span<std::uint8_t, Title::GroupInfo::kSize>(bytes.data(), bytes.size()));
    Title::GroupInfo room;
    ASSERT_TRUE(Title::Decode(bytes, room));
    EXPECT_EQ(Flow::GetRoomVersion(room), 0x010203);
    EXPECT_TRUE(Flow::IsSameRoomProgram(room, 0x010203));
    EXPECT_FALSE(Flow::IsSameRoomProgram(room, 0x010204));
    DataDigest otherData = kOurs;
    // One changed byte, 3 to 0, is enough to refuse the room. The room still carries the digest it
    // was published with, while the comparison uses the current one.
    otherData[2] = 0;
    TestSupport::ScopedValue<DataDigest> elsewhere(ProgramDataDigest, otherData);
    EXPECT_FALSE(Flow::IsSameRoomProgram(room, 0x010203));
}

} // namespace TotalCoroutineTestLocal
