// The story event: the scene of the current story chapter (TURN `story`). Chapter 0 is the opening of
// a new game: the intro pictures with the scrolling text, which a cancel press skips on every machine
// at once, then the king's scene, in which he "collects" a tax from every player (the amounts are
// drawn and shown, no money moves). Chapters 1-11 are the god's announcements; any value outside
// 0-10 plays chapter 11. Chapter 1 offers to save offline while a person plays.
#pragma once

#include "event/god/Event_G2.h"

#include <cstddef>
#include <memory>
#include <span>

namespace QXFramework {
class TexObject;
}

namespace Event {

class Event_13 : public Event_G2 {
public:
    static std::shared_ptr<EventBehaviour> Create(int eventNo, int bgNo, int extra);

    ~Event_13() override;

    bool operator()(QXFramework::Behaviour::Ptr self) override;
    // The script body: the chapter of `story`, read on every resume.
    bool Run(const QXFramework::Behaviour::Ptr& self);

    // The opening's per-frame operations: the skip test of the timed loops, the text picture's
    // scroll (draw hook 1) and the king's scene (draw hook 1).
    void CheckSkip();
    static void ScrollHook(QXFramework::Behaviour::Ptr owner);
    static void KingAnimeHook(QXFramework::Behaviour::Ptr owner);

    // The opening's texts.
    static constexpr TextID kTaxLine = 3048, kTaxTotal = 3049;
    static constexpr TextID kKingCheer = 3050, kKingTaxes = 3051, kKingReady = 3052, kKingReturn = 3053,
                            kKingYouToo = 3054;
    // The save offer of chapter 1.
    static constexpr TextID kSaveOffer = 3057;
    // The intro's timed loops.
    static constexpr int kTitleFrames = 120, kScrollFrames = 480, kSecondPictureFrames = 930;
    static constexpr int kFlashFrames = 60;
    // The tax of one player: kTaxBase + a draw below kTaxSpread.
    static constexpr int kTaxBase = 100000, kTaxSpread = 100000;

    // One line of a chapter: an optional voice and pose, then the message.
    struct Line {
        int voiceKey1 = -1;
        int voiceKey2 = -1;
        int pose = -1;
        TextID text = 0;
        int flags = 33;
        int mode = 3;
    };
    struct Chapter {
        bool goddess = false;
        int pose = 0;
        int zoom = 0;
        std::span<const Line> lines;
    };
    // Chapters 1-11 (index chapter - 1).
    static const Chapter& ChapterScript(int chapter);

    int GetTaxTotal() const { return taxTotal; }
    bool SkipRequested() const { return skipRequested; }

protected:
    explicit Event_13(int eventNo);

private:
    bool Story00(const QXFramework::Behaviour::Ptr& self);
    bool Story01(const QXFramework::Behaviour::Ptr& self);
    bool Story02(const QXFramework::Behaviour::Ptr& self);
    bool Story03(const QXFramework::Behaviour::Ptr& self);
    bool Story04(const QXFramework::Behaviour::Ptr& self);
    bool Story05(const QXFramework::Behaviour::Ptr& self);
    bool Story06(const QXFramework::Behaviour::Ptr& self);
    bool Story07(const QXFramework::Behaviour::Ptr& self);
    bool Story08(const QXFramework::Behaviour::Ptr& self);
    bool Story09(const QXFramework::Behaviour::Ptr& self);
    bool Story10(const QXFramework::Behaviour::Ptr& self);
    bool Story11(const QXFramework::Behaviour::Ptr& self);

    // The common shape of chapters 1-11; chapter 1 adds the save offer after its lines.
    bool PlayChapter(const Chapter& chapter, bool saveOffer);

    // A timed loop of frames frames that continues at next.
    void StartTimedLoop(int frames, int next);
    // Makes the king (sequence 0 silent, 1 talking).
    void MakeKing(int sequence);
    // Adds a picture texture to Main at the intro's place.
    void ShowTexture(const std::shared_ptr<QXFramework::TexObject>& texture);
    void HideTexture(const std::shared_ptr<QXFramework::TexObject>& texture);
    // A picture of the high-detail intro: BG object 1 from BG entry `entry`, moved into place.
    void ShowPicture(int entry);

    int frameCount = 0;
    bool skipRequested = false;
    int taxTotal = 0;
    std::shared_ptr<QXFramework::TexObject> openingTexture1;
    std::shared_ptr<QXFramework::TexObject> openingTexture2;

    // The timed loop running: its length, where it continues, and whether it has yielded once.
    int m_loopFrames = 0;
    int m_afterLoop = 0;
    bool m_loopYielded = false;
    // The chapter line shown next.
    std::size_t m_line = 0;
};

} // namespace Event
