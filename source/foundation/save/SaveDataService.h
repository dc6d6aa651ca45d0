#pragma once

#include "foundation/text/GameTexts.h"
#include "foundation/save/SaveImage.h"
#include "foundation/core/Singleton.h"
#include "foundation/save/SlotHeader.h"
#include "foundation/records/TOTAL.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SaveData {

// Results of a request.
enum Status : int {
    StatusOk = 0,
    StatusPending = 1,
    // The body digest failed, the texts are damaged or hold bad values; for a summary, the header digest.
    StatusBadData = 2,
    // The file could not be opened, read, written, renamed or deleted, or it was empty.
    StatusTransferFailed = 3,
    // The game save was written in another language.
    StatusOtherLanguage = 4,
};

// The one object through which the game reads and writes its save files. Requests start on the game
// thread and return at once; the bytes move on the file layer's thread, and Update, once per frame,
// finishes the request on the game thread. At most one request is under way at a time: callers start
// one only when GetStatus is not StatusPending (a request over a pending one first waits for it).
//
// A game save copies the game's records when it is asked for; a worker thread then writes, packs,
// compresses and digests the copy while the game goes on, and the next Update after it has ended
// hands the image to the file layer. The request stays pending all the while.
//
// A save is written to a temporary file in the save folder, flushed, and renamed over the old file
// only when every byte is on disk, so an interrupted save leaves the old slot as it was.
class Service : public Utility::Singleton<Service> {
public:
    enum Kind : int {
        Idle = 0,
        KindSaveGame = 1,
        KindSaveTotal = 2,
        KindLoadGame = 3,
        KindSummary = 4,
        KindLoadTotal = 5
    };

    Service();
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    static Service& Instance() { return GetInstance(); }

    void SaveGame(Slot slot);
    void LoadGame(Slot slot);
    void SaveTotal(TOTAL& total);
    // total must stay alive until the request ends.
    void LoadTotal(TOTAL& total);
    // summary must stay alive until the request ends.
    void ReadSlotSummary(Slot slot, SlotSummary& summary);
    // Deletes a slot's save file; the result is the status (the request is done at once).
    void DeleteGame(Slot slot);

    int GetStatus() const;
    Kind GetKind() const { return m_kind; }
    // The reason of the last failure, for the log and the tests.
    const std::string& LastProblem() const { return m_problem; }
    // Finishes a request whose transfer is done; called once per frame.
    void Update();
    // Runs Update until no request is pending (shutdown).
    void Finish();
    // Parks the caller until the file transfer of the request under way has ended (at once when
    // none is under way); the next Update then finishes the request. For harnesses that run frames
    // unpaced: they wait for the file system instead of sleeping a guess of its time.
    void WaitForTransfer();

    bool TotalExists() const;
    bool SlotExists(Slot slot) const;
    // Last slot used in each group (normal 0-20, online 21-40, local 41-60); -1 for none.
    int LastSlot(int group) const { return m_lastSlot[group]; }

    // The save folder relative to the program folder, and a file in it.
    static std::string MakeFilePath(const std::string& name);
    static std::string MakeSlotPath(Slot slot, const std::string& name);
    // The full path of a file of the save folder.
    static std::string FullPath(const std::string& name);

    // Puts the save folder under another folder than the program folder while it lives (a test
    // process keeps its saves apart from the other test processes running beside it).
    class RootScope {
    public:
        explicit RootScope(std::string folder);
        ~RootScope();
        RootScope(const RootScope&) = delete;
        RootScope& operator=(const RootScope&) = delete;

    private:
        std::string m_previous;
    };

    // The online game image of the live game, and its application on a guest.
    std::vector<std::uint8_t> MakeGameImage();
    bool ApplyGameImage(std::vector<std::uint8_t> image);

private:
    struct Transfer;
    struct Packing;

    void RememberSlot(Slot slot);
    void StartWrite(Kind kind, const std::string& name, std::vector<std::uint8_t> image);
    void StartRead(Kind kind, const std::string& name, std::uint32_t maxBytes,
                   std::function<void(const std::uint8_t*, std::size_t)> completion);
    void Fail(Status status, std::string problem);
    // Writes the packed game save to its slot, or reports why it could not be packed.
    void FinishPacking(std::unique_ptr<Packing> packing);

    Kind m_kind = Idle;
    int m_result = StatusOk;
    std::unique_ptr<Packing> m_packing;
    std::unique_ptr<Transfer> m_transfer;
    int m_lastSlot[3] = {-1, -1, -1};
    std::string m_problem;
};

// The service operations by their game names.
inline int GetStatus() {
    return Service::Instance().GetStatus();
}
inline void Update() {
    Service::Instance().Update();
}
inline void SaveGame(Slot slot) {
    Service::Instance().SaveGame(slot);
}
inline void LoadGame(Slot slot) {
    Service::Instance().LoadGame(slot);
}
inline void SaveTotal(TOTAL& total) {
    Service::Instance().SaveTotal(total);
}
inline void LoadTotal(TOTAL& total) {
    Service::Instance().LoadTotal(total);
}
inline bool TotalExists() {
    return Service::Instance().TotalExists();
}

} // namespace SaveData
