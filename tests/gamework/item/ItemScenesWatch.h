// The fixture of the item scene tests (suite ItemSequenceTest): an item used by player 0 through
// GameWork::Item::EffectItem on a board scene of the running game, on the generated main board,
// watched frame by frame: the sound effects asked for and in which frame, the CRandom draws of each
// frame, the sprite-set list, the effect mode and game-flag bit 0x20, and whatever the test looks
// at before each frame. The person at the keyboard reads the messages on.
#pragma once

#include "gamework/FieldItemFixture.h"

#include "foundation/core/Service.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/script/SoundLog.h"
#include "game/mode/FieldResources.h"
#include "game/mode/GameFlags.h"
#include "game/pieces/CoPlayerObject.h"
#include "gamework/item/Item.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"
#include "support/RandomDraws.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ItemScenesSupport {

// The sound effects asked for, with the frame of the use each was asked in.
struct Sounds : QXFramework::ISoundLog {
    explicit Sounds(const int& frame) : m_frame(frame) {}
    void PlayedSE(int n, bool) override { played.push_back({m_frame, n}); }
    // The frame of the occurrence-th request of n, -1 when it was not asked for so often.
    int FrameOf(int n, int occurrence = 0) const {
        for (const auto& [frame, number] : played)
            if (number == n && occurrence-- == 0) return frame;
        return -1;
    }
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (const auto& entry : played)
            numbers.push_back(entry.second);
        return numbers;
    }
    std::vector<std::pair<int, int>> played;

private:
    const int& m_frame;
};

// The state before a frame of the use.
struct Before {
    CRandom::State random{};
    std::size_t sets = 0;
    int effectMode = 0;
    bool flag20 = false;
};

// What a use showed and left.
struct Watched {
    // Index k: before frame k of the use; frame 0 is the one in which the use was started.
    std::vector<Before> before;
    std::vector<std::pair<int, int>> sounds;
    std::vector<Game::ShownMessage> messages;
    std::size_t setsBefore = 0, setsAfter = 0;
    CRandom::State randomBefore{}, randomAfter{};
    bool flagBefore = false, flagAfter = false;
    int resultWord = -1;
    int result = 0;
    bool ended = false;

    int Frames() const { return int(before.size()); }
    // Draws made in frame k.
    int DrawsIn(int k) const {
        const int next = k + 1 < Frames() ? before[std::size_t(k + 1)].random.counter : randomAfter.counter;
        return next - before[std::size_t(k)].random.counter;
    }
    int Draws() const { return randomAfter.counter - randomBefore.counter; }
    int DrawsBetween(int from, int to) const {
        int n = 0;
        for (int k = from; k < to && k < Frames(); ++k)
            n += DrawsIn(k);
        return n;
    }
    int FrameOf(int n, int occurrence = 0) const {
        for (const auto& [frame, number] : sounds)
            if (number == n && occurrence-- == 0) return frame;
        return -1;
    }
    std::vector<int> SoundNumbers() const {
        std::vector<int> numbers;
        for (const auto& entry : sounds)
            numbers.push_back(entry.second);
        return numbers;
    }
    std::vector<int> TextIds() const {
        std::vector<int> ids;
        for (const auto& m : messages)
            ids.push_back(m.textId);
        return ids;
    }
};

// A sprite object of the scene's behaviour as the tests read it.
inline QXFramework::Object2DBase* Sprite(const QXFramework::Behaviour& scene, int id) {
    return dynamic_cast<QXFramework::Object2DBase*>(scene.GetObject(id).get());
}
inline QXFramework::Position* At(const QXFramework::Behaviour& scene, int id) {
    return dynamic_cast<QXFramework::Position*>(scene.GetObject(id).get());
}
inline bool Shown(const QXFramework::Behaviour& scene, int id) {
    const auto object = scene.GetObject(id);
    return object && object->GetVisible() != 0;
}

} // namespace ItemScenesSupport

namespace ItemScenesA {

class ItemSequenceTest : public FieldItemTest {
protected:
    // Three players: player 0 at the keyboard with 10 of 50 HP and 1000 G, and two computers.
    static TestSupport::BoardRecord Players() {
        TestSupport::BoardRecord r = TestSupport::BoardRecord()
                                         .Human(FieldItemSupport::kKeyboard)
                                         .Computer()
                                         .Computer()
                                         .Story(3)
                                         .Calendar(3, 0);
        for (int i = 0; i < 3; ++i)
            r.Player(i).money = 1000;
        return r;
    }
    static GameWork::PlayerParam& Player(int n) { return GameWork::GetPlayerParam(n); }
    static void Pocket(GameWork::PlayerParam& pp, const std::vector<unsigned>& items) {
        pp.item = {};
        for (std::size_t i = 0; i < items.size(); ++i)
            pp.item[i] = items[i];
        pp.n_item = unsigned(items.size());
        pp.m_item = 8;
    }

    struct Use {
        // The item used; 0: start plays one sequence itself, with the draw hooks the item use
        // installs.
        int id = 0;
        // In the scene just before the use starts (records, generator).
        std::function<void(TestSupport::BoardScene&)> before = {};
        // Before each frame k of the use, with the scene.
        std::function<void(TestSupport::BoardScene&, int k)> watch = {};
        int budget = 3000;
        std::function<void(TestSupport::BoardScene&)> start = {};
    };

    // Player 0 uses use.id (held with a Magic Mirror beside it) from the running game's board.
    ItemScenesSupport::Watched UseItem(const Use& use, const TestSupport::BoardRecord& players = Players()) {
        using ItemScenesSupport::Before;
        ItemScenesSupport::Watched w;
        UseRecord(players);
        GameWork::PlayerParam& user = record->State().players[0].m_param;
        user.p.hp = 10;
        user.p.max_hp = 50;
        if (use.id != 0) Pocket(user, {unsigned(use.id), 20});
        int frame = 0;
        bool started = false;
        ItemScenesSupport::Sounds sounds(frame);
        Utility::Service<QXFramework::ISoundLog>::Scope soundScope(sounds);
        TestSupport::MessageRecorder messages;
        FieldItemSupport::Keyboard keyboard;
        keyboard.listKeys = listKeys;
        auto scene = TestSupport::BoardScene::Steps({
            [&](TestSupport::BoardScene& s) {
                // The board behaviour's eight fixed sets, as the turn cycle has them (the road
                // sprites; the boss sprites in entry 5).
                const Game::FieldResources& resources = Game::GetFieldResources();
                s.AddSpriteAnimes(QXFramework::Behaviour::SpriteAnimeList(resources.roadSprites.begin(),
                                                                          resources.roadSprites.end()));
                s.ReadMap(0);
                // The view on the user's square, as the turn has it.
                s.SetMapPosition(int(user.p.cx), int(user.p.cy));
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                for (int i = 0; i < GameWork::GetPlayerCount(); ++i)
                    Game::PlayerObject(s, i, Game::CoPlayerObject::kOrdinaryPose, 0);
                if (use.before) use.before(s);
                w.setsBefore = s.SpriteAnimeCount();
                w.randomBefore = TestSupport::Random();
                w.flagBefore = (Game::GameFlags & 0x20u) != 0;
                if (use.id != 0) {
                    GameWork::Item::GetInstance().EffectItem(s.shared_from_this(), use.id, &w.result);
                } else {
                    GameWork::Item::GetInstance().effectMode = 0;
                    s.SetDrawHooks(
                        [](QXFramework::Behaviour::Ptr owner) {
                            GameWork::Item::GetInstance().DrawEffect(std::move(owner));
                        },
                        Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                    use.start(s);
                }
                started = true;
            },
        });
        keyboard.scene = scene;
        GameHarness::beforeFrame = [&keyboard] { keyboard.Frame(); };
        if (!Enter(scene)) {
            ADD_FAILURE() << "no board";
            return w;
        }
        w.ended = TestSupport::FrameWatchdog(&messages).RunUntil(
            [&] {
                if (!started) return false;
                if (scene->Finished()) return true;
                ++frame;
                w.before.push_back({TestSupport::Random(), scene->SpriteAnimeCount(),
                                    GameWork::Item::GetInstance().effectMode,
                                    (Game::GameFlags & 0x20u) != 0});
                if (use.watch) use.watch(*scene, frame);
                return false;
            },
            use.budget, "item " + std::to_string(use.id) + " to end");
        GameHarness::beforeFrame = nullptr;
        // Frame 0 is the one the use began in: its state is the one before the use.
        w.before.insert(w.before.begin(), Before{w.randomBefore, w.setsBefore, 0, w.flagBefore});
        w.setsAfter = scene->SpriteAnimeCount();
        w.randomAfter = TestSupport::Random();
        w.flagAfter = (Game::GameFlags & 0x20u) != 0;
        w.resultWord = GameWork::Item::GetResultWord();
        w.sounds = sounds.played;
        w.messages = messages.messages;
        lastScene = scene;
        return w;
    }

    // The scene of the last use, until the board is left.
    std::shared_ptr<TestSupport::BoardScene> lastScene;
};

} // namespace ItemScenesA
