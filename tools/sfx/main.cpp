// sfx_synth: renders Bladespin's sound recipes (tools/sfx/recipes/*.json) to 16-bit PCM WAV files,
// and measures them (the listen check by numbers).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Analysis.h"
#include "ListenCheck.h"
#include "RecipeParser.h"
#include "Renderer.h"
#include "WavFile.h"

namespace {

// Filled by the command line parser in main. The three mode flags are not exclusive to the parser;
// main settles which one counts. With none of them set, the recipes are built into outDir.
struct Options {
    std::vector<std::string> files;
    std::string outDir = ".";
    bool check = false;
    bool analyze = false;
    bool bands = false;
    bool quiet = false;
};

// Renders every recipe and writes <out>/<output>.wav.
int Build(const Options& options) {
    // Does nothing for a folder that exists. A recipe that throws in the loop ends the run, and
    // the clips written before it stay in place.
    std::filesystem::create_directories(options.outDir);
    for (const std::string& file : options.files) {
        const sfx::Recipe recipe = sfx::LoadRecipe(file);
        const sfx::AudioBuffer buffer = sfx::Render(recipe);
        // The file name comes from the recipe's output field, not from the path of the recipe:
        // output HIT_NORMAL with folder build gives build/HIT_NORMAL.wav.
        const std::filesystem::path target = std::filesystem::path(options.outDir) / (recipe.output + ".wav");
        sfx::WriteWavFile(target, buffer);
        if (!options.quiet) std::cout << target.string() << "  " << buffer.Seconds() << " s\n";
    }
    return 0;
}

// Prints the measurements of every sound and fails on any fault or on two sounds that are alike.
int Report(std::vector<sfx::MeasuredSound>& sounds) {
    std::cout << sfx::ReportHeading() << '\n';
    int faults = 0;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        std::cout << sfx::ReportLine(sounds, i) << '\n';
        for (const std::string& fault : sfx::SoundFaults(sounds[i].recipe, sounds[i].report)) {
            std::cout << "  FAULT " << sounds[i].recipe.name << ": " << fault << '\n';
            ++faults;
        }
        // The comparison runs over the whole list, so the callers measure every sound before they
        // report. Music is exempt from the likeness fault, and a negative index means there is no
        // neighbour to name. Two sounds that are each other's nearest count as two faults, one on
        // each line.
        const auto [nearest, distance] = sfx::NearestSound(sounds, i);
        if (sounds[i].recipe.kind != sfx::SoundKind::Music && nearest >= 0 &&
            distance < sfx::kMinFeatureDistance) {
            std::cout << "  FAULT " << sounds[i].recipe.name << ": sounds like "
                      << sounds[nearest].recipe.name << '\n';
            ++faults;
        }
    }
    std::cout << sounds.size() << " sounds, " << faults << " faults\n";
    // Becomes the exit code of the program: 1 means the sounds were measured but faulted, apart
    // from the 2 that main returns for an exception.
    return faults == 0 ? 0 : 1;
}

// Renders in memory and writes no files. All recipes are gathered first because Report compares
// each sound with the others.
int Check(const Options& options) {
    std::vector<sfx::MeasuredSound> sounds;
    for (const std::string& file : options.files) {
        sfx::Recipe recipe = sfx::LoadRecipe(file);
        const sfx::AudioBuffer buffer = sfx::Render(recipe);
        // The recipe is moved only after Render has used it, and the analysis needs just the
        // buffer.
        sounds.push_back({std::move(recipe), sfx::Analyze(buffer)});
    }
    return Report(sounds);
}

int AnalyzeFiles(const Options& options) {
    std::vector<sfx::MeasuredSound> sounds;
    for (const std::string& file : options.files) {
        sfx::Recipe recipe;
        recipe.name = std::filesystem::path(file).stem().string();
        const sfx::AudioBuffer buffer = sfx::ReadWavFile(file);
        // Without its recipe a clip's kind is guessed from its length.
        recipe.kind = buffer.Seconds() > sfx::LimitsFor(sfx::SoundKind::Sting).max ? sfx::SoundKind::Music
                      : buffer.Seconds() > sfx::LimitsFor(sfx::SoundKind::Effect).max
                          ? sfx::SoundKind::Sting
                          : sfx::SoundKind::Effect;
        sounds.push_back({std::move(recipe), sfx::Analyze(buffer)});
    }
    return Report(sounds);
}

// The clip of a recipe, or of a WAV file.
sfx::AudioBuffer Load(const std::string& file) {
    // Any other extension is taken for a recipe, so both sorts can be mixed in one call.
    if (std::filesystem::path(file).extension() == ".wav") return sfx::ReadWavFile(file);
    return sfx::Render(sfx::LoadRecipe(file));
}

// Prints each clip's share of energy in the bands a phone speaker is judged by.
int PrintSpeakerBands(const Options& options) {
    std::cout << "sound                  <150 Hz  150-1k   1k-4k   >4k\n";
    for (const std::string& file : options.files) {
        const std::array<double, 4> shares = sfx::SpeakerBands(Load(file));
        std::string name = std::filesystem::path(file).stem().string();
        // Pads short names to 20 characters; the max keeps longer ones from being cut.
        name.resize(std::max<std::size_t>(name.size(), 20), ' ');
        std::cout << name;
        for (const double share : shares) {
            char cell[16];
            // A share is a fraction, so 0.253 prints as 25.3% in a cell eight characters wide.
            std::snprintf(cell, sizeof cell, " %6.1f%%", share * 100.0);
            std::cout << cell;
        }
        std::cout << '\n';
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders Bladespin sound recipes (JSON) to 16-bit PCM WAV files and measures them."};
    Options options;
    app.add_option("files", options.files, "Recipe files (or WAV files with --analyze)")->required();
    app.add_option("-o,--out", options.outDir,
                   "Folder for the WAV files; each is named after its recipe's output");
    app.add_flag("--check", options.check,
                 "Render in memory, print peak, RMS, length and spectrum of each sound; fail on a fault");
    app.add_flag("--analyze", options.analyze, "Measure existing WAV files instead of rendering recipes");
    app.add_flag("--bands", options.bands,
                 "Print each sound's share of energy under 150 Hz, to 1 kHz, to 4 kHz and above (recipes or "
                 "WAV files)");
    app.add_flag("-q,--quiet", options.quiet, "Print nothing but errors");
    // The macro returns from main itself on a bad command line or on --help, so nothing below runs
    // then.
    CLI11_PARSE(app, argc, argv);
    try {
        // The order decides when several flags are given: bands wins over analyze, and analyze
        // over check.
        if (options.bands) return PrintSpeakerBands(options);
        if (options.analyze) return AnalyzeFiles(options);
        if (options.check) return Check(options);
        return Build(options);
    } catch (const std::exception& error) {
        // Errors from loading, rendering and file access all end here, so a script can tell a run
        // that broke off (2) from one that found faults (1).
        std::cerr << "sfx_synth: " << error.what() << '\n';
        return 2;
    }
}
