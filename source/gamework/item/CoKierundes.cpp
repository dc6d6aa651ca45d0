/*
 * Melts the acting player's piece by drawing it once into an off-screen target and showing that
 * picture through a vertex strip whose rows slide down onto one another. The scene registers the
 * PlayerObj in Main, hides the real piece, and then alternates between a wait and a melt step,
 * moving the strip and the sinking sprite together. The base class runs the waits and the close,
 * and the close calls Closed to take the picture out of Main. m_step is both the step count and
 * the last row to move.
 */
#include "gamework/item/CoKierundes.h"

#include "foundation/records/WorldRecord.h"
#include "framework/object/Object.h"
#include "framework/script/Main.h"
#include "framework/script/SoundPlayer.h"
#include "game/mode/GameMain.h"
#include "game/pieces/CoPlayerObject.h"
#include "graphics_core/2d/CSprite.h"
#include "graphics_core/draw/Draw.h"
#include "graphics_core/draw/ModelVertex.h"
#include "kernel/graphics/DrawBatch.h"
#include "kernel/graphics/Graphics.h"

namespace GameWork {

namespace CoKierundesLocal {

enum Step {
    // Numbered on from the base's start value; these must stay below kWaiting (0x7000), or
    // BaseStep would take them for its own steps.
    kStart = CoItemScene::kStart,
    kLoaded,
    kMelt,
    kMeltStep,
};

constexpr int kSinker = 350;
constexpr int kPiecePriority = 2;
constexpr std::uint32_t kTriangleStrip = 3;
// The strip's rows: 40 rows 3 lines of a 720-line screen apart from line 263, over the middle
// band of the screen's width.
constexpr float kLeft = 0.4625f, kRight = 0.5375f;
constexpr float kFirstLine = 263.0f, kLineStep = 3.0f, kLines = 720.0f;
constexpr float kMeltPixels = 3.0f;

// The piece as a picture: on its first draw the piece is drawn alone into the board's shared
// off-screen target; every draw shows that picture through the strip.
class PlayerObj : public QXFramework::Object {
public:
    explicit PlayerObj(std::shared_ptr<QXFramework::Object> piece) : m_piece(std::move(piece)) {
        if (Kernel::Graphics::GetObject() == nullptr) return;
        m_strip = Kernel::Graphics::CreateBuffer(0, CoKierundes::kStripVertices);
        auto* v = static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(m_strip));
        if (v == nullptr) return;
        const float width = float(Kernel::Graphics::ScreenWidth),
                    height = float(Kernel::Graphics::ScreenHeight);
        for (int i = 0; i < CoKierundes::kStripVertices; ++i) {
            const int row = i / 2;
            const float u = i % 2 == 0 ? kLeft : kRight;
            const float t = (kLineStep * float(row) + kFirstLine) / kLines;
            v[i] = QX3D::Vertex{width * u, height * t, 0.0f, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, u, t};
        }
        Kernel::Graphics::UnlockBufferAddress(m_strip);
    }
    ~PlayerObj() override {
        // The buffer is released only if it was made and the graphics object still exists.
        if (m_strip && Kernel::Graphics::GetObject()) Kernel::Graphics::ReleaseBufferLater(m_strip);
    }
    // The strip has a single owner; a copy would release the same buffer a second time.
    PlayerObj(const PlayerObj&) = delete;
    PlayerObj& operator=(const PlayerObj&) = delete;

    // Rows 0..lastRow move down by kMeltPixels.
    void Melt(int lastRow) {
        auto* v =
            m_strip ? static_cast<QX3D::Vertex*>(Kernel::Graphics::LockBufferAddress(m_strip)) : nullptr;
        if (v == nullptr) return;
        for (int i = 0; i < 2 * (lastRow + 1) && i < CoKierundes::kStripVertices; ++i)
            v[i].y += kMeltPixels;
        Kernel::Graphics::UnlockBufferAddress(m_strip);
    }

    bool Draw() override {
        Kernel::TextureHandle* target = Game::BoardScreenTarget;
        if (target == nullptr || m_strip == nullptr) return true;
        const Kernel::Graphics::DrawBatch batch;
        // The piece is captured once, on the first draw that has both a target and a strip; the
        // early return above leaves the flag unset, so a later draw can still capture it. The
        // target and depth buffer in use are saved and put back, because the strip and whatever is
        // drawn after it belong on the former target.
        if (!m_taken) {
            m_taken = true;
            Kernel::TextureHandle* savedTarget = Kernel::Graphics::GetRenderTarget(0);
            Kernel::TextureHandle* savedDepth = Kernel::Graphics::GetDepthBuffer();
            Kernel::Graphics::SetRenderTarget(0, target);
            Kernel::Graphics::SetDepthBuffer(nullptr);
            ::Draw::ResetViewport();
            Kernel::Graphics::Clear(1, 0, 1.0f, 0);
            if (m_piece) m_piece->Draw();
            Kernel::Graphics::SetRenderTarget(0, savedTarget);
            Kernel::Graphics::SetDepthBuffer(savedDepth);
            ::Draw::ResetViewport();
        }
        Utility::CSprite::SetDrawState(1, true);
        Kernel::Graphics::SetRenderState(0, 1);
        Kernel::Graphics::SetRenderState(1, 6, 7, 6, 7);
        ::Draw::SetMaterialSwitch(false);
        Kernel::Graphics::SetTexture(0, target, 2, 1, 4, 2);
        Kernel::Graphics::SetRenderState(10, 0);
        ::Draw::DrawPrimitives(kTriangleStrip, m_strip, CoKierundes::kStripVertices, nullptr, 0, 0);
        Kernel::Graphics::SetRenderState(10, 2);
        return true;
    }

private:
    std::shared_ptr<QXFramework::Object> m_piece;
    Kernel::BufferHandle* m_strip = nullptr;
    bool m_taken = false;
};

} // namespace CoKierundesLocal

// Closed runs only in the close, so a scene dropped earlier has to take its picture out of Main
// here; after a close the call finds nothing to remove.
CoKierundes::~CoKierundes() {
    RemovePicture();
}

void CoKierundes::RemovePicture() {
    if (m_picture && m_main) m_main->RemoveObject(m_picture);
    m_picture.reset();
    m_main = nullptr;
}

bool CoKierundes::operator()(Ptr self) {
    auto* game = dynamic_cast<Game::GameBehaviour*>(self.get());
    if (!game) return Finish();
    for (;;) {
        bool running = false;
        if (BaseStep(*game, running)) return running;
        switch (m_resume) {
        case CoKierundesLocal::kStart:
            if (Open(*game, CoKierundesLocal::kPiecePriority, CoKierundesLocal::kLoaded, "Read F_EF_03",
                     Files("03", 3)))
                return true;
            continue;
        case CoKierundesLocal::kLoaded:
            // Without a piece or a Main there is no picture, yet the sinking sprite, the sounds
            // and the timing run just the same.
            if (const auto piece = Piece(*game, m_user); piece && game->GetMain()) {
                m_main = game->GetMain();
                m_picture = QXFramework::CreateObject<CoKierundesLocal::PlayerObj>(piece);
                m_main->AddObject(m_picture, nullptr, 0, 1);
                piece->SetVisible(0);
            }
            QXFramework::PlaySE(2);
            Put(self, CoKierundesLocal::kSinker, 0, 1, 0, -18, 4368);
            m_step = 0;
            m_resume = CoKierundesLocal::kMelt;
            continue;
        case CoKierundesLocal::kMelt:
            // Forty steps of 4 frames make 160 frames; m_step reaches the row index 39 in the last
            // step and 40 ends the melt.
            if (m_step < kMeltSteps) return Wait(kMeltFrames, CoKierundesLocal::kMeltStep);
            Hide(*game, CoKierundesLocal::kSinker);
            QXFramework::PlaySE(4);
            return Close(*game);
        case CoKierundesLocal::kMeltStep:
            MoveY(*game, CoKierundesLocal::kSinker, 1);
            if (auto* picture = dynamic_cast<CoKierundesLocal::PlayerObj*>(m_picture.get()))
                picture->Melt(m_step);
            ++m_step;
            m_resume = CoKierundesLocal::kMelt;
            continue;
        default:
            return Finish();
        }
    }
}

} // namespace GameWork
