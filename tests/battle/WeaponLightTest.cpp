// The weapon's light of an action in a battle held on the board, with the board's own messages: after
// the action's announcement its text is typed into the announcement's window at the message speed,
// one character after another, and the step goes on once it is typed, without a message of its own.
#include "game/BoardModeFixture.h"

#include "battle/resolve/CoWpnEfctMsg.h"
#include "battle/rules/state/BattleState.h"
#include "foundation/records/Est.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"
#include "framework/text/TextLayoutReport.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/MessageWindow.h"
#include "game/script/CoMakers.h"
#include "game/script/GameBehaviour.h"
#include "support/HeldBattle.h"
#include "support/MessageRecorder.h"

#include <string>
#include <vector>

namespace WeaponLightTestLocal {

constexpr int kToyHammer = 51;
constexpr int kAttacks = 571;
constexpr int kRaisedAt = 543;

class WeaponLight : public BoardModeTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(TestSupport::StartGame()); }
    static void TearDownTestSuite() { TestSupport::StopGame(); }
};

std::size_t Typed() {
    const auto window = Game::MessageWindow();
    return window && window->GetTextObject() ? window->GetTextObject()->GetTypingPosition() : 0;
}

TEST_F(WeaponLight, ItsTextIsTypedIntoTheAnnouncementsWindowWithoutAMessageOfItsOwn) {
    UseRecord(TestSupport::BoardRecord().Human(4).Computer().Computer().Computer());
    GameWork::EstInstance().SetMsgSpeed(GameWork::Est::SpeedNormal);
    GameWork::GetPlayerParam(0).weapon = kToyHammer;
    // The board's messages, recorded on their way.
    std::vector<std::string> messages;
    Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(
        std::string_view, int, const std::vector<QXFramework::String_Arg>&, int)>::Scope
        recorded(Game::Makers::messageWait,
                 [&messages, real = Game::Makers::messageWait.Get()](
                     std::string_view text, int flags, const std::vector<QXFramework::String_Arg>& args,
                     int layout) {
                     messages.emplace_back(text);
                     return real(text, flags, args, layout);
                 });
    TestSupport::MessageRecorder shown;
    TestSupport::HeldBattle held({0, 1}, /*instantMessages*/ false);
    const auto b = held.Start([this](const auto& s) { return Enter(s); });
    ASSERT_TRUE(b);
    messages.clear();
    Battle::State().effectCode = 1;
    b->GetCoroutines().Start(std::make_shared<Battle::CoWpnEfctMsg>(0));
    // The action's announcement runs first and leaves its window open.
    ASSERT_TRUE(b->MessageWaitString(GetText(kAttacks), 1,
                                     {QXFramework::String_Arg(GameWork::GetPlayerParam(0).p.name)}));

    std::vector<String::TextLayoutReport::Glyph> glyphs;
    const String::TextLayoutReport::GlyphLog log(glyphs);
    std::vector<std::size_t> typed;
    std::string lastText;
    ASSERT_TRUE(TestSupport::FrameWatchdog().RunUntil(
        [&] {
            if (typed.empty() || typed.back() != Typed()) typed.push_back(Typed());
            for (const auto& g : glyphs)
                if (g.owner == std::string("message window")) lastText = g.text;
            glyphs.clear();
            return held.BackToHold();
        },
        600, "the weapon's light"));

    EXPECT_EQ(messages, std::vector<std::string>{std::string(GetText(kAttacks))});
    // The window shows the weapon's name and the raised AT, typed over many frames.
    EXPECT_NE(lastText.find("Toy Hammer emitted a special light"), std::string::npos) << lastText;
    EXPECT_NE(lastText.find("increasing AT!"), std::string::npos) << lastText;
    EXPECT_GT(typed.size(), 20u) << "the text appeared at once: " << ::testing::PrintToString(typed);
    EXPECT_EQ(TestSupport::ArgsOf(shown, kRaisedAt), std::vector<std::string>{"Toy Hammer"});
}

} // namespace WeaponLightTestLocal
