// The marker that keeps a runner found when its avatar climbs out of the free band of the race view.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/core/Subscriptions.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

/// The free band of the race view is the strip between the HUD's lower edge and the word panel's
/// upper edge, where nothing of the screen's furniture covers the track.
///
/// Late every frame of the race (from the first word, OnMovePlayer, to OnLevelEnd or OnLevelEndAI),
/// it knows where the top of the avatar's head is on screen; while the head is outside the band,
/// `marker` stands at the band's edge on that side, above the runner's lane, showing the stack's box
/// count; once the head is back it hides. It also counts the race frames and those with the head in
/// the band. The head is projected, and the band's edges read, only in frames where the avatar, the
/// camera or either edge moved or the screen changed: a frame in which nothing moved changes nothing.
class EdgeMarker : public engine::Component {
public:
    engine::Ref<engine::GameObject> avatar;        ///< the player's avatar: its feet at its origin
    engine::Ref<engine::RectTransform> hudEdge;    ///< the HUD's lowest element: its bottom bounds the band
    engine::Ref<engine::RectTransform> panelEdge;  ///< the word panel: its top bounds the band
    engine::Ref<engine::GameObject> marker;  ///< starts hidden; its pivot, the arrow's point, goes to the band's edge
    engine::Ref<engine::Text> count;         ///< the stack's box count, on a child of the marker

    /// Whether the head was inside the band at the last late step of the race.
    [[nodiscard]] bool HeadInBand() const { return inBand_; }
    /// Whether the race is on (first word to the finish line or the AI's).
    [[nodiscard]] bool Racing() const { return racing_; }
    [[nodiscard]] int64_t raceFrames() const { return raceFrames_; }
    [[nodiscard]] int64_t inBandFrames() const { return inBandFrames_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Begin() {
        racing_ = true;
        seen_ = {};
    }
    void End();
    /// What the head's place on screen and the band's edges are made from.
    struct View {
        const engine::Camera* camera = nullptr;
        engine::Vec3 cameraAt, cameraAngles;  ///< in the world
        float fieldOfView = 0;
        engine::Vec3 head;          ///< the top of the avatar's head, in the world
        float top = 0, bottom = 0;  ///< the band's edges on screen
        int width = 0, height = 0;  ///< the screen's
        bool operator==(const View&) const = default;
    };
    /// One edge of the band on screen, read from its rectangle again only once the rectangle moved
    /// up or down, turned or scaled: a rectangle sliding across (the race ribbon's marker) keeps it.
    struct Edge {
        uint64_t stamp = 0;                ///< the rectangle's world matrix it was read from; 0: none
        std::array<float, 4> heightRow{};  ///< that matrix's row giving the height on screen
        float y = 0;
        /// The bottom (or the top) of `rect` on screen.
        float Read(const engine::RectTransform& rect, bool top);
    };
    /// Projects the head and places the marker for what `view` stands for.
    void Measure(const engine::Camera& camera, const View& view);

    bool racing_ = false;
    bool inBand_ = true;
    View seen_;  ///< what the last measure was made from
    Edge hudBottom_, panelTop_;
    int64_t raceFrames_ = 0, inBandFrames_ = 0;
    bool shown_ = false, pointsUp_ = false;  ///< whether the marker was turned yet, and to which side
    size_t shownCount_ = SIZE_MAX;           ///< the box count its text shows

    /// What it listens to while enabled.
    Subscriptions subscriptions{
        this,
        Listens<On<EventManager::OnMovePlayer, &EdgeMarker::Begin>, On<EventManager::OnLevelEnd, &EdgeMarker::End>,
                On<EventManager::OnLevelEndAI, &EdgeMarker::End>>};
};

}  // namespace game
