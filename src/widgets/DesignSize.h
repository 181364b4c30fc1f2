#pragma once
// The size every window is designed for; Scaling fits it to the screen.

namespace design {
constexpr int Width = 800;
constexpr int Height = 600;
// The status strip across the foot of a window, holding its buttons.
constexpr int StatusHeight = 40;
} // namespace design
