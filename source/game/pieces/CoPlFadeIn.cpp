/*
 * Runs as a coroutine that is called again until it returns false. m_resume names the case to
 * enter next and is set before each return of true, so the following call continues at the right
 * place. A pass goes from the map position and sprites through the battle marks, the players'
 * pieces and the draw hooks to the music choice and the fade. Values needed after a suspension,
 * such as m_player and music, are members, while the acting fighter is looked up anew on each
 * call.
 */
#include "game/pieces/CoPlFadeIn.h"

#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "game/pieces/PieceStarters.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/script/PieceSceneSteps.h"
#include "game/turn/MainLoop.h"
#include "game/turn/TurnSteps.h"
#include "gamework/rules/Goods.h"

namespace Game {

namespace CoPlFadeInLocal {

constexpr unsigned kDevilType = 8;
// The acting player's battle marks are its own while this flag is set.
constexpr unsigned kOwnBattleMarks = 0x20000;

} // namespace CoPlFadeInLocal

int CoPlFadeIn::MusicFor(int map, unsigned type) {
    // The devil's type is tested before the map, so it gets 24 on any map. For other types map 4
    // gives 3, map 33 gives 16 and map 34 gives -1, which the last step takes as no music.
    if (type == CoPlFadeInLocal::kDevilType) return kDevilMusic;
    if (map < 0 || map >= int(kMapMusic.size())) return -1;
    return kMapMusic[std::size_t(map)];
}

bool CoPlFadeIn::operator()(QXFramework::Behaviour::Ptr self) {
    auto* game = dynamic_cast<GameBehaviour*>(self.get());
    const int acting = GameWork::World().currentPlayer;
    const auto [actingPlayer, actingParam] = GetFighterParams(acting);
    if (!game || !actingParam) {
        m_resume = kFinished;
        return false;
    }
    GameWork::TURN& turn = GameWork::World().turn;
    switch (m_resume) {
    case kBegin:
        Makers::setMapPosition(*game, int(actingParam->cx), int(actingParam->cy));
        m_resume = kSprites;
        if (InitSprite(*game)) return true;
        [[fallthrough]];
    case kSprites:
        // After a load the acting fighter is off the map while the marks are rebuilt.
        if (turn.loadfl == 1) actingParam->map = -1;
        Makers::updateBattleMarks(*game, actingPlayer && (actingPlayer->flg & CoPlFadeInLocal::kOwnBattleMarks) ? acting : -1);
        // The map number has to be back before the pieces are shown, since CoPlayerObject hides a
        // fighter whose map differs from LoadedMapId.
        if (turn.loadfl == 1) actingParam->map = LoadedMapId;
        m_player = 0;
        m_resume = kPlayers;
        [[fallthrough]];
    case kPlayers:
        // The kPlayerMarks label sits inside this loop: when EntryStatusObject suspends at player
        // 1, the next call jumps into the body, finishes player 1 and goes on with player 2.
        while (m_player < GameWork::GetPlayerCount()) {
            PlayerObject(*game, m_player, CoPlayerObject::kOrdinaryPose, 0);
            m_resume = kPlayerMarks;
            if (game->EntryStatusObject(m_player)) return true;
            [[fallthrough]];
        case kPlayerMarks:
            GameWork::Goods::GetInstance().SortItems(m_player);
            GameWork::Goods::GetInstance().SortMagic(m_player);
            CalcFighterParam(m_player);
            ++m_player;
            m_resume = kPlayers;
        }
        Makers::refreshMapMarks(*game);
        Makers::updatePlayerRocks(LoadedMapId);
        {
            QXFramework::Main* main = game->GetMain();
            std::shared_ptr<MainLoop> loop = main ? FindMainLoop(*main) : nullptr;
            // A scene outside the turn cycle hands the update itself.
            game->SetDrawHooks(nullptr, Makers::fieldFrameUpdate(),
                               loop ? QXFramework::Behaviour::Ptr(loop) : self);
        }
        if (mode == kWithMusic) music = MusicFor(LoadedMapId, actingParam->type);
        m_resume = kFade;
        // A computer player's turn first reads the overlay.
        if (!(actingPlayer && actingPlayer->battle != 0) &&
            !(actingPlayer && actingPlayer->com == 0 && actingParam->status[28] != 2)) {
            // Reached by a fighter without a player record, and by a player out of battle that has
            // com set or status[28] equal to 2.
            if (game->ReadOverlay(0)) return true;
        }
        [[fallthrough]];
    case kFade:
        game->FadeIn(kFadeFrames);
        m_resume = kFaded;
        return true;
    case kFaded:
        if (mode == kWithMusic && music >= 0) QXFramework::PlayBGM(music, 0);
        [[fallthrough]];
    default:
        m_resume = kFinished;
        return false;
    }
}

} // namespace Game
