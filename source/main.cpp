#include "foundation/GameMain.h"
#include "kernel/Application.h"
#include "title/InstallModes.h"

int main() {
    InstallGameModes();
    Kernel::WinMain(&GameMainLoop);
}
