#include "app/desktop/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/render/Gl.h"
#include "app/desktop/render/ParkModels.h"
#include "app/desktop/render/SceneContent.h"
#include "app/desktop/render/View.h"

namespace desktop {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = iColor;
    gl_Position = uViewProj * world;
}
)";

// One source, built once per look: llvmpipe runs both sides of every branch, so a
// branch on the look would make each pixel pay for the water's waves.
//
// See-through water shows a dark sea bed below it. Where nothing else lies under the
// water, the bed is worked out in the water's own pixel (look 3, the bed's colour at the
// point where the view ray meets it) instead of being drawn as a layer of its own; where
// the lit models reach below the bed, they show the bed instead, as it would hide them.
const char* kFragment = R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uSun;  // direction towards the sun
uniform vec3 uPhase;  // the waves' phases at this time, in radians within a turn
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uWaterAlpha;
uniform mat3 uWaterHue;  // the turn round the colour wheel
uniform float uBedHeight;  // far below everything when there is no bed to show
uniform vec3 uBedColor;    // lit, before the fog
out vec4 fragColor;
float Fog(float distance) {
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    return fog * fog;
}
// How far the eye sees through a point at the given height to the sea bed.
float BedDistance(float distance, float height) {
    return distance * (uEye.y - uBedHeight) / (uEye.y - height);
}
#if MODE == 1 || MODE == 3
// The sine and cosine of x together, from one reduction to a quarter turn: llvmpipe's own
// sin and cos cost a reduction and two polynomials each, which made up most of the water.
// Good to about 1e-6 for the phases here (the turn counts are small: the time's share is
// reduced on the CPU).
vec2 SinCos(float x) {
    float q = floor(x * 0.63661977 + 0.5);        // the nearest quarter turn
    float r = (x - q * 1.5703125) - q * 4.8382679e-4;  // the rest, in two steps so it stays exact
    float r2 = r * r;
    float s = r + r * r2 * (-0.16666667 + r2 * (0.0083333333 + r2 * -1.9841270e-4));
    float c = 1.0 + r2 * (-0.5 + r2 * (0.041666667 + r2 * (-0.0013888889 + r2 * 2.4801587e-5)));
    float quarter = q - 4.0 * floor(q * 0.25);  // 0 to 3
    vec2 sc = quarter == 1.0 || quarter == 3.0 ? vec2(c, s) : vec2(s, c);
    return sc * vec2(quarter >= 2.0 ? -1.0 : 1.0, quarter == 1.0 || quarter == 2.0 ? -1.0 : 1.0);
}
vec3 Water(vec3 toEye) {
    vec2 p = vWorld.xz;
    // Ripples fade out with distance, where their regular pattern would show.
    float ripple = 1.0 - smoothstep(70.0, 260.0, length(toEye));
    vec2 a = SinCos(p.x * 0.17 + uPhase.x), b = SinCos(p.y * 0.21 - uPhase.y),
         c = SinCos((p.x + p.y) * 0.43 + uPhase.z);
    vec3 n = normalize(vec3((0.07 * a.y + 0.03 * c.y) * ripple, 1.0, (0.07 * b.y + 0.03 * c.y) * ripple));
    vec3 v = normalize(toEye);
    float waves = (a.x * b.x + 0.5 * c.x) * ripple;
    vec3 color = mix(vec3(0.10, 0.45, 0.64), vec3(0.18, 0.60, 0.76), 0.5 + 0.22 * waves);
    // Powers by multiplication: llvmpipe's pow is a logarithm and an exponential per pixel.
    float edge = 1.0 - max(dot(n, v), 0.0);
    float fresnel = edge * edge * edge;
    color = mix(color, vec3(0.72, 0.87, 0.95), fresnel * 0.55);
    float s2 = max(dot(reflect(-uSun, n), v), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    float s16 = s8 * s8, s64 = s16 * s16;
    s64 *= s64;
    color += vec3(1.0, 0.97, 0.9) * (s64 * s16 * s8 * s2) * 0.6;  // the 90th power
    return clamp(uWaterHue * color, 0.0, 1.0);
}
#endif
void main() {
    vec3 toEye = uEye - vWorld;
    float distance = length(toEye);
#if MODE == 2
    fragColor = vec4(mix(vColor.rgb, uFogColor, Fog(distance)), vColor.a);
#elif MODE == 1
    fragColor = vec4(mix(Water(toEye), uFogColor, Fog(distance)), uWaterAlpha);
#elif MODE == 3
    vec3 water = mix(Water(toEye), uFogColor, Fog(distance));
    vec3 bed = mix(uBedColor, uFogColor, Fog(BedDistance(distance, vWorld.y)));
    fragColor = vec4(mix(bed, water, uWaterAlpha), 1.0);
#else
    // Flat faces: the low-poly look without per-vertex normals.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toEye) < 0.0) n = -n;
    // Soft light that wraps a little round the sides: low-poly faces stay bright and readable.
    float diffuse = max(dot(n, uSun) * 0.8 + 0.2, 0.0);
    vec3 ambient = mix(vec3(0.50, 0.47, 0.45), vec3(0.66, 0.72, 0.82), n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * (ambient * 0.88 + diffuse * vec3(1.0, 0.96, 0.88) * 0.42);
    bool deep = vWorld.y < uBedHeight;
    color = deep ? uBedColor : color;
    distance = deep ? BedDistance(distance, vWorld.y) : distance;
    fragColor = vec4(mix(color, uFogColor, Fog(distance)), vColor.a);
#endif
}
)";

// The sky: a screen-filling triangle shaded by the height of each pixel's view ray, from
// the haze at the horizon (the colour the sea fades into) up to the camera's colour.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float t = clamp(dir.y * 2.2, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, sqrt(t)), 1.0);
}
)";

// How far below the water the sea bed lies, and its colour.
constexpr float kBedDepth = 2.5f;
constexpr glm::vec4 kBedColor(0.05f, 0.26f, 0.38f, 1.0f);

// A turn of `degrees` round the grey axis of the colour cube.
glm::mat3 HueTurn(float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    const glm::vec3 k(0.57735f);
    // c * v + s * (k x v) + (1 - c) * k (k . v), column by column.
    const glm::mat3 cross(0.0f, k.z, -k.y, -k.z, 0.0f, k.x, k.y, -k.x, 0.0f);
    return glm::mat3(c) + s * cross + (1.0f - c) * glm::outerProduct(k, k);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::Init(bool stencil, std::string* error) {
    stencil_ = stencil;
    for (int look = 0; look < kLookCount; ++look) {
        const std::string source =
            "#version 330 core\n#define MODE " + std::to_string(look) + "\n" + kFragment;
        Look& l = looks_[look];
        if (!l.shader.Build(kVertex, source.c_str(), error)) return false;
        l.viewProj = l.shader.Uniform("uViewProj");
        l.eye = l.shader.Uniform("uEye");
        l.sun = l.shader.Uniform("uSun");
        l.phase = l.shader.Uniform("uPhase");
        l.fogColor = l.shader.Uniform("uFogColor");
        l.fogRange = l.shader.Uniform("uFogRange");
        l.waterAlpha = l.shader.Uniform("uWaterAlpha");
        l.waterHue = l.shader.Uniform("uWaterHue");
        l.bedHeight = l.shader.Uniform("uBedHeight");
        l.bedColor = l.shader.Uniform("uBedColor");
    }
    if (!sky_.Build(kSkyVertex, kSkyFragment, error)) return false;
    meshes_.Init();
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &skyVao_);
    return true;
}

void SceneRenderer::Mark(FrameStats::Stage stage) {
    if (!timer_) return;
    glFinish();
    const double now =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    if (stage != FrameStats::kStageCount) timer_->Add(stage, now - markedAt_);
    markedAt_ = now;
}

void SceneRenderer::Upload() {
    upload_.clear();
    for (int pass = 0; pass < SceneBatcher::kPassCount; ++pass) {
        for (int p = 0; p < kPrimitiveCount; ++p) {
            batchStart_[pass][p] = upload_.size();
            const auto& list = batcher_.batch(pass, static_cast<Primitive>(p));
            upload_.insert(upload_.end(), list.begin(), list.end());
        }
    }
    seaStart_ = upload_.size();
    upload_.push_back(sea_);
    size_t bytes = upload_.size() * sizeof(Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > bufferBytes_) bufferBytes_ = std::max(bytes, bufferBytes_ * 2);
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload_.data());
}

void SceneRenderer::DrawPass(int pass) {
    for (int p = 0; p < kPrimitiveCount; ++p) {
        const Primitive primitive = static_cast<Primitive>(p);
        const size_t count = batcher_.batch(pass, primitive).size();
        const size_t fine = pass == SceneBatcher::kOpaque ? batcher_.coarseStart(primitive) : count;
        for (bool coarse : {false, true}) {
            const size_t first = coarse ? fine : 0, n = coarse ? count - fine : fine;
            if (n == 0) continue;
            meshes_.Bind(primitive, instanceBuffer_, batchStart_[pass][p] + first, coarse);
            glDrawElementsInstanced(GL_TRIANGLES, meshes_.IndexCount(primitive, coarse), GL_UNSIGNED_INT,
                                    nullptr, static_cast<GLsizei>(n));
            ++stats_.batches;
        }
    }
}

void SceneRenderer::Draw(const SceneContent& content, const View& view, double time) {
    stats_ = Stats{};
    Mark(FrameStats::kStageCount);
    const float seaLevel = content.sea.present ? content.sea.height : ParkModels::kSeaLevel;
    batcher_.Build(content, view, static_cast<float>(std::fmod(time, 10000.0)), seaLevel);
    stats_.visuals = batcher_.stats().visuals;
    stats_.drawn = batcher_.stats().drawn;
    stats_.particles = batcher_.stats().particles;

    // The sea follows the eye so it always reaches the horizon. See-through water gets a
    // dark sea bed below it, so what shows through is depth rather than sky.
    glm::vec3 eye = view.eye();
    const float waterAlpha = std::clamp(content.sea.present ? content.sea.transparency : 0.7f, 0.0f, 1.0f);
    const float span = view.farPlane() * 2.0f;
    sea_.model = glm::translate(glm::mat4(1.0f), glm::vec3(eye.x, seaLevel, eye.z)) *
                 glm::scale(glm::mat4(1.0f), glm::vec3(span, 1.0f, span));
    sea_.color = glm::vec4(1.0f);
    const float bedHeight = seaLevel - kBedDepth;
    // Seen from below, the bed and the water face away and are not drawn at all.
    const bool bedShows = waterAlpha < 1.0f && eye.y > bedHeight;
    const bool bedFolded = bedShows && stencil_;
    if (bedFolded) underwater_ = batcher_.RectsBelow(seaLevel, view);
    if (bedShows && !bedFolded) {
        Instance bed;
        bed.model = glm::translate(glm::mat4(1.0f), glm::vec3(eye.x, bedHeight, eye.z)) *
                    glm::scale(glm::mat4(1.0f), glm::vec3(span, 1.0f, span));
        bed.color = kBedColor;
        batcher_.batch(SceneBatcher::kOpaque, Primitive::Plane).push_back(bed);
    }
    Upload();
    Mark(FrameStats::kBatch);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips z (left-handed world), which turns counter-clockwise faces clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    glm::vec4 bg = view.background();
    glm::vec3 fog = glm::mix(glm::vec3(bg), glm::vec3(1.0f), 0.35f);
    const glm::vec3 sun = glm::normalize(glm::vec3(0.45f, 1.0f, -0.35f));
    const float far = view.farPlane();
    // The waves run at 0.8, 0.6 and 1.5 radians a second, over a time that starts again
    // every 10,000 s; their phases are reduced here, in double precision.
    const double waveTime = static_cast<float>(std::fmod(time, 10000.0));
    const glm::vec3 phase(static_cast<float>(std::fmod(waveTime * 0.8, 2.0 * glm::pi<double>())),
                          static_cast<float>(std::fmod(waveTime * 0.6, 2.0 * glm::pi<double>())),
                          static_cast<float>(std::fmod(waveTime * 1.5, 2.0 * glm::pi<double>())));
    const glm::mat3 hue = HueTurn(content.sea.present ? content.sea.hue : 0.0f);
    // The bed as the lit shader would colour it: flat, facing straight up.
    const float bedDiffuse = std::max(sun.y * 0.8f + 0.2f, 0.0f);
    const glm::vec3 bedColor = glm::vec3(kBedColor) * (glm::vec3(0.66f, 0.72f, 0.82f) * 0.88f +
                                                       bedDiffuse * glm::vec3(1.0f, 0.96f, 0.88f) * 0.42f);
    for (const Look& l : looks_) {
        l.shader.Use();
        glUniformMatrix4fv(l.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProjection()));
        glUniform3fv(l.eye, 1, glm::value_ptr(eye));
        glUniform3fv(l.sun, 1, glm::value_ptr(sun));
        glUniform3fv(l.phase, 1, glm::value_ptr(phase));
        glUniform3fv(l.fogColor, 1, glm::value_ptr(fog));
        glUniform2f(l.fogRange, std::min(180.0f, far * 0.3f), std::min(700.0f, far));
        glUniform1f(l.waterAlpha, waterAlpha);
        glUniformMatrix3fv(l.waterHue, 1, GL_FALSE, glm::value_ptr(hue));
        glUniform1f(l.bedHeight, bedFolded ? bedHeight : -1e30f);
        glUniform3fv(l.bedColor, 1, glm::value_ptr(bedColor));
    }

    looks_[kLit].shader.Use();
    if (bedFolded) {
        // Every pixel a model covers is marked, so the water knows where only the bed lies below.
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    }
    DrawPass(SceneBatcher::kOpaque);
    // Paths and plazas lie a hair above the grass: pulled towards the eye so they win.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    DrawPass(SceneBatcher::kDecal);
    glDisable(GL_POLYGON_OFFSET_FILL);
    Mark(FrameStats::kOpaquePass);
    meshes_.Bind(Primitive::Plane, instanceBuffer_, seaStart_);
    auto drawSea = [this] {
        glDrawElementsInstanced(GL_TRIANGLES, meshes_.IndexCount(Primitive::Plane), GL_UNSIGNED_INT, nullptr,
                                1);
        ++stats_.batches;
    };
    if (bedFolded) {
        // Over the open sea the water mixes in the bed itself; over a model it is blended on,
        // only where a model reaches below the water (elsewhere the model stands in front).
        // The water writes its depth, so where rectangles overlap it is blended on once.
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        looks_[kWaterOverBed].shader.Use();
        drawSea();
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        looks_[kWater].shader.Use();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_SCISSOR_TEST);
        for (const SceneBatcher::ScreenRect& r : underwater_) {
            glScissor(static_cast<GLint>(r.min.x), static_cast<GLint>(r.min.y),
                      static_cast<GLsizei>(r.max.x - r.min.x), static_cast<GLsizei>(r.max.y - r.min.y));
            drawSea();
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
    } else {
        looks_[kWater].shader.Use();
        if (waterAlpha < 1.0f) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        drawSea();
    }
    glDisable(GL_BLEND);
    Mark(FrameStats::kSeaPass);
    // The sky last, only where nothing was drawn (the depth buffer still holds the far plane),
    // and not at all when the sea fills the screen: looking down on the park, no pixel is left.
    if (!view.PlaneFillsScreen(glm::vec3(eye.x, seaLevel, eye.z), span * 0.5f)) {
        sky_.Use();
        glUniformMatrix4fv(sky_.Uniform("uInverseViewProj"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(view.viewProjection())));
        glUniform3fv(sky_.Uniform("uEye"), 1, glm::value_ptr(eye));
        glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(fog));
        glm::vec3 zenith = glm::vec3(bg) * 0.85f;
        glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(zenith));
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(skyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glEnable(GL_CULL_FACE);
        glDepthFunc(GL_LESS);
        ++stats_.batches;
    }
    Mark(FrameStats::kSkyPass);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    looks_[kLit].shader.Use();
    DrawPass(SceneBatcher::kBlended);
    looks_[kFlat].shader.Use();
    // Shadows lie on paths and plazas: pulled further still.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    DrawPass(SceneBatcher::kFlat);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    Mark(FrameStats::kBlendedPass);

    stats_.instances = static_cast<int>(upload_.size());
}

}  // namespace desktop
