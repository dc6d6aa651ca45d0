/*
 * Carries the devil role's sequences by checking the player, making the matching coroutine and
 * pushing it on the caller's behaviour. A false result means nothing was pushed, so there is
 * nothing to yield for. The two menu builders refill one shared item list. Once installed, the
 * draw hook reads effectMode on each pass and draws the aura or the warp highlight, so changing
 * that field switches the effect without installing the hook again.
 */
#include "gamework/devil/Devil.h"

#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/object/Position.h"
#include "framework/script/Main.h"
#include "game/board/WarpOverlay.h"
#include "game/script/GameBehaviour.h"
#include "game/turn/TurnSteps.h"
#include "gamework/SceneWork.h"
#include "gamework/devil/CoDevilEvent.h"
#include "gamework/devil/CoDevilEvent00.h"
#include "gamework/devil/CoDevilGetVillage.h"
#include "gamework/devil/CoDevilRecover.h"
#include "gamework/devil/CoDevilReturn.h"
#include "gamework/devil/CoDevilSetParameter.h"
#include "gamework/rules/DevilRules.h"
#include "gamework/devil/DevilSteps.h"

#include <cstdlib>

namespace GameWork {

namespace DevilLocal {

using QXFramework::Behaviour;

// SetEventMenu adds the event number to this id, so the names must stay consecutive and in event
// order: event 9 reads text 1223.
constexpr int kEventTexts = 1214;
constexpr int kWarpRow = 1229;
constexpr int kContinentNames = 817;
constexpr int kEventSlot = 6;
constexpr int kWarpSlot = 3;
// The still particles take ids 360 to 369 and the rising ones 370 to 379. The ranges touch, so
// raising kParticles alone would make them overlap.
constexpr int kFirstStill = 360;
constexpr int kFirstRising = 370;
constexpr int kParticles = 10;
constexpr int kRiseStep = 4;
constexpr int kRiseTop = -130;

// Returns true whatever the coroutine will do, so that a sequence can hand the result straight on
// as its own "yield now" answer.
bool Start(Behaviour& behaviour, const std::shared_ptr<Behaviour::Co>& co) {
    behaviour.GetCoroutines().Start(co);
    return true;
}

// Gives the index as it is stored. Callers that need a real player pass it through IsPlayer first.
int CurrentPlayer() {
    return World().currentPlayer;
}

// Checks the fixed range 0 to 3 as well as the number of players, so a count above four still
// cannot let a larger index through.
bool IsPlayer(int player) {
    return player >= 0 && player < 4 && player < GetPlayerCount();
}

// The first id of ten from first whose object is missing or hidden, -1 when all are in use.
int FreeParticle(Behaviour& behaviour, int first) {
    for (int id = first; id < first + kParticles; ++id) {
        const auto object = behaviour.GetObject(id);
        // A hidden object counts as free. This is how the ids of rising particles that reached the
        // top come back into use.
        if (!object || object->GetVisible() == 0) return id;
    }
    return -1;
}

} // namespace DevilLocal

Devil::~Devil() {
    menuItems.clear();
}

bool Devil::DevilSetParameter(QXFramework::Behaviour& behaviour, int keep) {
    const int player = DevilLocal::CurrentPlayer();
    if (!DevilLocal::IsPlayer(player)) return false;
    return DevilLocal::Start(behaviour, Game::GameBehaviour::MakeCo<CoDevilSetParameter>(player, keep));
}

// Takes the player as an argument instead of reading the current one, so a player can leave the
// form outside its own turn.
bool Devil::DevilReturn(QXFramework::Behaviour& behaviour, int player, int quiet) {
    if (!DevilLocal::IsPlayer(player)) return false;
    return DevilLocal::Start(behaviour, Game::GameBehaviour::MakeCo<CoDevilReturn>(player, quiet));
}

// Only the player is checked here; the village number goes to the coroutine as it was given.
bool Devil::DevilGetVillage(QXFramework::Behaviour& behaviour, int village) {
    const int player = DevilLocal::CurrentPlayer();
    if (!DevilLocal::IsPlayer(player)) return false;
    return DevilLocal::Start(behaviour, Game::GameBehaviour::MakeCo<CoDevilGetVillage>(player, village));
}

bool Devil::DevilRecover(QXFramework::Behaviour& behaviour) {
    const int player = DevilLocal::CurrentPlayer();
    if (!DevilLocal::IsPlayer(player)) return false;
    return DevilLocal::Start(behaviour, Game::GameBehaviour::MakeCo<CoDevilRecover>(player));
}

bool Devil::DevilEvent(QXFramework::Behaviour& behaviour) {
    const int player = DevilLocal::CurrentPlayer();
    if (!DevilLocal::IsPlayer(player)) {
        // Without this, GetEventResult would still give the outcome of an earlier menu after a
        // call that started nothing.
        eventResult = 0;
        return false;
    }
    return DevilLocal::Start(behaviour, Game::GameBehaviour::MakeCo<CoDevilEvent>(player));
}

// Event 0 must branch off before the table is used, because entry 0 there ends at once instead of
// running the Land Warp. The other numbers index the table directly, so kEventCount must not
// exceed its ten entries.
bool Devil::RunEvent(QXFramework::Behaviour& behaviour, int k) {
    if (k == 0) return DevilEvent00(behaviour);
    if (k < 1 || k >= DevilRules::kEventCount) return false;
    return DevilLocal::Start(behaviour, DevilSteps::events[static_cast<std::size_t>(k)]());
}

bool Devil::DevilEvent00(QXFramework::Behaviour& behaviour) {
    const int player = DevilLocal::CurrentPlayer();
    if (!DevilLocal::IsPlayer(player)) return false;
    return DevilLocal::Start(behaviour, Game::GameBehaviour::MakeCo<CoDevilEvent00>(player));
}

bool Devil::DevilEventBox(QXFramework::Behaviour& behaviour) {
    return DevilLocal::Start(behaviour, DevilSteps::eventBox());
}

bool Devil::DevilEventShop(QXFramework::Behaviour& behaviour) {
    return DevilLocal::Start(behaviour, DevilSteps::eventShop());
}

// The row number is the event number, so the cursor needs no translation. The points decide only
// the colour; an event that is too dear keeps its row.
void Devil::SetEventMenu(QXFramework::Behaviour&, int points) {
    menuItems.clear();
    for (int k = 0; k < DevilRules::kEventCount; ++k)
        menuItems.emplace_back(GetText(DevilLocal::kEventTexts + k), std::vector<QXFramework::String_Arg>{},
                               DevilRules::EventColour(k, points));
    if (auto window = QXFramework::Behaviour::GetSelectWindow(DevilLocal::kEventSlot)) window->SetItems(menuItems);
}

// Each row is the same text with the continent's name as its argument: continent 2 takes its name
// from text 819. The row number is not the continent number, because closed and excluded
// continents have no row.
void Devil::SetWarpMenu(QXFramework::Behaviour&, int excluded) {
    menuItems.clear();
    const int open = DevilRules::OpenContinents(World().turn.story);
    for (const int c : DevilRules::WarpList(open, excluded))
        menuItems.emplace_back(GetText(DevilLocal::kWarpRow),
                               std::vector<QXFramework::String_Arg>{
                                   QXFramework::String_Arg(GetText(DevilLocal::kContinentNames + c))},
                               0);
    if (auto window = QXFramework::Behaviour::GetSelectWindow(DevilLocal::kWarpSlot)) window->SetItems(menuItems);
}

void Devil::InstallDrawHook(QXFramework::Behaviour& behaviour, const Ptr& owner) {
    // The lambda holds a plain pointer to this object, so the hook may run only while the
    // singleton exists.
    behaviour.SetDrawHooks([this](Ptr hooked) { DrawHook(hooked); }, Game::Makers::fieldFrameUpdate(), owner);
}

void Devil::RestoreBoardHooks(QXFramework::Behaviour& behaviour, const Ptr& owner) {
    behaviour.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), owner);
}

void Devil::DrawHook(const Ptr& behaviour) {
    if (!behaviour) return;
    switch (effectMode) {
    case kAura:
        DrawAura(*behaviour);
        break;
    case kWarpHighlight:
        DrawWarpHighlight(*behaviour);
        break;
    default:
        break;
    }
}

// Each kind of particle has a one in eight chance per pass to appear, and none is added while its
// ten ids are all in use. Still ones start at x -40 to 39 and y -8 to 7.
void Devil::DrawAura(QXFramework::Behaviour& behaviour) {
    // Decoration only: the C library's generator, never CRandom.
    if (std::rand() % 8 == 0) {
        const int id = DevilLocal::FreeParticle(behaviour, DevilLocal::kFirstStill);
        if (id >= 0) {
            const int y = std::rand() % 16 - 8;
            const int x = std::rand() % 80 - 40;
            behaviour.CreateSpriteObjectAt(id, SceneAnimeBase, 3, x, y, 257);
        }
    }
    if (std::rand() % 8 == 0) {
        const int id = DevilLocal::FreeParticle(behaviour, DevilLocal::kFirstRising);
        if (id >= 0) behaviour.CreateSpriteObjectAt(id, SceneAnimeBase, 2, std::rand() % 80 - 40, -8, 273);
    }
    for (int id = DevilLocal::kFirstRising; id < DevilLocal::kFirstRising + DevilLocal::kParticles; ++id) {
        const auto object = behaviour.GetObject(id);
        auto* position = dynamic_cast<QXFramework::Position*>(object.get());
        // Ids that have no object yet, or whose object has no position, are passed over.
        if (!position) continue;
        position->Move(0, -DevilLocal::kRiseStep);
        // A particle that starts at -8 and moves 4 per pass is hidden after 31 moves, at -132, the
        // first value below -130.
        if (position->GetY() < DevilLocal::kRiseTop) object->SetVisible(0);
    }
}

void Devil::DrawWarpHighlight(QXFramework::Behaviour& behaviour) {
    const int cursor = Game::GameBehaviour::GetSelCursor(menuSlot);
    // Repainting is needed only when the cursor has moved; on other passes the overlay stays as it
    // is.
    if (cursor == lastShownCursor) return;
    const int open = DevilRules::OpenContinents(World().turn.story);
    const int player = DevilLocal::CurrentPlayer();
    // The continent the player stands on is needed to turn the cursor's row into a continent.
    // Therefore the menu must have been built with that same continent excluded.
    const int current = DevilLocal::IsPlayer(player) ? GetPlayerParam(player).ct : -1;
    overlayColours = Game::WarpOverlay::PaletteWords(Game::WarpOverlay::ListedContinent(open, current, cursor));
    // The overlay belongs to the scene that runs the warp, which need not be the hook's owner.
    const Ptr scene = warpScene.lock();
    // If the warp's scene is unset or already gone, the weak pointer locks to null and the
    // behaviour that runs the hook is painted instead.
    Game::WarpOverlay::Paint(scene ? *scene : behaviour, kWarpOverlayObject, open, current, cursor, lastShownCursor);
}

} // namespace GameWork
