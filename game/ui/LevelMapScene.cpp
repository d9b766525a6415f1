// The level map's layer and the menu's button that opens it, laid out on the 1080-wide portrait canvas:
// the title and the star totals at the top, twelve level tiles in six rows of two in the middle, each
// with the "RACE YOUR BEST" button beside it, and the replays won, LOOKS and CLOSE at the bottom; and
// the looks panel that LOOKS opens over it. Every button is at least 140 units each way: 46 CSS px on
// a 360-wide phone, above the 44 a finger needs.
#include "engine/ui/rect_transform.h"
#include "game/core/ButtonAction.h"
#include "game/level/Build.h"
#include "game/level/SceneContext.h"
#include "game/ui/LevelMap.h"
#include "game/ui/LooksPanel.h"

#include <string>

namespace game {

using namespace engine;

namespace {

constexpr Color kShade{0.05f, 0.08f, 0.2f, 1};  // whole: the map opens over the menu
constexpr Color kButtonColor{0.25f, 0.45f, 0.95f, 1};
constexpr Color kGhostButton{0.5f, 0.3f, 0.85f, 1};  // the ghost's violet
constexpr Vec2 kCentre{0.5f, 0.5f};
// The menu's map button: top left, as the settings' gear is top right, below the ribbon's markers;
// DAILY under it, clear of its caption.
constexpr float kMapButtonSize = 150, kMapButtonInset = 40, kMapButtonDrop = 360;
constexpr float kDailyButtonDrop = kMapButtonDrop + kMapButtonSize + 90;
constexpr Color kDailyColor{1.0f, 0.6f, 0.15f, 1};  // the next level's orange: today's race is new
// The grid: two columns of six cells, each a tile and the race-best button beside it.
constexpr int kColumns = 2, kRows = 6;
constexpr float kSideMargin = 40, kColumnGap = 40, kRowHeight = 190, kBesideGap = 16;
// The grid takes the height between the header and the footer, its rows spread evenly over it: 215
// units a row on a 16:9 phone, more on a taller one.
constexpr float kHeaderHeight = 300, kFooterHeight = 330;
constexpr float kRaceBestSize = 140;
constexpr float kCellWidth = (1080 - 2 * kSideMargin - (kColumns - 1) * kColumnGap) / kColumns;
constexpr float kTileWidth = kCellWidth - kBesideGap - kRaceBestSize;
// A won tile's row of stars, centred on the tile's right part: the race's three, then after a wider gap
// the bonus words' own.
constexpr float kNumberWidth = 110, kTileStarSize = 40, kTileStarGap = 40, kBonusStarGap = 60;
constexpr float kFirstStarAt = -(2 * kTileStarGap + kBonusStarGap) * 0.5f, kBonusStarAt = -kFirstStarAt;
// The two totals side by side under the title: the race's stars, then the bonus words' stars.
constexpr Vec2 kTotalSize{420, 70}, kBonusTotalSize{360, 70};
constexpr float kTotalAt = -180, kBonusTotalAt = 220;
// The footer's buttons side by side: LOOKS, MORE LEVELS (once the authored levels are won) and CLOSE.
constexpr Vec2 kFooterButton{310, 140};
constexpr float kFooterButtonApart = 330;
// The looks panel: two rows of five swatches (shares of its height), each 160 units.
constexpr float kRunnerRowAt = 0.64f, kBoxesRowAt = 0.36f;
constexpr float kSwatchSize = 160, kSwatchPitch = 200;
constexpr Color kLockShade{0.05f, 0.08f, 0.2f, 0.75f};  // over a look the stars do not unlock yet

/// What a press on one of the map's buttons does, while the map lives. One type for every button of the
/// map, so that they share one action's code.
struct MapAction {
    enum class Do { Open, Close, Play, RaceBest, Daily, More };
    Ref<LevelMap> map;
    Do what;
    int level = 0;
    void operator()() const {
        LevelMap* m = map.Get();
        if (!m) return;
        switch (what) {
            case Do::Open: m->Open(); break;
            case Do::Close: m->Close(); break;
            case Do::Play: m->Play(level); break;
            case Do::RaceBest: m->RaceBest(level); break;
            case Do::Daily: m->PlayDaily(); break;
            case Do::More: m->PlayMore(); break;
        }
    }
};

/// A part of a drawing: a rectangle of `size` under `parent`, anchored and pivoted at `anchor`, moved by
/// `at`, showing `shape` in `color`; it takes no presses.
Image& Part(Scene& s, const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 at, Color color,
            ImageShape shape) {
    return build::AddImage(build::Rect(s, name, &parent, anchor, anchor, anchor, size, at), color, shape, false);
}

/// A caption of `size` under `parent`, centred `at` from the point `anchor` of it.
Text& Caption(Scene& s, const char* name, GameObject& parent, Vec2 anchor, Vec2 size, Vec2 at, std::string text,
              float fontSize, Color color = Color::White()) {
    return build::AddText(build::Rect(s, name, &parent, anchor, anchor, kCentre, size, at), std::move(text), fontSize,
                          color);
}

/// A white star on a round button of the menu's blue, and "LEVELS" under it.
GameObject& MapButton(Scene& s, GameObject& menu, Ref<LevelMap> map) {
    GameObject& button = build::Rect(s, "MapButton", &menu, {0, 1}, {0, 1}, {0, 1}, {kMapButtonSize, kMapButtonSize},
                                     {kMapButtonInset, -kMapButtonDrop});
    build::AddImage(button, kButtonColor, ImageShape::Circle, true);
    button.AddComponent<ButtonAction>().onClick = MapAction{map, MapAction::Do::Open};
    Part(s, "Star", button, kCentre, {kMapButtonSize * 0.62f, kMapButtonSize * 0.62f}, {0, 0}, Color::White(),
         ImageShape::Star);
    Caption(s, "MapCaption", button, {0.5f, 0}, {220, 50}, {0, -33}, "LEVELS", 38);
    return button;
}

/// DAILY: a round button of the next level's orange under the map's, and the streak under it.
GameObject& DailyButton(Scene& s, GameObject& menu, LevelMap& map) {
    GameObject& button = build::Rect(s, "DailyButton", &menu, {0, 1}, {0, 1}, {0, 1}, {kMapButtonSize, kMapButtonSize},
                                     {kMapButtonInset, -kDailyButtonDrop});
    build::AddImage(button, kDailyColor, ImageShape::Circle, true);
    button.AddComponent<ButtonAction>().onClick = MapAction{map.SelfRef<LevelMap>(), MapAction::Do::Daily};
    Caption(s, "DailyText", button, kCentre, {kMapButtonSize, kMapButtonSize}, {0, 0}, "DAILY", 36);
    map.streakText = Caption(s, "StreakCaption", button, {0.5f, 0}, {220, 50}, {0, -33}, "", 34).SelfRef<Text>();
    button.SetActive(false);
    map.dailyControl = button.SelfRef();
    return button;
}

/// A padlock drawn in shapes at `at` from the left middle of `parent`: a shackle (a ring: a disc with
/// `behind`, the colour it stands on, inside) over a body.
GameObject& Lock(Scene& s, GameObject& parent, Vec2 at, Color behind) {
    GameObject& lock = build::Rect(s, "Lock", &parent, {0, 0.5f}, {0, 0.5f}, kCentre, {90, 100}, at);
    GameObject& shackle =
        Part(s, "Shackle", lock, {0.5f, 1}, {56, 64}, {0, 0}, Color::White(), ImageShape::Circle).gameObject();
    Part(s, "Hole", shackle, kCentre, {30, 36}, {0, 0}, behind, ImageShape::Circle);
    Part(s, "Body", lock, {0.5f, 0}, {78, 60}, {0, 0}, Color::White(), ImageShape::RoundedRectangle);
    return lock;
}

/// Level `level`'s tile in row `row` of the grid, `left` units from its left edge, and its race-best
/// button beside it.
LevelMap::Tile BuildTile(Scene& s, GameObject& grid, int level, int row, float left, Ref<LevelMap> map) {
    LevelMap::Tile tile;
    const Vec2 rowAnchor{0, 1 - (float(row) + 0.5f) / kRows};
    const std::string number = std::to_string(level);
    GameObject& face = build::Rect(s, "LevelTile" + number, &grid, rowAnchor, rowAnchor, {0, 0.5f},
                                   {kTileWidth, kRowHeight}, {left, 0});
    tile.button = face.SelfRef();
    tile.face = build::AddImage(face, LevelMap::kWonColor, ImageShape::RoundedRectangle, true).SelfRef<Image>();
    face.AddComponent<ButtonAction>().onClick = MapAction{map, MapAction::Do::Play, level};
    tile.number =
        Caption(s, "Number", face, {0, 0.5f}, {kNumberWidth, kRowHeight}, {10 + kNumberWidth * 0.5f, 0}, number, 80)
            .SelfRef<Text>();

    // The right part: a won level's stars over its best time, "PLAY" on the next, a lock on the rest.
    const float rightWidth = kTileWidth - kNumberWidth - 10;
    const Vec2 right{kNumberWidth + 10 + rightWidth * 0.5f, 0};
    GameObject& starRow =
        build::Rect(s, "StarRow", &face, {0, 0.5f}, {0, 0.5f}, kCentre, {rightWidth, kRowHeight}, right);
    for (size_t k = 0; k < tile.stars.size(); ++k)
        tile.stars[k] = Part(s, "TileStar", starRow, kCentre, {kTileStarSize, kTileStarSize},
                             {kFirstStarAt + float(k) * kTileStarGap, 38}, LevelMap::kStarDark, ImageShape::Star)
                            .SelfRef<Image>();
    tile.bonusStar = Part(s, "BonusStar", starRow, kCentre, {kTileStarSize, kTileStarSize}, {kBonusStarAt, 38},
                          LevelMap::kStarDark, ImageShape::Star)
                         .SelfRef<Image>();
    tile.time = Caption(s, "BestTime", starRow, kCentre, {rightWidth, 60}, {0, -38}, "", 40).SelfRef<Text>();
    tile.starRow = starRow.SelfRef();
    tile.play = Caption(s, "Play", face, {0, 0.5f}, {rightWidth, 80}, right, "PLAY", 56).gameObject().SelfRef();
    tile.lock = Lock(s, face, right, LevelMap::kLockedColor).SelfRef();

    tile.raceBest = build::Button(s, "RaceBest" + number, &grid, rowAnchor, {kRaceBestSize, kRaceBestSize},
                                  "RACE\nYOUR\nBEST", 30, kGhostButton, MapAction{map, MapAction::Do::RaceBest, level},
                                  {left + kTileWidth + kBesideGap + kRaceBestSize * 0.5f, 0})
                        .gameObject()
                        .parent()
                        ->SelfRef();
    return tile;
}

/// What a press on one of the looks panel's buttons does, while the panel lives.
struct LooksAction {
    enum class Do { Open, Close, Choose };
    Ref<LooksPanel> panel;
    Do what;
    LookKind kind = LookKind::Runner;
    int index = 0;
    void operator()() const {
        LooksPanel* p = panel.Get();
        if (!p) return;
        switch (what) {
            case Do::Open: p->Open(); break;
            case Do::Close: p->Close(); break;
            case Do::Choose: p->Choose(kind, index); break;
        }
    }
};

/// One look's button in the row at height `row` (a share of the panel's), the `index`-th of five: the
/// ring that marks the chosen look behind it, its face, the lock over it and its caption under it.
LooksPanel::Swatch BuildSwatch(Scene& s, GameObject& panel, float row, LookKind kind, int index, Color face,
                               Ref<LooksPanel> self) {
    const Vec2 anchor{0.5f, row};
    const Vec2 at{(float(index) - 2) * kSwatchPitch, 0};
    const bool runner = kind == LookKind::Runner;
    const ImageShape shape = runner ? ImageShape::Circle : ImageShape::RoundedRectangle;
    LooksPanel::Swatch swatch;
    GameObject& ring =
        build::Rect(s, "Ring", &panel, anchor, anchor, kCentre, {kSwatchSize + 24, kSwatchSize + 24}, at);
    build::AddImage(ring, Color::White(), shape, false);
    swatch.ring = ring.SelfRef();
    GameObject& button = build::Rect(s, std::string(runner ? "RunnerLook" : "BoxLook") + std::to_string(index), &panel,
                                     anchor, anchor, kCentre, {kSwatchSize, kSwatchSize}, at);
    build::AddImage(button, face, shape, true);
    button.AddComponent<ButtonAction>().onClick = LooksAction{self, LooksAction::Do::Choose, kind, index};
    swatch.button = button.SelfRef();
    if (!runner)
        Caption(s, "Letter", button, kCentre, {kSwatchSize, kSwatchSize}, {0, 0}, "A", 96,
                kBoxLooks[size_t(index)].ink);
    GameObject& lock =
        Part(s, "Locked", button, kCentre, {kSwatchSize, kSwatchSize}, {0, 0}, kLockShade, shape).gameObject();
    Lock(s, lock, {kSwatchSize * 0.5f, 0}, kLockShade);
    swatch.lock = lock.SelfRef();
    swatch.caption = Caption(s, "Caption", button, {0.5f, 0}, {kSwatchPitch, 50}, {0, -45}, "", 34).SelfRef<Text>();
    return swatch;
}

/// The looks panel over the map: its title and the star total, a row of the runner's colours and one
/// of the boxes' styles, each under its heading, and DONE.
LooksPanel& BuildLooksPanel(Scene& s, GameObject& map) {
    GameObject& layer = build::Fill(s, "LooksPanel", &map);
    build::AddImage(build::Fill(s, "Backdrop", &layer), kShade, ImageShape::Rectangle, true);
    LooksPanel& panel = layer.AddComponent<LooksPanel>();
    const Ref<LooksPanel> self = panel.SelfRef<LooksPanel>();
    Caption(s, "Title", layer, {0.5f, 1}, {1000, 140}, {0, -130}, "LOOKS", 100);
    panel.totalStars =
        Caption(s, "TotalStars", layer, {0.5f, 1}, {1000, 70}, {0, -240}, "", 56, LevelMap::kStarLit).SelfRef<Text>();
    Caption(s, "RunnerHeading", layer, {0.5f, kRunnerRowAt}, {1000, 70}, {0, kSwatchSize * 0.5f + 70}, "RUNNER", 56);
    Caption(s, "BoxesHeading", layer, {0.5f, kBoxesRowAt}, {1000, 70}, {0, kSwatchSize * 0.5f + 70}, "BOXES", 56);
    for (size_t i = 0; i < kRunnerLooks.size(); ++i)
        panel.runners[i] = BuildSwatch(s, layer, kRunnerRowAt, LookKind::Runner, int(i), kRunnerLooks[i].body, self);
    for (size_t i = 0; i < kBoxLooks.size(); ++i)
        panel.boxes[i] = BuildSwatch(s, layer, kBoxesRowAt, LookKind::Boxes, int(i), kBoxLooks[i].face, self);
    panel.doneControl = build::Button(s, "LooksDoneButton", &layer, {0.5f, 0}, {940, 140}, "DONE", 52, kButtonColor,
                                      LooksAction{self, LooksAction::Do::Close}, {0, 130})
                            .gameObject()
                            .parent()
                            ->SelfRef();
    layer.SetActive(false);
    return panel;
}

}  // namespace

void BuildLevelMap(SceneContext& ctx) {
    Scene& s = ctx.scene;
    GameObject& layer = build::Fill(s, "LevelMap", ctx.canvas);
    build::AddImage(build::Fill(s, "Backdrop", &layer), kShade, ImageShape::Rectangle, true);
    LevelMap& map = layer.AddComponent<LevelMap>();
    const Ref<LevelMap> self = map.SelfRef<LevelMap>();

    Caption(s, "Title", layer, {0.5f, 1}, {1000, 140}, {0, -130}, "LEVELS", 100);
    map.totalStars =
        Caption(s, "TotalStars", layer, {0.5f, 1}, kTotalSize, {kTotalAt, -240}, "", 56, LevelMap::kStarLit)
            .SelfRef<Text>();
    map.bonusStars = Caption(s, "BonusStarTotal", layer, {0.5f, 1}, kBonusTotalSize, {kBonusTotalAt, -240}, "", 56,
                             LevelMap::kBonusStarLit)
                         .SelfRef<Text>();
    map.levels = ctx.authored;

    GameObject& grid =
        build::Rect(s, "Grid", &layer, {0, 0}, {1, 1}, kCentre, {-2 * kSideMargin, -(kHeaderHeight + kFooterHeight)},
                    {0, (kFooterHeight - kHeaderHeight) * 0.5f});
    for (int i = 0; i < kAuthoredLevels; ++i) {
        const int row = i / kColumns, column = i % kColumns;  // read as a page is: along each row, then down
        map.tiles[size_t(i)] = BuildTile(s, grid, i + 1, row, float(column) * (kCellWidth + kColumnGap), self);
    }

    map.replays = Caption(s, "Replays", layer, {0.5f, 0}, {1000, 70}, {0, 275}, "", 50).SelfRef<Text>();
    GameObject& looksButton = *build::Button(s, "LooksButton", &layer, {0.5f, 0}, kFooterButton, "LOOKS", 52,
                                             kButtonColor, {}, {-kFooterButtonApart, 130})
                                   .gameObject()
                                   .parent();
    Text& more = build::Button(s, "MoreLevelsButton", &layer, {0.5f, 0}, kFooterButton, "MORE LEVELS", 34,
                               LevelMap::kNextColor, MapAction{self, MapAction::Do::More}, {0, 130});
    map.moreText = more.SelfRef<Text>();
    map.moreControl = more.gameObject().parent()->SelfRef();
    map.moreControl->SetActive(false);
    map.closeControl = build::Button(s, "MapCloseButton", &layer, {0.5f, 0}, kFooterButton, "CLOSE", 52, kButtonColor,
                                     MapAction{self, MapAction::Do::Close}, {kFooterButtonApart, 130})
                           .gameObject()
                           .parent()
                           ->SelfRef();
    // The panel is the map's last child, so that it draws over the map and takes its presses.
    LooksPanel& looks = BuildLooksPanel(s, layer);
    looksButton.Require<ButtonAction>().onClick = LooksAction{looks.SelfRef<LooksPanel>(), LooksAction::Do::Open};
    map.looksControl = looksButton.SelfRef();
    layer.SetActive(false);
    ctx.levelMap = &layer;
    ctx.mapControl = &MapButton(s, *ctx.mainMenuView, self);
    ctx.dailyControl = &DailyButton(s, *ctx.mainMenuView, map);
}

}  // namespace game
