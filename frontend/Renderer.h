// Draws a scene with OpenGL ES 3: sky, lit meshes with sun shadows, world text, lines and
// particles, then the screen UI. Knows GL, not the window system.
#pragma once

#include "frontend/GlProgram.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextAtlas.h"
#include "frontend/UiBatch.h"
#include "frontend/WorldBatch.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace frontend {

class Renderer {
public:
    static constexpr int kShadowMapSize = 1024;

    Renderer() = default;
    /// Releases the GL objects; the context that made them must still be current.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds shaders, meshes and buffers in the current context, and bakes the font (without a
    /// usable font the game runs without text and `fontError` says why). False when GL fails.
    bool Load(const std::string& fontPath, std::string& error, std::string& fontError);

    /// Draws one frame of the scene (none: just the sky colour) on a width × height drawable.
    void Draw(engine::Scene* scene, int width, int height);

    /// Reads the drawn frame back: width × height RGBA, bottom row first.
    void ReadPixels(int width, int height, std::vector<uint8_t>& out) const;

    struct Stats {
        int meshInstances = 0;
        int sprites = 0;
        int drawCalls = 0;
    };
    [[nodiscard]] const Stats& stats() const { return stats_; }

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    /// One instance as the lit shader reads it.
    struct InstanceData {
        float model[16];
        float normal[9];
        float color[4];
    };
    struct Range {
        engine::MeshKind kind;
        size_t first, count;
    };

    void DrawWorld(engine::Scene& scene, int width, int height);
    /// The instances of this frame; shadow casters only where they can reach the sun's map.
    void UploadInstances(const engine::Mat4& sunViewProjection);
    void DrawInstances(const Range& range);
    void DrawSprites(size_t firstQuad, size_t quadCount, const engine::Mat4& viewProjection);
    void UploadSprites(bool withWorld);
    [[nodiscard]] engine::Mat4 SunViewProjection(engine::Vec3 eye, engine::Vec3 forward) const;

    GlProgram lit_, depth_, sky_, sprite_;
    std::array<GpuMesh, kMeshKindCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint spriteVao_ = 0, spriteBuffer_ = 0, spriteIndices_ = 0;
    size_t spriteCapacity_ = 0, quadIndexCapacity_ = 0;
    GLuint skyVao_ = 0;
    GLuint atlasTexture_ = 0;
    GLuint shadowTexture_ = 0, shadowFramebuffer_ = 0;

    TextAtlas atlas_;
    WorldBatch world_;
    UiBatch ui_;
    SpriteBatch uiSprites_;
    std::vector<InstanceData> instanceData_;
    std::vector<Range> drawRanges_, shadowRanges_;
    std::vector<MeshInstance> translucentSorted_;
    std::vector<SpriteVertex> spriteData_;
    std::vector<uint32_t> quadIndices_;
    size_t opaqueRanges_ = 0;  ///< drawRanges_ before this index are opaque
    Stats stats_;
};

}  // namespace frontend
