// One board event run on the board mode as the event manager runs it: made by its factory entry,
// added to Main, its input flag held and its script started; then frames until the script has ended,
// and the event is removed. The run notes the game record and the generator before and after, the
// messages shown and the follow-up; a test looks at the event in every frame through a callback.
#pragma once

#include "game/BoardModeFixture.h"

#include "datagen/SpriteAnimeWriter.h"
#include "event/base/EventFactoryTable.h"
#include "foundation/records/GameState.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/window/CWindowMessage.h"
#include "game/map/BoardMap.h"
#include "game/mode/LeaveGame.h"
#include "graphics_core/2d/BG.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "support/MessageRecorder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace EventRunSupport {

using QXFramework::Behaviour;
using TestSupport::BoardRecord;
using TestSupport::BoardScene;

constexpr std::uint32_t kDecide = 0x10;
constexpr int kKeyboard = 4;

// Eight one-frame sequences of a 4 x 4 block: stands in for an event's own sheet, so that its
// sprites exist in a test whatever the data folder holds.
inline std::shared_ptr<QX2D::SpriteAnime> EightSequenceSheet() {
    DataGen::SpriteAnimeFile f;
    DataGen::Bytes pixels;
    for (int i = 0; i < 16; ++i)
        DataGen::Append(pixels, 0xFFFFFFFFu);
    f.image = DataGen::ImageDescriptor(DataGen::kRgba8, 4, 4, pixels);
    f.parts.push_back({0, 0, 4, 4, 0, 0, 1, 1});
    f.sprites.push_back(DataGen::AnimeSprite{0});
    f.groups.push_back({0});
    for (std::uint32_t s = 0; s < 8; ++s)
        f.frames.push_back({0, 8, s});
    const DataGen::Bytes bytes = f.Write();
    return QX2D::SpriteAnime::CreateFromFile(bytes.data(), bytes.size(), "event sheet");
}

// The event's sheet and its two backgrounds replaced by ones that exist.
inline void UseStandInResources(Event::EventBehaviour& event) {
    event.SetSpriteAnime(0, EightSequenceSheet());
    auto bg = QX2D::BG::Create("/Battle/Map/B_20.mpd", false, 0);
    event.EraseBGs(0, 2);
    event.AddBGs({bg, bg});
}

// Stands the piece on a square kind for the scope's life and puts Game::CurrentSquareKind back
// when it ends. A board that ends takes its square with it, so each board the scope's events run
// in stands on the scope's square again (Standing), as its dispatch would.
class SquareKindScope {
public:
    explicit SquareKindScope(std::int32_t kind)
        : m_previous(std::exchange(Game::CurrentSquareKind, kind)),
          m_previousStanding(std::exchange(s_standing, kind)) {}
    ~SquareKindScope() {
        Game::CurrentSquareKind = m_previous;
        s_standing = m_previousStanding;
    }
    SquareKindScope(const SquareKindScope&) = delete;
    SquareKindScope& operator=(const SquareKindScope&) = delete;
    // The square of the innermost scope; -1 outside every scope.
    static std::int32_t Standing() { return s_standing; }

private:
    std::int32_t m_previous;
    std::int32_t m_previousStanding;
    static inline std::int32_t s_standing = -1;
};

// Waits until a condition holds.
class WaitUntil : public Behaviour::Co {
public:
    explicit WaitUntil(std::function<bool()> done) : m_done(std::move(done)) {}
    bool operator()(Behaviour::Ptr) override { return !m_done(); }

private:
    std::function<bool()> m_done;
};

// Where two texts of a game record part first differ, with some context; empty when they are equal.
inline std::string RecordDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return "the records have " + std::to_string(a.size()) + " and " +
                                      std::to_string(b.size()) + " parts";
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        std::size_t at = 0;
        while (at < a[i].size() && at < b[i].size() && a[i][at] == b[i][at])
            ++at;
        const std::size_t from = at > 80 ? at - 80 : 0;
        return "part " + std::to_string(i) + " at " + std::to_string(at) + ": ..." + a[i].substr(from, 120) +
               "\n  vs ..." + b[i].substr(from, 120);
    }
    return {};
}

// What a run left.
struct EventRun {
    bool finished = false;
    Event::EventNo followUp = 0;
    // Frames from the event's start to the end of its script (the watch's frame number then).
    int frames = 0;
    CRandom::State before{}, after{};
    std::vector<std::string> recordBefore, recordAfter;
    std::vector<Game::ShownMessage> messages;
};

class EventRunTest : public BoardModeTest {
protected:
    using Watch = std::function<void(Event::EventBehaviour&, int frame)>;
    using Prepare = std::function<void(Event::EventBehaviour&)>;

    // Runs event eventNo for the current player; watch is called before every frame from the start
    // until the event leaves Main, linger frames after its script has ended (frame 0 is the first
    // after the start). With keyboard set, the person at the keyboard reads every message that
    // waits for a key on.
    EventRun RunEvent(int eventNo, const Watch& watch = {}, const Prepare& prepare = {}, bool keyboard = false,
                      int linger = 0, int budget = 3000) {
        EventRun run;
        TestSupport::MessageRecorder recorder;
        std::shared_ptr<Event::EventBehaviour> event;
        int frame = -1;
        bool removed = false;
        // The square the test stands the piece on, in the board the event runs in.
        const std::int32_t square =
            SquareKindScope::Standing() >= 0 ? SquareKindScope::Standing() : Game::CurrentSquareKind;
        auto scene = BoardScene::Steps({
            [&, square](BoardScene& s) {
                Game::CurrentSquareKind = square;
                Game::SelectActingPad();
                // The options come from the machine settings the first time they are asked for.
                GameWork::CurrentState().SettledOptions();
                run.recordBefore = GameWork::SaveState(GameWork::CurrentState());
                CRandom::GetInstance()->GetState(run.before);
                event = Event::CreateEvent(eventNo, 0, 0);
                if (!event) return;
                if (prepare) prepare(*event);
                s.GetMain()->AddBehaviour(event);
                event->HoldInputFlag();
                event->Start();
                frame = 0;
                s.StartCo(Game::GameBehaviour::MakeCo<WaitUntil>([&] { return event->GetCoroutines().Empty(); }));
            },
            [&](BoardScene& s) {
                run.finished = true;
                run.frames = frame;
                run.followUp = event->FollowUp();
                CRandom::GetInstance()->GetState(run.after);
                run.recordAfter = GameWork::SaveState(GameWork::CurrentState());
                // The event stays in Main a while, as it does while the manager fades out.
                s.StartCo(Game::GameBehaviour::MakeCo<WaitUntil>([&] { return frame >= run.frames + linger; }));
            },
            [&](BoardScene& s) {
                s.GetMain()->RemoveBehaviour(event);
                // The board's hooks are put back, as the manager does after a run.
                s.SetDrawHooks(nullptr, nullptr, nullptr);
                removed = true;
            },
        });
        bool pressedLast = false;
        GameHarness::beforeFrame = [&] {
            if (keyboard) {
                GamepadInstance().Slot(kKeyboard) = Gamepad::Words{};
                const auto message = Window::ToMessageWindow(QXFramework::Main::GetWindow(0));
                const bool atKeyWait = message && message->GetTextObject() &&
                                       (message->GetTextObject()->NextIsKeyWait() || message->showMark);
                if (atKeyWait && !std::exchange(pressedLast, true))
                    Press(kDecide);
                else
                    pressedLast = false;
            }
            if (frame < 0 || !event || removed) return;
            if (watch) watch(*event, frame);
            ++frame;
        };
        if (Enter(scene) == nullptr) {
            ADD_FAILURE() << "the board did not start";
            return run;
        }
        TestSupport::FrameWatchdog(&recorder).RunUntil([&] { return scene->Finished(); }, budget,
                                                        "the event to end");
        GameHarness::beforeFrame = nullptr;
        run.messages = recorder.messages;
        event.reset();
        LeaveBoard();
        return run;
    }

    // Presses buttons on the keyboard's pad slot in this frame.
    static void Press(std::uint32_t buttons) {
        Gamepad::Words& words = GamepadInstance().Slot(kKeyboard);
        words.hold = words.trigger = words.repeat = buttons;
    }
};

} // namespace EventRunSupport
