/*
 * Runs the turns in which the players, one after another, pick a character and a colour and then
 * spend points on its stats. operator() is a state machine over m_resume. It queues the DispSel*
 * drawing steps and starts slides, and AnimatePlates, set as a draw hook, moves those slides while
 * the states wait for them. A choice is held in m_cursor, m_colour and m_points, is built into
 * m_record by BuildRecord and reaches the shared player list in Commit. CharacterTaken carries
 * earlier choices into later turns.
 */
#include "title/screens/ChrSel.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/core/Service.h"
#include "foundation/input/Gamepad.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/sound/ISoundEffects.h"
#include "framework/display/BGObject.h"
#include "framework/display/S2DObject.h"
#include "framework/display/UIPadObject.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "foundation/text/GameText.h"
#include "framework/text/CStringBase.h"
#include "framework/text/MessageInput.h"
#include "framework/text/TextFit.h"
#include "game/mode/CpuKeys.h"
#include "game/mode/GameFlags.h"
#include "game/rules/Fighters.h"
#include "game/script/GameBehaviour.h"
#include "game/square/DispatchServices.h"
#include "kernel/memory/QXAllocator.h"
#include "net/FrameworkBehaviour.h"
#include "net/SyncGamepad.h"
#include "net/SyncWait.h"
#include "random/CRandom.h"
#include "title/screens/ScreenMessage.h"
#include "title/shell/TitleGo.h"
#include "title/shell/TitlePlayerBgObject.h"

#include <algorithm>
#include <cstring>

namespace Title {

// Indexed by cursor row, not by character number. Element 0 tells that somebody holds the
// character, element 1 + c that colour c is gone: once a player commits row 3 in colour 2, that
// row reads {1, 0, 0, 1, 0}. The table outlives the screen object, so the constructor has to clear
// it.
std::array<std::array<int, 5>, 8> CharacterTaken{};

int TitleGo::ChrSel::s_status = 0;

namespace ChrSelLocal {

// The places at which operator() goes on. A turn runs roughly downwards through them, but kChoose
// repeats until a decision, the kPoint steps repeat until the points are spent, and kBackSlide
// leads from the points back to kChoose.
enum Resume : int {
    kBegin = 0,
    kWaiting,
    kTurn,
    kTurnMessage,
    kTurnShown,
    kTurnSync,
    kChoose,
    kAdvantageAnswer,
    kDecideSlide,
    kDecideVoice,
    kBuild,
    kPointsSync,
    kPointLoop,
    kPointComputer,
    kPointAnswer,
    kConfirm,
    kLeaving,
    kLeaveMessage,
    kLeavePoints,
    kLeaveLeft,
    kLeaveSync,
    kLeftPoints,
    kBackSlide,
    kCommitSlide,
    kCommitSynced,
    kFinishStopped,
    kFinishSynced,
    kFinishFaded,
};

// The frame end's lost-controller notice is for the choosing player only (none with -1); a lost
// pad of another player waits, marked, for that player's turn.
void WatchPadOf(int player) {
    // The low byte holds one bit per player. It is cleared first so that the previous player's bit
    // does not stay set; the higher bits are left alone. Player 2 leaves 0x04 in that byte, -1
    // leaves 0.
    PadLostFlags &= ~0xFFu;
    if (player >= 0 && player < 8) PadLostFlags |= 1u << unsigned(player);
}

constexpr int kEnglish = 1, kJapanese = 0;
constexpr int kLinkedCharacter = 29;

// Sprite list entries of the setup behaviour.
constexpr int kPlateSprite = 1, kCursorIconSprite = 4, kIconSprite = 5, kFirstPicture = 6, kFrameSprite = 14,
              kLabelSprite = 15, kHintSprite = 16, kEffectSprite = 17;
constexpr int kCharacterBackground = 1;

// Object ids.
constexpr int kCursorObject = 4, kFirstPlate = 242, kFirstIcon = 360, kPictureObject = 370, kRowFrame = 371,
              kCommentFrame = 372, kLabelObject = 373, kColourBack = 421, kColourForward = 422,
              kHintObject = 429, kEffectObject = 430;
// A change of background needs two objects: the shown one keeps the old pattern while the incoming
// one fades in with the new one. AnimatePlates then gives the shown one the new pattern and
// removes the other.
constexpr int kIncomingBackground = 2, kShownBackground = 1;

// Window slots.
constexpr int kMessage = 0, kComment = 5, kValues = 6, kPointsLeftWindow = 7, kHint = 11, kEffect = 12;
constexpr unsigned kCommentLines = 4;
// The advantage hint's place at the right edge, and the last column a text may take there (a
// margin in from the screen's edge, as the rule settings' hint keeps).
constexpr int kHintX = 1144, kHintIndent = 48, kScreenRight = 1264;
// The advantage effects' window: its place and least width.
constexpr int kEffectX = 736, kEffectY = 432, kEffectWidth = 432, kEffectGap = 8;
constexpr float kEffectCellWidth = 48.0f, kEffectLineHeight = 36.0f;
// Its four lines: three line steps and one glyph cell, and a little room below.
constexpr unsigned kEffectHeight = 3 * 36 + 48 + 8;
constexpr float kCommentLineHeight = 60.0f;

// Slides.
constexpr int kFrameSlide = 4, kPictureSlide = 5, kSlideFrames = 15;
// Sprite units. AnimatePlates places a plate's window at 3 * x + 544, 3 * y + 294, so the lowered
// plate has its window at 196, 60 and the raised one at y -66. It also compares a finished slide
// with kPlateUpY to hide the plate, so a slide out has to end at exactly that value.
constexpr int kPlateX = -116, kPlateUpY = -120, kPlateDownY = -78;

// Texts.
constexpr int kComputerTurn = 4112, kHumanTurn = 4113, kHintText = 2911, kEffectText = 2912,
              kAdvantageQuestion = 2913, kPointsHelp = 4166, kConfirmText = 4167, kStatNames = 4170,
              kPointsLeftText = 4171, kFirstComment = 4096;
// In the order of m_points: b_atk, b_def, b_mgc, b_spd, b_phy. The ids do not rise with the row,
// so they cannot be computed from it. kStatHelp below keeps the same order, because the cursor row
// of the values window indexes it.
constexpr std::array<int, 5> kValueTexts = {4164, 4165, 4168, 4172, 4169};
constexpr std::array<int, 5> kStatHelp = {4079, 4080, 4081, 4083, 4082};

// Pad bits.
constexpr std::uint32_t kUp = 0x1, kDown = 0x2, kLeft = 0x4, kRight = 0x8, kDecide = 0x10, kAdvantage = 0x80,
                        kColourBackBit = 0x100, kColourForwardBit = 0x200;

constexpr int kSeCursor = 56, kSeDecide = 57, kSeCancel = 58;
// A bit added to the window modes of calls whose result this screen ignores; the 0x8004 and 0x8005
// further down contain it too. Calls whose result decides whether to wait a frame leave it out.
constexpr unsigned kNoWait = 0x8000;
// How many frames a computer player lets pass before a press: 16 for each step or decision among
// the characters, 8 before each point it spends.
constexpr int kComputerStep = 16, kComputerPointStep = 8;
constexpr int kNormalPoints = 5, kAdvantagePoints = 10;

// The choice voice per character number: key 2, and key 1 (only character 4 has one).
constexpr std::array<int, 8> kVoiceKey2 = {95, 121, 145, 137, 180, 206, 31, 63};
constexpr int kVoiceKey1Character = 4, kVoiceKey1 = 448;

void PlaySE(int effect) {
    Utility::Service<ISoundEffects>::Get().PlaySE(static_cast<std::uint32_t>(effect));
}

// Null both when the id is missing and when the object under it is no S2DObject, so the result has
// to be tested before use.
std::shared_ptr<QXFramework::S2DObject> Sprite(QXFramework::Behaviour& behaviour, int id) {
    return std::dynamic_pointer_cast<QXFramework::S2DObject>(behaviour.GetObject(id));
}

// Backgrounds are found under their id plus kBGBand and belong to a behaviour, so the small
// background ids do not collide with the sprite ids.
std::shared_ptr<QXFramework::BGObject> Background(QXFramework::Behaviour& behaviour, int id) {
    QXFramework::Main* main = behaviour.GetMain();
    if (!main) return nullptr;
    return std::dynamic_pointer_cast<QXFramework::BGObject>(
        main->FindObject(&behaviour, id + QXFramework::Behaviour::kBGBand));
}

void Hide(QXFramework::Behaviour& behaviour, int id) {
    if (auto object = behaviour.GetObject(id)) object->SetVisible(0);
}

// The guide's font: the second font in English and where the text shows its English stand-in,
// the first font table entry 1 elsewhere.
void GuideFont(bool on, TextID text) {
    // Calls come in pairs, on and then off, with the same text id: the id decides which of the two
    // font settings is switched, so another id at the end could leave the first one switched on.
    if (ShowsEnglishText(text, CurrentLanguage))
        String::SetSubFontIndex(on ? 1 : 0);
    else
        String::SetFontIndex(on ? 1 : 0);
}

// The advantage hint's screen column: its place at the right edge, moved in when its text (in the
// guide's font) would run past the screen.
int HintX() {
    // The width is measured with the font that ShowHint draws with, since another font would give
    // another width. The indent counts as part of the line.
    GuideFont(true, kHintText);
    const int width = kHintIndent + String::WidestLine(kHintText);
    GuideFont(false, kHintText);
    return String::FitLeftOf(kScreenRight, kHintX, width);
}

int IconX(int position) {
    // Spreads the eight positions evenly around 0, 32 units apart: position 0 is at -112, position
    // 7 at 112.
    return position * 32 - 112;
}

} // namespace ChrSelLocal

TitleGo::ChrSel::ChrSel(TotalCoroutine* flow) : GoCoroutine(&s_status), m_flow(flow) {
    for (auto& row : CharacterTaken)
        row.fill(0);
    // The advantage hint and question are open only while m_online is Off, so outside play mode 1
    // the rule is set to that before the first turn.
    if (TitleGo::s_playMode != 1) GameWork::PevInstance().m_online = GameWork::Pev::Off;
}

// Screens are to be made here and not with the constructor alone: m_self is needed by the draw
// hook, the explanation callback and StartDrawing, which draws nothing when it cannot lock it.
std::shared_ptr<TitleGo::ChrSel> TitleGo::ChrSel::Create(TotalCoroutine* flow) {
    auto screen = std::allocate_shared<ChrSel>(QX::Allocator<ChrSel>(), flow);
    screen->m_self = screen;
    return screen;
}

std::shared_ptr<TitleGo::ChrSel> TitleGo::StartChrSel(TotalCoroutine* flow) {
    std::shared_ptr<ChrSel> screen = ChrSel::Create(flow);
    GetCoroutines().Start(screen);
    return screen;
}

// Turns a player's share of first places into a level from 1 to 3, where more wins give a lower
// number: below 34 percent is 3, below 68 is 2, the rest 1. With 4 firsts in 10 games the rate is
// 40, 40 / 34 is 1 and the level 2. A record without games gives 1, which also keeps the division
// from a zero.
int TitleGo::ChrSel::ComputerLevel(const SaveData::PSN& record) {
    const int played = record.nPlay[0] + record.nPlay[1];
    if (played <= 0) return 1;
    const int firsts = record.nRank[0][0] + record.nRank[1][0];
    const int rate = std::clamp(firsts * 100 / played, 0, 100);
    return 3 - rate / 34;
}

// Unpacks two bits per treasure, four treasures to a byte, lowest bits first, so 25 bytes fill the
// 100 entries. A field of 3 becomes 0x81, 1 becomes 1, and 0 and 2 become 0. A first byte of 0x0D
// gives 1 for treasure 0, 0x81 for treasure 1 and 0 for treasures 2 and 3.
void TitleGo::ChrSel::HandOverTreasures(const unsigned char (&fields)[25],
                                        std::array<unsigned int, 100>& trs) {
    for (std::size_t k = 0; k < trs.size(); ++k) {
        const unsigned field = (fields[k / 4] >> ((k % 4) * 2)) & 3u;
        trs[k] = field == 3 ? 0x81u : ((field & 1u) ? 1u : 0u);
    }
}

// Also false in a person's turn while a question, a slide or a wait has moved m_resume elsewhere.
bool TitleGo::ChrSel::IsChoosing() const {
    return m_resume == ChrSelLocal::kChoose && !IsComputer();
}

bool TitleGo::ChrSel::IsSpendingPoints() const {
    return m_resume == ChrSelLocal::kPointAnswer && !IsComputer();
}

// Returning true ends this frame's run, so `next` starts in a later one. Setting m_resume followed
// by `continue` in operator() goes on within the same frame instead.
bool TitleGo::ChrSel::Then(int next) {
    m_resume = next;
    return true;
}

// Waits `frames` frames, this one included, then goes on at `next`.
bool TitleGo::ChrSel::Wait(int frames, int next) {
    return WaitIn(ChrSelLocal::kWaiting, frames, next);
}

int TitleGo::ChrSel::Player() const {
    return GameWork::World().currentPlayer;
}

// The entry in the shared player list, not the m_record under construction; until Commit it still
// holds what was there before the choice. at() throws when currentPlayer is past the list, so
// kTurn checks the number before it asks for the record.
const GameWork::PlayerParam& TitleGo::ChrSel::PlayerRecord() const {
    return GameWork::PlayerVector().at(static_cast<std::size_t>(Player())).m_param;
}

bool TitleGo::ChrSel::IsComputer() const {
    return PlayerRecord().com != 0;
}

// Overwrites whatever slide `n` was doing and starts from the given place, not from where the
// object stands. Callers that continue a movement therefore pass the object's present position.
void TitleGo::ChrSel::StartSlide(int n, int fromX, int fromY, int toX, int toY) {
    m_slides[static_cast<std::size_t>(n)] = Slide{0, ChrSelLocal::kSlideFrames, fromX, fromY, toX, toY, fromX, fromY};
}

// Picks the row a computer player will walk to, among those nobody holds in any colour. The mask
// with 7 gives rows 0 to 7, and taken ones are drawn again; without the check for a free row that
// loop would not end on a full table.
void TitleGo::ChrSel::DrawTarget() {
    // A free row always exists while fewer than eight players have chosen.
    const bool anyFree = std::any_of(CharacterTaken.begin(), CharacterTaken.end(),
                                     [](const std::array<int, 5>& row) { return row[0] == 0; });
    if (!anyFree) return;
    CRandom& random = *CRandom::GetInstance();
    do
        m_target = static_cast<int>(random.Next(2147483647u) & 7u);
    while (CharacterTaken[static_cast<std::size_t>(m_target)][0] != 0);
}

void TitleGo::ChrSel::ShowHint(TitleGo& go, bool again) {
    go.WindowCreate(ChrSelLocal::kHint, ChrSelLocal::HintX(), 504, 192, 144, 17);
    go.WindowClear(ChrSelLocal::kHint);
    ChrSelLocal::GuideFont(true, ChrSelLocal::kHintText);
    go.WindowTextOutIdLayout(ChrSelLocal::kHint, ChrSelLocal::kHintText, {}, 0, 0, 0.0f, 0.0f);
    ChrSelLocal::GuideFont(false, ChrSelLocal::kHintText);
    go.WindowEnable(ChrSelLocal::kHint, 4 | ChrSelLocal::kNoWait);
    go.WindowAddObject(ChrSelLocal::kHint, 18, -6, 36, 36, 716, 344, 4);
    // The sprite is no part of the window, so it is placed from the position the window reports.
    // AnimatePlates hides it once the window is closed.
    const auto at = QXFramework::Behaviour::WindowGetPosition(ChrSelLocal::kHint);
    go.CreateSpriteObjectAt(ChrSelLocal::kHintObject, ChrSelLocal::kHintSprite, 3, at[0] + 110, at[1] + (again ? 36 : 37), 27);
}

void TitleGo::ChrSel::ShowAdvantage(TitleGo& go) {
    // An open window means the effects are already up; answering yes to the question a second time
    // then changes nothing on screen.
    if (QXFramework::Behaviour::IsWindowOpen(ChrSelLocal::kEffect)) return;
    go.CreateSpriteObjectAt(ChrSelLocal::kEffectObject, ChrSelLocal::kEffectSprite, 0, 188, 182, 27);
    // The effects' lines stand whole on the screen, left of the advantage hint and above the row of
    // faces: a line wider than the window widens it and moves it in from the right, and the lines
    // stand close enough for the four to end above the faces.
    const int width = std::max(ChrSelLocal::kEffectWidth, String::WidestLine(ChrSelLocal::kEffectText));
    // The limit is the hint's left edge while the hint is open, otherwise the screen's. With the
    // hint at 1144 the window must end by 1136; at its usual place it would reach 736 + 432 =
    // 1168, so it has to move left. Without the hint the limit is 1256 and it can stay.
    const int hintX = QXFramework::Behaviour::IsWindowOpen(ChrSelLocal::kHint) ? ChrSelLocal::HintX()
                                                                               : ChrSelLocal::kScreenRight;
    const int x = String::FitLeftOf(hintX - ChrSelLocal::kEffectGap, ChrSelLocal::kEffectX, width);
    go.WindowCreate(ChrSelLocal::kEffect, x, ChrSelLocal::kEffectY, static_cast<unsigned>(width),
                    ChrSelLocal::kEffectHeight, 17);
    go.WindowClear(ChrSelLocal::kEffect);
    go.WindowTextOutIdLayout(ChrSelLocal::kEffect, ChrSelLocal::kEffectText, {}, 0, 0, ChrSelLocal::kEffectCellWidth,
                             ChrSelLocal::kEffectLineHeight);
    go.WindowEnable(ChrSelLocal::kEffect, ChrSelLocal::kNoWait);
}

void TitleGo::ChrSel::HideAdvantage(TitleGo& go) {
    if (!QXFramework::Behaviour::IsWindowOpen(ChrSelLocal::kEffect)) return;
    ChrSelLocal::Hide(go, ChrSelLocal::kEffectObject);
    go.WindowDisable(ChrSelLocal::kEffect, ChrSelLocal::kNoWait);
}

// Puts the new pattern on a second background at alpha 0 and lets AnimatePlates raise it by 16 a
// frame. A call during a running fade starts again from 0 with the newer pattern.
void TitleGo::ChrSel::FadeBackground(TitleGo& go, int pattern) {
    auto incoming = go.CreateBGObjectAt(ChrSelLocal::kIncomingBackground, ChrSelLocal::kCharacterBackground, 64, 0, 31);
    if (incoming) {
        incoming->SetTextureOffset(pattern);
        incoming->SetColor(0x00FFFFFFu);
    }
    m_bgPattern = pattern;
    m_bgAlpha = 0.0f;
    m_bgStep = 16.0f;
}

void TitleGo::ChrSel::MoveCursor(TitleGo& go, int step) {
    const int was = m_cursor;
    int at = m_cursor;
    for (int tries = 0; tries < kRows; ++tries) {
        // Adding kRows keeps the remainder from going negative: one step left from row 0 gives (0
        // - 1 + 8) % 8 = 7. The number of tries is bounded, so the search ends even when a
        // computer player finds no free row.
        at = (at + step + kRows) % kRows;
        // A computer player passes the rows that are taken; a person may take a taken character in
        // another colour.
        if (!IsComputer() || CharacterTaken[static_cast<std::size_t>(at)][0] == 0) break;
    }
    m_cursor = at;
    ChrSelLocal::PlaySE(ChrSelLocal::kSeCursor);
    // The old picture fades out while the new one fades in. The size check skips this when the
    // pictures are not all there, as after the end of the screen, which clears the list.
    if (m_pictures.size() == kRows) {
        m_pictures[static_cast<std::size_t>(was)]->SetFadeStep(-16.0f);
        m_pictures[static_cast<std::size_t>(m_cursor)]->SetFadeStep(16.0f);
    }
    FadeBackground(go, m_cursor);
    // m_cursor has to be set by now: DispSelColor reads it at once, and the queued steps read it
    // when they run. The mode and the page, by contrast, are fixed at the moment of queueing.
    DispSelChar(go, 2);
    DispSelColor(go);
    go.WindowDisable(ChrSelLocal::kComment, ChrSelLocal::kNoWait);
    ChrSelLocal::Hide(go, ChrSelLocal::kCommentFrame);
    ChrSelLocal::Hide(go, ChrSelLocal::kLabelObject);
    DispSelBody(go, 1);
    m_page = 0;
    DispSelCmnt(go, 0);
}

void TitleGo::ChrSel::StepColour(TitleGo& go, int step) {
    // m_freeColours must belong to the row under the cursor, which DispSelColor sees to after each
    // move. With two or more free colours the loop below is bound to find another one within
    // kColours tries; with one or none there is nothing to step to.
    if (m_freeColours <= 1) return;
    ChrSelLocal::PlaySE(ChrSelLocal::kSeCursor);
    const auto& row = CharacterTaken[static_cast<std::size_t>(m_cursor)];
    for (int tries = 0; tries < kColours; ++tries) {
        m_colour = (m_colour + step + kColours) % kColours;
        if (row[static_cast<std::size_t>(1 + m_colour)] == 0) break;
    }
    if (auto icon = ChrSelLocal::Sprite(go, ChrSelLocal::kFirstIcon + m_cursor)) icon->SetPaletteBank(m_colour);
}

// Sets the colour back to the first free one of the cursor's row and counts the free ones. With
// colours 0 and 2 taken, the choice starts at colour 1. The two pad glyphs are removed first and
// come back only if there is more than one colour to choose from.
void TitleGo::ChrSel::DispSelColor(QXFramework::Behaviour& behaviour) {
    const auto& row = CharacterTaken[static_cast<std::size_t>(m_cursor)];
    m_freeColours = 0;
    int first = -1;
    for (int c = 0; c < kColours; ++c)
        if (row[static_cast<std::size_t>(1 + c)] == 0) {
            if (first < 0) first = c;
            ++m_freeColours;
        }
    m_colour = std::max(first, 0);
    behaviour.RemoveObject(ChrSelLocal::kColourBack);
    behaviour.RemoveObject(ChrSelLocal::kColourForward);
    if (m_freeColours <= 1) return;
    auto frame = ChrSelLocal::Sprite(behaviour, ChrSelLocal::kRowFrame);
    const int y = frame ? frame->GetY() + 38 : 166;
    // The glyphs stand 24 units to either side of the character's icon: for row 0, whose icon is
    // at -112, at -136 and -88.
    behaviour.CreateUIPadObject(ChrSelLocal::kColourBack, 9, m_cursor * 32 - 136, y, 5, false);
    behaviour.CreateUIPadObject(ChrSelLocal::kColourForward, 10, m_cursor * 32 - 88, y, 5, false);
}

// Queues `draw` on the behaviour's coroutine stack instead of running it here, so its effects are
// not there yet when this returns. A caller that wants to wait for a slide started in `draw` has
// to give up the frame first. If the screen is already gone, nothing is queued.
void TitleGo::ChrSel::StartDrawing(QXFramework::Behaviour& behaviour,
                                   std::function<void(ChrSel&, QXFramework::Behaviour&)> draw) {
    // A drawing step on the behaviour's stack: the stack runs it once, in its next pass.
    class CoDrawOnce : public QXFramework::Behaviour::Co {
    public:
        CoDrawOnce(std::shared_ptr<ChrSel> owner, std::function<void(ChrSel&, QXFramework::Behaviour&)> draw)
            : m_owner(std::move(owner)), m_draw(std::move(draw)) {}
        bool operator()(QXFramework::Behaviour::Ptr self) override {
            m_draw(*m_owner, *self);
            m_resume = kFinished;
            return false;
        }

    private:
        // A strong reference, so the screen lives until its queued drawing has run.
        std::shared_ptr<ChrSel> m_owner;
        std::function<void(ChrSel&, QXFramework::Behaviour&)> m_draw;
    };
    if (auto self = m_self.lock())
        behaviour.GetCoroutines().Start(std::make_shared<CoDrawOnce>(self, std::move(draw)));
}

// Mode 0 slides the row of faces down and hides the cursor, 1 builds the row and slides it up for
// a new turn, 2 moves the cursor within the standing row, and 3 builds it again after a return
// from the points. Modes 1 to 3 also redraw the icons, because the one under the cursor uses
// another sprite and its own colour.
void TitleGo::ChrSel::DispSelChar(QXFramework::Behaviour& behaviour, int mode) {
    StartDrawing(behaviour, [mode](ChrSel& s, QXFramework::Behaviour& b) {
        auto frame = ChrSelLocal::Sprite(b, ChrSelLocal::kRowFrame);
        if (mode == 0) {
            if (frame && b.GetObject(ChrSelLocal::kCursorObject)) {
                s.StartSlide(ChrSelLocal::kFrameSlide, 0, frame->GetY(), 0, frame->GetY() + 80);
                ChrSelLocal::Hide(b, ChrSelLocal::kCursorObject);
            }
        } else if (mode == 2) {
            if (auto cursor = ChrSelLocal::Sprite(b, ChrSelLocal::kCursorObject))
                cursor->SetPosition(ChrSelLocal::IconX(s.m_cursor), cursor->GetY());
        } else {
            frame = b.CreateSpriteObjectAt(ChrSelLocal::kRowFrame, ChrSelLocal::kFrameSprite, 0, 0, 128, 283);
            if (frame) frame->SetColor(0x80FFFFFFu);
            s.StartSlide(ChrSelLocal::kFrameSlide, 0, 128, 0, 48);
        }
        if (mode >= 1) {
            const int y = frame ? frame->GetY() + 36 : 164;
            for (int p = 0; p < kRows; ++p) {
                auto icon = b.CreateSpriteObjectAt(
                    ChrSelLocal::kFirstIcon + p, p == s.m_cursor ? ChrSelLocal::kCursorIconSprite : ChrSelLocal::kIconSprite, p, ChrSelLocal::IconX(p), y, 26);
                if (!icon || p != s.m_cursor) continue;
                int colour = 0;
                // Coming back from the points keeps the colour the player had chosen. The other
                // modes take the row's first free colour, the same one DispSelColor puts in
                // m_colour.
                if (mode == 3) {
                    colour = s.m_colour;
                } else {
                    const auto& row = CharacterTaken[static_cast<std::size_t>(p)];
                    for (int c = 0; c < kColours; ++c)
                        if (row[static_cast<std::size_t>(1 + c)] == 0) {
                            colour = c;
                            break;
                        }
                }
                icon->SetPaletteBank(colour);
            }
        }
    });
}

// Mode 1 brings in the picture of the cursor's character; the others shift the standing picture
// sideways by kShift. It comes in from 256 to 48, goes to -80 for the point windows (mode 2), and
// from there either out to -400 on commit (mode 3) or back to 48 (mode 4).
void TitleGo::ChrSel::DispSelBody(QXFramework::Behaviour& behaviour, int mode) {
    StartDrawing(behaviour, [mode](ChrSel& s, QXFramework::Behaviour& b) {
        if (mode == 1) {
            b.CreateSpriteObjectAt(ChrSelLocal::kPictureObject, ChrSelLocal::kFirstPicture + s.m_cursor, 0, 256, 48, 28);
            s.StartSlide(ChrSelLocal::kPictureSlide, 256, 48, 48, 48);
        } else if (auto picture = ChrSelLocal::Sprite(b, ChrSelLocal::kPictureObject)) {
            static constexpr std::array<int, 5> kShift = {208, 0, -128, -320, 128};
            const int x = picture->GetX();
            s.StartSlide(ChrSelLocal::kPictureSlide, x, picture->GetY(), x + kShift[static_cast<std::size_t>(mode)],
                         picture->GetY());
        }
    });
}

// Shows page 0 or 1 of the character's comment. Each character has two consecutive texts: row 3,
// page 1 is 4096 + 3 * 2 + 1 = 4103. The old window is released first, so the new text starts in a
// fresh one.
void TitleGo::ChrSel::DispSelCmnt(QXFramework::Behaviour& behaviour, int page) {
    StartDrawing(behaviour, [page](ChrSel& s, QXFramework::Behaviour& b) {
        b.WindowRelease(ChrSelLocal::kComment);
        // The comment's four lines stand 60 pixels apart: the frameless window is as tall as they
        // are, so that it holds its text (the comment frame picture stands behind it).
        // A language without its own comment shows the English one, laid out as in English: the
        // Japanese window is too narrow for its lines.
        const TextID comment = ChrSelLocal::kFirstComment + s.m_cursor * 2 + page;
        const bool english = ShowsEnglishText(comment, CurrentLanguage);
        b.WindowCreate(ChrSelLocal::kComment, 184, 264, CurrentLanguage == ChrSelLocal::kJapanese && !english ? 336 : 576,
                       ChrSelLocal::kCommentLines * static_cast<unsigned>(ChrSelLocal::kCommentLineHeight), 17);
        b.WindowTextOutIdLayout(ChrSelLocal::kComment, comment, {}, 0, 9, 48.0f, ChrSelLocal::kCommentLineHeight);
        b.CreateSpriteObjectAt(ChrSelLocal::kCommentFrame, ChrSelLocal::kFrameSprite, page == 1 ? 2 : 1, -152, -52, 28);
        b.CreateSpriteObjectAt(ChrSelLocal::kLabelObject, ChrSelLocal::kLabelSprite, s.m_cursor, -152, -76, 28);
        b.WindowEnable(ChrSelLocal::kComment, 0x8005);
        const int x = english ? 240 : 144;
        // The arrow tells which way the other page lies: above the window on page 1, just below
        // its 240 pixels on page 0. This matches the up and down presses kChoose accepts.
        if (page == 1)
            b.WindowAddObjectItemEx(ChrSelLocal::kComment, x, -36, 48, 48, 0, 0, 30, 6);
        else
            b.WindowAddObjectItemEx(ChrSelLocal::kComment, x, 246, 48, 48, 0, 0, 30, 7);
    });
}

// Runs once per draw as the hook set in kBegin. Everything the states wait for with Active() moves
// here, so without the hook those waits would not end.
void TitleGo::ChrSel::AnimatePlates(QXFramework::Behaviour& behaviour) {
    // A step above 0 marks a fade under way. Alpha goes 16, 32 and so on to 240, and the sixteenth
    // step reaches 256 and ends the fade, so the value shifted into the colour below stays within
    // a byte.
    if (m_bgStep > 0.0f) {
        m_bgAlpha += m_bgStep;
        if (m_bgAlpha >= 255.0f) {
            m_bgStep = m_bgAlpha = 0.0f;
            behaviour.RemoveBGObject(ChrSelLocal::kIncomingBackground);
            if (auto shown = ChrSelLocal::Background(behaviour, ChrSelLocal::kShownBackground)) {
                shown->SetTextureOffset(m_bgPattern);
                shown->SetColor(0xFFFFFFFFu);
            }
        } else if (auto incoming = ChrSelLocal::Background(behaviour, ChrSelLocal::kIncomingBackground)) {
            incoming->SetColor((static_cast<std::uint32_t>(m_bgAlpha) << 24) | 0xFFFFFFu);
        }
    }
    // Interpolates in whole numbers: a plate going from -120 to -78 is at -120 + 42 * 5 / 15 =
    // -106 on frame 5. Frames 0 to 15 are all drawn, so a slide takes 16 calls. Clearing both
    // counters ends it but leaves x and y, which the checks for the end position below read.
    const auto advance = [](Slide& s) {
        s.x = s.fromX - (s.fromX - s.toX) * s.frame / s.frames;
        s.y = s.fromY - (s.fromY - s.toY) * s.frame / s.frames;
        if (++s.frame > s.frames) s.frame = s.frames = 0;
    };
    // The plates use the slides from 0 up, one per seat. The limit by kSeats keeps a larger player
    // count from running into the slides of the row and the picture.
    const int plates = m_flow ? std::min(m_flow->players, static_cast<int>(TotalCoroutine::kSeats)) : 0;
    for (int n = 0; n < plates; ++n) {
        Slide& s = m_slides[static_cast<std::size_t>(n)];
        if (!s.Active()) continue;
        advance(s);
        if (auto plate = ChrSelLocal::Sprite(behaviour, ChrSelLocal::kFirstPlate + n)) {
            plate->SetPosition(s.x, s.y);
            // A plate put back up above the screen is out of sight (with its window).
            if (!s.Active() && s.y == ChrSelLocal::kPlateUpY) plate->SetVisible(0);
        }
        behaviour.WindowSetPos(n + 1, 3 * s.x + 544, 3 * s.y + 294);
    }
    if (Slide& s = m_slides[ChrSelLocal::kFrameSlide]; s.Active()) {
        advance(s);
        if (auto frame = ChrSelLocal::Sprite(behaviour, ChrSelLocal::kRowFrame)) frame->SetPosition(frame->GetX(), s.y);
        for (int p = 0; p < kRows; ++p)
            if (auto icon = ChrSelLocal::Sprite(behaviour, ChrSelLocal::kFirstIcon + p)) icon->SetPosition(icon->GetX(), s.y + 36);
        for (int id : {ChrSelLocal::kColourBack, ChrSelLocal::kColourForward})
            if (auto glyph = std::dynamic_pointer_cast<QXFramework::UIPadObject>(behaviour.GetObject(id)))
                glyph->SetPosition(glyph->GetX(), s.y + 38);
        // The cursor appears once the row has arrived at the top. A slide down ends at 128 and
        // makes none.
        if (!s.Active() && s.y == 48)
            behaviour.CreateSpriteObjectAt(ChrSelLocal::kCursorObject, ChrSelLocal::kCursorIconSprite, 8, ChrSelLocal::IconX(m_cursor), 56, 16);
    }
    if (Slide& s = m_slides[ChrSelLocal::kPictureSlide]; s.Active()) {
        advance(s);
        if (auto picture = ChrSelLocal::Sprite(behaviour, ChrSelLocal::kPictureObject)) picture->SetPosition(s.x, picture->GetY());
    }
    // kChoose closes only the hint's window on a decision; the sprite that goes with it is taken
    // off the screen here.
    if (auto hint = behaviour.GetObject(ChrSelLocal::kHintObject); hint && !QXFramework::Behaviour::IsWindowOpen(ChrSelLocal::kHint))
        hint->SetVisible(0);
    Game::CpuKeyUpdate();
}

// Plays the pad for a computer: nothing for 15 calls, then one press toward m_target, or the
// decision once it is there. From row 2 to row 5 with no taken row between, it presses right on
// calls 16, 32 and 48 and decides on call 64. MoveCursor passes taken rows, but the target is
// free, so the walk cannot jump over it.
std::uint32_t TitleGo::ChrSel::ComputerPress() {
    if (++m_tick < ChrSelLocal::kComputerStep) return 0;
    m_tick = 0;
    if (m_cursor == m_target) return ChrSelLocal::kDecide;
    return m_cursor < m_target ? ChrSelLocal::kRight : ChrSelLocal::kLeft;
}

// Makes a new record for the chosen character in m_record and leaves the shared list alone, so
// going back from the points has nothing to undo there. Identity and connection fields come from
// the player's old entry, as the new record does not know them.
void TitleGo::ChrSel::BuildRecord(TitleGo& go) {
    const int i = Player();
    const GameWork::PlayerParam& was = PlayerRecord();
    const int character = kRowCharacter[static_cast<std::size_t>(m_cursor)];
    m_record = GameWork::Player(character, std::clamp(GameWork::World().gameLevel, 0, 2));
    GameWork::PlayerParam& param = m_record.m_param;
    param.paletteIndex = m_colour;
    param.pad_slot = was.pad_slot;
    param.device = was.device;
    param.netPlayerId = was.netPlayerId;
    param.netAccountId = was.netAccountId;
    param.netTerminalId = was.netTerminalId;
    std::copy(std::begin(was.rfcTerminalId), std::end(was.rfcTerminalId), std::begin(param.rfcTerminalId));
    param.netGuest = was.netGuest;
    ResetPoints();
    m_statRow = 0;

    go.WindowCreate(ChrSelLocal::kValues, 808, 192, 288, 288, 0);
    go.WindowCreate(ChrSelLocal::kPointsLeftWindow, 808, 96, 288, 96, 0);
    m_plan.fill(0);
    if (was.com != 0) {
        param.com = was.com;
        param.no = static_cast<signed char>(character + 8);
        // m_name points into the flow's records and is read again in Commit, so those records must
        // stay in place until then.
        m_name = m_flow ? &m_flow->listRecords[static_cast<std::size_t>(character)] : nullptr;
        if (m_name) param.com = static_cast<unsigned>(ComputerLevel(*m_name));
        param.comType = GameWork::PlayerParam::ComType::Normal;
        // The plan lifts a weak attack to 4 and a stamina of 1 or less by one; the rest is drawn.
        int n = 0;
        // n counts the points already planned. With b_atk 2 and b_phy 1, two points go to attack
        // and one to stamina, n is 3, and the loop below draws the remaining two at random.
        // Filling up to kStats, which is 5, matches the five points a computer has to spend.
        if (param.p.b_atk < 4) {
            m_plan[0] += 4 - param.p.b_atk;
            n = m_plan[0];
        }
        if (param.b_phy <= 1) {
            m_plan[4] += 1;
            ++n;
        }
        for (; n < kStats; ++n)
            m_plan[CRandom::Rand() % kStats] += 1;
    } else {
        param.com = 0;
        param.no = was.no;
        m_name =
            m_flow
                ? &m_flow->seatRecords[static_cast<std::size_t>(std::clamp(i, 0, TotalCoroutine::kSeats - 1))]
                : nullptr;
    }
    if (m_name) {
        // The saved name may fill its array without a terminator, so the length is bounded by the
        // array's size.
        const std::size_t length = strnlen(m_name->name, sizeof m_name->name);
        param.p.name.assign(m_name->name, length);
    } else {
        param.p.name = was.p.name;
    }
    param.w_name = param.p.name;
    DrawPointWindows(go);
    go.WindowEnable(ChrSelLocal::kValues, 0x8004);
    go.WindowEnable(ChrSelLocal::kPointsLeftWindow, 0x8004);
}

// Spent points and points left add up to m_pointsTotal at all times. The total must therefore be
// settled before BuildRecord calls this: 5 normally, 10 with the advantage.
void TitleGo::ChrSel::ResetPoints() {
    m_points.fill(0);
    m_pointsLeft = m_pointsTotal;
}

void TitleGo::ChrSel::DrawPointWindows(TitleGo& go) {
    const GameWork::PlayerParam& param = m_record.m_param;
    // m_record keeps the character's base values while points are being spent; the sum is made for
    // display only. Stats with points on them are drawn in colour 2.
    const std::array<int, kStats> base = {param.p.b_atk, param.p.b_def, param.p.b_mgc, param.p.b_spd,
                                          param.b_phy};
    go.WindowClear(ChrSelLocal::kValues);
    go.WindowTextOutIdLayout(ChrSelLocal::kValues, ChrSelLocal::kStatNames, {}, 0, 0, 0.0f, 0.0f);
    for (std::size_t k = 0; k < kStats; ++k)
        go.WindowTextOutIdLayout(ChrSelLocal::kValues, ChrSelLocal::kValueTexts[k],
                                 {String::CStringBase::Arg::FromNumber(base[k] + m_points[k])}, 0,
                                 m_points[k] > 0 ? 2 : 0, 0.0f, 0.0f);
    go.WindowClear(ChrSelLocal::kPointsLeftWindow);
    go.WindowTextOutIdLayout(ChrSelLocal::kPointsLeftWindow, ChrSelLocal::kPointsLeftText,
                             {String::CStringBase::Arg::FromNumber(m_pointsLeft)}, 0, 0, 0.0f, 0.0f);
}

// Makes the choice final. The points are added into m_record itself, so this may run once per
// BuildRecord; a second run would add them again.
void TitleGo::ChrSel::Commit(TitleGo& go) {
    const int i = Player();
    GameWork::PlayerParam& param = m_record.m_param;
    param.p.b_atk += m_points[0];
    param.p.b_def += m_points[1];
    param.p.b_mgc += m_points[2];
    param.p.b_spd += m_points[3];
    param.b_phy += m_points[4];
    if (!param.netGuest && GameWork::PevInstance().m_TreasureHanded == 1 && m_name)
        HandOverTreasures(m_name->trs, param.trs);
    GameWork::PlayerVector().at(static_cast<std::size_t>(i)).AssignParam(param);
    Game::CalcFighterParam(i);
    // The reference is taken from the list after AssignParam and CalcFighterParam, so that hp is
    // filled from the entry's present max_hp and not from the one in m_record.
    GameWork::Param& stats = GameWork::PlayerVector().at(static_cast<std::size_t>(i)).m_param.p;
    stats.hp = stats.max_hp;
    // From here on later turns see the character as held and this colour as gone. A person can
    // still take the character in another colour, a computer cannot.
    auto& row = CharacterTaken[static_cast<std::size_t>(m_cursor)];
    row[0] = 1;
    row[static_cast<std::size_t>(1 + m_colour)] = 1;
    DispSelBody(go, 3);
    HideAdvantage(go);
    StartSlide(i, ChrSelLocal::kPlateX, ChrSelLocal::kPlateDownY, ChrSelLocal::kPlateX, ChrSelLocal::kPlateUpY);
}

// One call per frame: `return true` gives up the frame, `continue` goes straight to the next
// state. Messages, window closings and sync calls may suspend the screen, so m_resume is set
// before each of them; set afterwards, the assignment would be skipped by the return and the same
// step would run again.
bool TitleGo::ChrSel::operator()(std::shared_ptr<QXFramework::Behaviour> self) {
    auto* go = dynamic_cast<TitleGo*>(self.get());
    if (!go || !m_flow) return Finish();
    GameWork::WorldRecord& world = GameWork::World();
    GameWork::Pev& rules = GameWork::PevInstance();
    net::SyncGamepad& sync = net::SyncGamepadInstance();
    for (;;) {
        switch (m_resume) {
        case ChrSelLocal::kBegin: {
            sync.SetSyncButtonEnable(true);
            // The hook holds the screen weakly, so it does not keep it alive and does nothing once
            // the screen is gone.
            std::weak_ptr<ChrSel> weak = m_self;
            go->SetDrawHooks(
                [weak](QXFramework::Behaviour::Ptr owner) {
                    if (auto screen = weak.lock()) screen->AnimatePlates(*owner);
                },
                nullptr, nullptr);
            m_pictures.clear();
            for (int p = 0; p < kRows; ++p) {
                auto picture =
                    TitlePlayerBgObject::Create(kRowCharacter[static_cast<std::size_t>(p)], 160.0f, 0.0f);
                go->RegisterObject(picture, p, 13);
                m_pictures.push_back(std::move(picture));
            }
            world.currentPlayer = 0;
            m_resume = ChrSelLocal::kTurn;
            continue;
        }
        case ChrSelLocal::kWaiting:
            // Going on here relies on the wait having moved m_resume to its next step when it ran
            // out; otherwise this case would repeat without end.
            if (StillWaiting()) return true;
            continue;
        case ChrSelLocal::kTurn: {
            const int i = Player();
            const int plates =
                std::min<int>(m_flow->players, static_cast<int>(GameWork::PlayerVector().size()));
            // Everyone has chosen. currentPlayer goes back to 0 before PlayerRecord is used, since
            // its old value can lie past the end of the list, and the empty list is tested for the
            // same reason.
            if (i >= plates) {
                world.currentPlayer = 0;
                Game::AutoInputFlag =
                    GameWork::PlayerVector().empty() ? 0 : (PlayerRecord().com != 0 ? 1 : 0);
                ChrSelLocal::WatchPadOf(-1);
                m_resume = ChrSelLocal::kFinishStopped;
                if (sync.Stop(net::AsOnline(self))) return true;
                continue;
            }
            Game::AutoInputFlag = IsComputer() ? 1 : 0;
            Game::PointPadAt(Player());
            ChrSelLocal::WatchPadOf(i);
            DrawTarget();
            StartSlide(i, ChrSelLocal::kPlateX, ChrSelLocal::kPlateUpY, ChrSelLocal::kPlateX, ChrSelLocal::kPlateDownY);
            go->CreateSpriteObjectAt(ChrSelLocal::kFirstPlate + i, ChrSelLocal::kPlateSprite, 0, ChrSelLocal::kPlateX, ChrSelLocal::kPlateUpY, 28);
            go->WindowClear(ChrSelLocal::kMessage);
            const PlayerPlate& plate =
                m_flow->entries[static_cast<std::size_t>(std::min(i, TotalCoroutine::kSeats - 1))];
            if (IsComputer()) {
                // Computers are counted from 1 in the message: a plate numbered kFirstComputer
                // gives 1, the next one 2.
                go->SetMsgArgs({String::CStringBase::Arg::FromNumber(plate.number -
                                                                     (TotalCoroutine::kFirstComputer - 1))});
                m_resume = ChrSelLocal::kTurnMessage;
                return go->MsgWait(ChrSelLocal::kComputerTurn, kMsgKeyWait);
            }
            const SaveData::PSN& named =
                m_flow->seatRecords[static_cast<std::size_t>(std::min(i, TotalCoroutine::kSeats - 1))];
            go->SetMsgArgs(
                {String::CStringBase::Arg(std::string(named.name, strnlen(named.name, sizeof named.name)))});
            m_resume = ChrSelLocal::kTurnMessage;
            return go->MsgWait(ChrSelLocal::kHumanTurn, kMsgKeyWait);
        }
        case ChrSelLocal::kTurnMessage:
            if (!IsComputer() && rules.m_online == GameWork::Pev::Off) ShowHint(*go, false);
            m_resume = ChrSelLocal::kTurnShown;
            if (go->WindowDisable(ChrSelLocal::kMessage, 0)) return true;
            continue;
        case ChrSelLocal::kTurnShown:
            // An advantage taken in the previous turn must not carry over, so each turn starts
            // again with the normal points.
            m_pointsTotal = ChrSelLocal::kNormalPoints;
            if (m_pictures.size() == kRows) {
                // A negative value means that no earlier choice has left a picture up. m_cursor
                // itself is not reset, so a later turn begins on the row where the last one ended.
                if (m_previousCursor >= 0)
                    m_pictures[static_cast<std::size_t>(m_previousCursor)]->SetFadeStep(-16.0f);
                m_pictures[static_cast<std::size_t>(m_cursor)]->SetFadeStep(16.0f);
            }
            if (m_previousCursor >= 0) FadeBackground(*go, m_cursor);
            m_previousCursor = m_cursor;
            DispSelChar(*go, 1);
            DispSelColor(*go);
            DispSelBody(*go, 1);
            m_page = 0;
            DispSelCmnt(*go, 0);
            // 16 frames are as long as a slide or a background fade takes, so input begins when
            // the row and picture have about come to rest.
            return Wait(16, ChrSelLocal::kTurnSync);
        case ChrSelLocal::kTurnSync:
            m_tick = 0;
            m_resume = ChrSelLocal::kChoose;
            if (sync.Start(net::AsOnline(self), Player(), false)) return true;
            continue;
        case ChrSelLocal::kChoose: {
            // While this returns true the frame brings no input, and a computer's tick count
            // stands still as well.
            if (sync.SyncInput()) return true;
            const Gamepad& pad = GamepadInstance();
            m_hold = pad.GetHold();
            m_trigger = IsComputer() ? ComputerPress() : pad.GetTriggerMerged();
            const std::uint32_t t = m_trigger;
            // One action per frame, tested in this order: a direction wins over a colour change,
            // that over turning the page, and deciding comes last. With left and right together,
            // left wins.
            if (t & (ChrSelLocal::kLeft | ChrSelLocal::kRight)) {
                MoveCursor(*go, (t & ChrSelLocal::kLeft) ? -1 : 1);
                m_previousCursor = m_cursor;
                return true;
            }
            if (t & (ChrSelLocal::kColourBackBit | ChrSelLocal::kColourForwardBit)) {
                StepColour(*go, (t & ChrSelLocal::kColourBackBit) ? -1 : 1);
                return true;
            }
            if (QXFramework::Behaviour::IsWindowOpen(ChrSelLocal::kComment) &&
                ((m_page == 0 && (t & ChrSelLocal::kDown)) || (m_page == 1 && (t & ChrSelLocal::kUp)))) {
                go->WindowDisable(ChrSelLocal::kComment, ChrSelLocal::kNoWait);
                m_page = 1 - m_page;
                DispSelCmnt(*go, m_page);
                return true;
            }
            if ((t & ChrSelLocal::kAdvantage) && rules.m_online == GameWork::Pev::Off) {
                ChrSelLocal::Hide(*go, ChrSelLocal::kCursorObject);
                m_resume = ChrSelLocal::kAdvantageAnswer;
                return go->MsgWait(ChrSelLocal::kAdvantageQuestion, kMsgYesNo);
            }
            if (t & ChrSelLocal::kDecide) {
                ChrSelLocal::PlaySE(ChrSelLocal::kSeDecide);
                if (QXFramework::Behaviour::IsWindowOpen(ChrSelLocal::kHint)) go->WindowDisable(ChrSelLocal::kHint, ChrSelLocal::kNoWait);
                const int character = kRowCharacter[static_cast<std::size_t>(m_cursor)];
                QXFramework::PlayVoiceByKey(character == ChrSelLocal::kVoiceKey1Character ? ChrSelLocal::kVoiceKey1 : 0,
                                            ChrSelLocal::kVoiceKey2[static_cast<std::size_t>(character)], character);
                DispSelChar(*go, 0);
                go->WindowDisable(ChrSelLocal::kComment, ChrSelLocal::kNoWait);
                ChrSelLocal::Hide(*go, ChrSelLocal::kCommentFrame);
                ChrSelLocal::Hide(*go, ChrSelLocal::kLabelObject);
                HideAdvantage(*go);
                m_resume = ChrSelLocal::kDecideSlide;
                return true;
            }
            return true;
        }
        case ChrSelLocal::kAdvantageAnswer: {
            const int i = Player();
            // 0 is yes. m_handi is set the other way round from what one may expect: Off stands
            // for the advantage taken, with 10 points, On for the normal 5. kLeftPoints reads it
            // in the same sense.
            if (go->GetYesNo() == 0) {
                rules.m_handi[static_cast<std::size_t>(i)] = GameWork::Pev::Off;
                m_pointsTotal = ChrSelLocal::kAdvantagePoints;
                ShowAdvantage(*go);
            } else {
                rules.m_handi[static_cast<std::size_t>(i)] = GameWork::Pev::On;
                m_pointsTotal = ChrSelLocal::kNormalPoints;
                HideAdvantage(*go);
            }
            if (auto cursor = go->GetObject(ChrSelLocal::kCursorObject)) cursor->SetVisible(1);
            m_resume = ChrSelLocal::kChoose;
            if (go->WindowDisable(ChrSelLocal::kMessage, 0)) return true;
            continue;
        }
        case ChrSelLocal::kDecideSlide:
            // Mode 2 shifts the picture from its present x, so the slide in started by a last
            // cursor step has to end first. Begun halfway, the shift would miss its place, and the
            // later shifts of modes 3 and 4 would carry the error on.
            if (m_slides[ChrSelLocal::kPictureSlide].Active()) return true;
            DispSelBody(*go, 2);
            m_resume = ChrSelLocal::kBuild;
            if (IsComputer() && QXFramework::SoundPlayerInstance().WaitVoice(self)) return true;
            // The picture's slide starts on the stack above this screen: a person's explanation,
            // pushed on top of it, would hold the picture behind the point windows until its key.
            if (!IsComputer()) return true;
            continue;
        case ChrSelLocal::kBuild:
            BuildRecord(*go);
            m_resume = ChrSelLocal::kPointsSync;
            if (!IsComputer()) return go->MsgWait(ChrSelLocal::kPointsHelp, kMsgClear);
            continue;
        case ChrSelLocal::kPointsSync:
            if (!IsComputer()) {
                std::weak_ptr<ChrSel> weak = m_self;
                // Explains the stat under the cursor while a person spends points. The row is
                // clamped, because it indexes kStatHelp.
                go->WindowSetFunc(
                    ChrSelLocal::kValues,
                    [weak](QXFramework::Behaviour::Ptr owner) {
                        auto screen = weak.lock();
                        auto* title = dynamic_cast<TitleBehaviour*>(owner.get());
                        if (!screen || !title) return;
                        const int row = std::clamp(Game::GameBehaviour::GetSelCursor(ChrSelLocal::kValues), 0, kStats - 1);
                        ShowScreenMessage(*title, ChrSelLocal::kStatHelp[static_cast<std::size_t>(row)]);
                    },
                    0);
            }
            m_resume = ChrSelLocal::kPointLoop;
            if (sync.Start(net::AsOnline(self), Player(), false)) return true;
            continue;
        case ChrSelLocal::kPointLoop:
            // Each round of spending comes back here, so the windows show the last change before
            // the next key is read. m_statRow is handed over by reference and keeps the cursor on
            // the same stat from round to round.
            DrawPointWindows(*go);
            go->SelWinAlloc(ChrSelLocal::kValues, 1, 1, 10, kStats, 192, 0);
            if (IsComputer()) return Wait(ChrSelLocal::kComputerPointStep, ChrSelLocal::kPointComputer);
            go->CommandKeyWaitRef(ChrSelLocal::kValues, &m_statRow);
            return Then(ChrSelLocal::kPointAnswer);
        case ChrSelLocal::kPointComputer: {
            // Takes the planned points in stat order, one per round: a plan of {2, 0, 1, 0, 2}
            // spends on rows 0, 0, 2, 4 and 4.
            const auto next = std::find_if(m_plan.begin(), m_plan.end(), [](int n) { return n > 0; });
            if (next != m_plan.end()) {
                m_statRow = static_cast<int>(next - m_plan.begin());
                --*next;
            }
            Game::GameBehaviour::SetCpuChoice(m_statRow);
            go->CommandKeyWaitRef(ChrSelLocal::kValues, &m_statRow);
            return Then(ChrSelLocal::kPointAnswer);
        }
        case ChrSelLocal::kPointAnswer: {
            m_answer = Game::GetKeyWaitResult();
            const auto row = static_cast<std::size_t>(std::clamp(m_statRow, 0, kStats - 1));
            switch (m_answer.code) {
            case Game::KeyWaitCode::kDecided:
                if (m_pointsLeft <= 0) {
                    m_resume = ChrSelLocal::kPointLoop;
                    continue;
                }
                ++m_points[row];
                --m_pointsLeft;
                if (m_pointsLeft > 0) {
                    m_resume = ChrSelLocal::kPointLoop;
                    continue;
                }
                // The last point does not go back through kPointLoop, so the windows are redrawn
                // here; otherwise the question would stand beside the values from before it.
                DrawPointWindows(*go);
                m_leave = Leave::Commit;
                if (IsComputer()) return Wait(2, ChrSelLocal::kLeaving);
                m_resume = ChrSelLocal::kConfirm;
                // The question replaces the stat explanation instead of running on after it.
                return go->MsgWait(ChrSelLocal::kConfirmText, kMsgClear | kMsgYesNo);
            case Game::KeyWaitCode::kCancelled:
                // Cancel leaves for the characters only when no point is spent and the press is
                // marked fresh. Otherwise it takes one point back from the stat under the cursor,
                // and does nothing on a stat without any.
                if (m_pointsLeft >= m_pointsTotal && m_answer.freshCancel) {
                    ChrSelLocal::PlaySE(ChrSelLocal::kSeCancel);
                    m_leave = Leave::Back;
                    m_resume = ChrSelLocal::kLeaving;
                    continue;
                }
                if (m_points[row] > 0) {
                    --m_points[row];
                    ++m_pointsLeft;
                    ChrSelLocal::PlaySE(ChrSelLocal::kSeCancel);
                }
                m_resume = ChrSelLocal::kPointLoop;
                continue;
            case Game::KeyWaitCode::kButton80:
                if (m_pointsLeft < m_pointsTotal) {
                    ResetPoints();
                    ChrSelLocal::PlaySE(ChrSelLocal::kSeCancel);
                }
                m_resume = ChrSelLocal::kPointLoop;
                continue;
            default:
                m_resume = ChrSelLocal::kPointLoop;
                continue;
            }
        }
        case ChrSelLocal::kConfirm:
            if (go->GetYesNo() == 0) {
                m_resume = ChrSelLocal::kLeaving;
                continue;
            }
            // Answering no gives back every point, not just the last one, and spending starts
            // over.
            ResetPoints();
            m_resume = ChrSelLocal::kPointLoop;
            continue;
        case ChrSelLocal::kLeaving:
            // Commit and return share the steps from here to kLeftPoints: message, values and
            // points left close one after the other, then their slots are released. m_leave, set
            // beforehand, decides where it goes on.
            Game::GameBehaviour::SelWinFree(ChrSelLocal::kValues);
            m_resume = ChrSelLocal::kLeaveMessage;
            if (go->WindowDisable(ChrSelLocal::kMessage, 2)) return true;
            continue;
        case ChrSelLocal::kLeaveMessage:
            m_resume = ChrSelLocal::kLeavePoints;
            if (go->WindowDisable(ChrSelLocal::kValues, 4)) return true;
            continue;
        case ChrSelLocal::kLeavePoints:
            m_resume = ChrSelLocal::kLeaveLeft;
            if (go->WindowDisable(ChrSelLocal::kPointsLeftWindow, 4)) return true;
            continue;
        case ChrSelLocal::kLeaveLeft:
            go->WindowRelease(ChrSelLocal::kValues);
            go->WindowRelease(ChrSelLocal::kPointsLeftWindow);
            go->WindowRelease(ChrSelLocal::kMessage);
            m_resume = ChrSelLocal::kLeftPoints;
            if (sync.Stop(net::AsOnline(self))) return true;
            continue;
        case ChrSelLocal::kLeftPoints:
            if (m_leave == Leave::Back) {
                // DispSelColor is not called on the way back, since it would replace the player's
                // colour with the first free one. The page and the advantage also come back as
                // they were left.
                DispSelChar(*go, 3);
                DispSelBody(*go, 4);
                DispSelCmnt(*go, m_page);
                if (rules.m_online == GameWork::Pev::Off) {
                    ShowHint(*go, true);
                    if (rules.m_handi[static_cast<std::size_t>(Player())] == GameWork::Pev::Off)
                        ShowAdvantage(*go);
                }
                m_resume = ChrSelLocal::kBackSlide;
                // Gives up the frame so that the queued step can start the picture's slide; tested
                // at once, kBackSlide would find it not yet running.
                return true;
            }
            Commit(*go);
            m_resume = ChrSelLocal::kCommitSlide;
            return true;
        case ChrSelLocal::kBackSlide:
            if (m_slides[ChrSelLocal::kPictureSlide].Active()) return true;
            m_tick = 0;
            m_resume = ChrSelLocal::kChoose;
            continue;
        case ChrSelLocal::kCommitSlide:
            // The plate's slide up was started in Commit. The next turn waits until it is out of
            // sight, and any voice is stopped here so that it does not run into that turn.
            if (m_slides[static_cast<std::size_t>(Player())].Active()) return true;
            QXFramework::SoundPlayerInstance().StopVoice(0);
            m_resume = ChrSelLocal::kCommitSynced;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case ChrSelLocal::kCommitSynced:
            world.currentPlayer = Player() + 1;
            m_resume = ChrSelLocal::kTurn;
            // Sync is stopped here only when another player follows; after the last one kTurn
            // makes the Stop call itself on its way to the end.
            if (world.currentPlayer < m_flow->players && sync.Stop(net::AsOnline(self))) return true;
            continue;
        case ChrSelLocal::kFinishStopped:
            m_resume = ChrSelLocal::kFinishSynced;
            if (net::SyncWait(net::AsOnline(self))) return true;
            continue;
        case ChrSelLocal::kFinishSynced: {
            if (m_pictures.size() == kRows)
                m_pictures[static_cast<std::size_t>(m_cursor)]->SetFadeStep(-16.0f);
            FadeBackground(*go, 0);
            // The draw hook must stay in place for these 16 frames, as AnimatePlates carries out
            // the fade back to pattern 0. It is taken off in the next step.
            return Wait(16, ChrSelLocal::kFinishFaded);
        }
        case ChrSelLocal::kFinishFaded:
            // Undoes what kBegin registered: the pictures under entries 0 to kRows - 1, the draw
            // hook and the sync button setting.
            for (int p = 0; p < kRows; ++p)
                go->RemoveObjectEntry(p);
            m_pictures.clear();
            // The closed comment and hint windows leave their slots, so that the screens after this
            // one make fresh windows there instead of adding to these.
            for (const int slot : {ChrSelLocal::kComment, ChrSelLocal::kHint, ChrSelLocal::kEffect})
                go->WindowRelease(slot);
            go->SetDrawHooks(nullptr, nullptr, nullptr);
            sync.SetSyncButtonEnable(false);
            return Finish();
        default:
            return Finish();
        }
    }
}

} // namespace Title
