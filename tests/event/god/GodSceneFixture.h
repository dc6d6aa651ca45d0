// The god and goddess scenes on the board in the test process: small scene files served through
// the scenes' file reader, a scripted event on the goddess base (and so on the god's) whose script
// is a list of steps, and a fixture that adds the event to the board's Main as the event manager
// does and runs frames until its script has ended.
#pragma once

#include "event/god/Event_G2.h"
#include "event/god/GodAppearance.h"
#include "event/god/GodFiles.h"
#include "foundation/records/WorldRecord.h"
#include "game/BoardModeFixture.h"
#include "framework/display/S2DObject.h"

#include "datagen/CellBackgroundWriter.h"
#include "datagen/SpriteAnimeWriter.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace GodTest {

using DataGen::Bytes;

// A sheet whose sequence s shows the frames of frames[s] (each a list of parts, one sprite each);
// every frame lasts `time` steps. The picture is 16 x 8: part 0 the left half, part 1 the right.
struct SheetPlan {
    std::map<std::uint32_t, std::vector<std::vector<std::uint32_t>>> frames;
    std::uint32_t time = 2;
    bool palette = false;
    // Part colours (palette 0xFFFFFFFF: none) of parts 0 and 1; none written when empty.
    std::vector<DataGen::PartColour> partsColor;
    // Sprite x offsets of the sprites of a frame, by sequence.
    std::map<std::uint32_t, std::vector<std::int32_t>> spriteX;
};

inline Bytes WriteSheet(const SheetPlan& plan) {
    DataGen::SpriteAnimeFile f;
    Bytes pixels;
    if (plan.palette) {
        pixels.assign(16 * 8, 12); // palette index 12: a halo entry
        f.image = DataGen::ImageDescriptor(DataGen::kIndex8, 16, 8, pixels);
        std::vector<std::uint32_t> colours(256);
        for (std::uint32_t i = 0; i < 256; ++i)
            colours[i] = 0x80000000u | (i * 0x010203u & 0xFFFFFFu);
        f.palettes.push_back(colours);
    } else {
        pixels.assign(16 * 8 * 4, 0xFF);
        f.image = DataGen::ImageDescriptor(DataGen::kRgba8, 16, 8, pixels);
    }
    f.parts = {{0, 0, 8, 8, 0, 0, 0.5f, 1}, {8, 0, 8, 8, 0.5f, 0, 1, 1}};
    f.partsColor = plan.partsColor;
    for (const auto& [sequence, frames] : plan.frames)
        for (const auto& parts : frames) {
            std::vector<std::uint32_t> group;
            const auto xs = plan.spriteX.find(sequence);
            for (std::size_t k = 0; k < parts.size(); ++k) {
                const std::int32_t x = xs != plan.spriteX.end() && k < xs->second.size() ? xs->second[k] : -4;
                group.push_back(std::uint32_t(f.sprites.size()));
                f.sprites.push_back({parts[k], 0, -1, x, -4});
            }
            f.frames.push_back({std::uint32_t(f.groups.size()), plan.time, sequence});
            f.groups.push_back(group);
        }
    return f.Write();
}

inline Bytes WriteBackground() {
    Bytes pixels(8 * 8 * 4, 0x40);
    return DataGen::CellBackground(DataGen::ImageDescriptor(DataGen::kRgba8, 8, 8, pixels), 1, 8, 4, 2,
                                   DataGen::kScreenScale, [](int, int) { return 0; });
}

// The god's sheet: rays 0, figure 2, faces 3 and 5-8 (played once), the speaking part 4 (two
// frames, looped by the scene), sparkles 12 and 13.
inline SheetPlan GodSheet() {
    SheetPlan plan;
    for (std::uint32_t s : {0u, 2u, 3u, 5u, 6u, 7u, 8u, 12u, 13u})
        plan.frames[s] = {{0}};
    plan.frames[4] = {{0}, {1}};
    return plan;
}

// The goddess's sheet: figure 0, sequence 1 of four frames (in each a sprite of part 0 without a
// part colour and one of part 1 with one), face 2, speaking parts 3 and 4, the frame behind her 5
// (frame 0: eight sprites at x 0-7), particles 6.
inline SheetPlan GoddessSheet(bool palette) {
    SheetPlan plan;
    plan.palette = palette;
    plan.frames[0] = {{0}};
    plan.frames[1] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}};
    plan.frames[2] = {{0}, {1}};
    plan.frames[3] = {{0}, {1}};
    plan.frames[4] = {{1}, {0}};
    plan.frames[5] = {{0, 0, 0, 0, 0, 0, 0, 0, 1}};
    plan.spriteX[5] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    plan.frames[6] = {{0}};
    plan.partsColor = {{0xFFFFFFFFu, 0}, {0, 0}};
    return plan;
}

// Serves the scene files by name (an "H_" variant too); a name not listed reads as missing.
class SceneFiles {
public:
    explicit SceneFiles(bool palettedGoddess = true)
        : m_files{{"EVGOD_00.spranm", WriteSheet(GodSheet())},
                  {"EVGOD_00.mpd", WriteBackground()},
                  {"EVGODES_00.spranm", WriteSheet(GoddessSheet(palettedGoddess))},
                  {"EVGODES_00.mpd", WriteBackground()}},
          m_scope(Event::readGodFile, [this](const std::string& path) {
              reads.push_back(path);
              std::string name = path.substr(path.rfind('/') + 1);
              if (name.rfind("H_", 0) == 0) name = name.substr(2);
              const auto it = m_files.find(name);
              if (it == m_files.end()) return QX2D::ResourceBytes{};
              return QX2D::ResourceBytes{nullptr, it->second.data(), it->second.size()};
          }) {}

    std::vector<std::string> reads;

private:
    std::map<std::string, Bytes> m_files;
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope m_scope;
};

// An event on the goddess base whose script runs its steps one a pass, each after what the one
// before started has ended; the protected starters are open to the steps.
class ScriptedGod : public Event::Event_G2 {
public:
    using Step = std::function<void(ScriptedGod&)>;

    static std::shared_ptr<ScriptedGod> Make(std::vector<Step> steps) {
        return QXFramework::Behaviour::Create<ScriptedGod>(std::move(steps));
    }

    bool operator()(QXFramework::Behaviour::Ptr) override {
        ++passes;
        if (m_next < m_steps.size()) {
            stepPass.push_back(passes);
            m_steps[m_next++](*this);
            return true;
        }
        m_resume = kFinished;
        return false;
    }

    using Event_G1::GodIN;
    using Event_G1::StartGodIN;
    using Event_G2::GodesIN;
    using Event_G2::StartGodesIN;

    // The sprite of a scene id, or null.
    QXFramework::S2DObject* Sprite(int id) const {
        return dynamic_cast<QXFramework::S2DObject*>(GetObject(id).get());
    }

    int passes = 0;
    // The pass in which each step ran.
    std::vector<int> stepPass;

protected:
    explicit ScriptedGod(std::vector<Step> steps) : Event_G2(16), m_steps(std::move(steps)) {}

private:
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
};

// A step that waits n passes.
inline ScriptedGod::Step WaitPasses(int n) {
    return [n](ScriptedGod& god) {
        struct Wait : QXFramework::Behaviour::Co {
            int left;
            explicit Wait(int frames) : left(frames) {}
            bool operator()(QXFramework::Behaviour::Ptr) override { return left-- > 0; }
        };
        god.StartCo(std::make_shared<Wait>(n));
    };
}

class GodScene : public BoardModeTest {
protected:
    void SetUp() override {
        UseRecord(TestSupport::BoardRecord().Computer().Computer().Seed(7));
        Event::Appearance = Event::GodAppearance{};
    }

    // Adds the event to the board's Main as the manager does, starts it and runs frames until its
    // script has ended (each runs before every frame); then takes it out of Main again.
    void Run(const std::shared_ptr<ScriptedGod>& event, const std::function<void()>& each = {},
             int budget = 1500) {
        auto scene = TestSupport::BoardScene::Idle();
        ASSERT_NE(Enter(scene), nullptr);
        QXFramework::Main& main = Game::GameMain::Current()->GetMain();
        main.AddBehaviour(event);
        event->HoldInputFlag();
        event->Start();
        GameHarness::beforeFrame = [&] {
            if (each) each();
        };
        TestSupport::FrameWatchdog().RunUntil(
            [&] { return event->GetResumePoint() == QXFramework::Behaviour::Co::kFinished; }, budget,
            "the god's event");
        GameHarness::beforeFrame = nullptr;
        main.RemoveBehaviour(event);
        GameHarness::Frame();
    }
};

} // namespace GodTest
