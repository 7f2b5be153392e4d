// The resource store: files under the asset roots, addressed by relative path ("Audio/SFX/Engine.wav").
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A path is relative, "/"-separated, and may not climb out of its root: an absolute path, a ".."
// component or a NUL byte is logged and finds nothing. A path that simply does not exist finds
// nothing without a log line; the caller decides what a missing resource means. Main thread only.
class Resources {
public:
    // The roots, searched in order.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static void SetRoot(const std::filesystem::path& root) { SetRoots({root}); }
    static const std::vector<std::filesystem::path>& roots();
    // An installed game's asset folder beside its program (<prefix>/share/wildkart for <prefix>/bin),
    // found from where the running program is, wherever the prefix was moved to; otherwise the build
    // tree's generated assets, then the source assets.
    static std::vector<std::filesystem::path> DefaultRoots();
    // The installed asset folder for a program at `program`, when there is one.
    static std::optional<std::filesystem::path> InstalledRoot(const std::filesystem::path& program);

    // The full path of the first regular file found under the roots.
    static std::optional<std::filesystem::path> ResolvePath(std::string_view relative);
    // The first root holding the path with one of the extensions (in their order); an earlier root wins
    // over a preferred extension, so a file of a test or mod root replaces the game's own in any format.
    static std::optional<std::filesystem::path>
    ResolvePath(std::string_view stem, std::initializer_list<std::string_view> extensions);
    // That file's whole contents.
    static std::optional<std::string> LoadText(std::string_view relative);
};

} // namespace engine
