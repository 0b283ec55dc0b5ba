#pragma once
// A sound the game can play. The engine only keeps what timing needs (its
// length); the desktop front end makes the sound itself from the clip's name.
// Clips are immutable once made and shared by every source that plays them.

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace engine {

struct AudioClip {
    std::string name;
    double length_seconds = 0;

    // A length that is negative or not a number is taken as 0: a clip that ends at once.
    static std::shared_ptr<const AudioClip> make(std::string name, double length_seconds) {
        const double length =
            std::isfinite(length_seconds) && length_seconds > 0 ? length_seconds : 0;
        return std::make_shared<const AudioClip>(AudioClip{std::move(name), length});
    }
};

}  // namespace engine
