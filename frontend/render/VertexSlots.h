// The vertex attribute slots, written once: the renderer's vertex arrays use these numbers and the
// shaders read them as macros (`layout(location = SLOT_MESH_POSITION)`), so the two cannot drift.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace frontend {

/// The lit and depth programs: the unit mesh's vertex, then one instance (a matrix takes a slot per column).
inline constexpr GLuint kSlotMeshPosition = 0;
inline constexpr GLuint kSlotMeshNormal = 1;
inline constexpr GLuint kSlotInstanceModel = 2;   ///< four columns
inline constexpr GLuint kSlotInstanceNormal = 6;  ///< three columns of the normal matrix
inline constexpr GLuint kSlotInstanceColor = 9;

/// The sprite programs.
inline constexpr GLuint kSlotSpritePosition = 0;
inline constexpr GLuint kSlotSpriteLocal = 1;
inline constexpr GLuint kSlotSpriteHalf = 2;
inline constexpr GLuint kSlotSpriteColor = 3;
inline constexpr GLuint kSlotSpriteKind = 4;

/// `#define SLOT_… n` lines for every slot above, for the top of each shader.
[[nodiscard]] inline std::string SlotDefines() {
    const struct {
        const char* name;
        GLuint slot;
    } slots[] = {{"MESH_POSITION", kSlotMeshPosition},   {"MESH_NORMAL", kSlotMeshNormal},
                 {"INSTANCE_MODEL", kSlotInstanceModel}, {"INSTANCE_NORMAL", kSlotInstanceNormal},
                 {"INSTANCE_COLOR", kSlotInstanceColor}, {"SPRITE_POSITION", kSlotSpritePosition},
                 {"SPRITE_LOCAL", kSlotSpriteLocal},     {"SPRITE_HALF", kSlotSpriteHalf},
                 {"SPRITE_COLOR", kSlotSpriteColor},     {"SPRITE_KIND", kSlotSpriteKind}};
    std::string out;
    for (const auto& s : slots) out += "#define SLOT_" + std::string(s.name) + " " + std::to_string(s.slot) + "\n";
    return out;
}

}  // namespace frontend
