// A virtual X server for the window tests, and the environment a game needs to run on it.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace e2e {

/// The virtual screen, as the game's headless screen: portrait 540 × 960.
inline constexpr int kWidth = 540, kHeight = 960;

inline bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

/// Held while a window test's game runs: the software renderer takes every core, so two windowed games
/// at once would each get frames too slow for the real-time presses of the tests.
class OneWindowAtATime {
public:
    OneWindowAtATime() {
        const std::string path = (std::filesystem::temp_directory_path() / "spellrace-window-tests.lock").string();
        fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~OneWindowAtATime() {
        if (fd_ >= 0) close(fd_);  // closing lets the lock go
    }
    OneWindowAtATime(const OneWindowAtATime&) = delete;
    OneWindowAtATime& operator=(const OneWindowAtATime&) = delete;

private:
    int fd_ = -1;
};

/// A virtual X server for the lifetime of the object, for one window test at a time. Xvfb picks a free display number
/// itself and writes it to a pipe once it accepts clients, so parallel test runs never share or race for a display.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string screen = std::to_string(kWidth) + "x" + std::to_string(kHeight) + "x24";
            const std::string fd = std::to_string(fds[1]);
            std::freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buf[16] = {};
        size_t got = 0;
        while (got < sizeof buf - 1) {
            const ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
            if (n <= 0 || buf[got + n - 1] == '\n') {
                if (n > 0) got += size_t(n);
                break;
            }
            got += size_t(n);
        }
        close(fds[0]);
        if (got > 0) name_ = ":" + std::to_string(std::atoi(buf));
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    /// The display's name (":N"), or empty when the server did not start.
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    OneWindowAtATime turn_;
    std::string name_;
    pid_t pid_ = -1;
};

/// The environment of a game on `display`, with SDL's silent audio driver.
inline std::string Env(const VirtualDisplay& display) {
    return "DISPLAY=" + display.name() + " SDL_AUDIODRIVER=dummy ";
}

}  // namespace e2e
