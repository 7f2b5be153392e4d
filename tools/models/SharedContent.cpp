// Shared templates, written in one pass.
#include "tools/models/SharedContent.h"

namespace models {

void GenerateSharedContent(AssetOutput&) {}

} // namespace models
