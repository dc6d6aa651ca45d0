// A whole new game on this machine, set up from the title by two people, one at the keyboard and
// one with a controller, beside one computer player: the treasure rule switched on, the level, the
// composition, a saved player picked and a new one named through the text-input dialog, the order,
// both controllers claimed, each person's character, colour and points (one with the beginner
// advantage), the computer switched to type A, and the final check. The player records that the
// setup hands to the game are compared with values worked out by hand from the rules of the setup.
#include "title/shell/TitleFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/Pev.h"
#include "foundation/records/Player.h"
#include "foundation/records/TOTAL.h"
#include "foundation/records/Ttl.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/SaveDataService.h"
#include "foundation/text/GameText.h"
#include "random/CRandom.h"
#include "game/Milestone3Setup.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/names/CoNameIn.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/CoCommandKeyWait.h"
#include "kernel/app/Application.h"
#include "kernel/platform/PadInput.h"
#include "kernel/platform/VirtualKeys.h"
#include "kernel/platform/WindowMessages.h"
#include "support/BoardScene.h"
#include "support/ScopedValue.h"
#include "support/ScriptedTextInputDialog.h"
#include "support/TestControllers.h"
#include "title/flow/SetupScreens.h"
#include "title/flow/StartStand.h"
#include "title/screens/ChrSel.h"
#include "title/screens/ComSel.h"
#include "title/screens/HiddenTaste.h"
#include "title/screens/LvSel.h"
#include "title/screens/NumSel.h"
#include "title/screens/SplSel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace WholeSetupTestLocal {

namespace fs = std::filesystem;
using Game::CoNameIn;
using Game::CoPadSelect;
using Kernel::Platform::PadDeviceInfo;
using Kernel::Platform::PadInput;
using Milestone3::AtKeyWait;
using Milestone3::Choosing;
using Milestone3::OnSetupStack;
using Milestone3::OpenQuestion;
using Milestone3::SetupTop;
using Milestone3::TitleMenu;
using Title::TitleGo;
using ComType = GameWork::PlayerParam::ComType;

constexpr int kKeyboard = 4, kController = 0;
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kRight = 0x8, kDecide = 0x10, kSecret = 0x80,
                        kAdvantage = 0x80, kColourForward = 0x200, kClaim = 0x300, kToDone = 0x8000;
// The order is drawn frame by frame until the roulette is stopped, and the frames before it depend
// on the file thread; the expectation names the players instead of seats. With this seed the
// computer often chooses first and takes Ann's character, which she then takes in another colour.
constexpr std::int32_t kSeed = 2;

// The level and the composition (two people and one computer player) of the game.
constexpr int kLevel = 1, kComposition = 1;
// The computer characters' records: three games, two of them won, for every character.
constexpr int kComputerGames[2] = {2, 1}, kComputerWins[2] = {1, 1};

// The computer characters' names: whatever the file holds, reading the totals names them by
// character in the current language (English: the texts 645, 646, 644, 643, 642, 640, 647, 648 of
// records 8-15).
constexpr std::array<const char*, 8> kComputerNames = {"Scop", "Urara",   "Molde", "Gamamaru",
                                                       "Don",  "Burikin", "Valtz", "Wiwi"};

// What one person at the machine does: who they are, where they press, and what they choose.
struct Person {
    std::string name;
    int slot;
    int row;    // the character's place in the character row
    int colour; // 0-3
    bool advantage;
    std::array<int, 5> points; // attack, defence, magic, speed, stamina
};
const Person kAnn{"Ann", kKeyboard, 3, 2, true, {3, 2, 0, 4, 1}};
const Person kBob{"Bob", kController, 6, 3, false, {1, 0, 2, 0, 2}};

const Person* PersonNamed(const std::string& name) {
    if (name == kAnn.name) return &kAnn;
    if (name == kBob.name) return &kBob;
    return nullptr;
}

// The saved players as the machine holds them before the game: Ann, with play records and the
// treasures she found (2-bit fields, low bits first: treasures 0 and 8 and 99 found and kept (3),
// 1 and 50 seen (1), 2 only marked (2)), and the eight computer characters' records, written under
// other names, each with treasure 3 kept. Every other place is free.
SaveData::TOTAL SavedPlayers() {
    SaveData::TOTAL total;
    total.Reset();
    SaveData::PERSONAL& ann = total.p[0][0];
    ann.SetName(kAnn.name);
    ann.nPlay[0] = 1;
    ann.trs[0] = 0x3 | 0x1 << 2 | 0x2 << 4;
    ann.trs[2] = 0x3;
    ann.trs[12] = 0x1 << 4;
    ann.trs[24] = 0x3 << 6;
    for (int c = 0; c < 8; ++c) {
        SaveData::PERSONAL& rival = total.p[0][8 + c];
        rival.SetName("Rival " + std::to_string(c));
        rival.trs[0] = 0x3 << 6;
        for (int half = 0; half < 2; ++half) {
            rival.nPlay[half] = kComputerGames[half];
            rival.nRank[half][0] = kComputerWins[half];
        }
    }
    return total;
}

void Attach(const std::vector<PadDeviceInfo>& devices) {
    TestSupport::AttachControllers(devices, 3);
}

// The record of a player as the setup hands it to the game, with what the setup kept beside it.
struct Seat {
    GameWork::PlayerParam param;
    int handicap = -1;
    int padKind = -1;
};

// The two people at the machine. Each frame they look at the screen and act: a question is answered
// yes, a message that waits is passed, and on each setup screen the person whose turn it is presses
// towards their choice; a press is repeated (a new press every other frame) until the screen's state
// shows it was taken. Claims of a controller go to that person's slot only; every other press is
// given on both slots, since the screens read the slot of the player whose turn it is.
class TwoPeople {
public:
    TwoPeople() {
        GameHarness::beforeFrame = [this] { Act(); };
    }
    ~TwoPeople() {
        GameHarness::beforeFrame = nullptr;
        for (int slot = 0; slot < 5; ++slot)
            GamepadInstance().Slot(slot) = Gamepad::Words{};
    }
    TwoPeople(const TwoPeople&) = delete;
    TwoPeople& operator=(const TwoPeople&) = delete;

    // Between frames: the keyboard's Enter key while the name entry waits for Bob's name.
    void Keys() {
        if (OnSetupStack<CoNameIn>() && dialog.shown.empty())
            Kernel::WndProc(Kernel::WM_KEYDOWN, Kernel::VK_RETURN, 0);
    }

    TestSupport::ScriptedTextInputDialog dialog;

private:
    struct Press {
        int slot = -1; // -1: both
        std::uint32_t buttons = 0;
    };

    void Act() {
        Gamepad& pad = GamepadInstance();
        for (int slot = 0; slot < 5; ++slot)
            pad.Slot(slot) = Gamepad::Words{};
        if (++m_frame % 2) return;
        const Press press = Next();
        for (const int slot : {kKeyboard, kController}) {
            if (press.slot >= 0 && press.slot != slot) continue;
            Gamepad::Words& words = pad.Slot(slot);
            words.hold = words.trigger = words.repeat = press.buttons;
        }
    }

    Press Next() {
        if (OpenQuestion() >= 0) return {-1, Milestone3::Answer(0)};
        if (AtKeyWait()) return {-1, kDecide};
        if (const auto menu = TitleMenu()) {
            if (menu->InPressStart()) return {-1, kDecide};
            if (menu->InMenu()) return {-1, menu->Cursor() == 0 ? kDecide : kUp};
        }
        if (Choosing<TitleGo::IntSel>() || Choosing<TitleGo::StdSel>() || Choosing<TitleGo::SplTrn>())
            return {-1, kDecide};
        if (const auto rules = Choosing<TitleGo::HiddenTaste>()) {
            // Start with treasure: page 1, row 1, Yes.
            m_rulesSet = true;
            if (rules->GetRow() != 1) return {-1, kDown};
            return {-1, rules->GetValues()[1] != 1 ? kRight : kDecide};
        }
        if (const auto level = Choosing<TitleGo::LvSel>()) {
            if (!m_rulesSet) return {-1, kSecret};
            const int at = level->GetSelection();
            return {-1, at == kLevel ? kDecide : at > kLevel ? kUp : kDown};
        }
        if (Choosing<TitleGo::NumSel>())
            return {-1, TitleGo::NumSel::s_index == kComposition ? kDecide : kRight};
        if (const auto names = Choosing<TitleGo::SplSel>()) {
            // Ann picks her saved player on the first plate, Bob names himself on the second.
            const int plate = names->IsJoined(0) ? 1 : 0;
            return {-1, names->GetCursor() == plate ? kDecide : kRight};
        }
        if (OnSetupStack<CoNameIn>()) return {-1, CoNameIn::EditedName == kBob.name ? kToDone : 0u};
        if (const auto pads = Choosing<CoPadSelect>()) {
            const CoPadSelect::Member& row =
                pads->GetRows().at(static_cast<std::size_t>(pads->GetCurrentRow()));
            const Person* person = PersonNamed(GameWork::PlayerVector().at(row.player).m_param.p.name);
            return person ? Press{person->slot, kClaim} : Press{};
        }
        if (const auto characters = OnSetupStack<TitleGo::ChrSel>()) return Character(*characters);
        if (const auto types = OnSetupStack<TitleGo::ComSel>(); types && types->IsChoosing())
            return {-1, types->GetType(types->GetCursor()) != 0 ? kRight : kDecide};
        return {};
    }

    static Press Character(const TitleGo::ChrSel& screen) {
        const int i = GameWork::World().currentPlayer;
        const Person* person =
            PersonNamed(GameWork::PlayerVector().at(static_cast<std::size_t>(i)).m_param.p.name);
        if (!person) return {};
        if (screen.IsChoosing() && SetupTop<TitleGo::ChrSel>()) {
            if (screen.GetCursor() != person->row) return {-1, kRight};
            if (screen.GetColour() != person->colour) return {-1, kColourForward};
            if (person->advantage && GameWork::PevInstance().GetHandicap(i) != 0) return {-1, kAdvantage};
            return {-1, kDecide};
        }
        if (screen.IsSpendingPoints() && SetupTop<Game::CoCommandKeyWait>()) {
            for (int k = 0; k < 5; ++k) {
                if (screen.GetPoints()[static_cast<std::size_t>(k)] >=
                    person->points[static_cast<std::size_t>(k)])
                    continue;
                const int row = screen.GetStatRow();
                return {-1, row == k ? kDecide : row > k ? kUp : kDown};
            }
        }
        return {};
    }

    int m_frame = 0;
    bool m_rulesSet = false;
};

class NewGameScreensWholeSetup : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        m_folder = SaveData::Service::FullPath("") + "whole-setup-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        fs::remove_all(m_folder);
        m_root.emplace(m_folder);
        CRandom::GetInstance()->GetState(m_random);
        CRandom::GetInstance()->SetState({1, kSeed});
        // A controller beside the keyboard.
        Attach({TestSupport::TestController(41)});
    }
    void TearDown() override {
        GameHarness::beforeFrame = nullptr;
        SetPadWatch(false);
        ClearPadLostFlags();
        GamepadInstance().SetInputMode(0);
        Attach({});
        PadInput::UseSystemDevices();
        Kernel::PadRescanRequest = true;
        GameHarness::Frame();
        CRandom::GetInstance()->SetState(m_random);
        SaveData::Service::Instance().Finish();
        m_root.reset();
        fs::remove_all(m_folder);
        TitleTest::TearDown();
    }

    // Runs frames until done() holds, giving the file thread time while a save runs.
    static bool Frames(const std::function<bool()>& done, int budget, const std::string& what,
                       const std::function<void()>& between = nullptr) {
        return TestSupport::FrameWatchdog().RunUntil(
            [&] {
                if (SaveData::GetStatus() == SaveData::StatusPending)
                    std::this_thread::sleep_for(std::chrono::microseconds(500));
                if (between) between();
                return done();
            },
            budget, what);
    }

    TestSupport::ScopedValue<int> m_language{CurrentLanguage, 1};
    TestSupport::ScopedValue<GameWork::Est::Speed> m_speed{GameWork::EstInstance().m_msgSpeed,
                                                           GameWork::Est::SpeedFast};
    // The setup hands the input to the first player, who may be the computer.
    TestSupport::ScopedValue<std::int32_t> m_autoInput{Game::AutoInputFlag, Game::AutoInputFlag};

private:
    std::string m_folder;
    std::optional<SaveData::Service::RootScope> m_root;
    CRandom::State m_random{};
};

// The treasure marks of Ann's saved fields: 3 becomes 0x81 (one, and counted in her fortune), 1
// becomes 1, 2 gives nothing.
std::array<unsigned, 100> AnnsTreasures() {
    std::array<unsigned, 100> trs{};
    trs[0] = trs[8] = trs[99] = 0x81;
    trs[1] = trs[50] = 1;
    return trs;
}

TEST_F(NewGameScreensWholeSetup, TwoPeopleAndAComputerGetTheRecordsTheRulesOfTheSetupGive) {
    {
        SaveData::TOTAL saved = SavedPlayers();
        SaveData::SaveTotal(saved);
        SaveData::Service::Instance().Finish();
        ASSERT_EQ(SaveData::GetStatus(), SaveData::StatusOk) << SaveData::Service::Instance().LastProblem();
    }
    TwoPeople people;
    people.dialog.Ok(u"Bob");
    // The records as the setup leaves them, read where the board game makes its first behaviour (an
    // idle scene here); the plates' pad kinds as the setup's flow last had them.
    std::vector<int> padKinds;
    std::vector<Seat> seats;
    const auto scene = TestSupport::BoardScene::Idle();
    Game::Maker<QXFramework::Behaviour::Ptr()>::Scope board(
        Game::GameMain::firstBehaviour, [scene, &seats, &padKinds]() -> QXFramework::Behaviour::Ptr {
            const std::vector<GameWork::Player>& players = GameWork::PlayerVector();
            for (std::size_t i = 0; i < players.size(); ++i)
                seats.push_back({players[i].m_param, GameWork::PevInstance().GetHandicap(int(i)),
                                 i < padKinds.size() ? padKinds[i] : -1});
            return scene;
        });

    ASSERT_NE(EnterTitle(), nullptr);
    ASSERT_TRUE(
        Frames(Milestone3::BoardComing, 20000, "the board game after the setup", [&people, &padKinds] {
            people.Keys();
            if (const auto flow = OnSetupStack<TitleGo::StartStand>()) {
                padKinds.clear();
                for (const auto& entry : flow->entries)
                    padKinds.push_back(entry.padKind);
            }
        }));
    ASSERT_TRUE(Frames([&seats] { return !seats.empty(); }, 200, "the board game's first behaviour"));
    EXPECT_EQ(TitleGo::StartStand::s_result, 0);
    EXPECT_EQ(people.dialog.shown.size(), 1u) << "Bob's name was typed once";

    // The rules: treasure handed over, no online rules; the level chosen.
    const GameWork::Pev& rules = GameWork::PevInstance();
    EXPECT_EQ(int(rules.m_TreasureHanded), 1);
    EXPECT_EQ(rules.GetOnline(), GameWork::Pev::Off);
    EXPECT_EQ(GameWork::World().gameLevel, kLevel);
    EXPECT_EQ(GameWork::World().gameMode, kComposition);

    // Each person, by name (the order is drawn). Level 1 adds 5 to every base of the character.
    // Ann takes character 5 (row 3; bases 3 4 1 1 1) and the advantage's 10 points: 3 2 0 4 1. Her
    // treasures count: 0 (stamina +1) and 1 (stamina +3), 8 (attack +1) and 50 (attack +3); worth
    // 10000 + 10000 + 444444 in the three kept ones. Bob takes character 6 (row 6; bases 3 1 2 3 1)
    // and 5 points: 1 0 2 0 2. Attack adds the cheap sword's 2, defence the rags' and the shield's 1
    // each; hit points are ten per stamina, full.
    struct Expected {
        const Person& person;
        int no, character, handicap, padKind;
        std::array<int, 5> bases;    // b_atk, b_def, b_mgc, b_spd, b_phy
        std::array<int, 5> fighting; // atk, def, mgc, spd, phy
        int hp, fortune;
        std::array<unsigned, 100> trs;
    };
    // The pad kinds of the plates: the keyboard is kind 7, the controller the kind the pads report.
    const int keyboardKind = 77, controllerKind = 70 + GamepadInstance().GetControllerType(kController);
    ASSERT_NE(controllerKind, keyboardKind);
    const Expected expected[] = {
        {kAnn, 0, 5, 0, keyboardKind, {11, 11, 6, 10, 7}, {17, 13, 6, 10, 11}, 110, 464444, AnnsTreasures()},
        {kBob, 1, 6, 1, controllerKind, {9, 6, 9, 8, 8}, {11, 8, 9, 8, 8}, 80, 0, {}},
    };
    ASSERT_EQ(seats.size(), 3u);
    std::map<std::string, std::size_t> seatOf;
    for (std::size_t i = 0; i < seats.size(); ++i)
        seatOf[seats[i].param.p.name] = i;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.person.name);
        ASSERT_EQ(seatOf.count(e.person.name), 1u);
        const Seat& seat = seats[seatOf[e.person.name]];
        const GameWork::PlayerParam& pp = seat.param;
        EXPECT_EQ(pp.w_name, e.person.name);
        EXPECT_EQ(int(pp.no), e.no);
        EXPECT_EQ(pp.com, 0u);
        EXPECT_EQ(int(pp.p.type), e.character);
        EXPECT_EQ(pp.paletteIndex, e.person.colour);
        EXPECT_EQ(seat.handicap, e.handicap);
        EXPECT_EQ(pp.pad_slot, e.person.slot);
        EXPECT_EQ(seat.padKind, e.padKind);
        // A game on one machine keeps no controller kind in the record.
        EXPECT_EQ(pp.device, 0);
        EXPECT_EQ((std::array<int, 5>{pp.p.b_atk, pp.p.b_def, pp.p.b_mgc, pp.p.b_spd, pp.b_phy}), e.bases);
        EXPECT_EQ((std::array<int, 5>{pp.p.atk, pp.p.def, pp.p.mgc, pp.p.spd, pp.phy}), e.fighting);
        EXPECT_EQ(pp.p.max_hp, e.hp);
        EXPECT_EQ(pp.p.hp, e.hp);
        EXPECT_EQ(pp.treasure, e.fortune);
        EXPECT_EQ(pp.trs, e.trs);
    }

    // The computer player: a character no one before it took, in its first colour (all four are
    // free on a row no one took); its level from its character's record: 2 wins in 3 games is 66 %,
    // level 3 - 66 / 34 = 2; type A as switched; no pad; 5 points; named after its character.
    const auto computer =
        std::find_if(seats.begin(), seats.end(), [](const Seat& s) { return s.param.com != 0; });
    ASSERT_NE(computer, seats.end());
    const GameWork::PlayerParam& cpu = computer->param;
    const int character = int(cpu.p.type);
    ASSERT_GE(character, 0);
    ASSERT_LT(character, 8);
    EXPECT_EQ(cpu.com, 2u);
    EXPECT_EQ(cpu.comType, ComType::Cautious);
    EXPECT_EQ(cpu.pad_slot, -1);
    EXPECT_EQ(int(cpu.no), character + 8);
    EXPECT_EQ(cpu.p.name, kComputerNames[static_cast<std::size_t>(character)]);
    EXPECT_EQ(cpu.w_name, cpu.p.name);
    EXPECT_EQ(cpu.paletteIndex, 0);
    EXPECT_EQ(computer->handicap, 1);
    for (std::size_t i = 0; i < std::size_t(computer - seats.begin()); ++i)
        EXPECT_NE(int(seats[i].param.p.type), character)
            << "taken by " << seats[i].param.p.name << " before it";
    const GameWork::Player fresh(character, kLevel);
    const GameWork::PlayerParam& base = fresh.m_param;
    EXPECT_EQ(cpu.p.b_atk + cpu.p.b_def + cpu.p.b_mgc + cpu.p.b_spd + cpu.b_phy -
                  (base.p.b_atk + base.p.b_def + base.p.b_mgc + base.p.b_spd + base.b_phy),
              5);
    EXPECT_EQ(cpu.p.hp, cpu.p.max_hp);
    EXPECT_EQ(cpu.p.max_hp, cpu.phy * 10);
    // The computer's name block is its character's record, whose treasures are handed over too:
    // treasure 3 (no effect on the values), worth 7800.
    std::array<unsigned, 100> cpuTreasures{};
    cpuTreasures[3] = 0x81;
    EXPECT_EQ(cpu.trs, cpuTreasures);
    EXPECT_EQ(cpu.treasure, 7800);

    // The totals handed to the game hold Ann as she was and Bob, named on the second place.
    const SaveData::TOTAL& totals = GameWork::Ttl::GetInstance().Total();
    EXPECT_EQ(totals.p[0][0].Name(), kAnn.name);
    EXPECT_EQ(totals.p[0][0].nPlay[0], 1);
    EXPECT_EQ(totals.p[0][1].Name(), kBob.name);
    EXPECT_EQ(totals.p[0][2].Name(), "");
}

} // namespace WholeSetupTestLocal
