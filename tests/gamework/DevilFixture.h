// The fixture of the devil tests: the board mode in the test process with a fixture record, a board
// scene over the main board that runs one of the devil's sequences for the current player, and the
// person at the keyboard who reads messages on, presses the planned keys at each list wait and
// gives the planned answers to the yes/no questions. The run notes the messages, the effect files
// read, the sprite-animation list and the generator around the sequence.
#pragma once

#include "gamework/FieldItemFixture.h"

#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/script/CoCommandKeyWait.h"
#include "gamework/devil/Devil.h"
#include "gamework/item/CoLoadEffectSets.h"
#include "random/CRandom.h"
#include "support/MessageRecorder.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace DevilSupport {

using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kUp = 0x1, kDown = FieldItemSupport::kDown, kDecide = FieldItemSupport::kDecide,
                        kCancel = FieldItemSupport::kCancel;

// The person: reads every message on; at every list wait, once its window stood for a while,
// presses the next planned key (one a frame, released in between); at a yes/no question moves to
// the planned answer (0 yes, 1 no) and decides.
struct Person {
    std::shared_ptr<BoardScene> scene;
    std::deque<std::uint32_t> keys;
    std::deque<int> answers;
    int listWaits = 0;
    int settle = 0;
    bool pressedLast = false, answering = false;
    std::shared_ptr<Behaviour::Co> lastWait;

    void Press(std::uint32_t button) {
        Gamepad::Words& w = GamepadInstance().Slot(FieldItemSupport::kKeyboard);
        w.hold = w.trigger = w.repeat = button;
        pressedLast = button != 0;
    }
    void Frame() {
        GamepadInstance().Slot(FieldItemSupport::kKeyboard) = Gamepad::Words{};
        if (std::exchange(pressedLast, false)) return;
        const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
        if (message && message->GetQuestion() && message->GetQuestion()->GetChoice().active) {
            if (answers.empty()) return;
            answering = message->GetQuestion()->GetChoice().GetCursor() == answers.front();
            Press(answering ? kDecide : kDown);
            return;
        }
        if (answering && (!message || message->GetState() != Window::CWindowMessage::Busy)) {
            answering = false;
            answers.pop_front();
        }
        if (message && message->GetTextObject() && (message->GetTextObject()->NextIsKeyWait() || message->showMark)) {
            Press(kDecide);
            return;
        }
        if (!scene || scene->GetCoroutines().Empty()) return;
        const auto top = scene->GetCoroutines().Top();
        if (!std::dynamic_pointer_cast<Game::CoCommandKeyWait>(top)) return;
        if (top != lastWait) {
            ++listWaits;
            settle = 20;
        }
        lastWait = top;
        if (settle > 0 && --settle > 0) return;
        if (keys.empty()) return;
        Press(keys.front());
        keys.pop_front();
    }
};

// What one run showed and left.
struct SceneRun {
    std::vector<Game::ShownMessage> messages;
    std::vector<std::string> reads;
    std::size_t listBefore = 0, listAfter = 0, largestList = 0;
    // The entries of the scene's BG list at the end.
    std::size_t bgsAfter = 0;
    CRandom::State before{}, after{};
    int frames = 0;
    bool hook0EmptyAfter = false;

    std::vector<int> TextIds() const {
        std::vector<int> ids;
        for (const auto& m : messages) ids.push_back(m.textId);
        return ids;
    }
    // The generator draws the run made.
    int Draws() const { return after.counter - before.counter; }
};

class Fixture : public BoardModeTest {
protected:
    // Runs start on a board scene over map 0 once the board has settled, until the scene's stack
    // is empty again; each is called before every frame meanwhile.
    SceneRun RunOnBoard(const std::function<void(BoardScene&)>& start, const std::function<void(BoardScene&)>& each = {},
                   int budget = 6000) {
        SceneRun run;
        TestSupport::MessageRecorder recorder;
        std::mutex readsLock;
        Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope reads(
            GameWork::readEffectFile, [&run, &readsLock, read = reader](const std::string& path) {
                {
                    std::lock_guard<std::mutex> lock(readsLock);
                    run.reads.push_back(path);
                }
                return read(path);
            });
        bool started = false;
        auto scene = BoardScene::Steps({
            [&](BoardScene& s) {
                s.ReadMap(0);
                s.SetDrawHooks(nullptr, Game::Makers::fieldFrameUpdate(), s.shared_from_this());
                run.listBefore = s.GetSpriteAnimes().size();
                if (setUp) setUp(s);
            },
            [&](BoardScene& s) {
                CRandom::GetInstance()->GetState(run.before);
                start(s);
                started = true;
            },
        });
        person.scene = scene;
        GameHarness::beforeFrame = [&] {
            person.Frame();
            if (!started || scene->Finished()) return;
            run.largestList = std::max(run.largestList, scene->GetSpriteAnimes().size());
            if (each) each(*scene);
            ++run.frames;
        };
        if (Enter(scene) == nullptr) {
            ADD_FAILURE() << "the board did not start";
            return run;
        }
        TestSupport::FrameWatchdog(&recorder).RunUntil([&] { return scene->Finished(); }, budget, "the devil's scene");
        GameHarness::beforeFrame = nullptr;
        CRandom::GetInstance()->GetState(run.after);
        run.listAfter = scene->GetSpriteAnimes().size();
        run.bgsAfter = scene->GetBGs().size();
        run.hook0EmptyAfter = !Behaviour::DrawHook0.function;
        run.messages = recorder.messages;
        LeaveBoard();
        return run;
    }

    Person person;
    std::function<void(BoardScene&)> setUp;
    std::function<QX2D::ResourceBytes(const std::string&)> reader = GameWork::readEffectFile.Get();
};

} // namespace DevilSupport
