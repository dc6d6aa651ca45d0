/*
 * Ties the setup flows to the real screens: a start or make function opens one, and a result
 * function reads the statics it leaves behind. A result means something only after its screen has
 * ended.
 */
#include "title/flow/SetupScreens.h"

#include "title/screens/ChrSel.h"
#include "title/screens/ComSel.h"
#include "title/screens/InpSel.h"
#include "title/screens/LvSel.h"
#include "title/screens/NumSel.h"
#include "title/screens/SplSel.h"
#include "title/screens/SplTrn.h"
#include "title/screens/SttChk.h"

namespace Title::SetupScreens {

Game::Maker<void(TitleGo&)> startLevel{[](TitleGo& go) { go.StartLvSel(); }};
Game::Maker<int()> levelResult{[] { return TitleGo::LvSel::s_result; }};
Game::Maker<void(TitleGo&)> startCount{[](TitleGo& go) { go.StartNumSel(); }};
// Filled by position, so the order must follow Composition's fields: status, index, humans,
// players, localHumans, guests. The screen's total becomes players.
Game::Maker<Composition()> countResult{[] {
    using NumSel = TitleGo::NumSel;
    return Composition{NumSel::s_result, NumSel::s_index, NumSel::s_humans,
                       NumSel::s_total,  NumSel::s_localHumans, NumSel::s_guests};
}};

// Each maker hands its screen a plain pointer to the flow and only creates it; the caller has to
// start it.
Game::Maker<std::shared_ptr<Co>(Flow&)> makeSplSel{
    [](Flow& flow) -> std::shared_ptr<Co> { return TitleGo::SplSel::Create(&flow); }};
Game::Maker<int()> splSelResult{[] { return TitleGo::SplSel::s_result; }};
Game::Maker<std::shared_ptr<Co>(Flow&)> makeSplTrn{
    [](Flow& flow) -> std::shared_ptr<Co> { return TitleGo::SplTrn::Create(&flow); }};
Game::Maker<int()> splTrnResult{[] { return TitleGo::SplTrn::s_result; }};
Game::Maker<std::shared_ptr<Co>(Flow&)> makeInpSel{
    [](Flow& flow) -> std::shared_ptr<Co> { return TitleGo::InpSel::Create(&flow); }};
Game::Maker<std::shared_ptr<Co>(Flow&)> makeChrSel{
    [](Flow& flow) -> std::shared_ptr<Co> { return TitleGo::ChrSel::Create(&flow); }};
Game::Maker<std::shared_ptr<Co>(Flow&)> makeComSel{
    [](Flow& flow) -> std::shared_ptr<Co> { return TitleGo::ComSel::Create(&flow); }};
Game::Maker<std::shared_ptr<Co>(Flow&)> makeSttChk{
    [](Flow& flow) -> std::shared_ptr<Co> { return TitleGo::SttChk::Create(&flow); }};

} // namespace Title::SetupScreens
