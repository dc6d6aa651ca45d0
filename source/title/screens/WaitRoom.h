// The plates of a group's waiting room, shared by the host's room and the member's: the level plate,
// the composition plate, a name and a status plate per seat, the three button hints of the host, the
// week-limit and advantage line and the password line. Ten movers slide them in and out; the
// display steps are coroutines pushed on the setup behaviour's stack and read the room's group (the
// flow that opened or joined the group). The seat plates read the group's second set of plates
// (shownEntries), which a seat-plate display copies from the seats when it is made.
#pragma once

#include "framework/script/Behaviour.h"
#include "framework/script/Main.h"
#include "framework/script/TEventHandler.h"
#include "title/screens/PlateSlide.h"
#include "title/setup/GoCoroutine.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitleText.h"

#include <array>
#include <memory>
#include <string>

namespace Title {

class TitleGo::WaitRoom : public TitleGo::GoCoroutine {
public:
    using Behaviour = QXFramework::Behaviour;

    static constexpr int kMovers = 10;
    // Movers 0-3 the name plates, 4-7 the status plates, 8 the level plate, 9 the composition plate.
    static constexpr int kFirstStatusMover = 4, kLevelMover = 8, kTypeMover = 9;
    static constexpr int kSlideFrames = 15;
    // A room waits this long after starting a slide before it goes on.
    static constexpr int kSlideWait = 16;
    // Window slots: 1-4 name plates, 5-8 status plates, 9 level, 10 composition, 11-13 the hints.
    static constexpr int kFirstNameWindow = 1, kFirstStatusWindow = 5, kLevelWindow = 9, kTypeWindow = 10;
    static constexpr int kHandiWindow = 11, kTasteWindow = 12, kStartWindow = 13;
    // Objects: per seat the icon, the pad glyph and the pad number (or computer mark); the level and
    // composition icons, the password lock; the hints' glyphs and frames.
    static constexpr int kFirstIcon = 242, kFirstPadGlyph = 250, kFirstPadNumber = 254;
    static constexpr int kLevelIcon = 350, kTypeIcon = 351, kLock = 352;
    static constexpr int kHandiGlyph = 433, kHandiFrame = 434, kTasteGlyph = 435, kTasteFrame = 436;
    static constexpr int kStartGlyph = 437, kStartFrame = 438;
    // Text styles of the start hint: all seats taken, a member has joined, nobody has joined yet.
    static constexpr int kStartFull = 0, kStartReady = 3, kStartRefused = 4;

    class CoDispLevel;
    class CoDispType;
    class CoDispPlate;
    class CoDispHint;

    WaitRoom(TotalCoroutine* group, int* status);
    ~WaitRoom() override;

    TotalCoroutine* Group() const { return m_group; }
    // The group's password as typed (empty for a group without one); the room shows it masked.
    void SetPassword(std::string password) { m_password = std::move(password); }
    const std::string& Password() const { return m_password; }

    // The display steps: each pushes its coroutine on the behaviour's stack (the last pushed runs
    // first); the room yields until they have ended.
    void DispLevel(Behaviour& behaviour);
    void DispType(Behaviour& behaviour);
    // stagger: the seats appear one after the other, 10 frames apart.
    void DispPlate(Behaviour& behaviour, bool stagger);
    void DispHandi(Behaviour& behaviour);
    void DispTaste(Behaviour& behaviour);
    void DispStart(Behaviour& behaviour);
    void EraseHandi(Behaviour& behaviour);
    void EraseTaste(Behaviour& behaviour);
    void EraseStart(Behaviour& behaviour);
    void EraseHints(Behaviour& behaviour);

    // The week-limit and advantage line from the rules; the password line, masked.
    void DispRule();
    void ClrRule();
    void DispPass(Behaviour& behaviour);
    void ClrPass(Behaviour& behaviour);
    // The line hook on the behaviour's Main (drawn after everything else), and its removal.
    void AddLineHook(Behaviour& behaviour);
    void RemoveLineHook();

    // The slide-outs: the level and composition plates up, the seat plates to the left.
    void OutLevel();
    void OutType();
    void OutPlate();
    // After the slide-outs: the room's windows 1-10 close and its objects go.
    void CloseRoom(Behaviour& behaviour);
    // One frame of every moving mover, and what it moves placed (the behaviour's end-of-draw hook).
    void MovePlate(Behaviour& behaviour);
    // Installs the draw hooks: start-of-draw the given function, end-of-draw MovePlate when asked.
    void InstallHooks(Behaviour& behaviour, Behaviour::DrawHookFunction start, bool movePlates);

    const std::array<PlateSlide, kMovers>& Movers() const { return m_movers; }
    const String::CStringBase* RulesLine() const { return m_rulesLine.get(); }
    const String::CStringBase* PasswordLine() const { return m_passwordLine.get(); }
    // The text style the start hint was last typed in (-1 before the first).
    int StartHintStyle() const { return m_startStyle; }
    // The masked form of a password: one mark per character.
    static std::string Masked(const std::string& password);

protected:
    // The first seat of the machines that joined, and the seats taken.
    int FirstRemote() const;
    int Filled() const;
    int Players() const;

    std::array<PlateSlide, kMovers> m_movers{};
    TotalCoroutine* m_group = nullptr;
    // The secret hint's label: the host's room and the member's room each have their own text.
    TextID m_tasteLabel = 2894;
    std::weak_ptr<WaitRoom> m_self;

private:
    friend class CoDispLevel;
    friend class CoDispType;
    friend class CoDispPlate;
    friend class CoDispHint;

    void DrawLines(QXFramework::Main& main);
    // Where mover i puts its window on the screen.
    std::array<int, 2> WindowPosition(int mover, int x, int y) const;

    std::string m_password;
    TextHolder m_rulesLine;
    TextHolder m_passwordLine;
    Utility::TEventHandler<QXFramework::Main> m_lineHook;
    QXFramework::Main* m_hookedMain = nullptr;
    int m_startStyle = -1;
};

} // namespace Title
