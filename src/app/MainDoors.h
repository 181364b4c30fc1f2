#pragma once
// Where the main window's four doors and their names sit on the 800 x 600
// design. The background picture is drawn around exactly these places and
// the window lays its click areas and names over it, so both take them from
// here.

namespace main_doors {

constexpr int kCount = 4;

// The doors' click areas, left to right.
constexpr int kDoorLeft[kCount] = {49, 227, 407, 586};
constexpr int kDoorTop = 140, kDoorWidth = 169, kDoorHeight = 295;
// The line of the doors' names, on each door's name plate.
constexpr int kNameTop = 152;

} // namespace main_doors
