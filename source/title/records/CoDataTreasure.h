// The treasure pages of the viewer: the 100 treasures as a list that tells, treasure by treasure,
// whether it has been seen or obtained (in the totals, or in the current record), and a detail view
// with the treasure's picture, name, price and description, stepped with left and right over the
// treasures that have been seen.
#pragma once

#include "framework/window/SelectWindow.h"
#include "game/script/Maker.h"
#include "title/records/TitleData.h"

#include <memory>
#include <string>
#include <vector>

namespace QX2D {
class SpriteAnime;
}

namespace Title {

class TitleData::CoDataTreasure : public QXFramework::Behaviour::Co {
public:
    // The list's window and the detail view's windows and objects.
    static constexpr int kListSlot = 5;
    static constexpr int kPriceSlot = 1, kNameSlot = 2, kTextSlot = 3, kBackSlot = 4;
    static constexpr int kPicture = 360, kFirstDetailObject = 360, kLastDetailObject = 369;
    static constexpr int kLeftArrow = 367, kRightArrow = 368, kBackMark = 369;
    static constexpr int kListBackground = 1, kDetailBackground = 2;
    static constexpr int kVisibleRows = 8;

    CoDataTreasure(TitleData& owner, bool personal);
    static std::shared_ptr<CoDataTreasure> Create(TitleData& owner, bool personal);

    bool operator()(QXFramework::Behaviour::Ptr behaviour) override;

    // The states of the totals or of the current record, and how many are not 0.
    void ReadStates();
    // The cursor treasure's short description into the message window when it has been obtained;
    // the window is emptied otherwise.
    void DispTreasureHelp(QXFramework::Behaviour& behaviour);

    int Cursor() const { return m_cursor; }
    int TopRow() const { return m_topRow; }
    int Shown() const { return m_shown; }
    int ShownState() const { return m_shownState; }
    int ViewableCount() const { return m_viewable; }
    bool InDetail() const { return m_resume >= kDetailEnter; }
    // The picture file of treasure n in the current language.
    static std::kstring PicturePath(int n);
    // Reads a treasure picture; empty when the file is missing or damaged.
    static Game::Maker<std::shared_ptr<QX2D::SpriteAnime>(const std::kstring&)> loadPicture;

private:
    enum Step : int {
        kFirst = 0,
        kKeyWait,
        kKeyResult,
        kDetailEnter,
        kDetailCleared,
        kDetailBuilt,
        kDetailFrame,
        kDetailInput,
        kDetailLeave,
        kDetailClose1,
        kDetailClose2,
        kDetailClose3,
        kDetailClose4,
        kDetailLeft,
        kDetailHelp,
        kDetailBack,
    };

    int State(int n) const { return RecordRules::TreasureState(m_states, n); }
    // The rows and items of the list, into window 5 (made first when make is set).
    void BuildList(QXFramework::Behaviour& behaviour, bool make);
    void GiveCallback(QXFramework::Behaviour& behaviour);
    // After the record changed: the plate, the label, the states and the list again.
    void RecordChanged(QXFramework::Behaviour& behaviour);
    void ShowTreasure(QXFramework::Behaviour& behaviour);
    void ShowObtained(QXFramework::Behaviour& behaviour);
    void ShowSeen(QXFramework::Behaviour& behaviour);
    void StepArrows(QXFramework::Behaviour& behaviour);
    // Removes the detail view's objects and its background.
    void RemoveDetail(QXFramework::Behaviour& behaviour);
    void RestorePersonalPage(const QXFramework::Behaviour::Ptr& behaviour);
    bool Finish();

    TitleData& m_owner;
    std::weak_ptr<CoDataTreasure> m_self;
    bool m_personal;
    int m_slot = 0;
    int m_topRow = 0;
    int m_code = 0;
    int m_shownState = 0;
    int m_viewable = 0;
    // The picture's entry in the behaviour's sprite list, -1 while none is loaded.
    int m_pictureIndex = -1;
    bool m_fadedIn = false;
    int m_leftCounter = 0;
    int m_rightCounter = 0;
    int m_cursor = 0;
    int m_shown = 0;
    unsigned char m_states[RecordRules::kTreasureBytes] = {};
    std::vector<QXFramework::SelectRow> m_rows;
    std::vector<QXFramework::SelectItem> m_items;
};

} // namespace Title
