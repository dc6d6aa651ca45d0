/*
 * Builds, moves, hides and frees the two sides' command plates, and opens the stat panel between
 * them. Each side's state holds a root card, plateParts with label and glyph in turn for each
 * command, and plateTexts with one cover per command. InitCommandPlates makes the roots, has the
 * masks computed, builds the pieces and registers UpdateCommandPlates, which then carries each
 * visible piece along with its root. Code that wants to turn a plate therefore only has to turn
 * the root.
 */
#include "battle/choice/plates/CommandPlates.h"

#include "battle/choice/plates/CommandPlatePart.h"
#include "battle/flow/BattleBehaviour.h"
#include "battle/rules/BattleDamage.h"
#include "battle/rules/choice/CommandMasks.h"
#include "battle/rules/choice/CommandPlateTables.h"
#include "battle/rules/state/BattleState.h"
#include "battle/rules/state/SlotRules.h"
#include "foundation/records/Param.h"
#include "foundation/records/Pev.h"
#include "foundation/records/PlayerParam.h"
#include "foundation/records/WorldRecord.h"
#include "framework/script/Main.h"
#include "game/rules/Fighters.h"
#include "kernel/graphics/Graphics.h"

#include <cmath>
#include <string>

namespace Battle {

namespace CommandPlatesLocal {

constexpr int kCommands = 4;
constexpr int kMagicCommand = 0;
constexpr int kSkillCommand = 3;
constexpr float kCardTurn = 180.0f;
// A cover lies just in front of its label.
constexpr float kCoverOffset = -1.0f;
constexpr float kOverlayLayoutDistance = 500.0f;

constexpr int kStatLabelsText = 621;
constexpr int kStatBlankText = 622;
constexpr std::array<int, 4> kStatValueTexts{615, 616, 617, 618};
constexpr QXFramework::WinType kStatLabelsWindow = 3;
constexpr QXFramework::WinType kFirstStatWindow = 4;
constexpr int kStatPanelX = 592, kStatPanelY = 240, kStatLabelsWidth = 96, kStatHeight = 240;
constexpr int kStatValuesWidth = 120;
constexpr int kStatPanelOpen = 0x8005;
// StatDelta order: atk, def, spd, mgc; the panel's rows: AT, DF, MG, SP.
constexpr std::array<int, 4> kStatDeltaOfRow{0, 1, 3, 2};

std::shared_ptr<CommandPlatePart> AsPart(const std::shared_ptr<QXFramework::Object>& object) {
    return std::dynamic_pointer_cast<CommandPlatePart>(object);
}

// Without a Main the part is still created, only not put into a scene, so the plate state can be
// filled and read without drawing.
std::shared_ptr<CommandPlatePart> NewPart(QXFramework::Main* main, bool visible) {
    auto part = CommandPlatePart::Create();
    part->SetVisible(visible ? 1 : 0);
    if (main) main->AddObject3D(part, 0, 0);
    return part;
}

// Takes the object out of the scene before dropping the reference, and empties the caller's slot
// through the reference parameter. An empty slot is accepted.
void Forget(QXFramework::Main* main, std::shared_ptr<QXFramework::Object>& object) {
    if (object && main) main->RemoveObject3D(object);
    object.reset();
}

// The pad of the player who operates a side: the side's fighter when it is a player, else the
// fighter of slot 0.
int OperatingPad(int side) {
    int fighter = GetSlot(side)->fighter;
    if (!Game::IsPlayerFighter(fighter)) fighter = GetSlot(0)->fighter;
    // With no player on either count the result is -1, which CommandPlatePart draws with pad 0's
    // layout.
    if (!Game::IsPlayerFighter(fighter)) return -1;
    return GameWork::GetPlayerParam(fighter).pad_slot;
}

CommandPlatePart::Picture PlatePicture(std::int32_t picture, const PlateRect& rect, std::uint32_t colour) {
    return {picture, CommandPlatePart::kPlateDictionary, rect, colour};
}

// The offence plate's extras: the counter, the magic name, the skill name.
void FillOffenceExtras(int side, BattleSide& s) {
    auto label0 = AsPart(s.plateParts[kMagicCommand * 2]);
    auto glyph0 = AsPart(s.plateParts[kMagicCommand * 2 + 1]);
    auto label3 = AsPart(s.plateParts[kSkillCommand * 2]);
    auto glyph3 = AsPart(s.plateParts[kSkillCommand * 2 + 1]);
    label0->extras.push_back(PlatePicture(kPictureCounterSign, kCounterSign, kWhite));
    int magic = 0;
    int uses = 0;
    GetSideAttackMagic(side, &magic, &uses);
    const int shown = ShownMagicCount(uses, GameWork::PevInstance().m_AMagicCount != 0);
    const std::array<std::int32_t, 2> digits = MagicCounterPictures(shown);
    // A negative entry leaves its digit place empty.
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (digits[i] >= 0) label0->extras.push_back(PlatePicture(digits[i], kCounterDigits[i], kWhite));
    // The command needs both a magic and a remaining use. With a magic but a count of 0 it is
    // disabled, yet the name below is still shown.
    if (magic == 0 || shown == 0) {
        glyph0->SetVisible(0);
        s.disabledCommands |= 1 << kMagicCommand;
    }
    // Magic numbers start at 1 because 0 means none, while the name pictures start at 0: magic 5
    // uses picture 4.
    if (magic != 0)
        label0->extras.push_back({magic - 1, CommandPlatePart::kNameDictionary,
                                  CommandLayout[kOffencePlate][kMagicCommand].label, kMagicNameColour});
    const int skill = GetSlotSpecialSkill(side);
    if (skill == 0) {
        glyph3->SetVisible(0);
        // Command 3 is bit 3, so this sets the value 8.
        s.disabledCommands |= 1 << kSkillCommand;
    } else {
        label3->extras.push_back(PlatePicture(skill + kSkillNamePictureBase,
                                              CommandLayout[kOffencePlate][kSkillCommand].label,
                                              kSkillNameColour));
    }
}

// On defence the magic comes from the fighter's record instead of the side's attack magic, and no
// counter is laid on the label. A missing record counts as no magic.
void FillDefenceExtras(int side, BattleSide& s) {
    const GameWork::Param* p = GetSlot(side)->param;
    const int magic = p ? static_cast<int>(p->m_def) : 0;
    if (magic == 0) {
        AsPart(s.plateParts[kMagicCommand * 2 + 1])->SetVisible(0);
        s.disabledCommands |= 1 << kMagicCommand;
        return;
    }
    AsPart(s.plateParts[kMagicCommand * 2])
        ->extras.push_back({magic + kDefenceNamePictureBase, CommandPlatePart::kNameDictionary,
                            CommandLayout[kDefencePlate][kMagicCommand].label, kMagicNameColour});
}

} // namespace CommandPlatesLocal

float PlateDepth() {
    // The plates are drawn by the scene's overlay camera (3D priority 0), at the origin looking
    // along +z; its vertical field of view spans a third of the screen height 500 units away.
    const float height = static_cast<float>(Kernel::Graphics::kScreenHeight);
    const float fov = 2.0f * std::atan2(height / 3.0f * 0.5f, CommandPlatesLocal::kOverlayLayoutDistance);
    // The field of view was derived from the same half height, so the division undoes it and gives
    // the layout distance whatever the screen height. For a height of 720 the half height is 120
    // and its tangent 120 / 500 = 0.24, and 120 / 0.24 is 500 again.
    return (height / 3.0f * 0.5f) / std::tan(fov * 0.5f);
}

void InitCommandPlates(BattleBehaviour* behaviour) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    const float depth = PlateDepth();
    for (int side = 0; side < 2; ++side) {
        BattleSide& s = GetSide(side);
        s.platesVisible = 1;
        // Drops the root of an earlier set-up first, or the old card would stay in the scene
        // beside the new one.
        CommandPlatesLocal::Forget(main, s.rootPlate);
        auto root = CommandPlatesLocal::NewPart(main, true);
        const auto& centre = kPlateCentres[static_cast<std::size_t>(side)];
        root->position = {centre[0], centre[1], depth, 1.0f};
        // The card starts turned away; an angle of 0 faces the camera.
        root->rotation[1] = CommandPlatesLocal::kCardTurn;
        root->main = CommandPlatesLocal::PlatePicture(kPictureCard, kPlateCard, kWhite);
        s.rootPlate = root;
    }
    // Must come before the build, which reads disabledCommands to choose between glyph and cover.
    ComputeStatusCommandMasks();
    BuildCommandPlateParts(behaviour);
    // New pieces have no place of their own; this callback puts them on their card and keeps them
    // there while it turns.
    if (behaviour) behaviour->AddFrameCallback(&UpdateCommandPlates);
}

// Works in two passes: the first replaces all 12 pieces of each side with empty, hidden ones, the
// second fills and shows those that are needed. Whatever an earlier build left in a part is thus
// gone before anything is added.
void BuildCommandPlateParts(BattleBehaviour* behaviour) {
    QXFramework::Main* main = behaviour ? behaviour->GetMain() : nullptr;
    for (int side = 0; side < 2; ++side) {
        BattleSide& s = GetSide(side);
        for (int k = 0; k < CommandPlatesLocal::kCommands; ++k) {
            for (int piece = 0; piece < 2; ++piece) {
                auto& slot = s.plateParts[static_cast<std::size_t>(k * 2 + piece)];
                CommandPlatesLocal::Forget(main, slot);
                slot = CommandPlatesLocal::NewPart(main, false);
            }
            auto& cover = s.plateTexts[static_cast<std::size_t>(k)];
            CommandPlatesLocal::Forget(main, cover);
            cover = CommandPlatesLocal::NewPart(main, false);
        }
    }
    for (int side = 0; side < 2; ++side) {
        BattleSide& s = GetSide(side);
        const int kind = s.defending ? kDefencePlate : kOffencePlate;
        const int pad = CommandPlatesLocal::OperatingPad(side);
        for (int k = 0; k < CommandPlatesLocal::kCommands; ++k) {
            const CommandPlateEntry& entry = CommandPlateTable[kind][k];
            const CommandLayoutEntry& layout = CommandLayout[kind][k];
            // Command 2, for example, has its label at 4 and its glyph at 5 in plateParts, and its
            // cover at 2 in plateTexts.
            auto label = CommandPlatesLocal::AsPart(s.plateParts[static_cast<std::size_t>(k * 2)]);
            label->SetVisible(1);
            // A blank label keeps its own colours; other labels are tinted with the command's
            // colour.
            label->main = CommandPlatesLocal::PlatePicture(
                entry.picture, layout.label, entry.picture == kPictureBlankLabel ? kWhite : entry.colour);
            // One bit per command: a mask of 5 covers commands 0 and 2 and gives 1 and 3 their
            // glyphs.
            if ((s.disabledCommands & (1 << k)) == 0) {
                auto glyph = CommandPlatesLocal::AsPart(s.plateParts[static_cast<std::size_t>(k * 2 + 1)]);
                glyph->SetVisible(1);
                glyph->main = {entry.glyph, CommandPlatePart::kPadGlyphs, layout.glyph, kWhite};
                glyph->pad = pad;
            } else {
                auto cover = CommandPlatesLocal::AsPart(s.plateTexts[static_cast<std::size_t>(k)]);
                cover->SetVisible(1);
                cover->main = CommandPlatesLocal::PlatePicture(kPictureCover, layout.label, kWhite);
            }
        }
        // Comes after the loop because the extras are added to finished labels and may hide a
        // glyph that the loop has just shown.
        if (kind == kOffencePlate)
            CommandPlatesLocal::FillOffenceExtras(side, s);
        else
            CommandPlatesLocal::FillDefenceExtras(side, s);
    }
}

// Does nothing for a side that is hidden or has no root, so it may keep running after the plates
// are hidden or released.
void UpdateCommandPlates(std::shared_ptr<QXFramework::Behaviour>) {
    for (BattleSide& s : State().sides) {
        if (s.platesVisible != 1) continue;
        auto root = CommandPlatesLocal::AsPart(s.rootPlate);
        if (!root) continue;
        // The card's draw compares its corners with those last built, so a changed colour is
        // enough to have it rebuilt.
        root->corners = s.plateColours;
        for (int k = 0; k < CommandPlatesLocal::kCommands; ++k) {
            // The camera looks along +z from the origin, so the negative offset brings a cover
            // nearer: with the card at depth 500 it lies at 499.
            const std::array<std::pair<std::shared_ptr<QXFramework::Object>, float>, 3> pieces{{
                {s.plateTexts[static_cast<std::size_t>(k)], CommandPlatesLocal::kCoverOffset},
                {s.plateParts[static_cast<std::size_t>(k * 2)], 0.0f},
                {s.plateParts[static_cast<std::size_t>(k * 2 + 1)], 0.0f},
            }};
            for (const auto& [object, offset] : pieces) {
                auto part = CommandPlatesLocal::AsPart(object);
                // Hidden pieces are not moved; one shown later takes its place at the next update.
                if (!part || part->GetVisible() == 0) continue;
                // Sharing the card's position and angle makes the pieces turn with it as one body.
                part->position = {root->position[0], root->position[1], root->position[2] + offset, 1.0f};
                part->rotation[1] = root->rotation[1];
            }
        }
    }
}

// Keeps the objects and only stops showing them. Clearing platesVisible also makes
// UpdateCommandPlates skip the side; ReleaseCommandPlates is what frees the parts.
void HideSidePlates(int side) {
    BattleSide& s = GetSide(side);
    s.platesVisible = 0;
    if (s.rootPlate) s.rootPlate->SetVisible(0);
    for (auto& part : s.plateParts)
        if (part) part->SetVisible(0);
    for (auto& cover : s.plateTexts)
        if (cover) cover->SetVisible(0);
}

// Empties the slots of both sides and leaves platesVisible alone; with the root gone the update
// callback passes the side over.
void ReleaseCommandPlates(BattleBehaviour& behaviour) {
    QXFramework::Main* main = behaviour.GetMain();
    for (BattleSide& s : State().sides) {
        CommandPlatesLocal::Forget(main, s.rootPlate);
        for (auto& part : s.plateParts)
            CommandPlatesLocal::Forget(main, part);
        for (auto& cover : s.plateTexts)
            CommandPlatesLocal::Forget(main, cover);
    }
}

std::shared_ptr<CommandPlatePart> RootPlate(int side) {
    return CommandPlatesLocal::AsPart(GetSide(side).rootPlate);
}

// A side without a plate reports 0, the same angle as a card facing the camera.
float GetPlateRootAngle(int side) {
    const auto root = RootPlate(side);
    return root ? root->rotation[1] : 0.0f;
}

// Touches the root alone; label, glyph and cover follow at the next UpdateCommandPlates.
void SetPlateRootSpin(int side, float angle, float speed) {
    if (const auto root = RootPlate(side)) {
        root->rotation[1] = angle;
        root->angularVelocity[1] = speed;
    }
}

std::shared_ptr<CommandPlatePart> PlateLabel(int side, int command) {
    return CommandPlatesLocal::AsPart(GetSide(side).plateParts[static_cast<std::size_t>(command * 2)]);
}

std::shared_ptr<CommandPlatePart> PlateGlyph(int side, int command) {
    return CommandPlatesLocal::AsPart(GetSide(side).plateParts[static_cast<std::size_t>(command * 2 + 1)]);
}

std::shared_ptr<CommandPlatePart> PlateCover(int side, int command) {
    return CommandPlatesLocal::AsPart(GetSide(side).plateTexts[static_cast<std::size_t>(command)]);
}

void ShowStatPanel(std::shared_ptr<QXFramework::Behaviour> behaviour) {
    if (!behaviour) return;
    behaviour->WindowCreate(CommandPlatesLocal::kStatLabelsWindow, CommandPlatesLocal::kStatPanelX,
                            CommandPlatesLocal::kStatPanelY, CommandPlatesLocal::kStatLabelsWidth,
                            CommandPlatesLocal::kStatHeight, 0);
    behaviour->WindowTextOutStringId(CommandPlatesLocal::kStatLabelsWindow,
                                     CommandPlatesLocal::kStatLabelsText,
                                     QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
    behaviour->WindowEnable(CommandPlatesLocal::kStatLabelsWindow, CommandPlatesLocal::kStatPanelOpen);
    // The values of slot 0 go to the left of the labels and those of slot 1 to the right, with
    // opposite shifts of 9 pixels.
    ShowSlotStats(behaviour, 0, {14, 10}, -9);
    ShowSlotStats(behaviour, 1, {21, 10}, 9);
}

void ShowSlotStats(std::shared_ptr<QXFramework::Behaviour> behaviour, int slot, std::array<int, 2> cell,
                   int dx) {
    if (!behaviour) return;
    const BattleSlot& s = *GetSlot(slot);
    // Without a record no window is created for the slot.
    if (!s.param) return;
    // Slot 0 uses window 4 and slot 1 window 5, next to the label window 3.
    const QXFramework::WinType window = CommandPlatesLocal::kFirstStatWindow + slot;
    Game::CalcFighterParam(s.fighter);
    // Cells are 24 pixels wide and high, with x starting at 160. Cell {14, 10} with -9 gives (42 +
    // 20) * 8 - 9 = 487, and {21, 10} with 9 gives 673, both at y 240. The label window spans 592
    // to 688, so each value window overlaps it by 15 pixels.
    behaviour->WindowCreate(window, (cell[0] * 3 + 20) * 8 + dx, cell[1] * 24,
                            CommandPlatesLocal::kStatValuesWidth, CommandPlatesLocal::kStatHeight, 0);
    behaviour->WindowTextOutStringId(window, CommandPlatesLocal::kStatBlankText,
                                     QXFramework::Behaviour::GetMessageSpeed(), 0, 0.0f, 0.0f);
    for (std::size_t row = 0; row < CommandPlatesLocal::kStatValueTexts.size(); ++row) {
        // StatDelta carries no fighter index, so the calculation for this fighter has to precede
        // the reading of its row.
        Game::CalcFighterParam(s.fighter);
        const GameWork::Param& p = *s.param;
        const std::array<int, 4> stats{p.atk, p.def, p.mgc, p.spd};
        // Stats and deltas are ordered differently: row 2 prints mgc, which is entry 3 in
        // StatDelta.
        const int delta = Game::StatDelta[static_cast<std::size_t>(CommandPlatesLocal::kStatDeltaOfRow[row])];
        // A raised stat gets colour 2, a lowered one 1 and an unchanged one 0.
        const int colour = delta > 0 ? 2 : (delta < 0 ? 1 : 0);
        behaviour->WindowTextOutTimedId(window, CommandPlatesLocal::kStatValueTexts[row],
                                        {QXFramework::String_Arg::FromNumber(stats[row])}, colour);
    }
    // The values stand beside the labels: the window opens with them, and the command selection
    // closes it with the rest of the panel.
    behaviour->WindowEnable(window, CommandPlatesLocal::kStatPanelOpen);
}

} // namespace Battle
