// The touch controls in a real window under a virtual X server, pressed with xdotool: the pause
// button and overlay (read back from the last frame), its sound switch, the record of the game that
// replays headless to the same trace, the ramp's touch keys after the finish line, the keys that start
// the race and take a letter back, and the win view's race against the kept run.
#include "Level1Layout.h"
#include "RunGame.h"
#include "VirtualDisplay.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

using e2e::At;
using e2e::Drag;
using e2e::GameLines;
using e2e::kHeight;
using e2e::kWidth;
using e2e::VirtualDisplay;
using engine::Vec2;

using Layout = e2e::Level1Layout;

std::string Click(const Layout& layout, const std::string& control) {
    return " mousemove" + At(layout.controls.at(control)) + " click 1";
}

/// The game in the window, started in the background; stopped (as closing the window does) when asked.
class WindowGame {
public:
    WindowGame(const e2e::VirtualDisplay& display, const std::string& args) {
        const std::string cmd =
            "exec env " + e2e::Env(display) + SPELLRACE_BINARY + " --quiet " + args + " >/dev/null 2>&1";
        pid_ = fork();
        if (pid_ == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~WindowGame() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    /// Sends what closing the window sends (SDL turns SIGTERM into a quit) and waits for the exit status.
    int Close() {
        if (pid_ > 0) kill(pid_, SIGTERM);
        return Wait(30);
    }
    /// The exit status once the game ends within `seconds`; -1 if it does not.
    int Wait(int seconds) {
        for (int i = 0; i < seconds * 20; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

/// The trace lines of a game that may still be writing it.
std::vector<nlohmann::json> TraceSoFar(const std::string& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(j);
    }
    return lines;
}

struct Image {
    int w = 0, h = 0;
    unsigned char* rgb = nullptr;
    explicit Image(const std::string& path) {
        int n = 0;
        rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
    }
    ~Image() { stbi_image_free(rgb); }
    /// The mean colour of a square of `half` pixels around a point from the top left, 0..255.
    [[nodiscard]] std::array<double, 3> Mean(Vec2 at, int half) const {
        std::array<double, 3> sum{};
        int n = 0;
        for (int y = int(at.y) - half; y <= int(at.y) + half; ++y)
            for (int x = int(at.x) - half; x <= int(at.x) + half; ++x, ++n)
                for (int k = 0; k < 3; ++k) sum[size_t(k)] += rgb[(y * w + x) * 3 + k];
        for (double& v : sum) v /= n;
        return sum;
    }
};

class WindowControls : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef SPELLRACE_TEST_WINDOW
        GTEST_SKIP() << "built without the window";
#endif
        if (!e2e::Have("Xvfb") || !e2e::Have("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    }
    int Xdotool(const e2e::VirtualDisplay& display, const std::string& steps) {
        return std::system((e2e::Env(display) + "xdotool" + steps).c_str());
    }
};

}  // namespace

TEST_F(WindowControls, ThePauseOverlayStopsTheClockAndTheRecordReplaysHeadless) {
    const Layout layout = e2e::ReadLevel1Layout({"PauseButton", "ResumeButton", "SoundButton", "PauseOverlay/Title"});
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::Scratch s;
    const std::string played = s.Path("played.jsonl");
    {
        WindowGame game(display, "--level 1 --seed 3 --store " + s.Path("store.json") + " --settings " +
                                     s.Path("settings.json") + " --analytics " + s.Path("a.jsonl") + " --trace " +
                                     played + " --record " + s.Path("game.script") + " --screenshot " +
                                     s.Path("last.png") + " --screenshot-at 1000");
        std::string steps = " search --sync --name Spellrace sleep 1 mousemove 270 300 click 1 sleep 1";
        steps += Drag(layout, "CAT") + " sleep 1.5";
        steps += Click(layout, "PauseButton") + " sleep 1.5" + Click(layout, "ResumeButton") + " sleep 1";
        steps += Click(layout, "PauseButton") + " sleep 0.5" + Click(layout, "SoundButton") + " sleep 0.5";
        ASSERT_EQ(Xdotool(display, steps), 0);
        ASSERT_EQ(game.Close(), 0);
    }
    // The last frame shows the overlay over the race: its title in white, the pad darkened under it.
    const Image last(s.Path("last.png"));
    ASSERT_NE(last.rgb, nullptr) << "no screenshot of the last frame";
    const auto title = last.Mean(layout.controls.at("PauseOverlay/Title"), 12);
    const auto dot = last.Mean(layout.dots.at("T") + Vec2{0, 30}, 4);  // below the dot's letter
    EXPECT_GT(title[0] + title[1] + title[2], 3 * 80) << "the overlay's title";
    EXPECT_LT(dot[0] + dot[1] + dot[2], 3 * 80) << "a white dot of the pad shows through the overlay";
    EXPECT_EQ(nlohmann::json::parse(s.Read("settings.json")), (nlohmann::json{{"sound", 0}}));

    // While paused the game clock stood still: the press on Resume came at the moment of the pause.
    const std::vector<nlohmann::json> window = TraceSoFar(played);
    e2e::Run run;
    run.trace = window;
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), 3) << "the dragged word made its boxes";
    const std::string record = s.Read("game.script");
    std::vector<std::pair<double, std::string>> lines;
    std::istringstream in(record);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("at ", 0) == 0) {
            std::istringstream w(line.substr(3));
            double t = 0;
            std::string what;
            w >> t >> what;
            lines.emplace_back(t, what + line.substr(line.find(what) + what.size()));
        }
    const Vec2 pause = layout.controls.at("PauseButton"), resume = layout.controls.at("ResumeButton");
    double pausedAt = -1, resumedAt = -2;
    for (const auto& [t, what] : lines) {
        if (pausedAt < 0 && what == "up" + At(pause)) pausedAt = t;
        if (pausedAt >= 0 && resumedAt < 0 && what == "up" + At(resume)) resumedAt = t;
    }
    EXPECT_EQ(resumedAt, pausedAt) << record;

    // The record replays headless, on the same seed and fresh settings, to the same trace.
    const auto replayed = e2e::RunGame(s,
                                       "--level 1 --seed 3 --store " + s.Path("replay-store.json") + " --settings " +
                                           s.Path("replay-settings.json") + " --script " + s.Path("game.script"),
                                       SPELLRACE_BINARY, "replayed.jsonl");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(GameLines(replayed.trace), GameLines(window));
    EXPECT_EQ(s.Read("replay-settings.json"), s.Read("settings.json"));
}

TEST_F(WindowControls, AfterTheFinishLineTheRampIsPlayedWithItsTouchKeys) {
    const Layout layout = e2e::ReadLevel1Layout({"RampKey0_Y", "RampKey1_E", "RampKey2_S"});
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::Scratch s;
    // The race is scripted; the ramp is left to the touch keys.
    s.Write("race.script", "at 0.5 tap 270 480\nat 1 word CAST\nat 2.5 word CATS\nat 4 word CAT\nat 5.5 word ACT\n");
    const std::string trace = s.Path("trace.jsonl");
    WindowGame game(display, "--level 1 --seed 3 --until win --store " + s.Path("store.json") + " --settings " +
                                 s.Path("settings.json") + " --analytics " + s.Path("a.jsonl") + " --trace " + trace +
                                 " --script " + s.Path("race.script") + " --screenshot " + s.Path("ramp.png") +
                                 " --screenshot-at 17.5");
    bool finished = false;
    for (int i = 0; i < 1200 && !finished; ++i) {
        e2e::Run so;
        so.trace = TraceSoFar(trace);
        finished = so.Count("event", "OnLevelEnd") > 0;
        if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(finished) << "the runner never crossed the finish line";
    ASSERT_EQ(Xdotool(display, Click(layout, "RampKey0_Y") + " sleep 0.2" + Click(layout, "RampKey1_E") + " sleep 0.2" +
                                   Click(layout, "RampKey2_S")),
              0);
    EXPECT_EQ(game.Wait(60), 0) << "the level is won";

    e2e::Run run;
    run.trace = TraceSoFar(trace);
    size_t end = 0;
    while (end < run.trace.size() && run.trace[end].value("event", "") != "OnLevelEnd") ++end;
    int keys = 0;
    for (size_t i = end; i < run.trace.size(); ++i) keys += run.trace[i].value("event", "") == "OnNewInputKey";
    EXPECT_EQ(keys, 3) << "one key per touch, on the keyboard's road";
    EXPECT_EQ(run.Count("outcome", "win"), 1);

    // Read back before the win: every ramp key is filled, so drawn in the dimmed colour.
    const Image shot(s.Path("ramp.png"));
    ASSERT_NE(shot.rgb, nullptr);
    for (const char* key : {"RampKey0_Y", "RampKey1_E", "RampKey2_S"}) {
        const Vec2 c = layout.controls.at(key);
        const auto colour = shot.Mean({c.x - 40, c.y - 40}, 3);  // a corner of the key, clear of its letter
        EXPECT_NEAR(colour[0], 0.35 * 255, 12) << key;
        EXPECT_NEAR(colour[1], 0.38 * 255, 12) << key;
        EXPECT_NEAR(colour[2], 0.5 * 255, 12) << key;
    }
}

// Space starts the race from the menu; Backspace takes back a mistyped letter, so the word sent with
// Enter is the one meant.
TEST_F(WindowControls, SpaceStartsTheRaceAndBackspaceTakesBackATypedLetter) {
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::Scratch s;
    const std::string trace = s.Path("trace.jsonl");
    {
        WindowGame game(display, "--level 1 --seed 3 --store " + s.Path("store.json") + " --settings " +
                                     s.Path("settings.json") + " --analytics " + s.Path("a.jsonl") + " --trace " +
                                     trace);
        ASSERT_EQ(Xdotool(display,
                          " search --sync --name Spellrace windowfocus --sync sleep 1 key space sleep 0.5 "
                          "key c sleep 0.1 key a sleep 0.1 key s sleep 0.1 key BackSpace sleep 0.1 key t sleep 0.1 "
                          "key Return sleep 1.5"),
                  0);
        ASSERT_EQ(game.Close(), 0);
    }
    e2e::Run run;
    run.trace = TraceSoFar(trace);
    EXPECT_EQ(run.Count("event", "OnGameStart"), 1);
    EXPECT_EQ(run.Count("event", "OnCheeringText"), 1) << "CAT is accepted";
    EXPECT_EQ(run.Count("event", "OnNewInputKey"), 3) << "CAT's boxes, not CAST's";
}

// After a won level the window's win view offers the kept run: "RACE YOUR BEST" ends the game for a
// race against that run, in a window of its own on the same progress.
TEST_F(WindowControls, AWonLevelsRaceYourBestOpensTheRaceAgainstItsKeptRun) {
    const Layout layout = e2e::ReadLevel1Layout({"RaceBestButton"});
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    e2e::Scratch s;
    s.Write("race.script", "at 0.5 tap 270 480\nat 1 word CAST\nat 2.5 word CATS\nat 4 word CAT\nat 5.5 word ACT\n");
    const std::string trace = s.Path("trace.jsonl"), analytics = s.Path("a.jsonl");
    WindowGame game(display, "--level 1 --seed 3 --store " + s.Path("store.json") + " --settings " +
                                 s.Path("settings.json") + " --analytics " + analytics + " --trace " + trace +
                                 " --script " + s.Path("race.script"));
    bool won = false;
    for (int i = 0; i < 1200 && !won; ++i) {
        e2e::Run so;
        so.trace = TraceSoFar(trace);
        won = so.Count("outcome", "win") > 0;
        if (!won) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(won) << "the level was not won";
    EXPECT_TRUE(std::filesystem::exists(s.Path("records/Level1.script"))) << "the run kept";
    ASSERT_EQ(Xdotool(display, " search --sync --name Spellrace" + Click(layout, "RaceBestButton")), 0);
    // The race against the kept run starts: its level is reported started a second time, and its
    // window is there to play it.
    const auto started = [&] {
        std::ifstream in(analytics);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find("level_started") != std::string::npos;
        return n;
    };
    for (int i = 0; i < 600 && started() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(started(), 2);
    EXPECT_EQ(Xdotool(display, " search --sync --name Spellrace"), 0) << "the race's window";
    EXPECT_EQ(TraceSoFar(trace).back().value("outcome", ""), "win") << "the first game's trace is left as it ended";
    EXPECT_EQ(game.Close(), 0);
}
