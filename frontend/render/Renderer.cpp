// One frame: collect the scene into draw lists (no GL), upload them in two buffers (instances and
// quads), then draw in passes: the sun's depth map for the next frame, opaque meshes nearest first
// (one instanced call per kind) shaded with the map the frame before drew, the sky behind them,
// see-through meshes back to front with the world's quads, and the screen UI. Meshes the camera
// cannot see are left out; quads go in runs, each drawn by the program for its kinds, so plain shapes
// never pay for a texture lookup or a star.
#include "frontend/render/Renderer.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "frontend/platform/Platform.h"
#include "frontend/render/Frustum.h"
#include "frontend/render/Meshes.h"
#include "frontend/render/Projection.h"
#include "frontend/render/Shaders.h"
#include "frontend/render/VertexSlots.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Mat4;
using engine::MeshKind;
using engine::Vec3;

namespace {

const Vec3 kToSun = Vec3{-0.4f, 1.0f, -0.55f}.Normalized();
constexpr float kShadowHalfExtent = 22;           ///< world units around the focus the sun's map covers
constexpr float kFogStart = 70, kFogEnd = 150;    // beyond the next walls of a camera framed for tall stacks
constexpr float kCoarseBelowPx = 12;              ///< round shapes whose radius on screen is smaller are drawn coarse
constexpr GLint kAtlasUnit = 0, kShadowUnit = 1;  ///< the texture units the programs sample
constexpr int kGlyphsPerFrame = 2;                ///< rendered ahead of need each frame: a few ms on a slow phone
constexpr float kSkyRed = 0.16f, kSkyGreen = 0.2f, kSkyBlue = 0.45f;  ///< behind a scene without a camera

void SetMatrix(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }
void SetColor3(GLint location, engine::Color c) { glUniform3f(location, c.r, c.g, c.b); }

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

/// Whether any of a unit mesh's bounding sphere lies in `view` (its sides alone with `sidesOnly`).
bool Sees(const Frustum& view, const MeshInstance& inst, bool sidesOnly = false) {
    return view.Touches(UnitMeshCentre(inst.model), UnitMeshRadius(inst.model), sidesOnly);
}

/// Puts this frame's `data` into `buffer`, bound as the array buffer, growing its store (to at least
/// twice, so a growing scene reallocates rarely) only when it no longer fits.
template <class T>
void StreamUpload(GLuint buffer, const std::vector<T>& data, size_t& capacity) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const size_t bytes = data.size() * sizeof(T);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data.data());
}

/// A float attribute of `size` components at `offset` in a buffer of `stride`-byte records.
void FloatAttribute(GLuint slot, GLint size, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
}

void SetUpTexture(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void BlendOver() {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

/// How every quad is drawn, in the world and on screen: blended over, from either side, the depth
/// read but not written, pulled a little towards the eye (letters stay over the face they lie on).
/// One state for both, so a driver that builds its shader code per state (a software one) builds
/// the quads' code once.
void QuadState() {
    BlendOver();
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
}

/// What a frame's first pass starts from.
void StartState() {
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

}  // namespace

Renderer::~Renderer() {
    for (auto& details : meshes_)
        for (GpuMesh& m : details) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
    const GLuint buffers[] = {instanceBuffer_, spriteBuffer_, spriteIndices_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {spriteVao_, skyVao_};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &atlasTexture_);
    for (ShadowMap& map : shadowMaps_) {
        glDeleteTextures(1, &map.texture);
        glDeleteFramebuffers(1, &map.framebuffer);
    }
}

bool Renderer::Load(const std::string& fontPath, std::string& error, std::string& fontError) {
    if (!LoadShaders(error) || !LoadAssets(fontPath, error, fontError)) return false;
    for (int part = 0; part < kWarmUpParts; ++part) WarmUp(part);
    return true;
}

bool Renderer::LoadShaders(std::string& error) {
    if (!LoadPrograms(error)) return false;
    // Every program is linked: the driver may let its compiler go (a software driver's built-in
    // function library alone is some 5 MB), and bring it back should another program be built.
    glReleaseShaderCompiler();
    return true;
}

bool Renderer::LoadAssets(const std::string& fontPath, std::string& error, std::string& fontError) {
    LoadMeshes();
    LoadBuffers();
    LoadTextures(fontPath, fontError);
    glFrontFace(GL_CW);  // the engine's world is left-handed: outward faces turn clockwise on screen
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while loading the renderer";
        return false;
    }
    return true;
}

void Renderer::WarmUp(int part) {
    // A software driver makes each program's machine code for the states it draws with at its first
    // draw with them: on a slow phone that is a frame some 70 ms late when the level's 3D first
    // shows. Here the passes of a frame draw one instance or quad per program, with the frames' own
    // code, into a single pixel that every frame clears first.
    instanceData_.clear();
    PushInstance({});
    StreamUpload(instanceBuffer_, instanceData_, instanceCapacity_);
    const Range one{MeshKind(0), MeshDetail::Coarse, 0, 1};
    shadowRanges_.assign(1, one);
    drawRanges_.assign(2, one);  // opaque, then see-through
    opaqueRanges_ = 1;
    spriteData_.assign(4, SpriteVertex{});
    UploadSpriteData();
    worldRuns_ = 0;  // the world's quads are drawn as the screen's are
    for (int p = 0; p < kSpriteProgramCount; ++p) spriteRuns_.push_back({SpriteProgram(p), 0, 1});
    FrameView view;
    view.width = view.height = 1;
    view.shadows = shadowsWork_;
    StartState();
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    if (part == 0 && view.shadows) DrawShadowPass(view, nullptr, shadowMaps_[nextMap_]);
    glViewport(0, 0, 1, 1);
    if (part == 0) DrawOpaquePass(view, shadowMaps_[1 - nextMap_]);
    if (part == 1) {
        DrawSky(view);
        DrawTranslucentPass(view);
    }
    if (part == 2) DrawUi(view);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    // A pixel read back waits for the driver to have drawn it (a page's glFinish does not wait).
    std::array<uint8_t, 4> pixel{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    // The frames start from nothing: no map drawn yet, no instance or quad of this.
    for (ShadowMap& map : shadowMaps_) map = {map.texture, map.framebuffer, {}, {}, nullptr, 0};
    instanceData_.clear();
    shadowRanges_.clear();
    drawRanges_.clear();
    opaqueRanges_ = 0;
    spriteData_.clear();
    spriteRuns_.clear();
    stats_ = {};
}

bool Renderer::LoadPrograms(std::string& error) {
    const std::string preamble = "#version 300 es\n" + SlotDefines();
    if (!lit_.Build(preamble, shaders::kLitVertex, shaders::kLitFragment, "lit", error) ||
        !depth_.Build(preamble, shaders::kDepthVertex, shaders::kDepthFragment, "depth", error) ||
        !sky_.Build(preamble, shaders::kSkyVertex, shaders::kSkyFragment, "sky", error))
        return false;
    for (int k = 0; k < kSpriteProgramCount; ++k) {
        const std::string program = preamble + "#define SPRITE_PROGRAM " + std::to_string(k) + "\n";
        if (!sprite_[size_t(k)].Build(program, shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite", error))
            return false;
    }
    LoadUniforms();
    return true;
}

void Renderer::LoadUniforms() {
    litUniforms_ = {lit_.Uniform("u_viewProjection"),
                    lit_.Uniform("u_lightViewProjection"),
                    lit_.Uniform("u_eye"),
                    lit_.Uniform("u_skyColor"),
                    lit_.Uniform("u_fogColor"),
                    lit_.Uniform("u_shadowsOn")};
    lit_.Use();
    glUniform3f(lit_.Uniform("u_toSun"), kToSun.x, kToSun.y, kToSun.z);
    glUniform2f(lit_.Uniform("u_fog"), kFogStart, kFogEnd);
    glUniform1i(lit_.Uniform("u_shadowMap"), kShadowUnit);
    glUniform1f(lit_.Uniform("u_shadowNormalOffset"), 2.0f * kShadowHalfExtent / kShadowMapSize * 1.5f);
    depthUniforms_ = {depth_.Uniform("u_viewProjection")};
    skyUniforms_ = {sky_.Uniform("u_top"), sky_.Uniform("u_bottom")};
    for (size_t p = 0; p < sprite_.size(); ++p) {
        spriteUniforms_[p] = {sprite_[p].Uniform("u_viewProjection")};
        sprite_[p].Use();
        glUniform1i(sprite_[p].Uniform("u_atlas"), kAtlasUnit);
    }
    glUseProgram(0);
}

void Renderer::LoadMeshes() {
    glGenBuffers(1, &instanceBuffer_);
    for (int k = 0; k < kMeshKindCount; ++k)
        for (int d = 0; d < kMeshDetailCount; ++d) {
            const MeshData data = BuildMesh(MeshKind(k), MeshDetail(d));
            GpuMesh& m = meshes_[size_t(k)][size_t(d)];
            glGenVertexArrays(1, &m.vao);
            glBindVertexArray(m.vao);
            glGenBuffers(1, &m.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                         GL_STATIC_DRAW);
            FloatAttribute(kSlotMeshPosition, 3, sizeof(MeshVertex), offsetof(MeshVertex, px));
            FloatAttribute(kSlotMeshNormal, 3, sizeof(MeshVertex), offsetof(MeshVertex, nx));
            glGenBuffers(1, &m.indices);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint16_t)),
                         data.indices.data(), GL_STATIC_DRAW);
            m.indexCount = GLsizei(data.indices.size());
            // The instance slots: four model columns, three normal-matrix columns, the colour.
            for (GLuint a = kSlotInstanceModel; a <= kSlotInstanceColor; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        }
}

void Renderer::LoadBuffers() {
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glGenBuffers(1, &spriteIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndices_);
    const GLsizei stride = sizeof(SpriteVertex);
    FloatAttribute(kSlotSpritePosition, 3, stride, offsetof(SpriteVertex, x));
    FloatAttribute(kSlotSpriteLocal, 2, stride, offsetof(SpriteVertex, u));
    FloatAttribute(kSlotSpriteHalf, 2, stride, offsetof(SpriteVertex, halfW));
    glEnableVertexAttribArray(kSlotSpriteColor);
    glVertexAttribPointer(kSlotSpriteColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(SpriteVertex, r)));
    FloatAttribute(kSlotSpriteKind, 1, stride, offsetof(SpriteVertex, kind));
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
}

void Renderer::LoadTextures(const std::string& fontPath, std::string& fontError) {
    if (!atlas_.LoadOrDefault(fontPath, fontError, BakesGlyphsGradually()) && fontError.empty()) fontError = "no font";
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t blank = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.loaded() ? atlas_.width() : 1, atlas_.loaded() ? atlas_.height() : 1,
                 0, GL_RED, GL_UNSIGNED_BYTE, atlas_.loaded() ? atlas_.pixels().data() : &blank);
    SetUpTexture(GL_LINEAR);
    int top = 0, bottom = 0;
    atlas_.TakeChangedRows(top, bottom);  // all of them are in the texture now
    atlas_.ReleasePixels();               // the texture holds them now, unless glyphs are still to come

    shadowsWork_ = true;
    for (ShadowMap& map : shadowMaps_) {
        glGenTextures(1, &map.texture);
        glBindTexture(GL_TEXTURE_2D, map.texture);
        // 16 bits resolve depth to a 65536th of the sun's range (under 3 mm here), far finer than the
        // lookup's bias: half the memory of 24, and the same shadows.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        SetUpTexture(GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &map.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        // Without a complete one the game draws without sun shadows.
        shadowsWork_ = shadowsWork_ && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Mat4 Renderer::SunViewProjection(Vec3 eye, Vec3 forward, Vec3& focus) const {
    // Cover the ground the camera looks at, a little beyond, and keep the map still under a
    // moving camera by snapping it to whole texels.
    focus = eye + forward * 15;
    if (forward.y < -0.05f) focus = eye + forward * std::min(-eye.y / forward.y, 40.0f);
    const Vec3 flat = Vec3{forward.x, 0, forward.z}.Normalized();
    focus = focus + flat * 6;
    focus.y = 0;
    const Mat4 view = LookAt(focus + kToSun * 60, focus, {0, 1, 0});
    Mat4 vp = OrthoForward(kShadowHalfExtent, kShadowHalfExtent, 1, 160) * view;
    const float half = kShadowMapSize * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        const float texels = vp.At(axis, 3) * half;
        vp.At(axis, 3) += (std::round(texels) - texels) / half;
    }
    return vp;
}

Renderer::FrameView Renderer::Collect(engine::Scene* scene, int width, int height) {
    FrameView view;
    view.width = width;
    view.height = height;
    view.camera = scene ? engine::Camera::Main(*scene) : nullptr;
    instanceData_.clear();
    if (view.camera) {
        const Mat4 cam = view.camera->gameObject().WorldMatrix();
        const ViewAxes axes{cam.TransformVector({1, 0, 0}).Normalized(), cam.TransformVector({0, 1, 0}).Normalized(),
                            cam.TransformVector({0, 0, 1}).Normalized()};
        view.eye = view.camera->gameObject().Position();
        view.skyTop = view.camera->skyTop;
        view.skyBottom = view.camera->skyBottom;
        view.viewProjection = ViewProjection(*view.camera, width, height);
        view.sunViewProjection = SunViewProjection(view.eye, axes.forward, view.sunFocus);
        world_.Build(*scene, atlas_, axes);
        translucentSorted_.assign(world_.translucent().begin(), world_.translucent().end());
        const auto distance = [eye = view.eye](const MeshInstance& m) {
            return (UnitMeshCentre(m.model) - eye).Length();
        };
        std::sort(translucentSorted_.begin(), translucentSorted_.end(),
                  [&](const MeshInstance& a, const MeshInstance& b) { return distance(a) > distance(b); });
        UploadInstances(view);
        view.shadows = shadowsWork_ && !shadowRanges_.empty();
    }
    uiSprites_.Clear();
    if (scene) ui_.Build(*scene, atlas_, uiSprites_);
    UploadSprites(view.camera != nullptr);
    stats_.meshInstances = int(instanceData_.size());
    return view;
}

void Renderer::UploadInstances(const FrameView& view) {
    drawRanges_.clear();
    shadowRanges_.clear();
    const Frustum seen(view.viewProjection);
    AddOpaque(view, seen);
    opaqueRanges_ = drawRanges_.size();
    AddTranslucent(seen);
    AddShadowCasters(Frustum(view.sunViewProjection));
    StreamUpload(instanceBuffer_, instanceData_, instanceCapacity_);
}

void Renderer::PushInstance(const MeshInstance& inst) {
    InstanceData d;
    std::copy(inst.model.m, inst.model.m + 16, d.model);
    const Mat4 inv = inst.model.InverseAffine();
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) d.normal[col * 3 + row] = inv.At(col, row);
    d.color[0] = inst.color.r;
    d.color[1] = inst.color.g;
    d.color[2] = inst.color.b;
    d.color[3] = inst.color.a;
    instanceData_.push_back(d);
}

void Renderer::CloseRange(std::vector<Range>& ranges, MeshKind kind, MeshDetail detail, size_t first) {
    if (instanceData_.size() > first) ranges.push_back({kind, detail, first, instanceData_.size() - first});
}

void Renderer::AddOpaque(const FrameView& view, const Frustum& seen) {
    // A sphere of radius r at clip depth w covers r · focal / w pixels: the focal length in pixels
    // is the length of the view-projection's y row times half the height.
    const Mat4& vp = view.viewProjection;
    const float focalPx = Vec3{vp.At(1, 0), vp.At(1, 1), vp.At(1, 2)}.Length() * float(view.height) * 0.5f;
    const auto detailOf = [&](const MeshInstance& inst) {
        const Vec3 c = UnitMeshCentre(inst.model);
        const float w = vp.At(3, 0) * c.x + vp.At(3, 1) * c.y + vp.At(3, 2) * c.z + vp.At(3, 3);
        return UnitMeshRadius(inst.model) * focalPx < kCoarseBelowPx * std::max(w, 1e-3f) ? MeshDetail::Coarse
                                                                                          : MeshDetail::Full;
    };
    // Nearest first, so the depth test turns away what lies behind unshaded.
    for (int k = 0; k < kMeshKindCount; ++k) {
        nearestFirst_.clear();
        for (const MeshInstance& inst : world_.opaque(MeshKind(k))) {
            const Vec3 c = UnitMeshCentre(inst.model);
            if (seen.Touches(c, UnitMeshRadius(inst.model)))
                nearestFirst_.push_back({(c - view.eye).Length(), detailOf(inst), &inst});
        }
        std::sort(nearestFirst_.begin(), nearestFirst_.end(),
                  [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
        for (int d = 0; d < kMeshDetailCount; ++d) {
            const size_t first = instanceData_.size();
            for (const Seen& s : nearestFirst_)
                if (s.detail == MeshDetail(d)) PushInstance(*s.inst);
            CloseRange(drawRanges_, MeshKind(k), MeshDetail(d), first);
        }
    }
}

void Renderer::AddTranslucent(const Frustum& seen) {
    // Back to front, as sorted; one range per run of one kind.
    for (size_t i = 0; i < translucentSorted_.size();) {
        const size_t first = instanceData_.size();
        const MeshKind kind = translucentSorted_[i].kind;
        for (; i < translucentSorted_.size() && translucentSorted_[i].kind == kind; ++i) {
            const MeshInstance& inst = translucentSorted_[i];
            if (Sees(seen, inst)) PushInstance(inst);
        }
        CloseRange(drawRanges_, kind, MeshDetail::Full, first);
    }
}

void Renderer::AddShadowCasters(const Frustum& sun) {
    for (int k = 0; k < kMeshKindCount; ++k) {
        const size_t first = instanceData_.size();
        const auto casts = [&](const MeshInstance& inst) {
            return inst.castsShadow && inst.kind == MeshKind(k) && Sees(sun, inst, true);
        };
        for (const MeshInstance& inst : world_.opaque(MeshKind(k)))
            if (casts(inst)) PushInstance(inst);
        for (const MeshInstance& inst : translucentSorted_)
            if (casts(inst)) PushInstance(inst);
        CloseRange(shadowRanges_, MeshKind(k), MeshDetail::Coarse, first);
    }
}

void Renderer::AddSpriteRuns(size_t firstQuad, size_t endQuad) {
    for (size_t q = firstQuad; q < endQuad; ++q) {
        const auto kind = SpriteKind(int(spriteData_[q * 4].kind));
        const SpriteProgram program = kind == SpriteKind::Star ? SpriteProgram::Star
                                      : kind == SpriteKind::Glyph || kind == SpriteKind::OutlinedGlyph
                                          ? SpriteProgram::Glyphs
                                          : SpriteProgram::Shapes;
        if (spriteRuns_.empty() || spriteRuns_.back().program != program || spriteRuns_.back().firstQuad < firstQuad)
            spriteRuns_.push_back({program, q, 0});
        ++spriteRuns_.back().quadCount;
    }
}

void Renderer::UploadSprites(bool withWorld) {
    const std::vector<SpriteVertex>& w = world_.sprites().vertices();
    const std::vector<SpriteVertex>& u = uiSprites_.vertices();
    spriteData_.clear();
    if (withWorld) spriteData_.insert(spriteData_.end(), w.begin(), w.end());
    const size_t worldQuads = spriteData_.size() / 4;
    spriteData_.insert(spriteData_.end(), u.begin(), u.end());
    const size_t quads = spriteData_.size() / 4;
    spriteRuns_.clear();
    AddSpriteRuns(0, worldQuads);
    worldRuns_ = spriteRuns_.size();
    AddSpriteRuns(worldQuads, quads);
    stats_.sprites = int(quads);
    UploadSpriteData();
}

void Renderer::UploadSpriteData() {
    const size_t quads = spriteData_.size() / 4;
    glBindVertexArray(spriteVao_);
    StreamUpload(spriteBuffer_, spriteData_, spriteCapacity_);
    if (quads > quadIndexCapacity_) {
        quadIndexCapacity_ = std::max(quads, quadIndexCapacity_ * 2);
        quadIndices_.clear();
        for (uint32_t q = 0; q < quadIndexCapacity_; ++q)
            quadIndices_.insert(quadIndices_.end(), {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3});
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices_.size() * sizeof(uint32_t)), quadIndices_.data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
}

void Renderer::DrawInstances(const Range& range) {
    const GpuMesh& m = meshes_[size_t(range.kind)][size_t(range.detail)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = range.first * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kSlotInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kSlotInstanceNormal + c, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, normal) + c * 12));
    glVertexAttribPointer(kSlotInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(InstanceData, color)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(range.count));
    ++stats_.drawCalls;
}

void Renderer::DrawSprites(size_t firstRun, size_t endRun, const Mat4& viewProjection) {
    glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Glyphs the batches have just rendered into the atlas go into the texture before they are drawn.
    if (int top = 0, bottom = 0; atlas_.TakeChangedRows(top, bottom)) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas_.width(), bottom - top, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.pixels().data() + size_t(top) * size_t(atlas_.width()));
        atlas_.ReleasePixels();
    }
    glBindVertexArray(spriteVao_);
    std::array<bool, kSpriteProgramCount> ready{};
    for (size_t r = firstRun; r < endRun; ++r) {
        const SpriteRun& run = spriteRuns_[r];
        const auto p = size_t(run.program);
        sprite_[p].Use();
        if (!ready[p]) {
            SetMatrix(spriteUniforms_[p].viewProjection, viewProjection);
            ready[p] = true;
        }
        glDrawElements(GL_TRIANGLES, GLsizei(run.quadCount * 6), GL_UNSIGNED_INT,
                       Offset(run.firstQuad * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
    }
}

void Renderer::Draw(engine::Scene* scene, int width, int height) {
    stats_ = {};
    ++frame_;
    atlas_.BakeSome(kGlyphsPerFrame);
    const FrameView view = Collect(scene, width, height);
    StartState();
    ShadowMap& shading = shadowMaps_[1 - nextMap_];
    if (view.shadows) {
        if (!MapFits(shading, scene, view)) DrawShadowPass(view, scene, shading);
        DrawShadowPass(view, scene, shadowMaps_[nextMap_]);
    }
    glViewport(0, 0, width, height);
    glClearColor(kSkyRed, kSkyGreen, kSkyBlue, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (view.camera) {
        DrawOpaquePass(view, shading);
        DrawSky(view);
        DrawTranslucentPass(view);
    }
    DrawUi(view);
    if (view.shadows) nextMap_ = 1 - nextMap_;
    glBindVertexArray(0);
}

bool Renderer::MapFits(const ShadowMap& map, const engine::Scene* scene, const FrameView& view) const {
    // A step of the runners moves the sun's centre by hundredths of a unit; a unit is a cut.
    constexpr float kCut = 1;
    return map.frame + 1 == frame_ && map.scene == scene && (map.focus - view.sunFocus).Length() < kCut;
}

void Renderer::DrawShadowPass(const FrameView& view, const engine::Scene* scene, ShadowMap& map) {
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth_.Use();
    SetMatrix(depthUniforms_.viewProjection, view.sunViewProjection);
    for (const Range& r : shadowRanges_) DrawInstances(r);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    map.viewProjection = view.sunViewProjection;
    map.focus = view.sunFocus;
    map.scene = scene;
    map.frame = frame_;
}

void Renderer::DrawOpaquePass(const FrameView& view, const ShadowMap& map) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    lit_.Use();
    const LitUniforms& u = litUniforms_;
    SetMatrix(u.viewProjection, view.viewProjection);
    SetMatrix(u.lightViewProjection, map.viewProjection);
    glUniform3f(u.eye, view.eye.x, view.eye.y, view.eye.z);
    SetColor3(u.skyColor, view.skyTop);
    SetColor3(u.fogColor, view.skyBottom);
    glUniform1f(u.shadowsOn, view.shadows ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, map.texture);
    for (size_t i = 0; i < opaqueRanges_; ++i) DrawInstances(drawRanges_[i]);
}

void Renderer::DrawSky(const FrameView& view) {
    // The sky goes behind everything at the far plane, after the meshes, so only the pixels they
    // left uncovered are shaded.
    glDisable(GL_CULL_FACE);
    sky_.Use();
    SetColor3(skyUniforms_.top, view.skyTop);
    SetColor3(skyUniforms_.bottom, view.skyBottom);
    glBindVertexArray(skyVao_);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void Renderer::DrawTranslucentPass(const FrameView& view) {
    // The lit program is still set up from the opaque pass; the depth buffer is read, not written.
    glEnable(GL_CULL_FACE);
    BlendOver();
    lit_.Use();
    for (size_t i = opaqueRanges_; i < drawRanges_.size(); ++i) DrawInstances(drawRanges_[i]);
    QuadState();
    DrawSprites(0, worldRuns_, view.viewProjection);
}

void Renderer::DrawUi(const FrameView& view) {
    // On top of everything: the depth range squeezed to the near plane passes every depth test.
    QuadState();
    glDepthRangef(0, 0);
    DrawSprites(worldRuns_, spriteRuns_.size(), ScreenOrtho(view.width, view.height));
    glDepthRangef(0, 1);
}

void Renderer::ReadPixels(int width, int height, std::vector<uint8_t>& out) const {
    out.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the frame is opaque whatever blending left
}

}  // namespace frontend
