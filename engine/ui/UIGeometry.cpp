// Quads for the interface's batches.
#include "engine/ui/UIGeometry.h"

namespace engine {

// Pairs each corner of the area with the matching corner of the texture rectangle, adding four
// vertices a call so that quadCount can divide by four.
void UIGeometry::AddQuad(const Rect& area, const Rect& uv, Color color) {
    vertices_.push_back({{area.x, area.y}, {uv.x, uv.y}, color});
    vertices_.push_back({{area.x, area.yMax()}, {uv.x, uv.yMax()}, color});
    vertices_.push_back({{area.xMax(), area.yMax()}, {uv.xMax(), uv.yMax()}, color});
    vertices_.push_back({{area.xMax(), area.y}, {uv.xMax(), uv.y}, color});
}

} // namespace engine
