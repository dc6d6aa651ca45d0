/*
 * Leads the player from the local-or-online choice to a started game or back to the title. Run is
 * a state machine over m_resume: it starts a selection as a coroutine, yields, and in the
 * following step reads that selection's static result to choose the way on. The local branch loops
 * through kStepL; the online one sorts out the connection and then loops through kStepG. A resume
 * writes the results itself instead of asking. Leaving passes through kLeaveWindows and
 * kClearWindows, while a lost connection parks the script in kLost. s_startGame and s_playMode
 * carry the outcome out.
 */
#include "title/shell/TitleGo.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/text/MessageInput.h"
#include "graphics/scene/NetIcon.h"
#include "net/FrameworkBehaviour.h"
#include "net/QXMatching.h"
#include "title/flow/CmcSel.h"
#include "title/flow/ContinueGroup.h"
#include "title/flow/ContinueStand.h"
#include "title/flow/EnterGroup.h"
#include "title/flow/IntSel.h"
#include "title/flow/MakeGroup.h"
#include "title/flow/StartStand.h"
#include "title/flow/StdSel.h"
#include "title/shell/OwnOptions.h"
#include "title/shell/TitleResourcePath.h"

#include <array>
#include <charconv>
#include <cstring>
#include <regex>

namespace Title {

namespace TitleGoLocal {

// A step made by the class's Create and read from its s_result.
template <class Flow> TitleGo::Step FlowStep() {
    // The first maker pushes the flow on the screen's stack, the second hands out a reference to
    // the flow's static result. Being static, it can be read after the coroutine has gone, and Run
    // can also write it to act as if the player had chosen.
    return TitleGo::Step{
        Game::Maker<void(TitleGo&)>([](TitleGo& go) { go.GetCoroutines().Start(Flow::Create()); }),
        Game::Maker<int&()>([]() -> int& { return Flow::s_result; })};
}

constexpr int kFadeFrames = 32;
constexpr int kGuideWindow = 20;
constexpr int kGuideSprite = 420, kOnlineSprite = 358;
constexpr TextID kGuideText = 4264, kCaptionText = 3918, kOnlineText = 4249;
constexpr float kCaptionX = 10.0f, kCaptionY = 33.0f;
constexpr int kFirstOnlineSlot = 21, kLastOnlineSlot = 40;

QXFramework::Behaviour::PathList BGPaths() {
    return {TitleResourcePath("INTROPI_00.mpd", false), TitleResourcePath("INTROPI_01.mpd", false),
            TitleResourcePath("INTROPI_02.mpd", false), TitleResourcePath("INTROPI_03.mpd", false),
            TitleResourcePath("INTROPI_04.mpd", true)};
}

void HideSprite(QXFramework::Behaviour& behaviour, int id) {
    if (auto object = behaviour.GetObject(id)) object->SetVisible(0);
}

} // namespace TitleGoLocal

// Static, so that the outcome can still be read when the screen is gone; the constructor puts the
// first two back.
int TitleGo::s_playMode = -1;
int TitleGo::s_startGame = 0;
std::uint8_t TitleGo::s_lostInSetup = 0;
std::string TitleGo::s_versionText;
int TitleGo::s_versionCode = 0;

TitleGo::Step TitleGo::intSel = TitleGoLocal::FlowStep<TitleGo::IntSel>();
TitleGo::Step TitleGo::stdSel = TitleGoLocal::FlowStep<TitleGo::StdSel>();
TitleGo::Step TitleGo::cmcSel = TitleGoLocal::FlowStep<TitleGo::CmcSel>();
TitleGo::Step TitleGo::startStand = TitleGoLocal::FlowStep<TitleGo::StartStand>();
TitleGo::Step TitleGo::continueStand = TitleGoLocal::FlowStep<TitleGo::ContinueStand>();
TitleGo::Step TitleGo::makeGroup = TitleGoLocal::FlowStep<TitleGo::MakeGroup>();
TitleGo::Step TitleGo::enterGroup = TitleGoLocal::FlowStep<TitleGo::EnterGroup>();
TitleGo::Step TitleGo::continueGroup = TitleGoLocal::FlowStep<TitleGo::ContinueGroup>();

std::shared_ptr<TitleGo> TitleGo::Create() {
    return QXFramework::Behaviour::Create<TitleGo>();
}

// The hook captures this, so it must be out of the Main's list before the object dies; the
// destructor sees to that. It draws nothing while there is no caption.
TitleGo::TitleGo()
    : m_captionHook(
          [this](QXFramework::Main&) {
              if (m_caption)
                  m_caption->Draw(TitleGoLocal::kCaptionX, TitleGoLocal::kCaptionY, 0, 0, -1, -1.0f,
                                  {0.0f, 0.0f});
          },
          0) {
    s_playMode = -1;
    s_startGame = 0;
    LoadBGs(TitleGoLocal::BGPaths());
    LoadSpriteAnimes(TitleSpritePaths("NEW_TITLE_01.spranm", false));
    s_versionText = VersionTextOf(GetVersionString());
    s_versionCode = VersionCodeOf(s_versionText);
}

TitleGo::~TitleGo() {
    RemoveCaptionHook();
}

void TitleGo::AddCaptionHook() {
    // A second call adds nothing. The Main is remembered so that the removal goes to the list the
    // hook was added to, whatever GetMain returns by then.
    if (m_hookMain || !GetMain()) return;
    m_hookMain = GetMain();
    m_hookMain->GetPostDrawHooks().Add(m_captionHook);
}

void TitleGo::RemoveCaptionHook() {
    if (!m_hookMain) return;
    m_hookMain->GetPostDrawHooks().Remove(m_captionHook);
    m_hookMain = nullptr;
}

void TitleGo::ResetSetupState() {
    // A setup left for the menu may have switched the watch over the pads on for players that go now.
    SetPadWatch(false);
    GameWork::ResetWorldState();
    std::vector<GameWork::Player>& players = GameWork::PlayerVector();
    // Clearing before the resize makes three fresh players; a resize alone would keep the values
    // of entries that are already there.
    players.clear();
    players.resize(3);
    GameWork::PevInstance().Reset();
}

bool TitleGo::LeaveWithFade() {
    m_resume = kLeaveWindows;
    // When there is no fade to wait for, the script is entered again at once with the step just
    // set, so callers can return this result directly.
    if (FadeOut(TitleGoLocal::kFadeFrames)) return true;
    return (*this)(shared_from_this());
}

bool TitleGo::CloseDown() {
    TitleGoLocal::HideSprite(*this, TitleGoLocal::kOnlineSprite);
    RemoveCaptionHook();
    m_caption.reset();
    m_resume = kLeaveWindows;
    return (*this)(shared_from_this());
}

bool TitleGo::Lost() {
    // A resume that cannot reach the lobby is given up: the reset mode would offer it again and lead
    // back here for as long as the network stays away. Its save stays and can be continued later.
    if (ResumeSetup != 0) {
        // With -1 the slot lies outside the group range 21-60, so the reset script finds nothing
        // to resume.
        ResumeSetup = 0;
        GameWork::World().autosave = -1;
    }
    s_lostInSetup = 1;
    m_resume = kLost;
    return true;
}

std::string TitleGo::VersionTextOf(const std::string& versionString) {
    static const std::regex prefix("^Ver.", std::regex::ECMAScript);
    return std::regex_replace(versionString, prefix, "", std::regex_constants::format_first_only);
}

int TitleGo::VersionCodeOf(std::string_view versionText) {
    int code = 0;
    int pieces = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = versionText.find('.', start);
        const std::string_view piece =
            versionText.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // Comparing end with the end of the piece rejects digits followed by other characters, and
        // pieces == 3 rejects a fourth part before its shift count would become negative.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 0 ||
            value > 255 || pieces == 3)
            return -1;
        code |= value << (8 * (2 - pieces));
        ++pieces;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return pieces == 3 ? code : -1;
}

TextHolder TitleGo::MakeText(TextID id, const String::CStringBase::Args& args, int kind, int size) {
    return NewTextArgs(id, args, kind, size);
}

bool TitleGo::operator()(QXFramework::Behaviour::Ptr owner) {
    return Run(owner);
}

bool TitleGo::Run(const QXFramework::Behaviour::Ptr& owner) {
    net::QXMatching& matching = net::QXMatchingInstance();
    GameWork::WorldRecord& world = GameWork::World();
    // A continue runs the next step in this call, a return of true waits for the next call. By
    // then m_resume already names the next step, so both ways reach the same one.
    for (;;) {
        switch (m_resume) {
        case kOpening: {
            CreateBGObjectAt(1, 1, 64, 0, 31);
            CreateBGObjectAt(4, 4, 64, 0, 30);
            WindowCreate(TitleGoLocal::kGuideWindow, -8, 624, 192, 144, 17);
            // The guide takes the English font where it shows its English stand-in.
            if (ShowsEnglishText(TitleGoLocal::kGuideText, CurrentLanguage))
                String::SetSubFontIndex(1);
            else
                String::SetFontIndex(1);
            const bool typing =
                WindowTextOutStringId(TitleGoLocal::kGuideWindow, TitleGoLocal::kGuideText, 0, 0, 0.0f, 0.0f);
            // The font indices are shared state, so they go back to 0 whether or not the text is
            // still being typed.
            String::SetFontIndex(0);
            String::SetSubFontIndex(0);
            m_resume = kOpened;
            if (typing) return true;
            continue;
        }
        case kOpened: {
            WindowEnable(TitleGoLocal::kGuideWindow, 0x8000);
            WindowAddObject(TitleGoLocal::kGuideWindow, 6, -6, 36, 36, 722, 344, 4);
            const std::array<int, 2> at = WindowGetPosition(TitleGoLocal::kGuideWindow);
            // The sprite is placed relative to the window: a window position of (10, 20) puts it
            // at (116, 57).
            CreateSpriteObjectAt(TitleGoLocal::kGuideSprite, 16, 1, at[0] + 106, at[1] + 37, 27);
            FadeIn(TitleGoLocal::kFadeFrames);
            m_resume = kEntry;
            return true;
        }
        case kEntry:
            if (ResumeSetup == 0) {
                intSel.start(*this);
                m_resume = kAfterIntSel;
                return true;
            }
            // A resume answers the question from the slot: 30 counts as online, 45 or a slot below
            // 21 as local. The fall-through then treats it like the player's choice.
            intSel.result() = world.autosave >= TitleGoLocal::kFirstOnlineSlot &&
                                      world.autosave <= TitleGoLocal::kLastOnlineSlot
                                  ? 1
                                  : 0;
            [[fallthrough]];
        case kAfterIntSel: {
            matching.ResetSequences();
            const int style = intSel.result();
            if (style == 0) {
                s_playMode = 0;
                m_resume = kAfterLocalClose;
                if (matching.IsOpened() && matching.Close(net::AsOnline(owner))) return true;
                continue;
            }
            // Neither local nor online: s_startGame is still 0, so the screen ends with no game to
            // start.
            if (style != 1) return LeaveWithFade();
            if (ShowsEnglishText(TitleGoLocal::kCaptionText, CurrentLanguage))
                String::SetSubFontIndex(1);
            else
                String::SetFontIndex(2);
            m_caption = NewText(TitleGoLocal::kCaptionText, 0, 0);
            String::SetFontIndex(0);
            String::SetSubFontIndex(0);
            LayOutText(*m_caption);
            AddCaptionHook();
            CreateSpriteObjectAt(TitleGoLocal::kOnlineSprite, 17, 1, -54, 48, 16);
            MsgWait(TitleGoLocal::kOnlineText, 1);
            m_resume = kOnlineMessage;
            return true;
        }
        case kAfterLocalClose:
            if (matching.IsConnectionLost()) return Lost();
            [[fallthrough]];
        case kStepL:
            // Coming back from the new or continued game passes here again, so half-made players
            // and records are dropped. Clearing ResumeSetup also makes kEntry ask again when the
            // player goes back further.
            ResetSetupState();
            // The local attempt starts afresh: nothing is resumed any more.
            ResumeSetup = 0;
            stdSel.start(*this);
            m_resume = kAfterStdSel;
            return true;
        case kAfterStdSel: {
            const int kind = stdSel.result();
            if (kind == 0) {
                startStand.start(*this);
                m_resume = kAfterStartStand;
                return true;
            }
            if (kind == 1) {
                continueStand.start(*this);
                m_resume = kAfterContinueStand;
                return true;
            }
            m_resume = kEntry;
            continue;
        }
        case kAfterStartStand: {
            const int result = startStand.result();
            if (result == 0) s_startGame = 1;
            if (result == 0 || result == 1) return LeaveWithFade();
            m_resume = kStepL;
            continue;
        }
        case kAfterContinueStand: {
            const int result = continueStand.result();
            if (result == 1) s_startGame = 1;
            // 1 starts the loaded game; kToTitle (the totals could not be read or written) goes
            // back to the title menu; anything else back to the new-or-continue menu.
            if (result == 1 || result == ContinueStand::kToTitle) return LeaveWithFade();
            m_resume = kStepL;
            continue;
        }
        case kOnlineMessage:
            s_playMode = intSel.result();
            m_resume = kAfterOnlineClose;
            // An open connection of Type0 is kept; one of another type is closed first, and the
            // next step then opens a Type0 one.
            if (matching.IsOpened() && matching.GetType() != net::QXMatching::Type::Type0 &&
                matching.Close(net::AsOnline(owner)))
                return true;
            continue;
        case kAfterOnlineClose:
            if (matching.IsConnectionLost()) return Lost();
            m_resume = kStepG;
            if (!matching.IsOpened()) {
                QX2D::NetIcon::GetInstance().ShowConnecting();
                m_resume = kAfterOnlineOpen;
                if (matching.Open(net::AsOnline(owner), net::QXMatching::Type::Type0)) return true;
            }
            continue;
        case kAfterOnlineOpen:
            // Reached whether or not Open had to be waited for, so the connecting icon is taken
            // down on success and on failure alike.
            QX2D::NetIcon::GetInstance().CloseConnecting();
            m_resume = kStepG;
            if (matching.IsConnectionLost()) {
                m_resume = kAfterLostClose;
                if (matching.Close(net::AsOnline(owner))) return true;
            }
            continue;
        case kAfterLostClose:
            return Lost();
        case kStepG: {
            const int resume = ResumeSetup;
            const int autosave = world.autosave;
            // The slot and the 16-byte host id live in the record that is about to be reset, and
            // world refers to that same record, so they are copied out first and put back for the
            // resume.
            std::array<unsigned char, 16> host{};
            std::memcpy(host.data(), world.nHId, host.size());
            ResetSetupState();
            ResumeSetup = resume;
            world.autosave = autosave;
            std::memcpy(world.nHId, host.data(), host.size());
            if (ResumeSetup == 0) {
                cmcSel.start(*this);
                m_resume = kAfterCmcSel;
                return true;
            }
            // A resume skips the menu and goes on as if the continue entry had been picked.
            cmcSel.result() = 2;
            [[fallthrough]];
        }
        case kAfterCmcSel: {
            const int kind = cmcSel.result();
            if (kind == 0 || kind == 1) {
                // A new or joined group has no save to resume, so the request and the slot are
                // dropped before its flow starts.
                ResumeSetup = 0;
                world.autosave = 0;
                (kind == 0 ? makeGroup : enterGroup).start(*this);
                m_resume = kind == 0 ? kAfterMakeGroup : kAfterEnterGroup;
                return true;
            }
            if (kind == 2) {
                continueGroup.start(*this);
                m_resume = kAfterContinueGroup;
                return true;
            }
            // Going back to the first choice takes the online display off; kAfterIntSel builds it
            // again if online is chosen once more.
            TitleGoLocal::HideSprite(*this, TitleGoLocal::kOnlineSprite);
            RemoveCaptionHook();
            m_resume = kEntry;
            continue;
        }
        case kAfterMakeGroup:
        case kAfterEnterGroup: {
            // Here m_resume still names the step that led in, which tells a joined group from a
            // made one; it has to be read before the branches below change it.
            const bool member = m_resume == kAfterEnterGroup;
            const int result = (member ? enterGroup : makeGroup).result();
            // A member that leaves plays with its own options again.
            if (member && result != 0) RestoreOwnOptions();
            if (result == 0) {
                s_startGame = 1;
                return CloseDown();
            }
            if (result == 1) {
                m_resume = kCloseDown;
                if (FadeOut(TitleGoLocal::kFadeFrames)) return true;
                continue;
            }
            m_resume = kStepG;
            continue;
        }
        case kAfterContinueGroup:
            // Cleared in both outcomes: after a failed resume kStepG then shows the group menu
            // instead of starting the same resume again.
            ResumeSetup = 0;
            if (continueGroup.result() == 1) {
                s_startGame = 1;
                return CloseDown();
            }
            world.autosave = 0;
            m_resume = kStepG;
            continue;
        case kCloseDown:
            return CloseDown();
        case kLeave:
            return LeaveWithFade();
        case kLeaveWindows:
            if (IsWindowOpen(TitleGoLocal::kGuideWindow)) {
                QXFramework::Main::ClearWindow(TitleGoLocal::kGuideWindow);
                TitleGoLocal::HideSprite(*this, TitleGoLocal::kGuideSprite);
            }
            m_resume = kClearWindows;
            // Window 0 is disabled first; when that reports something to wait for, the clearing of
            // the windows is left to the next call.
            if (WindowDisable(0, 0x4000)) return true;
            continue;
        case kClearWindows:
            QXFramework::Main::ClearWindows();
            m_resume = kFinished;
            return false;
        case kLost:
            // The title mode sees the flag and returns to the title, which stops this script.
            return true;
        default:
            return false;
        }
    }
}

} // namespace Title
