// Fuzzes the stored-preferences reader: any bytes are rejected or give a table that writes back stably, and
// recovery from damaged bytes gives a table that writes a sound file.
#include "engine/platform/PrefsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = engine::PrefsFile::Read(text);
    // Whatever the reader accepts, the writer's text for it must read back to that same text.
    if (read.table) {
        const std::string once = engine::PrefsFile::Write(*read.table);
        const auto again = engine::PrefsFile::Read(once);
        if (!again.table || engine::PrefsFile::Write(*again.table) != once) std::abort();
    }
    // A damaged file gives up what still reads; that always writes a file the strict reader accepts.
    const auto recovered = engine::PrefsFile::Recover(text);
    if (read.table && (!recovered.problem.empty() || recovered.table != *read.table)) std::abort();
    if (!engine::PrefsFile::Read(engine::PrefsFile::Write(recovered.table)).table) std::abort();
    return 0;
}
