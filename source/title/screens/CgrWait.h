// The waiting room of a continued group game, on every machine once the room exists: the game's
// level, its composition and one plate per player of the saved game, each marked ready when its
// machine is in the room. The host starts (asking first when not every machine came back) or
// disbands; a member waits for the host's start, leaves, or sees the group go away. Either may look
// at the game's rules meanwhile.
#pragma once

#include "framework/script/Behaviour.h"
#include "game/script/GameBehaviour.h"
#include "title/screens/PlateSlide.h"
#include "title/setup/GoCoroutine.h"
#include "title/shell/TitleText.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Title {

class TitleGo::CgrWait : public TitleGo::GoCoroutine {
public:
    // Results: 0 start, 1 the group went away, -1 left or disbanded here.
    static constexpr int kStarted = 0, kGroupGone = 1, kLeft = -1;
    static constexpr int kSlideFrames = 15;
    // Slides 0-3 the plates, 4-7 their status windows, 8 the level plate, 9 the composition plate.
    static constexpr int kLevelSlide = 8, kCompositionSlide = 9;
    static constexpr int kLevelWindow = 9, kCompositionWindow = 10, kRulesWindow = 12, kStartWindow = 13;
    static constexpr int kLevelObject = 350, kCompositionObject = 351;
    static constexpr int kFaceObject = 242, kBadgeObject = 246, kPadObject = 250, kMarkObject = 254;
    static constexpr int kRulesGlyph = 435, kRulesSprite = 436, kStartGlyph = 437, kStartSprite = 438;
    static constexpr std::uint32_t kStartButton = 0x8000, kCancelButton = 0x20, kRulesButton = 0x80;
    // Frames the host shows its preparing message at least before the start goes out.
    static constexpr int kPreparingFrames = 60;

    static int s_result;
    static int s_status;

    CgrWait(ContinueGroup* flow, bool host);
    static std::shared_ptr<CgrWait> Create(ContinueGroup* flow, bool host);
    static void SetResult(int result) { s_result = result; }
    ~CgrWait() override;

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // Moves the plates and windows along their slides; the end-of-draw hook while the room is open.
    void AnimatePlates(QXFramework::Behaviour& behaviour);
    // The plates present, and the fewest that let the host start (its own and the computers', plus
    // one more).
    int PresentPlates() const;
    int MinimumPlates() const;
    const std::array<PlateSlide, 10>& GetSlides() const { return m_slides; }
    bool IsHost() const { return m_host; }
    // True while the room is open and reads the buttons.
    bool IsWaiting() const { return m_resume == kLoop; }

private:
    enum Resume : int {
        kBegin = 0,
        kWaiting,
        kLevelTyped,
        kOpened,
        kLoop,
        kStartAnswered,
        kRefused,
        kPreparing,
        kEntryClosed,
        kLastPending,
        kStartSent,
        kDisbandAnswered,
        kLeaveAnswered,
        kLeaving,
        kRulesClosed,
        kRulesViewed,
        kClosing,
        kClosed,
    };

    bool Wait(int frames, int next);
    // One plate and its status window; first when the room opens (the plates slide in).
    void ShowPlate(QXFramework::Behaviour& behaviour, int i);
    void ShowComposition(QXFramework::Behaviour& behaviour);
    void ShowHints(QXFramework::Behaviour& behaviour);
    void ShowStartHint(QXFramework::Behaviour& behaviour);
    void ShowRulesLine(QXFramework::Behaviour& behaviour);
    void HideRulesLine();
    void SetHooks(QXFramework::Behaviour& behaviour, bool animate, const QXFramework::Behaviour::Ptr& owner);
    // Hints away, plates out; then closing ends at `next`.
    bool BeginClose(QXFramework::Behaviour& behaviour, int next);
    void RemovePlates(QXFramework::Behaviour& behaviour);
    // The host's message over its plates.
    void ShowHostMessage(QXFramework::Behaviour& behaviour);
    bool Ask(QXFramework::Behaviour& behaviour, TextID id, int next);
    bool Leave(const QXFramework::Behaviour::Ptr& owner, int result);

    std::weak_ptr<CgrWait> m_self;
    ContinueGroup* m_flow;
    bool m_host;
    int m_players = 0;
    int m_plate = 0;
    int m_frames = 0;
    int m_afterClose = kClosed;
    bool m_shown[4] = {};
    std::array<PlateSlide, 10> m_slides{};
    TextHolder m_rulesLine;
    Game::GameBehaviour::Hook m_rulesHook;
    QXFramework::Main* m_hookMain = nullptr;
};

} // namespace Title
