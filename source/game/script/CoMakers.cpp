/*
 * Defines one replaceable factory object per board coroutine, each holding either an instantiation
 * of Make or a lambda. Classes whose constructor takes the maker's own arguments go through Make
 * to GameBehaviour::MakeCo, which allocates them with the program allocator. Lambdas cover the
 * others: fixed extra arguments, or a class built by its own Create. The header only
 * forward-declares most of these classes, so their full definitions are included here, where the
 * objects are built.
 */
#include "game/script/CoMakers.h"

#include "game/atlas/Atlas.h"
#include "game/board/BoxWindowCoBoxItem.h"
#include "game/board/BoxWindowCoBoxMagic.h"
#include "game/board/BoxWindowCoBoxMoney.h"
#include "game/board/BoxWindowCoBoxRed.h"
#include "game/board/BoxWindowCoBoxSpecial.h"
#include "game/board/BoxWindowCoGirlsGetItem.h"
#include "game/board/BoxWindowCoGirlsGetMagic.h"
#include "game/checks/CoCheckTrap.h"
#include "game/checks/CoDevilDeath.h"
#include "game/checks/CoPlChkDeath.h"
#include "game/checks/CoPlChkPrize.h"
#include "game/cursor/CoCursorMove.h"
#include "game/fight/CoBattleIn.h"
#include "game/fileio/CoFileIO.h"
#include "game/message/CoMessageWait.h"
#include "game/names/CoNameIn.h"
#include "game/names/CoNameTrick.h"
#include "game/pieces/CoPlFadeIn.h"
#include "game/pieces/CoPlayerDamage.h"
#include "game/roulette/CoRoulette.h"
#include "game/script/CoReadOverlay.h"
#include "game/script/GameBehaviour.h"
#include "game/sprites/CoDispDamage.h"
#include "game/sprites/CoEntryStatusObject.h"
#include "game/story/CoBossIn.h"
#include "game/story/CoHellAnm.h"
#include "game/walk/CoPlMvOne.h"

namespace Game::Makers {

namespace CoMakersLocal {

// Gives MakeCo a plain function form whose address a maker can hold; the types listed after the
// class become the parameter types. Arguments arrive by value and go on as lvalues, so a
// constructor that kept a reference to one would be left dangling once Make returns.
template <class C, class... Args> Ptr<C> Make(Args... args) {
    return GameBehaviour::MakeCo<C>(args...);
}

} // namespace CoMakersLocal

Maker<Ptr<CoPlChkDeath>(int, int)> plChkDeath{&CoMakersLocal::Make<CoPlChkDeath, int, int>};
// The board's bounty check: no message flags, sound effect 49.
Maker<Ptr<CoPlChkPrize>(int, int, int)> plChkPrize{[](int winner, int defeated, int pay) {
    // Adds the last two constructor arguments, so callers and replacements see three: winner 1,
    // defeated 2 and pay 500 build CoPlChkPrize(1, 2, 500, 0, 49).
    return GameBehaviour::MakeCo<CoPlChkPrize>(winner, defeated, pay, 0, 49);
}};
Maker<Ptr<CoDispDamage>(int)> dispDamage{&CoMakersLocal::Make<CoDispDamage, int>};
Maker<Ptr<CoEntryStatusObject>(int)> entryStatusObject{&CoMakersLocal::Make<CoEntryStatusObject, int>};
Maker<Ptr<CoPlayerDamage>(int, int, int)> playerDamage{&CoMakersLocal::Make<CoPlayerDamage, int, int, int>};
Maker<Ptr<CoDevilDeath>(int)> devilDeath{&CoMakersLocal::Make<CoDevilDeath, int>};
Maker<Ptr<CoReadOverlay>(int)> readOverlay{&CoMakersLocal::Make<CoReadOverlay, int>};
Maker<Ptr<CoPlFadeIn>(int)> plFadeIn{&CoMakersLocal::Make<CoPlFadeIn, int>};
Maker<Ptr<CoCursorMove>(int, int, int, int)> cursorMove{&CoMakersLocal::Make<CoCursorMove, int, int, int, int>};
Maker<Ptr<CoPlMvOne>(int, int, int)> plMvOne{&CoMakersLocal::Make<CoPlMvOne, int, int, int>};
Maker<Ptr<CoFileIO>(int)> fileIO{&CoMakersLocal::Make<CoFileIO, int>};
// The signature takes a reference but Make is instantiated with std::string, so the initial name
// is copied once before the constructor sees it.
Maker<Ptr<CoNameIn>(const std::string&, int)> nameIn{&CoMakersLocal::Make<CoNameIn, std::string, int>};
Maker<Ptr<CoNameTrick>(bool)> nameTrick{&CoMakersLocal::Make<CoNameTrick, bool>};
Maker<Ptr<CoBattleIn>(int)> battleIn{&CoMakersLocal::Make<CoBattleIn, int>};
Maker<Ptr<CoHellAnm>(int)> hellAnm{&CoMakersLocal::Make<CoHellAnm, int>};
Maker<Ptr<CoBossIn>(int)> bossIn{&CoMakersLocal::Make<CoBossIn, int>};
Maker<Ptr<CoRoulette>(int, int)> roulette{&CoMakersLocal::Make<CoRoulette, int, int>};
Maker<Ptr<CoCheckTrap>()> checkTrap{&CoMakersLocal::Make<CoCheckTrap>};
// The window pointer is passed on as it is: Make neither checks it for null nor takes ownership.
Maker<Ptr<BoxWindow::CoBoxItem>(BoxWindow*)> boxItem{&CoMakersLocal::Make<BoxWindow::CoBoxItem, BoxWindow*>};
Maker<Ptr<BoxWindow::CoBoxMagic>(BoxWindow*)> boxMagic{&CoMakersLocal::Make<BoxWindow::CoBoxMagic, BoxWindow*>};
Maker<Ptr<BoxWindow::CoBoxRed>(BoxWindow*)> boxRed{&CoMakersLocal::Make<BoxWindow::CoBoxRed, BoxWindow*>};
Maker<Ptr<BoxWindow::CoBoxMoney>(BoxWindow*)> boxMoney{&CoMakersLocal::Make<BoxWindow::CoBoxMoney, BoxWindow*>};
Maker<Ptr<BoxWindow::CoBoxSpecial>(GameWork::Param*)> boxSpecial{
    &CoMakersLocal::Make<BoxWindow::CoBoxSpecial, GameWork::Param*>};
Maker<Ptr<BoxWindow::CoGirlsGetItem>(GameWork::Param*)> girlsGetItem{
    &CoMakersLocal::Make<BoxWindow::CoGirlsGetItem, GameWork::Param*>};
Maker<Ptr<BoxWindow::CoGirlsGetMagic>(GameWork::Param*)> girlsGetMagic{
    &CoMakersLocal::Make<BoxWindow::CoGirlsGetMagic, GameWork::Param*>};
// Uses the class's own Create instead of MakeCo, because this maker yields a whole behaviour and
// not a coroutine.
Maker<Ptr<Game::Atlas>()> atlas{[] { return Game::Atlas::Create(); }};
Maker<Ptr<QXFramework::Behaviour::Co>(std::string_view, int, const std::vector<QXFramework::String_Arg>&,
                                      int)>
    messageWait{[](std::string_view text, int flags, const std::vector<QXFramework::String_Arg>& args,
                   int layout) -> Ptr<QXFramework::Behaviour::Co> {
        // The lambda names its return type so that the result converts to the base coroutine
        // pointer that the maker's signature promises.
        return CoMessageWait::Create(text, flags, args, layout);
    }};
Maker<Ptr<QXFramework::Behaviour::Co>(std::int32_t, int)> messageWaitById{
    [](std::int32_t textId, int flags) -> Ptr<QXFramework::Behaviour::Co> {
        // The integer id selects the other Create overload, which is given no arguments or layout
        // here.
        return CoMessageWait::Create(textId, flags);
    }};

} // namespace Game::Makers
