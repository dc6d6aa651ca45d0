#include "foundation/GameMain.h"

#include "kernel/Application.h"
#include "kernel/Graphics.h"
#include "kernel/Thread.h"

bool GameFrame() {
    Kernel::Graphics::EndFrame();
    return !Kernel::IsCloseRequested();
}

void GameShutdown() {
    Utility::Thread::JoinAll();
}

void GameMainLoop() {
    while (GameFrame()) {
    }
    GameShutdown();
    Kernel::ExitApplication();
}
