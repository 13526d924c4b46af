// Start to first painted diagram, whole process: the program's start
// (zelvaro-startup-time --once, which runs the program's start sequence and
// stops at the first paint of the diagram) beside a minimal Qt Widgets
// window that paints once (zelvaro-startup-floor), each launched as a child
// process, alternately, so that changing load slows both alike. Wall time
// is from launching the child to its report of the first paint; memory is
// the child's peak resident set (VmHWM) at that moment. Medians of each,
// and their ratios, are printed at the end (targets: at most 1.5 for time,
// 1.4 for memory). Needs a display (or QT_QPA_PLATFORM=offscreen):
//
//   xvfb-run -a build/release/bin/startup_bench --benchmark_min_time=1x
//   (set ZELVARO_STARTUP_RUNS for more than 9 pairs)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Sample {
    double seconds = 0;
    double peakMib = 0;
    double processorSeconds = 0;  // the child's whole life, user and system
};

// Launches `program` with `argument`, and returns the time until it printed
// a line holding "peak N KiB", with N; a zero sample when it failed.
Sample launch(const char* program, const char* argument) {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    if (!argument) argv[1] = nullptr;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Sample sample;
    std::string text;
    char buffer[512];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, std::size_t(n));
        const std::size_t at = text.find("peak ");
        if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
            sample.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            sample.peakMib = std::strtod(text.c_str() + at + 5, nullptr) / 1024.0;
            break;
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (spawned == 0) wait4(child, &status, 0, &usage);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    sample.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return sample;
}

std::vector<Sample> oursSamples, floorSamples;

// One pair per iteration, the order swapped every other time.
void BM_StartupPair(benchmark::State& state) {
    bool oursFirst = true;
    for (auto _ : state) {
        Sample ours, floor;
        if (oursFirst) {
            ours = launch(ZELVARO_STARTUP_TIME, "--once");
            floor = launch(ZELVARO_STARTUP_FLOOR, nullptr);
        } else {
            floor = launch(ZELVARO_STARTUP_FLOOR, nullptr);
            ours = launch(ZELVARO_STARTUP_TIME, "--once");
        }
        oursFirst = !oursFirst;
        if (ours.seconds <= 0 || floor.seconds <= 0) {
            state.SkipWithError("a child failed to start or to paint");
            return;
        }
        oursSamples.push_back(ours);
        floorSamples.push_back(floor);
        state.SetIterationTime(ours.seconds + floor.seconds);
    }
}

int runs() {
    const char* text = std::getenv("ZELVARO_STARTUP_RUNS");
    return text ? std::max(1, std::atoi(text)) : 9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("BM_StartupPair", BM_StartupPair)
        ->Iterations(runs())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (oursSamples.empty()) return 1;

    std::vector<double> oursTime, floorTime, oursMemory, floorMemory, timeRatios, memoryRatios, oursCpu, floorCpu;
    for (std::size_t i = 0; i < oursSamples.size(); ++i) {
        oursTime.push_back(oursSamples[i].seconds);
        floorTime.push_back(floorSamples[i].seconds);
        oursMemory.push_back(oursSamples[i].peakMib);
        floorMemory.push_back(floorSamples[i].peakMib);
        timeRatios.push_back(oursSamples[i].seconds / floorSamples[i].seconds);
        memoryRatios.push_back(oursSamples[i].peakMib / floorSamples[i].peakMib);
        oursCpu.push_back(oursSamples[i].processorSeconds);
        floorCpu.push_back(floorSamples[i].processorSeconds);
    }
    std::printf(
        "start to first paint, wall, %zu pairs: ours %.3f s, floor %.3f s, ratio %.2f "
        "(median of pair ratios %.2f; target at most 1.5)\n",
        oursTime.size(), median(oursTime), median(floorTime), median(oursTime) / median(floorTime), median(timeRatios));
    std::printf(
        "peak memory at first paint: ours %.1f MiB, floor %.1f MiB, ratio %.2f "
        "(median of pair ratios %.2f; target at most 1.4)\n",
        median(oursMemory), median(floorMemory), median(oursMemory) / median(floorMemory), median(memoryRatios));
    // Not a target: the processor time each child used in all (whole life,
    // to the exit after the first paint), which load affects less than wall
    // time and which shows where a wall-time ratio comes from.
    std::printf("processor time of the whole child: ours %.3f s, floor %.3f s, ratio %.2f\n", median(oursCpu),
                median(floorCpu), median(oursCpu) / median(floorCpu));
    return 0;
}
