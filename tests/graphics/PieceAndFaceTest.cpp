// Board pieces and face portraits over the generated sprite sets.
#include "GraphicsFixture.h"
#include "graphics/3d/CharacterPaletteColors.h"
#include "graphics/board/Face.h"
#include "graphics/board/FieldPlayer.h"
#include "graphics/3d/SpriteAnime3DPlayer.h"
#include "kernel/graphics/Graphics.h"

namespace PieceAndFaceTestLocal {

class PieceAndFaceTest : public GraphicsFixture {
protected:
    void SetUp() override {
        Begin2D();
        // The piece cache outlives a single test; the first test relies on finding it empty.
        QX2D::FieldPlayer::ClearCache();
    }
};

// Covers the modes given as Create's second argument. Mode 2 only takes a set already in the
// cache, mode 1 fills the cache and the colour rows but returns null, and mode 0, used by the
// other tests, loads and returns a piece in one call.
TEST_F(PieceAndFaceTest, PieceCacheAndColourRows) {
    EXPECT_EQ(QX2D::FieldPlayer::Create(3, 2, 0), nullptr); // nothing cached yet
    // Zeroed first so that the colours checked below can only come from the mode 1 load.
    QX2D::CharacterPaletteColors[3] = {};
    EXPECT_EQ(QX2D::FieldPlayer::Create(3, 1, 0), nullptr); // mode 1 only loads
    // Row k is the start of the k-th of the last three palettes (variants 1-3 of the set).
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(QX2D::CharacterPaletteColors[3][k][1], 0xFF181010u) << k;
        EXPECT_NE(QX2D::CharacterPaletteColors[3][k][2], 0u) << k;
    }
    EXPECT_NE(QX2D::CharacterPaletteColors[3][0][2], QX2D::CharacterPaletteColors[3][1][2]);
    auto piece = QX2D::FieldPlayer::Create(3, 2, 2);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetTextureOffset(), 2);
    EXPECT_EQ(piece->Player(), nullptr);
    EXPECT_TRUE(piece->Draw()); // no player: nothing drawn, the object stays
    // Even the loading mode returns null for character 9; the highest one used here is 8, the
    // doll.
    EXPECT_EQ(QX2D::FieldPlayer::Create(9, 0, 0), nullptr);
}

TEST_F(PieceAndFaceTest, PieceAnimations) {
    auto piece = QX2D::FieldPlayer::Create(0, 0, 1);
    ASSERT_NE(piece, nullptr);
    // 17 is 16 + 1 and selects sequence 1.
    piece->Play(17, true);
    ASSERT_NE(piece->Player(), nullptr);
    EXPECT_EQ(piece->Player()->sequence, 1u);
    EXPECT_TRUE(piece->Player()->loop);
    EXPECT_TRUE(piece->Player()->playing);
    piece->SetAnimePause(true);
    EXPECT_TRUE(piece->Player()->hold);
    piece->SetAnimePause(false);

    // A non-looping animation ends on its last frame and the piece stays.
    piece->Play(2, false);
    // Each Draw also steps the animation. Forty are more than the sequence needs, so the rest show
    // that Draw keeps returning true after the end.
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(piece->Draw());
    EXPECT_FALSE(piece->Player()->playing);
    EXPECT_EQ(piece->Player()->frame, 1u);

    // The doll keeps its animation when asked for a sequence its set lacks.
    auto doll = QX2D::FieldPlayer::Create(8, 0, 3);
    ASSERT_NE(doll, nullptr);
    doll->Play(5, true);
    // Comparing player pointers shows that a refused Play leaves the running player in place
    // instead of making a new one.
    const auto before = doll->Player();
    doll->Play(12, true);
    EXPECT_EQ(doll->Player(), before);
    doll->Play(16 + 6, true);
    EXPECT_EQ(doll->Player(), before);

    // Kind-2 sprites (the shadow) shrink to nothing in the shared set.
    piece->Play(0, true);
    // SetKind2Scale edits the sprites of this anime in place, so the one reference sees both the
    // shrunken and the restored scales.
    const auto& anime = *piece->Player()->anime;
    piece->SetKind2Scale(false);
    for (const auto& s : anime.sprites)
        if (s.blend == 2) {
            EXPECT_EQ(s.scaleX, 0.0f);
        }
    // Puts the scale back to 1, since the change would otherwise stay in the set for whoever uses
    // it next.
    piece->SetKind2Scale(true);
    for (const auto& s : anime.sprites)
        if (s.blend == 2) {
            EXPECT_EQ(s.scaleX, 1.0f);
        }
}

TEST_F(PieceAndFaceTest, PortraitExpressionsAndLayers) {
    auto face = QX2D::Face::Create(3);
    ASSERT_NE(face, nullptr);
    // Face 3, set A, expression 1: sequence 3 with front layer 2 and back layer 1.
    ASSERT_TRUE(face->Play(0, 1, true, true));
    EXPECT_EQ(face->Expression()->sequence, 3u);
    ASSERT_NE(face->FrontLayer(), nullptr);
    EXPECT_EQ(face->FrontLayer()->sequence, 2u);
    EXPECT_EQ(face->BackLayer()->sequence, 1u);
    const auto back = face->BackLayer();
    // Expression 2 moves the face from sequence 3 to 4 but wants the same back layer, so its
    // player must be kept and not restarted.
    ASSERT_TRUE(face->Play(0, 2, true, false));
    EXPECT_EQ(face->BackLayer(), back); // the same layer keeps playing
    EXPECT_EQ(face->Expression()->sequence, 4u);

    auto zero = QX2D::Face::Create(0);
    ASSERT_TRUE(zero->Play(2, 2, false, true)); // set C: front 1, back 2
    EXPECT_NE(zero->FrontLayer(), nullptr);
    // A refused Play is not without effect: the expression and both layers of the previous call
    // are gone afterwards.
    EXPECT_FALSE(zero->Play(2, 1, false, true)); // table value -1: only the clear happens
    EXPECT_EQ(zero->Expression(), nullptr);
    EXPECT_EQ(zero->FrontLayer(), nullptr);
    EXPECT_EQ(zero->BackLayer(), nullptr);
    ASSERT_TRUE(zero->Play(0, 0, false, false));
    EXPECT_EQ(zero->FrontLayer(), nullptr);

    auto special = QX2D::Face::Create(10);
    ASSERT_NE(special, nullptr);
    ASSERT_TRUE(special->Play(1, 3, false, true));
    EXPECT_EQ(special->Expression()->sequence, 6u);
    EXPECT_EQ(special->BackLayer()->sequence, 0u);
    EXPECT_EQ(special->FrontLayer()->sequence, 1u);
    EXPECT_FALSE(special->Play(2, 1, false, false));
    // Face 10 has no overlay to show, unlike face 1 in the next test.
    EXPECT_FALSE(special->ShowOverlay());
}

TEST_F(PieceAndFaceTest, OverlayUnfoldsOverEightDraws) {
    auto face = QX2D::Face::Create(1);
    ASSERT_NE(face, nullptr);
    face->SetPosition(0, 0);
    // A height of -1 means that no overlay is shown; a second ShowOverlay while one is up returns
    // false.
    EXPECT_FLOAT_EQ(face->OverlayHeight(), -1.0f);
    ASSERT_TRUE(face->ShowOverlay());
    EXPECT_FALSE(face->ShowOverlay());
    // Each Draw adds 0.125: the third gives 0.375 and the eighth 1.0. Draws nine and ten check
    // that the height stays there.
    for (int i = 1; i <= 10; ++i) {
        face->Draw();
        EXPECT_FLOAT_EQ(face->OverlayHeight(), std::min(1.0f, 0.125f * static_cast<float>(i))) << i;
    }
    // The last argument selects the H_ prefix only when it is 1; 0 and 2 both give the plain name.
    // The face number and the third argument are padded to two digits.
    EXPECT_EQ(QX2D::Face::SetPath(4, 'B', 0, 1), "/Field/Face/H_FACE04B_00.spranm");
    EXPECT_EQ(QX2D::Face::SetPath(4, 'B', 1, 0), "/Field/Face/FACE04B_01.spranm");
    EXPECT_EQ(QX2D::Face::SetPath(4, 'B', 0, 2), "/Field/Face/FACE04B_00.spranm");
}

TEST_F(PieceAndFaceTest, SpritesIn3DLendTheirMatrices) {
    auto piece = QX2D::FieldPlayer::Create(1, 0, 0);
    ASSERT_NE(piece, nullptr);
    piece->Play(0, true);
    auto anime = piece->Player()->anime;
    // Remembered before any 3D drawing, to be compared once both players have drawn.
    const auto own = anime->matrix;
    const std::int32_t shader = anime->texture->shader;
    // Both players are built on the same anime, so anything a draw left in it would reach the
    // other player and the board piece.
    auto a = QX3D::SpriteAnime3DPlayer::New(anime);
    auto b = QX3D::SpriteAnime3DPlayer::New(anime);
    a->Start(0, true);
    b->Start(1, true);
    Kernel::CMatrix ma = Kernel::CMatrix::Identity(), mb = Kernel::CMatrix::Identity();
    ma.m[3][0] = 10;
    mb.m[3][0] = 20;
    a->Draw(ma, Kernel::CMatrix::Identity(), 0xFFFFFFFFu, 0, 0);
    b->Draw(mb, Kernel::CMatrix::Identity(), 0xFFFFFFFFu, 0, 1);
    // Read after b has drawn: a must still hold its own 10. Had the two shared one matrix, both
    // would now read 20.
    EXPECT_FLOAT_EQ(a->matrix->first.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(b->matrix->first.m[3][0], 20.0f);
    // Drawing may use the shared anime and texture only for the length of the call; the matrix and
    // shader must be as they were before.
    EXPECT_EQ(anime->matrix, own);
    EXPECT_EQ(anime->texture->shader, shader);
}

} // namespace PieceAndFaceTestLocal
