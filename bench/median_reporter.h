// A console reporter that also keeps every repetition's figures of each
// benchmark (by its name with arguments, "BM_Render/4"): its counters, and
// its real and processor times as "real_time" and "cpu_time", so that a
// benchmark's main() can print medians over the repetitions.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    using Series = std::map<std::string, std::vector<double>>;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            Series& series = benchmarks[name];
            series["real_time"].push_back(run.GetAdjustedRealTime());
            series["cpu_time"].push_back(run.GetAdjustedCPUTime());
            for (const auto& [counter, value] : run.counters) series[counter].push_back(value.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The values of one figure of one benchmark; empty when it did not run.
    const std::vector<double>& values(const std::string& benchmark, const std::string& figure) const {
        static const std::vector<double> none;
        const auto found = benchmarks.find(benchmark);
        if (found == benchmarks.end()) return none;
        const auto values = found->second.find(figure);
        return values == found->second.end() ? none : values->second;
    }

    // Their median; 0 when there are none.
    double median(const std::string& benchmark, const std::string& figure) const {
        return medianOf(values(benchmark, figure));
    }

    static double medianOf(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, Series> benchmarks;
};
