#include "foundation/records/GameState.h"

#include "foundation/core/FinalizerList.h"
#include "foundation/save/Data.h"
#include "foundation/save/Md5Digest.h"
#include "foundation/save/WorldWork.h"
#include "foundation/text/GameTexts.h"

#include "random/CRandom.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace GameWork {

namespace GameStateLocal {

std::atomic<GameState*> g_current{nullptr};
std::atomic<bool> g_processRecordsWatched{false};

constexpr std::size_t kGameTextCount = 3;
constexpr std::size_t kWorldWorkText = 3;
constexpr std::size_t kOptionsText = 2;

std::shared_ptr<CRandom>& CurrentRandom() {
    return CurrentState().random;
}

// Every draw of the game and the online exchange go to the current state's generator.
const bool g_randomHolderInstalled = (CRandom::SetInstanceHolder(&CurrentRandom), true);

void ResetProcessRecords() {
    g_processRecordsWatched = false;
    ProcessState().ResetRulesAndOptions();
}

// The shutdown's finalisers set the program's own rules and options back, as they end the other
// objects of a game run, so that a second run in the same process starts from the defaults.
void WatchProcessRecords(const GameState& state) {
    if (&state != &ProcessState() || g_processRecordsWatched.exchange(true)) return;
    RegisterFinalizer(&ResetProcessRecords);
}

// A copy of the state without what each machine of an online game keeps for itself: the options,
// the autosave slot, the machine's account and terminal ids, and each player's pad slot and device.
// The random generator is shared, not copied: the copy is only read.
std::unique_ptr<GameState> SharedPart(const GameState& state) {
    auto shared = std::make_unique<GameState>();
    shared->world = state.world;
    shared->players = state.players;
    shared->rules = state.rules;
    shared->random = state.random;
    WorldRecord& world = shared->world;
    world.autosave = -1;
    world.naid = 0;
    world.ntid = 0;
    std::fill(std::begin(world.nTId), std::end(world.nTId), static_cast<unsigned char>(0));
    for (Player& player : shared->players) {
        player.m_param.pad_slot = -1;
        player.m_param.device = 0;
    }
    return shared;
}

} // namespace GameStateLocal

GameState::GameState() = default;

GameState::~GameState() {
    if (GameStateLocal::g_current.load() == this) {
        // The accessors would reach freed memory from here on.
        std::fprintf(stderr, "GameState destroyed while it is the current state\n");
        std::abort();
    }
}

Est& GameState::SettledOptions() {
    std::lock_guard lock(m_optionsMutex);
    if (!m_optionsSettled) {
        m_optionsSettled = true;
        options.LoadFromSettings();
    }
    return options;
}

bool GameState::OptionsSettled() {
    std::lock_guard lock(m_optionsMutex);
    return m_optionsSettled;
}

void GameState::ResetRulesAndOptions() {
    rules = Pev();
    std::lock_guard lock(m_optionsMutex);
    options = Est();
    m_optionsSettled = false;
}

GameState* GameState::ExchangeCurrent(GameState* state) {
    return GameStateLocal::g_current.exchange(state);
}

GameState& ProcessState() {
    static GameState state;
    return state;
}

GameState& CurrentState() {
    GameState* state = GameStateLocal::g_current.load();
    return state ? *state : ProcessState();
}

Pev& PevInstance() {
    GameState& state = CurrentState();
    GameStateLocal::WatchProcessRecords(state);
    return state.rules;
}

Est& EstInstance() {
    GameState& state = CurrentState();
    GameStateLocal::WatchProcessRecords(state);
    return state.SettledOptions();
}

std::vector<std::string> SaveState(const GameState& state) {
    std::vector<std::string> texts = SaveData::BuildGameTexts(state);
    SaveData::WorldWork work;
    work.FromWorld(state.world);
    texts.push_back(work.Write());
    return texts;
}

bool LoadState(GameState& state, const std::vector<std::string>& texts, std::string* problem) {
    if (texts.size() != GameStateLocal::kGameTextCount + 1) {
        if (problem) *problem = "game state holds " + std::to_string(texts.size()) + " texts, not 4";
        return false;
    }
    // The last text is read first: the game texts change the state only when all of them hold.
    SaveData::WorldWork work;
    Utility::Serializer::Reader in(texts[GameStateLocal::kWorldWorkText]);
    if (!work.Read(in)) {
        if (problem) *problem = "world work text is damaged near byte " + std::to_string(in.Position());
        return false;
    }
    if (!SaveData::ApplyGameTexts(state, texts, SaveData::GameTextSource::Snapshot, problem)) return false;
    work.ToWorld(state.world);
    return true;
}

std::array<std::uint8_t, 16> StateDigest(const GameState& state) {
    const std::vector<std::string> texts = SaveState(*GameStateLocal::SharedPart(state));
    // Each text with its length in front, so that no two lists of texts give the same bytes.
    std::string bytes;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i == GameStateLocal::kOptionsText) continue;
        bytes += std::to_string(texts[i].size());
        bytes += ':';
        bytes += texts[i];
    }
    std::array<std::uint8_t, 16> digest{};
    Md5Digest(digest.data(), bytes.data(), bytes.size());
    return digest;
}

} // namespace GameWork
