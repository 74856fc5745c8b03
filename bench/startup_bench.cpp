// Start-up and memory of Tintorel, with a profile loaded, against a bare QMainWindow of the
// same size (bare_window), side by side in one run. Run it under a virtual X server
// (xvfb-run). Each repetition spawns the program and watches its window from outside
// through the X server: the time to the window mapped, and to its first painted frame,
// the first drawing into the window, which the server reports through its DAMAGE
// extension. Two seconds after the spawn it reads the program's memory (RSS and PSS from
// /proc/PID/smaps_rollup) and ends it. The programs run unchanged.

#include "Profiles.h"
#include "Ratios.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Genarbo's folder with its program file naming the current profile, `count` - 1 more
// profiles, and Tintorel's settings pointing at the folder.
struct Setup {
    QTemporaryDir dir;
    QString dataHome = dir.filePath(QStringLiteral("data"));
    QString genarbo = dir.filePath(QStringLiteral("Genarbo"));

    explicit Setup(int count) {
        QDir().mkpath(genarbo);
        QDir().mkpath(dataHome + QStringLiteral("/AInstellingen"));
        bool ok = bench::writeFile(genarbo + QStringLiteral("/Genarbo.iniprogram"),
                                   "[Profile]\r\nIni=Standaard.ini\r\n");
        // Only the current profile is read at start: the others stay small.
        const QByteArray current = bench::makeProfile(20'000), other = bench::makeProfile(1'000);
        for (int i = 0; i < count; ++i) {
            const QString name =
                i == 0 ? QStringLiteral("Standaard") : QStringLiteral("Profiel%1").arg(i);
            ok = ok && bench::writeFile(genarbo + QLatin1Char('/') + name + QStringLiteral(".ini"),
                                        i == 0 ? current : other);
        }
        ok = ok && bench::writeFile(dataHome + QStringLiteral("/AInstellingen/Tintorel.ini"),
                                    "[options]\r\ncGenarboMap=" + genarbo.toLocal8Bit() + "\r\n");
        if (!ok)
            qFatal("cannot write the profiles");
    }
};

constexpr int kProfiles = 10, kManyProfiles = 5000;

Setup& setup(int count) {
    static std::map<int, std::unique_ptr<Setup>> made;
    std::unique_ptr<Setup>& instance = made[count];
    if (!instance)
        instance = std::make_unique<Setup>(count);
    return *instance;
}

struct Launch {
    double mappedMs = 0;
    double paintedMs = 0;
    double rssKb = 0;
    double pssKb = 0;
    int width = 0;
    int height = 0;
};

class XServer {
public:
    XServer() {
        conn_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conn_))
            qFatal("no X server: run this under xvfb-run");
        root_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
        if (!damage || !damage->present)
            qFatal("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn_);
    }
    ~XServer() { xcb_disconnect(conn_); }

    // Spawns the program and follows its first top-level window.
    Launch launch(const std::string& program, const std::vector<std::string>& args,
                  int profiles = kProfiles) {
        while (xcb_generic_event_t* stale = xcb_poll_for_event(conn_))
            free(stale);
        std::vector<std::string> env = {"XDG_DATA_HOME=" + setup(profiles).dataHome.toStdString(),
                                        "QT_QPA_PLATFORM=xcb"};
        for (char** e = environ; *e; ++e) {
            const std::string var = *e;
            if (var.rfind("XDG_DATA_HOME=", 0) != 0 && var.rfind("QT_QPA_PLATFORM=", 0) != 0)
                env.push_back(var);
        }
        std::vector<std::string> argv = {program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp, envp;
        for (std::string& a : argv)
            argp.push_back(a.data());
        argp.push_back(nullptr);
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        Launch result;
        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argp.data(), envp.data()) != 0)
            qFatal("cannot start %s", program.c_str());

        std::set<xcb_window_t> created;
        xcb_window_t window = XCB_NONE;
        while (result.paintedMs == 0) {
            std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(waitForEvent(start), &free);
            if (!event)
                qFatal("%s showed no painted window within 20 s", program.c_str());
            const uint8_t type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
                // Watched for drawing from its creation on, before it can be painted.
                if (e->parent == root_ && !e->override_redirect) {
                    xcb_damage_create(conn_, xcb_generate_id(conn_), e->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(conn_);
                    created.insert(e->window);
                }
            } else if (type == XCB_MAP_NOTIFY) {
                auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                if (window == XCB_NONE && created.count(e->window)) {
                    window = e->window;
                    result.mappedMs = msSince(start);
                }
            } else if (type == damageEvent_) {
                auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event.get());
                if (e->drawable == window) {
                    result.paintedMs = msSince(start);
                    result.width = e->geometry.width;
                    result.height = e->geometry.height;
                }
            }
        }
        std::this_thread::sleep_until(start + std::chrono::seconds(2));
        readMemory(pid, result);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return result;
    }

private:
    xcb_generic_event_t* waitForEvent(Clock::time_point start) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(conn_))
                return event;
            const int left = 20'000 - static_cast<int>(msSince(start));
            if (left <= 0 || xcb_connection_has_error(conn_))
                return nullptr;
            pollfd fd = {xcb_get_file_descriptor(conn_), POLLIN, 0};
            poll(&fd, 1, left);
        }
    }

    static void readMemory(pid_t pid, Launch& result) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string field;
        double kb = 0;
        rollup.ignore(1 << 10, '\n'); // the line of the address range
        while (rollup >> field >> kb) {
            if (field == "Rss:")
                result.rssKb = kb;
            else if (field == "Pss:")
                result.pssKb = kb;
            rollup.ignore(1 << 10, '\n');
        }
    }

    xcb_connection_t* conn_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint8_t damageEvent_ = 0;
};

XServer& server() {
    static XServer instance;
    return instance;
}

// Tintorel's window size, which the bare window copies.
int width = 0;
int height = 0;

void report(benchmark::State& state, const Launch& launch) {
    // A program that ended before it was measured leaves no memory to read.
    if (launch.rssKb <= 0 || launch.pssKb <= 0)
        state.SkipWithError("the program's memory could not be read 2 s after its start");
    state.SetIterationTime(launch.paintedMs / 1000.0);
    state.counters["mapped_ms"] = launch.mappedMs;
    state.counters["RSS_kB"] = launch.rssKb;
    state.counters["PSS_kB"] = launch.pssKb;
}

void Tintorel(benchmark::State& state) {
    for (auto _ : state) {
        const Launch launch = server().launch(TINTOREL_PROGRAM, {});
        width = launch.width;
        height = launch.height;
        report(state, launch);
    }
}

// The same with a folder of thousands of profiles, all of them in the profiles menu.
void TintorelManyProfiles(benchmark::State& state) {
    for (auto _ : state)
        report(state, server().launch(TINTOREL_PROGRAM, {}, kManyProfiles));
}

void BareWindow(benchmark::State& state) {
    for (auto _ : state)
        report(state, server().launch(BARE_WINDOW_PROGRAM,
                                      {std::to_string(width), std::to_string(height)}));
}

BENCHMARK(Tintorel)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TintorelManyProfiles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BareWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // One start first, for the window size and warm file caches.
    const Launch first = server().launch(TINTOREL_PROGRAM, {});
    width = first.width;
    height = first.height;
    std::printf("Tintorel's window: %d x %d\n", width, height);
    return bench::runWithRatios(argc, argv, 20, [](const bench::RatioReporter& r) {
        const auto* app = r.find("Tintorel");
        const auto* bare = r.find("BareWindow");
        const auto* many = r.find("TintorelManyProfiles");
        if (!app || !bare || !many)
            return;
        using R = bench::RatioReporter;
        R::row("start-up to the first painted frame, a profile loaded / bare window", app->times,
               bare->times, "ms", "<= 1.5");
        R::row("start-up with " + std::to_string(kManyProfiles) + " profiles / with " +
                   std::to_string(kProfiles),
               many->times, app->times, "ms", "+ <= 20 ms");
        R::row("start-up to the window mapped / bare window", app->counters.at("mapped_ms"),
               bare->counters.at("mapped_ms"), "ms", "-");
        R::row("RSS 2 s after start / bare window", app->counters.at("RSS_kB"),
               bare->counters.at("RSS_kB"), "kB", "<= 1.3");
        R::row("PSS 2 s after start / bare window", app->counters.at("PSS_kB"),
               bare->counters.at("PSS_kB"), "kB", "<= 1.3");
    });
}
