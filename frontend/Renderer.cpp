// One frame: collect the scene into draw lists (no GL), upload them in two buffers (instances and
// quads), then draw: the sun's depth map, the sky, opaque meshes by kind (one instanced call
// each), see-through meshes back to front, world quads, and the screen UI in one call.
#include "frontend/Renderer.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "frontend/Meshes.h"
#include "frontend/Projection.h"
#include "frontend/Shaders.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Mat4;
using engine::MeshKind;
using engine::Vec3;

namespace {

// A unit vector from the ground towards the sun. Both the lit shader and the sun's view take it
// from here, so shading and shadows agree.
const Vec3 kToSun = Vec3{-0.4f, 1.0f, -0.55f}.Normalized();
// The map spans 44 units over 1024 texels, so one texel covers about 0.043 units.
constexpr float kShadowHalfExtent = 22;  ///< world units around the focus the sun's map covers
constexpr float kFogStart = 40, kFogEnd = 110;

/// Whether a unit mesh placed by `model` can throw a shadow into the sun's map: a sphere around it
/// (half again the unit mesh's reach, to be safe) against the map's square. Depth is left to the map.
bool ReachesSunMap(const Mat4& sunViewProjection, const Mat4& model) {
    // The longest column of the model matrix is its largest axis scale. A corner of the unit box
    // is half of three columns added up, so it lies within 1.5 × reach of the centre, even for a
    // sheared matrix.
    float reach = 0;
    for (int col = 0; col < 3; ++col)
        reach = std::max(reach, Vec3{model.At(0, col), model.At(1, col), model.At(2, col)}.Length());
    // Divided by the half extent to match clip space, where the map's edge is at 1. A mesh scaled
    // to 2 gets 3 / 22 ≈ 0.14, so its centre may lie 3 units outside the map and still count.
    const float margin = 1.5f * reach / kShadowHalfExtent;  // the map is 2 × kShadowHalfExtent wide
    const Vec3 c = sunViewProjection.TransformPoint({model.At(0, 3), model.At(1, 3), model.At(2, 3)});
    return std::fabs(c.x) <= 1 + margin && std::fabs(c.y) <= 1 + margin;
}

// The matrix goes over untransposed, so Mat4 has to store its columns one after another.
void SetMatrix(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }
void SetColor3(GLint location, engine::Color c) { glUniform3f(location, c.r, c.g, c.b); }

// While a buffer is bound, GL reads its pointer arguments as byte offsets into that buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// GL ignores the name 0 when deleting, so objects that Load did not get to create need no checks
// here.
Renderer::~Renderer() {
    for (GpuMesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    const GLuint buffers[] = {instanceBuffer_, spriteBuffer_, spriteIndices_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {spriteVao_, skyVao_};
    glDeleteVertexArrays(2, arrays);
    const GLuint textures[] = {atlasTexture_, shadowTexture_};
    glDeleteTextures(2, textures);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
}

// Call it once per renderer: it writes new GL names into the members without deleting earlier
// ones. The first shader that fails ends the load with its message in `error`; a font failure goes
// to `fontError` and loading continues.
bool Renderer::Load(const std::string& fontPath, std::string& error, std::string& fontError) {
    if (!lit_.Build(shaders::kLitVertex, shaders::kLitFragment, "lit", error) ||
        !depth_.Build(shaders::kDepthVertex, shaders::kDepthFragment, "depth", error) ||
        !sky_.Build(shaders::kSkyVertex, shaders::kSkyFragment, "sky", error) ||
        !sprite_.Build(shaders::kSpriteVertex, shaders::kSpriteFragment, "sprite", error))
        return false;

    // One buffer serves the instances of every mesh kind; its storage is allocated in
    // UploadInstances when a frame needs it.
    glGenBuffers(1, &instanceBuffer_);
    for (int k = 0; k < kMeshKindCount; ++k) {
        const MeshData data = BuildMesh(MeshKind(k));
        GpuMesh& m = meshes_[size_t(k)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // The attribute keeps the array buffer bound at this moment, so attributes 0 and 1 stay
        // tied to the mesh when DrawInstances binds the instance buffer.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(3 * sizeof(float)));
        glGenBuffers(1, &m.indices);
        // The index buffer binding is part of the vertex array's state, so it must be made while
        // m.vao is bound; drawing then needs just the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint16_t)), data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = GLsizei(data.indices.size());
        // Per-instance attributes: 2 to 5 are the model's columns, 6 to 8 the normal matrix's, 9
        // the colour. Divisor 1 advances them once per instance. Their pointers depend on where a
        // range starts, so DrawInstances sets them.
        for (GLuint a = 2; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }

    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    glGenBuffers(1, &spriteIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndices_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, halfW)));
    glEnableVertexAttribArray(3);
    // Four bytes starting at r, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(SpriteVertex, r)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(SpriteVertex, kind)));
    // No attributes are enabled in this vertex array: the sky's three vertices are drawn without
    // vertex data.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);

    // A failed load leaves `fontError` non-empty even if the atlas gave no reason, so the caller
    // can test the string alone.
    if (!atlas_.Load(fontPath, fontError)) fontError = fontError.empty() ? "no font" : fontError;
    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    // Rows are packed at one byte per pixel. With GL's default alignment of 4, a width of 510
    // would be read as rows of 512 bytes and the image would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Without a font a single zero texel stands in, so the sprite shader still has a complete
    // texture to sample.
    const uint8_t blank = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.loaded() ? atlas_.width() : 1, atlas_.loaded() ? atlas_.height() : 1, 0,
                 GL_RED, GL_UNSIGNED_BYTE, atlas_.loaded() ? atlas_.pixels().data() : &blank);
    // The default minifying filter expects mipmaps; with just level 0 uploaded, the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of a depth comparison, which linear filtering can blend
    // between neighbouring texels to soften shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // Passes where the tested depth is no farther from the sun than the stored one, so nothing
    // stands in between.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has a depth attachment and no colour, so colour drawing and reading are
    // switched off for it.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        shadowFramebuffer_ = 0;  // draw without sun shadows
    }

    glFrontFace(GL_CW);  // the engine's world is left-handed: outward faces turn clockwise on screen
    // GL holds an error until it is asked for, so this one check covers the calls above, and also
    // reports an error left pending before Load.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while loading the renderer";
        return false;
    }
    return true;
}

// `forward` must have unit length, since it is scaled by distances in world units.
Mat4 Renderer::SunViewProjection(Vec3 eye, Vec3 forward) const {
    // Cover the ground the camera looks at, a little beyond, and keep the map still under a
    // moving camera by snapping it to whole texels.
    Vec3 focus = eye + forward * 15;
    // Follows the view ray down to y = 0: from height 10 with forward.y = -0.5 that is 20 units
    // along. At -0.1 it would be 100, so the cap of 40 applies. Flatter or upward views keep the
    // point 15 units ahead, which also avoids dividing by nearly zero.
    if (forward.y < -0.05f) focus = eye + forward * std::min(-eye.y / forward.y, 40.0f);
    const Vec3 flat = Vec3{forward.x, 0, forward.z}.Normalized();
    focus = focus + flat * 6;
    // Brings the focus down to the ground in the case where the view ray was not followed to it.
    focus.y = 0;
    // The sun's viewpoint stands 60 units from the focus. With planes at 1 and 160, the map takes
    // casters up to 59 units towards the sun and surfaces up to 100 beyond the focus.
    const Mat4 view = LookAt(focus + kToSun * 60, focus, {0, 1, 0});
    Mat4 vp = OrthoForward(kShadowHalfExtent, kShadowHalfExtent, 1, 160) * view;
    // Clip space runs from -1 to 1 across the map, so one clip unit is 512 texels.
    const float half = kShadowMapSize * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        // Column 3 is where the world origin lands in the map. The sun's direction and the map's
        // scale are fixed, so camera movement changes just this column, and rounding it holds
        // still geometry on the same texels. At 0.3 the origin is at texel 153.6; it moves to 154,
        // adding 0.4 / 512.
        const float texels = vp.At(axis, 3) * half;
        vp.At(axis, 3) += (std::round(texels) - texels) / half;
    }
    return vp;
}

// Fills one array in three stretches: opaque meshes by kind, see-through runs, then shadow
// casters. A caster is stored a second time, so the instance count in the stats includes both
// copies. translucentSorted_ must already be in this frame's order.
void Renderer::UploadInstances(const Mat4& sunViewProjection) {
    instanceData_.clear();
    drawRanges_.clear();
    shadowRanges_.clear();
    const auto push = [this](const MeshInstance& inst) {
        InstanceData d;
        std::copy(inst.model.m, inst.model.m + 16, d.model);
        // The normal matrix is the inverse transposed, hence the swapped indices below. It keeps
        // normals perpendicular under uneven scale: stretching x by 2 halves a normal's x. The
        // results are not unit length.
        const Mat4 inv = inst.model.InverseAffine();
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) d.normal[col * 3 + row] = inv.At(col, row);
        d.color[0] = inst.color.r;
        d.color[1] = inst.color.g;
        d.color[2] = inst.color.b;
        d.color[3] = inst.color.a;
        instanceData_.push_back(d);
    };
    // `first` is the array's size before the pushes. An empty stretch adds no range and so costs
    // no draw call.
    const auto addRange = [this](std::vector<Range>& ranges, MeshKind kind, size_t first) {
        if (instanceData_.size() > first) ranges.push_back({kind, first, instanceData_.size() - first});
    };
    for (int k = 0; k < kMeshKindCount; ++k) {
        const size_t first = instanceData_.size();
        for (const MeshInstance& inst : world_.opaque(MeshKind(k))) push(inst);
        addRange(drawRanges_, MeshKind(k), first);
    }
    // Marks where Draw switches from opaque to see-through ranges; it must be taken before the
    // runs below are added.
    opaqueRanges_ = drawRanges_.size();
    // See-through runs follow in back-to-front order, one range per run of one kind.
    for (size_t i = 0; i < translucentSorted_.size();) {
        const size_t first = instanceData_.size();
        const MeshKind kind = translucentSorted_[i].kind;
        while (i < translucentSorted_.size() && translucentSorted_[i].kind == kind) push(translucentSorted_[i++]);
        addRange(drawRanges_, kind, first);
    }
    // Depth alone is drawn for shadows, so order is irrelevant and see-through casters join the
    // opaque ones of their kind. The kind test in `casts` picks them from the mixed sorted list.
    for (int k = 0; k < kMeshKindCount; ++k) {
        const size_t first = instanceData_.size();
        const auto casts = [&](const MeshInstance& inst) {
            return inst.castsShadow && inst.kind == MeshKind(k) && ReachesSunMap(sunViewProjection, inst.model);
        };
        for (const MeshInstance& inst : world_.opaque(MeshKind(k)))
            if (casts(inst)) push(inst);
        for (const MeshInstance& inst : translucentSorted_)
            if (casts(inst)) push(inst);
        addRange(shadowRanges_, MeshKind(k), first);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instanceData_.size() * sizeof(InstanceData);
    // Growth at least doubles the storage, so a slowly growing scene rarely reallocates: from 1000
    // bytes, a need of 1200 gives 2000 and a need of 3000 gives 3000. The old contents are dropped
    // and the upload below refills the buffer.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceData_.data());
}

// Draws with whatever program the caller has in use; the shadow pass and the lit passes share it.
void Renderer::DrawInstances(const Range& range) {
    const GpuMesh& m = meshes_[size_t(range.kind)];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The range's start goes into the attribute pointers because ES 3 instanced calls take no
    // first instance. An instance is 29 floats, so a range starting at 10 begins at byte 1160.
    const size_t base = range.first * sizeof(InstanceData);
    const GLsizei stride = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, model) + c * 16));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, normal) + c * 12));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(InstanceData, color)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, GLsizei(range.count));
    ++stats_.drawCalls;
}

// World quads go first and the UI's follow, the order Draw counts on for its first quad. Without a
// camera the world batch was not rebuilt this frame, so its old quads must be left out.
void Renderer::UploadSprites(bool withWorld) {
    const std::vector<SpriteVertex>& w = world_.sprites().vertices();
    const std::vector<SpriteVertex>& u = uiSprites_.vertices();
    spriteData_.clear();
    if (withWorld) spriteData_.insert(spriteData_.end(), w.begin(), w.end());
    spriteData_.insert(spriteData_.end(), u.begin(), u.end());
    const size_t quads = spriteData_.size() / 4;
    stats_.sprites = int(quads);
    // Bound before any index upload, because the element buffer used below is the one this vertex
    // array holds.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
    const size_t bytes = spriteData_.size() * sizeof(SpriteVertex);
    if (bytes > spriteCapacity_) {
        spriteCapacity_ = std::max(bytes, spriteCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCapacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), spriteData_.data());
    // The index pattern does not depend on the sprites, so it is rebuilt just when there are more
    // quads than before. Quad 1 gets 4, 5, 6 and 4, 6, 7: two triangles sharing a diagonal.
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

// Blending, depth and culling are the caller's to set. Six 4-byte indices per quad put quad 10 at
// byte 240.
void Renderer::DrawSprites(size_t firstQuad, size_t quadCount, const Mat4& viewProjection) {
    if (quadCount == 0) return;
    sprite_.Use();
    SetMatrix(sprite_.Uniform("u_viewProjection"), viewProjection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glUniform1i(sprite_.Uniform("u_atlas"), 0);
    glBindVertexArray(spriteVao_);
    glDrawElements(GL_TRIANGLES, GLsizei(quadCount * 6), GL_UNSIGNED_INT, Offset(firstQuad * 6 * sizeof(uint32_t)));
    ++stats_.drawCalls;
}

// Without a main camera the UI is still drawn, over the plain clear colour; without a scene the
// frame is that colour alone.
void Renderer::Draw(engine::Scene* scene, int width, int height) {
    stats_ = {};
    const engine::Camera* camera = scene ? engine::Camera::Main(*scene) : nullptr;
    // Collect first: nothing below touches the scene.
    Mat4 viewProjection, sunViewProjection;
    Vec3 eye;
    if (camera) {
        const Mat4 cam = camera->gameObject().WorldMatrix();
        // Normalised because the camera object's world matrix may carry scale.
        const ViewAxes axes{cam.TransformVector({1, 0, 0}).Normalized(), cam.TransformVector({0, 1, 0}).Normalized(),
                            cam.TransformVector({0, 0, 1}).Normalized()};
        eye = camera->gameObject().Position();
        viewProjection = ViewProjection(*camera, width, height);
        sunViewProjection = SunViewProjection(eye, axes.forward);
        world_.Build(*scene, atlas_, axes);
        translucentSorted_.assign(world_.translucent().begin(), world_.translucent().end());
        const auto distance = [eye](const MeshInstance& m) {
            return (Vec3{m.model.At(0, 3), m.model.At(1, 3), m.model.At(2, 3)} - eye).Length();
        };
        // Sorts by the distance from the eye to each mesh's origin. The comparison must stay
        // strict for std::sort; meshes at equal distance may come out in either order.
        std::sort(translucentSorted_.begin(), translucentSorted_.end(),
                  [&](const MeshInstance& a, const MeshInstance& b) { return distance(a) > distance(b); });
        UploadInstances(sunViewProjection);
    } else {
        // The ranges of an earlier frame remain, but the passes that read them run just with a
        // camera.
        instanceData_.clear();
    }
    uiSprites_.Clear();
    if (scene) ui_.Build(*scene, atlas_, uiSprites_);
    UploadSprites(camera != nullptr);
    const size_t worldQuads = camera ? world_.sprites().quadCount() : 0;
    stats_.meshInstances = int(instanceData_.size());

    // GL state carries over from the previous frame, whose UI pass left blending on and the depth
    // test off.
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets the sky at the far plane pass against the cleared depth of 1.
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writes must be on before either depth buffer is cleared.
    glDepthMask(GL_TRUE);
    const bool shadows = camera && shadowFramebuffer_ && !shadowRanges_.empty();
    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Both sides of a surface cast, so a flat plane throws a shadow whichever way it faces the
        // sun.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths away from the sun, more on steep slopes, so that lit surfaces
        // do not shadow themselves.
        glPolygonOffset(2.0f, 4.0f);
        depth_.Use();
        SetMatrix(depth_.Uniform("u_viewProjection"), sunViewProjection);
        for (const Range& r : shadowRanges_) DrawInstances(r);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The shadow pass left the viewport at the map's size.
    glViewport(0, 0, width, height);
    glClearColor(0.16f, 0.2f, 0.45f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (camera) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        lit_.Use();
        SetMatrix(lit_.Uniform("u_viewProjection"), viewProjection);
        SetMatrix(lit_.Uniform("u_lightViewProjection"), sunViewProjection);
        glUniform3f(lit_.Uniform("u_toSun"), kToSun.x, kToSun.y, kToSun.z);
        glUniform3f(lit_.Uniform("u_eye"), eye.x, eye.y, eye.z);
        SetColor3(lit_.Uniform("u_skyColor"), camera->skyTop);
        SetColor3(lit_.Uniform("u_fogColor"), camera->skyBottom);
        glUniform2f(lit_.Uniform("u_fog"), kFogStart, kFogEnd);
        // The shadow map uses unit 1, leaving unit 0 to the glyph atlas in DrawSprites.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glUniform1i(lit_.Uniform("u_shadowMap"), 1);
        glUniform1f(lit_.Uniform("u_shadowTexel"), 1.0f / kShadowMapSize);
        // One and a half texels in world units: 44 / 1024 × 1.5 ≈ 0.064.
        glUniform1f(lit_.Uniform("u_shadowNormalOffset"), 2.0f * kShadowHalfExtent / kShadowMapSize * 1.5f);
        glUniform1f(lit_.Uniform("u_shadowsOn"), shadows ? 1.0f : 0.0f);
        for (size_t i = 0; i < opaqueRanges_; ++i) DrawInstances(drawRanges_[i]);

        // The sky goes behind everything at the far plane, after the meshes, so only the pixels
        // they left uncovered are shaded.
        glDisable(GL_CULL_FACE);
        sky_.Use();
        SetColor3(sky_.Uniform("u_top"), camera->skyTop);
        SetColor3(sky_.Uniform("u_bottom"), camera->skyBottom);
        glBindVertexArray(skyVao_);
        // Depth writes stay off through the see-through meshes and world quads: these are hidden
        // by opaque meshes but do not hide one another.
        glDepthMask(GL_FALSE);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque pixel stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (size_t i = opaqueRanges_; i < drawRanges_.size(); ++i) DrawInstances(drawRanges_[i]);

        // World quads lie on faces (letters) or float free, seen from either side; the offset keeps
        // letters over their face.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        DrawSprites(0, worldQuads, viewProjection);
        glDisable(GL_POLYGON_OFFSET_FILL);
        // Switched back on for later frames, after the last world quads are drawn.
        glDepthMask(GL_TRUE);
    }

    // The UI covers the world whatever its depth and appears in batch order. Its blending is set
    // again because the block above is skipped without a camera.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawSprites(worldQuads, uiSprites_.quadCount(), ScreenOrtho(width, height));
    glBindVertexArray(0);
}

// Reads the framebuffer currently bound, so call it after Draw and before the buffers are swapped,
// with the size that was drawn.
void Renderer::ReadPixels(int width, int height, std::vector<uint8_t>& out) const {
    out.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    for (size_t i = 3; i < out.size(); i += 4) out[i] = 255;  // the frame is opaque whatever blending left
}

}  // namespace frontend
