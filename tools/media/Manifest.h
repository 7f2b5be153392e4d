// The checked-in list of every name the media generator makes (tools/media/manifest.txt): one
// "kind name" line each, kinds sound, loop, music, sprite, font and text. The generator refuses
// to run when its recipes and this list disagree, and the tests resolve every listed name.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace media {

class Manifest {
public:
    // Throws std::runtime_error naming the line of any malformed entry.
    static Manifest Load(const std::filesystem::path& path);
    static Manifest Parse(const std::string& text);

    const std::vector<std::string>& Names(const std::string& kind) const;

private:
    std::map<std::string, std::vector<std::string>> names_;
};

} // namespace media
