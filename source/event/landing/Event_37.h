// The dark merchant Weber (event 29): he steps out of the darkened scene, which tears open down the
// middle. A player without an alliance partner is offered the Darkling contract: everything but
// treasure (and, from a landing, savings) for the devil's power; the event only talks and hands back
// -4, the caller makes the change. A player in an alliance may sell the soul: the alliance ends,
// its whole shared pool goes to the seller, and the seller dies on the board.
//
// CRandom draws: one before the landing's deal question (the computer's answer), one before the
// soul question and one more before the sale when the first was answered yes. Human players draw
// them too.
#pragma once

#include "event/base/EventBehaviour.h"
#include "event/rules/DarkMerchantRules.h"
#include "framework/object/Object.h"
#include "game/map/ReadMapRequest.h"
#include "kernel/graphics/BufferHandle.h"

#include <array>
#include <cstdint>
#include <memory>

namespace GameWork {
class Param;
class PlayerParam;
} // namespace GameWork

namespace Event {

class Event_37 : public EventBehaviour {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Sprite objects: the merchant's dark layer, the merchant, and the two halves.
    static constexpr int kMerchantShadow = 40;
    static constexpr int kMerchant = 41;
    static constexpr int kLeftHalf = 42;
    static constexpr int kRightHalf = 43;
    static constexpr int kParticles = 200;

    // The copy of the scene's background that tears open: drawn into the shared off-screen target,
    // then put on the screen as eight textured triangles.
    class BgObj : public QXFramework::Object {
    public:
        explicit BgObj(std::shared_ptr<QXFramework::Object> background);
        ~BgObj() override;
        BgObj(const BgObj&) = delete;
        BgObj& operator=(const BgObj&) = delete;

        bool Draw() override;
        void SetColour(std::uint32_t colour);
        void TearSides(float d);
        void TearMiddles(float d);
        const DarkMerchantRules::Fan& GetFan() const { return m_fan; }
        std::uint32_t GetColour() const { return m_colour; }

    private:
        void Upload();

        std::shared_ptr<QXFramework::Object> m_background;
        Kernel::BufferHandle* m_buffer = nullptr;
        DarkMerchantRules::Fan m_fan{};
        std::uint32_t m_colour = 0xFFFFFFFFu;
    };

    static std::shared_ptr<BgObj> MakeBgObj(std::shared_ptr<QXFramework::Object> background);

    EventNo FollowUp() const override { return followUp; }
    bool operator()(QXFramework::Behaviour::Ptr self) override;
    void FrameUpdate();

    int GetDays() const { return days; }
    const std::shared_ptr<BgObj>& GetTornBackground() const { return torn; }

protected:
    Event_37(int eventNo, int bgNo);

private:
    enum Step : int {
        kOpened = 1,
        kGreeted,
        kNamed,
        kDarken,
        kAura,
        kOpening,
        kTearing,
        kEntrance,
        kOffer,
        kFlashed,
        kLit,
        kProviso,
        kContract,
        kExplained,
        kPower,
        kHonest,
        kDeal,
        kSealed,
        kFading,
        kDays,
        kCute,
        kSoul,
        kSold,
        kLeaving,
        kMapWait,
        kMapRead,
        kPlaced,
        kBack,
        kDead,
        kEnd,
        kGone,
    };

    struct Particle {
        int active = 0;
        int far = 0;
        int near = 0;
        int limit = 0;
        int angle = 0;
        std::array<std::uint32_t, 2> colours{};
    };

    void SceneBackground(std::uint32_t backAttr);
    bool Refuse();
    void RemoveTorn();
    void DrawParticles();
    QXFramework::Object* Sprite(int id) const;

    GameWork::Param* param = nullptr;
    GameWork::PlayerParam* playerParam = nullptr;
    int days = 0;
    EventNo followUp = kNoFollowUp;
    int counterA = 0;
    int counterB = 0;
    int idle = 0;
    std::shared_ptr<BgObj> torn;
    int particleFlag = 0;
    std::array<Particle, kParticles> particles{};
    Game::ReadMapRequest mapRequest;
};

} // namespace Event
