// The colour library's sRGB to Lab against Little CMS doing the same: all 16,777,216 8-bit sRGB colours in one
// buffer, converted to Lab in doubles, three runs each, the median printed. Little CMS runs once as it is
// normally used (its optimiser free to precompute the transform) and once with every pixel through the full
// pipeline (cmsFLAGS_NOOPTIMIZE), the way the tests compare it. The largest difference to our Lab is printed
// beside each. Build with -DTESSORA_BENCH=ON as a Release build. Usage: tessora_colour_bench
#include "colour/lab.h"

#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kColours = std::size_t{1} << 24;
constexpr int kRuns = 3;

std::vector<std::uint8_t> everyColour() {
    std::vector<std::uint8_t> bytes(kColours * 3);
    for (std::size_t value = 0; value < kColours; ++value) {
        bytes[value * 3] = static_cast<std::uint8_t>(value >> 16);
        bytes[value * 3 + 1] = static_cast<std::uint8_t>(value >> 8);
        bytes[value * 3 + 2] = static_cast<std::uint8_t>(value);
    }
    return bytes;
}

template <typename Work> double medianSeconds(Work work) {
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

void ourLab(const std::vector<std::uint8_t>& bytes, std::vector<colour::Lab>& lab) {
    for (std::size_t i = 0; i < kColours; ++i) {
        lab[i] = colour::toLab(colour::Rgb8{bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]});
    }
}

double largestDifference(const std::vector<colour::Lab>& ours, const std::vector<cmsCIELab>& theirs) {
    double largest = 0.0;
    for (std::size_t i = 0; i < kColours; ++i) {
        const double dl = ours[i].lightness - theirs[i].L;
        const double da = ours[i].a - theirs[i].a;
        const double db = ours[i].b - theirs[i].b;
        largest = std::max(largest, std::sqrt(dl * dl + da * da + db * db));
    }
    return largest;
}

void benchLittleCms(const char* label, cmsUInt32Number flags, const std::vector<std::uint8_t>& bytes,
                    const std::vector<colour::Lab>& ours) {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE labProfile = cmsCreateLab4Profile(cmsD50_xyY());
    cmsHTRANSFORM transform =
        cmsCreateTransform(srgb, TYPE_RGB_8, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
    std::vector<cmsCIELab> theirs(kColours);
    const double seconds = medianSeconds(
        [&] { cmsDoTransform(transform, bytes.data(), theirs.data(), static_cast<cmsUInt32Number>(kColours)); });
    std::printf("%-34s %7.3f s  %6.1f ns/colour  largest difference to ours %.4f (CIE76)\n", label, seconds,
                seconds * 1e9 / kColours, largestDifference(ours, theirs));
    cmsDeleteTransform(transform);
    cmsCloseProfile(srgb);
    cmsCloseProfile(labProfile);
}

} // namespace

int main() {
    const std::vector<std::uint8_t> bytes = everyColour();
    std::vector<colour::Lab> ours(kColours);
    const double seconds = medianSeconds([&] { ourLab(bytes, ours); });
    std::printf("16,777,216 sRGB colours to Lab, median of %d runs\n", kRuns);
    std::printf("%-34s %7.3f s  %6.1f ns/colour\n", "tessora_colour", seconds, seconds * 1e9 / kColours);
    benchLittleCms("Little CMS, optimised transform", 0, bytes, ours);
    benchLittleCms("Little CMS, cmsFLAGS_NOOPTIMIZE", cmsFLAGS_NOOPTIMIZE, bytes, ours);
    return 0;
}
