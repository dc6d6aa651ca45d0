#include "event/base/EventBehaviour.h"

#include "event/base/CoMsgWait.h"
#include "foundation/records/Est.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/text/GameText.h"
#include "framework/object/Object2DBase.h"
#include "framework/object/Position.h"
#include "framework/text/CStringBase.h"
#include "framework/window/CWindowMessage.h"
#include "game/message/MessageWindow.h"
#include "game/rules/Fighters.h"
#include "graphics_core/2d/BG.h"
#include "framework/display/BGObject.h"

#include <string>

namespace Event {

int SpriteAnimeBase = 0;

namespace EventBehaviourLocal {

constexpr int kEventBGObject = 3;
constexpr int kMoneyWindow = 1;
constexpr int kNameWindow = 4;
constexpr TextID kMoneyText = 1821;
constexpr float kIllustScale = 4.0f / 3.0f;

// The picture of the event background, when the event has made BG object 3.
std::shared_ptr<QX2D::BG> EventBG(const QXFramework::Behaviour& event) {
    const auto object = std::dynamic_pointer_cast<QXFramework::BGObject>(event.GetBGObject(kEventBGObject));
    return object ? object->GetBG() : nullptr;
}

// The classic illustrations are drawn at 3/4 of the screen: they are scaled up unless the option asks
// for the high-resolution ones.
void ScaleForIllustration(QXFramework::Object& object) {
    if (GameWork::Est::GetInstance().m_illustEffect != GameWork::Est::IllustClassic) return;
    if (auto* scaled = dynamic_cast<QXFramework::Object2DBase*>(&object))
        scaled->SetScale(kIllustScale, kIllustScale);
}

void MoveBy(QXFramework::Object& object, int dx, int dy) {
    if (auto* position = dynamic_cast<QXFramework::Position*>(&object)) position->Move(dx, dy);
}

} // namespace EventBehaviourLocal

EventBehaviour::EventBehaviour(int eventNo) : eventNo(eventNo) {
    // Bit 0x20 is not touched here: the constructor may run on the loader thread while the intro
    // pushes and pops the same stack; HoldInputFlag sets it on the game thread.
    SpriteAnimeBase = 0;
}

EventBehaviour::~EventBehaviour() {
    if (m_holdsInputFlag) Game::PopFlag20();
}

EventNo EventBehaviour::FollowUp() const {
    return kNoFollowUp;
}

void EventBehaviour::HoldInputFlag() {
    if (m_holdsInputFlag) return;
    Game::PushFlag20(false);
    m_holdsInputFlag = true;
}

bool EventBehaviour::MsgWait(TextID text, int flags, int mode) {
    PushFocus();
    SetFocus(-100);
    waitMode = mode;
    return StartCo(MakeCo<CoMsgWait>(*this, text, flags));
}

void EventBehaviour::DispMoney() {
    if (QXFramework::Main::GetWindow(EventBehaviourLocal::kMoneyWindow)) WindowClear(EventBehaviourLocal::kMoneyWindow);
    if (!IsWindowOpen(EventBehaviourLocal::kMoneyWindow)) {
        WindowCreate(EventBehaviourLocal::kMoneyWindow, 184, 48, 360, 96, 0);
        WindowEnable(EventBehaviourLocal::kMoneyWindow, 0x8000);
    }
    // The acting fighter: a player, or from fighter 4 on an enemy record.
    const GameWork::Param* fighter = Game::GetFighterParams(GameWork::World().currentPlayer).second;
    const int money = fighter ? fighter->money : 0;
    const int colour = money < 0 ? 1 : 0;
    WindowAddStringId(EventBehaviourLocal::kMoneyWindow, EventBehaviourLocal::kMoneyText, {String::CStringBase::Arg(std::to_string(money))},
                      {colour, 0}, {0, 0});
}

void EventBehaviour::OpenNameWindow(int chars, TextID name) {
    if (QXFramework::Main::GetWindow(EventBehaviourLocal::kNameWindow)) WindowClear(EventBehaviourLocal::kNameWindow);
    // A plate that is open already keeps its place and gets no second name.
    if (IsWindowOpen(EventBehaviourLocal::kNameWindow)) return;
    // Japanese names fill chars cells; a name Japanese shows in its English words is laid out as in
    // English.
    if (CurrentLanguage == 0 && !ShowsEnglishText(name, CurrentLanguage)) {
        WindowCreate(EventBehaviourLocal::kNameWindow, 184, 384, static_cast<unsigned>(chars * 24), 96, 0);
        WindowEnable(EventBehaviourLocal::kNameWindow, 0x8003);
        WindowTextOutStringId(EventBehaviourLocal::kNameWindow, name, GetMessageSpeed(), 0, 0.0f, 0.0f);
        return;
    }
    // Other languages: as wide as the name, in cells of 24, the name centred.
    const int width = TextWidthCells(name) * 24;
    WindowCreate(EventBehaviourLocal::kNameWindow, 184, 384, static_cast<unsigned>(width), 96, 0);
    WindowEnable(EventBehaviourLocal::kNameWindow, 0x8003);
    WindowAddStringId(EventBehaviourLocal::kNameWindow, name, {}, {0, 1}, {(width - 48) / 2, 0});
}

bool EventBehaviour::IsTalking() {
    const auto window = Game::MessageWindow();
    if (!window) return false;
    if (keyWaitActive) return true;
    if (const String::CStringBase* text = window->GetTextObject(); text && text->NextIsKeyWait()) {
        talkHold = 1;
        return true;
    }
    // One call more after the mark has passed, so that the speaker finishes its line.
    if (talkHold > 0) {
        --talkHold;
        return true;
    }
    return false;
}

void EventBehaviour::SetupEventBG() {
    switch (bgNo) {
    case 9:
    case 10:
    case 11:
    case 12:
    case 17:
    case 19:
    case 20:
    case 24:
    case 25:
    case 29:
    case 36:
    case 38:
        TrimEventBGColumns(2);
        break;
    case 35:
        TrimEventBGColumns(1);
        break;
    case 27:
        if (const auto bg = EventBehaviourLocal::EventBG(*this)) {
            bg->CopyColumn(6, 0);
            bg->CopyColumn(7, 1);
        }
        break;
    case 40:
    case 46:
    case 47:
    case 48:
    case 49:
        if (const auto object = GetBGObject(EventBehaviourLocal::kEventBGObject)) {
            EventBehaviourLocal::ScaleForIllustration(*object);
            EventBehaviourLocal::MoveBy(*object, 53, 60);
        }
        break;
    default:
        break;
    }
}

void EventBehaviour::TrimEventBGColumns(int n) {
    if (n <= 0) return;
    if (const auto bg = EventBehaviourLocal::EventBG(*this)) bg->TrimColumns(static_cast<std::uint32_t>(n));
}

void EventBehaviour::ScaleEventBG() {
    const auto object = GetBGObject(EventBehaviourLocal::kEventBGObject);
    if (!object) return;
    EventBehaviourLocal::ScaleForIllustration(*object);
    EventBehaviourLocal::MoveBy(*object, 53, 0);
}

} // namespace Event
