// A new game on this machine: makes sure the management data ("Total") exists and can be read, asks
// for help mode, then runs the level, player-count, saved-player, order, pad, character, computer
// and final-check screens in that order, with a step indicator at the left of the screen. Cancel
// on a screen goes back to the one before it.
#pragma once

#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"
#include "title/setup/TotalCoroutine.h"
#include "title/shell/TitleGo.h"

#include <memory>

namespace Title {

class TotalsCheck;

class TitleGo::StartStand : public TitleGo::TotalCoroutine {
public:
    static constexpr int kLabels = 6;
    static constexpr int kFirstLabelText = 4257;
    // The header line (the final check's text) is the last text holder of the flow.
    static constexpr int kHeader = 7;
    // Step markers: script id 415 for step 0 down to 410 for step 5.
    static constexpr int kFirstMarker = 415;
    static constexpr int kMarkerSprite = 16;
    static constexpr int kMarkerPriority = 16;

    // Result: -1 back to the new-or-continue menu (when made), 0 start the new game, 1 back to the
    // title.
    static int s_result;
    // Where the totals save and load write their outcome.
    static int s_status;

    StartStand();
    ~StartStand() override;
    // Made with its totals reset, its header empty and the result -1.
    static std::shared_ptr<StartStand> Create();

    bool operator()(Ptr self) override;

    // The indicator at step k of steps (the online flows have seven): markers 0..k lit, the later
    // ones dark; step 0's marker has the highest script id, the last step's kLastMarker.
    static constexpr int kLastMarker = 410;
    static void ShowStep(QXFramework::Behaviour& behaviour, int step, int steps = kLabels);
    static void RemoveStepMarkers(QXFramework::Behaviour& behaviour, int steps = kLabels);
    // Where step label k is drawn in the current language.
    static std::array<float, 2> LabelPosition(int k);
    // The step-label drawer of a flow: its first count labels one under the other, then the header
    // when it exists.
    static void DrawStepLabels(const std::array<TextHolder, 8>& labels, int count);
    void DrawLabels(QXFramework::Main& main);
    // The answer to the help question: help mode on with Yes, off with any other answer.
    static void ApplyHelpAnswer(const TitleGo* go);
    // The first count players of this machine: each one's pad and pad kind into its seat; then the
    // shared input is worked out again for the new players.
    static void RecordSeatPads(TotalCoroutine& flow, int count);

private:
    enum Step : int {
        kBegin = 0,
        kTotalsDone,
        kHelp,
        kHelpAnswer,
        kLevel,
        kLevelDone,
        kCount,
        kCountDone,
        kNames,
        kNamesDone,
        kOrder,
        kOrderDone,
        kPadsDone,
        kCharacters,
        kComputers,
        kCheck,
        kDone,
        kEnd,
        kEndWithResult,
    };

    bool Then(int next);
    bool Push(QXFramework::Behaviour& behaviour, const std::shared_ptr<QXFramework::Behaviour::Co>& co, int next);
    bool Message(QXFramework::Behaviour& behaviour, TextID id, int flags, int next);
    bool Goto(const Ptr& self, int step);
    bool EndWith(const Ptr& self, int result);

    Utility::TEventHandler<QXFramework::Main> m_hook;
    QXFramework::Main* m_hookedMain = nullptr;
    int m_endResult = -1;
    std::shared_ptr<TotalsCheck> m_totals;
};

} // namespace Title
