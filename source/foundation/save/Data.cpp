/*
 * Carries a whole game between the live state and the flat record that is serialized. Saving
 * copies the state into the record; loading should run Validate first and then ToGameWork, which
 * uses the loaded counts without checking them again. The source of a load decides how much is
 * adapted: files and images get the fix-ups for a move to another machine, while a snapshot also
 * restores the random generator. Unset values are -1 in the world and 0xFFFFFFFF in the record,
 * and the casts between them keep that meaning.
 */
#include "foundation/save/Data.h"

#include "foundation/core/Service.h"
#include "foundation/input/IBoardInput.h"
#include "foundation/records/GameState.h"
#include "foundation/records/IGameTables.h"
#include "random/CRandom.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace SaveData {

namespace DataLocal {

bool AllZero(const unsigned char (&bytes)[16]) {
    return std::all_of(std::begin(bytes), std::end(bytes), [](unsigned char b) { return b == 0; });
}

// An older 32-bit id moves into the first four bytes of its 16-byte successor.
void WidenId(std::uint32_t id, unsigned char (&bytes)[16]) {
    // Acts only when there is an old id and no new one, so a full 16-byte id is never overwritten.
    // On a little-endian machine 0x12345678 becomes the bytes 78 56 34 12, followed by twelve
    // zeros.
    if (id != 0 && AllZero(bytes)) std::memcpy(bytes, &id, sizeof id);
}

// The unsigned form of -1, meaning no value; Validate accepts it for the level as well as for the
// autosave slot.
constexpr unsigned int kNoSlot = 0xFFFFFFFF;
constexpr unsigned int kLastSlot = 60;

// Sizes the save format fixes, which the copies between the record and the world rely on.
using GameWork::WorldRecord;
// The arrays are moved with memcpy, so a size that changes on one side only must stop the build
// instead of shifting or truncating data.
static_assert(sizeof(int) == 4 && sizeof(unsigned int) == 4);
static_assert(sizeof(Data::graph) == 4 * 25 * 4 && sizeof(Data::graph) == sizeof(WorldRecord::graph));
static_assert(sizeof(Data::u_trs) == 2 * 100 * 4 &&
              sizeof(Data::u_trs) == sizeof(WorldRecord::unionTreasures));
static_assert(sizeof(Data::uuid) == 16 && sizeof(Data::uuid) == sizeof(WorldRecord::uuid));
static_assert(sizeof(Data::nTId) == 16 && sizeof(Data::nTId) == sizeof(WorldRecord::nTId));
static_assert(sizeof(Data::nHId) == 16 && sizeof(Data::nHId) == sizeof(WorldRecord::nHId));
static_assert(sizeof(Data::randomSeed) == sizeof(CRandom::State));
// The loops over pl use a literal 4.
static_assert(std::extent_v<decltype(Data::pl)> == 4);

} // namespace DataLocal

// Each name is given as a string apart from the member, so renaming a member leaves the name used
// for saving unchanged.
void Data::Register() {
    AddElement("version", version);
    AddElement("playerNumber", playerNumber);
    AddElement("pl", pl);
    AddElement("en", en);
    AddElement("vl", vl);
    AddElement("bk", bk);
    AddElement("pln", pln);
    AddElement("tn", tn);
    AddElement("trap", trap);
    AddElement("rock", rock);
    AddElement("graph", graph);
    AddElement("u_trs", u_trs);
    AddElement("freefl", freefl);
    AddElement("ability", ability);
    AddElement("randomSeed", randomSeed);
    AddElement("gamemode", gamemode);
    AddElement("gamelevel", gamelevel);
    AddElement("autosave", autosave);
    AddElement("uuid", uuid);
    AddElement("naid", naid);
    AddElement("ntid", ntid);
    AddElement("nTId", nTId);
    AddElement("nhid", nhid);
    AddElement("nHId", nHId);
}

void Data::FromGameWork() {
    FromGameWork(GameWork::CurrentState());
}

void Data::FromGameWork(const GameWork::GameState& state) {
    using namespace GameWork;
    const WorldRecord& world = state.world;
    const auto& players = state.players;
    version = CurrentVersion;
    // The record has four player places. With 2 players, places 2 and 3 are reset to defaults
    // below, so nothing from an earlier fill remains.
    playerNumber = int(std::min<std::size_t>(players.size(), 4));
    for (int i = 0; i < 4; ++i)
        pl[i].m_param = i < playerNumber ? players[std::size_t(i)].m_param : PlayerParam{};

    // While a shared-input phase of the running game borrows the acting player's control, the save
    // keeps the real one.
    int owner = -1;
    unsigned int com = 0;
    // The override belongs to the running game's input, so it is applied only when state is that
    // very object and not some other state.
    if (&state == &CurrentState() && Utility::Service<IBoardInput>::Get().SharedInputOverride(owner, com) &&
        com > 0) {
        // A negative owner means the current player: owner -1 with currentPlayer 2 and com 1
        // stores 1 in pl[2].
        if (owner < 0) owner = world.currentPlayer;
        if (owner >= 0 && owner < playerNumber) pl[owner].m_param.com = com;
    }

    for (int i = 0; i < WorldRecord::kEnemyCount; ++i)
        en[i] = world.enemies[i];
    std::copy(std::begin(world.villages), std::end(world.villages), vl);
    std::copy(std::begin(world.banks), std::end(world.banks), bk);
    pln = world.currentPlayer;
    tn = world.turn;
    std::copy(std::begin(world.traps), std::end(world.traps), trap);
    std::copy(std::begin(world.rocks), std::end(world.rocks), rock);
    std::memcpy(graph, world.graph, sizeof graph);
    std::memcpy(u_trs, world.unionTreasures, sizeof u_trs);
    freefl = world.freeWork[WorldRecord::kFreeFlagNow];
    ability = world.ability;
    // Stays zero when the state has no generator.
    randomSeed[0] = randomSeed[1] = 0;
    if (state.random) {
        CRandom::State random{};
        state.random->GetState(random);
        std::memcpy(randomSeed, &random, sizeof randomSeed);
    }
    gamemode = unsigned(world.gameMode);
    gamelevel = unsigned(world.gameLevel);
    autosave = unsigned(world.autosave);
    std::memcpy(uuid, world.uuid, sizeof uuid);
    naid = 0;
    std::memcpy(nTId, world.nTId, sizeof nTId);
    // With the 32-bit id written as 0, a load has nothing to widen and takes nHId as it is.
    nhid = 0;
    std::memcpy(nHId, world.nHId, sizeof nHId);
}

// Stops at the first bad value and describes it in problem, which is left alone on success.
bool Data::Validate(std::string& problem) const {
    const auto fail = [&](std::string what) {
        problem = std::move(what);
        return false;
    };
    // Must come first: the checks below, and the loop in ToGameWork, index pl up to this count.
    if (playerNumber < 1 || playerNumber > 4) return fail("playerNumber " + std::to_string(playerNumber));
    if (pln < 0 || pln >= playerNumber) return fail("pln " + std::to_string(pln));
    for (int i = 0; i < playerNumber; ++i) {
        const GameWork::PlayerParam& pp = pl[i].m_param;
        if (pp.no < 0 || pp.no > 15) return fail("pl " + std::to_string(i) + " no " + std::to_string(pp.no));
        if (pp.pad_slot < -1 || pp.pad_slot > 8)
            return fail("pl " + std::to_string(i) + " pad_slot " + std::to_string(pp.pad_slot));
        // union_t selects one of the two rows of the shared treasure table.
        if (pp.union_t > 1) return fail("pl " + std::to_string(i) + " union_t " + std::to_string(pp.union_t));
    }
    for (int i = 0; i < GameWork::WorldRecord::kVillageCount; ++i) {
        // Owners 0-3 are the players, 4 nobody, 5 the monsters and 6 Raruzez.
        if (vl[i].owner > 6 || vl[i].continent >= unsigned(GameWork::WorldRecord::kBankCount))
            return fail("vl " + std::to_string(i));
    }
    if (tn.map_size < 0 || tn.map_size > 2) return fail("tn map_size " + std::to_string(tn.map_size));
    // Level 0-2 or unset; the autosave slot below is likewise 0-60 or unset.
    if (gamelevel != DataLocal::kNoSlot && gamelevel > 2)
        return fail("gamelevel " + std::to_string(gamelevel));
    if (autosave != DataLocal::kNoSlot && autosave > DataLocal::kLastSlot)
        return fail("autosave " + std::to_string(autosave));
    return true;
}

void Data::ToGameWork() {
    ToGameWork(GameWork::CurrentState(), GameTextSource::File);
}

void Data::ToGameWork(GameWork::GameState& state, GameTextSource source) {
    using namespace GameWork;
    // True for a file and for an image, false only for a snapshot.
    const bool moved = source != GameTextSource::Snapshot;
    WorldRecord& world = state.world;
    std::vector<Player> players;
    players.reserve(4);
    for (int i = 0; i < playerNumber; ++i) {
        PlayerParam pp = pl[i].m_param;
        if (moved) {
            DataLocal::WidenId(std::uint32_t(pp.netTerminalId), pp.rfcTerminalId);
            // A human player without a pad plays on as a computer player.
            if (pp.com == 0 && pp.pad_slot < 0) pp.com = 1;
        }
        players.emplace_back().AssignParam(pp);
    }
    // The new list replaces the old one whole, so references to the previous players are invalid
    // from here on.
    state.players = std::move(players);

    for (int i = 0; i < WorldRecord::kEnemyCount; ++i) {
        // Only the parameter block is replaced; the Enemy object in the world stays in place.
        EnemyParam& enemy = world.enemies[i].m_param;
        enemy = en[i].m_param;
        // Monster names follow the language of the machine that loads.
        if (moved && !enemy.p.name.empty()) {
            // A transformed monster is named after its original type: type 12 with orgType 5 looks
            // up row 5. An empty result keeps the saved name.
            const unsigned int row = enemy.p.bt_stat.transform ? enemy.p.bt_stat.orgType : enemy.p.type;
            std::string name = Utility::Service<IGameTables>::Get().MonsterName(row);
            if (!name.empty()) enemy.p.name = std::move(name);
        }
    }
    std::copy(std::begin(vl), std::end(vl), world.villages);
    std::copy(std::begin(bk), std::end(bk), world.banks);
    world.currentPlayer = pln;
    world.turn = tn;
    std::copy(std::begin(trap), std::end(trap), world.traps);
    std::copy(std::begin(rock), std::end(rock), world.rocks);
    std::memcpy(world.graph, graph, sizeof graph);
    std::memcpy(world.unionTreasures, u_trs, sizeof u_trs);
    // The flag goes back where it was saved from: the current turn's.
    world.freeWork[WorldRecord::kFreeFlagNow] = freefl;
    world.ability = ability;
    world.gameMode = int(gamemode);
    world.gameLevel = int(gamelevel);
    world.autosave = int(autosave);
    // Widening works on local copies, so the record itself is not changed by being applied.
    unsigned char terminal[16];
    unsigned char second[16];
    std::memcpy(terminal, nTId, sizeof terminal);
    std::memcpy(second, nHId, sizeof second);
    DataLocal::WidenId(ntid, terminal);
    DataLocal::WidenId(nhid, second);
    std::memcpy(world.uuid, uuid, sizeof uuid);
    std::memcpy(world.nTId, terminal, sizeof terminal);
    std::memcpy(world.nHId, second, sizeof second);
    world.naid = 0;
    world.ntid = 0;
    world.nhid = 0;
    // After a file or an image the generator simply runs on from where it is. For a snapshot a
    // missing one is created first; its seed 0 does not matter, as SetState follows at once.
    if (!moved) {
        CRandom::State random{};
        std::memcpy(&random, randomSeed, sizeof random);
        if (!state.random) state.random = std::make_shared<CRandom>(0);
        state.random->SetState(random);
    }
}

} // namespace SaveData
