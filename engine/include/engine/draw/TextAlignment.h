#pragma once

namespace engine {

/// Horizontal placement of text lines inside a label's box.
enum class TextHAlignment { LEFT, CENTER, RIGHT };
/// Vertical placement of the text block inside a label's box.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace engine
