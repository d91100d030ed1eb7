#pragma once

// Where the exit label's cursor points: the tip of its arrow, in pixels of
// each of its 16-colour images (the twice-density image has it at twice the
// 32x32 image's). Shared by the program and the script that draws them.
namespace artwork {
struct CursorHotspot
{
    int x;
    int y;
};
inline constexpr CursorHotspot exitCursorHotspot16{0, 0};
inline constexpr CursorHotspot exitCursorHotspot32{1, 1};
} // namespace artwork
