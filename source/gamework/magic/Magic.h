// The field magic: the object that casts a spell on the board. A spell picked from the Use menu
// reaches EffectMagic, whose cast (GameWork::CoEffectMagic) resets the per-cast state, lets the
// caster pick a target or a square, runs the shared checks (success chance, grudge, mirrors, success
// roll), calls the one spell method that plays the spell, applies what it leaves behind, takes the
// spell from the caster's magic slots and reports in GameWork::UseSteps::MagicEffectResult: 0 not
// cast (nothing consumed), 1 cast, 3 cast and the caster's square changed.
//
// Every spell is a method that pushes its coroutine on the behaviour given last and returns; the
// caller yields until its stack is empty again and then reads the result fields. The ints follow
// one convention: the caster's fighter number, then the target's (or the magic id for the spells
// that hit everyone on an area), then a mode or status code. Each spell comes from the replaceable
// maker of its family (gamework/magic/SpellMakers.h gathers them).
#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/script/Maker.h"

#include <array>
#include <cstdint>
#include <memory>

namespace QXFramework {
class QuadObject;
}

namespace GameWork {

class Param;

class Magic : public Utility::Singleton<Magic> {
public:
    using Ptr = QXFramework::Behaviour::Ptr;
    using CoPtr = std::shared_ptr<QXFramework::Behaviour::Co>;

    // Bits of PlayerParam::flg that field magic sets: this player landed an action on another fighter
    // this turn; another player's spell landed on this player.
    static constexpr unsigned kFlagActed = 0x10000000u;
    static constexpr unsigned kFlagTargeted = 0x08000000u;
    // A player with this flg bit has a protector.
    static constexpr unsigned kFlagProtector = 0x40u;
    // Fighter numbers from here on are the rocks 0-3.
    static constexpr int kFirstRock = 63;
    static constexpr int kPointCount = 8000;
    static constexpr int kLineCount = 246;
    static constexpr int kIconCount = 5;
    // The words of flyPiece.
    enum FlyWord : int { kFlyX, kFlyY, kFlyRed, kFlyGreen, kFlyBlue, kFlySpare1, kFlyScaleX, kFlyScaleY,
                         kFlyAngle, kFlyPlayer, kFlySpare2, kFlyWords };
    // The words of an icon record that the icons mode reads.
    enum IconWord : int { kIconX = 0, kIconY = 1, kIconMark = 10, kIconWords = 11 };

    // A one-draw picture of a player's piece at its own position, tint, scale and rotation
    // (gamework/magic/MagicSprite.h).
    class Sprite;
    // The quad of the boss magic's polygon sweeps: the shared textured quad.
    using MagicPolyObject = QXFramework::QuadObject;
    using Line = QXFramework::Behaviour::GLINE;

    // --- The cast --------------------------------------------------------------------------------
    // Pushes the cast of magic (0-48) on behaviour's stack; the caller yields until it has ended and
    // reads UseSteps::MagicEffectResult.
    void EffectMagic(Ptr behaviour, int magic);

    // --- The shared steps --------------------------------------------------------------------------
    // Something in front of a player target stops the spell (a mirror item, the guardian, the
    // protector): afterwards `reflected` is 1. Mode 0 plays the caster's cast pose first.
    void MagicMirror(int caster, int target, int mode, Ptr behaviour);
    // The success roll against Game::SuccessChance: afterwards `failed` is 1 when the target dodged.
    void CheckProbality(int caster, int target, Ptr behaviour);
    // The target list of Game::TargetList with each fighter's chance and damage: mode 0 picks a row,
    // 1 and 2 confirm the cast on all of them. Afterwards `selectResult` holds the row (or 0 for yes),
    // -1 when cancelled.
    void sel_attack(int mode, Ptr behaviour);
    // One hit of a damage spell on one target: damage, success roll, the hit on the board, the HP,
    // the death and prize checks; bosses keep 1 HP. Afterwards `hitResult` is 0 when the target
    // dodged, else 1.
    void mgc_damage(int caster, int target, int magic, Ptr behaviour);
    // After a hit on a player: a carried Nitroglycerin may go off for 9999 damage.
    void CHK_NITORO(int caster, int target, Ptr behaviour);

    // --- The spells ----------------------------------------------------------------------------------
    void Magumagu(int caster, int target, int magic, Ptr behaviour);
    void Coticoti(int caster, int magic, Ptr behaviour);
    void Guragura(int caster, int magic, Ptr behaviour);
    void Gorogoro(int caster, int magic, Ptr behaviour);
    void Bommer(int caster, int magic, Ptr behaviour);
    void Koburattyo(int caster, int target, Ptr behaviour);
    void Fugutirin(int caster, int target, Ptr behaviour);
    void Nemunemu(int caster, int target, Ptr behaviour);
    void Burutti(int caster, int target, Ptr behaviour);
    void Uriri(int caster, int target, Ptr behaviour);
    void Tatarie(int caster, int target, Ptr behaviour);
    void Tukaunan(int caster, int target, Ptr behaviour);
    void Dorie(int caster, int target, Ptr behaviour);
    void Down(int caster, int target, int status, Ptr behaviour);
    // One label of Down on target: kind 0 AT, 1 MG, 2 SP, 3 DF, from the sprite set at index set.
    void down_anim(int set, int target, int kind, Ptr behaviour);
    void countdown(int caster, int target, Ptr behaviour);
    void Berobero(int caster, int target, Ptr behaviour);
    void puppet(int caster, int target, Ptr behaviour);
    void boofoo(int caster, int target, Ptr behaviour);
    void syoba(int caster, int target, Ptr behaviour);
    void Messeyo(int caster, int target, Ptr behaviour);
    void bakyumoon(int caster, int target, Ptr behaviour);
    void deron(int caster, int square, Ptr behaviour);
    void Muraderon(int caster, int cx, int cy, int mode, Ptr behaviour);
    void Minaderon(Ptr behaviour);
    void barabara(int caster, int magic, Ptr behaviour);
    void Heicomeon(int caster, Ptr behaviour);
    void helpyu(int caster, int target, Ptr behaviour);
    void saikoki(int caster, int target, Ptr behaviour);
    void bibi(Ptr behaviour);
    // Mystery's five outcomes, played by bibi on the caster (the current player): 0 stats +3, 1 up to
    // 8 traps (given the number of free trap records), 2 the villages' revenue and treasures, 3 seven
    // ailments, 4 stats -1.
    void bibi_00(Ptr behaviour);
    void bibi_01(int freeTraps, Ptr behaviour);
    void bibi_02(Ptr behaviour);
    void bibi_03(Ptr behaviour);
    void bibi_04(Ptr behaviour);
    void papemon(int caster, int square, Ptr behaviour);
    void uramisairu(int caster, int target, Ptr behaviour);
    void uramizuko(int caster, int target, Ptr behaviour);
    void urayami(int caster, int target, Ptr behaviour);
    // The Nonap Beast's scene on target (Sleepy Time and Sozzle play it when the item blocks them).
    void nenaizou(int target, Ptr behaviour);
    // The Rugged Rock: the current player drops a lasting rock on a square; leaves rockItemResult.
    void uraminyuu(Ptr behaviour);

    // --- The villain's action and the grudge link ---------------------------------------------------
    // Starts the villain's action on the behaviour's stack; the caller yields until the stack is
    // empty again and then reads bossEventResult. Always true (something was pushed).
    bool BossEvent(QXFramework::Behaviour& behaviour);
    // The villain (fighter 58) casts spell magicId on a target of its own choosing; the caller
    // yields until the stack is empty and then reads bossMagicResult.
    void BossMagic(int magicId, Ptr behaviour);
    // The villain's line: text in the face window beside his portrait, with the voice of row 0-7
    // of WarusaVoiceTable (gamework/magic/CoMessageWarusa.h); the caller yields until it is closed.
    // flags is the portrait's look (1 everywhere); the short form passes 1.
    void MessageWarusa(TextID text, char flags, int row, Ptr behaviour);
    void MessageWarusa(TextID text, int row, Ptr behaviour);
    // The villain's scenes (each pushed; the caller yields until its stack is empty): a Block Rock
    // falls onto the square in rock record slot; Friday raids the players' savings; the whale may
    // swim elsewhere (whaleMoved); the villain lands on village (flag 0: and takes it).
    void BossAnimaRock(int slot, Ptr behaviour);
    void JsonBank(Ptr behaviour);
    void BossWhale(Ptr behaviour);
    void MagicBossAnima(int village, int flag, Param* boss, Ptr behaviour);
    // The quad in `poly` shows the villain's board figure (sprite list 5, sequence 3) around the
    // centre of the screen.
    void SetPolyToBossFigure(Ptr behaviour);
    // Starts link 0-5 of the Status Storm chain cast by user (-1: the turn check) on target; always
    // true.
    bool Uramigorosi(QXFramework::Behaviour& behaviour, int user, int target, int kind);

    // --- What a cast and its spells leave -------------------------------------------------------------
    // The magic id of the cast in progress.
    int castMagic = 0;
    // The board effect mode and the piece-drawing mode the draw routine performs (0 none).
    int fxMode = 0;
    int drawMode = 0;
    // A parameter of the running modes (the spark set, the shake's strength, a counter), a phase or
    // counter (the shake's frame counter), and the frame counter of fxMode 3 and 4.
    int fxParam = 0;
    int fxPhase = 0;
    int fxTick = 0;
    // Work values of the modes: targets, speeds and arrival states.
    std::array<std::int16_t, kPointCount> pointX{};
    std::array<std::int16_t, kPointCount> pointY{};
    // The coloured lines some modes draw: the first lineCount of lines.
    std::array<Line, kLineCount> lines{};
    int lineCount = 0;
    // The piece drawn in flight by drawMode 5 (words by FlyWord).
    std::array<int, kFlyWords> flyPiece{};
    // The icons fxMode 8 draws (words by IconWord; mark 0 none).
    std::array<std::array<int, kIconWords>, kIconCount> icons{};
    // The boss magic's quad while one is shown; assigning a new one lets the old one go.
    std::shared_ptr<MagicPolyObject> poly;
    // 1 when MagicMirror stopped the spell.
    int reflected = 0;
    // The last damage step: 0 the target dodged, 1 the hit was carried out.
    int hitResult = 0;
    // 1 when CheckProbality found that the target dodged.
    int failed = 0;
    // The answer of sel_attack.
    int selectResult = -1;
    // Set by the Sleepy Time and Sozzle spells when the target's item blocked them.
    int sleepBlocked = 0;
    int drunkBlocked = 0;
    // What the Mix-up spell decided to swap: 0 money, 1 items and magic, 2 equipment, 3 everything.
    int shuffleMode = 0;
    // The first of the two player-damage sprite sets in the caster's behaviour's list (set by the
    // spells that show them before their damage step).
    int damageSpriteSet = -1;
    // The villain's action result: 0 done, 1 villages were handed to monsters, 2 the villain moved
    // and his old village went to a monster.
    int bossEventResult = 0;
    // The villain's spell: 0 no target (nothing cast), 1 cast, 2 C'mere! was cast.
    int bossMagicResult = 0;
    // 1 when the whale used the villain's turn to swim elsewhere, else 0.
    int whaleMoved = 0;
    // The Rugged Rock's answer: 1 a rock was placed, 0 not.
    int rockItemResult = 0;

    // The magic draw routine, draw hook 0 while a spell runs: the fxMode branch, then the drawMode
    // branch, once (gamework/magic/MagicDraw.cpp). Never waits; draws only from C rand().
    void DrawEffect(Ptr owner);
    // Ends a board shake (fxMode 5) that is still running and moves the board back by what the
    // shake's unfinished cycle has moved it, so that the board is where it was before the shake.
    // Called when the magic draw hook is taken away after a cast.
    void EndShake(QXFramework::Behaviour& owner);
    // flyPiece back to the given fighter's piece at (0, -12), untinted, scale 1.0, no angle.
    void InitFlyPiece(int player);
    // Installs the draw hooks of a spell: 0 DrawEffect, 1 the board's per-draw update, owned by the
    // turn loop of behaviour's Main (behaviour itself when it has none).
    void InstallDrawHooks(QXFramework::Behaviour& behaviour);

private:
    friend class Utility::Singleton<Magic>;
    Magic() = default;
    static void Start(const Ptr& behaviour, CoPtr co);
};

namespace MagicSteps {
// The villain's action coroutine (by default one that ends at once, leaving bossEventResult 0).
extern Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>()> bossEvent;
// The Status Storm link's coroutine (gamework/magic/CoUramigorosi.h).
extern Game::Maker<std::shared_ptr<QXFramework::Behaviour::Co>(int user, int target, int kind)> uramigorosi;
} // namespace MagicSteps

} // namespace GameWork
