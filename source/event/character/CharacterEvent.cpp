/*
 * Runs the common course of a character scene: it loads the pictures, opens the scene behind black
 * and then repeats the event's own Steps until they report their end. Beside this body, the draw
 * hook installed by the opening runs the animation, the computer player's keys and the music
 * countdown. The two sides meet in shared members such as waitMode, grifter and musicDuck. The
 * opening also fills param and playerParam, which are null before it, so code that needs the
 * acting fighter belongs after it.
 */
#include "event/character/CharacterEvent.h"

#include "event/base/EventPaths.h"
#include "event/character/CoGrifterReveal.h"
#include "foundation/records/Est.h"
#include "foundation/records/Param.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "random/CRandom.h"
#include "framework/script/SoundPlayer.h"
#include "game/menu/MenuWork.h"
#include "game/message/MessageWords.h"
#include "game/mode/CpuKeys.h"
#include "game/rules/Fighters.h"
#include "game/rules/Money.h"
#include "gamework/goods/GoodsHelp.h"
#include "framework/display/BGObject.h"

#include <cstdlib>

namespace Event {

namespace CharacterEventLocal {

// Resume points of the body.
constexpr int kOpening = 0;
constexpr int kSteps = 1;

constexpr int kSceneY = 24;
constexpr std::uint32_t kFrontBGFlags = 30;
constexpr std::uint32_t kBackBGFlags = 17;
constexpr int kFadeInFrames = 32;
constexpr int kPaySE = 49;
constexpr int kMoneyWindow = 1;
constexpr int kControllerStatus = 29;
constexpr float kDuckedVolume = 0.2f;
constexpr float kFullVolume = 1.0f;

} // namespace CharacterEventLocal

CharacterEvent::CharacterEvent(int eventNo, int bgNo, std::string_view characterFile,
                               std::string_view ownLayerFile)
    : EventBehaviour(eventNo) {
    PathList bgs;
    bgs.push_back(MakeEventBGPath00(bgNo));
    bgs.push_back(MakeEventBGPath01(bgNo));
    // The event's own layer is appended last, so the two standard layers keep the first two places
    // in the list whether or not it is given.
    if (!ownLayerFile.empty()) bgs.push_back(MakeEventPath(eventNo, ownLayerFile, true, false));
    LoadBGs(bgs);
    PathList sprites;
    sprites.push_back(MakeEventPath(eventNo, characterFile, true, false));
    LoadSpriteAnimes(sprites);
    // The parameter hides the member of the same name, so the assignment needs this->.
    this->bgNo = bgNo;
}

bool CharacterEvent::operator()(QXFramework::Behaviour::Ptr self) {
    switch (m_resume) {
    case CharacterEventLocal::kOpening:
        Opening(self);
        m_resume = CharacterEventLocal::kSteps;
        // The fade-in was pushed above the body: the steps begin once it has ended.
        return true;
    case CharacterEventLocal::kSteps:
        // While Steps returns true the resume point stays put, and the next pass calls Steps
        // again.
        if (Steps(self)) return true;
        // A scene that ends before the duck's countdown does not leave the music lowered.
        EndMusicDuck();
        m_resume = kFinished;
        return false;
    // Once finished, a further call returns false without running the steps again.
    default:
        return false;
    }
}

void CharacterEvent::CreateSceneBG() {
    CreateBGObjectAt(kFrontBG, 1, 0, CharacterEventLocal::kSceneY, CharacterEventLocal::kFrontBGFlags);
    CreateBGObjectAt(kBackBG, 0, 0, CharacterEventLocal::kSceneY, CharacterEventLocal::kBackBGFlags);
    SetupEventBG();
}

void CharacterEvent::Opening(const QXFramework::Behaviour::Ptr& self) {
    // The screen goes black before anything is created and fades in as the last act, so the scene
    // is not seen half built. The records are taken before DispMoney and CreateCharacter, which
    // lets an event's CreateCharacter read param and playerParam.
    FadeBlack();
    CreateSceneBG();
    if (GameWork::EstInstance().m_illustEffect == GameWork::Est::IllustHigh) {
        if (auto back = GetBGObject(kBackBG))
            if (auto* object = dynamic_cast<QXFramework::BGObject*>(back.get()))
                object->SetScreenPosition(0.0f, 0.0f);
    }
    const auto [player, fighter] = Game::GetFighterParams(GameWork::World().currentPlayer);
    playerParam = player;
    param = fighter;
    DispMoney();
    CreateCharacter();
    // The closure needs no capture: the hook hands over its owner, this event.
    SetDrawHooks(
        nullptr,
        [](QXFramework::Behaviour::Ptr owner) {
            if (auto* event = dynamic_cast<CharacterEvent*>(owner.get())) event->DrawHook();
        },
        self);
    FadeIn(CharacterEventLocal::kFadeInFrames);
}

void CharacterEvent::DrawHook() {
    // The first test stops the countdown at 0, so the volume is restored once, on the pass that
    // goes from 1 to 0, and is not touched while no duck is running.
    if (musicDuck != 0 && --musicDuck == 0) QXFramework::SetBGMVolume(CharacterEventLocal::kFullVolume);
    HookFirst();
    Game::CpuKeyUpdate();
    // The return keeps TalkingRule and IdleEffects from posing the replaced character.
    if (grifter != 0) {
        GrifterTalking();
        return;
    }
    TalkingRule();
    IdleEffects();
}

void CharacterEvent::TalkingRule() {
    const bool talking = IsTalking() || waitMode2 != 0;
    // A pose is shown only on a change between 2 (talking) and 3 (still), not on each pass. Any
    // other waitMode is left alone, so an event can use such a value to hold a pose of its own.
    if (waitMode == 3 && talking) {
        waitMode = 2;
        ShowTalkingPose();
    } else if (waitMode == 2 && !talking) {
        waitMode = 3;
        ShowStillPose();
    }
}

void CharacterEvent::GrifterTalking() {
    const QXFramework::Behaviour::Ptr self = shared_from_this();
    if (waitMode == 2 && !IsTalking()) {
        waitMode = 3;
        // Here any waitMode other than 2 starts the talking, unlike the character's rule. Setting
        // the figure's visibility to 3 makes the last branch fire on the next pass, and that
        // starts the first mouth movement.
        DispGrifter(2, self);
    } else if (waitMode != 2 && IsTalking()) {
        waitMode = 2;
        if (auto figure = GetObject(kCharacterSprite)) figure->SetVisible(3);
    } else if (waitMode == 2) {
        auto figure = GetObject(kCharacterSprite);
        // The talking pose has played through: a blink now and then, else the mouth again.
        if (figure && figure->GetVisible() == 3) DispGrifter(std::rand() % 16 == 0 ? 1 : 0, self);
    }
}

bool CharacterEvent::ActingIsComputer() const {
    return playerParam != nullptr && playerParam->com != 0;
}

void CharacterEvent::PresetCpuAnswerNo(const std::function<bool(std::uint32_t draw)>& saysNo) {
    if (!ActingIsComputer()) return;
    const std::uint32_t draw = CRandom::Rand();
    // Both 0 and 1 are written, so the preset of an earlier question does not carry over to this
    // one.
    Game::CpuAnswerNo = saysNo(draw) ? 1 : 0;
}

int CharacterEvent::OperatingPlayer() const {
    if (param != nullptr && param->status[CharacterEventLocal::kControllerStatus] != -1) return param->status[CharacterEventLocal::kControllerStatus];
    return GameWork::World().currentPlayer;
}

void CharacterEvent::PayCharacter(int price) {
    // The price is widened before the sign changes, so negating it cannot overflow. The window is
    // cleared after the booking and then drawn again.
    Game::AddCurrentMoney(-static_cast<std::int64_t>(price));
    QXFramework::PlaySE(CharacterEventLocal::kPaySE);
    WindowClear(CharacterEventLocal::kMoneyWindow);
    DispMoney();
}

void CharacterEvent::ShowGoodsHelp() {
    const Game::MenuWork& work = Game::MenuWork::Get();
    if (work.inputState == Game::MenuWork::kInputUseList)
        GameWork::GoodsHelp::DispGoodsHelp(*this, work.window[1], 2, work.column);
}

void CharacterEvent::DuckMusic(int passes) {
    QXFramework::SetBGMVolume(CharacterEventLocal::kDuckedVolume);
    // A second call restarts the countdown and does not add to it. The passes must be above 0,
    // because the hook takes 0 as no duck running and would not raise the volume again.
    musicDuck = passes;
}

void CharacterEvent::EndMusicDuck() {
    if (musicDuck == 0) return;
    musicDuck = 0;
    QXFramework::SetBGMVolume(CharacterEventLocal::kFullVolume);
}

bool CharacterEvent::FrameWait() {
    // The count is tested before it drops: StartFrameWait(3) gives true three times and false on
    // the fourth call.
    return waitCounter-- > 0;
}

} // namespace Event
