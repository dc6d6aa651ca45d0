// The turn-start checks of the command menu on fixture records: a board scene runs the turn set-up
// and the real command menu as the turn cycle does, and the check under test is measured where the
// menu starts it: the random generator is rigged for its draws when it starts and the draws it took
// are counted when it ends. The roulette rolls 0 and the walk ends at once; a computer player's
// thinking chooses Move; every message shown is recorded.
#pragma once

#include "game/BoardModeFixture.h"
#include "game/RollsZero.h"

#include "foundation/records/WorldRecord.h"
#include "game/menu/CoPlPlay.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MenuWords.h"
#include "game/script/GameBehaviour.h"
#include "game/standins/CoMenuStep.h"
#include "game/turn/CoInitTurn.h"
#include "game/turn/TurnSteps.h"
#include "game/turn/TurnWords.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TurnChecksFixture {

using TestSupport::BoardRecord;
using TestSupport::BoardScene;
using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

constexpr std::uint32_t kDecide = 0x10;
constexpr int kKeyboard = 4;

// A draw the rigged generator is to give: the value modulo mod is residue.
struct Drawn {
    unsigned mod;
    unsigned residue;
};

// A generator state whose next draws (CRandom::Rand) give the wanted residues, in order. The low
// bits of successive draws hang together for small states, so whole 32-bit states and counters are
// tried, from a fixed sequence.
inline CRandom::State Rigged(const std::vector<Drawn>& draws) {
    std::uint64_t trial = 88172645463325252ull;
    for (int k = 0; k < 50000000; ++k) {
        trial ^= trial << 13;
        trial ^= trial >> 7;
        trial ^= trial << 17;
        const CRandom::State state{std::int32_t(std::uint32_t(trial)),
                                   std::int32_t(std::uint32_t(trial >> 32))};
        CRandom probe(0);
        probe.SetState(state);
        bool all = true;
        for (const Drawn& d : draws) {
            const std::uint32_t value = (probe.Step() % 0xFFFFFFFEu) >> 1;
            if (value % d.mod != d.residue) {
                all = false;
                break;
            }
        }
        if (all) return state;
    }
    ADD_FAILURE() << "no generator state gives the " << draws.size() << " wanted draws";
    return {1, 8};
}

inline std::int32_t DrawCounter() {
    CRandom::State state{};
    CRandom::GetInstance()->GetState(state);
    return state.counter;
}

// Runs a check above itself and calls before as it starts and after as it has ended.
class CoMeasured : public QXFramework::Behaviour::Co {
public:
    CoMeasured(CoPtr inner, std::function<void()> before, std::function<void()> after)
        : m_inner(std::move(inner)), m_before(std::move(before)), m_after(std::move(after)) {}
    bool operator()(QXFramework::Behaviour::Ptr self) override {
        if (m_resume == kStart) {
            m_before();
            m_resume = 1;
            self->GetCoroutines().Start(m_inner);
            return true;
        }
        m_after();
        m_resume = kFinished;
        return false;
    }

private:
    CoPtr m_inner;
    std::function<void()> m_before;
    std::function<void()> m_after;
};

inline CoPtr Ends(std::function<void()> leave = {}) {
    return Game::GameBehaviour::MakeCo<Game::CoMenuStep>(std::move(leave));
}

class TurnChecksTest : public BoardModeTest {
protected:
    // One turn of the current player through its set-up and command menu, until the menu ends.
    void PlayTurn(int budget = 6000) {
        Game::TurnOutcome = 12345;
        auto scene = BoardScene::Steps({
            [](BoardScene& s) {
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                GameWork::PlayerParam& acting = GameWork::GetPlayerParam(GameWork::World().currentPlayer);
                s.StartCo(Game::CoInitTurn::Create(&acting.p, &acting));
            },
            [](BoardScene&) { Game::SelectActingPad(); },
            [](BoardScene& s) {
                GameWork::PlayerParam& acting = GameWork::GetPlayerParam(GameWork::World().currentPlayer);
                s.StartCo(Game::CoPlPlay::Create(&acting.p, &acting));
            },
        });
        this->scene = scene;
        ASSERT_NE(Enter(scene), nullptr);
        TestSupport::FrameWatchdog().RunUntil([&] { return scene->Finished(); }, budget,
                                              "the turn menu to end");
    }

    // The check a maker makes runs with the generator rigged for draws; draws counts what it took.
    template <class M> auto Measure(M& maker, std::vector<Drawn> wanted) {
        return std::make_unique<typename M::Scope>(
            maker, [this, wanted, real = maker.Get()](auto... args) -> CoPtr {
                return Game::GameBehaviour::MakeCo<CoMeasured>(
                    real(args...),
                    [this, wanted] {
                        if (onStart) onStart();
                        CRandom::GetInstance()->SetState(Rigged(wanted));
                        m_firstDraw = DrawCounter();
                        m_sets = scene ? scene->SpriteAnimeCount() : 0;
                        log.messages.clear();
                    },
                    [this] {
                        draws = DrawCounter() - m_firstDraw;
                        setsLeft = int(scene ? scene->SpriteAnimeCount() : 0) - int(m_sets);
                        m_during = log.messages;
                    });
            });
    }
    // Replaces a maker while the test runs.
    template <class M, class F> static auto Watch(M& maker, F function) {
        return std::make_unique<typename M::Scope>(maker, function);
    }

    // The messages the measured check showed.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& m : m_during)
            out.push_back(TestSupport::MessageRecorder::Describe(m));
        return out;
    }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }

    TestSupport::MessageRecorder log;
    std::shared_ptr<BoardScene> scene;
    // Called as the measured check starts.
    std::function<void()> onStart;
    // The draws the measured check took, and the sprite sets it left in the scene's list.
    int draws = -1;
    int setsLeft = 0;
    TurnTest::RollsZeroScope rollsZero;
    // A computer player's thinking chooses Move, and the walk ends at once.
    Game::Maker<CoPtr()>::Scope thinking{Game::MenuSteps::cpuThinking1, [] {
                                             return Ends([] {
                                                 Game::CpuTurnCommand = -1;
                                                 Game::GameBehaviour::SetCpuChoice(0);
                                             });
                                         }};
    Game::Maker<CoPtr(int)>::Scope walk{Game::MenuSteps::plMove, [](int) { return Ends(); }};

private:
    std::int32_t m_firstDraw = 0;
    std::size_t m_sets = 0;
    std::vector<Game::ShownMessage> m_during;
};

} // namespace TurnChecksFixture
