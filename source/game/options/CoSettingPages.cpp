// The options screen's pages of this machine's own options: Config (speeds, effects, screen),
// Music (volumes, battle music, voice language) and Controls (controllers, keyboard, A/B swap,
// button glyphs). Each change takes effect at once in GameWork::Est and the Setting.ini values.
#include "game/options/CoSetting.h"

#include "foundation/records/Est.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/GameFlags.h"
#include "game/options/KeyConfig.h"
#include "game/pads/CoPadSelect.h"
#include "game/script/GameBehaviour.h"
#include "game/script/KeyWait.h"
#include "gamework/goods/GoodsHelp.h"
#include "graphics_core/2d/UIPad.h"
#include "kernel/app/Application.h"
#include "kernel/file/Settings.h"

#include <bit>
#include <cmath>
#include <string>

namespace Game {

namespace CoSettingPagesLocal {

namespace Settings = Kernel::Settings;

constexpr TextID kKeepChanges = 2634;
constexpr int kVolumeSample = 39;

// Config: the row texts, the value texts of the rows, the names of each row's values.
constexpr TextID kConfigRows = 4234, kConfigRowsGroup = 3916;
// This table, kConfigNames and kConfigMax are all indexed by the row of the Config page, so a row
// added or moved must change in all three.
constexpr std::array<TextID, 8> kConfigValue = {2671, 2672, 2674, 2675, 2676, 2677, 4240, 4241};
// A 0 fills the third place of rows with two values. The row's entry in kConfigMax keeps the
// selection from reaching it.
constexpr std::array<std::array<TextID, 3>, 8> kConfigNames = {{
    {2678, 2679, 2680}, // Slow, Normal, Fast
    {2678, 2679, 2680},
    {2681, 2682, 0},    // 3x, 5x
    {2683, 2684, 2662}, // Rough, Mild, Smooth
    {2663, 2662, 0},    // Dot, Smooth
    {2665, 2666, 2668}, // Toon A, Toon B, Original
    {2673, 2664, 0},    // Current, Default
    {2669, 2670, 0},    // Off, On
}};
// Highest value of each row, one less than its number of names: row 2 has 3x and 5x, so its
// maximum is 1.
constexpr std::array<int, 8> kConfigMax = {2, 2, 1, 2, 1, 2, 1, 1};

// Music.
constexpr TextID kMusicVolumes = 2589, kMusicBattle = 2585, kMusicVoice = 2593;
constexpr std::array<TextID, 3> kVolumeValue = {2586, 2587, 2588};
constexpr TextID kBattleValue = 2590, kVoiceValue = 2591, kJapanese = 2595, kEnglish = 2594;
// The track names have consecutive ids, so track n is 2577 + n: 2577 to 2582 for tracks 0 to 5,
// with Shuffle right after them.
constexpr TextID kFirstBattleName = 2577, kShuffle = 2583;
// Doubles as the value that stands for Shuffle, one past the last track.
constexpr int kBattleTracks = 6;

// Controls.
constexpr TextID kControlsTitle = 4246, kControlsBoard = 4223, kSwapOn = 2670, kSwapOff = 2669;
constexpr std::array<TextID, 6> kButtonTypes = {4225, 4224, 4226, 4227, 4229, 4230};
constexpr int kKeyboardType = 5;
// Compared with the plain order, 72 and 73 change places and so do 74 and 75; the last four marks
// are the same in both.
constexpr std::array<int, 8> kMarkSwapped = {73, 72, 74, 75, 77, 78, 76, 79};
constexpr std::array<int, 8> kMarkPlain = {72, 73, 75, 74, 77, 78, 76, 79};

// Steps through 0 to max and goes round at both ends: with max 2, one step up from 2 gives 0 and
// one step down from 0 gives 2.
int Wrap(int value, int delta, int max) {
    value += delta;
    if (value < 0) return max;
    if (value > max) return 0;
    return value;
}

// Rounds instead of truncating, because a volume built up in steps of 0.1 can sit slightly below
// its tenth: 0.6999999 must show as 7, not 6.
int Tenths(float volume) {
    return int(std::lround(volume * 10.0f));
}

// Compares the volumes bit for bit, without a tolerance. A volume stepped up and back down
// therefore counts as unchanged only if the float arithmetic returns to exactly the starting bits.
bool SameBits(const CoSetting::MusicValues& a, const CoSetting::MusicValues& b) {
    return std::bit_cast<std::uint32_t>(a.se) == std::bit_cast<std::uint32_t>(b.se) &&
           std::bit_cast<std::uint32_t>(a.bgm) == std::bit_cast<std::uint32_t>(b.bgm) &&
           std::bit_cast<std::uint32_t>(a.voice) == std::bit_cast<std::uint32_t>(b.voice) &&
           a.battleBgm == b.battleBgm && a.voiceLanguage == b.voiceLanguage;
}

QXFramework::String_Arg TextArg(TextID id) {
    return QXFramework::String_Arg(id, std::string());
}

// True for the two sideways codes that change a value; callers take kSide4 as one step down and
// kSide8 as one step up.
bool SideCode(int code) {
    return code == KeyWaitCode::kSide4 || code == KeyWaitCode::kSide8;
}

} // namespace CoSettingPagesLocal

// ---- Config ----

void CoSetting::ApplyConfigValue(int row, int value) {
    namespace Settings = Kernel::Settings;
    // Rows 0 to 5 are written twice, to the running game's options and to the settings values. The
    // two must stay equal, since the page reads its starting values from the settings.
    GameWork::Est& options = GameWork::EstInstance();
    switch (row) {
    case 0:
        options.SetMsgSpeed(value);
        Settings::MsgSpeed = value;
        // The automatic message intervals depend on the message speed and have to be set along
        // with it; opening the page does the same.
        SetAutoIntervals(value);
        break;
    case 1:
        options.SetMoveSpeed(value);
        Settings::MoveSpeed = value;
        break;
    case 2:
        options.SetDoubleSpeed(value);
        Settings::DoubleSpd = value;
        break;
    case 3:
        options.SetDotEffect(value);
        Settings::DotEffect = value;
        break;
    case 4:
        options.SetIllustEffect(value);
        Settings::IllustEffect = value;
        break;
    case 5:
        options.SetModelEffect(value);
        Settings::ModelEffect = value;
        break;
    case 6:
        // The row counts the other way round from the setting: value 0 (Current) stores 1, value 1
        // (Default) stores 0. The page's entry values apply the same 1 - x when reading.
        Settings::RememberWindow = 1 - value;
        break;
    case 7:
        // Switches only on a real difference, so putting back all eight rows after a "No" leaves
        // the display mode alone if it was not changed.
        if (value != Kernel::IsFullscreen()) Kernel::SwitchFullscreen(value == 1);
        break;
    default:
        break;
    }
}

// Builds the page afresh from configWork. It runs again after each key, so a changed value appears
// without any separate update of its text.
void CoSetting::DrawConfig(GameBehaviour& game) {
    using namespace CoSettingPagesLocal;
    game.WindowCreate(kPage, 328, 48, 648, 432, 0);
    game.WindowClear(kPage);
    game.WindowTextOutStringId(kPage, m_inGroup ? kConfigRowsGroup : kConfigRows,
                               QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
    for (int row = 0; row < 8; ++row) {
        const int value = configWork[std::size_t(row)];
        // A stored setting outside 0 to 2 gives text id 0 here and does not index past the names.
        const TextID name = value >= 0 && value <= 2 ? kConfigNames[std::size_t(row)][std::size_t(value)] : 0;
        // In a group the first three rows get another colour; they are the same rows whose
        // sideways keys ConfigPage ignores.
        const int colour = m_inGroup && row <= 2 ? 13 : 0;
        game.WindowAddStringId(kPage, kConfigValue[std::size_t(row)], {TextArg(name)}, {colour, 0}, {0, 0});
    }
}

// Draw, key wait and key handling form a loop that ends on decide or cancel. Values are applied
// inside the loop, so deciding has nothing left to store and cancelling has to undo.
CoSetting::Flow CoSetting::ConfigPage(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingPagesLocal;
    MenuWork& work = MenuWork::Get();
    switch (m_resume) {
    case kConfig: {
        // The page starts from the machine's settings, which the options take over at once.
        configEntry = {Settings::MsgSpeed,           Settings::MoveSpeed,    Settings::DoubleSpd,
                       Settings::DotEffect,          Settings::IllustEffect, Settings::ModelEffect,
                       1 - Settings::RememberWindow, Kernel::IsFullscreen()};
        // Just six values are copied, because the last two rows have no counterpart in these
        // options: they are kept in RememberWindow and in the window's own state.
        GameWork::Est& options = GameWork::EstInstance();
        options.SetMsgSpeed(configEntry[0]);
        SetAutoIntervals(configEntry[0]);
        options.SetMoveSpeed(configEntry[1]);
        options.SetDoubleSpeed(configEntry[2]);
        options.SetDotEffect(configEntry[3]);
        options.SetIllustEffect(configEntry[4]);
        options.SetModelEffect(configEntry[5]);
        configWork = configEntry;
        cursor = 0;
        // On this page the list slot is the preview's panel, placed against the right edge of the
        // page window (328 + 648 = 976).
        game.WindowCreate(kList, 976, 48, 288, 480, 0);
        game.WindowClear(kList);
        return Then(kConfigPanel, game.WindowEnable(kList, 4));
    }
    case kConfigPanel:
        // The preview starts after the wait for its panel, so it is not drawn over a window that
        // is still opening.
        SetupPreview(game);
        game.WindowCreate(kMessage, 184, 528, 912, 144, 11);
        return Then(kConfigMessage, game.WindowEnable(kMessage, 2));
    case kConfigMessage:
        work.helpMode = GameWork::GoodsHelp::kOptionSettings;
        work.helpRow = -1;
        work.inputState = MenuWork::kInputOtherList;
        m_resume = kConfigDraw;
        return Flow::Next;
    case kConfigDraw:
        DrawConfig(game);
        return Then(kConfigKey, KeyWait(game, 2, kPage, 25, 8, 17, 1, cursor));
    case kConfigKey: {
        const KeyWaitRecord answer = GetKeyWaitResult();
        work.result[2] = answer.code;
        cursor = answer.cursor;
        // The selection is released before each redraw, because the next pass creates the window's
        // contents and its key wait anew.
        GameBehaviour::SelWinFree(kPage);
        if (SideCode(answer.code)) {
            const int row = cursor;
            // A locked row in a group falls through to the redraw with its value untouched.
            if (row >= 0 && row < 8 && !(m_inGroup && row <= 2)) {
                int& value = configWork[std::size_t(row)];
                // For example, row 2 at 5x (value 1) and a step up: 2 exceeds the row's maximum of
                // 1, so the value becomes 0, which is 3x.
                value =
                    Wrap(value, answer.code == KeyWaitCode::kSide4 ? -1 : 1, kConfigMax[std::size_t(row)]);
                ApplyConfigValue(row, value);
            }
        }
        if (answer.code == KeyWaitCode::kDecided) {
            m_resume = kConfigClosePanel;
            return Flow::Next;
        }
        if (answer.code == KeyWaitCode::kCancelled) {
            // The question is asked only if the values differ from those at entry. Changing a row
            // and changing it back leaves without asking.
            if (configWork == configEntry) {
                m_resume = kConfigClosePanel;
                return Flow::Next;
            }
            return Then(kConfigAsk, game.WindowDisable(kMessage, 0x4000));
        }
        m_resume = kConfigDraw;
        return Flow::Next;
    }
    case kConfigAsk:
        return Then(kConfigAnswered, game.MessageWait(kKeepChanges, 0x40));
    case kConfigAnswered:
        // 1 is "No": each row goes through ApplyConfigValue again with its entry value, which
        // restores options, settings, message intervals and display mode together. Any other
        // answer keeps what is already in force.
        if (YesNoResult == 1) {
            for (int row = 0; row < 8; ++row)
                ApplyConfigValue(row, configEntry[std::size_t(row)]);
            configWork = configEntry;
        }
        m_resume = kConfigClosePanel;
        return Flow::Next;
    case kConfigClosePanel:
        // The preview is drawn in every draw pass while it is set up, so it is released before its
        // panel begins to close.
        ReleasePreview();
        return Then(kConfigClosePage, game.WindowDisable(kList, 0x4004));
    case kConfigClosePage:
        return Then(kConfigLeave, game.WindowDisable(kPage, 0x4001));
    case kConfigLeave:
    default:
        return LeavePage(game, self);
    }
}

// ---- Music ----

void CoSetting::ApplyMusic(const MusicValues& v) {
    namespace Settings = Kernel::Settings;
    // Writes the complete set whichever value changed, so the same call serves a single step and
    // the restoring of the entry values.
    GameWork::Est& options = GameWork::EstInstance();
    options.SetSeVolume(v.se);
    options.SetBgmVolume(v.bgm);
    options.SetVoiceVolume(v.voice);
    options.SetBattleBgm(unsigned(v.battleBgm));
    // The language setter runs only on a change; a volume step or a new battle track passes it by.
    if (int(options.GetVoiceLanguage()) != v.voiceLanguage)
        options.SetVoiceLanguage(unsigned(v.voiceLanguage));
    Settings::SeVolume = v.se;
    Settings::BgmVolume = v.bgm;
    Settings::VoiceVolume = v.voice;
    Settings::BattleBgm = v.battleBgm;
    Settings::VoiceLanguage = v.voiceLanguage;
}

void CoSetting::DrawMusic(GameBehaviour& game) {
    using namespace CoSettingPagesLocal;
    game.WindowCreate(kList, 328, 48, 792, 288, 0);
    game.WindowClear(kList);
    const unsigned speed = QXFramework::Behaviour::GetMessageSpeed();
    for (const TextID text : {kMusicVolumes, kMusicBattle, kMusicVoice})
        game.WindowTextOutStringId(kList, text, speed, 0, 0.0f, 0.0f);
    const std::array<float, 3> volumes = {musicWork.se, musicWork.bgm, musicWork.voice};
    for (std::size_t i = 0; i < volumes.size(); ++i)
        game.WindowAddStringId(kList, kVolumeValue[i],
                               {QXFramework::String_Arg::FromNumber(Tenths(volumes[i]))}, {0, 0}, {0, 0});
    // Tracks 0 to 5 take their own name, for example 3 gives id 2580. Any other value, including
    // the regular 6, shows as Shuffle.
    const TextID track = musicWork.battleBgm >= 0 && musicWork.battleBgm < kBattleTracks
                             ? kFirstBattleName + musicWork.battleBgm
                             : kShuffle;
    game.WindowAddStringId(kList, kBattleValue, {TextArg(track)}, {0, 0}, {0, 0});
    game.WindowAddStringId(kList, kVoiceValue, {TextArg(musicWork.voiceLanguage == 0 ? kJapanese : kEnglish)},
                           {0, 0}, {0, 0});
}

// Same loop as the Config page, but the starting values come from the running options and not from
// the settings, and the page is drawn in the list slot.
CoSetting::Flow CoSetting::MusicPage(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingPagesLocal;
    switch (m_resume) {
    case kMusic: {
        const GameWork::Est& options = GameWork::EstInstance();
        musicEntry = {options.GetSeVolume(), options.GetBgmVolume(), options.GetVoiceVolume(),
                      int(options.GetBattleBgm()), int(options.GetVoiceLanguage())};
        musicWork = musicEntry;
        cursor = 0;
        m_resume = kMusicDraw;
        return Flow::Next;
    }
    case kMusicDraw:
        DrawMusic(game);
        return Then(kMusicKey, KeyWait(game, 2, kList, 31, 5, 17, 1, cursor));
    case kMusicKey: {
        const KeyWaitRecord answer = GetKeyWaitResult();
        MenuWork::Get().result[2] = answer.code;
        cursor = answer.cursor;
        GameBehaviour::SelWinFree(kList);
        if (SideCode(answer.code)) {
            const int delta = answer.code == KeyWaitCode::kSide4 ? -1 : 1;
            if (cursor >= 0 && cursor <= 2) {
                float* volumes[3] = {&musicWork.se, &musicWork.bgm, &musicWork.voice};
                float& volume = *volumes[cursor];
                // The bounds are tested on tenths, so that float steps never leave 0-10.
                const int next = int(std::lround(volume * 10.0f + float(delta)));
                // Volumes stop at their ends and do not go round: at 1.0 a step up gives 11 and is
                // ignored, without a sample sound; at 0.9 it gives 10 and is taken.
                if (next >= 0 && next <= 10) {
                    volume += 0.1f * float(delta);
                    ApplyMusic(musicWork);
                    // The samples come after ApplyMusic so that they are heard at the new volume.
                    if (cursor == 0) QXFramework::PlaySE(kVolumeSample);
                    if (cursor == 2) QXFramework::SoundPlayerInstance().PlayVoice(0);
                }
            } else if (cursor == 3) {
                // The maximum is 6 and not 5, since Shuffle takes part in the round: one step up
                // from Shuffle leads to track 0.
                musicWork.battleBgm = Wrap(musicWork.battleBgm, delta, kBattleTracks);
                ApplyMusic(musicWork);
            } else if (cursor == 4) {
                // With two languages both directions do the same.
                musicWork.voiceLanguage = musicWork.voiceLanguage == 0 ? 1 : 0;
                ApplyMusic(musicWork);
            }
        }
        if (answer.code == KeyWaitCode::kDecided) {
            m_resume = kMusicClose;
            return Flow::Next;
        }
        if (answer.code == KeyWaitCode::kCancelled) {
            if (SameBits(musicWork, musicEntry)) {
                m_resume = kMusicClose;
                return Flow::Next;
            }
            return Then(kMusicAsk, game.WindowDisable(kMessage, 0x4000));
        }
        m_resume = kMusicDraw;
        return Flow::Next;
    }
    case kMusicAsk:
        return Then(kMusicAnswered, game.MessageWait(kKeepChanges, 0x40));
    case kMusicAnswered:
        if (YesNoResult == 1) {
            // The entry values are copied whole, not stepped back, so the volumes return to their
            // exact original floats.
            musicWork = musicEntry;
            ApplyMusic(musicEntry);
        }
        m_resume = kMusicClose;
        return Flow::Next;
    case kMusicClose:
        return Then(kMusicLeave, game.WindowDisable(kList, 0x4001));
    case kMusicLeave:
    default:
        return LeavePage(game, self);
    }
}

// ---- Controls ----

void CoSetting::DrawControls(GameBehaviour& game) {
    using namespace CoSettingPagesLocal;
    const bool title = m_mode == kTitle;
    // The swap is shown for controllers only. With the keyboard type the glyphs stay in plain
    // order, though the row itself still reads On or Off.
    const bool swapped = controlsWorkSwap == 1 && controlsWorkType != kKeyboardType;
    game.WindowCreate(kPage, 328, 48, 648, title ? 240 : 288, 0);
    game.WindowClear(kPage);
    const std::string glyphs = swapped ? "%518M%517M/%519M%520M" : "%517M%518M/%520M%519M";
    QXFramework::String_Arg glyphArg(glyphs);
    game.WindowTextOut(kPage, GetText(title ? kControlsTitle : kControlsBoard), {glyphArg},
                       QXFramework::Behaviour::GetMessageSpeed(), 0, 0, 0.0f, 0.0f);
    // The board's value texts have ids one higher than the title's, so 4238 is the swap value on
    // the board but the button type on the title. Changing one mode's ids must not disturb the
    // other.
    game.WindowAddStringId(kPage, title ? 4237 : 4238, {TextArg(controlsWorkSwap == 1 ? kSwapOn : kSwapOff)},
                           {0, 0}, {0, 0});
    // A type outside 0 to 5 is drawn as type 0; the working value itself is not altered.
    const int type = controlsWorkType >= 0 && controlsWorkType < 6 ? controlsWorkType : 0;
    game.WindowAddStringId(kPage, title ? 4238 : 4239, {TextArg(kButtonTypes[std::size_t(type)])}, {0, 0},
                           {0, 0});
    // The eight marks stand 48 pixels apart, from x 216 to 552. The board's page has one row more
    // than the title's, hence the window 48 pixels taller and the marks 48 lower (198 against
    // 150).
    const auto& marks = swapped ? kMarkSwapped : kMarkPlain;
    for (std::size_t i = 0; i < marks.size(); ++i)
        game.WindowAddMark(kPage, 216 + 48 * int(i), title ? 150 : 198, marks[i], nullptr);
}

CoSetting::Flow CoSetting::ControlsPage(GameBehaviour& game, const Ptr& self) {
    using namespace CoSettingPagesLocal;
    MenuWork& work = MenuWork::Get();
    const bool title = m_mode == kTitle;
    // The board has the rows controllers, keyboard, swap and type. The title lacks the controllers
    // row, so the others move up by one.
    const int swapRow = title ? 1 : 2, typeRow = title ? 2 : 3;
    switch (m_resume) {
    case kControls:
        // m_noSkipPushed records that the flag was pushed, so the last step pops it exactly when
        // this one pushed it, even if OnlineGame has another value by then.
        if (!title && OnlineGame != 1) {
            PushNoSkipFlag();
            m_noSkipPushed = true;
        }
        controlsEntrySwap = Settings::ExchangeAB;
        controlsEntryType = QX2D::UIPad::GetInstance().GetForcedStyle();
        controlsWorkSwap = controlsEntrySwap;
        controlsWorkType = controlsEntryType;
        cursor = 0;
        m_resume = kControlsHelp;
        return Flow::Next;
    // The way back from a sub-screen enters here and not at kControls: the entry values stay those
    // from the page's first opening, and the no-skip flag is not pushed a second time.
    case kControlsHelp:
        work.helpMode =
            title ? GameWork::GoodsHelp::kKeyboardSettings : GameWork::GoodsHelp::kControllerSettings;
        work.helpRow = -1;
        work.inputState = MenuWork::kInputOtherList;
        m_resume = kControlsDraw;
        return Flow::Next;
    case kControlsDraw:
        DrawControls(game);
        return Then(kControlsKey, KeyWait(game, 2, kPage, 25, title ? 3 : 4, 17, 1, cursor));
    case kControlsKey: {
        const KeyWaitRecord answer = GetKeyWaitResult();
        work.result[2] = answer.code;
        cursor = answer.cursor;
        GameBehaviour::SelWinFree(kPage);
        if (SideCode(answer.code)) {
            if (cursor == swapRow) {
                controlsWorkSwap = controlsWorkSwap == 1 ? 0 : 1;
                Settings::ExchangeAB = controlsWorkSwap;
                if (controlsWorkType != kKeyboardType) {
                    // The swap help names the buttons the other way round at once.
                    work.helpRow = -1;
                    GameWork::GoodsHelp::DispGoodsHelp(game, kPage, 1, 0);
                }
            } else if (cursor == typeRow) {
                // Goes round over the six types: one step up from 5, the keyboard, gives 0.
                controlsWorkType = Wrap(controlsWorkType, answer.code == KeyWaitCode::kSide4 ? -1 : 1, 5);
                Settings::ButtonType = controlsWorkType;
                QX2D::UIPad::GetInstance().SetForcedStyle(controlsWorkType);
            }
        }
        if (answer.code == KeyWaitCode::kDecided) {
            // Deciding on a device row opens its sub-screen. On the swap or type row it closes the
            // page and keeps the changes.
            const bool controller = !title && cursor == 0;
            const bool keyboard = title ? cursor == 0 : cursor == 1;
            if (controller || keyboard) {
                m_controlsSub = controller ? 0 : 1;
                work.inputState = MenuWork::kInputNone;
                RemoveGuideSprites(game);
                return Then(kControlsSubClose9, game.WindowDisable(kGuide, 0x4000));
            }
            m_resume = kControlsClose;
            return Flow::Next;
        }
        if (answer.code == KeyWaitCode::kCancelled) {
            if (controlsWorkSwap == controlsEntrySwap && controlsWorkType == controlsEntryType) {
                m_resume = kControlsClose;
                return Flow::Next;
            }
            return Then(kControlsAsk, game.WindowDisable(kMessage, 0x4000));
        }
        m_resume = kControlsDraw;
        return Flow::Next;
    }
    // The guide bar, message, page and menu close one after another, each waited for, before the
    // sub-screen starts. The steps after it rebuild the guide, menu and message, and the redraw
    // brings back the page.
    case kControlsSubClose9:
        return Then(kControlsSubClose0, game.WindowDisable(kMessage, 0x4002));
    case kControlsSubClose0:
        return Then(kControlsSubClose6, game.WindowDisable(kPage, 0x4001));
    case kControlsSubClose6:
        return Then(kControlsSubRun, game.WindowDisable(kMenu, 0x4003));
    case kControlsSubRun:
        // When Start returns null there is nothing to wait for, and the page is rebuilt at once.
        if (m_controlsSub == 0) return Then(kControlsSubBack, CoPadSelect::Start(game, 1) != nullptr);
        KeyConfig::GetInstance().RequestOpen();
        m_resume = kControlsSubKeys;
        // Yields after the request so that a frame passes before IsActive is first asked. Asked at
        // once, a request not yet acted on would look like a configuration already closed.
        return Flow::Yield;
    case kControlsSubKeys:
        // The configuration runs in place of the mode update; the screen goes on once it has closed.
        if (KeyConfig::GetInstance().IsActive()) return Flow::Yield;
        m_resume = kControlsSubBack;
        return Flow::Next;
    case kControlsSubBack:
        OpenPageGuide(game);
        PlacePageSprites(game);
        if (title)
            OpenTitleMenuWindow(game);
        else
            OpenMenuWindow(game);
        return Then(kControlsSubMenu, game.WindowEnable(kMenu, 3));
    case kControlsSubMenu:
        game.WindowCreate(kMessage, 184, 528, 912, 144, 11);
        // Goes on through the help step because the input state was set to kInputNone before the
        // sub-screen and has to be set up again.
        return Then(kControlsHelp, game.WindowEnable(kMessage, 2));
    case kControlsAsk:
        return Then(kControlsAnswered, game.MessageWait(kKeepChanges, 0x40));
    case kControlsAnswered:
        // "No" puts back the swap and the button type alone; this step does not touch what was
        // done in the sub-screens.
        if (YesNoResult == 1) {
            controlsWorkSwap = controlsEntrySwap;
            controlsWorkType = controlsEntryType;
            Settings::ExchangeAB = controlsEntrySwap;
            Settings::ButtonType = controlsEntryType;
            QX2D::UIPad::GetInstance().SetForcedStyle(controlsEntryType);
        }
        m_resume = kControlsClose;
        return Flow::Next;
    case kControlsClose:
        return Then(kControlsCloseGuide, game.WindowDisable(kPage, 0x4001));
    case kControlsCloseGuide:
    default:
        // Both decide and cancel pass through here, so the flag pushed on entry is popped before
        // the common leaving.
        if (m_noSkipPushed) {
            m_noSkipPushed = false;
            PopNoSkipFlag();
        }
        return LeavePage(game, self);
    }
}

} // namespace Game
