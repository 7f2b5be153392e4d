// POSIX file handling behind the whole-file read and the atomic replace.
#include "engine/platform/Files.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::Files {

namespace {

// Reads a file into memory under a size limit, and writes one by building the new contents in a
// temporary file that is then renamed into place. Failures come back as text built from errno
// rather than as exceptions, so errno has to be captured before a later call such as close can
// change it. Descriptors are closed on the failure paths too, and a temporary file whose write or
// rename fails is unlinked.
std::string Describe(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

bool WriteFully(int fd, std::string_view bytes) {
    // One write may take fewer bytes than offered: if 4 of 10 go out, the loop offers the
    // remaining 6. EINTR means that nothing was written, so the same bytes are offered again.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself durable: the folder entry is what points at the new file.
int SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The errno of fsync is taken before close can overwrite it.
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

std::string TooBig(const std::filesystem::path& path, std::size_t maxBytes) {
    return "refused " + path.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
}

} // namespace

ReadResult ReadAll(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting for one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOENT also covers a missing parent folder; both count as missing, with no error text.
        if (errno == ENOENT) return {std::nullopt, true, {}};
        return {std::nullopt, false, Describe("cannot open", path, errno)};
    }
    struct stat status {};
    // Checking the open descriptor rather than the path ties the check to the very file that is
    // read below, even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {std::nullopt, false, "refused " + path.string() + ": not a regular file"};
    }
    // A file already over the limit is refused before any of it is read; one of exactly maxBytes
    // passes.
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        ::close(fd);
        return {std::nullopt, false, TooBig(path, maxBytes)};
    }
    std::string contents;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return {std::nullopt, false, Describe("cannot read", path, error)};
        }
        contents.append(buffer, static_cast<std::size_t>(count));
        // A file that grows while it is read is held to the same limit.
        if (contents.size() > maxBytes) {
            ::close(fd);
            return {std::nullopt, false, TooBig(path, maxBytes)};
        }
    }
    ::close(fd);
    return {std::move(contents), false, {}};
}

std::string ReplaceAtomically(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    if (folderError) return "cannot create " + folder.string() + ": " + folderError.message();

    // A rename cannot cross file systems, hence the same folder. mkostemp needs the six X's at the
    // end and overwrites them in this string, which afterwards holds the real name.
    std::string temporary = (folder / (path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Describe("cannot create a temporary file in", folder, errno);

    const bool written = WriteFully(fd, contents) && ::fsync(fd) == 0;
    // Saved now because close may change errno; it counts only when writing or syncing failed.
    const int writeError = errno;
    // The close comes first in the condition so that it runs even after a failed write.
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return Describe("cannot write", temporary, error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Describe("cannot replace", path, error);
    }
    if (const int error = SyncFolder(folder)) return Describe("cannot sync", folder, error);
    return {};
}

} // namespace engine::Files
