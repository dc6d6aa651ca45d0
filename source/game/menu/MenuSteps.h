// The makers of what the turn menu and the turn set-up start from other parts of the game: the
// start-of-turn checks, the walk and the destination search, the computer player's thinking,
// speech and key presses, the data, objective and settings screens, the devil's events, the goods
// uses, the hell entrance of the set-up, and the board services the menu calls. Each default is the
// part's class where it exists, else a stand-in that leaves the neutral result in the menu's words
// (game/menu/MenuWords.h); a later part replaces its entry, and a test replaces one for its own
// lifetime with a Maker::Scope. The
// board events, the piece display state and the automatic-input flag come from the turn cycle's
// makers (game/turn/TurnSteps.h).
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <memory>
#include <string>
#include <vector>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Game::MenuSteps {

using Co = QXFramework::Behaviour::Co;
using CoPtr = std::shared_ptr<Co>;

// ---- Start of the turn menu ----
// The acting player's status check (Game::CoPlayerCheckStatus): leaves Game::PlayerStatusResult.
extern Maker<CoPtr(GameWork::Param* fighter, GameWork::PlayerParam* player)> playerCheckStatus;
// The blackmail check (GameWork::CoCheckBlackmail): leaves Game::GoodsTurnOver.
extern Maker<CoPtr()> checkBlackmail;
// The Hungry Homer and the pocket's bonuses (GameWork::CoCheckMogumogu, GameWork::CoCheckPocket).
extern Maker<CoPtr()> checkMogumogu;
extern Maker<CoPtr()> checkPocket;
// The companion girls (Game::CoCheckGirls), which may write the roll: leaves Game::GirlsResult.
extern Maker<CoPtr(int* roll)> checkGirls;

// ---- Commands ----
// The walk of a roll (Game::CoPlMove).
extern Maker<CoPtr(int roll)> plMove;
// A computer player's walk of a roll to the board cursor square, which the walk hands over to
// (GameWork::CoCpLeave).
extern Maker<CoPtr(int roll)> cpuLeave;
// The destination search from the acting fighter's square (start direction -1 or 0-3) for a
// roll: leaves Game::DestCount and Game::DestList (Game::CoGoPlace).
extern Maker<CoPtr(int from, int roll, int mode)> goPlace;
// The Data screen (Game::CoData), the objective and the settings screens; the settings leave
// Game::SettingResult (default 0).
extern Maker<CoPtr()> dataScreen;
extern Maker<CoPtr()> purposeScreen;
extern Maker<CoPtr()> settingScreen;
// The devil's event menu (GameWork::CoDevilEvent); it leaves Game::DevilEventResult.
extern Maker<CoPtr()> devilEvent;
// Using an item (which may write the roll) or magic: leave Game::GoodsUseState (GameWork::CoUseItem,
// GameWork::CoUseMagic).
extern Maker<CoPtr(int goods, int* roll)> useItem;
extern Maker<CoPtr(int goods)> useMagic;

// ---- The computer player ----
// The per-turn set-up of a computer player's decisions (default: nothing).
extern Maker<void(int player)> cpuInitTurn;
// The choice of a command: leaves Game::CpuTurnCommand and the row its key wait walks to
// (default: Move).
extern Maker<CoPtr()> cpuThinking1;
// The plan of the walk for a roll (default: ends at once).
extern Maker<CoPtr(int roll)> cpuThinking2;
// A line the computer player says (GameWork::Cpu::CpVoice2).
extern Maker<CoPtr(int line)> cpuVoice;
// Queues the key presses that pick its goods in a use list (default: nothing).
extern Maker<void(int list)> cpuKeyCommand;

// ---- Board services ----
// Marks the battles of the board again (-1 all players; GameBehaviour::UpdateBattleMarks).
extern Maker<void(int player)> updateBattleMarks;
// The fighters a player in battle meets on and around its square: Game::CollectTargets at the
// player's square, which also leaves them in Game::TargetList for the battle entry.
extern Maker<std::vector<int>(int player)> battleOpponents;
// Darkness on the board: Examine and Use are refused (default: the record's darkness).
extern Maker<bool()> inTheDark;
// Rebuilds the board sprites with the pieces, status icons and marks (Game::CoInitSprite).
extern Maker<CoPtr()> initSprite;

// ---- Turn set-up ----
// The hell entrance of a player: Hell's Door opens (Game::AreaScenes::HellIn).
extern Maker<CoPtr(int player)> hellIn;

} // namespace Game::MenuSteps
