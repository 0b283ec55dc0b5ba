#pragma once
// A run's story in one number, to tell whether two runs played the same to the
// bit: every frame's scene, clocks and time scale, every game event's line, once
// a second (unscaled) the pose of every active object, and the save at the end.
// FNV-1a over the bytes, so the number is the same on any machine.

#include <cstdint>
#include <string>

namespace engine {
class World;
class Object;
}  // namespace engine

namespace replay {

class Story {
public:
    Story();
    ~Story();
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // Before each frame's step.
    void frame(engine::World& world);
    // The run is over: the save's bytes join, and the line to print.
    std::string end(engine::World& world);

private:
    void add(const void* bytes, std::size_t size);
    void add(const std::string& text) { add(text.data(), text.size()); }
    void add_poses(const engine::Object& object);

    std::uint64_t hash_ = 0xcbf29ce484222325ull;
    std::int64_t frames_ = 0;
    int listener_ = 0;
};

}  // namespace replay
