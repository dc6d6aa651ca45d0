// The face message: a message in the message window beside a character portrait that moves its
// mouth while the text types, blinks now and then while it rests, and can play a voice. A chain of
// face messages shares one portrait (Game::MessageFaceSlot): the first loads it on the "Read Face"
// loader thread (or, when it was shown a moment ago, makes it at once from the portrait that
// Game::MessageFaceStore kept), the next ones find it on screen, and the one that closes the window
// takes it away.
// Game-flag bit 0x20 is set for as long as it exists.
//
// flags: the mode in the low four bits (0 open, type, key wait, close; 1 open, type; 2 type, key
// wait, close; 3 clear, type; 4 clear, type, key wait, close; 5 the portrait alone) and 0x20 a key
// wait after the text. face: 0-9 a portrait at (0, 40) with its entrance layer; 10 and above the
// large portrait 10, which slides in and out and bobs, with the animation row face - 10. look: the
// animation row in the low four bits, 0x20 the voice of Game::MessageFaceVoice before the text,
// 0x40 that voice as the window opens, 0x80 a still portrait (no opening animation, no mouth).
#pragma once

#include "foundation/text/GameText.h"
#include "framework/script/Behaviour.h"
#include "game/message/MessageFaceStore.h"
#include "game/script/GameBehaviour.h"
#include "game/script/Maker.h"
#include "kernel/memory/kstring.h"

#include <memory>
#include <string_view>
#include <vector>

namespace QX2D {
class Face;
}
namespace Utility {
class Thread;
}

namespace Game {

class CoMessageFace : public QXFramework::Behaviour::Co,
                      public std::enable_shared_from_this<CoMessageFace>,
                      private SetsFlag20 {
public:
    using Args = std::vector<QXFramework::String_Arg>;

    // Main id and draw priorities of the portrait.
    static constexpr int kPortraitId = 350;

    CoMessageFace(std::string_view text, int flags, int face, int look, Args args);
    static std::shared_ptr<CoMessageFace> Create(std::string_view text, int flags, int face, int look,
                                                 const Args& args);
    // The same with the text of a text id in the current language, which the message log reports.
    static std::shared_ptr<CoMessageFace> Create(TextID id, int flags, int face, int look, const Args& args);

    bool operator()(QXFramework::Behaviour::Ptr owner) override;

    // The body of the "Read Face" worker: the portrait of a face number (null when its files
    // cannot be read).
    static std::shared_ptr<QX2D::Face> LoadFace(int face);
    // Draw hook 0 while the text is shown: the mouth, the blink and the large portrait's bob.
    void LipSync(const QXFramework::Behaviour::Ptr& owner);
    // Whether the typed text of the message window stands at a key-wait mark.
    static bool IsAtKeyWait();

    int Flags() const { return m_flags; }
    int Face() const { return m_face; }
    int Expression() const { return m_expression; }
    int Still() const { return m_still; }
    int VoiceBits() const { return m_voiceBits; }
    int Mode() const { return m_mode; }
    int FaceGiven() const { return m_faceGiven; }
    int LookGiven() const { return m_lookGiven; }
    const std::kstring& Text() const { return m_text; }
    // Whether the "Read Face" worker of this message runs (never for a portrait the store kept).
    bool Loading() const { return m_loader != nullptr; }
    // The text id the text came from, -1 for a text given as such; the message log reports it.
    void SetSourceId(TextID id) { m_textId = id; }

private:
    bool ClosesAtEnd() const { return m_mode == 0 || m_mode == 2 || m_mode == 4; }
    // One step of the large portrait's entrance; true while it moves.
    bool SlideIn();
    // One step of its exit; true while it moves.
    bool SlideOut();
    void PlayVoice() const;
    bool Play(int sequence) const;
    void StartLoader();
    // Takes the worker's portrait into Game::MessageFaceSlot and registers it in the owner's Main.
    void TakePortrait(QXFramework::Behaviour& owner);
    void BeginSlideIn();
    bool End();

    // What the starter keeps, in its order.
    int m_flags;
    int m_face;
    int m_expression;
    int m_still;
    int m_voiceBits;
    int m_mode;
    int m_faceGiven;
    int m_lookGiven;

    std::kstring m_text;
    Args m_args;
    TextID m_textId = -1;
    QXFramework::Behaviour::DrawHookSlot m_savedHook;
    int m_speaking = 0;
    // The large portrait's bob phase, its fall while it leaves and the frames of its slides.
    int m_step = 0;
    int m_yAccumulator = 0;
    int m_slideStep = 0;
    // Whether the opening animation plays (and, once asked, started).
    bool m_opening = false;
    bool m_windowOpen = false;
    std::shared_ptr<Utility::Thread> m_loader;
    // Where the worker leaves the portrait; read after the worker has ended.
    std::shared_ptr<std::shared_ptr<QX2D::Face>> m_loaded;
    // What the portrait is kept under in Game::MessageFaceStore.
    MessageFaceStore::Key m_storeKey;
};

namespace Makers {
// What the face messages call outside the message window: the portrait loader (run on the
// "Read Face" thread) and the voice by its keys. A test replaces them through a Maker::Scope.
extern Maker<std::shared_ptr<QX2D::Face>(int face)> faceLoader;
extern Maker<void(int key1, int key2, int group)> faceVoice;
} // namespace Makers

} // namespace Game
