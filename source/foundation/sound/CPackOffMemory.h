// CPackOffMemory: a pack archive that stays on disk. Only the index is in memory; each entry is
// read from the open file when it is asked for, under the pack's lock. The music is streamed
// straight from the open file (File, Range).
#pragma once

#include "foundation/sound/CPack.h"
#include "kernel/thread/CSemaphoreSuper.h"
#include "kernel/platform/OsFile.h"

class CPackOffMemory : public CPack, public Kernel::CSemaphoreSuper {
public:
    explicit CPackOffMemory(std::string_view path);
    ~CPackOffMemory() override;

    PackBuffer GetData(std::string_view name, bool sorted) override;
    PackBuffer GetDataAt(std::uint32_t index) override;

    // The open file (null when the pack could not be opened).
    const std::shared_ptr<Kernel::Platform::OsFile>& File() const { return m_file; }

private:
    void BuildIndex();

    std::shared_ptr<Kernel::Platform::OsFile> m_file;
    std::uint64_t m_fileSize = 0;
};
