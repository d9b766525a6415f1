// Draws a scene with OpenGL ES 3: sky, lit meshes with sun shadows, world text, lines and
// particles, then the screen UI. Knows GL, not the window system.
//
// Each frame first draws the sun's map for the next one, from its own scene, and shades itself with
// the map the frame before drew. Nothing in the frame then waits for a map: the driver draws the new
// one while the frame's meshes are set up. A moving caster's shadow is a frame behind it: at the
// runners' 4 units a second, 0.07 units, under one texel of the map (0.086 units). A frame with no
// map from the frame before, or whose sun moved more than a unit (a new scene, a camera cut), draws
// one for itself first.
#pragma once

#include "frontend/render/GlProgram.h"
#include "frontend/render/Meshes.h"
#include "frontend/render/SpriteBatch.h"
#include "frontend/render/UiBatch.h"
#include "frontend/render/WorldBatch.h"
#include "frontend/text/TextAtlas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace frontend {

class Frustum;

class Renderer {
public:
    static constexpr int kShadowMapSize = 512;

    Renderer() = default;
    /// Releases the GL objects; the context that made them must still be current.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Builds shaders, meshes and buffers in the current context, loads the font's atlas (a font
    /// that cannot be used gives way to the game's own, and `fontError` says why; without any the game
    /// runs without text) and warms the programs up. False when GL fails.
    bool Load(const std::string& fontPath, std::string& error, std::string& fontError);
    /// Load's first half, for a start that lets the browser have its turn between the two: the shader
    /// programs. False when one does not build.
    bool LoadShaders(std::string& error);
    /// Load's second half, after LoadShaders: the meshes, buffers and the atlas. False when GL fails.
    bool LoadAssets(const std::string& fontPath, std::string& error, std::string& fontError);
    /// The warm-up's parts, each a wait of its own on a slow phone: the sun's map and the opaque
    /// meshes; the sky and the see-through meshes; the quads.
    static constexpr int kWarmUpParts = 3;
    /// After LoadAssets, one part (0 .. kWarmUpParts - 1): its programs draw once with the frames'
    /// states, and it waits for the driver, so that a driver that makes a program's code at its first
    /// draw does so now and not in the frame that first shows it. Leaves nothing a frame can show.
    void WarmUp(int part);
    /// Whether the text has a font to be drawn with.
    [[nodiscard]] bool hasFont() const { return atlas_.loaded(); }

    /// Draws one frame of the scene (none: just the sky colour) on a width × height drawable.
    void Draw(engine::Scene* scene, int width, int height);

    /// Reads the drawn frame back: width × height RGBA, bottom row first.
    void ReadPixels(int width, int height, std::vector<uint8_t>& out) const;

    struct Stats {
        int meshInstances = 0;  ///< instances uploaded this frame, shadow casters counted again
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
    /// Instances of one mesh kind and detail, drawn by one instanced call.
    struct Range {
        engine::MeshKind kind;
        MeshDetail detail;
        size_t first, count;
    };
    /// The sprite programs, each for some kinds of quad (see the shader).
    enum class SpriteProgram { Shapes, Star, Glyphs };
    static constexpr int kSpriteProgramCount = 3;
    /// Quads in a row that one sprite program draws, in one call.
    struct SpriteRun {
        SpriteProgram program;
        size_t firstQuad, quadCount;
    };
    /// What one frame draws with, worked out from the scene before any GL call.
    struct FrameView {
        const engine::Camera* camera = nullptr;  ///< none: the UI alone
        engine::Mat4 viewProjection, sunViewProjection;
        engine::Vec3 eye, sunFocus;  ///< the ground point the sun's map is centred on
        engine::Color skyTop, skyBottom;
        int width = 0, height = 0;
        bool shadows = false;
    };

    /// Each program's uniform locations, looked up once after linking (-1: the program has none).
    /// What never changes (the sun's direction, the fog, the texture units) is set then as well.
    struct LitUniforms {
        GLint viewProjection, lightViewProjection, eye, skyColor, fogColor, shadowsOn;
    };
    /// The depth and sprite programs: only their view-projection changes.
    struct MatrixUniforms {
        GLint viewProjection;
    };
    struct SkyUniforms {
        GLint top, bottom;
    };

    bool LoadPrograms(std::string& error);
    void LoadUniforms();
    void LoadMeshes();
    void LoadBuffers();
    void LoadTextures(const std::string& fontPath, std::string& fontError);

    /// Reads the scene into the draw lists and uploads them; nothing after it touches the scene.
    FrameView Collect(engine::Scene* scene, int width, int height);
    /// This frame's instances: what the camera can see, opaque ones nearest first, round shapes
    /// coarse where they are small on screen; then the sun's shadow casters, only those that reach
    /// its map, all coarse.
    void UploadInstances(const FrameView& view);
    void AddOpaque(const FrameView& view, const Frustum& seen);
    void AddTranslucent(const Frustum& seen);
    void AddShadowCasters(const Frustum& sun);
    void PushInstance(const MeshInstance& instance);
    /// Ends a range begun at instance `first`; nothing when it stayed empty.
    void CloseRange(std::vector<Range>& ranges, engine::MeshKind kind, MeshDetail detail, size_t first);
    void UploadSprites(bool withWorld);
    /// Puts spriteData_ into the sprite buffer, with indices for as many quads.
    void UploadSpriteData();
    void AddSpriteRuns(size_t firstQuad, size_t endQuad);
    /// The sun's view of the ground the camera at `eye` looks at along `forward`, and its centre.
    [[nodiscard]] engine::Mat4 SunViewProjection(engine::Vec3 eye, engine::Vec3 forward, engine::Vec3& focus) const;

    /// A sun's depth map and what it was drawn from.
    struct ShadowMap {
        GLuint texture = 0, framebuffer = 0;
        engine::Mat4 viewProjection;
        engine::Vec3 focus;
        const engine::Scene* scene = nullptr;  ///< compared only, never followed
        uint64_t frame = 0;                    ///< the frame that drew it (0: none yet)
    };
    /// Whether `map`, drawn by the frame before, can shade this frame.
    [[nodiscard]] bool MapFits(const ShadowMap& map, const engine::Scene* scene, const FrameView& view) const;

    /// This frame's casters into `map`.
    void DrawShadowPass(const FrameView& view, const engine::Scene* scene, ShadowMap& map);
    void DrawOpaquePass(const FrameView& view, const ShadowMap& map);
    void DrawSky(const FrameView& view);
    void DrawTranslucentPass(const FrameView& view);
    void DrawUi(const FrameView& view);
    void DrawInstances(const Range& range);
    void DrawSprites(size_t firstRun, size_t endRun, const engine::Mat4& viewProjection);

    GlProgram lit_, depth_, sky_;
    std::array<GlProgram, kSpriteProgramCount> sprite_;
    LitUniforms litUniforms_{};
    MatrixUniforms depthUniforms_{};
    SkyUniforms skyUniforms_{};
    std::array<MatrixUniforms, kSpriteProgramCount> spriteUniforms_{};
    std::array<std::array<GpuMesh, kMeshDetailCount>, kMeshKindCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint spriteVao_ = 0, spriteBuffer_ = 0, spriteIndices_ = 0;
    size_t spriteCapacity_ = 0, quadIndexCapacity_ = 0;
    GLuint skyVao_ = 0;
    GLuint atlasTexture_ = 0;
    std::array<ShadowMap, 2> shadowMaps_{};
    size_t nextMap_ = 0;        ///< the map this frame draws for the next; the other one shades this frame
    uint64_t frame_ = 0;        ///< frames drawn, this one included
    bool shadowsWork_ = false;  ///< both maps' framebuffers are complete

    TextAtlas atlas_;
    WorldBatch world_;
    UiBatch ui_;
    SpriteBatch uiSprites_;
    std::vector<InstanceData> instanceData_;
    std::vector<Range> drawRanges_, shadowRanges_;
    std::vector<MeshInstance> translucentSorted_;
    /// An opaque mesh in view, by its distance from the eye, and the cut it is drawn in.
    struct Seen {
        float distance;
        MeshDetail detail;
        const MeshInstance* inst;
    };
    std::vector<Seen> nearestFirst_;
    std::vector<SpriteVertex> spriteData_;
    std::vector<SpriteRun> spriteRuns_;
    std::vector<uint32_t> quadIndices_;
    size_t opaqueRanges_ = 0;  ///< drawRanges_ before this index are opaque
    size_t worldRuns_ = 0;     ///< spriteRuns_ before this index are in the world, the rest on screen
    Stats stats_;
};

}  // namespace frontend
