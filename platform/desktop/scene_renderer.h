#pragma once
// Draws the 3D scene with OpenGL 3.3 core: every visible engine::Renderer, seen
// from engine::Camera::main, as the parts of its look (engine/render/shape.h),
// lit by the hour of the scene's sky (engine/render/daylight.h): the sun, through
// its shadow map where the quality has shadows, the sky's and the ground's ambient
// light, and per pixel the spot lamps in play nearest the eye; then the haze
// toward the horizon's colour, the sky dome and the hour's colour grade. Light
// adds up in linear terms and is encoded for the screen once, at the end. The
// renderer knows primitives, meshes and procedural surfaces; what a part stands
// for is the game's business.
//
// Procedural surfaces take the material's main texture offset and scale, so a
// road whose offset the game scrolls moves under the vehicle. Needs a current
// OpenGL 3.3 context for its whole life.
//
// Per frame, in order: the parts in view are collected and batched; the sun's
// shadow map is drawn from the opaque parts (RenderQuality::shadows); the scene
// goes into the window, or a target resolved into it (scene_target.h: multisampled,
// RenderQuality::msaa_samples, or fewer pixels, RenderQuality::render_scale): the opaque parts,
// instanced, one call per surface and primitive or mesh, near to far; then the ground-like surfaces
// (asphalt, paving, grass: they come last so that the depth test skips shading
// them under what stands on them); the sky dome over what nothing covers
// (RenderQuality::sky_detail; else the horizon's colour is the clear colour);
// the translucent parts far to near.
//
// Cost: a renderer whose bounds are outside the view, or farther than the draw
// distance, is skipped whole (the haze has reached the horizon's colour there).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "desktop/frame_block.h"
#include "desktop/gl_math.h"
#include "desktop/render_quality.h"
#include "desktop/scene_target.h"
#include "desktop/shadow_map.h"
#include "desktop/sky_dome.h"
#include "desktop/surface_patterns.h"
#include "engine/math.h"
#include "engine/render/daylight.h"
#include "engine/render/shape.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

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
    // Spot lights lit at once at most: the player's headlights and the nearest others.
    static constexpr std::size_t kMaxLamps = kMaxLampSlots;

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
    // Multisampling samples of the last frame: 0 when the driver offers none.
    int last_msaa_samples() const { return target_.samples(); }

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
        bool casts_shadow;
    };
    const Mesh* mesh_for(const engine::ShapePart& part);
    Mesh upload(const MeshData& data);
    void release(Mesh& mesh);
    void add_runs(std::vector<Deferred>& parts, bool translucent, bool casts_shadow);
    void bind_instances(std::size_t first);
    void draw_batch(const Batch& b);
    // The steps of draw(), in order.
    void build_programs();
    void set_view(const engine::Camera& camera, const SceneView& view, float aspect, float reach);
    void set_light(const engine::Daylight& light, double seconds);
    void set_lamps(engine::World& world, const engine::Vec3& eye, float reach,
                   const engine::Daylight& light);
    void collect_parts(engine::World& world, const SceneView& view, float reach, bool show_debug);
    void queue_part(const engine::ShapePart& part, const Mat4& base,
                    const std::array<float, 4>& texture, const engine::Vec3& eye);
    void make_batches();
    void release_unused_meshes();
    void upload_frame();
    void draw_shadow_map(const SceneView& view);
    void draw_scene(const engine::Color& clear);

    // One program per engine::Surface, each with only its own pattern's shading and
    // the quality's features compiled in (built_for_ says which).
    static constexpr int kSurfaces = kSurfaceCount;
    std::array<std::uint32_t, kSurfaces> programs_{};
    std::uint32_t shadow_program_ = 0;
    std::unique_ptr<SkyDome> sky_;
    std::optional<RenderQuality> built_for_;
    std::uint32_t instance_buffer_ = 0, frame_buffer_ = 0;
    FrameBlock frame_{};
    ShadowMap shadow_map_;
    SceneTarget target_;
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
