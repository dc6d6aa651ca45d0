// The setup's start of the group password entry.
#include "title/shell/TitleGo.h"

#include "game/names/CoPassIn.h"

namespace Title {

std::shared_ptr<Game::CoPassIn> TitleGo::StartPassIn(const std::string& initial) {
    std::shared_ptr<Game::CoPassIn> entry = Game::CoPassIn::Factory(initial);
    GetCoroutines().Start(entry);
    return entry;
}

} // namespace Title
