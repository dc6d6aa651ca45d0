// Kernel::CFile: all file input and output of data and save files. Callers open a file, queue
// transfer requests on it, and wait for them, poll them or get a completion call. A queued request
// wakes the File Thread, and a finished one wakes the scheduler threads that wait; both sleep until
// then. The "File Thread" serves the requests of all open files in pieces, by the
// scheduler priority of the thread that queued them, so that a large background load never holds
// up a small urgent read for long. A file may also be a block of memory read the same way.
#pragma once

#include "kernel/memory/kstring.h"
#include "kernel/platform/OsFile.h"
#include "kernel/thread/CSemaphoreSuper.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace Kernel {

class CFileBase : public CSemaphoreSuper {
public:
    struct File;
    using Completion = void (*)(File* file, void* buffer, std::uint32_t bytes, void* tag);

    struct Transfer {
        std::uint8_t* cursor = nullptr;
        std::uint32_t offset = 0;
        std::uint32_t remaining = 0;
        std::uint32_t done = 0;
        std::uint32_t* result = nullptr;
        Completion completion = nullptr;
        void* tag = nullptr;
        void* buffer = nullptr;
        std::uint32_t priority = 0;
    };

    struct File {
        std::kstring path;
        Platform::OsFile handle;
        const std::uint8_t* memory = nullptr;
        std::shared_ptr<void> memoryOwner;
        std::uint32_t size = 0;
        std::uint32_t position = 0;
        bool write = false;
        bool error = false;
        std::uint32_t chunk = 8192;
        std::deque<Transfer> requests;
        bool firstVisit = true;
        bool diskEvenForMemory = false;
    };

    CFileBase();
    ~CFileBase() override;

    void SetBaseFolder(std::string_view folder);
    const std::kstring& BaseFolder() const { return m_baseFolder; }

    // Queues a write at the file's position for the full length; completion(file, buffer, bytes,
    // tag) runs on the File Thread when it is done.
    void PostRequest(File* file, const void* buffer, std::uint32_t length, void* tag, Completion completion);

    std::uint32_t BytesRead() const { return m_bytesRead; }

protected:
    static void FileThreadMain(void* self);
    // One pass over all files by priority level; true when anything moved.
    bool ServePass();
    virtual bool _Read(File* file, Transfer& request) = 0;
    virtual bool _Write(File* file, Transfer& request) = 0;
    virtual void OnFirstVisit(File*) {}
    void StopFileThread();
    // Wakes the File Thread for a request just queued (the caller does not hold this lock).
    void WakeFileThread();
    // The count of request ends; read it before looking whether requests are done, and pass it to
    // WaitForServe.
    std::uint32_t ServeCount() const { return m_serves.load(std::memory_order_acquire); }
    // Waits until a request ends (at once when one has ended since `seen`); the caller has found
    // the requests not done. A scheduler thread is noted among the waiters that the File Thread
    // wakes; a thread without a record waits a tick.
    void WaitForServe(std::uint32_t seen);
    // Wakes the noted waiters once a request has ended or failed.
    void WakeWaiters();

    std::kstring m_baseFolder;
    std::uint64_t m_fileThreadId = 0;
    std::vector<std::unique_ptr<File>> m_files;
    std::uint32_t m_bytesRead = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_threadRunning{false};
    // The scheduler ids of the threads waiting for a request to end, and whether one has ended
    // since the waiters were last woken (both under this lock).
    std::vector<std::uint64_t> m_waiters;
    bool m_ended = false;
    // Counts of queued requests (which wake the File Thread) and of request ends (which wake the
    // waiters). Each is raised before the Wakeup it goes with (see CThread::SleepUntilWoken); the
    // raise is a release and the reads acquire, so what was queued or served before a count moved
    // is seen by the thread that reads the new count.
    std::atomic<std::uint32_t> m_requests{0};
    std::atomic<std::uint32_t> m_serves{0};
};

class CFile : public CFileBase {
public:
    // Starts the "File Thread" (priority 7) on the scheduler.
    CFile();
    ~CFile() override;

    // A name that contains a colon, or that already begins with the program folder (a full path),
    // is used unchanged; otherwise the program folder, the base folder and the name. Back slashes
    // become slashes.
    virtual std::kstring GetFullPath(std::string_view name);
    virtual bool Exists(std::string_view name);
    // A memory file over the bytes (kept alive by the record).
    virtual File* Request(std::shared_ptr<void> bytes, std::uint32_t size);
    // Opens a file for reading or (always as a new, empty file) for writing. A file that cannot be
    // opened is a fatal error: callers test Exists first where a file may be absent.
    virtual File* OpenFile(std::string_view name, bool write);
    // The same, but a failure is reported as null (the save files handle it as a status).
    File* TryOpenFile(std::string_view name, bool write);
    virtual void CloseFile(File* file);

    std::uint32_t ReadSync(File* file, void* buffer, std::uint32_t length, std::int64_t offset);
    void ReadAsync(File* file, void* buffer, std::uint32_t length, std::int64_t offset, Completion completion,
                   void* tag);
    bool IsRequestDone(File* file, void* tag);
    void WaitRequest(File* file, void* tag);
    // Reads all bytes from offset into a new global-heap buffer aligned to 128 bytes; true when all
    // size bytes were read. The caller frees the buffer with QX::HeapFree.
    bool ReadAll(File* file, void** outBuffer, std::uint32_t* outBytes, std::int64_t offset);
    bool ReadWholeFile(std::string_view name, void** outBuffer, std::uint32_t* outBytes, std::int64_t offset);
    std::uint32_t GetSize(File* file);
    bool HasError(File* file);
    // Deletes the file; false (with a report on standard error) when it cannot be deleted.
    bool DeleteFileA(std::string_view name);
    // The times a file was looked up on disk (an existence check or an open) since the start: what
    // tests count to see that a store answers from memory.
    std::uint64_t Lookups() const { return m_lookups.load(std::memory_order_relaxed); }

protected:
    bool _Read(File* file, Transfer& request) override;
    bool _Write(File* file, Transfer& request) override;

private:
    void Queue(File* file, void* buffer, std::uint32_t length, std::int64_t offset, Completion completion,
               void* tag, std::uint32_t* result, bool cut);
    void WaitIdle(File* file);

    std::atomic<std::uint64_t> m_lookups{0};
};

// The file layer of the kernel start; null before and after.
extern CFile* g_File;

bool ReadWholeFile(std::string_view name, void** outBuffer, std::uint32_t* outBytes, std::int64_t offset);
// Reads a whole file into a shared buffer; {empty, 0} when the read was short.
std::pair<std::shared_ptr<void>, std::uint32_t> LoadFile(std::string_view name);

} // namespace Kernel
