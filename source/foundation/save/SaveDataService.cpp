#include "foundation/save/SaveDataService.h"

#include "foundation/records/Est.h"
#include "foundation/records/GameState.h"
#include "foundation/records/Pev.h"
#include "foundation/records/WorldRecord.h"
#include "foundation/save/GameRecordsCopy.h"
#include "foundation/text/GameText.h"
#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/platform/OsFile.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/thread/Thread.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace SaveData {

namespace SaveDataServiceLocal {

constexpr const char* kSaveFolder = "GameData/Windows/Save";
constexpr const char* kTempSuffix = ".tmp";
// A save body is some tens of kilobytes; a larger file is not one of ours and is not read.
constexpr std::int64_t kMaxSaveFileBytes = 64 << 20;

} // namespace SaveDataServiceLocal

// One transfer under way: through the kernel file layer when it runs, otherwise carried out at once
// with the platform file calls (tools and tests without the scheduler).
struct Service::Transfer {
    bool write = false;
    std::string name;                // relative to the program folder
    std::string tempName;            // writes: the file written before the rename
    std::vector<std::uint8_t> bytes; // kept alive until the request ends
    Kernel::CFile::File* file = nullptr;
    std::atomic<std::uint32_t> moved{0};
    bool failed = false;
    std::function<void(const std::uint8_t*, std::size_t)> completion;

    static void Done(Kernel::CFileBase::File*, void*, std::uint32_t bytesMoved, void* tag) {
        static_cast<Transfer*>(tag)->moved = bytesMoved;
    }
};

// A game save being packed: the copy of the records and the header taken when the save was asked
// for, and the scrambled file image made from them on the worker thread.
struct Service::Packing {
    std::string name; // the slot's file, relative to the program folder
    std::string key;  // the slot's scramble key
    std::unique_ptr<GameRecordsCopy> records;
    SlotHeader header;
    std::vector<std::uint8_t> image; // empty when the texts could not be compressed
    // Set (release) once the image is complete; the game thread reads the image only after it.
    std::atomic<bool> packed{false};
    // Last: a record that goes while its thread runs waits for the thread, before the rest goes.
    std::shared_ptr<Utility::Thread> thread;

    void Pack() {
        image = PackImage(records->Texts(), header);
        if (!image.empty())
            Scramble(image.data() + SlotHeader::kSize, image.data() + SlotHeader::kSize,
                     image.size() - SlotHeader::kSize, key);
        // Written, the copy holds thousands of registered elements: they go here, not on the game
        // thread.
        records.reset();
        packed.store(true, std::memory_order_release);
    }
};

Service::Service() = default;

Service::~Service() {
    Finish();
}

std::string Service::MakeFilePath(const std::string& name) {
    return std::string(SaveDataServiceLocal::kSaveFolder) + "/" + name;
}

std::string Service::MakeSlotPath(Slot slot, const std::string& name) {
    return MakeFilePath(SlotName(slot) + "_" + name);
}

namespace SaveDataServiceLocal {
// The folder the save folder is under, when a RootScope names one.
std::string& RootOverride() {
    static std::string root;
    return root;
}
} // namespace SaveDataServiceLocal

// Save files live under the program folder itself, not under the data folder of the file layer.
std::string Service::FullPath(const std::string& name) {
    const std::string& root = SaveDataServiceLocal::RootOverride();
    return (root.empty() ? Kernel::GetProgramFolder().str() : root) + name;
}

Service::RootScope::RootScope(std::string folder)
    : m_previous(std::exchange(SaveDataServiceLocal::RootOverride(), std::move(folder))) {}

Service::RootScope::~RootScope() {
    SaveDataServiceLocal::RootOverride() = std::move(m_previous);
}

int Service::GetStatus() const {
    return m_packing || m_transfer ? int(StatusPending) : m_result;
}

bool Service::TotalExists() const {
    return Kernel::Platform::PathExists(FullPath(MakeFilePath(std::string(kTotalFileName))));
}

bool Service::SlotExists(Slot slot) const {
    return Kernel::Platform::PathExists(FullPath(MakeSlotPath(slot, "GameData")));
}

void Service::RememberSlot(Slot slot) {
    if (slot < 21)
        m_lastSlot[0] = slot;
    else if (slot < 41)
        m_lastSlot[1] = slot;
    else
        m_lastSlot[2] = slot;
}

void Service::Fail(Status status, std::string problem) {
    m_result = status;
    m_problem = std::move(problem);
    std::fprintf(stderr, "Save data: %s\n", m_problem.c_str());
}

void Service::StartWrite(Kind kind, const std::string& name, std::vector<std::uint8_t> image) {
    // A request over a pending one would free the buffer the file thread is using: finish it first.
    Finish();
    m_kind = kind;
    m_problem.clear();
    auto transfer = std::make_unique<Transfer>();
    transfer->write = true;
    transfer->name = name;
    transfer->tempName = name + SaveDataServiceLocal::kTempSuffix;
    transfer->bytes = std::move(image);
    const std::string folder = FullPath(SaveDataServiceLocal::kSaveFolder);
    if (!Kernel::Platform::MakeFolders(folder)) {
        m_kind = Idle;
        return Fail(StatusTransferFailed,
                    "cannot create " + folder + ": " + Kernel::Platform::LastErrorText());
    }
    const auto size = std::uint32_t(transfer->bytes.size());
    if (Kernel::g_File) {
        transfer->file = Kernel::g_File->TryOpenFile(FullPath(transfer->tempName), true);
        if (!transfer->file) {
            m_kind = Idle;
            return Fail(StatusTransferFailed, "cannot open " + FullPath(transfer->tempName) + " for writing");
        }
        Kernel::g_File->PostRequest(transfer->file, transfer->bytes.data(), size, transfer.get(),
                                    &Transfer::Done);
    } else {
        Kernel::Platform::OsFile file;
        const bool ok = file.Open(FullPath(transfer->tempName), true) &&
                        file.WriteAt(transfer->bytes.data(), size, 0) == std::int64_t(size) && file.Flush();
        transfer->moved = ok ? size : 0;
        transfer->failed = !ok;
    }
    m_result = StatusPending;
    m_transfer = std::move(transfer);
}

void Service::StartRead(Kind kind, const std::string& name, std::uint32_t maxBytes,
                        std::function<void(const std::uint8_t*, std::size_t)> completion) {
    Finish();
    m_kind = kind;
    m_problem.clear();
    auto transfer = std::make_unique<Transfer>();
    transfer->name = name;
    transfer->completion = std::move(completion);
    const std::string path = FullPath(name);
    if (Kernel::g_File) {
        transfer->file = Kernel::g_File->TryOpenFile(FullPath(name), false);
        if (!transfer->file) {
            m_kind = Idle;
            return Fail(StatusTransferFailed, "cannot open " + path);
        }
        const std::uint32_t fileSize = Kernel::g_File->GetSize(transfer->file);
        if (fileSize > SaveDataServiceLocal::kMaxSaveFileBytes &&
            maxBytes > SaveDataServiceLocal::kMaxSaveFileBytes) {
            Kernel::g_File->CloseFile(transfer->file);
            m_kind = Idle;
            return Fail(StatusBadData,
                        path + ": " + std::to_string(fileSize) + " bytes, too large for a save");
        }
        const std::uint32_t size = std::min(fileSize, maxBytes);
        transfer->bytes.resize(size);
        Kernel::g_File->ReadAsync(transfer->file, transfer->bytes.data(), size, 0, &Transfer::Done,
                                  transfer.get());
    } else {
        Kernel::Platform::OsFile file;
        if (!file.Open(path, false)) {
            m_kind = Idle;
            return Fail(StatusTransferFailed, "cannot open " + path);
        }
        const std::int64_t fileSize = file.Size();
        if (fileSize > SaveDataServiceLocal::kMaxSaveFileBytes &&
            maxBytes > SaveDataServiceLocal::kMaxSaveFileBytes) {
            m_kind = Idle;
            return Fail(StatusBadData,
                        path + ": " + std::to_string(fileSize) + " bytes, too large for a save");
        }
        const auto size = std::uint32_t(std::clamp<std::int64_t>(fileSize, 0, maxBytes));
        transfer->bytes.resize(size);
        const std::int64_t got = size ? file.ReadAt(transfer->bytes.data(), size, 0) : 0;
        transfer->failed = fileSize < 0 || got != std::int64_t(size);
        transfer->moved = transfer->failed ? 0 : size;
    }
    m_result = StatusPending;
    m_transfer = std::move(transfer);
}

void Service::WaitForTransfer() {
    if (m_transfer && m_transfer->file) Kernel::g_File->WaitRequest(m_transfer->file, m_transfer.get());
}

void Service::Update() {
    if (m_packing) {
        // Polled as the loaders are: the game goes on while the worker packs (where nothing paces
        // the frames, the worker is waited for instead).
        if (m_packing->thread && m_packing->thread->Pending()) return;
        return FinishPacking(std::move(m_packing));
    }
    if (!m_transfer) return;
    Transfer& t = *m_transfer;
    bool failed = t.failed;
    if (t.file) {
        // Where nothing paces the frames (the null devices, or frames run unpaced), the file request
        // is waited for, as the loaders are, so that a save or a load takes the same frames however
        // busy the file system is; elsewhere the game goes on while it runs.
        if (Kernel::GetDevices() == Kernel::Devices::Null || Kernel::IsManualPacing()) WaitForTransfer();
        if (!Kernel::g_File->IsRequestDone(t.file, &t)) return;
        failed = failed || Kernel::g_File->HasError(t.file);
        if (t.write && !failed) failed = !t.file->handle.Flush();
        Kernel::g_File->CloseFile(t.file);
        t.file = nullptr;
    }
    const std::uint32_t moved = t.moved;
    std::unique_ptr<Transfer> done = std::move(m_transfer);
    m_kind = Idle;
    if (failed || moved == 0 || moved != t.bytes.size()) {
        if (t.write) Kernel::Platform::RemoveFile(FullPath(t.tempName));
        return Fail(StatusTransferFailed, (moved == 0 && !failed ? "no bytes moved: " : "transfer failed: ") +
                                              FullPath(t.write ? t.tempName : t.name));
    }
    if (t.write) {
        // Only a complete, flushed file replaces the old one.
        if (!Kernel::Platform::RenameFile(FullPath(t.tempName), FullPath(t.name)))
            return Fail(StatusTransferFailed,
                        "cannot replace " + FullPath(t.name) + ": " + Kernel::Platform::LastErrorText());
        m_result = StatusOk;
        return;
    }
    m_result = StatusOk;
    t.completion(t.bytes.data(), moved);
}

void Service::Finish() {
    while (m_packing || m_transfer) {
        // The packing worker is joined (it has no file to wait for), and then the transfer.
        if (m_packing && m_packing->thread) m_packing->thread->Join();
        Update();
        WaitForTransfer();
    }
}

void Service::FinishPacking(std::unique_ptr<Packing> packing) {
    // The worker has ended (or never ran); its record waits for the last step of its thread.
    const std::string name = std::move(packing->name);
    const bool packed = packing->packed.load(std::memory_order_acquire);
    std::vector<std::uint8_t> image = std::move(packing->image);
    packing.reset();
    if (!packed || image.empty()) {
        m_kind = Idle;
        return Fail(StatusTransferFailed,
                    (packed ? "cannot pack the game image for " : "the game image was never packed for ") +
                        FullPath(name));
    }
    StartWrite(KindSaveGame, name, std::move(image));
}

void Service::SaveGame(Slot slot) {
    // A save over a pending request waits for it: it may write or read this very slot.
    Finish();
    RememberSlot(slot);
    m_kind = KindSaveGame;
    m_problem.clear();
    // Made on first use as always: the options take the machine settings then.
    GameWork::PevInstance();
    GameWork::EstInstance();
    auto packing = std::make_unique<Packing>();
    packing->name = MakeSlotPath(slot, "GameData");
    packing->key = SlotName(slot);
    packing->records = std::make_unique<GameRecordsCopy>(GameWork::CurrentState());
    MakeHeader(packing->header);
    m_result = StatusPending;
    if (!Kernel::g_Thread) {
        // Tools and tests without the scheduler pack at once.
        packing->Pack();
        return FinishPacking(std::move(packing));
    }
    Packing& work = *packing;
    packing->thread = Utility::Thread::Create([&work] { work.Pack(); });
    m_packing = std::move(packing);
    m_packing->thread->Start("Pack Save", Kernel::CThread::GetCurrentThreadPriority() + 1);
}

void Service::SaveTotal(TOTAL& total) {
    std::vector<std::uint8_t> image = PackImage(BuildTotalTexts(total), false);
    if (image.empty()) return Fail(StatusTransferFailed, "cannot pack the totals");
    Scramble(image.data(), image.data(), image.size(), kTotalFileName);
    StartWrite(KindSaveTotal, MakeFilePath(std::string(kTotalFileName)), std::move(image));
}

void Service::LoadGame(Slot slot) {
    RememberSlot(slot);
    const std::string key = SlotName(slot);
    const std::string path = MakeSlotPath(slot, "GameData");
    StartRead(KindLoadGame, path, 0xFFFFFFFFu,
              [this, key, path](const std::uint8_t* bytes, std::size_t size) {
                  if (size < SlotHeader::kSize + 16)
                      return Fail(StatusBadData, FullPath(path) + ": too short for a game save");
                  if (HeaderDigestHolds(bytes)) {
                      SlotSummary summary;
                      ReadHeader(bytes, summary);
                      if (summary.version != 0 && int(summary.version & 0xF) != ::CurrentLanguage)
                          return Fail(StatusOtherLanguage, FullPath(path) + ": written in another language");
                  }
                  std::vector<std::uint8_t> image(bytes, bytes + size);
                  Scramble(image.data() + SlotHeader::kSize, image.data() + SlotHeader::kSize,
                           size - SlotHeader::kSize, key);
                  TextList texts;
                  std::string problem;
                  if (!UnpackImage(image.data(), image.size(), true, texts, &problem))
                      return Fail(StatusBadData, FullPath(path) + ": " + problem);
                  if (!ApplyGameTexts(texts, GameTextSource::File, &problem))
                      return Fail(StatusBadData, FullPath(path) + ": " + problem);
              });
}

void Service::LoadTotal(TOTAL& total) {
    const std::string path = MakeFilePath(std::string(kTotalFileName));
    StartRead(KindLoadTotal, path, 0xFFFFFFFFu,
              [this, &total, path](const std::uint8_t* bytes, std::size_t size) {
                  std::vector<std::uint8_t> image(bytes, bytes + size);
                  Scramble(image.data(), image.data(), size, kTotalFileName);
                  TextList texts;
                  std::string problem;
                  if (!UnpackImage(image.data(), image.size(), false, texts, &problem))
                      return Fail(StatusBadData, FullPath(path) + ": " + problem);
                  if (!ApplyTotalTexts(texts, total))
                      return Fail(StatusBadData, FullPath(path) + ": totals text is damaged");
              });
}

void Service::ReadSlotSummary(Slot slot, SlotSummary& summary) {
    const std::string path = MakeSlotPath(slot, "GameData");
    StartRead(KindSummary, path, SlotHeader::kSize,
              [this, &summary, path](const std::uint8_t* bytes, std::size_t size) {
                  if (size < SlotHeader::kSize || !HeaderDigestHolds(bytes))
                      return Fail(StatusBadData, FullPath(path) + ": slot header is damaged");
                  ReadHeader(bytes, summary);
              });
}

void Service::DeleteGame(Slot slot) {
    Finish();
    const std::string path = MakeSlotPath(slot, "GameData");
    const bool ok = Kernel::g_File ? Kernel::g_File->DeleteFileA(FullPath(path))
                                   : Kernel::Platform::RemoveFile(FullPath(path));
    if (!ok) return Fail(StatusTransferFailed, "cannot delete " + FullPath(path));
    m_result = StatusOk;
}

std::vector<std::uint8_t> Service::MakeGameImage() {
    GameWork::WorldRecord& world = GameWork::World();
    world.freeWork[GameWork::WorldRecord::kFreeFlagNow] =
        world.freeWork[GameWork::WorldRecord::kFreeFlagNext];
    std::vector<std::uint8_t> image = PackImage(BuildGameTexts(), false);
    Scramble(image.data(), image.data(), image.size(), kOnlineImageKey);
    return image;
}

bool Service::ApplyGameImage(std::vector<std::uint8_t> image) {
    Scramble(image.data(), image.data(), image.size(), kOnlineImageKey);
    TextList texts;
    std::string problem;
    if (!UnpackImage(image.data(), image.size(), false, texts, &problem)) {
        Fail(StatusBadData, "online game image: " + problem);
        return false;
    }
    if (!ApplyGameTexts(texts, GameTextSource::Image, &problem)) {
        Fail(StatusBadData, "online game image: " + problem);
        return false;
    }
    return true;
}

} // namespace SaveData
