#pragma once
// Draws the 3D scene with OpenGL 3.3 core: every visible engine::Renderer, seen
// from engine::Camera::main, as the role's composed parts (role_shapes.h) under
// one directional sun and the scene's ambient light, with distance fog toward the
// sky colour. Opaque parts first, then the translucent ones from back to front.
//
// The sky material's colour (RenderSettings::sky) is the clear colour; without a
// sky material, the main camera's background. Procedural surfaces take the
// material's main texture offset and scale, so a road whose offset the game
// scrolls moves under the bus. Needs a current OpenGL 3.3 context for its whole life.

#include <array>
#include <cstdint>
#include <vector>

#include "desktop/gl_math.h"
#include "desktop/role_shapes.h"
#include "engine/math.h"

namespace engine {
class World;
}

namespace desktop {

struct SceneView {
    bool has_camera = false;
    Mat4 view_projection;
    engine::Vec3 eye{};
};

// The main camera's view of `world` for a viewport of that aspect.
SceneView scene_view(engine::World& world, float aspect);

// Draw calls are few whatever the scene holds: parts are drawn instanced, one call
// per primitive for the opaque parts, then one per run of equal primitives among
// the ground and roads and among the translucent parts.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears and draws the whole viewport; debug-only renderers when `show_debug`.
    void draw(engine::World& world, int viewport_width, int viewport_height, bool show_debug);
    // For the debug overlay: draw calls and parts of the last frame.
    int last_draw_calls() const { return draw_calls_; }
    std::size_t last_part_count() const { return instances_.size(); }

private:
    struct Mesh {
        std::uint32_t vao = 0, vbo = 0, ebo = 0;
        int index_count = 0;
    };
    // One part as the vertex shader reads it, per instance.
    struct Instance {
        std::array<float, 16> model;
        std::array<float, 9> normal;
        std::array<float, 4> color;
        std::array<float, 3> size;
        std::array<float, 4> texture;  // offset x, y; scale x, y
        std::array<float, 2> style;    // pattern, unlit
    };
    // A part whose drawing waits for its turn: the ground and roads come after what
    // stands on them (the depth test then skips shading them where covered), the
    // translucent parts last, far to near.
    struct Deferred {
        engine::Primitive primitive;
        Instance instance;
        float order;
    };
    struct Batch {
        engine::Primitive primitive;
        std::size_t first;
        std::size_t count;
        bool translucent;
    };
    void add_runs(std::vector<Deferred>& parts, bool translucent);
    void bind_instances(std::size_t first);

    std::uint32_t program_ = 0;
    std::uint32_t instance_buffer_ = 0;
    std::array<Mesh, 5> meshes_{};
    struct Uniforms {
        int view_proj, sun, ambient, camera, fog_color, fog_far;
    } u_{};
    std::vector<ShapePart> parts_;
    std::array<std::vector<Instance>, 5> opaque_;
    std::vector<Deferred> underlay_;
    std::vector<Deferred> translucent_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    int draw_calls_ = 0;
};

}  // namespace desktop
