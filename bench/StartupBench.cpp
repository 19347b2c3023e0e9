// Start-up to the first painted window and the peak memory once idle: the real zifrano
// executable against bare_window, an empty maximised QWidget, on the same platform, and against
// label_window, the same window with one line of text.
//
// Every sample is a fresh process. Neither program is changed for this: the first-paint probe
// is a Qt generic plugin (FirstPaintProbe.cpp) loaded into both through QT_QPA_GENERIC_PLUGINS.
// The clock starts just before the process is spawned and stops when the probe's queued call
// runs after the first frame. The programs take turns, so that a drift of the machine meets
// them all alike.
//
// Output: one tab-separated line per platform, measure and program, for scripts/bench:
//   startup <platform> <program> <median ms to the first painted frame> <samples>
//   memory  <platform> <program> <median VmHWM in MiB after the idle time> <samples>
// and the details on stderr.
//
//   startup_bench [--samples N] [--memory-samples N] [--idle MS] [--platform offscreen|xcb]...
//                 [--program NAME=PATH]...
//
// --program measures the programs given, side by side in the same way, instead of the three
// (to weigh a variant of one, such as the label window linked with one more library).

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kProbeFd = 3;
constexpr int kTimeoutMs = 30000;
constexpr int kWarmUps = 2;

struct TSample {
    double PaintBeginsMs = 0;
    double FrameDoneMs = 0;
    double HwmMiB = 0;
    double RssMiB = 0;
    double MaxRssMiB = 0; // the kernel's account at exit
};

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The programs' settings folder, a scratch one: each starts from the defaults and the user's own
// settings are never read nor written.
std::string configHome;

std::vector<std::string> ChildEnvironment(const std::string& platform, int idleMs) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "QT_QPA_PLATFORM" || name == "QT_PLUGIN_PATH" ||
            name == "QT_QPA_GENERIC_PLUGINS" || name == "XDG_CONFIG_HOME")
            continue;
        // Offscreen means no display: it would otherwise open one for its GLX support.
        if (platform == "offscreen" && (name == "DISPLAY" || name == "WAYLAND_DISPLAY"))
            continue;
        env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=" + platform);
    env.push_back("XDG_CONFIG_HOME=" + configHome);
    env.push_back("QT_PLUGIN_PATH=" + std::string(ZIFRANO_BENCH_PLUGIN_DIR));
    env.push_back("QT_QPA_GENERIC_PLUGINS=zifranofirstpaint:fd=" + std::to_string(kProbeFd) +
                  ":idle=" + std::to_string(idleMs));
    return env;
}

// Runs the program once; nothing when it failed or reported nothing in time.
std::optional<TSample> RunOnce(const std::string& program, const std::string& platform,
                               int idleMs) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    std::vector<std::string> env = ChildEnvironment(platform, idleMs);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kProbeFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const long long start = MonotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return std::nullopt;
    }

    std::string line;
    pollfd wait{fds[0], POLLIN, 0};
    for (char buffer[256];;) {
        const int ready = ::poll(&wait, 1, kTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, size_t(got));
    }
    ::close(fds[0]);
    if (line.empty())
        ::kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }

    long long paintBegins = 0;
    long long frameDone = 0;
    long hwm = 0;
    long rss = 0;
    std::istringstream in(line);
    if (!(in >> paintBegins >> frameDone >> hwm >> rss)) {
        std::fprintf(stderr, "%s on %s reported no first paint\n", program.c_str(),
                     platform.c_str());
        return std::nullopt;
    }
    TSample sample;
    sample.PaintBeginsMs = double(paintBegins - start) / 1e6;
    sample.FrameDoneMs = double(frameDone - start) / 1e6;
    sample.HwmMiB = double(hwm) / 1024;
    sample.RssMiB = double(rss) / 1024;
    sample.MaxRssMiB = double(usage.ru_maxrss) / 1024;
    return sample;
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double at = q * double(values.size() - 1);
    const auto low = size_t(at);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (at - double(low));
}

template <typename TField>
std::vector<double> Field(const std::vector<TSample>& samples, TField field) {
    std::vector<double> values;
    for (const TSample& s : samples)
        values.push_back(s.*field);
    return values;
}

struct TProgram {
    std::string Name;
    std::string Path;
    std::vector<TSample> Samples;
};

// Runs the programs in turn, each leading in turn, after a few warm-up runs each
// (the first runs fill the page cache and fontconfig's caches).
bool Sample(std::vector<TProgram>& programs, const std::string& platform, int count, int idleMs) {
    for (int i = -kWarmUps; i < count; ++i) {
        for (size_t k = 0; k < programs.size(); ++k) {
            TProgram& program = programs[(k + size_t(i + kWarmUps)) % programs.size()];
            const std::optional<TSample> sample = RunOnce(program.Path, platform, idleMs);
            if (!sample)
                return false;
            if (i >= 0)
                program.Samples.push_back(*sample);
        }
    }
    return true;
}

bool DisplayReachable() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// A folder made for this run, removed with everything in it at the end.
struct TScratchFolder {
    std::string Path;
    TScratchFolder() {
        std::string name =
            (std::filesystem::temp_directory_path() / "zifrano-bench-XXXXXX").string();
        if (::mkdtemp(name.data()))
            Path = name;
    }
    ~TScratchFolder() {
        std::error_code ignored;
        if (!Path.empty())
            std::filesystem::remove_all(Path, ignored);
    }
};

} // namespace

int main(int argc, char** argv) {
    int samples = 40;
    int memorySamples = 7;
    int idleMs = 500;
    std::vector<std::string> platforms;
    std::vector<TProgram> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--samples" && hasValue)
            samples = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--memory-samples" && hasValue)
            memorySamples = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--idle" && hasValue)
            idleMs = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--platform" && hasValue)
            platforms.emplace_back(argv[++i]);
        else if (arg == "--program" && hasValue && std::strchr(argv[i + 1], '=')) {
            const std::string given = argv[++i];
            const size_t at = given.find('=');
            programs.push_back({given.substr(0, at), given.substr(at + 1), {}});
        } else {
            std::fprintf(stderr,
                         "usage: %s [--samples N] [--memory-samples N] [--idle MS] "
                         "[--platform offscreen|xcb]... [--program NAME=PATH]...\n",
                         argv[0]);
            return 2;
        }
    }
    const TScratchFolder scratch;
    if (scratch.Path.empty()) {
        std::fprintf(stderr, "cannot make a settings folder: %s\n", std::strerror(errno));
        return 1;
    }
    configHome = scratch.Path;
    if (platforms.empty()) {
        platforms.emplace_back("offscreen");
        if (DisplayReachable())
            platforms.emplace_back("xcb");
    }

    for (const std::string& platform : platforms) {
        std::vector<TProgram> timed = programs;
        if (timed.empty())
            timed = {{"zifrano", ZIFRANO_BENCH_PROGRAM, {}},
                     {"floor", ZIFRANO_BENCH_FLOOR, {}},
                     {"label", ZIFRANO_BENCH_LABEL_FLOOR, {}}};
        std::vector<TProgram> measured = timed;
        if (!Sample(timed, platform, samples, 0) ||
            !Sample(measured, platform, memorySamples, idleMs))
            return 1;

        for (const TProgram& p : timed) {
            const auto frame = Field(p.Samples, &TSample::FrameDoneMs);
            std::fprintf(stderr,
                         "%-9s %-8s first frame ms: median %.1f, min %.1f, p90 %.1f; paint "
                         "begins at %.1f (median of %zu)\n",
                         platform.c_str(), p.Name.c_str(), Quantile(frame, 0.5), Quantile(frame, 0),
                         Quantile(frame, 0.9),
                         Quantile(Field(p.Samples, &TSample::PaintBeginsMs), 0.5),
                         p.Samples.size());
        }
        for (const TProgram& p : measured) {
            std::fprintf(stderr,
                         "%-9s %-8s MiB after %d ms idle: VmHWM %.1f, VmRSS %.1f, max RSS at "
                         "exit %.1f (medians of %zu)\n",
                         platform.c_str(), p.Name.c_str(), idleMs,
                         Quantile(Field(p.Samples, &TSample::HwmMiB), 0.5),
                         Quantile(Field(p.Samples, &TSample::RssMiB), 0.5),
                         Quantile(Field(p.Samples, &TSample::MaxRssMiB), 0.5), p.Samples.size());
        }
        for (const TProgram& p : timed)
            std::printf("startup\t%s\t%s\t%.2f\t%zu\n", platform.c_str(), p.Name.c_str(),
                        Quantile(Field(p.Samples, &TSample::FrameDoneMs), 0.5), p.Samples.size());
        for (const TProgram& p : measured)
            std::printf("memory\t%s\t%s\t%.2f\t%zu\n", platform.c_str(), p.Name.c_str(),
                        Quantile(Field(p.Samples, &TSample::HwmMiB), 0.5), p.Samples.size());
        std::fflush(stdout);
    }
    return 0;
}
