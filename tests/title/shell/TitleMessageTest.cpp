// The title screens' message wait on the title's own Main: the window, the key wait, the yes/no
// answer and the arguments that one message uses up.
#include "title/shell/TitleFixture.h"

#include "game/message/MessageWindow.h"

#include <memory>
#include <string>

namespace TitleMessageTestLocal {

// A screen that shows one message and keeps its answer.
class Asker : public Title::TitleBehaviour {
public:
    Asker(std::string text, int flags) : m_text(std::move(text)), m_flags(flags) {}
    bool operator()(QXFramework::Behaviour::Ptr) override {
        if (m_resume == 0) {
            m_resume = 1;
            return MsgWaitString(m_text, m_flags);
        }
        answer = GetYesNo();
        m_resume = kFinished;
        return false;
    }
    int answer = -2;

private:
    std::string m_text;
    int m_flags;
};

using TitleMessage = TitleTest;

TEST_F(TitleMessage, TheAnswerComesFromTheChoiceAndAKeyWaitAsksNothing) {
    struct Case {
        const char* what;
        int flags;
        std::uint32_t before; // a press before the decision (down moves to "no")
        int answer;
    };
    for (const Case& c : {Case{"yes", 0x40, 0, 0}, Case{"no", 0x40, 0x2, 1}, Case{"key wait", 0x20, 0, -1},
                          Case{"key wait over a question", 0x60, 0, -1}}) {
        SCOPED_TRACE(c.what);
        Title::TitleMain* title = EnterTitle();
        ASSERT_NE(title, nullptr);
        Frames(5);
        EXPECT_FALSE(Game::MessageWindowIsOpen());
        auto asker = QXFramework::Behaviour::Create<Asker>(std::string("Q?"), c.flags | 0x01);
        asker->SetMsgArgs({String::CStringBase::Arg("unused", "name")});
        title->GetMain().AddBehaviour(asker);
        asker->Start();
        ASSERT_TRUE(Run([] { return Game::MessageWindowIsOpen(); }, 60, "the message window"))
            << "a closed window opens for the message";
        Frames(60);
        EXPECT_EQ(asker->answer, -2) << "still waiting";
        if (c.before) Press(c.before);
        Press(Title::TitleExec::kDecide);
        ASSERT_TRUE(Run([&] { return asker->answer != -2; }, 60, "the message to end"));
        EXPECT_EQ(asker->answer, c.answer);
        EXPECT_TRUE(asker->GetMsgArgs().empty()) << "the message used its arguments up";
        title->GetMain().RemoveBehaviour(asker);
    }
}

} // namespace TitleMessageTestLocal
