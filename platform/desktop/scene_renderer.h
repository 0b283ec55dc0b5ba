#pragma once
// Draws the 3D scene with OpenGL 3.3 core: every visible engine::Renderer, seen
// from engine::Camera::main, as the parts of its look (engine/render/shape.h)
// under one directional sun and the scene's ambient light, lit per pixel by the
// (at most kMaxLamps) engine::SpotLights in play nearest the eye, with distance
// fog toward the sky colour. The renderer knows primitives, meshes and procedural
// surfaces; what a part stands for is the game's business.
//
// The sky material's colour (RenderSettings::sky) is the clear colour; without a
// sky material, the main camera's background. Procedural surfaces take the
// material's main texture offset and scale, so a road whose offset the game
// scrolls moves under the vehicle. Needs a current OpenGL 3.3 context for its whole life.
//
// Cost: a renderer whose bounds are outside the view, or farther than the draw
// distance, is skipped whole (the fog has reached the sky colour there). Parts are
// drawn instanced, one call per surface and primitive or mesh among the opaque
// parts (each surface has a program of its own), then the
// ground-like surfaces (asphalt, paving, grass: they come last so that the depth
// test skips shading them under what stands on them), then the translucent parts
// far to near.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "desktop/gl_math.h"
#include "desktop/render_quality.h"
#include "desktop/surface_patterns.h"
#include "engine/math.h"
#include "engine/render/shape.h"

namespace engine {
class World;
}

namespace desktop {

struct MeshData;

struct SceneView {
    bool has_camera = false;
    Mat4 view_projection;
    engine::Vec3 eye{};
};

// The main camera's view of `world` for a viewport of that aspect.
SceneView scene_view(engine::World& world, float aspect);

// Whether a sphere is at least partly inside the view's frustum.
bool in_view(const Mat4& view_projection, const engine::Vec3& centre, float radius);

class SceneRenderer {
public:
    // Beyond this many metres (or the camera's far clip, if nearer) nothing is drawn.
    static constexpr float kDefaultDrawDistance = 320.0f;
    // Spot lights lit at once: the player's headlights, and one more vehicle's.
    static constexpr std::size_t kMaxLamps = 2;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void set_draw_distance(float metres) { draw_distance_ = metres; }
    // What the player's graphics setting affords; takes effect from the next frame.
    void set_quality(const RenderQuality& quality);
    const RenderQuality& quality() const { return quality_; }
    float draw_distance() const { return draw_distance_; }

    // Clears and draws the whole viewport; debug-only renderers when `show_debug`.
    void draw(engine::World& world, int viewport_width, int viewport_height, bool show_debug);
    // For the debug overlay and the benches: draw calls, triangles, parts and
    // renderers drawn in the last frame.
    int last_draw_calls() const { return draw_calls_; }
    std::size_t last_triangles() const { return triangles_; }
    std::size_t last_part_count() const { return instances_.size(); }
    std::size_t last_renderer_count() const { return renderers_drawn_; }

private:
    struct Mesh {
        std::uint32_t vao = 0, vbo = 0, ebo = 0;
        int index_count = 0;
    };
    struct MeshEntry {
        std::weak_ptr<const engine::Mesh> source;
        Mesh mesh;
    };
    // One part as the vertex shader reads it, per instance.
    struct Instance {
        std::array<float, 16> model;
        std::array<float, 9> normal;
        std::array<float, 4> color;
        std::array<float, 3> size;
        std::array<float, 4> texture;  // offset x, y; scale x, y
        std::array<float, 3> style;    // surface, unlit, detail
    };
    // A part whose drawing waits for its turn (see above).
    struct Deferred {
        const Mesh* mesh;
        Instance instance;
        float order;
        int pattern;  // the part's surface
    };
    struct Batch {
        const Mesh* mesh;
        std::size_t first;
        std::size_t count;
        int pattern;
        bool translucent;
    };
    const Mesh* mesh_for(const engine::ShapePart& part);
    Mesh upload(const MeshData& data);
    void release(Mesh& mesh);
    void add_runs(std::vector<Deferred>& parts, bool translucent);
    void bind_instances(std::size_t first);
    void set_lamps(engine::World& world, const engine::Vec3& eye, float reach);
    // The steps of draw(), in order.
    void set_frame_uniforms(engine::World& world, const SceneView& view, const engine::Color& sky,
                            float reach);
    void collect_parts(engine::World& world, const SceneView& view, float reach, bool show_debug);
    void queue_part(const engine::ShapePart& part, const Mat4& base,
                    const std::array<float, 4>& texture, const engine::Vec3& eye);
    void make_batches();
    void release_unused_meshes();
    void draw_batches();

    // One program per engine::Surface, each with only its own pattern's shading
    // (surface_patterns.h), at the quality's surface detail.
    void link_programs();
    static constexpr int kSurfaces = kSurfaceCount;
    struct Uniforms {
        int view_proj, sun, ambient, camera, fog_color, fog_far;
        int lamp_count, lamp_pos, lamp_dir, lamp_color, lamp_cone;
    };
    struct Program {
        std::uint32_t id = 0;
        Uniforms u{};
    };
    std::array<Program, kSurfaces> programs_{};
    std::uint32_t instance_buffer_ = 0;
    std::array<Mesh, 5> meshes_{};
    std::unordered_map<const engine::Mesh*, MeshEntry> custom_meshes_;
    float draw_distance_ = kDefaultDrawDistance;
    RenderQuality quality_ = render_quality(GraphicsQuality::Medium);
    std::vector<Deferred> opaque_;
    std::vector<Deferred> underlay_;
    std::vector<Deferred> translucent_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    int draw_calls_ = 0;
    std::size_t triangles_ = 0;
    std::size_t renderers_drawn_ = 0;
};

}  // namespace desktop
