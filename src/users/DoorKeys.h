#pragma once
// Where the door screen's four keys and their name tags sit on the 800 x 600
// design. The key picture is drawn around exactly these places and the window
// lays its click areas and tags over it, so both take them from here.

namespace door_keys {

constexpr int kCount = 4;

struct Box {
    int x, y, width, height;
};

// The keys' click areas, left to right.
constexpr int kKeyLeft[kCount] = {56, 229, 403, 584};
constexpr int kKeyTop = 151, kKeyWidth = 160, kKeyHeight = 250;
// The name tags hanging on the keys.
constexpr int kTagLeft[kCount] = {99, 278, 457, 637};
constexpr int kTagTop = 330, kTagWidth = 103, kTagHeight = 23;

// Key and tag i (0..3).
constexpr Box KeyBox(int i)
{
    return {kKeyLeft[i], kKeyTop, kKeyWidth, kKeyHeight};
}
constexpr Box TagBox(int i)
{
    return {kTagLeft[i], kTagTop, kTagWidth, kTagHeight};
}

} // namespace door_keys
