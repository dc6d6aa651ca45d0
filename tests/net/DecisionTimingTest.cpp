// The receiving side of a decision sync: how it follows the operating machine's keys, text end and
// answer, and how it paces key-wait points once the text has ended.
#include "ScriptedMatching.h"
#include "net/SyncGamepad.h"

#include <gtest/gtest.h>

using namespace net;
using namespace NetTest;

namespace DecisionTimingTestLocal {

class DecisionTimingTest : public ::testing::Test {
protected:
    DecisionTimingTest() {
        matching.room->members = {std::make_shared<ScriptedMember>(1, true, true),
                                  std::make_shared<ScriptedMember>(2, false, false),
                                  std::make_shared<ScriptedMember>(3, false, false)};
    }
    // A message of a decision tag from a member, at the sequence the receiver is at now.
    void Arrive(std::int32_t tag, std::uint64_t from = 2, int payload = -1) {
        auto& seq = qx.GetSequences();
        std::int32_t kind = QXMatching::MakeKind(tag == QXMatching::TagValue ? seq.value : seq.decision, tag);
        std::vector<std::uint8_t> bytes(payload < 0 ? 8 : 9, 0);
        std::memcpy(bytes.data(), &kind, 4);
        if (payload >= 0) bytes[8] = static_cast<std::uint8_t>(payload);
        matching.Event(RoomEvent::Receive, RoomResult::Success, from, bytes);
    }

    ScriptedMatching matching;
    IGameLink game;
    QXMatching qx{matching, game};
    SyncGamepad pad{qx};
    std::shared_ptr<SyncGamepad::SyncButtonReceiver> receiver =
        std::make_shared<SyncGamepad::SyncButtonReceiver>(pad, 2);
};

TEST_F(DecisionTimingTest, KeysAreTimedAndTheTextEndPacesTheRest) {
    // The first key at a key-wait point only starts the timing.
    Arrive(QXMatching::TagKey);
    EXPECT_TRUE(receiver->PollKey(0));
    EXPECT_EQ(receiver->decisions, 1);
    EXPECT_EQ(receiver->average, 0);
    for (int i = 0; i < 12; ++i)
        receiver->Tick();
    Arrive(QXMatching::TagKey);
    EXPECT_TRUE(receiver->PollKey(0));
    EXPECT_EQ(receiver->average, 12);
    EXPECT_FALSE(receiver->PollKey(0));
    // After the text end, skips pass at once and key-wait points after the mean time between keys.
    Arrive(QXMatching::TagTextEnd);
    EXPECT_FALSE(receiver->PollKey(0)); // this poll takes the text end
    EXPECT_TRUE(receiver->textEnded);
    EXPECT_TRUE(receiver->PollKey(1));
    int polls = 1;
    while (!receiver->PollKey(0))
        ++polls;
    EXPECT_EQ(polls, 13);
    EXPECT_EQ(qx.GetSequences().decision, 3);
}

TEST_F(DecisionTimingTest, WithNoKeysTimedTheFirstPollAfterTheTextEndPasses) {
    Arrive(QXMatching::TagTextEnd);
    EXPECT_FALSE(receiver->PollKey(0));
    EXPECT_TRUE(receiver->PollKey(0));
}

TEST_F(DecisionTimingTest, AnswersAndTheirSender) {
    EXPECT_EQ(receiver->PollValue(), 0);
    Arrive(QXMatching::TagValue, 2, 1);
    EXPECT_EQ(receiver->PollValue(), 1);
    Arrive(QXMatching::TagValue, 2, 0);
    EXPECT_EQ(receiver->PollValue(), 2);
    EXPECT_EQ(qx.GetSequences().value, 2);
    EXPECT_FALSE(qx.IsConnectionLost());
    // Only the operating machine answers.
    Arrive(QXMatching::TagValue, 3, 1);
    EXPECT_EQ(receiver->PollValue(), 0);
    EXPECT_TRUE(qx.IsConnectionLost());
}

} // namespace DecisionTimingTestLocal
