/*
 * Draws the world's visible renderers with OpenGL as instanced batches, lit by the sun, sky and
 * spot lamps and faded into haze. Each call of draw fills one uniform block, culls renderers,
 * sorts their parts into three lists and flattens those into one instance array plus a list of
 * batches. The shadow pass and the scene pass both walk that same batch list, so what culling
 * drops appears in neither. The order inside draw matters: lists are built before they are
 * uploaded, and the shadow map is drawn before the scene samples it. A current GL context is
 * needed from construction to destruction, because both make GL calls.
 */
#include "desktop/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "desktop/gl_program.h"
#include "desktop/mesh_data.h"
#include "desktop/surface_patterns.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sky.h"
#include "engine/render/spot_light.h"
#include "engine/world.h"

namespace desktop {

namespace {

// Light from the sky and the ground is worked out per vertex (parts are
// flat-faced or small, so it hardly differs from per pixel), and so is the sun's,
// which the fragment shader only scales by the shadow map; the fragment shader
// keeps to the surfaces, the lamps, glints on glass and the haze: software
// rendering pays for every pixel.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec3 i_normal0;
layout(location = 8) in vec3 i_normal1;
layout(location = 9) in vec3 i_normal2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec3 i_size;
layout(location = 12) in vec4 i_texture;
layout(location = 13) in vec3 i_style;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec2 v_surface;
out vec3 v_ambient;
#if SHADOWS > 0
out vec3 v_sunlight;
out vec3 v_shadow;
#endif
flat out vec3 v_local_normal;
flat out vec4 v_color;
flat out vec3 v_size;
flat out vec4 v_texture;
flat out float v_detail;
flat out float v_unlit;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_pos, 1.0);
    v_world = world.xyz;
    vec3 n = normalize(mat3(i_normal0, i_normal1, i_normal2) * a_normal);
    v_normal = n;
    v_local = a_pos * i_size;
    v_surface = a_uv * i_size.xz;
    v_local_normal = a_normal;
    v_color = i_color;
    v_size = i_size;
    v_texture = i_texture;
    v_detail = i_style.z;
    v_unlit = i_style.y;
    // Unlit parts glow at their own colour; the rest take the sky above, the ground
    // below and the sun.
    bool unlit = i_style.y > 0.5;
    vec3 ambient = mix(u_ground_ambient.rgb, u_sky_ambient.rgb, 0.5 + 0.5 * n.y);
    vec3 sunlight = unlit ? vec3(0.0) : u_sun_color.rgb * max(dot(n, u_sun.xyz), 0.0);
#if SHADOWS > 0
    v_ambient = unlit ? vec3(1.0) : ambient;
    v_sunlight = sunlight;
    // Looked up a texel and a half off the surface, so that it does not shadow itself.
    v_shadow = (u_shadow * vec4(world.xyz + n * (1.5 * u_sun.w), 1.0)).xyz;
#else
    // Without shadows the sun's share is known here: one value less to interpolate.
    v_ambient = unlit ? vec3(1.0) : ambient + sunlight;
#endif
    gl_Position = u_view_proj * world;
}
)";

// The sun's view for the shadow map: depth only.
const char* const kShadowVertexShader = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
void main() {
    gl_Position = u_light * (mat4(i_model0, i_model1, i_model2, i_model3) * vec4(a_pos, 1.0));
}
)";
const char* const kShadowFragmentShader = R"(
out vec4 frag;
void main() { frag = vec4(1.0); }
)";

// The fragment shader: its inputs and the light (kFragmentShader), the surface's
// pattern (surface_patterns.h: `surface_color`), then main (kFragmentMain).
const char* const kFragmentShader = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec2 v_surface;
in vec3 v_ambient;
#if SHADOWS > 0
in vec3 v_sunlight;
in vec3 v_shadow;
uniform sampler2DShadow u_shadow_map;
#endif
flat in vec3 v_local_normal;
flat in vec4 v_color;
flat in vec3 v_size;
flat in vec4 v_texture;
flat in float v_detail;
flat in float v_unlit;
out vec4 frag;

// The share of the sun that reaches this pixel: each lookup filters 2 x 2 texels,
// four of them half a texel apart soften the edge further. Shadows fade out
// toward the map's rim rather than end on a line.
float sun_shadow() {
#if SHADOWS > 0
    vec2 rim = abs(v_shadow.xy * 2.0 - 1.0);
    float fade = smoothstep(0.8, 1.0, max(rim.x, rim.y));
#if SHADOWS > 1
    vec2 t = 0.75 / vec2(textureSize(u_shadow_map, 0));
    float s = 0.25 * (texture(u_shadow_map, v_shadow + vec3(-t.x, -t.y, 0.0)) +
                      texture(u_shadow_map, v_shadow + vec3(t.x, -t.y, 0.0)) +
                      texture(u_shadow_map, v_shadow + vec3(-t.x, t.y, 0.0)) +
                      texture(u_shadow_map, v_shadow + vec3(t.x, t.y, 0.0)));
#else
    float s = texture(u_shadow_map, v_shadow);
#endif
    return mix(s, 1.0, fade);
#else
    return 1.0;
#endif
}

// Spot lamps (headlights), per pixel: a pool on a road spans few vertices.
vec3 lamp_light(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_lamp_count.x; ++i) {
        vec3 l = u_lamp_pos[i].xyz - v_world;
        float d = length(l);
        l /= d;
        vec3 cone = u_lamp_cone[i].xyz;
        float beam = clamp((dot(-l, u_lamp_dir[i].xyz) - cone.x) * cone.y, 0.0, 1.0);
        float fall = max(1.0 - d * cone.z, 0.0);
        float facing = dot(n, l);
        // Light at a grazing angle still shows on rough ground such as a road.
        sum += u_lamp_color[i].rgb * (beam * fall * (facing > 0.0 ? 0.35 + 0.65 * facing : 0.0));
    }
    return sum;
}

)";

// Lighting is summed in linear light: the surface colour passes through to_linear first, and
// finish runs last, after the haze is mixed in. The haze starts at 0.35 of the reach held in
// u_camera.w. With a reach of 320 it is nil up to 112 m, half at 216 m and full at 320 m, where
// parts are culled, so they do not pop in against the horizon.
const char* const kFragmentMain = R"(
void main() {
    float shine = 0.0, glow = 0.0;
    vec3 c = surface_color(v_color.rgb, shine, glow);
    vec3 base = to_linear(c);
    float sun = sun_shadow();
#if SHADOWS > 0
    vec3 lit = base * (v_ambient + v_sunlight * sun);
#else
    vec3 lit = base * v_ambient;
#endif
    if (u_lamp_count.x > 0 && v_unlit < 0.5) lit += base * lamp_light(normalize(v_normal));
    // A lit window after dark shines by its own light.
    lit = mix(lit, base * 0.8, glow);
    vec3 to_eye = u_camera.xyz - v_world;
    float d = length(to_eye);
#if SURFACE_DETAIL
    if (shine > 0.0) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        vec3 e = to_eye / d;
        lit += u_sun_color.rgb * (sun * shine * pow(max(dot(reflect(-u_sun.xyz, n), e), 0.0), 24.0));
        lit += u_fog.rgb * 0.12 * pow(1.0 - max(dot(n, e), 0.0), 2.0);
    }
#endif
    // The haze: clear near, the horizon's colour at the draw distance.
    float haze = clamp((d - 0.35 * u_camera.w) / (0.65 * u_camera.w), 0.0, 1.0);
    frag = vec4(finish(mix(lit, u_fog.rgb, haze)), v_color.a);
}
)";

// The horizon's colour as the scene authored it: the sky material's, or without
// one the main camera's background.
engine::Color horizon_color(engine::World& world, const engine::Camera* camera) {
    if (const auto& sky = world.render_settings().sky) return sky->color();
    return camera ? camera->background() : engine::Color::rgb(0.19f, 0.3f, 0.47f);
}

// The fourth component is a free slot that often carries an unrelated scalar to the shaders, such
// as the reach beside the eye or the lamp level beside the sun's colour.
Vec4f vec4(const engine::Vec3& v, float w) {
    return {v.x, v.y, v.z, w};
}
Vec4f vec4(const engine::Color& c, float w) {
    return {c.r, c.g, c.b, w};
}

// The shaders' finish() on the CPU, for the clear colour: what the haze ends in.
engine::Color graded(const engine::Color& c, const engine::Daylight& light) {
    // Saturation moves each channel away from the grey of the same brightness, and the gain comes
    // after. Pure red has a grey of 0.299; at saturation 0.5 and gain 1 its red becomes about 0.65
    // and its green about 0.15. This must stay in step with the shaders' finish, or the cleared
    // background shows an edge against fully hazed parts.
    const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    const auto channel = [&](float v, float gain) {
        return std::clamp((grey + (v - grey) * light.saturation) * gain, 0.0f, 1.0f);
    };
    return {channel(c.r, light.grade.r), channel(c.g, light.grade.g), channel(c.b, light.grade.b),
            1};
}
// The range of per-instance attributes. It has to match the layout locations in the vertex shaders
// and the table in bind_instances; upload enables exactly these for each mesh.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kLastInstanceAttribute = 13;

// The order of the ground-like surfaces: what lies on top first.
float underlay_order(engine::Surface s) {
    // Lower ranks are drawn first. The depth test is GL_LESS, so a later surface at equal or
    // greater depth is rejected, and road drawn before grass keeps the grass beneath it from being
    // shaded.
    switch (s) {
        case engine::Surface::Asphalt:
            return 0;
        case engine::Surface::Paving:
            return 1;
        default:
            return 2;
    }
}

bool is_underlay(engine::Surface s) {
    return s == engine::Surface::Asphalt || s == engine::Surface::Paving ||
           s == engine::Surface::Grass;
}

// A sphere scaled unevenly still fits inside one scaled by the largest factor, so culling stays
// conservative. The absolute value handles mirrored axes: a scale of (1, -3, 2) gives 3.
float max_scale(const engine::Vec3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace

// Without a main camera the view comes back with its defaults, so callers check has_camera or the
// camera itself before using the matrix. The aspect is width over height; draw rules out a zero
// height before dividing.
SceneView scene_view(engine::World& world, float aspect) {
    SceneView view;
    const engine::Camera* camera = engine::Camera::main(world);
    if (!camera) return view;
    const engine::Transform& t = camera->transform();
    view.has_camera = true;
    view.eye = t.position();
    view.view_projection =
        perspective(camera->field_of_view(), aspect, camera->near_clip(), camera->far_clip()) *
        view_matrix(view.eye, t.rotation());
    return view;
}

// Tests a bounding sphere and rejects it only when it lies wholly beyond one plane. A sphere just
// outside a corner of the frustum can still pass, which costs a needless draw but does not lose
// anything visible.
bool in_view(const Mat4& vp, const engine::Vec3& c, float radius) {
    // The frustum's planes from the rows of the view-projection matrix (clip space
    // -w..w on each axis): w + x, w - x, w + y, w - y, w + z, w - z.
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            const float a = vp.at(3, 0) + sign * vp.at(axis, 0);
            const float b = vp.at(3, 1) + sign * vp.at(axis, 1);
            const float cc = vp.at(3, 2) + sign * vp.at(axis, 2);
            const float d = vp.at(3, 3) + sign * vp.at(axis, 3);
            const float len = std::sqrt(a * a + b * b + cc * cc);
            // A plane without a normal cannot reject anything, and dividing by its zero length
            // would spoil the comparison below.
            if (len <= 0) continue;
            // The planes are not unit length, so the sum is divided by the normal's length to give
            // a true distance. A centre 3 m outside a plane is dropped with a radius of 2 but kept
            // with a radius of 4.
            if ((a * c.x + b * c.y + cc * c.z + d) / len < -radius) return false;
        }
    }
    return true;
}

// Creates the GL objects for one mesh; the caller owns them and hands them to release. The vertex
// array records the mesh's own attributes and index buffer for good, while the instance attributes
// are only enabled here. Their pointers are set by bind_instances before each draw, since every
// batch starts elsewhere in the shared buffer.
SceneRenderer::Mesh SceneRenderer::upload(const MeshData& data) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Each attribute pointer captures the array buffer bound at the time of the call, so these
    // three are set while the mesh's own vertex buffer is still bound.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    mesh.index_count = static_cast<int>(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (GLuint a = kFirstInstanceAttribute; a <= kLastInstanceAttribute; ++a) {
        glEnableVertexAttribArray(a);
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(a, 1);
    }
    // The index buffer binding belongs to the vertex array, so the array is unbound before other
    // code can bind a different index buffer into this mesh.
    glBindVertexArray(0);
    return mesh;
}

// Resetting the handle drops the deleted names, which GL is free to hand out again for other
// objects.
void SceneRenderer::release(Mesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
    m = {};
}

// The instance buffer is made first because upload binds it. The uniform buffer gets its full size
// once here, and later frames overwrite it in place. Built-in meshes are stored at their enum
// value, which is how mesh_for finds them.
SceneRenderer::SceneRenderer() {
    glGenBuffers(1, &instance_buffer_);
    glGenBuffers(1, &frame_buffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, frame_buffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameBlock), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    build_programs();
    for (const engine::Primitive p :
         {engine::Primitive::Box, engine::Primitive::Cylinder, engine::Primitive::Plane,
          engine::Primitive::Sphere, engine::Primitive::Capsule}) {
        meshes_[static_cast<std::size_t>(p)] = upload(make_mesh(p));
    }
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instance_buffer_);
    glDeleteBuffers(1, &frame_buffer_);
    for (Mesh& m : meshes_) release(m);
    for (auto& [key, entry] : custom_meshes_) release(entry.mesh);
    for (const std::uint32_t p : programs_) glDeleteProgram(p);
    glDeleteProgram(shadow_program_);
}

// Makes no GL calls: the new row is only stored, and the next draw rebuilds the programs if it
// differs from the one they were built for. Several changes between two frames therefore cost one
// rebuild at most.
void SceneRenderer::set_quality(const RenderQuality& quality) {
    quality_ = quality;
    draw_distance_ = quality.draw_distance;
}

// The programs with the quality's features compiled in: software rendering runs
// every branch of a shader for every pixel, taken or not, so a feature the quality
// leaves out is not in the program at all.
void SceneRenderer::build_programs() {
    // The whole row is compared, so a change in any field, even one that no shader uses, relinks
    // the surface programs.
    if (built_for_ == quality_) return;
    // The shader knows three shadow modes: 0 for none, 1 for a single lookup, 2 for four. Any tap
    // count above 1 selects the four lookups, so High's 4 gives mode 2 and Medium's 1 gives mode
    // 1.
    const int shadows = quality_.shadows ? (quality_.shadow_taps > 1 ? 2 : 1) : 0;
    const ShaderDefines features{{"SHADOWS", shadows},
                                 {"SURFACE_DETAIL", quality_.surface_detail ? 1 : 0}};
    // The new set is linked into a local array, so the old programs stay in place until every
    // replacement exists. A program's index is its surface number, the same number that queue_part
    // stores as a part's pattern.
    std::array<std::uint32_t, kSurfaces> built{};
    for (int surface = 0; surface < kSurfaces; ++surface) {
        ShaderDefines defines = features;
        defines.emplace_back("PATTERN", surface);
        const std::uint32_t id =
            link_program(shader_source(defines, {kFrameGlsl, kVertexShader}),
                         shader_source(defines, {kFrameGlsl, kFragmentShader,
                                                 surface_pattern_source(surface), kFragmentMain}));
        bind_uniform_block(id, "Frame", kFrameBlockBinding);
        glUseProgram(id);
        // A sampler's unit is stored in the program, so setting it once after linking is enough,
        // but the program must be current. When shadows are compiled out the name is not found,
        // and GL ignores a set at location -1.
        glUniform1i(glGetUniformLocation(id, "u_shadow_map"),
                    static_cast<GLint>(kShadowTextureUnit));
        built[static_cast<std::size_t>(surface)] = id;
    }
    for (const std::uint32_t p : programs_) glDeleteProgram(p);
    programs_ = built;
    // The shadow program takes no quality defines, so it is linked once and outlives changes of
    // quality.
    if (!shadow_program_) {
        shadow_program_ = link_program(shader_source({}, {kFrameGlsl, kShadowVertexShader}),
                                       shader_source({}, {kFrameGlsl, kShadowFragmentShader}));
        bind_uniform_block(shadow_program_, "Frame", kFrameBlockBinding);
    }
    sky_ = quality_.sky_detail ? std::make_unique<SkyDome>(quality_.cloud_layers) : nullptr;
    if (!quality_.shadows) shadow_map_.release();
    glUseProgram(0);
    built_for_ = quality_;
}

// Built-in primitives are looked up directly; custom meshes are uploaded at first use and then
// cached by address. Null means there is nothing to draw, and queue_part skips the part. The
// returned pointer is kept in the batches until the frame is drawn, so the cache must not move its
// entries when others are added.
const SceneRenderer::Mesh* SceneRenderer::mesh_for(const engine::ShapePart& part) {
    if (part.primitive != engine::Primitive::Mesh) {
        return &meshes_[static_cast<std::size_t>(part.primitive)];
    }
    if (!part.mesh || part.mesh->indices.empty()) return nullptr;
    const engine::Mesh* key = part.mesh.get();
    auto it = custom_meshes_.find(key);
    // A new mesh at the address of one that is gone: the weak pointer tells them apart.
    if (it != custom_meshes_.end() && it->second.source.expired()) {
        release(it->second.mesh);
        custom_meshes_.erase(it);
        it = custom_meshes_.end();
    }
    if (it == custom_meshes_.end()) {
        it = custom_meshes_.emplace(key, MeshEntry{part.mesh, upload(make_mesh(*part.mesh))}).first;
    }
    return &it->second.mesh;
}

// Selects a batch by pointing the attributes at its first instance in the shared buffer. The
// batch's vertex array and instance_buffer_ must both be bound, as each pointer call records the
// current array buffer into the current vertex array.
void SceneRenderer::bind_instances(std::size_t first) {
    // Instance attributes: model columns 3-6, normal matrix columns 7-9, colour 10,
    // size 11, texture offset and scale 12, surface, unlit and detail 13.
    struct Field {
        GLuint location;
        GLint components;
        std::size_t offset;
    };
    // An attribute holds at most four floats, so the matrices are split by column: the model's 16
    // floats in steps of four, the normal matrix's nine in steps of three.
    static const Field fields[] = {
        {3, 4, offsetof(Instance, model)},
        {4, 4, offsetof(Instance, model) + 4 * sizeof(float)},
        {5, 4, offsetof(Instance, model) + 8 * sizeof(float)},
        {6, 4, offsetof(Instance, model) + 12 * sizeof(float)},
        {7, 3, offsetof(Instance, normal)},
        {8, 3, offsetof(Instance, normal) + 3 * sizeof(float)},
        {9, 3, offsetof(Instance, normal) + 6 * sizeof(float)},
        {10, 4, offsetof(Instance, color)},
        {11, 3, offsetof(Instance, size)},
        {12, 4, offsetof(Instance, texture)},
        {13, 3, offsetof(Instance, style)},
    };
    const std::size_t base = first * sizeof(Instance);
    for (const Field& f : fields) {
        glVertexAttribPointer(f.location, f.components, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + f.offset));
    }
}

// Merges neighbours that share mesh and pattern into one batch and leaves the order alone, so the
// caller must sort first. Meshes A A B A make three batches of 2, 1 and 1. The inner loop accepts
// at least the part it starts on, so the outer one always advances.
void SceneRenderer::add_runs(std::vector<Deferred>& parts, bool translucent, bool casts_shadow) {
    for (std::size_t i = 0; i < parts.size();) {
        std::size_t j = i;
        while (j < parts.size() && parts[j].mesh == parts[i].mesh &&
               parts[j].pattern == parts[i].pattern)
            instances_.push_back(parts[j++].instance);
        // The run has just been appended, so its start is the current size less its length: with 5
        // instances before it and 2 in the run, the size is 7 and the start is 5.
        batches_.push_back({parts[i].mesh, instances_.size() - (j - i), j - i, parts[i].pattern,
                            translucent, casts_shadow});
        i = j;
    }
}

void SceneRenderer::set_lamps(engine::World& world, const engine::Vec3& eye, float reach,
                              const engine::Daylight& light) {
    // Cleared before any early return. The shader loops only up to this count, so entries left in
    // the lamp arrays from the frame before are not read.
    frame_.lamp_count = {};
    // In full daylight a headlight's pool hardly shows: a quality may leave it out.
    if (!quality_.lamps_by_day && light.lamps < 0.05f) return;
    std::vector<const engine::SpotLight*> lights = engine::SpotLight::in_play(world);
    // The nearest to the eye: the player's own vehicle first.
    std::erase_if(lights, [&](const engine::SpotLight* l) {
        // A lamp beyond the reach can still light ground within it, so its range is added: with a
        // reach of 220 and a range of 40 it is dropped past 260. Ranges of zero or less go too,
        // which keeps the division by the range below valid.
        return l->intensity <= 0 || l->range <= 0 ||
               distance(l->transform().position(), eye) > reach + l->range;
    });
    std::sort(lights.begin(), lights.end(), [&](const auto* a, const auto* b) {
        return distance(a->transform().position(), eye) < distance(b->transform().position(), eye);
    });
    // A negative setting is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. kMaxLamps keeps the index within the uniform block's arrays.
    const std::size_t most =
        std::min(kMaxLamps, static_cast<std::size_t>(std::max(quality_.max_lamps, 0)));
    const std::size_t count = std::min(lights.size(), most);
    for (std::size_t i = 0; i < count; ++i) {
        const engine::SpotLight& l = *lights[i];
        // The shader computes (cosine - outer) * scale, giving 0 at the outer edge and 1 at the
        // inner. With an outer angle of 60 degrees and an inner of 0 the cosines are 0.5 and 1 and
        // the scale is 2, so a cosine of 0.75 gives half strength. Capping the inner angle at the
        // outer keeps the difference from going negative, and the floor of 0.001 covers equal
        // angles.
        const float outer = std::cos(engine::deg_to_rad(l.outer_angle));
        const float inner = std::cos(engine::deg_to_rad(std::min(l.inner_angle, l.outer_angle)));
        // Lamps are authored as the eye sees them, as every colour is.
        const engine::Color c = engine::to_linear(l.color);
        frame_.lamp_pos[i] = vec4(l.transform().position(), 1);
        frame_.lamp_dir[i] = vec4(l.transform().forward(), 0);
        frame_.lamp_color[i] = {c.r * l.intensity, c.g * l.intensity, c.b * l.intensity, 0};
        frame_.lamp_cone[i] = {outer, 1.0f / std::max(inner - outer, 1e-3f), 1.0f / l.range, 0};
    }
    frame_.lamp_count[0] = static_cast<std::int32_t>(count);
}

void SceneRenderer::draw(engine::World& world, int viewport_width, int viewport_height,
                         bool show_debug) {
    draw_calls_ = 0;
    triangles_ = 0;
    renderers_drawn_ = 0;
    build_programs();
    const engine::Camera* camera = engine::Camera::main(world);
    const engine::Daylight light = engine::daylight(
        engine::time_of_day(world), horizon_color(world, camera), world.render_settings().ambient);
    const engine::Color clear = graded(light.horizon, light);
    // With no camera, or a window without area, the window's own framebuffer is just cleared to
    // the horizon. Negative sizes are raised to 0 because glViewport rejects them. Returning here
    // also protects the division for the aspect.
    if (!camera || viewport_width <= 0 || viewport_height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, std::max(viewport_width, 0), std::max(viewport_height, 0));
        glClearColor(clear.r, clear.g, clear.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    const float aspect = static_cast<float>(viewport_width) / static_cast<float>(viewport_height);
    const SceneView view = scene_view(world, aspect);
    // One distance serves culling, lamps and haze, so parts vanish where the haze is complete. A
    // far clip of 1000 m at Low gives 220 m.
    const float reach = std::min(camera->far_clip(), draw_distance_);
    set_view(*camera, view, aspect, reach);
    set_light(light, world.time().unscaled_time());
    set_lamps(world, view.eye, reach, light);
    collect_parts(world, view, reach, show_debug);
    make_batches();
    release_unused_meshes();
    upload_frame();
    // When this is skipped, the matrix from set_light stays in the uploaded block and every point
    // counts as lit.
    if (quality_.shadows && light.sun_elevation > 0) draw_shadow_map(view);
    target_.bind(viewport_width, viewport_height, quality_.msaa_samples, quality_.render_scale);
    // The scene target can be smaller than the window, so the viewport follows the target while
    // drawing and returns to the window's size after resolve for whatever is drawn next.
    glViewport(0, 0, target_.width(), target_.height());
    draw_scene(clear);
    target_.resolve();
    glViewport(0, 0, viewport_width, viewport_height);
}

void SceneRenderer::set_view(const engine::Camera& camera, const SceneView& view, float aspect,
                             float reach) {
    frame_.view_proj = view.view_projection.m;
    frame_.camera = vec4(view.eye, reach);
    const engine::Transform& t = camera.transform();
    // The field of view is vertical. Right and up are scaled to the half extents of the view one
    // unit ahead, so forward + x * right + y * up with x and y from -1 to 1 spans the picture. At
    // 90 degrees and an aspect of 2, up has length 1 and right has length 2.
    const float up = std::tan(engine::deg_to_rad(camera.field_of_view()) * 0.5f);
    frame_.ray_forward = vec4(t.forward(), 0);
    frame_.ray_right = vec4(t.right() * (up * aspect), 0);
    frame_.ray_up = vec4(t.up() * up, 0);
}

void SceneRenderer::set_light(const engine::Daylight& light, double seconds) {
    frame_.sun = vec4(light.sun_direction, 0);
    frame_.sun_color = vec4(light.sun, light.lamps);
    // The seconds are wrapped to an hour before narrowing to float, so small steps keep their
    // precision however long the world has run: 3725.5 becomes 125.5.
    frame_.sky_ambient = vec4(light.sky_ambient, static_cast<float>(std::fmod(seconds, 3600.0)));
    frame_.ground_ambient = vec4(light.ground_ambient, 0);
    frame_.fog = vec4(engine::to_linear(light.horizon), 0);
    frame_.zenith = vec4(engine::to_linear(light.zenith), 0);
    frame_.grade = vec4(light.grade, light.saturation);
    // No shadow map this frame (none at this quality, or the sun is down): every
    // point maps outside it, where the shader counts it lit.
    frame_.shadow = {};
    // With the rest zero, every point lands at (4, 4, 0). In sun_shadow the rim is then |4 * 2 -
    // 1| = 7, far beyond 1, so the fade is complete and the result is 1. draw_shadow_map replaces
    // this matrix when it has a map.
    frame_.shadow[12] = frame_.shadow[13] = 4;
    frame_.shadow[15] = 1;
}

void SceneRenderer::collect_parts(engine::World& world, const SceneView& view, float reach,
                                  bool show_debug) {
    opaque_.clear();
    underlay_.clear();
    translucent_.clear();
    for (engine::Renderer* r : engine::visible_renderers(world, show_debug)) {
        const engine::Renderer::Look look = r->look();
        if (!look.parts || look.parts->empty()) continue;
        const engine::Transform& t = r->transform();
        const engine::Vec3 scale = t.lossy_scale();
        // The object's scale sits left of the local offset, so the offset is scaled with the
        // object.
        const Mat4 base = Mat4::trs(t.position(), t.rotation(), scale) *
                          Mat4::trs(r->local_offset(), r->local_rotation(), engine::Vec3::one());
        const engine::Vec3 centre = base.transform_point(look.bounds.centre);
        const float radius = look.bounds.radius * max_scale(scale);
        // The sphere's nearest point decides: with a reach of 320, a centre at 328 m and a radius
        // of 10 is kept because it comes within 318 m.
        if (distance(centre, view.eye) - radius > reach) continue;
        if (!in_view(view.view_projection, centre, radius)) continue;
        ++renderers_drawn_;
        const auto& material = r->shared_material();
        const engine::Vec2 offset = material ? material->main_texture_offset() : engine::Vec2{};
        const engine::Vec2 tex_scale =
            material ? material->main_texture_scale() : engine::Vec2{1, 1};
        for (const engine::ShapePart& part : *look.parts) {
            queue_part(part, base, {offset.x, offset.y, tex_scale.x, tex_scale.y}, view.eye);
        }
    }
}

// Places one part in the list that fits how it must be drawn. The third field is a sort key whose
// meaning depends on the list: distance from the eye for opaque and translucent parts, the rank
// from underlay_order for the ground.
void SceneRenderer::queue_part(const engine::ShapePart& part, const Mat4& base,
                               const std::array<float, 4>& texture, const engine::Vec3& eye) {
    const Mesh* mesh = mesh_for(part);
    if (!mesh) return;
    const Mat4 model = base * Mat4::trs(part.offset, part.rotation, part.size);
    Instance in;
    in.model = model.m;
    // Normals need their own matrix, because under uneven scaling the model matrix would tilt them
    // off their surfaces.
    in.normal = normal_matrix(model).m;
    in.color = {part.color.r, part.color.g, part.color.b, part.color.a};
    in.size = {part.size.x, part.size.y, part.size.z};
    in.texture = texture;
    in.style = {static_cast<float>(part.surface), part.unlit ? 1.0f : 0.0f, part.detail};
    // The pattern indexes programs_, so an out-of-range surface is clamped here.
    const int pattern = std::clamp(static_cast<int>(part.surface), 0, kSurfaces - 1);
    // Transparency is tested before the surface kind, so see-through paving is blended and not
    // treated as ground. The margin below 1 lets an alpha that rounding left slightly short still
    // count as opaque.
    if (part.color.a < 0.999f) {
        translucent_.push_back({mesh, in, distance(model.transform_point({}), eye), pattern});
    } else if (is_underlay(part.surface)) {
        underlay_.push_back({mesh, in, underlay_order(part.surface), pattern});
    } else {
        opaque_.push_back({mesh, in, distance(model.transform_point({}), eye), pattern});
    }
}

// The lists are appended as opaque, ground, translucent. draw_scene depends on the translucent
// batches coming last, as it turns blending on once and does not go back.
void SceneRenderer::make_batches() {
    instances_.clear();
    batches_.clear();
    // Near to far within each mesh's run: the depth test then skips shading what is
    // hidden behind nearer parts.
    std::sort(opaque_.begin(), opaque_.end(), [](const Deferred& a, const Deferred& b) {
        // Pattern comes first because changing it means changing program, then mesh because equal
        // meshes merge into one instanced draw. Distance only orders parts within such a run.
        if (a.pattern != b.pattern) return a.pattern < b.pattern;
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.order < b.order;
    });
    add_runs(opaque_, false, true);
    // Each rank stands for a single surface, so sorting by rank also groups the patterns. Drawn
    // after the opaque parts, the ground is not shaded where they already cover it.
    std::stable_sort(underlay_.begin(), underlay_.end(), [](const Deferred& a, const Deferred& b) {
        return a.order != b.order ? a.order < b.order : a.mesh < b.mesh;
    });
    // The ground receives shadows; lying flat, it casts none worth a pass.
    add_runs(underlay_, false, false);
    // Blending needs far parts before near ones, so only neighbours that happen to share mesh and
    // pattern are merged. The stable sort keeps equally distant parts in the order they were
    // collected.
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Deferred& a, const Deferred& b) { return a.order > b.order; });
    add_runs(translucent_, true, false);
}

// Meshes nobody holds any more go (their renderers were destroyed with a scene).
void SceneRenderer::release_unused_meshes() {
    for (auto it = custom_meshes_.begin(); it != custom_meshes_.end();) {
        if (!it->second.source.expired()) {
            ++it;
            continue;
        }
        release(it->second.mesh);
        it = custom_meshes_.erase(it);
    }
}

void SceneRenderer::upload_frame() {
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    // Giving the buffer new storage each frame lets GL keep the old contents for draws still in
    // flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_UNIFORM_BUFFER, frame_buffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &frame_);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBlockBinding, frame_buffer_);
}

// The caller must have the program and instance_buffer_ bound. The vertex array is bound before
// bind_instances because it is what records the pointers. Both passes count here: a shadow caster
// adds to the totals twice, and 36 indices over 5 instances add 60 triangles each time.
void SceneRenderer::draw_batch(const Batch& b) {
    glBindVertexArray(b.mesh->vao);
    bind_instances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.count));
    ++draw_calls_;
    triangles_ += static_cast<std::size_t>(b.mesh->index_count / 3) * b.count;
}

// The square the map covers leans ahead of the eye, where the player looks.
void SceneRenderer::draw_shadow_map(const SceneView& view) {
    if (!shadow_map_.ensure(quality_.shadow_map_size)) return;
    // The height is dropped so that looking up or down does not shift the square. At Medium, with
    // a reach of 55 m, its centre lies 30.25 m ahead of the eye.
    const engine::Vec3 ahead =
        engine::Vec3{frame_.ray_forward[0], 0, frame_.ray_forward[2]}.normalized();
    const float reach = quality_.shadow_reach;
    const ShadowFrame fit =
        fit_shadow({frame_.sun[0], frame_.sun[1], frame_.sun[2]},
                   view.eye + ahead * (0.55f * reach), reach, shadow_map_.size());
    // These values are settled after upload_frame has run, so the block is sent again below;
    // otherwise both passes would use stale matrices. The texel's size in metres goes in the sun's
    // fourth slot, where the vertex shader uses it to lift lookups off the surface.
    frame_.light = fit.light_view_projection.m;
    frame_.shadow = fit.texture_matrix.m;
    frame_.sun[3] = fit.texel_metres;
    glBindBuffer(GL_UNIFORM_BUFFER, frame_buffer_);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameBlock), &frame_);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);

    shadow_map_.begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Thin parts (signs, canopies) are single boxes: both faces cast.
    glDisable(GL_CULL_FACE);
    // The offset pushes stored depths away from the sun, so lit faces do not shadow themselves
    // through rounding. It is switched off after the pass, or it would shift the scene's depths
    // too.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(shadow_program_);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    for (const Batch& b : batches_) {
        if (b.casts_shadow) draw_batch(b);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    shadow_map_.bind_texture(kShadowTextureUnit);
}

void SceneRenderer::draw_scene(const engine::Color& clear) {
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear respects the depth mask, so writing must be on before the depth buffer can be
    // cleared.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view's reflection turns outward faces clockwise (gl_math.h)
    glDisable(GL_BLEND);
    bool blending = false;
    // No pattern has the number -1, so the first batch always selects its program.
    int pattern = -1;
    for (const Batch& b : batches_) {
        if (b.translucent && !blending) {
            blending = true;
            // The sky goes behind what is drawn so far and under what is see-through.
            if (sky_) {
                // Drawing the sky changes the current program, so the remembered pattern is
                // dropped and the next batch selects its own again.
                sky_->draw();
                pattern = -1;
            }
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // See-through parts are still tested against the opaque depth but do not write their
            // own, so one pane cannot hide another. Culling goes off as well, so that their back
            // faces show.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
        }
        if (b.pattern != pattern) {
            pattern = b.pattern;
            glUseProgram(programs_[static_cast<std::size_t>(pattern)]);
        }
        draw_batch(b);
    }
    // With no translucent batch the loop never reached the sky, so it is drawn here, after
    // everything opaque.
    if (!blending && sky_) sky_->draw();
    // Depth writing, blending, depth testing and culling are put back, so that later drawing does
    // not inherit the state of the last batch.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace desktop
