// The item pictures without their effect files: each file a picture reads is taken away in turn,
// and its first one is cut short; the picture reports the file's path, ends within its frame
// bound, leaves the sprite-set list as it found it and the records as the picture with its files
// leaves them. The pictures the checks start are played through their checks.
#include "gamework/item/ItemPicturesSupport.h"

#include "foundation/records/WorldRecord.h"
#include "game/TurnChecksFixture.h"
#include "gamework/item/CoLoadEffectSets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace MissingEffectFilesTestLocal {

using ItemPicturesSupport::BoardAsInPlay;
using ItemScenesA::ItemSequenceTest;
using ItemScenesSupport::Watched;
using TestSupport::BoardScene;

// What the effect reader does to one file: nothing, take it away, or cut it to its first half.
struct Damage {
    // Matched as a part of the path, so "EFFECT28_00" is enough to pick out the file; empty leaves
    // every read whole.
    std::string file;
    // Looked at only when `file` matches: false takes the file away, true keeps the first half of
    // its bytes.
    bool truncated = false;
};

// Damages reads for as long as the object lives, by putting a wrapper around the installed effect
// reader. The reader in place before is captured while the scope's arguments are built, that is
// before the wrapper is installed, so the wrapper calls that one and not itself.
class DamagedReader {
public:
    explicit DamagedReader(const Damage& damage)
        : m_scope(GameWork::readEffectFile,
                  [damage, read = GameWork::readEffectFile.Get()](const std::string& path) {
                      QX2D::ResourceBytes bytes = read(path);
                      // The test for an empty name has to come first: find("") returns 0 on any
                      // path, so the undamaged run would otherwise lose all its files.
                      if (damage.file.empty() || path.find(damage.file) == std::string::npos) return bytes;
                      if (!damage.truncated) return QX2D::ResourceBytes{};
                      // Only the size shrinks; the reader of the bytes sees a file that stops
                      // midway.
                      bytes.size /= 2;
                      return bytes;
                  }) {}

private:
    Game::Maker<QX2D::ResourceBytes(const std::string&)>::Scope m_scope;
};

// The records an item picture may change: player 0's, the rocks and the traps.
std::vector<long long> Records() {
    // The values are laid out in one fixed order (player 0, then the rocks, then the traps), so
    // two snapshots compare with a plain ==.
    const GameWork::PlayerParam& pp = GameWork::GetPlayerParam(0);
    std::vector<long long> r(pp.p.status.begin(), pp.p.status.end());
    for (const long long v :
         {(long long)pp.p.hp, (long long)pp.p.b_atk, (long long)pp.p.b_def, (long long)pp.p.b_spd,
          (long long)pp.p.b_mgc, (long long)pp.b_phy, (long long)pp.p.type, (long long)pp.w_type,
          (long long)pp.h_no, (long long)pp.flg, (long long)pp.n_item, (long long)pp.prize})
        r.push_back(v);
    for (const auto& rock : GameWork::World().rocks)
        for (const long long v :
             {(long long)rock.cx, (long long)rock.cy, (long long)rock.map, (long long)rock.turn})
            r.push_back(v);
    for (const auto& trap : GameWork::World().traps)
        r.push_back((long long)trap.cx);
    return r;
}

struct Picture {
    int item;
    // Parts of the file names. The first one is also the file that is cut short, so the list can't
    // be empty.
    std::vector<std::string> files;
    // Runs again for each damage, so every run of a picture starts from the same records.
    std::function<void()> setUp = {};
};

TEST_F(ItemSequenceTest, APictureWithoutAnEffectFileReportsItEndsAndChangesTheRecordsAsWithIt) {
    const std::vector<std::string> cures = {"EFFECT28_00", "EFFECT28_01", "EFFECT28_02", "EFFECT28_03",
                                            "EFFECT28_04"};
    const std::vector<std::string> pudding = {"EFFECT31_00", "EFFECT31_01", "EFFECT31_02"};
    // Looks for a generator state whose first draw is even (side 0) or odd (side 1), trying {2,
    // 8}, {4, 8}, {6, 8} and so on, and sets the generator to it. The pudding is listed once for
    // each side, so both are played with every damage.
    const auto puddingSide = [](unsigned side) {
        return [side] {
            for (std::int32_t v = 1;; ++v)
                if (TestSupport::DrawsFrom({2 * v, 8}, 1)[0] % 2 == side) {
                    CRandom::GetInstance()->SetState({2 * v, 8});
                    return;
                }
        };
    };
    const std::vector<Picture> pictures = {
        {34, {"EFFECT04_00"}},
        {40, {"EFFECT01_00"}, [] { GameWork::World().rocks[0].cx = GameWork::World().rocks[0].cy = 20; }},
        {21, cures, [] { GameWork::GetPlayerParam(0).p.status[8] = 1; }},
        {22, {"EFFECT02_00"}, [] { GameWork::GetPlayerParam(0).p.status[6] = 1; }},
        {47, cures, [] { GameWork::GetPlayerParam(0).p.status[2] = 4; }},
        {65, pudding, puddingSide(0)},
        {65, pudding, puddingSide(1)},
        {42,
         {"EFFECT02_00"},
         [] {
             // A fixed state gives each run of this picture the same draws, so the draws don't
             // account for a difference in the records.
             CRandom::GetInstance()->SetState({2, 8});
         }},
        {35, {"EFFECT22_00"}},
        {37, {"EFFECT03_00", "EFFECT03_01", "EFFECT03_02"}},
    };
    for (const Picture& picture : pictures) {
        // Starts with one undamaged entry. It must stay first, because its run fills the records
        // that the later runs are compared with. A picture with three files plays five times:
        // whole, without each of the three, and with the first cut short.
        std::vector<Damage> damages{{}};
        for (const std::string& file : picture.files)
            damages.push_back({file});
        damages.push_back({picture.files.front(), true});
        std::vector<long long> withFiles;
        for (const Damage& damage : damages) {
            SCOPED_TRACE("item " + std::to_string(picture.item) +
                         (damage.file.empty() ? " with its files" : " without ") + damage.file +
                         (damage.truncated ? " (cut short)" : ""));
            // Made anew in each pass and gone at its end, so the damage of one run doesn't carry
            // over into the next.
            DamagedReader reader(damage);
            testing::internal::CaptureStderr();
            const Watched w = UseItem({picture.item,
                                       [&picture](BoardScene& s) {
                                           // The board is prepared before the picture's own
                                           // changes, so these are laid on top of it.
                                           BoardAsInPlay(s);
                                           if (picture.setUp) picture.setUp();
                                       },
                                       {},
                                       6000});
            // Taken before the first ASSERT: googletest allows one stderr capture at a time, and
            // an early return would leave this one open.
            const std::string errors = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(w.ended);
            EXPECT_EQ(w.setsAfter, w.setsBefore);
            if (damage.file.empty()) {
                withFiles = Records();
                EXPECT_EQ(errors.find("is not loaded"), std::string::npos) << errors;
            } else {
                EXPECT_EQ(Records(), withFiles);
                // Also shows that the picture really reads the file: a wrong name in the list
                // would damage nothing and leave no such path in the errors.
                EXPECT_NE(errors.find("/Field/Effect/" + damage.file + ".spranm"), std::string::npos)
                    << errors;
            }
            LeaveBoard();
        }
    }
}

// The Cursed Idol, the Heaven Horn and the Trap Dodger start from the checks: the status check of
// a holder whose idol runs out or who is dead with a horn, and the trap check.
class ItemSequenceCheckFiles : public TurnChecksFixture::TurnChecksTest {};

TEST_F(ItemSequenceCheckFiles, TheIdolAndTheHornWithoutAnEffectFileEndAndChangeTheRecordsAsWithIt) {
    const auto idol = [](GameWork::PlayerParam& me) {
        me.p.status[26] = 1;
        me.item = {};
        me.item[0] = 54;
        me.n_item = 1;
    };
    const auto horn = [](GameWork::PlayerParam& me) {
        me.p.status[0] = 3;
        me.p.hp = 0;
        me.item = {};
        me.item[0] = 49;
        me.n_item = 1;
    };
    const std::vector<std::string> idolFiles = {"EFFECT31_00", "EFFECT31_01", "EFFECT31_02"};
    const std::vector<std::string> hornFiles = {"EFFECT25_00", "EFFECT25_01", "EFFECT25_02"};
    const auto watchEnd = Watch(Game::MenuSteps::checkBlackmail,
                                [] { return TurnChecksFixture::Ends([] { Game::GoodsTurnOver = -1; }); });
    // The two lambdas have different types, so both are wrapped in std::function to give the list
    // one pair type.
    for (const auto& [setUp, files] :
         {std::pair{std::function<void(GameWork::PlayerParam&)>(idol), idolFiles},
          std::pair{std::function<void(GameWork::PlayerParam&)>(horn), hornFiles}}) {
        std::vector<Damage> damages{{}};
        for (const std::string& file : files)
            damages.push_back({file});
        damages.push_back({files.front(), true});
        std::vector<long long> withFiles;
        for (const Damage& damage : damages) {
            SCOPED_TRACE(files.front() +
                         (damage.file.empty() ? " with its files" : " without " + damage.file) +
                         (damage.truncated ? " (cut short)" : ""));
            UseRecord(TestSupport::BoardRecord().Human(FieldItemSupport::kKeyboard).Computer().Seed(5));
            // Comes after UseRecord, so the changes go into the new record's player 0 and not into
            // the one it replaces.
            setUp(Player(0));
            Hold({{FieldItemSupport::kKeyboard, FieldItemSupport::kDecide}});
            DamagedReader reader(damage);
            testing::internal::CaptureStderr();
            PlayTurn();
            const std::string errors = testing::internal::GetCapturedStderr();
            if (damage.file.empty())
                withFiles = Records();
            else {
                // The snapshot holds hp, the statuses and n_item, the values the two set-ups
                // change, so an idol or a horn that worked differently without its file would show
                // here.
                EXPECT_EQ(Records(), withFiles);
                EXPECT_NE(errors.find("/Field/Effect/" + damage.file + ".spranm"), std::string::npos)
                    << errors;
            }
            LeaveBoard();
        }
    }
}

} // namespace MissingEffectFilesTestLocal
