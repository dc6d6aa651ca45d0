// The setup behaviour's class, for the setup coroutines declared in this folder.
#pragma once

#if __has_include("title/shell/TitleGo.h")
#include "title/shell/TitleGo.h"
#else
namespace Title {
class TitleGo {
public:
    class GoCoroutine;
    class TotalCoroutine;
};
} // namespace Title
#endif
