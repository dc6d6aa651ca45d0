// Quitting while a game save is under way: the game's shutdown waits for the save, and the slot then
// holds the whole game as it was when the save was asked for, byte for byte what packing it on the
// game thread at that moment gives.
#include "game/TurnCycleFixture.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/save/SaveImage.h"
#include "foundation/text/GameTexts.h"
#include "support/BoardRecord.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace AutosaveQuitTestLocal {

// The file a save of the live game into the "Auto" slot writes when packed at once.
std::vector<std::uint8_t> PackedHere() {
    std::vector<std::uint8_t> image = SaveData::PackImage(SaveData::BuildGameTexts(), true);
    SaveData::Scramble(image.data() + SaveData::SlotHeader::kSize, image.data() + SaveData::SlotHeader::kSize,
                       image.size() - SaveData::SlotHeader::kSize, SaveData::SlotName(SaveData::kSlotAuto));
    return image;
}

std::string AutoSlotPath() {
    return SaveData::Service::FullPath(SaveData::Service::MakeSlotPath(SaveData::kSlotAuto, "GameData"));
}

// The slot file is whole and equals the expected image from byte 16 on but for the header's clock
// (bytes 216-223), which is the save's own; the header digest over them holds.
void ExpectWrittenAsPacked(const std::string& path, std::vector<std::uint8_t> expected) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_EQ(bytes.size(), expected.size()) << path;
    EXPECT_TRUE(SaveData::HeaderDigestHolds(bytes.data()));
    std::copy(bytes.begin() + 216, bytes.begin() + 224, expected.begin() + 216);
    EXPECT_TRUE(std::equal(bytes.begin() + 16, bytes.end(), expected.begin() + 16)) << path;
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

bool SavingTheGame() {
    return SaveData::Service::Instance().GetKind() == SaveData::Service::KindSaveGame &&
           SaveData::GetStatus() == SaveData::StatusPending;
}

// The turn cycle of three computer players up to the second turn's autosave, then the quit at once.
TEST(AutosaveQuit, QuittingAsTheTurnStartSavesKeepsTheWholeSave) {
    ASSERT_TRUE(TestSupport::StartGame());
    TurnTest::AutoSlotScope::Remove();
    std::vector<std::uint8_t> expected;
    std::string path;
    {
        TestSupport::BoardRecord board;
        board.Computer().Computer().Computer().Calendar(2, 3).VillainWaits();
        TestSupport::BoardRecord::Scope record(board);
        TurnTest::StepLog log;
        ASSERT_NE(TurnTest::EnterTurnCycle(1), nullptr);
        ASSERT_TRUE(TurnTest::Play(&SavingTheGame, 600, "the second turn's autosave"));
        EXPECT_TRUE(log.Has("init 0 3"));
        expected = PackedHere();
        path = AutoSlotPath();
        TestSupport::StopGame();
    }
    ExpectWrittenAsPacked(path, expected);
    std::filesystem::remove(path);
}

// A save asked for right before the quit is still being packed when the shutdown begins.
TEST(AutosaveQuit, QuittingWhileASaveIsPackedWaitsForIt) {
    ASSERT_TRUE(TestSupport::StartGame());
    TurnTest::AutoSlotScope::Remove();
    std::vector<std::uint8_t> expected;
    std::string path;
    {
        TestSupport::BoardRecord board;
        board.Computer().Computer().Human(0).Calendar(7, 2);
        TestSupport::BoardRecord::Scope record(board);
        expected = PackedHere();
        path = AutoSlotPath();
        SaveData::SaveGame(SaveData::kSlotAuto);
        GameWork::World().turn.week = 30;
        TestSupport::StopGame();
    }
    ExpectWrittenAsPacked(path, expected);
    std::filesystem::remove(path);
}

} // namespace AutosaveQuitTestLocal
