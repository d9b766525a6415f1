// The game in a real window under a virtual X server: the menu caption is drawn where the layout puts
// it, and a real mouse drag over the dots of a listed word makes boxes.
#include "Level1Layout.h"
#include "RunGame.h"
#include "VirtualDisplay.h"
#include "game/core/Days.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <thread>

namespace {

using e2e::Env;
using e2e::Have;
using e2e::kHeight;
using e2e::kWidth;
using e2e::VirtualDisplay;

using e2e::ScreenRect;
using Layout = e2e::Level1Layout;

/// Share of near-white pixels (the caption's colour) inside a rectangle of an RGB image.
double WhiteShare(const unsigned char* rgb, int w, int h, ScreenRect r) {
    int white = 0, all = 0;
    for (int y = std::max(0, int(r.top)); y < std::min(h, int(r.bottom)); ++y)
        for (int x = std::max(0, int(r.left)); x < std::min(w, int(r.right)); ++x) {
            const unsigned char* p = rgb + (y * w + x) * 3;
            white += p[0] > 230 && p[1] > 230 && p[2] > 230;
            ++all;
        }
    return all ? double(white) / all : 0;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef SPELLRACE_TEST_WINDOW
        GTEST_SKIP() << "built without the window";
#endif
        if (!Have("Xvfb") || !Have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
};

}  // namespace

TEST_F(WindowTest, TheMenuCaptionIsDrawnWhereTheLayoutPutsIt) {
    const Layout layout = e2e::ReadLevel1Layout();
    ASSERT_GT(layout.caption.right, layout.caption.left);
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::Scratch s;
    const std::string cmd = Env(display) + SPELLRACE_BINARY + " --level 1 --quiet --seconds 1 --store " +
                            s.Path("store.json") + " --analytics " + s.Path("a.jsonl") + " --screenshot " +
                            s.Path("menu.png") + " --screenshot-at 0.5 >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(s.Path("menu.png").c_str(), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr) << "no screenshot";
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // White letters inside the caption's box; none in a box of the same size just above it (the track).
    const ScreenRect caption = layout.caption;
    const float height = caption.bottom - caption.top;
    const ScreenRect above{caption.left, caption.top - height * 1.5f, caption.right, caption.top - height * 0.5f};
    EXPECT_GT(WhiteShare(rgb, w, h, caption), 0.08);
    EXPECT_LT(WhiteShare(rgb, w, h, above), 0.02);
    stbi_image_free(rgb);
}

// A screenshot without a time is of the last frame; one that cannot be saved fails the run.
TEST_F(WindowTest, AScreenshotWithoutATimeIsOfTheLastFrameAndOneNotSavedIsAnError) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::Scratch s;
    struct Case {
        const char* name;
        std::string file;
        int status;
    };
    const Case cases[] = {{"no time", s.Path("last.png"), 0}, {"a full disk", "/dev/full", 2}};
    for (const Case& c : cases) {
        const std::string cmd = Env(display) + SPELLRACE_BINARY + " --level 1 --quiet --seconds 0.5 --store " +
                                s.Path("store.json") + " --analytics " + s.Path("a.jsonl") + " --screenshot " + c.file +
                                " >/dev/null 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, c.status) << c.name;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* rgb = stbi_load(s.Path("last.png").c_str(), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr) << "no screenshot";
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    stbi_image_free(rgb);
}

TEST_F(WindowTest, AMouseDragOverAListedWordMakesItsBoxes) {
    const Layout layout = e2e::ReadLevel1Layout();
    ASSERT_TRUE(layout.dots.count("C") && layout.dots.count("A") && layout.dots.count("T"));
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::Scratch s;
    const std::string game = Env(display) + SPELLRACE_BINARY + " --level 1 --quiet --seconds 6 --seed 3 --store " +
                             s.Path("store.json") + " --analytics " + s.Path("a.jsonl") + " --trace " +
                             s.Path("trace.jsonl") + " >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(game.c_str()), 0);
    // Wait for the window, tap the menu to start, then drag like a finger.
    std::string drag =
        Env(display) + "xdotool search --sync --name Spellrace sleep 1 mousemove 270 300 click 1 sleep 1";
    drag += e2e::Drag(layout, "CAT");
    ASSERT_EQ(std::system(drag.c_str()), 0);
    std::this_thread::sleep_for(std::chrono::seconds(6));
    e2e::Run run;
    run.trace = e2e::ReadTrace(s.Path("trace.jsonl"));
    std::vector<std::string> letters;
    for (const auto& l : run.Lines("event", "OnNewLetter")) letters.push_back(l["payload"]);
    EXPECT_EQ(letters, (std::vector<std::string>{"C", "A", "T"}));
    EXPECT_EQ(run.Count("event", "OnCheckWord"), 1);
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), 3);
    EXPECT_EQ(run.Count("event", "OnMovePlayerStack"), 3);
    EXPECT_EQ(run.Count("event", "OnMovePlayer"), 1);
}

// The menu's DAILY pressed with the mouse in the window opens today's race, the very level the level
// generator makes for the day and a headless game races.
TEST_F(WindowTest, DailyInTheWindowOpensTheLevelTheGeneratorMakesForToday) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::Scratch s;
    const std::string game = Env(display) + SPELLRACE_BINARY + " --level 1 --quiet --seconds 4 --store " +
                             s.Path("store.json") + " --analytics " + s.Path("a.jsonl") + " --trace " +
                             s.Path("trace.jsonl") + " >/dev/null 2>&1 &";
    ASSERT_EQ(std::system(game.c_str()), 0);
    // DAILY stands under LEVELS in the menu's top left corner.
    ASSERT_EQ(
        std::system((Env(display) + "xdotool search --sync --name Spellrace sleep 1 mousemove 57 337 click 1").c_str()),
        0);
    std::this_thread::sleep_for(std::chrono::seconds(4));
    e2e::Run window;
    window.trace = e2e::ReadTrace(s.Path("trace.jsonl"));
    const std::string today = game::DateOfDay(game::TodayUtc());
    const auto opened = window.Lines("generated", "Daily" + today);
    ASSERT_EQ(opened.size(), 1u) << "the day's race opened";
    const auto headless = e2e::RunGame(s, "--daily " + today + " --seconds 0.1 --store " + s.Path("headless.json"));
    ASSERT_EQ(headless.status, 0) << headless.output;
    EXPECT_EQ(opened[0]["levelHash"], headless.Lines("generated", "Daily" + today).at(0)["levelHash"]);
}
