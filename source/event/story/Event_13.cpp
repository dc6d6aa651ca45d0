/*
 * Selects a story chapter from the world's turn record and plays chapter 0, the opening, itself.
 * Story00 is a resumable script: each step stores its successor in m_resume, then yields with true
 * or loops straight on. It shows two pictures under a scrolling text, in timed waits that a cancel
 * press cuts short, and then the king's scene with its messages and the tax roll. Beside the
 * script, a draw hook animates each half: ScrollHook moves the text, KingAnimeHook switches the
 * king between talking and silent and restarts side figures.
 */
#include "event/story/Event_13.h"

#include "event/story/OpeningPaths.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "framework/object/Position.h"
#include "random/CRandom.h"
#include "framework/script/Main.h"
#include "framework/script/ScriptHost.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "graphics_core/2d/SpriteAnime.h"
#include "graphics_core/2d/SpriteAnimePlayer.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/display/TexObject.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace Event {

namespace Event_13Local {

using QXFramework::String_Arg;

constexpr std::uint32_t kCancel = 0x20;
constexpr int kFadeInFrames = 32, kFadeOutFrames = 64;
constexpr int kTaxSE = 49;
constexpr int kKingVoices = 21;
// Picture layout: the intro pictures, the text picture, the king's scene. The classic picture's
// top-left corner, in the texture's centred coordinates, is the top-left of the backdrop's window
// (screen pixel (193, 63)), where the high-detail illustration's frame stands; the texture is drawn
// at its own size, 896 x 448, and fills the window.
constexpr int kPictureY = 24, kTextY = -48, kKingBGY = -40;
constexpr int kTextureX = -149, kTextureY = -99;
constexpr int kPictureMoveX = 53, kPictureMoveY = 35;
constexpr int kTexturePriority = 5;
constexpr int kFlashLayer = 4;
// BG objects of the intro (1000 + k in Main) and of the king's scene.
constexpr int kBackObject = 0, kPictureObject = 1, kTextObject = 2, kKingBackObject = 3, kKingFloorObject = 4;
// The king and the figures at his sides; the sides restart a figure now and then.
constexpr int kKing = 40;
constexpr int kKingX = 0, kFigureX = 88, kFiguresY = 24;
constexpr std::uint32_t kKingFlags = 0x1c, kFigureRestartFlags = 0x40a;
constexpr int kRightRestart = 42, kLeftRestart = 45;
constexpr int kRightRestartSequence = 3, kLeftRestartSequence = 6;
constexpr int kRestartChance = 64;

// Resume points of the opening.
enum Opening : int {
    kLoad = 0,
    kFadedIn,
    kOneshotStarted,
    // The one waiting step that the timed phases share; m_afterLoop holds where it goes on.
    kTimed,
    kAfterTitle,
    kAfterScroll,
    kDarkened,
    kBrightened,
    // Reached both by a skip and by the normal end of the second picture, so the clean-up from
    // here on is the same for both.
    kIntroEnd,
    kOneshotStopped,
    kFadedOut,
    kKingShown,
    kCheered,
    kTaxes,
    kTaxRoll,
    kTotalShown,
    kReady,
    kReturn,
    kYouToo,
};

bool HighDetail() {
    return GameWork::Est::GetInstance().GetIllustEffect() == GameWork::Est::IllustHigh;
}

// Sets an absolute position; an object that has no Position base is left where it is.
void PlaceAt(QXFramework::Object& object, int x, int y) {
    if (auto* position = dynamic_cast<QXFramework::Position*>(&object)) position->SetPosition(x, y);
}

// Gives null when the object under this id is not an S2DObject, so callers must test the result.
std::shared_ptr<QXFramework::S2DObject> Sprite(const QXFramework::Behaviour& behaviour, int id) {
    return std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(id));
}

// A play-once sprite that has played out and shows its last frame.
bool PlayedOut(const QXFramework::S2DObject& sprite) {
    return sprite.GetPlayMode() == 1 && !sprite.GetPlayer()->playing;
}

// Shows a play-once sprite on its last frame at once, as if it had played out.
void ToLastFrame(QXFramework::S2DObject& sprite) {
    const std::shared_ptr<QX2D::SpriteAnimePlayer>& player = sprite.GetPlayer();
    if (player->anime) {
        const auto& frames = player->anime->FindSequence(player->sequence);
        // The test for an empty sequence keeps size() - 1 from wrapping round to a huge frame
        // number.
        if (!frames.empty()) player->frame = static_cast<std::uint32_t>(frames.size() - 1);
    }
    // Cleared even when there was no frame to select.
    player->playing = false;
}

// The player whose pad has just pressed cancel: the first human whose pad slot shows the press,
// else the player acting now (whose pad the shared read may have taken it from).
int PlayerPressing(std::uint32_t mask) {
    // When several humans press in the same frame, the lowest player index wins. The slot range is
    // checked before Slot is called with it.
    for (int i = 0; i < GameWork::GetPlayerCount(); ++i) {
        const GameWork::PlayerParam& player = GameWork::GetPlayerParam(i);
        if (player.com != 0 || player.pad_slot < 0 || player.pad_slot >= Gamepad::kSlots) continue;
        if (GamepadInstance().Slot(player.pad_slot).trigger & mask) return i;
    }
    return Game::ActingPlayerOf(GameWork::World().currentPlayer);
}

// The king's scene sprites after the king: id, sequence, flags, x; those whose flags are 0x409 show
// their last frame at once.
struct Figure {
    int id;
    int sequence;
    std::uint32_t flags;
    int x;
};
// Ids 42 and 45 must keep sequences 3 and 6 and flags 0x40a here, because KingAnimeHook makes them
// again with its own constants for the same values.
constexpr Figure kFigures[] = {
    {41, 2, 0x40b, kFigureX},  {42, 3, 0x40a, kFigureX},  {43, 4, 0x409, kFigureX},
    {44, 5, 0x40b, -kFigureX}, {45, 6, 0x40a, -kFigureX}, {46, 7, 0x409, -kFigureX},
};
constexpr std::uint32_t kShownPlayedOut = 0x409;

// The text picture moves every second frame; the toggle runs on across events.
std::uint16_t ScrollToggle = 0;

} // namespace Event_13Local

std::shared_ptr<EventBehaviour> Event_13::Create(int eventNo, int, int) {
    return QXFramework::Behaviour::Create<Event_13>(eventNo);
}

Event_13::Event_13(int eventNo) : Event_G2(eventNo) {}

Event_13::~Event_13() {
    openingTexture2.reset();
    openingTexture1.reset();
}

bool Event_13::operator()(QXFramework::Behaviour::Ptr self) {
    return Run(self);
}

bool Event_13::Run(const QXFramework::Behaviour::Ptr& self) {
    // Story numbers outside 0 to 10 all play Story11.
    switch (GameWork::World().turn.story) {
    case 0: return Story00(self);
    case 1: return Story01(self);
    case 2: return Story02(self);
    case 3: return Story03(self);
    case 4: return Story04(self);
    case 5: return Story05(self);
    case 6: return Story06(self);
    case 7: return Story07(self);
    case 8: return Story08(self);
    case 9: return Story09(self);
    case 10: return Story10(self);
    default: return Story11(self);
    }
}

// ---- The opening ----

void Event_13::StartTimedLoop(int frames, int next) {
    frameCount = 0;
    m_loopFrames = frames;
    m_afterLoop = next;
    // Tells the first pass through kTimed, which has not waited yet, from the passes that come
    // back after a yield.
    m_loopYielded = false;
    m_resume = Event_13Local::kTimed;
}

// Called once per resumed frame of a timed wait. It sets skipRequested and does not clear it, so
// one press also ends the waits that would follow.
void Event_13::CheckSkip() {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    // Runs before the trigger is read and on every call, whether or not cancel was pressed.
    host.OneshotReceive();
    if ((GamepadInstance().GetTrigger() & Event_13Local::kCancel) == 0) return;
    // The press is sent under the number of the player who made it, not simply that of the player
    // acting now.
    host.OneshotSend(Event_13Local::PlayerPressing(Event_13Local::kCancel), Event_13Local::kCancel);
    skipRequested = true;
}

// Uses the same id each time, so a new call replaces the king on screen. Sequence 0 is the silent
// king, 1 the talking one.
void Event_13::MakeKing(int sequence) {
    CreateSpriteObjectAt(Event_13Local::kKing, SpriteAnimeBase, sequence, Event_13Local::kKingX, Event_13Local::kFiguresY, Event_13Local::kKingFlags);
}

void Event_13::ShowTexture(const std::shared_ptr<QXFramework::TexObject>& texture) {
    QXFramework::Main* main = GetMain();
    // Without a texture or a Main there is nothing to show, and the script goes on without the
    // picture.
    if (!texture || main == nullptr) return;
    texture->SetPosition(Event_13Local::kTextureX, Event_13Local::kTextureY);
    // Added under the anonymous id, so it cannot be found by number later; HideTexture removes it
    // by its pointer.
    main->AddObject(texture, this, kAnonymousId, Event_13Local::kTexturePriority);
}

void Event_13::HideTexture(const std::shared_ptr<QXFramework::TexObject>& texture) {
    if (QXFramework::Main* main = GetMain(); texture && main) main->RemoveObject(texture);
}

// Entry 1 is the first picture and 2 the second. Both use the same object id and the same shift,
// so they appear in the same place.
void Event_13::ShowPicture(int entry) {
    if (auto picture = CreateBGObjectAt(Event_13Local::kPictureObject, entry, 0, Event_13Local::kPictureY, 5))
        if (auto* position = dynamic_cast<QXFramework::Position*>(picture.get()))
            position->Move(Event_13Local::kPictureMoveX, Event_13Local::kPictureMoveY);
}

void Event_13::ScrollHook(QXFramework::Behaviour::Ptr owner) {
    // One unit on every second call, so 100 frames move the text by 50 units.
    if (Event_13Local::ScrollToggle == 1 && owner)
        if (auto* text = dynamic_cast<QXFramework::Position*>(owner->GetBGObject(Event_13Local::kTextObject).get()))
            text->MoveY(1);
    // Flips even when there is no text object, which keeps the rhythm independent of it.
    Event_13Local::ScrollToggle = static_cast<std::uint16_t>(1 - Event_13Local::ScrollToggle);
    Game::CpuKeyUpdate();
}

void Event_13::KingAnimeHook(QXFramework::Behaviour::Ptr owner) {
    if (auto* event = dynamic_cast<Event_13*>(owner.get())) {
        // The king talks while the text types and falls silent at every key wait and question.
        const bool waiting = event->IsTalking() || event->waitMode2 != 0;
        // waitMode 3 stands for the talking king and 2 for the silent one. The sprite is remade
        // only when the state changes; doing it every frame would keep restarting its animation.
        // Other values leave the king alone.
        if (event->waitMode == 3 && waiting) {
            event->waitMode = 2;
            event->MakeKing(0);
        } else if (event->waitMode == 2 && !waiting) {
            event->waitMode = 3;
            event->MakeKing(1);
        }
        // The side figures that played out start again now and then (decoration only).
        if (auto right = Event_13Local::Sprite(*event, Event_13Local::kRightRestart); right && Event_13Local::PlayedOut(*right) && std::rand() % Event_13Local::kRestartChance == 0)
            event->CreateSpriteObjectAt(Event_13Local::kRightRestart, SpriteAnimeBase, Event_13Local::kRightRestartSequence, Event_13Local::kFigureX, Event_13Local::kFiguresY,
                                        Event_13Local::kFigureRestartFlags);
        // The random draw stands last, so it is made only for a figure that has played out. With a
        // chance of 1 in 64 per frame, the pause lasts about 64 frames on average.
        if (auto left = Event_13Local::Sprite(*event, Event_13Local::kLeftRestart); left && Event_13Local::PlayedOut(*left) && std::rand() % Event_13Local::kRestartChance == 0)
            event->CreateSpriteObjectAt(Event_13Local::kLeftRestart, SpriteAnimeBase, Event_13Local::kLeftRestartSequence, -Event_13Local::kFigureX, Event_13Local::kFiguresY,
                                        Event_13Local::kFigureRestartFlags);
    }
    // Stands outside the block above, so it runs even when the owner is not an Event_13.
    Game::CpuKeyUpdate();
}

bool Event_13::Story00(const QXFramework::Behaviour::Ptr& self) {
    QXFramework::ScriptHost& host = QXFramework::GetScriptHost();
    const bool hd = Event_13Local::HighDetail();
    // A continue enters the next step within the same frame; return true gives the frame up and
    // resumes at m_resume.
    for (;;) {
        switch (m_resume) {
        case Event_13Local::kLoad:
            // Paired with EndSharedInput in the last step.
            Game::BeginSharedInput();
            // The order sets the entry numbers used below: 0 the backdrop, 1 and 2 the high-detail
            // pictures, 3 the text, 4 and 5 the king's scene.
            LoadBGs({MakeEvopPath("EVOP_00.mpd", true, false), MakeEvopPath("H_EVOP_01.mpd", false, false),
                     MakeEvopPath("H_EVOP_02.mpd", false, false), MakeEvopPath("EVOP_03.mpd", false, true),
                     MakeEvkingPath("EVKING_00.mpd"), MakeEvkingPath("EVKING_01.mpd")});
            LoadSpriteAnimes({MakeEvkingPath("EVKING_00.spranm")});
            // Both textures are made at either detail setting, but they are shown only when high
            // detail is off.
            openingTexture1 = QXFramework::TexObject::Create(MakeEvopPath("event_bg_01.tex", false, false));
            openingTexture2 = QXFramework::TexObject::Create(MakeEvopPath("event_bg_02.tex", false, false));
            FadeBlack();
            if (auto back = CreateBGObjectAt(Event_13Local::kBackObject, 0, 0, Event_13Local::kPictureY, 0x12); back && hd) Event_13Local::PlaceAt(*back, 0, 0);
            if (hd)
                ShowPicture(1);
            else
                ShowTexture(openingTexture1);
            FadeIn(Event_13Local::kFadeInFrames);
            m_resume = Event_13Local::kFadedIn;
            return true;

        case Event_13Local::kFadedIn:
            // Stored before the call, because a true result yields and the script must then resume
            // after the start, not repeat it.
            m_resume = Event_13Local::kOneshotStarted;
            if (host.OneshotStart(self)) return true;
            continue;

        case Event_13Local::kOneshotStarted:
            // Popped again in kIntroEnd, which every route through the intro passes.
            Game::PushFlag20(true);
            StartTimedLoop(kTitleFrames, Event_13Local::kAfterTitle);
            continue;

        case Event_13Local::kTimed:
            if (m_loopYielded) {
                CheckSkip();
                ++frameCount;
            }
            // With m_loopFrames 3 the step yields at counts 0, 1 and 2 and leaves at 3, which
            // makes three waited frames. A skip leaves at once, whatever the count.
            if (!skipRequested && frameCount < m_loopFrames) {
                m_loopYielded = true;
                return true;
            }
            m_resume = m_afterLoop;
            continue;

        case Event_13Local::kAfterTitle:
            if (skipRequested) {
                // Jumps to kIntroEnd rather than further, so that the flag is still popped and the
                // oneshot stopped.
                m_resume = Event_13Local::kIntroEnd;
                continue;
            }
            CreateBGObjectAt(Event_13Local::kTextObject, 3, 0, Event_13Local::kTextY, 3);
            // Stays set until kFadedOut, so the text keeps moving during the flashes and the
            // second picture.
            SetDrawHooks(nullptr, &Event_13::ScrollHook, self);
            StartTimedLoop(kScrollFrames, Event_13Local::kAfterScroll);
            continue;

        case Event_13Local::kAfterScroll:
            if (skipRequested) {
                m_resume = Event_13Local::kIntroEnd;
                continue;
            }
            m_resume = Event_13Local::kDarkened;
            // Darkens the screen first, so that the change of picture in the next step is not
            // seen; the second Flash, to 0, brings it back.
            if (Flash(-255, -255, -255, Event_13Local::kFlashLayer, kFlashFrames, 0)) return true;
            continue;

        case Event_13Local::kDarkened:
            if (hd) {
                // Removal takes the full object id, so the BG band is added here, while
                // CreateBGObjectAt takes the bare number.
                RemoveObjectEntry(kBGBand + Event_13Local::kPictureObject);
                ShowPicture(2);
            } else {
                HideTexture(openingTexture1);
                ShowTexture(openingTexture2);
            }
            m_resume = Event_13Local::kBrightened;
            if (Flash(0, 0, 0, Event_13Local::kFlashLayer, kFlashFrames, 0)) return true;
            continue;

        case Event_13Local::kBrightened:
            // No skip test is needed after this wait, since it leads to kIntroEnd either way.
            StartTimedLoop(kSecondPictureFrames, Event_13Local::kIntroEnd);
            continue;

        case Event_13Local::kIntroEnd:
            Game::PopFlag20();
            m_resume = Event_13Local::kOneshotStopped;
            if (host.OneshotStop(self)) return true;
            continue;

        case Event_13Local::kOneshotStopped:
            m_resume = Event_13Local::kFadedOut;
            if (FadeOut(Event_13Local::kFadeOutFrames)) return true;
            continue;

        case Event_13Local::kFadedOut: {
            // The scroll hook goes before the text object it looks up is removed.
            SetDrawHooks(nullptr, nullptr, nullptr);
            // The intro's four pictures go: the king's two become BG entries 0 and 1.
            EraseBGs(0, 4);
            RemoveBGObjects();
            // RemoveBGObjects does not cover the textures, which were added to Main directly. A
            // skip can end the intro with either one on screen, so both are taken away.
            if (!hd) {
                HideTexture(openingTexture1);
                HideTexture(openingTexture2);
            }
            CreateBGObjectAt(Event_13Local::kKingBackObject, 1, 0, Event_13Local::kKingBGY, 0x0e);
            const auto floor = CreateBGObjectAt(Event_13Local::kKingFloorObject, 0, 0, Event_13Local::kPictureY, 0x11);
            ScaleEventBG();
            if (floor && hd) Event_13Local::PlaceAt(*floor, 0, 0);
            // He starts silent, as the scene is still fading in; the next step switches him to
            // talking with his first voice.
            MakeKing(0);
            for (const Event_13Local::Figure& f : Event_13Local::kFigures)
                if (auto figure = CreateSpriteObjectAt(f.id, SpriteAnimeBase, f.sequence, f.x, Event_13Local::kFiguresY, f.flags);
                    figure && f.flags == Event_13Local::kShownPlayedOut)
                    Event_13Local::ToLastFrame(*figure);
            // Set after the king and the figures exist, since the hook looks up 42 and 45 by id.
            SetDrawHooks(nullptr, &Event_13::KingAnimeHook, self);
            FadeIn(Event_13Local::kFadeInFrames);
            m_resume = Event_13Local::kKingShown;
            return true;
        }

        case Event_13Local::kKingShown:
            QXFramework::PlayVoiceByKey(0, 305, Event_13Local::kKingVoices);
            MakeKing(1);
            m_resume = Event_13Local::kCheered;
            if (MsgWait(kKingCheer, 33, 3)) return true;
            continue;

        case Event_13Local::kCheered:
            QXFramework::PlayVoiceByKey(370, 415, Event_13Local::kKingVoices);
            m_resume = Event_13Local::kTaxes;
            if (MsgWait(kKingTaxes, 33, 2)) return true;
            continue;

        case Event_13Local::kTaxes:
            taxTotal = 0;
            // From here frameCount serves as the index of the next player to tax.
            frameCount = 0;
            m_resume = Event_13Local::kTaxRoll;
            continue;

        case Event_13Local::kTaxRoll: {
            // One draw per player in player order; the amounts are only shown.
            if (frameCount >= GameWork::GetPlayerCount()) {
                textArgs = {Event_13Local::String_Arg::FromNumber(taxTotal)};
                m_resume = Event_13Local::kTotalShown;
                if (MsgWait(kTaxTotal, 33, 1)) return true;
                continue;
            }
            // The index advances before the message and m_resume stays at kTaxRoll, so each return
            // handles the next player. With four players, passes 0 to 3 show one line each and the
            // fifth shows the total.
            const GameWork::PlayerParam& player = GameWork::GetPlayerParam(frameCount++);
            QXFramework::PlaySE(Event_13Local::kTaxSE);
            // Ranges from kTaxBase to kTaxBase + kTaxSpread - 1. The draw uses CRandom while the
            // hook uses std::rand, so the number of frames a message stays open does not shift
            // these amounts.
            const int amount = kTaxBase + static_cast<int>(CRandom::Rand() % kTaxSpread);
            taxTotal += amount;
            // Must be filled before MsgWait, which shows the text with these arguments.
            textArgs = {Event_13Local::String_Arg(player.p.name, "Name"), Event_13Local::String_Arg::FromNumber(amount, "Money")};
            if (MsgWait(kTaxLine, 33, 1)) return true;
            continue;
        }

        case Event_13Local::kTotalShown:
            QXFramework::PlayVoiceByKey(868, 495, Event_13Local::kKingVoices);
            m_resume = Event_13Local::kReady;
            if (MsgWait(kKingReady, 33, 2)) return true;
            continue;

        case Event_13Local::kReady:
            QXFramework::PlayVoiceByKey(1453, 590, Event_13Local::kKingVoices);
            m_resume = Event_13Local::kReturn;
            if (MsgWait(kKingReturn, 33, 2)) return true;
            continue;

        case Event_13Local::kReturn:
            QXFramework::PlayVoiceByKey(2090, 480, Event_13Local::kKingVoices);
            m_resume = Event_13Local::kYouToo;
            if (MsgWait(kKingYouToo, 33, 2)) return true;
            continue;

        case Event_13Local::kYouToo:
        // An unknown resume value also ends the event here instead of looping for ever.
        default:
            // Unhooked before the script finishes, so that KingAnimeHook no longer runs for an
            // ended event.
            SetDrawHooks(nullptr, nullptr, nullptr);
            Game::EndSharedInput();
            m_resume = kFinished;
            return false;
        }
    }
}

} // namespace Event
