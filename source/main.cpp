/*
 * Installs the game modes before the kernel receives the main loop.
 */
#include "shell/GameMain.h"
#include "kernel/app/Application.h"
#include "title/InstallModes.h"

int main() {
    InstallGameModes();
    Kernel::WinMain(&GameMainLoop);
}
