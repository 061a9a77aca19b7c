#pragma once

// The benchmarks' frame figures: the gaps between timestamps (frames swapped, video frames
// received, heartbeats of the UI thread) and what a reader wants of them: how many, the median,
// the 99th percentile, the longest and how many were late.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace nuvra::bench {

// The value below which a share `p` (0 to 1) of `values` lies; 0 for none.
inline double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

// The gaps between the times (ms) that fall within [from, to], the first counted from `from`.
inline std::vector<double> gapsBetween(const std::vector<double> &times, double from, double to) {
    std::vector<double> gaps;
    double last = from;
    for (double at : times) {
        if (at < from || at > to)
            continue;
        gaps.push_back(at - last);
        last = at;
    }
    return gaps;
}

struct GapSummary {
    std::size_t count = 0;
    double p50 = 0;
    double p99 = 0;
    double longest = 0;
    std::size_t late = 0; // gaps over the limit
};

inline GapSummary summarize(const std::vector<double> &gaps, double lateOverMs) {
    GapSummary s;
    s.count = gaps.size();
    if (gaps.empty())
        return s;
    s.p50 = percentile(gaps, 0.5);
    s.p99 = percentile(gaps, 0.99);
    s.longest = *std::max_element(gaps.begin(), gaps.end());
    s.late = std::size_t(
        std::count_if(gaps.begin(), gaps.end(), [&](double g) { return g > lateOverMs; }));
    return s;
}

} // namespace nuvra::bench
