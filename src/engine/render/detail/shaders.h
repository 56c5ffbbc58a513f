#pragma once
// The programs of the drawing back-end, in GLSL ES 3.00.

namespace engine::shaders {

/// Scene geometry and screen quads: positions already in the world (or in screen pixels), a texture
/// coordinate and a colour a vertex.
inline constexpr const char* kSceneVertex = R"(#version 300 es
uniform mat4 u_viewProjection;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = u_viewProjection * vec4(a_position, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv) * v_color; }
)";

/// Image effects: one triangle over the whole target, made from the vertex number.
inline constexpr const char* kEffectVertex = R"(#version 300 es
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

/// What every effect pass begins with.
inline constexpr const char* kEffectCommon = R"(#version 300 es
precision highp float;
uniform sampler2D u_source;
uniform sampler2D u_second;
uniform vec2 u_texel;
uniform float u_time;
uniform vec4 u_a;
uniform vec4 u_b;
uniform vec4 u_c;
in vec2 v_uv;
out vec4 o_color;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
)";

/// u_a.x: edge threshold; u_a.y: span in pixels.
inline constexpr const char* kAntialiasing = R"(
void main() {
  vec3 c = texture(u_source, v_uv).rgb;
  float l = luma(c);
  float n = luma(texture(u_source, v_uv + vec2(0.0, u_texel.y)).rgb);
  float s = luma(texture(u_source, v_uv - vec2(0.0, u_texel.y)).rgb);
  float e = luma(texture(u_source, v_uv + vec2(u_texel.x, 0.0)).rgb);
  float w = luma(texture(u_source, v_uv - vec2(u_texel.x, 0.0)).rgb);
  float range = max(max(max(n, s), max(e, w)), l) - min(min(min(n, s), min(e, w)), l);
  if (range < u_a.x) { o_color = vec4(c, 1.0); return; }
  vec2 along = vec2(-(n - s), e - w);
  along = along / max(length(along), 1e-4) * u_a.y * u_texel;
  vec3 blended = (2.0 * c + texture(u_source, v_uv + along).rgb + texture(u_source, v_uv - along).rgb) * 0.25;
  o_color = vec4(blended, 1.0);
}
)";

/// u_a.x: threshold; u_a.y: intensity. Keeps what is brighter than the threshold.
inline constexpr const char* kBloomBright = R"(
void main() {
  vec3 c = texture(u_source, v_uv).rgb;
  o_color = vec4(max(c - vec3(u_a.x), vec3(0.0)) * u_a.y, 1.0);
}
)";

/// u_a.xy: the step between taps, in texture units. Nine taps along one axis.
inline constexpr const char* kBlur = R"(
void main() {
  const float weights[5] = float[5](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
  vec3 sum = texture(u_source, v_uv).rgb * weights[0];
  for (int i = 1; i < 5; ++i) {
    sum += texture(u_source, v_uv + u_a.xy * float(i)).rgb * weights[i];
    sum += texture(u_source, v_uv - u_a.xy * float(i)).rgb * weights[i];
  }
  o_color = vec4(sum, 1.0);
}
)";

/// Adds the glow picture (u_second) to the source.
inline constexpr const char* kBloomCombine = R"(
void main() { o_color = vec4(texture(u_source, v_uv).rgb + texture(u_second, v_uv).rgb, 1.0); }
)";

/// u_a.x: how much of the earlier frames (u_second) stays.
inline constexpr const char* kMotionBlur = R"(
void main() {
  vec3 now = texture(u_source, v_uv).rgb;
  vec3 before = texture(u_second, v_uv).rgb;
  o_color = vec4(mix(now, before, u_a.x), 1.0);
}
)";

/// u_a: intensity multiplier, general, black and white intensities; u_b.x: 1 for one grain for all channels.
inline constexpr const char* kFilmGrain = R"(
void main() {
  vec3 c = texture(u_source, v_uv).rgb;
  vec2 cell = floor(gl_FragCoord.xy) + vec2(u_time * 17.0, u_time * 29.0);
  vec3 grain = vec3(hash(cell), hash(cell + 31.7), hash(cell + 71.3)) - 0.5;
  if (u_b.x > 0.5) grain = vec3(grain.r);
  float l = luma(c);
  float weight = u_a.y * mix(u_a.z, u_a.w, l) * (1.0 - abs(l * 2.0 - 1.0) * 0.5);
  o_color = vec4(clamp(c + grain * weight * u_a.x * 2.0, 0.0, 1.0), 1.0);
}
)";

/// u_a: grain intensity, scratch intensity, scratch frame (changes scratchFPS times a second), monochrome.
inline constexpr const char* kScratches = R"(
void main() {
  vec3 c = texture(u_source, v_uv).rgb;
  if (u_a.w > 0.5) c = vec3(luma(c));
  vec2 cell = floor(gl_FragCoord.xy) + vec2(u_time * 13.0, u_time * 7.0);
  c += (hash(cell) - 0.5) * u_a.x * 2.0;
  for (int i = 0; i < 4; ++i) {
    float x = hash(vec2(float(i) * 3.1, u_a.z));
    float width = u_texel.x * (1.0 + 2.0 * hash(vec2(u_a.z, float(i))));
    float line = 1.0 - smoothstep(0.0, width, abs(v_uv.x - x));
    float sign = hash(vec2(float(i), u_a.z + 0.5)) > 0.5 ? 1.0 : -1.0;
    c += sign * line * u_a.y;
  }
  o_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

/// u_a.xy: the sun in viewport units; u_a.z: intensity; u_a.w: shaft length; u_b: sun colour; u_c: threshold.
inline constexpr const char* kSunShafts = R"(
void main() {
  vec3 c = texture(u_source, v_uv).rgb;
  vec2 toSun = u_a.xy - v_uv;
  vec3 shafts = vec3(0.0);
  const int taps = 32;
  // Each pixel starts its taps a little further along, so that steps between taps become fine noise.
  float jitter = hash(gl_FragCoord.xy);
  for (int i = 0; i < taps; ++i) {
    float t = (float(i) + jitter) / float(taps) * u_a.w * 4.0;
    vec2 at = clamp(v_uv + toSun * t, vec2(0.0), vec2(1.0));
    vec3 bright = max(texture(u_source, at).rgb - u_c.rgb, vec3(0.0));
    shafts += bright * (1.0 - float(i) / float(taps));
  }
  float falloff = clamp(1.0 - length(toSun) * 0.5, 0.0, 1.0);
  o_color = vec4(c + shafts / float(taps) * 2.0 * u_b.rgb * u_a.z * falloff, 1.0);
}
)";

/// u_a.x: darkening; u_a.y: colour split at the corners, in pixels.
inline constexpr const char* kVignette = R"(
void main() {
  vec2 fromCentre = v_uv - 0.5;
  float d = length(fromCentre) * 1.41421356;
  vec2 split = fromCentre * d * u_a.y * u_texel * 2.0;
  vec3 c = vec3(texture(u_source, v_uv + split).r, texture(u_source, v_uv).g, texture(u_source, v_uv - split).b);
  o_color = vec4(c * clamp(1.0 - u_a.x * d * d * 1.5, 0.0, 1.0), 1.0);
}
)";

/// Looks each channel up in its own channel of the ramp (u_second), along the ramp's middle row.
inline constexpr const char* kColorRamp = R"(
void main() {
  vec3 c = clamp(texture(u_source, v_uv).rgb, 0.0, 1.0);
  o_color = vec4(texture(u_second, vec2(c.r, 0.5)).r, texture(u_second, vec2(c.g, 0.5)).g,
                 texture(u_second, vec2(c.b, 0.5)).b, 1.0);
}
)";

}  // namespace engine::shaders
