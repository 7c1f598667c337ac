#pragma once
#include <optional>
#include <string>

namespace ui {

// An image group is one picture file holding equally sized square cells side
// by side, left to right: the cell size is the picture's height, and picture
// n is the cell whose left edge is at n × height. Returns picture n as PNG
// bytes, or empty bytes when the group is unreadable or has no such cell.
std::string imageGroupPicture(const std::string& groupBytes, int n);

// Where picture n lies in a group picture of this size, for every binding:
// its left edge (the top is 0, the side the height); nothing when the group
// is empty or holds no such cell.
std::optional<int> imageGroupCellLeft(int groupWidth, int groupHeight, int n);
// How many whole cells a group picture of this size holds.
int imageGroupCellCount(int groupWidth, int groupHeight);

// How many pictures the group holds (0 when unreadable).
int imageGroupCount(const std::string& groupBytes);

// The whole file's bytes, or empty bytes when it cannot be read.
std::string readFileBytes(const std::string& path);

} // namespace ui
