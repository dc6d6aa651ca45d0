/*
 * Moves file bytes on one dedicated thread while other threads queue requests and wait. An opened
 * file or memory block becomes a record in a shared list, and callers hold a raw pointer to it
 * until they close it. Requests wait in the record's queue; the File Thread takes the front one,
 * moves a piece with the lock released, then requeues or ends it. Two counters, one for requests
 * queued and one for requests ended, let each side sleep without missing an event: read the
 * counter, test the state, then sleep only if the counter has not moved.
 */
#include "kernel/file/CFile.h"

#include "kernel/app/Application.h"
#include "kernel/app/ErrorReport.h"
#include "kernel/graphics/BufferSharedPtr.h"
#include "kernel/memory/GlobalHeap.h"
#include "kernel/thread/CThread.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Kernel {

CFile* g_File = nullptr;

CFileBase::CFileBase() {
    m_files.reserve(32);
}

CFileBase::~CFileBase() = default;

// Affects only names resolved later; an open file keeps the path it was opened with.
void CFileBase::SetBaseFolder(std::string_view folder) {
    ScopedLock lock(*this);
    m_baseFolder = folder;
}

void CFileBase::StopFileThread() {
    if (!m_threadRunning) return;
    m_stop = true;
    WakeFileThread();
    // Until the thread's record is gone: its last step still uses the scheduler. Each round waits a
    // tick at most, and no longer than the thread's end.
    while (m_threadRunning || CThread::ExistsThread(m_fileThreadId))
        CThread::Join(m_fileThreadId, 1);
}

void CFileBase::FileThreadMain(void* p) {
    auto* self = static_cast<CFileBase*>(p);
    while (true) {
        // Read before m_stop and before the passes, so a stop or request that arrives after this
        // line has already moved the count and the sleep below returns at once.
        const std::uint32_t seen = self->m_requests.load(std::memory_order_acquire);
        if (self->m_stop) break;
        while (self->ServePass())
            self->WakeWaiters();
        // Sleeps until a request is queued (or the stop), unless one came since `seen`.
        CThread::SleepUntilWoken(self->m_requests, seen);
    }
    // The thread clears its own flags last, because StopFileThread waits on m_threadRunning before
    // it looks for the thread's record.
    self->m_stop = false;
    self->m_threadRunning = false;
    g_Thread->ExitThread();
}

void CFileBase::WakeFileThread() {
    // The raise alone is enough when the thread is not asleep or its id is not yet stored; the
    // Wakeup only ends a sleep already begun.
    m_requests.fetch_add(1, std::memory_order_release);
    if (m_threadRunning && m_fileThreadId) CThread::Wakeup(m_fileThreadId);
}

void CFileBase::WaitForServe(std::uint32_t seen) {
    const std::uint64_t self = CThread::GetCurrentId();
    if (self == 0) {
        SleepTicks(1);
        return;
    }
    {
        // Joins the list before sleeping. A request that ends before this point wakes nobody here,
        // but it has moved m_serves past `seen`, so the sleep does not start.
        ScopedLock lock(*this);
        m_waiters.push_back(self);
    }
    CThread::SleepUntilWoken(m_serves, seen);
    ScopedLock lock(*this);
    const auto at = std::find(m_waiters.begin(), m_waiters.end(), self);
    if (at != m_waiters.end()) m_waiters.erase(at);
}

void CFileBase::WakeWaiters() {
    std::vector<std::uint64_t> waiters;
    {
        ScopedLock lock(*this);
        // A pass that only moved pieces ended nothing, so the waiters are left asleep.
        if (!m_ended) return;
        m_ended = false;
        m_serves.fetch_add(1, std::memory_order_release);
        waiters = m_waiters;
    }
    // Works on a copy with the lock released, since a woken thread takes this lock to remove
    // itself from m_waiters.
    for (const std::uint64_t id : waiters)
        CThread::Wakeup(id);
}

// Goes through levels 0 to 7, lowest number first, and gives each file whose front request has
// that level one step. A request with a priority above 7 would never match. A 20000-byte disk read
// with 8192-byte chunks on a fresh file takes four steps: the first visit, then 8192, 8192 and
// 3616 bytes, so requests of other files get turns in between.
bool CFileBase::ServePass() {
    bool moved = false;
    for (std::uint32_t level = 0; level < 8; ++level) {
        Lock();
        // The list may change whenever the lock is released, so the pass walks a snapshot of
        // pointers.
        std::vector<File*> files;
        files.reserve(m_files.size());
        for (auto& f : m_files)
            files.push_back(f.get());
        Unlock();
        for (File* file : files) {
            Lock();
            // A file in the snapshot may have been closed since, so its pointer is only compared
            // until it is found in the list again.
            const bool present =
                std::any_of(m_files.begin(), m_files.end(), [&](auto& f) { return f.get() == file; });
            if (!present || file->requests.empty() || file->error ||
                file->requests.front().priority != level) {
                Unlock();
                continue;
            }
            // Works on a copy and leaves the original at the front of the queue. The queue
            // therefore stays non-empty during the transfer, which keeps CloseFile from destroying
            // the record. Other threads only append, so the later pop_front removes this same
            // request.
            Transfer request = file->requests.front();
            const bool first = file->firstVisit;
            Unlock();

            bool ok = true;
            // The first visit moves no data: the request goes back to the queue with its remaining
            // count unchanged.
            if (first) {
                OnFirstVisit(file);
                file->firstVisit = false;
            } else if (file->write) {
                ok = _Write(file, request);
            } else if (!file->memory || file->diskEvenForMemory) {
                ok = _Read(file, request);
            } else {
                // Memory files move all remaining bytes in one step.
                const std::uint32_t n = request.remaining;
                if (n) std::memcpy(request.cursor, file->memory + request.offset, n);
                request.offset += n;
                request.cursor += n;
                request.remaining = 0;
                request.done += n;
            }

            Lock();
            file->requests.pop_front();
            if (!ok) file->error = true;
            if (file->error) m_ended = true;
            if (!file->error) {
                if (request.remaining > 0) {
                    // Goes to the back, so several requests on one file take turns piece by piece.
                    file->requests.push_back(request);
                } else {
                    m_ended = true;
                    // Written under the same lock as the pop, so a waiter that finds the queue
                    // empty also finds its result. A failed request leaves the result untouched.
                    if (request.result) *request.result = request.done;
                    file->position = request.offset;
                    if (!file->write) m_bytesRead += request.done;
                    // Runs with the lock held on the File Thread, so a completion must not wait
                    // for another request: the thread that would serve it is this one.
                    if (request.completion)
                        request.completion(file, request.buffer, request.done, request.tag);
                }
            }
            moved = true;
            Unlock();
        }
    }
    return moved;
}

// The bytes are not copied; the buffer must stay valid until the completion runs.
void CFileBase::PostRequest(File* file, const void* buffer, std::uint32_t length, void* tag,
                            Completion completion) {
    Transfer t;
    t.cursor = static_cast<std::uint8_t*>(const_cast<void*>(buffer));
    t.buffer = const_cast<void*>(buffer);
    t.remaining = length;
    t.tag = tag;
    t.completion = completion;
    t.priority = CThread::GetCurrentThreadPriority();
    {
        ScopedLock lock(*this);
        // Offset plus remaining is the end of a request however far it has got. With position 0
        // and a 100-byte write queued, a new 50-byte write starts at 100.
        t.offset = file->position;
        // Requests queued behind others append where the previous one will end.
        for (const Transfer& q : file->requests)
            t.offset = std::max(t.offset, q.offset + q.remaining);
        file->requests.push_back(t);
    }
    WakeFileThread();
}

CFile::CFile() {
    // Set before the thread exists, so the thread's own clearing of the flag at its end cannot be
    // overwritten.
    m_threadRunning = true;
    // The cast matters: FileThreadMain turns the void pointer straight back into a CFileBase
    // pointer.
    CreateKernelThread(&m_fileThreadId, &CFileBase::FileThreadMain, static_cast<CFileBase*>(this), 7, 0x4000,
                       "File Thread");
}

CFile::~CFile() {
    // Must happen here and not in the base destructor, because the thread calls _Read and _Write,
    // which are pure virtual once the CFile part is gone.
    StopFileThread();
    m_files.clear();
}

std::kstring CFile::GetFullPath(std::string_view name) {
    std::kstring path;
    const std::kstring& program = GetProgramFolder();
    // An empty program folder is excluded because it would count as a prefix of every name. The
    // prefix is compared before back slashes are replaced.
    const bool full = name.find(':') != std::string_view::npos ||
                      (!program.empty() && name.substr(0, program.size()) == std::string_view(program));
    if (full) {
        path = name;
    } else {
        // The parts are joined without separators, so the folders must bring their own: "/game/",
        // "data/" and "a\b.bin" give "/game/data/a/b.bin".
        path = GetProgramFolder();
        Lock();
        path += m_baseFolder;
        Unlock();
        path += name;
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool CFile::Exists(std::string_view name) {
    m_lookups.fetch_add(1, std::memory_order_relaxed);
    return Platform::PathExists(GetFullPath(name).str());
}

CFile::File* CFile::Request(std::shared_ptr<void> bytes, std::uint32_t size) {
    auto f = std::make_unique<File>();
    f->memory = static_cast<const std::uint8_t*>(bytes.get());
    f->memoryOwner = std::move(bytes);
    f->size = size;
    f->chunk = 65536;
    File* raw = f.get();
    ScopedLock lock(*this);
    m_files.push_back(std::move(f));
    return raw;
}

// The list owns the record; the returned pointer is valid until CloseFile. A file opened for
// writing starts with size 0, which _Write raises.
CFile::File* CFile::TryOpenFile(std::string_view name, bool write) {
    m_lookups.fetch_add(1, std::memory_order_relaxed);
    auto f = std::make_unique<File>();
    f->path = GetFullPath(name);
    if (!f->handle.Open(f->path.str(), write)) return nullptr;
    if (!write) {
        const std::int64_t size = f->handle.Size();
        if (size < 0) return nullptr;
        // Files are addressed with 32-bit offsets; larger ones are read up to that limit.
        f->size = static_cast<std::uint32_t>(std::min<std::int64_t>(size, 0xFFFFFFFF));
    }
    f->write = write;
    f->chunk = 8192;
    File* raw = f.get();
    ScopedLock lock(*this);
    m_files.push_back(std::move(f));
    return raw;
}

CFile::File* CFile::OpenFile(std::string_view name, bool write) {
    File* f = TryOpenFile(name, write);
    if (!f) KERNEL_FATAL("CreateFile() error.  %s\n", GetFullPath(name).c_str());
    return f;
}

// Waits for all requests of the file. A file in error counts as idle, because its remaining
// requests are never served.
void CFile::WaitIdle(File* file) {
    for (;;) {
        const std::uint32_t seen = ServeCount();
        Lock();
        const bool idle = file->requests.empty() || file->error;
        Unlock();
        if (idle) return;
        WaitForServe(seen);
    }
}

void CFile::CloseFile(File* file) {
    if (!file) return;
    // The File Thread uses the record without the lock during a transfer, so it may be erased only
    // after the queue has drained.
    WaitIdle(file);
    ScopedLock lock(*this);
    auto it = std::find_if(m_files.begin(), m_files.end(), [&](auto& f) { return f.get() == file; });
    if (it != m_files.end()) m_files.erase(it);
}

void CFile::Queue(File* file, void* buffer, std::uint32_t length, std::int64_t offset, Completion completion,
                  void* tag, std::uint32_t* result, bool cut) {
    Transfer t;
    t.cursor = static_cast<std::uint8_t*>(buffer);
    t.buffer = buffer;
    t.tag = tag;
    t.completion = completion;
    t.result = result;
    t.priority = CThread::GetCurrentThreadPriority();
    {
        ScopedLock lock(*this);
        // A negative offset means the current position, which moves only when a request ends. Two
        // reads queued together with -1 therefore start at the same place.
        const std::uint32_t at = offset < 0 ? file->position : static_cast<std::uint32_t>(offset);
        t.offset = at;
        // A read is cut to the end of the file; one that starts past the end reads nothing.
        if (cut) length = at >= file->size ? 0 : std::min(length, file->size - at);
        t.remaining = length;
        file->requests.push_back(t);
    }
    WakeFileThread();
}

std::uint32_t CFile::ReadSync(File* file, void* buffer, std::uint32_t length, std::int64_t offset) {
    std::uint32_t result = 0;
    // The result lives on this stack frame, which is why the call may not return before the file
    // is idle. It stays 0 if the request fails.
    Queue(file, buffer, length, offset, nullptr, nullptr, &result, true);
    WaitIdle(file);
    return result;
}

void CFile::ReadAsync(File* file, void* buffer, std::uint32_t length, std::int64_t offset,
                      Completion completion, void* tag) {
    Queue(file, buffer, length, offset, completion, tag, nullptr, true);
}

bool CFile::IsRequestDone(File* file, void* tag) {
    ScopedLock lock(*this);
    if (file->requests.empty() || file->error) return true;
    // A null tag asks about the whole file, so any queued request means not done.
    if (!tag) return false;
    return std::none_of(file->requests.begin(), file->requests.end(),
                        [&](const Transfer& t) { return t.tag == tag; });
}

void CFile::WaitRequest(File* file, void* tag) {
    for (;;) {
        const std::uint32_t seen = ServeCount();
        if (IsRequestDone(file, tag)) return;
        WaitForServe(seen);
    }
}

bool CFile::ReadAll(File* file, void** outBuffer, std::uint32_t* outBytes, std::int64_t offset) {
    const std::uint32_t size = GetSize(file);
    // An empty file still gets one byte, so null means only that the allocation failed.
    void* buffer = QX::HeapAllocAligned(128, size ? size : 1);
    if (!buffer) {
        *outBuffer = nullptr;
        *outBytes = 0;
        return false;
    }
    // The buffer is handed out even when the read falls short, so the caller must free it on false
    // too.
    const std::uint32_t read = ReadSync(file, buffer, size, offset);
    *outBuffer = buffer;
    *outBytes = read;
    return read == size && !HasError(file);
}

bool CFile::ReadWholeFile(std::string_view name, void** outBuffer, std::uint32_t* outBytes,
                          std::int64_t offset) {
    File* f = OpenFile(name, false);
    const bool ok = ReadAll(f, outBuffer, outBytes, offset);
    CloseFile(f);
    return ok;
}

std::uint32_t CFile::GetSize(File* file) {
    ScopedLock lock(*this);
    return file->size;
}

bool CFile::HasError(File* file) {
    ScopedLock lock(*this);
    return file->error;
}

bool CFile::DeleteFileA(std::string_view name) {
    const std::kstring path = GetFullPath(name);
    if (Platform::RemoveFile(path.str())) return true;
    std::fprintf(stderr, "DeleteFile() error.  %s: %s\n", path.c_str(), Platform::LastErrorText().c_str());
    return false;
}

bool CFile::_Read(File* file, Transfer& t) {
    const std::uint32_t n = std::min(t.remaining, file->chunk);
    const std::int64_t got = file->handle.ReadAt(t.cursor, n, t.offset);
    // Queue has cut reads to the file size, so for them fewer bytes than asked is a failure and
    // not a normal end of file.
    if (got != static_cast<std::int64_t>(n)) {
        // A failed or short read marks the file in error first, so that waiters stop waiting.
        Lock();
        file->error = true;
        t.done = 0;
        Unlock();
        KERNEL_FATAL("ReadFile() error.\n");
    }
    t.offset += n;
    t.remaining -= n;
    t.cursor += n;
    t.done += n;
    return true;
}

bool CFile::_Write(File* file, Transfer& t) {
    const std::uint32_t n = std::min(t.remaining, file->chunk);
    const std::int64_t put = file->handle.WriteAt(t.cursor, n, t.offset);
    if (put != static_cast<std::int64_t>(n)) {
        // A full disk must not end the game: the file is marked in error and its writer sees it.
        std::fprintf(stderr, "WriteFile() error.  %s: %s\n", file->path.c_str(),
                     Platform::LastErrorText().c_str());
        t.done = 0;
        return false;
    }
    t.offset += n;
    t.remaining -= n;
    t.cursor += n;
    t.done += n;
    Lock();
    // Grows only when the write passes the old end: 4096 bytes at 8192 give 12288, while rewriting
    // earlier bytes changes nothing.
    file->size = std::max(file->size, t.offset);
    Unlock();
    return true;
}

bool ReadWholeFile(std::string_view name, void** outBuffer, std::uint32_t* outBytes, std::int64_t offset) {
    return g_File->ReadWholeFile(name, outBuffer, outBytes, offset);
}

std::pair<std::shared_ptr<void>, std::uint32_t> LoadFile(std::string_view name) {
    CFile::File* f = g_File->OpenFile(name, false);
    void* buffer = nullptr;
    std::uint32_t bytes = 0;
    // Offset -1 is the position, which is 0 in a file just opened.
    const bool ok = g_File->ReadAll(f, &buffer, &bytes, -1);
    g_File->CloseFile(f);
    if (!ok) {
        QX::HeapFree(buffer);
        return {{}, 0};
    }
    return {MakeBufferSharedPtr(buffer, true), bytes};
}

} // namespace Kernel
