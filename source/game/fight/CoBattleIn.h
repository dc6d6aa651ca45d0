// The transition from the board into a battle. Mode 0: the board picture is captured into two
// halves, cut into the pieces of two flat models that fly towards the viewer while spinning; when
// the last has passed the camera a white flash fills the screen while four panels drift apart
// behind it. Mode 1: the board picture freezes and flashes white. Mode 2: the board's objects are
// hidden. Modes 0 and 1 stop the board music and preload the battle stage; mode 0 marks the
// fighters of the target list for battle. Bit 0x20 of the game flags is clear while it lives.
#pragma once

#include "framework/script/Behaviour.h"
#include "framework/script/TEventHandler.h"
#include "game/script/GameBehaviour.h"

#include <array>
#include <memory>

namespace GameWork {
class PlayerParam;
}
namespace Kernel {
struct TextureHandle;
}
namespace QX3D {
class ModelData;
}
namespace QXFramework {
class Main;
class Object;
} // namespace QXFramework

namespace Game {

class BattleInPieces;

class CoBattleIn : public QXFramework::Behaviour::Co, public ClearsFlag20 {
public:
    using BtinObject = BattleInPieces;

    // Frames of the mode-1 waits: the frozen picture before the flash, then the wait to the end.
    static constexpr int kFrozenFrames = 10;
    static constexpr int kWhiteWaitFrames = 84;
    // The flash to white: 64 frames (the flash takes the low 8 bits of the length) and no wait.
    static constexpr int kFlashLength = 320;
    static constexpr int kBreakSound = 54;
    static constexpr int kStartSound = 63;
    // Main's 3D ids of the four panels (also their entries in the behaviour's model list).
    static constexpr int kFirstPanel = 2;
    static constexpr int kPanels = 4;

    explicit CoBattleIn(int mode);
    ~CoBattleIn() override;

    bool operator()(QXFramework::Behaviour::Ptr behaviour) override;

    // The two half-picture textures ((screen width / 2) x screen height) and the full-screen one,
    // made once; released with the pieces.
    static void CreateTargets();
    // The shared pieces from the two half-picture models (field models 255 and 256), built once by
    // the field-resource preload; ReleasePieces at shutdown also releases the textures.
    static void BuildPieces(const std::shared_ptr<QX3D::ModelData>& left,
                            const std::shared_ptr<QX3D::ModelData>& right);
    static void ReleasePieces();
    static std::shared_ptr<BtinObject> MakeBtinObject();
    static const std::shared_ptr<BtinObject>& Pieces();
    static Kernel::TextureHandle* LeftHalf();
    static Kernel::TextureHandle* RightHalf();
    static Kernel::TextureHandle* FullScreen();

    // Mode 0: the off-screen picture (or a target's) into the two halves, made opaque, width / 2
    // columns each; with an odd width the last column is in neither. Mode 1 copies the whole
    // picture into the full-screen texture.
    static void CaptureHalves();
    static void CaptureHalves(Kernel::TextureHandle* target);
    static void CaptureFull();
    // Registers the pieces in Main's 3D list and sends them off.
    static void LaunchPieces(QXFramework::Behaviour& behaviour);
    // Draw hook 0 of mode 0 (every draw pass): moves the pieces; when none is left in front, the
    // break sound, the panels' drift and the flash to white.
    static void StepPieces(QXFramework::Behaviour::Ptr behaviour);
    // Draw hook 0 of mode 1: on the signal (InputState 1) the sound and the flash to white.
    static void FlashOnSignal(QXFramework::Behaviour::Ptr behaviour);
    // Main's mid-draw hook of mode 1: the frozen picture over the screen.
    static void DrawFrozenScreen(QXFramework::Main& main);

    const int mode;

private:
    bool Begin(QXFramework::Behaviour& behaviour);
    void Finish(QXFramework::Behaviour& behaviour);
    void RestorePanelTextures();

    int m_frames = 0;
    GameWork::PlayerParam* m_player = nullptr;
    GameBehaviour::Hook m_frozenScreenHook;
    QXFramework::Main* m_hookMain = nullptr;
    std::array<std::shared_ptr<QXFramework::Object>, kPanels> m_panels{};
    std::array<Kernel::TextureHandle*, kPanels> m_panelTextures{};
};

} // namespace Game
