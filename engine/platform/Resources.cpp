// Resource lookup across the asset roots, refusing paths that would leave them.
#include "engine/platform/Resources.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Turns relative resource paths into files by trying each asset root in order. Both ResolvePath
// overloads put the path through Accepted, which logs a refusal, before they touch the disk;
// LoadText resolves first and then reads the file. The roots live in one static list, filled from
// DefaultRoots on first use and replaced whole by SetRoots.
std::vector<std::filesystem::path>& rootList() {
    static std::vector<std::filesystem::path> instance = Resources::DefaultRoots();
    return instance;
}

// A NUL would cut the path short inside the system call, after the ".." check saw the whole text.
bool StaysInsideRoot(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string_view::npos)
        return false;
    // Whole components are compared, so "a/../b" is refused while "a..b/c" passes.
    for (const auto& part : std::filesystem::path(relative))
        if (part == "..") return false;
    return true;
}

} // namespace

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
    rootList() = std::move(roots);
}
const std::vector<std::filesystem::path>& Resources::roots() {
    return rootList();
}

std::optional<std::filesystem::path> Resources::InstalledRoot(const std::filesystem::path& program) {
    // The running program's path is already free of links, so ".." may be taken away by the letter.
    const std::filesystem::path root =
        (program.parent_path() / WK_INSTALLED_ASSETS_FROM_PROGRAM).lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) return std::nullopt;
    return root;
}

std::vector<std::filesystem::path> Resources::DefaultRoots() {
    std::error_code error;
    // On Linux this link names the running executable. If it cannot be read, or no asset folder
    // lies beside the program, the build tree's folders are used.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        if (auto installed = InstalledRoot(program)) return {*installed};
    return {WK_GENERATED_ASSET_DIR, WK_ASSET_DIR};
}

namespace {
bool Accepted(std::string_view relative) {
    if (StaysInsideRoot(relative)) return true;
    // The logged text ends at the first NUL; without one, find gives npos and substr keeps the
    // whole path.
    Log::Error("[Resources] refused the path \"" + std::string(relative.substr(0, relative.find('\0'))) +
               "\": it must be relative and stay inside the asset folders");
    return false;
}
} // namespace

std::optional<std::filesystem::path> Resources::ResolvePath(std::string_view relative) {
    if (!Accepted(relative)) return std::nullopt;
    for (const auto& root : rootList()) {
        std::filesystem::path candidate = root / relative;
        std::error_code error;
        // A folder of that name does not count, and a failed check reads as false through the
        // error code, so the search goes on to the next root.
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path>
Resources::ResolvePath(std::string_view stem, std::initializer_list<std::string_view> extensions) {
    // The joined text is checked because stem and extension can form ".." together. One refused
    // pair ends the call before any root is searched, even if another extension would have
    // matched.
    for (std::string_view extension : extensions)
        if (!Accepted(std::string(stem) + std::string(extension))) return std::nullopt;
    for (const auto& root : rootList()) {
        for (std::string_view extension : extensions) {
            std::filesystem::path candidate = root / (std::string(stem) + std::string(extension));
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view relative) {
    const auto path = ResolvePath(relative);
    if (!path) return std::nullopt;
    Files::ReadResult file = Files::ReadAll(*path);
    // A file that was found but cannot be read is logged; one that does not exist has already
    // returned quietly above.
    if (!file.contents) Log::Error("[Resources] " + file.error);
    return std::move(file.contents);
}

} // namespace engine
