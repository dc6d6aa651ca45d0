/*
 * Lets the user pick a square, then claims a rock record for it and plays the rock's fall, the
 * impact and the message. The record is written before the fall begins, so the animation only
 * shows a rock that already exists. The effect set and draw hooks taken for the scene are given
 * back before a successful end. Each way out goes through Finish, which leaves the result in Magic
 * for whoever started the coroutine.
 */
#include "gamework/magic/CoUraminyuu.h"

#include "foundation/records/ROCK.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/display/S2DObject.h"
#include "framework/object/Position.h"
#include "framework/script/SoundPlayer.h"
#include "game/cursor/CoCursorMove.h"
#include "game/map/BoardMap.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/rules/SquareChecks.h"
#include "game/turn/TurnSteps.h"
#include "game/script/GameBehaviour.h"
#include "game/pieces/PieceStarters.h"
#include "game/turn/MainLoop.h"
#include "gamework/item/Item.h"
#include "gamework/magic/Magic.h"

namespace GameWork {

namespace CoUraminyuuLocal {

constexpr int kSquareCursor = 3;
constexpr int kFreeSquare = 6;
constexpr int kFirstRockSprite = 6;
constexpr int kRockSet = 3;
constexpr int kRockPalette = 3;
constexpr int kImpactSprite = 350;
// 20 frames of 8 pixels make a fall of 160, so the rock has to be created 160 pixels above the
// place where it lands.
constexpr int kDropFrames = 20;
constexpr int kDropStep = 8;
constexpr int kSquare = 24;
constexpr int kViewX = 148;
// Includes the height of the fall: a rock for column 5, row 4 is created at x = 120 - 148 = -28
// and y = 96 - 268 = -172, and lands at y = -12.
constexpr int kViewY = 268;
constexpr TextID kPlaced = 2470;
constexpr TextID kNoMore = 2471;
constexpr TextID kAlreadyThere = 2472;

} // namespace CoUraminyuuLocal

// All entries are searched for the same square before a free one is looked for. With entry 0 free
// and the square already held by entry 2, the result is -1 and not 0, so a square never gets a
// second record.
int CoUraminyuu::RockEntryFor(unsigned int cx, unsigned int cy, unsigned int map) {
    const WorldRecord& world = World();
    for (int i = 0; i < kRockEntries; ++i) {
        const ROCK& rock = world.rocks[i];
        if (rock.cx == cx && rock.cy == cy && rock.map == map) return -1;
    }
    for (int i = 0; i < kRockEntries; ++i)
        if (world.rocks[i].cx == 0 && world.rocks[i].cy == 0) return i;
    return -2;
}

// Returns false so that a state can end the coroutine and report its result in one return
// statement.
bool CoUraminyuu::Finish(int result) {
    Magic::GetInstance().rockItemResult = result;
    m_resume = kFinished;
    return false;
}

bool CoUraminyuu::operator()(QXFramework::Behaviour::Ptr self) {
    using namespace CoUraminyuuLocal;
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish(0);
    Magic& magic = Magic::GetInstance();
    for (;;) {
        switch (m_resume) {
        case kBegin:
            m_resume = kPicked;
            if (game->CursorMove(kSquareCursor, kFreeSquare, 0, 0)) return true;
            continue;
        case kPicked: {
            if (Game::CursorResult == -1) return Finish(0);
            m_user = Game::GetFighterParams(World().currentPlayer).second;
            const unsigned int cx = unsigned(Game::BoardCursor.column);
            const unsigned int cy = unsigned(Game::BoardCursor.row);
            const unsigned int map = unsigned(Game::LoadedMapId);
            m_entry = RockEntryFor(cx, cy, map);
            // Both refusals are negative, and the code picks the message: -1 for a square already
            // taken, -2 for no free entry. No record has been touched at this point.
            if (m_entry < 0) {
                m_resume = kRefused;
                if (game->MessageWait(m_entry == -1 ? kAlreadyThere : kNoMore, 0)) return true;
                continue;
            }
            // Taken before the load, so the count is the index the new set will get. It is used
            // for the impact sprite and again to erase the set.
            m_set = int(game->SpriteAnimeCount());
            magic.InstallDrawHooks(*game);
            QXFramework::PlaySE(7);
            game->LoadSpriteAnimes({Item::EffectPath("EFFECT04_00.spranm")});

            ROCK& rock = World().rocks[m_entry];
            rock.turn = kRockTurn;
            rock.cx = cx;
            rock.cy = cy;
            rock.map = map;
            const Game::BoardCells board = Game::LoadedBoardCells(game->GetMain());
            const int column = int(cx), row = int(cy);
            // The cells around the rock in the order above, below, left, right.
            rock.attr = {unsigned(board.At(column, row - 1)), unsigned(board.At(column, row + 1)),
                         unsigned(board.At(column - 1, row)), unsigned(board.At(column + 1, row))};

            if (auto sprite = game->CreateSpriteObjectAt(kFirstRockSprite + m_entry, kRockSet, 0, column * kSquare - kViewX,
                                                         row * kSquare - kViewY, 0x33))
                sprite->SetPaletteBank(kRockPalette);
            m_frames = 0;
            m_resume = kDrop;
            continue;
        }
        case kDrop:
            // The rock falls 8 pixels a frame for 20 frames onto its square.
            if (m_frames < kDropFrames) {
                game->MoveObject(kFirstRockSprite + m_entry, 0, kDropStep, 0, 0, 0);
                ++m_frames;
                return true;
            }
            magic.fxMode = 5;
            magic.fxParam = 16;
            magic.fxPhase = 0;
            QXFramework::PlaySE(8);
            {
                // The impact is put where the rock's sprite came to rest, or at (0, 0) if that
                // sprite does not exist.
                int x = 0, y = 0;
                if (auto* rock = dynamic_cast<QXFramework::Position*>(game->GetObject(kFirstRockSprite + m_entry).get())) {
                    x = rock->GetX();
                    y = rock->GetY();
                }
                game->CreateSpriteObjectAt(kImpactSprite + m_entry, m_set, 0, x, y, 0x122);
            }
            m_resume = kImpact;
            if (game->AnimeWait(kImpactSprite + m_entry, false)) return true;
            continue;
        case kImpact:
            m_resume = kSaid;
            // The message needs the user's name, so it is passed over when the current player has
            // no fighter record.
            if (m_user && game->MessageWait(kPlaced, 0, {QXFramework::String_Arg(m_user->name)})) return true;
            continue;
        case kSaid: {
            QXFramework::Behaviour::Ptr owner;
            if (const QXFramework::Main* main = game->GetMain()) owner = Game::FindMainLoop(*main);
            // The field's frame update is handed to the main loop where there is one, with this
            // behaviour as the fallback owner.
            if (!owner) owner = self;
            game->SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), owner);
            // The impact animation has been waited for by now, so its set is no longer being
            // played when it is erased.
            game->EraseSpriteAnime(std::size_t(m_set));
            return Finish(1);
        }
        case kRefused:
        default:
            return Finish(0);
        }
    }
}

} // namespace GameWork
