// The dark merchant Weber (event 19): he forces a Cursed Idol on the player who meets him, or, on
// one whose grudge has reached its threshold, hands a spiteful gift for free. The goods appear in a
// flash with rays shooting out from them; he asks nothing, so computer players decide nothing here.
#pragma once

#include "event/character/CharacterEvent.h"
#include "event/character/CharacterRules.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Event {

class Event_27 : public CharacterEvent {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    // Sprite objects: the merchant, his twitching layer and the goods held up.
    static constexpr int kMerchantSprite = 40;
    static constexpr int kTwitchSprite = 41;
    static constexpr int kGoodsSprite = 42;
    static constexpr std::size_t kRayCount = 200;

    // A light ray around the goods: depths shrink by a sixth each frame until the near one reaches
    // the least, so the streak grows outward.
    struct Ray {
        std::int16_t active = 0;
        std::int16_t nearDepth = 0;
        std::int16_t farDepth = 0;
        std::int16_t leastDepth = 0;
        std::int32_t angle = 0;
        QXFramework::Behaviour::GLINE line{};
    };

    int Price() const { return price; }
    int GoodsId() const { return goodsId; }
    bool RaysShown() const { return raysFlag; }
    const std::array<Ray, kRayCount>& Rays() const { return rays; }

protected:
    Event_27(int eventNo, int bgNo);

    bool Steps(const QXFramework::Behaviour::Ptr& self) override;
    // He walks in after the fade-in (the entrance step), so the opening makes no sprite.
    void CreateCharacter() override {}
    // Only the back layer at first; the front layer comes with him.
    void CreateSceneBG() override;
    void HookFirst() override;
    void IdleEffects() override;

private:
    // The goods pop-up, one resume point per pass; true while it runs.
    bool GoodsPopUp();
    void ScaleGoods();
    void StepRays();
    void PlaceRay(Ray& ray);

    bool twitchFlag = false;
    std::array<Ray, kRayCount> rays{};
    bool raysFlag = false;
    int price = 0;
    int goodsId = 0;
    QXFramework::Behaviour::FlashParam flash{};
    std::int16_t popScale = 0;
    bool giftIsMagic = false;
    int popStep = 0;
};

} // namespace Event
