/*
 * Runs the key assignment screen as a state machine advanced once per call of operator(), which
 * refreshes the key release flag, runs Script, then updates and draws the windows. Script goes
 * from opening through a first prompt to Phase2, where the buttons of ButtonTable are given keys
 * in turn, and on to applying and closing. The edits live in m_map, a working copy filled in the
 * constructor; this class changes the map in use only in Apply, so a cancel discards them.
 * m_waitRelease makes a key press count once, however long the key is held.
 */
#include "game/options/CoKeyConfig.h"

#include "foundation/core/GameGlobals.h"
#include "foundation/input/Gamepad.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "framework/script/SoundPlayer.h"
#include "framework/window/VariousWindow.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/CPolygonBox.h"
#include "graphics_core/resource/TXD.h"
#include "kernel/app/Application.h"
#include "kernel/file/Settings.h"
#include "kernel/graphics/Graphics.h"
#include "kernel/input/CPad.h"
#include "kernel/memory/QXAllocator.h"
#include "shell/GameMain.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Game {

namespace CoKeyConfigLocal {

constexpr int kEsc = 1, kBackspace = 14, kTab = 15, kEnter = 28, kLeftShift = 42, kRightShift = 54, kF1 = 59;
constexpr int kDecideSE = 57, kCancelSE = 58;
constexpr std::uint32_t kPadCancel = 0x20;
constexpr int kAppliedFrames = 30;
constexpr int kHelpMove = 3;
constexpr TextID kReturnHelp = 3218, kChangeHelp = 3219;
// The key caps the help texts show: Esc, F1, Tab, left Shift, Enter (icon code = 256 + cap part).
constexpr int kEscIcon = 304, kF1Icon = 305, kTabIcon = 381, kShiftIcon = 392, kEnterIcon = 319;
constexpr float kGlyphOffset = 7.8f;
constexpr float kButtonCapScale = 0.7f, kGlyphScale = 0.65f;

bool Held(int code) {
    // The high bit of a key's state byte marks it as down.
    return (Kernel::CPad::KeyState()[code] & 0x80) != 0;
}

// Any key held but those whose state can stick.
bool AnyKeyHeld() {
    for (int k = 0; k < 256; ++k)
        if (!KeyConfigRules::IsLockKey(k) && Held(k)) return true;
    return false;
}

QXFramework::String_Arg Icon(int code) {
    QXFramework::String_Arg arg("%" + std::to_string(code) + "M");
    return arg;
}

bool Closed(QXFramework::VariousWindow& window) {
    const Window::WindowMove* move = window.GetMove();
    // A window without a move object counts as closed here and as not open in Open, so it cannot
    // hold up the closing but does hold up the opening.
    return !move || move->GetState() == Window::WindowMove::StateClosed;
}

bool Open(QXFramework::VariousWindow& window) {
    const Window::WindowMove* move = window.GetMove();
    return move && move->GetState() == Window::WindowMove::StateOpen;
}

} // namespace CoKeyConfigLocal

KeyConfig::CoKeyConfig::CoKeyConfig()
    : m_controllerPanel(
          std::make_unique<KeyConfigPanel>(1, std::array<float, 2>{558, 341}, std::array<int, 2>{590, 40})),
      m_keyboardPanel(
          std::make_unique<KeyConfigPanel>(2, std::array<float, 2>{1088, 288}, std::array<int, 2>{96, 392})),
      m_backdrop(Utility::CPolygonBox::Create()) {
    m_backdrop->SetRect(0, 0, 1280, 720, 0x80000000u);
    const bool wide = ::CurrentLanguage == 2 || ::CurrentLanguage == 3;
    m_help = QX::MakeShared<QXFramework::VariousWindow>(std::array<int, 2>{130, 40},
                                                        std::array<unsigned, 2>{wide ? 432u : 408u, 144u}, 0);
    // The configuration reads the keyboard itself: the window takes no pad input.
    m_help->externalInput = true;
    // Element n is the key code assigned to bit n, cut to 0..255; MapFromAssignment turns this
    // round into a map indexed by key code.
    std::array<std::int32_t, KeyConfigRules::kBits> keys{};
    for (int n = 0; n < KeyConfigRules::kBits; ++n)
        keys[std::size_t(n)] = Kernel::ButtonMaps[Kernel::KeyboardMapIndex][n].code & 0xFF;
    m_map = KeyConfigRules::MapFromAssignment(keys);
    // Esc and F1 do nothing while the configuration exists.
    Kernel::SetKeyDownHandler({});
}

KeyConfig::CoKeyConfig::~CoKeyConfig() {
    const KeyConfig* config = KeyConfig::GetInstancePointer();
    // The handler goes back only while the KeyConfig instance exists and is alive; the pointer may
    // be null here.
    if (config && config->Alive()) InstallKeyHandler();
}

std::shared_ptr<KeyConfig::CoKeyConfig> KeyConfig::CoKeyConfig::MakeShared() {
    return QX::MakeShared<CoKeyConfig>();
}

int KeyConfig::CoKeyConfig::Phase() const {
    if (m_resume == kPhase1) return 1;
    if (m_resume == kPhase2) return 2;
    return 0;
}

bool KeyConfig::CoKeyConfig::IsAllOpen() const {
    return CoKeyConfigLocal::Open(*m_help) && m_controllerPanel->State() == Window::WindowMove::StateOpen &&
           m_keyboardPanel->State() == Window::WindowMove::StateOpen;
}

bool KeyConfig::CoKeyConfig::IsAllClosed() const {
    return CoKeyConfigLocal::Closed(*m_help) &&
           m_controllerPanel->State() == Window::WindowMove::StateClosed &&
           m_keyboardPanel->State() == Window::WindowMove::StateClosed;
}

void KeyConfig::CoKeyConfig::CloseAll() {
    m_help->CloseMove(CoKeyConfigLocal::kHelpMove);
    m_controllerPanel->Close();
    m_keyboardPanel->Close();
}

// Forgets the marks and the position of the round but leaves m_map alone, so a caller that wants
// the default keys loads them itself.
void KeyConfig::CoKeyConfig::ResetRound() {
    m_current = 0;
    m_set.fill(0);
    m_blinkAlpha = 0;
    m_blinkStep = 10;
}

bool KeyConfig::CoKeyConfig::operator()(KeyConfig& config) {
    // Done before Script so that it works with this frame's key state; the flag falls only once no
    // key but the lock keys is held.
    if (m_waitRelease) m_waitRelease = CoKeyConfigLocal::AnyKeyHeld() ? 1 : 0;
    const bool running = Script(config);
    m_help->Update();
    m_controllerPanel->Update();
    m_keyboardPanel->Update();
    Draw(config);
    if (!running) m_resume = kFinished;
    return running;
}

bool KeyConfig::CoKeyConfig::Script(KeyConfig& config) {
    using namespace CoKeyConfigLocal;
    // An exit question raised meanwhile freezes the screen until it is answered.
    if (ExitRequest.load() != 0) return true;
    switch (m_resume) {
    case kStart:
        m_help->AddItemStringId(kReturnHelp, {0, 0}, {Icon(kEscIcon), Icon(kEnterIcon)}, {0, 0}, 0.0f, 0.0f);
        m_help->OpenWithMove(kHelpMove);
        m_resume = kOpening;
        return true;
    case kOpening:
        if (IsAllOpen()) m_resume = kPhase1;
        return true;
    case kPhase1:
        if (!m_waitRelease) {
            if (Held(kEnter)) {
                // Enter is usually still down on the following frames; without the flag, holding
                // it until Phase2 would apply the map at once.
                m_waitRelease = 1;
                QXFramework::PlaySE(kDecideSE);
                m_help->CloseMove(kHelpMove);
                m_resume = kHelpClosing;
                return true;
            }
            if (Held(kEsc)) return CancelByEsc();
        }
        // The pad is tested outside the release check, so it can cancel even while a key is held.
        if (GamepadInstance().GetTrigger() & kPadCancel) {
            QXFramework::PlaySE(kCancelSE);
            CloseAll();
            m_resume = kClosing;
        }
        return true;
    case kHelpClosing:
        // Text and size are changed only once the window is shut, so the swap is not seen.
        if (!Closed(*m_help)) return true;
        m_help->ClearItems();
        m_help->AddItemStringId(
            kChangeHelp, {0, 0},
            {Icon(kEscIcon), Icon(kF1Icon), Icon(kTabIcon), Icon(kShiftIcon), Icon(kEnterIcon)}, {0, 0}, 0.0f,
            0.0f);
        m_help->SetSize(432, 288);
        m_help->OpenWithMove(kHelpMove);
        m_resume = kHelpOpening;
        return true;
    case kHelpOpening:
        if (!Open(*m_help)) return true;
        ResetRound();
        m_resume = kPhase2;
        return true;
    case kPhase2:
        return Phase2(config);
    case kApplied:
        // StartApply sets 30, so 29 frames return here and the 30th starts the closing.
        if (--m_countdown > 0) return true;
        CloseAll();
        m_resume = kClosing;
        return true;
    case kClosing:
        return !IsAllClosed();
    default:
        return false;
    }
}

// Esc leaves without applying anything (once it is let go).
bool KeyConfig::CoKeyConfig::CancelByEsc() {
    m_waitRelease = 1;
    QXFramework::PlaySE(CoKeyConfigLocal::kCancelSE);
    CloseAll();
    m_resume = kClosing;
    return true;
}

bool KeyConfig::CoKeyConfig::Phase2(KeyConfig& config) {
    using namespace CoKeyConfigLocal;
    if (m_waitRelease) {
        // Only the blink advances here, as CaptureStep takes no key while the flag is set.
        CaptureStep();
        return true;
    }
    // The command keys are tested before any capture, and each sets the release flag, so none of
    // them can be taken for a button. When several are down the first test wins, as with Esc over
    // F1.
    if (Held(kEsc)) return CancelByEsc();
    if (Held(kF1)) {
        m_waitRelease = 1;
        QXFramework::PlaySE(kDecideSE);
        // Only the working map gets the defaults; they take effect through Apply, and the round
        // starts again at the first button.
        m_map = KeyConfigRules::MapFromAssignment(DefaultKeys);
        ResetRound();
        CaptureStep();
        return true;
    }
    if (Held(kTab)) {
        m_waitRelease = 1;
        QXFramework::PlaySE(kDecideSE);
        // Skipping leaves the button's present key in m_map and marks that key in m_set; a button
        // without a key (k below 0) marks nothing.
        if (const int k = KeyConfigRules::FirstKeyWith(m_map, ButtonTable[std::size_t(m_current)].bit);
            k >= 0)
            m_set[std::size_t(k)] = 1;
        // Past the last button m_current no longer indexes ButtonTable, so this branch must return
        // before anything looks the current button up again.
        if (++m_current == KeyConfigRules::kButtons) {
            StartApply(config);
            return true;
        }
        m_blinkStep = 10;
        CaptureStep();
        return true;
    }
    if (Held(kLeftShift) || Held(kRightShift)) {
        m_waitRelease = 1;
        // At the first button there is nothing to go back to: the press is used up without a
        // sound.
        if (m_current > 0) {
            --m_current;
            m_blinkAlpha = 0;
            m_blinkStep = 10;
            // Takes the mark off the key of the button gone back to; m_map still holds the
            // assignment itself.
            if (const int k = KeyConfigRules::FirstKeyWith(m_map, ButtonTable[std::size_t(m_current)].bit);
                k >= 0)
                m_set[std::size_t(k)] = 0;
            QXFramework::PlaySE(kCancelSE);
        }
        CaptureStep();
        return true;
    }
    if (Held(kEnter)) {
        m_waitRelease = 1;
        QXFramework::PlaySE(kDecideSE);
        // Enter applies at any point in the round; buttons not yet reached go in with what m_map
        // holds for them.
        StartApply(config);
        return true;
    }
    if (CaptureStep()) StartApply(config);
    return true;
}

bool KeyConfig::CoKeyConfig::CaptureStep() {
    // From 0 in steps of 10 the alpha reaches 260 on the 26th frame, is held to 255 and turns;
    // going down it passes 5, reaches -5 and is held to 0.
    m_blinkAlpha += m_blinkStep;
    if (m_blinkAlpha < 0) {
        m_blinkAlpha = 0;
        m_blinkStep = -m_blinkStep;
    } else if (m_blinkAlpha > 255) {
        m_blinkAlpha = 255;
        m_blinkStep = -m_blinkStep;
    }
    if (m_waitRelease) return false;
    const std::optional<int> taken =
        KeyConfigRules::Capture(m_map, m_set, m_current, [](int k) { return CoKeyConfigLocal::Held(k); });
    if (!taken) return false;
    m_waitRelease = 1;
    QXFramework::PlaySE(CoKeyConfigLocal::kDecideSE);
    // True tells Phase2 that the last button has its key and the round is over.
    if (++m_current == KeyConfigRules::kButtons) return true;
    m_blinkAlpha = 0;
    m_blinkStep = 10;
    return false;
}

void KeyConfig::CoKeyConfig::StartApply(KeyConfig& config) {
    // The new map is in effect before the countdown starts; the delay keeps the result on screen,
    // including the message of a failed write.
    Apply(config);
    m_countdown = CoKeyConfigLocal::kAppliedFrames;
    m_resume = kApplied;
}

void KeyConfig::CoKeyConfig::Apply(KeyConfig& config) {
    // Turns the map by key code back into one key code per bit, the reverse of the step in the
    // constructor.
    const std::array<std::int32_t, KeyConfigRules::kBits> keys = KeyConfigRules::AssignmentFromMap(m_map);
    for (int n = 0; n < KeyConfigRules::kBits; ++n)
        Kernel::ButtonMaps[Kernel::KeyboardMapIndex][n] = {1, keys[std::size_t(n)]};
    // A failed write keeps the new map for this run and says so in the help window.
    const bool written = Kernel::SaveSettings(KeyConfig::settingsFolder());
    config.SetLastWriteFailed(!written);
    if (!written) {
        std::fprintf(stderr,
                     "Game::KeyConfig: the key assignment is in effect but Setting.ini was not written\n");
        m_help->ClearItems();
        m_help->AddItemStringId(kWriteFailed, {0, 0}, {}, {0, 0}, 0.0f, 0.0f);
    }
}

void KeyConfig::CoKeyConfig::Draw(KeyConfig& config) {
    m_backdrop->Draw(true);
    DrawControllerMap(config);
    DrawKeyboard(config);
    m_help->Draw(0.0f, 0.0f);
}

void KeyConfig::CoKeyConfig::DrawControllerMap(KeyConfig& config) {
    const std::array<float, 2> p = m_controllerPanel->GetPosition();
    Utility::CSprite::SetDrawState(1, true);
    if (Kernel::TextureHandle* picture = config.GetControllerPicture()) {
        Utility::CSprite::Sprite_s sprite;
        sprite.texture = picture;
        sprite.x = p[0];
        sprite.y = p[1];
        Utility::CSprite::DrawQuad(sprite);
    }
    const std::shared_ptr<QX2D::TXD>& icons = config.GetKeyIcons();
    if (!icons) return;
    icons->BeginDraw();
    for (int i = 0; i < KeyConfigRules::kButtons; ++i) {
        const KeyConfigRules::Button& button = ButtonTable[std::size_t(i)];
        const int key = KeyConfigRules::FirstKeyWith(m_map, button.bit);
        const KeyCapRow* row = key >= 0 ? KeyConfigRules::FindKeyCap(key) : nullptr;
        // A button with no key, or whose key has no row in the cap table, shows kNoKeyCap.
        const std::int32_t part = row ? row->part : kNoKeyCap;
        Utility::CSprite::Draw(*icons, std::uint32_t(part), p[0] + float(button.x), p[1] + float(button.y),
                               CoKeyConfigLocal::kButtonCapScale, CoKeyConfigLocal::kButtonCapScale,
                               KeyConfigRules::ButtonCapColour(i, m_current, m_blinkAlpha));
    }
}

void KeyConfig::CoKeyConfig::DrawKeyboard(KeyConfig& config) {
    const std::shared_ptr<QX2D::TXD>& icons = config.GetKeyIcons();
    if (!icons) return;
    const std::array<float, 2> p = m_keyboardPanel->GetPosition();
    Utility::CSprite::SetDrawState(1, true);
    icons->BeginDraw();
    for (const KeyCapRow& row : KeyCapTable) {
        const std::uint32_t entry = m_map[std::size_t(row.code)];
        const KeyConfigRules::KeyColours colours =
            KeyConfigRules::KeyColour(row, entry, m_set[std::size_t(row.code)] != 0);
        Utility::CSprite::Draw(*icons, std::uint32_t(row.part), p[0] + float(row.x), p[1] + float(row.y),
                               1.0f, 1.0f, colours.cap);
    }
    // A second pass, because the glyphs are shifted 7.8 units up and left of their key's position;
    // drawn along with the caps, they could be covered by a later one.
    for (const KeyCapRow& row : KeyCapTable) {
        const std::uint32_t entry = m_map[std::size_t(row.code)];
        const std::uint32_t bits = entry & ~KeyConfigRules::kFixedMark;
        for (const KeyConfigRules::Button& button : ButtonTable) {
            // Needs an exact match once the fixed mark is masked off, so a key whose bits equal no
            // single button shows no glyph.
            if (bits != button.bit) continue;
            const KeyConfigRules::KeyColours colours =
                KeyConfigRules::KeyColour(row, entry, m_set[std::size_t(row.code)] != 0);
            Utility::CSprite::Draw(
                *icons, std::uint32_t(button.glyph), p[0] + float(row.x) - CoKeyConfigLocal::kGlyphOffset,
                p[1] + float(row.y) - CoKeyConfigLocal::kGlyphOffset, CoKeyConfigLocal::kGlyphScale,
                CoKeyConfigLocal::kGlyphScale, colours.glyph);
            break;
        }
    }
}

} // namespace Game
