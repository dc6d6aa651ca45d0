/*
 * Checks the file system's path rules, shortened reads, queued writes, request priorities and
 * in-memory files, using real files in a temporary folder. Every test starts its own scheduler,
 * makes the temporary folder the program folder and works on a fresh CFile held in the global
 * g_File. File contents come from a reproducible pattern, so results are compared without stored
 * samples. Queued requests report through callbacks, so the tests that use them wait on the file
 * before checking what arrived.
 */
#include "SchedulerFixture.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/memory/GlobalHeap.h"
#include "support/TempDir.h"

#include <cstring>
#include <fstream>
#include <mutex>
#include <vector>

namespace FileTestLocal {

using Kernel::CFile;

class FileTest : public SchedulerTest {
protected:
    void SetUp() override {
        StartScheduler();
        Kernel::SetProgramFolder(dir.Folder());
        Kernel::g_File = new CFile();
    }
    void TearDown() override {
        delete Kernel::g_File;
        Kernel::g_File = nullptr;
        SchedulerTest::TearDown();
    }
    // Writes through std::ofstream rather than CFile, so a read test does not depend on the code
    // it checks. The stream closes on return, which leaves the whole file on disk for the next
    // open.
    void WriteBytes(const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(dir.Path() / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Byte i is (i * 31 + seed) >> 3, cut to eight bits: seed 1 gives 0, 4, 7, 11. The sequence
    // repeats only after 2048 bytes, so a long block shifted by less than that does not match.
    static std::vector<std::uint8_t> Pattern(std::size_t n, int seed) {
        std::vector<std::uint8_t> v(n);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = static_cast<std::uint8_t>((i * 31 + static_cast<std::size_t>(seed)) >> 3);
        return v;
    }
    TestSupport::TempDir dir;
};

TEST_F(FileTest, FullPathRules) {
    CFile& f = *Kernel::g_File;
    f.SetBaseFolder("./GameData/app");
    EXPECT_EQ(f.GetFullPath("/Window.tex").str(), dir.Folder() + "./GameData/app/Window.tex");
    EXPECT_EQ(f.GetFullPath("C:\\data/x.bin").str(), "C:/data/x.bin");
    // A full path under the program folder (the save files) is used as it stands.
    EXPECT_EQ(f.GetFullPath(dir.Folder() + "GameData/Windows/Save/Total").str(),
              dir.Folder() + "GameData/Windows/Save/Total");
    EXPECT_EQ(f.GetFullPath("/a\\b").str(), dir.Folder() + "./GameData/app/a/b");
}

TEST_F(FileTest, ReadsAreCutToTheFileAndPastTheEndReadNothing) {
    const auto bytes = Pattern(20000, 1);
    WriteBytes("data.bin", bytes);
    CFile& f = *Kernel::g_File;
    ASSERT_TRUE(f.Exists("data.bin"));
    EXPECT_FALSE(f.Exists("missing.bin"));
    EXPECT_EQ(f.TryOpenFile("missing.bin", false), nullptr);
    CFile::File* file = f.OpenFile("data.bin", false);
    std::vector<std::uint8_t> buffer(30000);
    EXPECT_EQ(f.ReadSync(file, buffer.data(), 30000, 0), 20000u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer.begin()));
    // Only 20000 - 19950 = 50 bytes remain here, and a start past the end gives 0. Neither counts
    // as an error, so the returned count is what tells a caller of a short read.
    EXPECT_EQ(f.ReadSync(file, buffer.data(), 100, 19950), 50u);
    EXPECT_EQ(f.ReadSync(file, buffer.data(), 100, 25000), 0u);
    EXPECT_FALSE(f.HasError(file));
    f.CloseFile(file);

    auto [data, size] = Kernel::LoadFile("data.bin");
    ASSERT_EQ(size, 20000u);
    EXPECT_EQ(std::memcmp(data.get(), bytes.data(), size), 0);
}

TEST_F(FileTest, WritesAppendInQueueOrder) {
    CFile& f = *Kernel::g_File;
    CFile::File* file = f.OpenFile("out.bin", true);
    const auto a = Pattern(10000, 2), b = Pattern(3000, 3);
    // Static so that the captureless lambda can reach it; the reset matters because a static keeps
    // its count if the test runs again in the same process.
    static std::atomic<int> completions;
    completions = 0;
    auto done = [](CFile::File*, void*, std::uint32_t, void*) { ++completions; };
    f.PostRequest(file, a.data(), 10000, nullptr, done);
    f.PostRequest(file, b.data(), 3000, nullptr, done);
    f.WaitRequest(file, nullptr);
    EXPECT_EQ(completions, 2);
    // The requests carry no offset: each write lands where the one before ended, so b starts at
    // byte 10000.
    EXPECT_EQ(f.GetSize(file), 13000u);
    f.CloseFile(file);
    auto [data, size] = Kernel::LoadFile("out.bin");
    ASSERT_EQ(size, 13000u);
    EXPECT_EQ(std::memcmp(data.get(), a.data(), 10000), 0);
    EXPECT_EQ(std::memcmp(static_cast<std::uint8_t*>(data.get()) + 10000, b.data(), 3000), 0);
    EXPECT_TRUE(f.DeleteFileA("out.bin"));
    EXPECT_FALSE(f.DeleteFileA("out.bin"));
}

TEST_F(FileTest, HigherPriorityRequestsAreServedFirstInEachPass) {
    WriteBytes("low.bin", Pattern(1 << 20, 4));
    WriteBytes("high.bin", Pattern(1 << 20, 5));
    CFile& f = *Kernel::g_File;
    CFile::File* low = f.OpenFile("low.bin", false);
    CFile::File* high = f.OpenFile("high.bin", false);
    std::vector<std::uint8_t> lowBuffer(1 << 20), highBuffer(1 << 20);
    static std::mutex orderMutex;
    static std::vector<int> order;
    order.clear();
    auto done = [](CFile::File*, void*, std::uint32_t, void* tag) {
        std::lock_guard g(orderMutex);
        order.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(tag)));
    };
    // Queue both under the file system's lock, each under the priority of the thread that queues it:
    // the File Thread, woken by the first request, starts its pass at the highest priority and waits
    // for the lock there, so the pass finds both requests. (Holding only the scheduler lock does not
    // keep it back: it wakes on its own event and takes a free lock without the scheduler.)
    f.Lock();
    Kernel::g_Thread->Lock();
    Kernel::ThreadRecord* self = Kernel::g_Thread->GetCurrentThreadRecord();
    // Smaller numbers are the higher priority. The request with 5 is queued first, so plain queue
    // order would give {5, 2} instead of the expected {2, 5}.
    self->priority = 5;
    f.ReadAsync(low, lowBuffer.data(), 1 << 20, 0, done, reinterpret_cast<void*>(5));
    self->priority = 2;
    f.ReadAsync(high, highBuffer.data(), 1 << 20, 0, done, reinterpret_cast<void*>(2));
    self->priority = 4;
    Kernel::g_Thread->Unlock();
    f.Unlock();
    f.WaitRequest(low, nullptr);
    f.WaitRequest(high, nullptr);
    EXPECT_EQ(order, (std::vector<int>{2, 5}));
    EXPECT_EQ(lowBuffer, Pattern(1 << 20, 4));
    EXPECT_EQ(highBuffer, Pattern(1 << 20, 5));
    f.CloseFile(low);
    f.CloseFile(high);
}

TEST_F(FileTest, MemoryFilesReadThroughTheSameRequests) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(Pattern(100000, 6));
    CFile& f = *Kernel::g_File;
    // The aliasing constructor points at the vector's data but shares ownership of the vector, so
    // the bytes live as long as a copy of this pointer does.
    CFile::File* file = f.Request(std::shared_ptr<void>(bytes, bytes->data()), 100000);
    void* out = nullptr;
    std::uint32_t n = 0;
    // ReadAll allocates the result, aligned to 128 bytes, and leaves it to the caller, who gives
    // it back with QX::HeapFree.
    ASSERT_TRUE(f.ReadAll(file, &out, &n, 0));
    EXPECT_EQ(n, 100000u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(out) % 128, 0u);
    EXPECT_EQ(std::memcmp(out, bytes->data(), n), 0);
    QX::HeapFree(out);
    f.CloseFile(file);
}

} // namespace FileTestLocal
