#pragma once

// Where the exit label's cursor points: the tip of its arrow, in pixels of
// its 32x32 image. Shared by the program and the script that draws it.
namespace artwork {
inline constexpr int exitCursorHotspotX = 1;
inline constexpr int exitCursorHotspotY = 1;
} // namespace artwork
