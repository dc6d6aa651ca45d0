// The character choice of a new game: every player in turn order picks one of eight characters in
// one of its free colours, may take the beginner advantage (10 bonus points instead of 5) and
// spreads the bonus points over attack, defence, magic, speed and stamina. Computer players steer
// to a drawn character and spread a drawn plan through virtual presses. Each player's finished
// record goes into the game's player records with full HP.
#pragma once

#include "foundation/records/PSN.h"
#include "foundation/records/Player.h"
#include "game/script/KeyWait.h"
#include "title/setup/GoCoroutine.h"
#include "title/setup/TotalCoroutine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Title {

class TitlePlayerBgObject;

// Per row position of the character row: [0] taken by a player, [1 + c] colour c taken. Cleared
// when a character choice is made.
extern std::array<std::array<int, 5>, 8> CharacterTaken;

class TitleGo::ChrSel : public TitleGo::GoCoroutine {
public:
    static constexpr int kRows = 8;
    static constexpr int kColours = 4;
    static constexpr int kStats = 5;
    static constexpr int kSlides = 16;
    // The character number of each row position.
    static constexpr std::array<int, kRows> kRowCharacter = {0, 1, 3, 5, 2, 4, 6, 7};

    // A linear slide of a plate, the row frame or the picture: at rest while frames is 0.
    struct Slide {
        int frame = 0;
        int frames = 0;
        int fromX = 0, fromY = 0;
        int toX = 0, toY = 0;
        int x = 0, y = 0;
        bool Active() const { return frames != 0; }
    };

    explicit ChrSel(TotalCoroutine* flow);
    static std::shared_ptr<ChrSel> Create(TotalCoroutine* flow);

    bool operator()(std::shared_ptr<QXFramework::Behaviour> self) override;

    // The screen's drawing, each started on the behaviour's stack without a wait.
    void DispSelChar(QXFramework::Behaviour& behaviour, int mode);
    void DispSelBody(QXFramework::Behaviour& behaviour, int mode);
    void DispSelCmnt(QXFramework::Behaviour& behaviour, int page);
    // The first free colour of the row under the cursor, and the colour buttons when there is a choice.
    void DispSelColor(QXFramework::Behaviour& behaviour);
    // The draw hook: the background fade, the slides and the computer's queued presses.
    void AnimatePlates(QXFramework::Behaviour& behaviour);

    // The computer level of a computer character from its statistics: 1 without a game played, else
    // 3, 2 or 1 for a first-place rate of 0-33 %, 34-67 % and 68-100 %.
    static int ComputerLevel(const SaveData::PSN& record);
    // The 100 treasure marks of a saved player's 25 bytes of 2-bit fields (low bits first).
    static void HandOverTreasures(const unsigned char (&fields)[25], std::array<unsigned int, 100>& trs);

    // State for tests and the drawing; a person's choice or points are awaited.
    bool IsChoosing() const;
    bool IsSpendingPoints() const;
    int GetCursor() const { return m_cursor; }
    int GetColour() const { return m_colour; }
    int GetFreeColours() const { return m_freeColours; }
    int GetTarget() const { return m_target; }
    int GetPointsTotal() const { return m_pointsTotal; }
    int GetPointsLeft() const { return m_pointsLeft; }
    int GetStatRow() const { return m_statRow; }
    const std::array<int, kStats>& GetPoints() const { return m_points; }
    const std::array<int, kStats>& GetPlan() const { return m_plan; }
    const Slide& GetSlide(int n) const { return m_slides[static_cast<std::size_t>(n)]; }
    int GetPage() const { return m_page; }

    static int s_status;

private:
    enum class Leave { Back, Commit };

    bool Wait(int frames, int next);
    bool Then(int next);
    int Player() const;
    const GameWork::PlayerParam& PlayerRecord() const;
    bool IsComputer() const;
    void StartSlide(int n, int fromX, int fromY, int toX, int toY);
    // Starts draw on the behaviour's stack: it runs once, in the stack's next pass.
    void StartDrawing(QXFramework::Behaviour& behaviour,
                      std::function<void(ChrSel&, QXFramework::Behaviour&)> draw);
    void DrawTarget();
    void ShowHint(TitleGo& go, bool again);
    void ShowAdvantage(TitleGo& go);
    void HideAdvantage(TitleGo& go);
    void MoveCursor(TitleGo& go, int step);
    void StepColour(TitleGo& go, int step);
    void FadeBackground(TitleGo& go, int pattern);
    void BuildRecord(TitleGo& go);
    void DrawPointWindows(TitleGo& go);
    void ResetPoints();
    void Commit(TitleGo& go);
    std::uint32_t ComputerPress();

    TotalCoroutine* m_flow;
    std::weak_ptr<ChrSel> m_self;
    int m_cursor = 0;
    int m_previousCursor = -1;
    int m_colour = 0;
    int m_freeColours = 0;
    int m_target = 0;
    int m_statRow = 0;
    std::array<int, kStats> m_points{};
    int m_pointsTotal = 5;
    int m_pointsLeft = 0;
    std::array<int, kStats> m_plan{};
    std::array<Slide, kSlides> m_slides{};
    GameWork::Player m_record;
    int m_page = 0;
    Game::KeyWaitRecord m_answer{};
    std::vector<std::shared_ptr<TitlePlayerBgObject>> m_pictures;
    int m_bgPattern = 0;
    float m_bgAlpha = 0.0f;
    float m_bgStep = 0.0f;
    std::uint32_t m_trigger = 0;
    std::uint32_t m_hold = 0;
    const SaveData::PSN* m_name = nullptr;

    int m_tick = 0;
    Leave m_leave = Leave::Back;
};

} // namespace Title
