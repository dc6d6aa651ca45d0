// The data folder's digest as the program reads it at start: a damaged or missing file gives the
// all-zero digest and never stops the program.
#include "foundation/core/DataDigest.h"

#include "kernel/app/Application.h"
#include "kernel/file/CFile.h"
#include "kernel/memory/KernelMemory.h"
#include "kernel/thread/CThread.h"
#include "support/ScopedValue.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace DataDigestTestLocal {

// The hex digits rise and then fall, so a swapped byte or half-byte order would show. The text
// form puts the high half first: 0x01 is "01".
constexpr DataDigest kSample = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10};
constexpr const char* kSampleText = "0123456789abcdeffedcba9876543210";

struct TextCase {
    std::string text;
    bool valid; // gives kSample; otherwise all zero
};

// The parser test and the file test both walk this list, so a new row is checked as a string and
// as a file. The valid rows have 32 hex digits in either case, followed by no line end or a single
// one.
const std::vector<TextCase>& TextCases() {
    static const std::vector<TextCase> cases = {
        {std::string(kSampleText) + "\n", true},
        {kSampleText, true},
        {"0123456789ABCDEFFEDCBA9876543210\r\n", true},
        {"", false},
        {"\n", false},
        {std::string(kSampleText).substr(1) + "\n", false},     // a digit short
        {std::string(kSampleText) + "0\n", false},              // a digit too many
        {"0123456789abcdeffedcba987654321g\n", false},          // not a digit
        {" 0123456789abcdeffedcba9876543210\n", false},         // leading space
        {std::string(kSampleText) + "\n\n", false},             // two line ends
        {std::string(kSampleText) + "\n" + kSampleText, false}, // two digests
        {std::string(4096, '0'), false},
    };
    return cases;
}

TEST(DataDigest, TextGivesTheDigestOnlyWhenWhole) {
    for (const TextCase& c : TextCases())
        EXPECT_EQ(ParseDataDigest(c.text), c.valid ? kSample : DataDigest{}) << '"' << c.text << '"';
    // Writing gives lower case and one line end, and the parser must turn that back into the same
    // bytes.
    EXPECT_EQ(DataDigestText(kSample), std::string(kSampleText) + "\n");
    EXPECT_EQ(ParseDataDigest(DataDigestText(kSample)), kSample);
}

// The reader over the kernel's file layer, its data folder a temporary one.
class DataDigestFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        Kernel::CreateKernelMemory();
        Kernel::g_Thread = new Kernel::CThread();
        // A std::string holds its own copy of the characters, which TearDown still needs after the
        // kernel memory is gone.
        m_folder = Kernel::GetProgramFolder().c_str();
        Kernel::SetProgramFolder(m_dir.Folder());
        Kernel::g_File = new Kernel::CFile();
        Kernel::g_File->SetBaseFolder("./GameData/app");
        // An ofstream does not create folders, so WriteDigestFile needs this one to exist.
        std::filesystem::create_directories(DataFolder());
    }
    void TearDown() override {
        delete Kernel::g_File;
        Kernel::g_File = nullptr;
        // The global is cleared first, so nothing can reach the thread object through it while its
        // destructor runs.
        Kernel::CThread* t = Kernel::g_Thread;
        Kernel::g_Thread = nullptr;
        delete t;
        Kernel::DestroyKernelMemory();
        Kernel::SetProgramFolder(m_folder);
    }
    // Must name the same place as the base folder given to g_File in SetUp, or the tests would
    // write where the loader does not look.
    std::filesystem::path DataFolder() const { return m_dir.Path() / "GameData/app"; }
    void WriteDigestFile(const std::string& text) const {
        // Binary mode keeps the line ends byte for byte on Windows too, and trunc drops the
        // previous case's text.
        std::ofstream out(DataFolder() / "DataDigest.txt", std::ios::binary | std::ios::trunc);
        out << text;
    }

    TestSupport::ScopedValue<DataDigest> m_keep{ProgramDataDigest, ProgramDataDigest};

private:
    TestSupport::TempDir m_dir;
    std::string m_folder;
};

TEST_F(DataDigestFileTest, StartReadsTheFileAndAMissingOrDamagedOneGivesZero) {
    for (const TextCase& c : TextCases()) {
        // 0x5A in each byte is neither kSample nor zero, so a load that leaves the digest alone
        // fails on valid and invalid rows alike.
        ProgramDataDigest.fill(0x5A); // what an earlier start left
        WriteDigestFile(c.text);
        LoadDataDigest();
        EXPECT_EQ(ProgramDataDigest, c.valid ? kSample : DataDigest{}) << '"' << c.text << '"';
    }
    std::filesystem::remove(DataFolder() / "DataDigest.txt");
    ProgramDataDigest = kSample;
    LoadDataDigest();
    EXPECT_EQ(ProgramDataDigest, DataDigest{});
    // A folder where the file should be.
    std::filesystem::create_directories(DataFolder() / "DataDigest.txt");
    // Set again because the load before left zero, and a load that did nothing would then pass.
    ProgramDataDigest = kSample;
    LoadDataDigest();
    EXPECT_EQ(ProgramDataDigest, DataDigest{});
}

TEST(DataDigest, WithoutAFileLayerTheDigestIsZero) {
    // Starts from kSample so that the zero must come from LoadDataDigest itself, which has to
    // manage with a null g_File.
    TestSupport::ScopedValue<DataDigest> digest(ProgramDataDigest, kSample);
    TestSupport::ScopedValue<Kernel::CFile*> files(Kernel::g_File, nullptr);
    LoadDataDigest();
    EXPECT_EQ(ProgramDataDigest, DataDigest{});
}

} // namespace DataDigestTestLocal
