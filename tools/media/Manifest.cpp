// Reads the manifest lines.
#include "tools/media/Manifest.h"

#include "tools/media/FileBytes.h"

#include <set>
#include <sstream>
#include <stdexcept>

namespace media {

namespace {
// Turns manifest text into lists of names grouped by kind: Load passes the file's bytes to Parse,
// which accepts only the kinds in this set, and Names looks a list up.
const std::set<std::string> kKinds = {"sound", "loop", "music", "sprite", "font", "text"};
}

Manifest Manifest::Load(const std::filesystem::path& path) {
    return Parse(ReadFileBytes(path));
}

Manifest Manifest::Parse(const std::string& text) {
    Manifest manifest;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::size_t space = line.find(' ');
        const std::string kind = line.substr(0, space);
        // The name is everything after the first space and may hold spaces itself, while "sound "
        // with nothing behind it is refused.
        if (space == std::string::npos || !kKinds.count(kind) || space + 1 >= line.size())
            throw std::runtime_error("manifest line " + std::to_string(number) + ": expected \"kind name\"");
        manifest.names_[kind].push_back(line.substr(space + 1));
    }
    return manifest;
}

const std::vector<std::string>& Manifest::Names(const std::string& kind) const {
    // Static, so the reference returned for a kind without entries stays valid after the call.
    static const std::vector<std::string> none;
    const auto found = names_.find(kind);
    return found == names_.end() ? none : found->second;
}

} // namespace media
