#pragma once
// The profile's pictures by index (0-based): the six avatars and the twelve flags
// of the main menu, drawn in code (pictures.cpp) and registered with the world's
// sprite library (shapes.h).

#include <string>

namespace content {

inline constexpr int kAvatarPictures = 6;
inline constexpr int kFlagPictures = 12;

std::string avatar_picture(int index);
std::string flag_picture(int index);

}  // namespace content
