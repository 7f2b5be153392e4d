// Compares a generator's own name table with the manifest's list for one kind.
#pragma once

#include <string>
#include <vector>

namespace media {

// Throws std::runtime_error listing the names only one side has, and any name listed twice.
void RequireSameNames(const std::string& kind, const std::vector<std::string>& manifestNames,
                      const std::vector<std::string>& madeNames);

} // namespace media
