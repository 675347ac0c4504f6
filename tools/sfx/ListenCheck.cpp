/*
 * Compares a sound's measurements with fixed limits and lays them out as rows of a table.
 * SoundFaults collects a message for each limit broken, while ReportLine formats one sound and
 * looks for its closest neighbour in the same list. Music takes its own path: it is judged and
 * reported by its loop seam and is never offered as a neighbour. Nothing here keeps state or
 * changes the sounds.
 */
#include "ListenCheck.h"

#include <cstdio>
#include <sstream>

namespace sfx {

namespace {

constexpr double kMinPeakDb = -20.0;
constexpr double kMaxDcOffset = 0.01;
constexpr double kMaxTail = 0.05;  // a one-shot must have faded out by its end

std::string Format(const char* format, double value) {
    // Longer results are cut to 63 characters, so this suits single numbers with a few words.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

// The checks do not exclude each other, so one sound can return several messages, in the order
// tested here.
std::vector<std::string> SoundFaults(const Recipe& recipe, const SoundReport& report) {
    std::vector<std::string> faults;
    if (report.clipped > 0) faults.push_back(std::to_string(report.clipped) + " samples at full scale");
    if (ToDb(report.peak) < kMinPeakDb)
        faults.push_back("too quiet: peak " + Format("%.1f dB", ToDb(report.peak)));
    const LengthLimits limits = LimitsFor(recipe.kind);
    if (report.seconds < limits.min || report.seconds > limits.max) {
        faults.push_back("lasts " + Format("%.2f s", report.seconds) + ", outside " +
                         Format("%.2f", limits.min) + " to " + Format("%.2f s", limits.max) + " for kind \"" +
                         KindName(recipe.kind) + "\"");
    }
    if (std::abs(report.dcOffset) > kMaxDcOffset)
        faults.push_back("DC offset " + Format("%.4f", report.dcOffset));
    // A loop has no end to fade to, so its seam is tested instead of its tail: the jump from end
    // to start may not exceed the typical step inside.
    if (recipe.kind == SoundKind::Music) {
        if (report.joinStep > report.typicalStep) {
            faults.push_back("the loop seam jumps " + Format("%.4f", report.joinStep) + ", more than " +
                             Format("%.4f", report.typicalStep) + " (99.9% of the steps inside)");
        }
    } else if (report.tail > kMaxTail) {
        faults.push_back("still sounding at its end (" + Format("%.0f%% of the peak", report.tail * 100.0) +
                         "); make it longer or its tail shorter");
    }
    return faults;
}

std::pair<int, double> NearestSound(const std::vector<MeasuredSound>& sounds, std::size_t index) {
    // -1 marks that no candidate has been seen yet, so the first one is taken whatever its
    // distance. On a tie the lower index stays, because only a smaller distance replaces it.
    int nearest = -1;
    double distance = 0.0;
    for (std::size_t j = 0; j < sounds.size(); ++j) {
        if (j == index || sounds[j].recipe.kind == SoundKind::Music) continue;
        const double d = FeatureDistance(sounds[index].report, sounds[j].report);
        if (nearest < 0 || d < distance) nearest = static_cast<int>(j), distance = d;
    }
    return {nearest, distance};
}

std::string ReportHeading() {
    return "sound            kind   type  length audible  peak dB  rms dB  centroid   <150 <400  <1k "
           "<2.5k  <6k  >6k  nearest (distance)";
}

std::string ReportLine(const std::vector<MeasuredSound>& sounds, std::size_t index) {
    const MeasuredSound& sound = sounds[index];
    const SoundReport& r = sound.report;
    char line[256];
    // The temporary string behind c_str() lives until the whole call ends, so the pointer stays
    // valid while snprintf reads it. The widths must match the columns of ReportHeading.
    std::snprintf(line, sizeof line, "%-16s %-6s %4s %6.2fs %6.2fs %8.1f %7.1f %7.0fHz ",
                  sound.recipe.name.c_str(), KindName(sound.recipe.kind),
                  sound.recipe.soundType ? std::to_string(*sound.recipe.soundType).c_str() : "-", r.seconds,
                  r.audibleSeconds, ToDb(r.peak), ToDb(r.rms), r.centroid);
    std::ostringstream out;
    out << line;
    for (const double band : r.bands) out << Format(" %3.0f%%", band * 100.0);
    if (sound.recipe.kind == SoundKind::Music) {
        out << "  seam " << Format("%.4f", r.joinStep) << " vs steps " << Format("%.4f", r.typicalStep);
    } else {
        const auto [nearest, distance] = NearestSound(sounds, index);
        // The index is tested first because -1 must not reach the vector.
        if (nearest >= 0) out << "  " << sounds[nearest].recipe.name << Format(" (%.2f)", distance);
    }
    return out.str();
}

}  // namespace sfx
