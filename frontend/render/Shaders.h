// The GLSL ES 3.00 programs of the renderer; they run unchanged on desktop GL ES, phones and WebGL 2.
// Each source follows a preamble the renderer writes: the version line, the attribute slots
// (VertexSlots.h) and, for sprites, the one shape a program fills.
#pragma once

namespace frontend::shaders {

/// Lit meshes, one instance per object: model matrix, normal matrix and colour per instance.
inline constexpr const char* kLitVertex = R"(
layout(location = SLOT_MESH_POSITION) in vec3 a_position;
layout(location = SLOT_MESH_NORMAL) in vec3 a_normal;
layout(location = SLOT_INSTANCE_MODEL) in mat4 i_model;
layout(location = SLOT_INSTANCE_NORMAL) in mat3 i_normalMatrix;
layout(location = SLOT_INSTANCE_COLOR) in vec4 i_color;
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform float u_shadowNormalOffset;
out vec3 v_normal;
out vec3 v_world;
out vec4 v_color;
out vec4 v_light;
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = i_normalMatrix * a_normal;
    v_color = i_color;
    // Look the shadow up a little off the surface, so a face never shadows itself.
    v_light = u_lightViewProjection * vec4(world.xyz + normalize(v_normal) * u_shadowNormalOffset, 1.0);
    gl_Position = u_viewProjection * world;
}
)";

/// Sun and sky light, shadows from the sun's depth map, a touch of rim light and distance fog.
inline constexpr const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 v_normal;
in vec3 v_world;
in vec4 v_color;
in vec4 v_light;
uniform vec3 u_toSun;
uniform vec3 u_eye;
uniform vec3 u_skyColor;
uniform vec3 u_fogColor;
uniform vec2 u_fog;  // start, end distance
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowsOn;
out vec4 o_color;

float Sunlit(vec3 n) {
    if (u_shadowsOn < 0.5) return 1.0;
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = clamp(1.0 - dot(n, u_toSun), 0.0, 1.0);
    // One lookup: the map's linear comparison already blends the four nearest texels.
    return texture(u_shadowMap, vec3(p.xy, p.z - 0.001 - 0.002 * slope));
}

// x⁴⁰ by squaring: a software renderer pays far more for pow's logarithm and exponential.
float Pow40(float x) {
    float x5 = x * x;
    x5 *= x5 * x;
    float x10 = x5 * x5;
    float x20 = x10 * x10;
    return x20 * x20;
}

void main() {
    vec3 n = normalize(v_normal);
    float facing = dot(n, u_toSun);
    float sun = facing > 0.0 ? facing * mix(0.3, 1.0, Sunlit(n)) : 0.0;
    vec3 ground = vec3(0.7, 0.64, 0.6);
    vec3 ambient = mix(ground, mix(u_skyColor, vec3(1.0), 0.5), n.y * 0.5 + 0.5) * 0.68;
    vec3 toEye = normalize(u_eye - v_world);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * 0.15;
    float shine = facing > 0.0 ? Pow40(max(dot(n, normalize(u_toSun + toEye)), 0.0)) * 0.35 : 0.0;
    vec3 color = v_color.rgb * (ambient + vec3(1.0, 0.97, 0.9) * sun * 0.5) + rim + shine * sun;
    float fog = smoothstep(u_fog.x, u_fog.y, distance(u_eye, v_world));
    o_color = vec4(mix(color, u_fogColor, fog), v_color.a);
}
)";

/// Depth only, from the sun, for the shadow map.
inline constexpr const char* kDepthVertex = R"(
layout(location = SLOT_MESH_POSITION) in vec3 a_position;
layout(location = SLOT_INSTANCE_MODEL) in mat4 i_model;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * i_model * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(
precision mediump float;
void main() {}
)";

/// The sky: a full-screen triangle shaded from the horizon colour up to the zenith colour.
inline constexpr const char* kSkyVertex = R"(
out float v_height;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_height = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision mediump float;
in float v_height;
uniform vec3 u_top;
uniform vec3 u_bottom;
out vec4 o_color;
void main() {
    o_color = vec4(mix(u_bottom, u_top, smoothstep(0.0, 1.0, v_height)), 1.0);
}
)";

/// Flat quads: shapes cut by distance functions, glyphs from the distance atlas, soft dots. Three
/// programs (SPRITE_PROGRAM): the plain shapes and soft dots, the star, the glyphs; so a pixel pays
/// for the texture or the star only where one is drawn.
inline constexpr const char* kSpriteVertex = R"(
layout(location = SLOT_SPRITE_POSITION) in vec3 a_position;
layout(location = SLOT_SPRITE_LOCAL) in vec2 a_local;
layout(location = SLOT_SPRITE_HALF) in vec2 a_half;
layout(location = SLOT_SPRITE_COLOR) in vec4 a_color;
layout(location = SLOT_SPRITE_KIND) in float a_kind;
uniform mat4 u_viewProjection;
out vec2 v_local;
flat out vec2 v_half;
out vec4 v_color;
flat out int v_kind;
void main() {
    v_local = a_local;
    v_half = a_half;
    v_color = a_color;
    v_kind = int(a_kind + 0.5);
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
precision highp float;
in vec2 v_local;
flat in vec2 v_half;
in vec4 v_color;
flat in int v_kind;
uniform sampler2D u_atlas;
out vec4 o_color;

float Box(vec2 p, vec2 h, float r) {
    vec2 d = abs(p) - h + r;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - r;
}

float Star(vec2 p, float r, float inner) {
    // Five points, one straight up; folded into one wedge of the star.
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}

float Coverage(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
    vec2 p = v_local;
    vec2 h = max(v_half, vec2(1e-4));
    float m = min(h.x, h.y);
    vec4 color = v_color;
    // Kinds in SpriteKind's order: 0 rectangle, 1 rounded rectangle, 2 circle, 3 diamond, 4 star,
    // 5 glyph, 6 outlined glyph, 7 soft dot.
#if SPRITE_PROGRAM == 0
    // Cheap enough to work out side by side and pick by kind (the derivatives stay defined).
    float box = Box(p, h, v_kind == 1 ? m * 0.45 : 0.0);
    float ellipse = (length(p / h) - 1.0) * m;
    float rhombus = (abs(p.x) / h.x + abs(p.y) / h.y - 1.0) * m * 0.7;
    float cover = Coverage(v_kind <= 1 ? box : v_kind == 2 ? ellipse : rhombus);
    float fade = clamp(1.0 - length(p / h), 0.0, 1.0);
    float spot = fade * sqrt(fade);
    color.a *= v_kind == 7 ? spot : cover;
#elif SPRITE_PROGRAM == 1
    color.a *= Coverage(Star(p / m, 1.0, 0.45) * m);
#else
    float d = texture(u_atlas, v_local).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    // An outlined glyph has a dark rim just outside the letter, part of the same quad.
    float rim = smoothstep(0.32 - w, 0.32 + w, d);
    vec4 outlined = vec4(mix(vec3(0.1, 0.1, 0.18), v_color.rgb, fill), v_color.a * max(fill, rim * 0.65));
    color = v_kind == 6 ? outlined : vec4(color.rgb, color.a * fill);
#endif
    if (color.a <= 0.002) discard;
    o_color = color;
}
)";

}  // namespace frontend::shaders
