/*
 * Builds the objects through which the board game answers the lower layers and registers their
 * addresses, along with the mode factory, the game mode's type and the voice rules. Control comes
 * back later through these registrations, as when the factory makes a GameMain.
 */
#include "game/mode/InstallBoardGame.h"

#include "foundation/core/Service.h"
#include "framework/script/ScriptHost.h"
#include "game/map/BoardGameTables.h"
#include "game/mode/BoardAchievementPlayers.h"
#include "game/mode/BoardGameLink.h"
#include "game/mode/BoardGameLoop.h"
#include "game/mode/BoardInput.h"
#include "game/mode/BoardMessageInput.h"
#include "game/mode/BoardScriptHost.h"
#include "game/mode/GameFlags.h"
#include "game/mode/GameMain.h"
#include "game/mode/VoiceRules.h"
#include "game/names/OverlayTextInputDialog.h"
#include "game/options/KeyGlyphs.h"
#include "gamework/rules/Goods.h"
#include "net/QXMatching.h"
#include "screen/ModeManager.h"

#include <typeinfo>

namespace Game {

void InstallBoardGame() {
    // Function-local statics are built on the first call and last until the program ends, so the
    // addresses bound below outlive this function; a second call binds the same objects again.
    static BoardGameLoop loop;
    static BoardInput input;
    static BoardScriptHost host;
    static BoardGameLink link;
    static BoardGameTables tables;
    static BoardMessageInput messages;
    static BoardAchievementPlayers achievementPlayers;
    static OverlayTextInputDialog textInputDialog;
    static KeyGlyphs keyGlyphs;
    ModeFactories::gameMain = &GameMain::Create;
    ModeManager::s_gameMainType = &typeid(GameMain);
    Utility::Service<IGameLoop>::Bind(&loop);
    Utility::Service<GameWork::IBoardInput>::Bind(&input);
    Utility::Service<String::IMessageInput>::Bind(&messages);
    QXFramework::SetScriptHost(&host);
    net::SetGameLink(&link);
    Utility::Service<GameWork::IGameTables>::Bind(&tables);
    // Passes the address of the map id, not its value at this moment.
    GameWork::Goods::SetBoardMapWord(&LoadedMapId);
    AchievementPlayers::Set(&achievementPlayers);
    Utility::Service<TextInputDialog>::Bind(&textInputDialog);
    QX2D::UIPad::SetHost(&keyGlyphs);
    InstallVoiceRules();
}

} // namespace Game
