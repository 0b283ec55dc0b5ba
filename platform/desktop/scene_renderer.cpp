#include "desktop/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "desktop/mesh_data.h"
#include "desktop/surface_patterns.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/spot_light.h"
#include "engine/world.h"

namespace desktop {

namespace {

// Diffuse light is worked out per vertex (parts are flat-faced or small, so it
// hardly differs from per pixel) and the fragment shader keeps to the surfaces,
// glints on glass and the fog: software rendering pays for every pixel.
const char* const kVertexShader = R"(#version 330 core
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
uniform mat4 u_view_proj;
uniform vec3 u_sun;
uniform vec3 u_ambient;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec2 v_surface;
out vec3 v_light;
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
    // Unlit parts glow at their own colour; the rest take the sun and the sky.
    v_light = i_style.y > 0.5 ? vec3(1.0)
            : u_ambient * (0.85 + 0.15 * n.y) + vec3(1.0, 0.97, 0.9) * 0.72 * max(dot(n, u_sun), 0.0);
    gl_Position = u_view_proj * world;
}
)";

// The fragment shader: its inputs and the light (kFragmentShader), the surface's
// pattern (surface_patterns.h: `surface_color`), then main (kFragmentMain).
const char* const kFragmentShader = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec2 v_surface;
in vec3 v_light;
flat in vec3 v_local_normal;
flat in vec4 v_color;
flat in vec3 v_size;
flat in vec4 v_texture;
flat in float v_detail;
flat in float v_unlit;
uniform vec3 u_sun;
uniform vec3 u_camera;
uniform vec3 u_fog_color;
uniform float u_fog_far;
// Spot lamps (headlights), per pixel: a pool on a road spans few vertices.
// cone: cos of the outer angle, 1 / (cos inner - cos outer), 1 / range.
uniform int u_lamp_count;
uniform vec3 u_lamp_pos[2];
uniform vec3 u_lamp_dir[2];
uniform vec3 u_lamp_color[2];
uniform vec3 u_lamp_cone[2];
out vec4 frag;

vec3 lamp_light(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_lamp_count; ++i) {
        vec3 l = u_lamp_pos[i] - v_world;
        float d = length(l);
        l /= d;
        float cone = clamp((dot(-l, u_lamp_dir[i]) - u_lamp_cone[i].x) * u_lamp_cone[i].y, 0.0, 1.0);
        float fall = max(1.0 - d * u_lamp_cone[i].z, 0.0);
        float facing = dot(n, l);
        // Light at a grazing angle still shows on rough ground such as a road.
        sum += u_lamp_color[i] * (cone * fall * (facing > 0.0 ? 0.35 + 0.65 * facing : 0.0));
    }
    return sum;
}
)";

const char* const kFragmentMain = R"(
void main() {
    float shine = 0.0;
    vec3 c = surface_color(v_color.rgb, shine);
    vec3 lit = c * v_light;
    if (u_lamp_count > 0 && v_unlit < 0.5) lit += c * lamp_light(normalize(v_normal));
    vec3 to_eye = u_camera - v_world;
    float d = length(to_eye);
    if (shine > 0.0) {
        vec3 n = normalize(v_normal);
        if (!gl_FrontFacing) n = -n;
        vec3 e = to_eye / d;
        lit += vec3(shine * pow(max(dot(reflect(-u_sun, n), e), 0.0), 24.0));
        lit += u_fog_color * 0.12 * pow(1.0 - max(dot(n, e), 0.0), 2.0);
    }
    float fog = clamp((d - 0.35 * u_fog_far) / (0.65 * u_fog_far), 0.0, 1.0);
    frag = vec4(mix(lit, u_fog_color, fog), v_color.a);
}
)";

std::uint32_t compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("scene shader does not compile: ") + log);
    }
    return shader;
}

std::uint32_t link(const std::string& vertex, const std::string& fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("scene shader does not link: ") + log);
    }
    return program;
}

// The fragment shader of one surface. Software rendering runs every branch of a
// shader for every pixel, taken or not, so a shader that chose the surface per part
// paid for all the patterns on each pixel: one program per surface pays for its own.
std::string fragment_shader(int surface, bool detail) {
    return std::string("#version 330 core\n") + kFragmentShader +
           surface_pattern_source(surface, detail) + kFragmentMain;
}

engine::Color clear_color(engine::World& world, const engine::Camera* camera) {
    if (const auto& sky = world.render_settings().sky) return sky->color();
    return camera ? camera->background() : engine::Color::rgb(0.19f, 0.3f, 0.47f);
}

constexpr engine::Vec3 kSunDirection{0.35f, 0.8f, -0.45f};  // toward the sun
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kLastInstanceAttribute = 13;

// The order of the ground-like surfaces: what lies on top first.
float underlay_order(engine::Surface s) {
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

float max_scale(const engine::Vec3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

}  // namespace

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
            if (len <= 0) continue;
            if ((a * c.x + b * c.y + cc * c.z + d) / len < -radius) return false;
        }
    }
    return true;
}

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
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

void SceneRenderer::release(Mesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
    m = {};
}

SceneRenderer::SceneRenderer() {
    link_programs();
    glGenBuffers(1, &instance_buffer_);
    for (const engine::Primitive p :
         {engine::Primitive::Box, engine::Primitive::Cylinder, engine::Primitive::Plane,
          engine::Primitive::Sphere, engine::Primitive::Capsule}) {
        meshes_[static_cast<std::size_t>(p)] = upload(make_mesh(p));
    }
}

void SceneRenderer::set_quality(const RenderQuality& quality) {
    const bool relink = quality.surface_detail != quality_.surface_detail;
    quality_ = quality;
    draw_distance_ = quality.draw_distance;
    if (relink) link_programs();
}

void SceneRenderer::link_programs() {
    for (int surface = 0; surface < kSurfaces; ++surface) {
        Program& p = programs_[static_cast<std::size_t>(surface)];
        if (p.id != 0) glDeleteProgram(p.id);
        p.id = link(kVertexShader, fragment_shader(surface, quality_.surface_detail));
        const auto loc = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.u = {loc("u_view_proj"), loc("u_sun"),        loc("u_ambient"),    loc("u_camera"),
               loc("u_fog_color"), loc("u_fog_far"),    loc("u_lamp_count"), loc("u_lamp_pos"),
               loc("u_lamp_dir"),  loc("u_lamp_color"), loc("u_lamp_cone")};
    }
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instance_buffer_);
    for (Mesh& m : meshes_) release(m);
    for (auto& [key, entry] : custom_meshes_) release(entry.mesh);
    for (const Program& p : programs_) glDeleteProgram(p.id);
}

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

void SceneRenderer::bind_instances(std::size_t first) {
    // Instance attributes: model columns 3-6, normal matrix columns 7-9, colour 10,
    // size 11, texture offset and scale 12, surface, unlit and detail 13.
    struct Field {
        GLuint location;
        GLint components;
        std::size_t offset;
    };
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

void SceneRenderer::add_runs(std::vector<Deferred>& parts, bool translucent) {
    for (std::size_t i = 0; i < parts.size();) {
        std::size_t j = i;
        while (j < parts.size() && parts[j].mesh == parts[i].mesh &&
               parts[j].pattern == parts[i].pattern)
            instances_.push_back(parts[j++].instance);
        batches_.push_back(
            {parts[i].mesh, instances_.size() - (j - i), j - i, parts[i].pattern, translucent});
        i = j;
    }
}

void SceneRenderer::set_lamps(engine::World& world, const engine::Vec3& eye, float reach) {
    std::vector<const engine::SpotLight*> lights = engine::SpotLight::in_play(world);
    // The nearest to the eye: the player's own vehicle first.
    std::erase_if(lights, [&](const engine::SpotLight* l) {
        return l->intensity <= 0 || l->range <= 0 ||
               distance(l->transform().position(), eye) > reach + l->range;
    });
    std::sort(lights.begin(), lights.end(), [&](const auto* a, const auto* b) {
        return distance(a->transform().position(), eye) < distance(b->transform().position(), eye);
    });
    std::array<float, 3 * kMaxLamps> pos{}, dir{}, color{}, cone{};
    const int count = static_cast<int>(std::min(lights.size(), kMaxLamps));
    for (int i = 0; i < count; ++i) {
        const engine::SpotLight& l = *lights[static_cast<std::size_t>(i)];
        const engine::Vec3 p = l.transform().position();
        const engine::Vec3 d = l.transform().forward();
        const float outer = std::cos(engine::deg_to_rad(l.outer_angle));
        const float inner = std::cos(engine::deg_to_rad(std::min(l.inner_angle, l.outer_angle)));
        const std::size_t k = 3 * static_cast<std::size_t>(i);
        pos[k] = p.x, pos[k + 1] = p.y, pos[k + 2] = p.z;
        dir[k] = d.x, dir[k + 1] = d.y, dir[k + 2] = d.z;
        color[k] = l.color.r * l.intensity;
        color[k + 1] = l.color.g * l.intensity;
        color[k + 2] = l.color.b * l.intensity;
        cone[k] = outer;
        cone[k + 1] = 1.0f / std::max(inner - outer, 1e-3f);
        cone[k + 2] = 1.0f / l.range;
    }
    for (const Program& program : programs_) {
        glUseProgram(program.id);
        glUniform1i(program.u.lamp_count, count);
        glUniform3fv(program.u.lamp_pos, static_cast<GLsizei>(kMaxLamps), pos.data());
        glUniform3fv(program.u.lamp_dir, static_cast<GLsizei>(kMaxLamps), dir.data());
        glUniform3fv(program.u.lamp_color, static_cast<GLsizei>(kMaxLamps), color.data());
        glUniform3fv(program.u.lamp_cone, static_cast<GLsizei>(kMaxLamps), cone.data());
    }
}

void SceneRenderer::draw(engine::World& world, int viewport_width, int viewport_height,
                         bool show_debug) {
    draw_calls_ = 0;
    triangles_ = 0;
    renderers_drawn_ = 0;
    const engine::Camera* camera = engine::Camera::main(world);
    const engine::Color sky = clear_color(world, camera);
    glViewport(0, 0, viewport_width, viewport_height);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || viewport_width <= 0 || viewport_height <= 0) return;

    const SceneView view =
        scene_view(world, static_cast<float>(viewport_width) / static_cast<float>(viewport_height));
    const float reach = std::min(camera->far_clip(), draw_distance_);
    set_frame_uniforms(world, view, sky, reach);
    set_lamps(world, view.eye, reach);
    collect_parts(world, view, reach, show_debug);
    make_batches();
    release_unused_meshes();
    draw_batches();
}

void SceneRenderer::set_frame_uniforms(engine::World& world, const SceneView& view,
                                       const engine::Color& sky, float reach) {
    const engine::Color ambient = world.render_settings().ambient;
    const engine::Vec3 sun = kSunDirection.normalized();
    for (const Program& p : programs_) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.u.view_proj, 1, GL_FALSE, view.view_projection.m.data());
        glUniform3f(p.u.sun, sun.x, sun.y, sun.z);
        glUniform3f(p.u.ambient, ambient.r, ambient.g, ambient.b);
        glUniform3f(p.u.camera, view.eye.x, view.eye.y, view.eye.z);
        glUniform3f(p.u.fog_color, sky.r, sky.g, sky.b);
        glUniform1f(p.u.fog_far, reach);
    }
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
        const Mat4 base = Mat4::trs(t.position(), t.rotation(), scale) *
                          Mat4::trs(r->local_offset(), r->local_rotation(), engine::Vec3::one());
        const engine::Vec3 centre = base.transform_point(look.bounds.centre);
        const float radius = look.bounds.radius * max_scale(scale);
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

void SceneRenderer::queue_part(const engine::ShapePart& part, const Mat4& base,
                               const std::array<float, 4>& texture, const engine::Vec3& eye) {
    const Mesh* mesh = mesh_for(part);
    if (!mesh) return;
    const Mat4 model = base * Mat4::trs(part.offset, part.rotation, part.size);
    Instance in;
    in.model = model.m;
    in.normal = normal_matrix(model).m;
    in.color = {part.color.r, part.color.g, part.color.b, part.color.a};
    in.size = {part.size.x, part.size.y, part.size.z};
    in.texture = texture;
    in.style = {static_cast<float>(part.surface), part.unlit ? 1.0f : 0.0f, part.detail};
    const int pattern = std::clamp(static_cast<int>(part.surface), 0, kSurfaces - 1);
    if (part.color.a < 0.999f) {
        translucent_.push_back({mesh, in, distance(model.transform_point({}), eye), pattern});
    } else if (is_underlay(part.surface)) {
        underlay_.push_back({mesh, in, underlay_order(part.surface), pattern});
    } else {
        opaque_.push_back({mesh, in, distance(model.transform_point({}), eye), pattern});
    }
}

void SceneRenderer::make_batches() {
    instances_.clear();
    batches_.clear();
    // Near to far within each mesh's run: the depth test then skips shading what is
    // hidden behind nearer parts.
    std::sort(opaque_.begin(), opaque_.end(), [](const Deferred& a, const Deferred& b) {
        if (a.pattern != b.pattern) return a.pattern < b.pattern;
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.order < b.order;
    });
    add_runs(opaque_, false);
    std::stable_sort(underlay_.begin(), underlay_.end(), [](const Deferred& a, const Deferred& b) {
        return a.order != b.order ? a.order < b.order : a.mesh < b.mesh;
    });
    add_runs(underlay_, false);
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Deferred& a, const Deferred& b) { return a.order > b.order; });
    add_runs(translucent_, true);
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

void SceneRenderer::draw_batches() {
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view's reflection turns outward faces clockwise (gl_math.h)
    glDisable(GL_BLEND);
    bool blending = false;
    int pattern = -1;
    for (const Batch& b : batches_) {
        if (b.translucent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
        }
        if (b.pattern != pattern) {
            pattern = b.pattern;
            glUseProgram(programs_[static_cast<std::size_t>(pattern)].id);
        }
        glBindVertexArray(b.mesh->vao);
        bind_instances(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++draw_calls_;
        triangles_ += static_cast<std::size_t>(b.mesh->index_count / 3) * b.count;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

}  // namespace desktop
