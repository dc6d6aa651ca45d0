#include "foundation/GameMain.h"
#include "kernel/Application.h"

int main() { Kernel::WinMain(&GameMainLoop); }
