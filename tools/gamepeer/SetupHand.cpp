#include "SetupHand.h"

#include "game/Milestone3Setup.h"

#include "foundation/records/Player.h"
#include "foundation/records/WorldRecord.h"
#include "game/fileio/CoFileIO.h"
#include "game/names/CoPassIn.h"
#include "game/names/Utf8Text.h"
#include "title/flow/CmcSel.h"
#include "title/flow/MakeGroup.h"
#include "title/screens/CompositionTable.h"
#include "title/screens/FgpSel.h"
#include "title/screens/MgrSel.h"
#include "title/screens/MgrWait.h"
#include "title/screens/SgrWait.h"
#include "title/screens/SttChk.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace GamePeer {

namespace SetupHandLocal {

using namespace Milestone3;
using Title::TitleGo;

constexpr std::uint32_t kStart = 0x8000;
// The name each machine's human types on the grid: its first character four times.
constexpr const char* kHumanNameText = "ＡＡＡＡ";

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

// The save screen runs on some behaviour of the title.
bool FileScreenRuns() {
    if (Title::TitleMain* title = CurrentTitle())
        for (const auto& behaviour : title->GetMain().GetBehaviours())
            for (std::size_t i = 0; i < behaviour->GetCoroutines().Size(); ++i)
                if (std::dynamic_pointer_cast<Game::CoFileIO>(behaviour->GetCoroutines().At(i))) return true;
    return false;
}

// The press that moves an entry menu's cursor to entry, then decides.
template <class Menu> std::uint32_t MenuTo(int entry) {
    const auto menu = Choosing<Menu>();
    if (!menu) return 0;
    int cursor = 0;
    if constexpr (requires { menu->GetCursor(); })
        cursor = menu->GetCursor();
    else
        cursor = menu->Cursor();
    return cursor == entry ? kDecide : cursor < entry ? kDown : kUp;
}

// The press that moves the player-count cursor to the online composition, then decides.
std::uint32_t CompositionTo(int index) {
    namespace C = Title::CompositionTable;
    const C::Cell at = C::CellOf(1, TitleGo::NumSel::s_index), goal = C::CellOf(1, index);
    if (at == goal) return kDecide;
    if (at.row != goal.row) return kDown;
    return at.column < goal.column ? kRight : kLeft;
}

// The player whose turn the setup's screens run is a human of this machine (a remote human's pad
// is one of the network pads, 6 and up).
bool LocalHumansTurn() {
    const int current = GameWork::World().currentPlayer;
    if (current < 0 || current >= GameWork::GetPlayerCount()) return false;
    const GameWork::PlayerParam& player = GameWork::GetPlayerParam(current);
    return player.com == 0 && player.pad_slot >= 0 && player.pad_slot < 5;
}

} // namespace SetupHandLocal

using namespace SetupHandLocal;

SetupHand::SetupHand(bool owner, int humans, bool password)
    : m_owner(owner), m_humans(humans), m_password(password), m_phases(Phases()) {}

std::vector<SetupHand::Phase> SetupHand::Phases() {
    const auto always = [](std::uint32_t button) { return [button] { return button; }; };
    // Online compositions: 1 two humans and two computer players, 5 three humans and one computer
    // player (one human a machine).
    const int composition = m_humans == 3 ? 5 : 1;
    std::vector<Phase> phases{
        {"the press-start prompt", [] { return TitleMenu() && TitleMenu()->InPressStart(); }, always(kDecide),
         [] { return TitleMenu() && TitleMenu()->InMenu(); }},
        {"the title's menu: the game", [] { return TitleMenu() && TitleMenu()->InMenu(); },
         [] { return TitleMenu()->Cursor() == 0 ? kDecide : kUp; },
         [] { return TitleBehaviour<TitleGo>() != nullptr; }},
        {"play style: online", [] { return Choosing<TitleGo::IntSel>() != nullptr; },
         [] { return MenuTo<TitleGo::IntSel>(1); }, [] { return Choosing<TitleGo::CmcSel>() != nullptr; }},
        {m_owner ? "the group menu: open a group" : "the group menu: join a group",
         [] { return Choosing<TitleGo::CmcSel>() != nullptr; },
         [owner = m_owner] { return MenuTo<TitleGo::CmcSel>(owner ? 0 : 1); },
         [] { return OnSetupStack<TitleGo::CmcSel>() == nullptr && TitleBehaviour<TitleGo>() != nullptr; }},
        // The save slot of the group game: the slot under the cursor, its question answered yes.
        {"the save slot", [this] { return m_fileScreenSeen = m_fileScreenSeen || FileScreenRuns(); },
         [] { return OpenQuestion() >= 0 ? Answer(0) : kDecide; },
         [this] { return m_fileScreenSeen && !FileScreenRuns(); }},
    };
    if (m_owner) {
        phases.push_back({"help mode: no", [] { return OpenQuestion() >= 0; }, [] { return Answer(1); },
                          [] { return Choosing<TitleGo::LvSel>() != nullptr; }});
        // The level screen, the rule settings (a two-week game) and the level, as the third
        // milestone's game has them.
        const Plan plan{kHumanNameText, 2, 0, composition};
        for (const Milestone3::Phase& phase : Milestone3::Phases(plan))
            if (phase.what.rfind("the level", 0) == 0 || phase.what.rfind("the rule settings", 0) == 0)
                phases.push_back({phase.what, phase.when, phase.press, phase.until});
        phases.push_back(
            {"the player count", [] { return Choosing<TitleGo::NumSel>() != nullptr; },
             [composition] { return CompositionTo(composition); },
             [] { return TitleGo::NumSel::s_result == 0 && SetupTop<TitleGo::NumSel>() == nullptr; }});
    }
    const Plan plan{kHumanNameText, 2, 0, composition};
    for (const Milestone3::Phase& phase : Milestone3::Phases(plan))
        if (phase.what == "the saved players: the first place" || phase.what == "the name on the grid")
            phases.push_back({phase.what, phase.when, phase.press, phase.until});
    // The pad, until the next screen of the flow: the group kind, or the group finder.
    phases.push_back({"the keyboard as the controller",
                      [] { return Choosing<Game::CoPadSelect>() != nullptr; }, always(kClaim),
                      [] {
                          return OnSetupStack<TitleGo::MgrSel>() != nullptr ||
                                 OnSetupStack<TitleGo::FgpSel>() != nullptr ||
                                 OnSetupStack<TitleGo::SgrWait>() != nullptr;
                      }});
    if (m_owner) {
        // The group kind: open to anyone (the third entry, one up from the first), or behind the
        // password.
        const int kind = m_password ? TitleGo::MgrSel::kPassword : TitleGo::MgrSel::kOpen;
        phases.push_back({m_password ? "the group kind: password" : "the group kind: open to anyone",
                          [] { return Choosing<TitleGo::MgrSel>() != nullptr; },
                          [kind] { return MenuTo<TitleGo::MgrSel>(kind); },
                          [] {
                              return OnSetupStack<TitleGo::MgrSel>() == nullptr &&
                                     (OnSetupStack<Game::CoPassIn>() || OnSetupStack<TitleGo::MgrWait>());
                          }});
        if (m_password) phases.push_back(PasswordPhase());
        // The waiting room: start once every member has taken its seat, until the start is taken.
        phases.push_back({"the waiting room: start with every seat taken",
                          [] {
                              const auto flow = OnSetupStack<TitleGo::MakeGroup>();
                              return SetupTop<TitleGo::MgrWait>() != nullptr && flow &&
                                     flow->GetSeatedCount() >= flow->players;
                          },
                          always(kStart), [] { return OnSetupStack<TitleGo::SplTrn>() != nullptr; }});
    } else {
        phases.push_back({"the group finder: the first group",
                          [] { return OnSetupStack<TitleGo::FgpSel>() != nullptr; }, always(kDecide),
                          [] {
                              return OnSetupStack<TitleGo::FgpSel>() == nullptr &&
                                     (OnSetupStack<Game::CoPassIn>() || OnSetupStack<TitleGo::SgrWait>() ||
                                      OnSetupStack<TitleGo::SplTrn>());
                          }});
        if (m_password) phases.push_back(PasswordPhase());
    }
    for (const Milestone3::Phase& phase : Milestone3::Phases(plan))
        if (phase.what == "the play order" || phase.what == "the computer types as they are" ||
            phase.what == "the board game") {
            Phase added{phase.what, phase.when, phase.press, phase.until};
            // The final check waits for one decide on any machine: the members' hands give it, so
            // that the owner's screen ends on the press that reaches it from another machine.
            if (phase.what == "the board game")
                phases.push_back(
                    {"the final check: decide on a member",
                     [owner = m_owner] {
                         const auto screen = SetupTop<TitleGo::SttChk>();
                         return !owner && screen && screen->IsWaiting();
                     },
                     always(kDecide),
                     [] { return OnSetupStack<TitleGo::SttChk>() == nullptr && BoardComing(); }});
            // Online, the order screen is followed by the characters (the pads were taken before).
            if (phase.what == "the play order") {
                // The order's closing message waits for a decide from any machine.
                added.when = [] {
                    const auto screen = SetupTop<TitleGo::SplTrn>();
                    return screen && (screen->IsChoosing() || screen->IsClosing());
                };
                added.until = [] { return OnSetupStack<TitleGo::ChrSel>() != nullptr || BoardComing(); };
            }
            phases.push_back(added);
            // The characters: every player's turn comes on every machine, and this machine's hand
            // chooses and spends the points only in the turns of its own humans.
            if (phase.what == "the play order")
                phases.push_back({"the characters of this machine's humans",
                                  [] {
                                      const auto screen = OnSetupStack<TitleGo::ChrSel>();
                                      if (!screen || !LocalHumansTurn()) return false;
                                      if (SetupTop<TitleGo::ChrSel>() == screen) return screen->IsChoosing();
                                      return screen->IsSpendingPoints() &&
                                             SetupTop<Game::CoCommandKeyWait>() != nullptr;
                                  },
                                  always(kDecide),
                                  [] {
                                      return OnSetupStack<TitleGo::ComSel>() != nullptr ||
                                             OnSetupStack<TitleGo::SttChk>() != nullptr || BoardComing();
                                  }});
        }
    return phases;
}

// The password on the grid: its first character three times, then Done (the first press puts the
// cursor on Done, the second takes the password).
SetupHand::Phase SetupHand::PasswordPhase() {
    return {"the password on the grid",
            [] {
                const auto entry = SetupTop<Game::CoPassIn>();
                return entry && entry->ReadsPadNext();
            },
            [] {
                return Game::Utf8CharCount(Game::CoPassIn::EditedPassword) < Game::CoPassIn::kMinChars
                           ? kDecide
                           : kToDone;
            },
            [] { return OnSetupStack<Game::CoPassIn>() == nullptr; }};
}

std::uint32_t SetupHand::Buttons() {
    // Once the board game comes after the screens in step, the setup is over whatever phase the
    // hand stood at (a screen may have passed between two looks).
    m_inStep = m_inStep || OnSetupStack<TitleGo::SplTrn>() != nullptr;
    if (m_inStep && BoardComing()) m_next = m_phases.size();
    while (m_next < m_phases.size() && m_phases[m_next].until()) {
        ++m_next;
        m_frame = 0;
    }
    if (Done()) return 0;
    const Phase& phase = m_phases[m_next];
    if (phase.when()) return m_frame++ % 2 ? 0 : phase.press();
    if (m_between++ % 2) return 0;
    if (OpenQuestion() >= 0) return Answer(0);
    return AtKeyWait() ? kDecide : 0;
}

std::string SetupHand::Waiting() const {
    return Done() ? "nothing" : m_phases[m_next].what;
}

std::string SetupTypeName(const std::type_info& type) {
    return TypeName(type);
}

std::string SetupScreen() {
    const auto go = TitleBehaviour<TitleGo>();
    if (!go || go->GetCoroutines().Size() < 2) return {};
    const auto& stack = go->GetCoroutines();
    const auto& screen = *stack.At(std::min<std::size_t>(2, stack.Size() - 1));
    std::string name = TypeName(typeid(screen));
    for (const std::string prefix : {"QXFramework::Behaviour::CreateHelper<", "Title::TitleGo::", "Game::"})
        if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
    if (!name.empty() && name.back() == '>') name.pop_back();
    return name;
}

std::string SetupStack() {
    const auto go = TitleBehaviour<TitleGo>();
    if (!go) return "no setup";
    std::string out;
    for (std::size_t i = go->GetCoroutines().Size(); i-- > 0;) {
        const auto& co = *go->GetCoroutines().At(i);
        out += (out.empty() ? "" : " < ") + TypeName(typeid(co)) + "@" + std::to_string(co.GetResumePoint());
    }
    return out.empty() ? "an empty setup stack" : out;
}

} // namespace GamePeer
