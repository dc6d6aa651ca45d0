// The title's small services: the fading character picture, the message window's sprite from the
// start-up loader, the version, and the board game that a finished setup starts.
#include "title/shell/TitleFixture.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "shell/IGameLoop.h"
#include "framework/window/CWindowMessage.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/mode/Logo.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/BoardGame.h"
#include "support/BoardScene.h"
#include "title/shell/TitleGameLoop.h"
#include "title/shell/TitlePlayerBgObject.h"

#include <string>

namespace TitleShellTestLocal {

using Title::TitlePlayerBgObject;
using TitleShell = TitleTest;

// Checks the title's smaller parts one by one: the character picture's fade and file choice, what
// the start-up loader leaves behind, the setup's version, and the hand-over to the board game. The
// first tests work on objects they create themselves, with no title mode entered. The last one
// walks the whole path: hooks answer the setup's questions, the setup requests the board, and the
// fade and mode values are read on either side of the switch.
TEST_F(TitleShell, APictureFadesInAndOutInSixteenDraws) {
    const auto picture = TitlePlayerBgObject::Create(3, 0.0f, 0.0f);
    ASSERT_NE(picture->Texture(), nullptr);
    EXPECT_EQ(picture->Alpha(), 0.0f);
    picture->Draw();
    EXPECT_EQ(picture->Alpha(), 0.0f) << "no fade without a step";
    picture->SetFadeStep(16.0f);
    for (int i = 0; i < 15; ++i)
        picture->Draw();
    // Fifteen draws of 16 each give 240, one draw short of the end.
    EXPECT_EQ(picture->Alpha(), 240.0f);
    picture->Draw();
    // The sixteenth draw would give 256; the alpha is held at 255 and the step goes back to 0, so
    // later draws leave the picture alone.
    EXPECT_EQ(picture->Alpha(), 255.0f);
    EXPECT_EQ(picture->FadeStep(), 0.0f);
    picture->SetFadeStep(-16.0f);
    for (int i = 0; i < 15; ++i)
        picture->Draw();
    // Down from 255 by fifteen times 16 leaves 15.
    EXPECT_EQ(picture->Alpha(), 15.0f);
    picture->Draw();
    // The last step would give -1 and is held at 0, which makes the fade out as long as the fade
    // in although 255 is not a multiple of 16.
    EXPECT_EQ(picture->Alpha(), 0.0f);
    EXPECT_EQ(picture->FadeStep(), 0.0f);
}

TEST_F(TitleShell, PictureKindsPickTheirFilesAndTheLastOneForAnyOther) {
    struct Case {
        int kind;
        const char* file;
    };
    // Kind 7 is the last with a file of its own; 8 and -1 lie on either side of the range and fall
    // back to that same file.
    for (const Case& c : {Case{0, "/Title/CSTIM1_00.tex"}, Case{2, "/Title/CSTIM2_00.tex"},
                          Case{5, "/Title/CSTIM1_03.tex"}, Case{6, "/Title/CSTIM2_02.tex"},
                          Case{7, "/Title/CSTIM2_03.tex"}, Case{8, "/Title/CSTIM2_03.tex"},
                          Case{-1, "/Title/CSTIM2_03.tex"}}) {
        EXPECT_EQ(std::string(TitlePlayerBgObject::PicturePath(c.kind)), c.file) << c.kind;
        EXPECT_NE(TitlePlayerBgObject::Create(c.kind, 0.0f, 0.0f)->Texture(), nullptr) << c.kind;
    }
}

TEST_F(TitleShell, TheStartUpLoaderInstallsTheMessageWindowsAnimation) {
    // The loader starts with the logo, the game's first mode; where the suite's tests before this
    // one left the logo before it came, the logo comes again.
    if (ResourceLoadState == 0 && LoaderThreadId.load() == 0) {
        ASSERT_TRUE(TestSupport::EnterMode(ModeFactories::logo, [](Utility::Task<>* mode) {
            return dynamic_cast<Logo::CLogo*>(mode) != nullptr;
        }));
    }
    // The animation is looked at only after the loader is done, because it is the loader that
    // installs it.
    ASSERT_TRUE(TestSupport::WaitForLoader());
    EXPECT_NE(dynamic_cast<Title::TitleGameLoop*>(&Utility::Service<IGameLoop>::Get()), nullptr);
    const auto anime = Window::GetInterfaceAnime();
    ASSERT_NE(anime, nullptr);
    EXPECT_NE(anime->texture, nullptr) << "the key-wait mark has its picture";
}

TEST_F(TitleShell, TheSetupKnowsItsVersion) {
    // Cleared first, so the code checked below must have been written since and cannot be left
    // over from an earlier test.
    Title::TitleGo::s_versionCode = 0;
    const auto go = Title::TitleGo::Create();
    EXPECT_EQ(Title::TitleGo::GetVersionText(), "1.1.3");
    // Each part of the version takes one byte: 1, 1 and 3 give 0x01, 0x01 and 0x03, together
    // 0x10103.
    EXPECT_EQ(Title::TitleGo::s_versionCode, 0x10103);
    // A new setup has no play mode yet; the finished local setup in the next test leaves 0 here.
    EXPECT_EQ(Title::TitleGo::s_playMode, -1);
}

// A local setup that ends with a game to start: a new game comes in with 16-frame fades, a
// continued one without a fade in.
TEST_F(TitleShell, AFinishedLocalSetupStartsTheBoardGameInItsMode) {
    struct Case {
        int kind;
        int mode;
        int fadeIn;
    };
    for (const Case c : {Case{0, 0, 16}, Case{1, 1, 0}}) {
        SCOPED_TRACE(c.kind);
        // All three words start at -1, the value of a cancel, so the setup can go on only if it
        // calls the start hook before it reads the result.
        int style = -1, kind = -1, flow = -1;
        using Start = Game::Maker<void(Title::TitleGo&)>;
        using Word = Game::Maker<int&()>;
        Start::Scope styleMenu(Title::TitleGo::intSel.start, [&](Title::TitleGo&) { style = 0; });
        Word::Scope styleWord(Title::TitleGo::intSel.result, [&]() -> int& { return style; });
        Start::Scope kindMenu(Title::TitleGo::stdSel.start, [&](Title::TitleGo&) { kind = c.kind; });
        Word::Scope kindWord(Title::TitleGo::stdSel.result, [&]() -> int& { return kind; });
        // New game: 0 starts it; continue: 1 does.
        Title::TitleGo::Step& step = c.kind == 0 ? Title::TitleGo::startStand : Title::TitleGo::continueStand;
        // Only the step that belongs to this case is hooked, with the answer that starts a game
        // there: 0 for a new game, 1 for a continued one.
        Start::Scope flowStart(step.start, [&](Title::TitleGo&) { flow = c.kind == 0 ? 0 : 1; });
        Word::Scope flowWord(step.result, [&]() -> int& { return flow; });
        // An idle scene becomes the board's first behaviour, so the mode can be entered without
        // playing a real game.
        const auto scene = TestSupport::BoardScene::Idle();
        Game::Maker<QXFramework::Behaviour::Ptr()>::Scope first(
            Game::GameMain::firstBehaviour, [scene]() -> QXFramework::Behaviour::Ptr { return scene; });
        ASSERT_NE(EnterTitle(), nullptr);
        ASSERT_TRUE(AtMenu());
        // The cursor of a fresh menu is on entry 0, which leads to the setup.
        Press(Title::TitleExec::kDecide);
        // The wait ends while the switch is still pending, so the fade values below are those of
        // the board's request.
        ASSERT_TRUE(Run([] { return ModeManager::GetInstance().IsSwitchPending(); }, 200, "the board's request"));
        EXPECT_EQ(Title::TitleGo::s_startGame, 1);
        EXPECT_EQ(ModeManager::GetInstance().m_fadeInFrames, c.fadeIn);
        EXPECT_EQ(ModeManager::GetInstance().m_fadeColor, 0xFF000000u);
        ASSERT_TRUE(Run([] { return Game::GameMain::Current() != nullptr; }, 60, "the board"));
        // Read only once the board is the running mode: kind 0 must arrive as mode 0 and kind 1 as
        // mode 1, both offline.
        EXPECT_EQ(Game::CurrentGameMode, c.mode);
        EXPECT_EQ(Game::OnlineGame, 0);
        EXPECT_EQ(Title::TitleGo::s_playMode, 0);
    }
}

} // namespace TitleShellTestLocal
