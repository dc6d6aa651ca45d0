// The screen of the alliance deal: the partners' name plates (slots 2 and 3) and lists (slots 4 and
// 5), then one treasure after another shown in slot 1, announced to its receiver, slid towards the
// receiver's list and added to it (the list shows the last six). The scene that runs it gives the
// window geometry, the texts and the speaker; the deal itself (shares and picks, every draw from
// CRandom) is AllianceRules::AllianceDeal, which the scene writes back when the screen has ended.
#pragma once

#include "event/rules/AllianceRules.h"
#include "foundation/text/GameText.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <functional>

namespace GameWork {
class Param;
}

namespace Event {

class AllianceDealScreen : public QXFramework::Behaviour::Co {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // The windows: the dealt treasure (slot 1), the first side's plate (2) and list (4), the second
    // side's plate (3) and list (5).
    struct Layout {
        Rect treasure, firstPlate, firstList, secondPlate, secondList;
    };
    // The geometry of the split and of the halving.
    static constexpr Layout kFixedLayout{{496, 48, 288, 96}, {184, 48, 288, 96}, {184, 144, 288, 336},
                                         {808, 48, 288, 96}, {808, 144, 288, 336}};
    // The geometry of the alliance end by language (0 Japanese, 1 English, 2 and 3 Chinese).
    static Layout LayoutForLanguage(int language);

    // Shows a line spoken by the scene's speaker with the given arguments; true: the caller yields
    // until the stack is empty.
    using Speaker = std::function<bool(TextID text, const Game::GameBehaviour::TextArgs& args)>;

    struct Scene {
        Layout layout = kFixedLayout;
        TextID plate = 0;  // a name typed into a plate or the treasure window
        TextID line = 0;   // a list line
        TextID ready = 0;  // said when the windows are open, before the shares are drawn
        TextID dealt = 0;  // said for each treasure, naming its receiver
        TextID done = 0;   // said when every treasure is dealt, before the windows close
        Speaker say;
        // Called before each line; the god's scenes set his speaking pose there.
        std::function<void()> beforeLine;
    };

    AllianceDealScreen(AllianceRules::AllianceDeal& deal, Scene scene, const GameWork::Param& first,
                       const GameWork::Param& second);

    bool operator()(QXFramework::Behaviour::Ptr self) override;

private:
    enum Step : int;

    bool Say(TextID text, const Game::GameBehaviour::TextArgs& args);
    // The plate and list of a side; true while the name types.
    bool OpenSide(QXFramework::Behaviour& self, int side);
    // Writes the receiver's list from line m_line on; true while a line types.
    bool WriteList(QXFramework::Behaviour& self);

    AllianceRules::AllianceDeal& m_deal;
    Scene m_scene;
    std::array<const GameWork::Param*, 2> m_params;
    AllianceRules::AllianceDeal::Step m_step;
    int m_line = 0;
};

} // namespace Event
