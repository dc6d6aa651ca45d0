// The stage title card: when a new story stage begins, the stage's title picture fades in over the
// darkened board, stays until the acting player presses decide or cancel (a computer presses decide
// after about a second) and fades out again. The boss entrance starts it and waits for it.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/effects/SceneFileLoader.h"

#include <memory>
#include <string>

namespace Utility {
class Thread;
}

namespace Game {

class CoDispSTitle : public QXFramework::Behaviour::Co {
public:
    // The card's BG object id (Main id 1002).
    static constexpr int kCardId = 2;

    ~CoDispSTitle() override;
    bool operator()(QXFramework::Behaviour::Ptr self) override;

    // The title picture of the current stage: "S_TIT%02d_00.mpd" numbered story - 1, in the
    // language's folder under "/Field/S_Title/".
    static std::string TitlePath();
    // The body of the loader thread "Read F_S_TIT": reads the title picture of the current stage.
    static void LoadTitle(SceneFileLoader::File& file);

private:
    int m_index = 0;
    int m_alpha = 0;
    std::shared_ptr<Utility::Thread> m_loader;
    std::shared_ptr<SceneFileLoader::File> m_file;
};

} // namespace Game
