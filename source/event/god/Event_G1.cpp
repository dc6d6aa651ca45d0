/*
 * Brings the god on with an entrance that runs in resumable steps, then keeps him moving from a
 * draw hook called each frame. The entrance loads the sheet and background, installs the hook,
 * makes the sprites and either fades in or zooms, storing where to resume before it yields. The
 * hook looks the sprites up by id each time and does only the input work until figure, face and
 * mouth all exist. Entrance, poses and hook share the global Appearance, whose stored pose lets
 * the hook rebuild the god when speech resumes.
 */
#include "event/god/Event_G1.h"

#include "event/god/GodAppearance.h"
#include "event/god/GodFiles.h"
#include "foundation/records/WorldRecord.h"
#include "game/menu/MenuWork.h"
#include "game/mode/CpuKeys.h"
#include "gamework/goods/GoodsHelp.h"
#include "framework/display/S2DObject.h"

#include <cstdlib>

namespace Event {

namespace Event_G1Local {

constexpr unsigned kBGAttr = 30;
constexpr unsigned kRayAttr = 285;
constexpr unsigned kFigureAttr = 27;
constexpr unsigned kFaceAttr = 5130;
constexpr unsigned kMouthAttr = 25;
constexpr unsigned kSparkleAttr = 284;
constexpr int kRayY = -32;

// An id with no object, or with one that is not a sprite, gives null. The pointer does not own the
// sprite, so it must not be used once that id is made again or removed.
QXFramework::S2DObject* SpriteOf(const QXFramework::Behaviour& behaviour, int id) {
    return dynamic_cast<QXFramework::S2DObject*>(behaviour.GetObject(id).get());
}

// A sheet's face or speaking part that has played to its end and holds the last frame.
bool HoldsLastFrame(const QXFramework::S2DObject& sprite) {
    return sprite.GetPlayMode() == 1 && !sprite.GetPlayer()->playing;
}

// Turns an angle by step degrees, back to 0 once it passes 360.
float Turn(float angle, int step) {
    // The overshoot is dropped, not carried: 359 plus 3 gives 0, not 2, while exactly 360 stays
    // 360.
    const float turned = angle + float(step);
    return turned > 360.0f ? 0.0f : turned;
}

} // namespace Event_G1Local

// Holds the event by reference, so the event must outlive it. A call that returns true is
// continued later at the step in m_resume; false ends the entrance.
class Event_G1::CoGodIN : public QXFramework::Behaviour::Co {
public:
    CoGodIN(Event_G1& event, int pose, int zoom) : m_event(event), m_pose(pose), m_zoom(zoom) {}

    bool operator()(QXFramework::Behaviour::Ptr) override {
        switch (m_resume) {
        case kStart:
            LoadGodScene(m_event, "EVGOD_00");
            m_event.CreateBGObjectAt(kSceneBG, 0, 0, 0, Event_G1Local::kBGAttr);
            m_event.TrimEventBGColumns(1);
            // Set before the flash, because a flash that yields returns from here and the next
            // call must go on to the hook instead of loading the scene again.
            m_resume = kHook;
            if (IsDarkScene() && m_event.Flash(-175, -175, -175, 8, 1, 0)) return true;
            [[fallthrough]];
        case kHook:
            m_event.SetDrawHooks(&Event_G1::GodIdleHook, nullptr, nullptr);
            m_resume = kFigure;
            // With a zoom the empty background fades in first and the figure is made on a later
            // call; without one the fade waits until he stands there.
            if (m_zoom != 0) {
                m_event.FadeIn(kFadeFrames);
                return true;
            }
            [[fallthrough]];
        case kFigure:
            m_event.GodAnime(m_pose);
            // GodAnime leaves the mouth looping; holding it keeps it from talking until the
            // speaking rule asks for a restart.
            m_event.HoldSprite(kMouth);
            if (!IsDarkScene()) {
                for (int i = 0; i < kRays; ++i)
                    if (auto ray = m_event.CreateSpriteObjectAt(kFirstRay + i, SpriteAnimeBase, 0, 0, Event_G1Local::kRayY, Event_G1Local::kRayAttr))
                        ray->SetRotation(float(i * 30));
                // Ray ids 40-51 run straight on into figure, face and mouth at 52-54, so one id
                // range scales them all. The dark scene has no rays and starts at the figure.
                m_firstScaled = kFirstRay;
            } else {
                m_firstScaled = kFigure;
            }
            if (m_zoom == 0) {
                m_resume = kEnd;
                m_event.FadeIn(kFadeFrames);
                return true;
            }
            m_scale = 0;
            m_resume = kZoom;
            [[fallthrough]];
        case kZoom:
            if (m_scale <= 4096) {
                m_event.ScaleSprites(m_firstScaled, kMouth, float(m_scale) / 4096.0f);
                m_scale += kZoomStep;
                return true;
            }
            if (m_wait++ < kZoomAfter) return true;
            [[fallthrough]];
        case kEnd:
        default:
            m_resume = kFinished;
            return false;
        }
    }

private:
    enum : int { kHook = 1, kFigure, kZoom, kEnd };

    Event_G1& m_event;
    int m_pose;
    int m_zoom;
    int m_firstScaled = kFirstRay;
    int m_scale = 4096;
    int m_wait = 0;
};

Event_G1::Event_G1(int eventNo) : EventBehaviour(eventNo) {}

Event_G1::~Event_G1() = default;

bool Event_G1::IsDarkScene() {
    return GameWork::World().turn.dark != 0;
}

bool Event_G1::GodIN(int pose, int zoom) {
    StartGodIN(pose, zoom);
    return true;
}

std::shared_ptr<QXFramework::Behaviour::Co> Event_G1::StartGodIN(int pose, int zoom) {
    return HandleCo(MakeCo<CoGodIN>(*this, pose, zoom));
}

void Event_G1::RecreateSprite(int id, int sequence, unsigned attr) {
    const QXFramework::S2DObject* old = Event_G1Local::SpriteOf(*this, id);
    const int y = old ? old->GetY() : 0;
    // A sprite made again in the middle of a zoom keeps the zoom's scale.
    const float scaleX = old ? old->GetScaleX() : 1.0f, scaleY = old ? old->GetScaleY() : 1.0f;
    if (auto made = CreateSpriteObjectAt(id, SpriteAnimeBase, sequence, 0, y, attr))
        made->SetScale(scaleX, scaleY);
}

void Event_G1::HoldSprite(int id) {
    if (QXFramework::S2DObject* sprite = Event_G1Local::SpriteOf(*this, id))
        sprite->SetAttr((sprite->GetAttr() & ~QXFramework::S2DObject::kLoop) | QXFramework::S2DObject::kHold);
}

void Event_G1::ScaleSprites(int first, int last, float scale) {
    for (int id = first; id <= last; ++id)
        if (auto* sprite = Event_G1Local::SpriteOf(*this, id)) sprite->SetScale(scale, scale);
}

void Event_G1::GodAnime(int pose) {
    Appearance.pose = pose;
    // A pose outside 0-4 shows the face of pose 0 (sequence 3), while Appearance.pose keeps the
    // number given. Pose 2 gives sequence 6.
    const std::size_t face = pose >= 0 && std::size_t(pose) < kFaceSequence.size() ? std::size_t(pose) : 0;
    RecreateSprite(kFigure, 2, Event_G1Local::kFigureAttr);
    RecreateSprite(kMouth, 4, Event_G1Local::kMouthAttr);
    RecreateSprite(kFace, kFaceSequence[face], Event_G1Local::kFaceAttr);
}

Event_G1::Speech Event_G1::SpeakingRule(EventBehaviour& event) {
    const int mode = event.GetWaitMode();
    // Asked every frame: the query counts its one-call hold after a key-wait mark.
    const bool atKeyWait = event.IsTalking();
    const bool stopped = event.GetWaitMode2() != 0;
    // Changing the mode along with the answer makes each answer come once: mode 3 at a key wait
    // gives Stop and mode 2, further frames of the same wait give Keep, and the end of the wait
    // gives Restart and mode 3.
    if (mode == 3 && (atKeyWait || stopped)) {
        event.SetWaitMode(2);
        return Speech::Stop;
    }
    if (mode == 2 && !atKeyWait && !stopped) {
        event.SetWaitMode(3);
        return Speech::Restart;
    }
    return Speech::Keep;
}

void Event_G1::EndOfFrameInput(QXFramework::Behaviour& owner) {
    const Game::MenuWork& work = Game::MenuWork::Get();
    if (work.inputState == Game::MenuWork::kInputUseList)
        GameWork::GoodsHelp::DispGoodsHelp(owner, work.window[1], 2, work.column);
    Game::CpuKeyUpdate();
}

void Event_G1::GodIdleHook(QXFramework::Behaviour::Ptr owner) {
    auto* event = dynamic_cast<Event_G1*>(owner.get());
    if (event == nullptr) return;
    QXFramework::S2DObject* face = Event_G1Local::SpriteOf(*event, kFace);
    QXFramework::S2DObject* mouth = Event_G1Local::SpriteOf(*event, kMouth);
    QXFramework::S2DObject* figure = Event_G1Local::SpriteOf(*event, kFigure);
    if (face && mouth && figure) {
        const int y = Appearance.BobY();
        face->SetY(y);
        mouth->SetY(y);
        figure->SetY(y);
        Appearance.AdvanceBob();
        // The random draw is made only while the face holds its last frame, so a blink starts on
        // average about 64 frames after the previous one has ended.
        if (Event_G1Local::HoldsLastFrame(*face) && std::rand() % 64 == 0) {
            // The blink replays the face; it keeps the size the zoom has reached.
            const float scaleX = face->GetScaleX(), scaleY = face->GetScaleY();
            event->CreateSpriteObjectAt(kFace, SpriteAnimeBase, face->GetSequence(), face->GetX(), y, Event_G1Local::kFaceAttr);
            if (QXFramework::S2DObject* blink = Event_G1Local::SpriteOf(*event, kFace)) blink->SetScale(scaleX, scaleY);
        }
        switch (SpeakingRule(*event)) {
        case Speech::Stop:
            event->HoldSprite(kMouth);
            break;
        case Speech::Restart:
            event->GodAnime(Appearance.pose);
            break;
        case Speech::Keep:
            break;
        }
        if (!IsDarkScene()) {
            // Each of the 15 ids is a slot: an empty one is filled with a chance of 1 in 64 a
            // frame, a filled one is cleared with a chance of 1 in 128.
            for (int id = kFirstSparkle; id <= kLastSparkle; ++id) {
                if (!event->GetObject(id)) {
                    if (std::rand() % 64 != 0) continue;
                    const int sequence = std::rand() % 2 == 0 ? 12 : 13;
                    const int x = std::rand() % 300 - 150;
                    const int sy = std::rand() % 148 - 88;
                    event->CreateSpriteObjectAt(id, SpriteAnimeBase, sequence, x, sy, Event_G1Local::kSparkleAttr);
                } else if (std::rand() % 128 == 0) {
                    event->RemoveObject(id);
                }
            }
            for (int id = kFirstRay; id < kFirstRay + kRays; ++id)
                if (auto* ray = Event_G1Local::SpriteOf(*event, id)) {
                    ray->SetRotation(Event_G1Local::Turn(ray->GetRotation(), 1));
                    // A new x scale each frame, from 0.5 to just under 1.5, makes the rays
                    // flicker.
                    ray->SetScale(float(std::rand() % 4096 + 2048) / 4096.0f, 1.0f);
                }
            for (int id = kFirstSparkle; id <= kLastSparkle; ++id)
                if (auto* sparkle = Event_G1Local::SpriteOf(*event, id)) {
                    // The turning speed comes from the id, 0 to 3 degrees a frame: 55 stands
                    // still, 56 turns by 1, 57 by 2 and 58 by 3.
                    sparkle->SetRotation(Event_G1Local::Turn(sparkle->GetRotation(), (id + 1) % 4));
                    const float scale = float(std::rand() % 2048 + 4096) / 4096.0f;
                    sparkle->SetScale(scale, scale);
                }
        }
    }
    // The computer players' keys run on even before the god stands or after he has gone, so that
    // a message of the event never waits for a key nobody presses.
    EndOfFrameInput(*owner);
}

} // namespace Event
