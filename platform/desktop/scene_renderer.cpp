#include "desktop/scene_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "desktop/mesh_data.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/world.h"

namespace desktop {

namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 i_model0;
layout(location = 3) in vec4 i_model1;
layout(location = 4) in vec4 i_model2;
layout(location = 5) in vec4 i_model3;
layout(location = 6) in vec3 i_normal0;
layout(location = 7) in vec3 i_normal1;
layout(location = 8) in vec3 i_normal2;
layout(location = 9) in vec4 i_color;
layout(location = 10) in vec3 i_size;
layout(location = 11) in vec4 i_texture;
layout(location = 12) in vec2 i_style;
uniform mat4 u_view_proj;
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec3 v_local_normal;
flat out vec4 v_color;
flat out vec3 v_size;
flat out vec4 v_texture;
flat out int v_pattern;
flat out int v_unlit;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_pos, 1.0);
    v_world = world.xyz;
    v_normal = mat3(i_normal0, i_normal1, i_normal2) * a_normal;
    v_local = a_pos * i_size;
    v_local_normal = a_normal;
    v_color = i_color;
    v_size = i_size;
    v_texture = i_texture;
    v_pattern = int(i_style.x + 0.5);
    v_unlit = int(i_style.y + 0.5);
    gl_Position = u_view_proj * world;
}
)";

// Patterns (role_shapes.h): 1 road, 2 grass, 3 glass, 4 stripes. Road and grass
// tile in metres of the part (a road texture repeat is 8 m long), so a scrolled
// offset moves the markings whatever the road's length.
const char* const kFragmentShader = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec3 v_local_normal;
flat in vec4 v_color;
flat in vec3 v_size;
flat in vec4 v_texture;
flat in int v_pattern;
flat in int v_unlit;
uniform vec3 u_sun;
uniform vec3 u_ambient;
uniform vec3 u_camera;
uniform vec3 u_fog_color;
uniform float u_fog_far;
out vec4 frag;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

vec3 road(vec3 base) {
    if (v_local_normal.y < 0.5) return base * 0.8;
    float half_width = v_size.x * 0.5;
    float across = v_local.x;
    float along = v_local.z / 8.0 * v_texture.w + v_texture.y;
    vec3 c = base * (0.93 + 0.07 * hash(floor(v_local.xz * 5.0)));
    float edge = max(half_width - 0.4, 0.0);
    if (abs(abs(across) - edge) < 0.09) c = vec3(0.9);
    if (abs(across) < 0.09 && fract(along) < 0.5) c = vec3(0.96, 0.84, 0.25);
    if (half_width > 6.0 && abs(abs(across) - half_width * 0.5) < 0.07 && fract(along + 0.25) < 0.4) c = vec3(0.9);
    return c;
}

vec3 grass(vec3 base) {
    vec2 p = v_local.xz / 4.0 * v_texture.zw + v_texture.xy;
    float checker = mod(floor(p.x) + floor(p.y), 2.0);
    float n = hash(floor(v_local.xz * 1.5));
    return base * (0.9 + 0.07 * checker + 0.06 * n);
}

void main() {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 c = v_color.rgb;
    if (v_pattern == 1) c = road(c);
    else if (v_pattern == 2) c = grass(c);
    else if (v_pattern == 4) c = fract(v_local.x / 0.5 + v_texture.x) < 0.5 ? vec3(0.95) : c;
    vec3 to_eye = normalize(u_camera - v_world);
    vec3 lit = c;
    if (v_unlit == 0) {
        float diffuse = max(dot(n, u_sun), 0.0);
        lit = c * (u_ambient * (0.85 + 0.15 * n.y) + vec3(1.0, 0.97, 0.9) * 0.72 * diffuse);
        float shine = v_pattern == 3 ? 0.6 : 0.12;
        float highlight = pow(max(dot(reflect(-u_sun, n), to_eye), 0.0), v_pattern == 3 ? 24.0 : 12.0);
        lit += vec3(shine * highlight);
        if (v_pattern == 3) lit += u_fog_color * 0.12 * pow(1.0 - max(dot(n, to_eye), 0.0), 2.0);
    }
    float d = length(u_camera - v_world);
    float fog = clamp((d - 0.3 * u_fog_far) / (0.7 * u_fog_far), 0.0, 1.0);
    frag = vec4(mix(lit, u_fog_color, fog * 0.85), v_color.a);
}
)";

std::uint32_t compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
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

std::uint32_t link(const char* vertex, const char* fragment) {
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

engine::Color clear_color(engine::World& world, const engine::Camera* camera) {
    if (const auto& sky = world.render_settings().sky) return sky->color();
    return camera ? camera->background() : engine::Color::rgb(0.19f, 0.3f, 0.47f);
}

constexpr engine::Vec3 kSunDirection{0.35f, 0.8f, -0.45f};  // toward the sun
constexpr GLuint kFirstInstanceAttribute = 2;
constexpr GLuint kLastInstanceAttribute = 12;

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

SceneRenderer::SceneRenderer() {
    program_ = link(kVertexShader, kFragmentShader);
    const auto loc = [&](const char* name) { return glGetUniformLocation(program_, name); };
    u_ = {loc("u_view_proj"), loc("u_sun"),       loc("u_ambient"),
          loc("u_camera"),    loc("u_fog_color"), loc("u_fog_far")};
    glGenBuffers(1, &instance_buffer_);
    const engine::Primitive primitives[] = {engine::Primitive::Box, engine::Primitive::Cylinder,
                                            engine::Primitive::Plane, engine::Primitive::Sphere,
                                            engine::Primitive::Capsule};
    for (const engine::Primitive p : primitives) {
        const MeshData data = make_mesh(p);
        Mesh& mesh = meshes_[static_cast<std::size_t>(p)];
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ebo);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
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
        mesh.index_count = static_cast<int>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
        for (GLuint a = kFirstInstanceAttribute; a <= kLastInstanceAttribute; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

void SceneRenderer::bind_instances(std::size_t first) {
    // Instance attributes: model columns 2-5, normal matrix columns 6-8, colour 9,
    // size 10, texture offset and scale 11, pattern and unlit 12.
    struct Field {
        GLuint location;
        GLint components;
        std::size_t offset;
    };
    static const Field fields[] = {
        {2, 4, offsetof(Instance, model)},
        {3, 4, offsetof(Instance, model) + 4 * sizeof(float)},
        {4, 4, offsetof(Instance, model) + 8 * sizeof(float)},
        {5, 4, offsetof(Instance, model) + 12 * sizeof(float)},
        {6, 3, offsetof(Instance, normal)},
        {7, 3, offsetof(Instance, normal) + 3 * sizeof(float)},
        {8, 3, offsetof(Instance, normal) + 6 * sizeof(float)},
        {9, 4, offsetof(Instance, color)},
        {10, 3, offsetof(Instance, size)},
        {11, 4, offsetof(Instance, texture)},
        {12, 2, offsetof(Instance, style)},
    };
    const std::size_t base = first * sizeof(Instance);
    for (const Field& f : fields) {
        glVertexAttribPointer(f.location, f.components, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(base + f.offset));
    }
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instance_buffer_);
    for (Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteProgram(program_);
}

void SceneRenderer::add_runs(std::vector<Deferred>& parts, bool translucent) {
    for (std::size_t i = 0; i < parts.size();) {
        std::size_t j = i;
        while (j < parts.size() && parts[j].primitive == parts[i].primitive)
            instances_.push_back(parts[j++].instance);
        batches_.push_back({parts[i].primitive, instances_.size() - (j - i), j - i, translucent});
        i = j;
    }
}

void SceneRenderer::draw(engine::World& world, int viewport_width, int viewport_height,
                         bool show_debug) {
    draw_calls_ = 0;
    const engine::Camera* camera = engine::Camera::main(world);
    const engine::Color sky = clear_color(world, camera);
    glViewport(0, 0, viewport_width, viewport_height);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || viewport_width <= 0 || viewport_height <= 0) return;

    const SceneView view =
        scene_view(world, static_cast<float>(viewport_width) / static_cast<float>(viewport_height));
    const engine::Color ambient = world.render_settings().ambient;
    const engine::Vec3 sun = kSunDirection.normalized();
    glUseProgram(program_);
    glUniformMatrix4fv(u_.view_proj, 1, GL_FALSE, view.view_projection.m.data());
    glUniform3f(u_.sun, sun.x, sun.y, sun.z);
    glUniform3f(u_.ambient, ambient.r, ambient.g, ambient.b);
    glUniform3f(u_.camera, view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(u_.fog_color, sky.r, sky.g, sky.b);
    glUniform1f(u_.fog_far, std::min(camera->far_clip(), 600.0f));

    for (auto& list : opaque_) list.clear();
    underlay_.clear();
    translucent_.clear();
    for (engine::Renderer* r : engine::visible_renderers(world, show_debug)) {
        const engine::Transform& t = r->transform();
        const auto& material = r->shared_material();
        const engine::Color color = material ? material->color() : engine::Color::white();
        const engine::Vec2 offset = material ? material->main_texture_offset() : engine::Vec2{};
        const engine::Vec2 scale = material ? material->main_texture_scale() : engine::Vec2{1, 1};
        parts_.clear();
        compose_shapes({r->role(), r->primitive(), r->size(), color,
                        material ? std::string_view(material->main_texture()) : std::string_view()},
                       parts_);
        const Mat4 base = Mat4::trs(t.position(), t.rotation(), t.lossy_scale()) *
                          Mat4::trs(r->local_offset(), r->local_rotation(), engine::Vec3::one());
        const bool road = r->role() == engine::RenderRole::Road;
        const bool underlay = road || r->role() == engine::RenderRole::Ground;
        for (const ShapePart& part : parts_) {
            const Mat4 model = base * Mat4::trs(part.offset, part.rotation, part.size);
            Instance in;
            in.model = model.m;
            in.normal = normal_matrix(model).m;
            in.color = {part.color.r, part.color.g, part.color.b, part.color.a};
            in.size = {part.size.x, part.size.y, part.size.z};
            in.texture = {offset.x, offset.y, scale.x, scale.y};
            in.style = {static_cast<float>(part.pattern), part.unlit ? 1.0f : 0.0f};
            if (part.color.a < 0.999f) {
                translucent_.push_back(
                    {part.primitive, in, distance(model.transform_point({}), view.eye)});
            } else if (underlay) {
                underlay_.push_back({part.primitive, in, road ? 0.0f : 1.0f});
            } else {
                opaque_[static_cast<std::size_t>(part.primitive)].push_back(in);
            }
        }
    }

    instances_.clear();
    batches_.clear();
    for (std::size_t p = 0; p < opaque_.size(); ++p) {
        if (opaque_[p].empty()) continue;
        batches_.push_back(
            {static_cast<engine::Primitive>(p), instances_.size(), opaque_[p].size(), false});
        instances_.insert(instances_.end(), opaque_[p].begin(), opaque_[p].end());
    }
    // Roads before the ground under them; the translucent far to near.
    std::stable_sort(underlay_.begin(), underlay_.end(),
                     [](const Deferred& a, const Deferred& b) { return a.order < b.order; });
    add_runs(underlay_, false);
    std::stable_sort(translucent_.begin(), translucent_.end(),
                     [](const Deferred& a, const Deferred& b) { return a.order > b.order; });
    add_runs(translucent_, true);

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
    for (const Batch& b : batches_) {
        if (b.translucent && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
        }
        const Mesh& mesh = meshes_[static_cast<std::size_t>(b.primitive)];
        glBindVertexArray(mesh.vao);
        bind_instances(b.first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++draw_calls_;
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
