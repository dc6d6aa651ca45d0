// The makers of the board coroutines that the starters of Game::GameBehaviour start, and of the
// coroutines the board takes from other parts of the game. Each makes the class its part builds
// (a stand-in of game/standins until that part lands); a test replaces one for its own lifetime
// with a Maker::Scope.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/board/BoxWindow.h"
#include "game/script/Maker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GameWork {
class Param;
}

namespace Game {

class Atlas;
class CoBattleIn;
class CoBossIn;
class CoCheckTrap;
class CoCursorMove;
class CoDevilDeath;
class CoDispDamage;
class CoEntryStatusObject;
class CoFileIO;
class CoNameIn;
class CoNameTrick;
class CoHellAnm;
class CoPlayerDamage;
class CoPlChkDeath;
class CoPlChkPrize;
class CoPlFadeIn;
class CoPlMvOne;
class CoReadOverlay;
class CoRoulette;

namespace Makers {

template <class T> using Ptr = std::shared_ptr<T>;

extern Maker<Ptr<CoPlChkDeath>(int target, int damageResult)> plChkDeath;
extern Maker<Ptr<CoPlChkPrize>(int winner, int defeated, int pay)> plChkPrize;
extern Maker<Ptr<CoDispDamage>(int value)> dispDamage;
extern Maker<Ptr<CoEntryStatusObject>(int player)> entryStatusObject;
extern Maker<Ptr<CoPlayerDamage>(int target, int attacker, int mode)> playerDamage;
extern Maker<Ptr<CoDevilDeath>(int player)> devilDeath;
extern Maker<Ptr<CoReadOverlay>(int map)> readOverlay;
extern Maker<Ptr<CoPlFadeIn>(int mode)> plFadeIn;
extern Maker<Ptr<CoCursorMove>(int a, int b, int c, int d)> cursorMove;
extern Maker<Ptr<CoPlMvOne>(int remaining, int previousDirection, int back)> plMvOne;
extern Maker<Ptr<CoFileIO>(int mode)> fileIO;
// Free name entry from an initial name with its automatic-entry interval, and the joke-name renaming.
extern Maker<Ptr<CoNameIn>(const std::string& initial, int interval)> nameIn;
extern Maker<Ptr<CoNameTrick>(bool ask)> nameTrick;
extern Maker<Ptr<CoBattleIn>(int kind)> battleIn;
extern Maker<Ptr<CoHellAnm>(int cause)> hellAnm;
extern Maker<Ptr<CoBossIn>(int entrance)> bossIn;
extern Maker<Ptr<CoRoulette>(int wheels, int style)> roulette;
extern Maker<Ptr<CoCheckTrap>()> checkTrap;
extern Maker<Ptr<BoxWindow::CoBoxItem>(BoxWindow* window)> boxItem;
extern Maker<Ptr<BoxWindow::CoBoxMagic>(BoxWindow* window)> boxMagic;
extern Maker<Ptr<BoxWindow::CoBoxRed>(BoxWindow* window)> boxRed;
extern Maker<Ptr<BoxWindow::CoBoxMoney>(BoxWindow* window)> boxMoney;
extern Maker<Ptr<BoxWindow::CoBoxSpecial>(GameWork::Param* fighter)> boxSpecial;
extern Maker<Ptr<BoxWindow::CoGirlsGetItem>(GameWork::Param* fighter)> girlsGetItem;
extern Maker<Ptr<BoxWindow::CoGirlsGetMagic>(GameWork::Param* fighter)> girlsGetMagic;
// The world map screen's behaviour.
extern Maker<Ptr<Game::Atlas>()> atlas;
// The message-and-wait coroutine (Game::CoMessageWait) from a text with its flags, arguments and
// layout (what GameBehaviour::MessageWaitString starts), and from a text id with its flags.
extern Maker<Ptr<QXFramework::Behaviour::Co>(std::string_view text, int flags,
                                             const std::vector<QXFramework::String_Arg>& args, int layout)>
    messageWait;
extern Maker<Ptr<QXFramework::Behaviour::Co>(std::int32_t textId, int flags)> messageWaitById;

} // namespace Makers
} // namespace Game
