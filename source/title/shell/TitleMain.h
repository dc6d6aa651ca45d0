// The title mode: the mode between the opening movie and the board game. It owns the Main on which
// the title loop runs the title screens one after another, and while it runs it watches the online
// group that the setup forms, abandoning it when the connection is lost or the membership changes.
#pragma once

#include "screen/Mode.h"
#include "framework/script/Main.h"
#include "game/script/Maker.h"
#include "net/QXMatching.h"

#include <memory>

namespace Title {

class TitleLoop;

class TitleMain : public Mode {
public:
    // The factory that ChangeModeToTitle binds.
    static std::unique_ptr<Utility::Task<>> Create();
    // The title mode while one exists, else null.
    static TitleMain* Current();
    // How the group watch abandons the online game (the matching layer's return to the title).
    static Game::Maker<void(net::QXMatching::GoToTitleReason)> goToTitle;

    TitleMain();
    ~TitleMain() override;
    TitleMain(const TitleMain&) = delete;
    TitleMain& operator=(const TitleMain&) = delete;

    void Update() override;

    QXFramework::Main& GetMain() { return m_main; }
    const std::shared_ptr<TitleLoop>& GetLoop() const { return m_loop; }

private:
    // The group checks of one frame.
    void WatchGroup();
    void Leave(net::QXMatching::GoToTitleReason reason, bool closeConnecting);

    QXFramework::Main m_main;
    std::shared_ptr<TitleLoop> m_loop;
    // Set once the screens above the loop have been stopped for a return to the title.
    bool m_frozen = false;
};

} // namespace Title
