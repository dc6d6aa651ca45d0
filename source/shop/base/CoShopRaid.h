// The raid of the weapon, item and magic shops: the shopkeeper's question, the opening words and
// the online barrier, rock-paper-scissors bouts until one is decided, then the prize: a win takes
// it; a loss makes the customer wanted for three times its list price, with the poster. Either way
// the visit ends; a lost connection ends it at once, and a refusal goes back to the main menu. Each
// shop's coroutine gives its texts, its prize and the few steps it plays differently (the
// shopkeeper's companion or prop, the computer's bias).
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"

#include <array>
#include <memory>

namespace Shop {

class CoJankenBout;
class ShopKit;

class CoShopRaid : public QXFramework::Behaviour::Co {
public:
    using Ptr = QXFramework::Behaviour::Ptr;

    // How the raid ended: refused (back to the main menu), decided (the visit ends), or with the
    // connection lost.
    enum class Ending { Menu, Leave, Abort };

    // The shop's own fields that the raid fills.
    struct Hands {
        int& opponentHand;
        int& playerHand;
    };

    // What the shops say and do differently.
    struct Style {
        // The question (with its voice entry), the words before the bout (the last one waits for
        // its window to close), the tie, the win (with its voice) and the prize taken, the loss
        // report (with its voice) and the poster's line.
        TextID question = 0;
        int questionVoice = -1;
        std::array<TextID, 3> words{};
        int wordCount = 0;
        TextID tie = 0;
        TextID lost = 0;
        int lostVoice = -1;
        TextID won = 0;
        TextID reported = 0;
        int reportedVoice = -1;
        TextID poster = 0;
        // Frames the decided hands stay on show.
        int revealWait = 60;
        // The bout turns the shopkeeper's hand in a computer's favour under automatic input.
        bool biased = false;
        // The prize is drawn as the shopkeeper walks back (else once he is back).
        bool prizeWithTheWalk = false;
    };

    bool operator()(QXFramework::Behaviour::Ptr owner) final;

protected:
    CoShopRaid(ShopKit& shop, Hands hands, const Style& style);
    ~CoShopRaid() override;

    // Marks how the dealing ended.
    virtual void SetEnding(Ending ending) = 0;
    // Draws the prize from CRandom into the shop's chosen goods.
    virtual void DrawPrize() = 0;
    // The prize's goods category and id, for its name and its list price.
    virtual int PrizeCategory() const = 0;
    virtual int PrizeId() const = 0;
    // The prize goes to the acting player; true while its scene runs.
    virtual bool TakePrize(int acting) = 0;
    // With the question, after the refusal's rest pose and as the shopkeeper walks back after the
    // bout: the weapon shop's companion and the magic shop's prop.
    virtual void AtQuestion(const Ptr&) {}
    virtual void AtRefusal() {}
    virtual void AtWalkBack() {}

private:
    bool End(Ending ending);
    void SayWord(const Ptr& owner);

    ShopKit& m_kit;
    Hands m_hands;
    Style m_style;
    std::shared_ptr<CoJankenBout> m_bout;
    int m_word = 0;
    int m_frames = 0;
};

} // namespace Shop
