/*
 * Turns the JSON text of a recipe into a filled Recipe, or throws a RecipeError that names the
 * source and the field. LoadRecipe reads a file and hands its text to ParseRecipe, which walks
 * down the JSON tree with a Parse function for each kind of object. These work on a Node, a view
 * into the document that checks keys, types and ranges and knows its own path. Order matters: the
 * kind is read before the master and the body, and a piece's instruments and patterns are stored
 * before the tracks that name them. Length is checked last, since for music it is computed.
 */
#include "RecipeParser.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string_view>

#include "NoteName.h"
#include "Pattern.h"

namespace sfx {

namespace {

using nlohmann::json;

// A JSON value together with where it sits in the recipe, so every error can say exactly which
// field is wrong.
class Node {
public:
    Node(const json& value, std::string source, std::string path)
        : m_Value(value), m_Source(std::move(source)), m_Path(std::move(path)) {}

    // Marked noreturn so that functions such as ParseCurve can end in a Fail call without
    // returning a value. At the root the path is empty and is left out of the message.
    [[noreturn]] void Fail(const std::string& message) const {
        throw RecipeError(m_Source + ": " + (m_Path.empty() ? "" : m_Path + ": ") + message);
    }

    const json& Value() const { return m_Value; }
    const std::string& Path() const { return m_Path; }

    // False when the value is not an object, so optional reads then use their fallback. A key set
    // to null still counts as present and fails the type check that follows.
    bool Has(const char* key) const { return m_Value.contains(key); }

    // The key must exist, because at() would throw the library's own exception rather than a
    // RecipeError; callers make sure of that first. Paths grow from "master" to "master.delay".
    Node Child(const std::string& key) const {
        return Node(m_Value.at(key), m_Source, m_Path.empty() ? key : m_Path + "." + key);
    }

    // An index joins without a dot, so the first entry of "tracks" becomes "tracks[0]".
    Node Item(std::size_t index) const {
        return Node(m_Value.at(index), m_Source, m_Path + "[" + std::to_string(index) + "]");
    }

    // Object parsers call this before they read fields, since Has alone would take a misspelt
    // optional key as absent and the fallback would hide the mistake.
    void ExpectObject(std::initializer_list<std::string_view> allowed) const {
        if (!m_Value.is_object()) Fail("expected an object");
        const std::set<std::string_view> keys(allowed);
        for (const auto& [key, value] : m_Value.items()) {
            if (!keys.contains(key)) Fail("unknown field \"" + key + "\"");
        }
    }

    // An empty list gives an empty vector; a caller that needs entries tests for that itself, as
    // ParseLayers does.
    std::vector<Node> Items() const {
        if (!m_Value.is_array()) Fail("expected a list");
        std::vector<Node> items;
        for (std::size_t i = 0; i < m_Value.size(); ++i) items.push_back(Item(i));
        return items;
    }

    // Both ends of the range are allowed. Integers pass as well and become double, so callers that
    // want a whole number cast the result, which drops any fraction.
    double AsNumber(double min, double max) const {
        if (!m_Value.is_number()) Fail("expected a number");
        const double value = m_Value.get<double>();
        if (value < min || value > max) {
            std::ostringstream range;
            range << "must lie in [" << min << ", " << max << "], got " << value;
            Fail(range.str());
        }
        return value;
    }

    std::string AsString() const {
        if (!m_Value.is_string()) Fail("expected a text");
        return m_Value.get<std::string>();
    }

    // The bounds apply only to a value given in the recipe; the fallback is returned as it is.
    double Number(const char* key, double fallback, double min, double max) const {
        return Has(key) ? Child(key).AsNumber(min, max) : fallback;
    }

    // A missing field is reported on this object, since no child Node can be made for a key that
    // is not there.
    double RequiredNumber(const char* key, double min, double max) const {
        if (!Has(key)) Fail(std::string("missing field \"") + key + "\"");
        return Child(key).AsNumber(min, max);
    }

    std::string String(const char* key, const std::string& fallback) const {
        return Has(key) ? Child(key).AsString() : fallback;
    }

private:
    // Only a reference, so the parsed document must outlive the Nodes made from it; ParseRecipe
    // keeps it in a local until it returns. Source and path are copies, which lets a child outlive
    // the Node it came from.
    const json& m_Value;
    std::string m_Source;
    std::string m_Path;
};

constexpr double kMaxFreq = 20000.0;
// Caps envelope stages, sweep times, start offsets and the stated length of an effect; the
// master's echo time and fade have tighter bounds of their own.
constexpr double kMaxSeconds = 60.0;

// A frequency in Hz or a note name ("A4", "C#5").
double ParseFrequency(const Node& node) {
    // Text is looked up as a note name, and an empty result means the name is unknown. Any other
    // value has to be a number.
    if (node.Value().is_string()) {
        const std::optional<double> freq = NoteFrequency(node.AsString());
        if (!freq) node.Fail("unknown note name \"" + node.AsString() + "\"");
        return *freq;
    }
    return node.AsNumber(0.0, kMaxFreq);
}

// Takes the sweep object rather than its "curve" field, so that an absent field can mean "exp".
// The Child("curve") call at the end is reached only when the key exists, because the fallback
// matches the first test. The other lookups by name that fail on a child rely on the same thing.
SweepCurve ParseCurve(const Node& node) {
    const std::string curve = node.String("curve", "exp");
    if (curve == "exp") return SweepCurve::Exponential;
    if (curve == "linear") return SweepCurve::Linear;
    node.Child("curve").Fail("unknown curve \"" + curve + "\" (exp, linear)");
}

// A constant or {"from", "to", "time", "curve"}.
Sweep ParseSweep(const Node& node, double (*parseValue)(const Node&)) {
    // Anything but an object is a fixed value: a "cutoff" of 800 becomes a sweep from 800 to 800
    // with zero time.
    if (!node.Value().is_object()) return Sweep::Constant(parseValue(node));
    node.ExpectObject({"from", "to", "time", "curve"});
    if (!node.Has("from") || !node.Has("to")) node.Fail("a sweep needs \"from\" and \"to\"");
    // A time of 0 is allowed, and Sweep::At then returns the "to" value from the start.
    return Sweep{parseValue(node.Child("from")), parseValue(node.Child("to")),
                 node.RequiredNumber("time", 0.0, kMaxSeconds), ParseCurve(node)};
}

Waveform ParseWaveform(const Node& node) {
    static const std::map<std::string, Waveform> kNames = {
        {"sine", Waveform::Sine},         {"square", Waveform::Square}, {"saw", Waveform::Saw},
        {"triangle", Waveform::Triangle}, {"noise", Waveform::Noise},   {"click", Waveform::Click}};
    const std::string name = node.AsString();
    const auto found = kNames.find(name);
    if (found == kNames.end()) {
        node.Fail("unknown waveform \"" + name + "\" (sine, square, saw, triangle, noise, click)");
    }
    return found->second;
}

FilterSpec ParseFilter(const Node& node) {
    static const std::map<std::string, FilterType> kNames = {
        {"lowpass", FilterType::Lowpass},   {"highpass", FilterType::Highpass},
        {"bandpass", FilterType::Bandpass}, {"peak", FilterType::Peak},
        {"lowpass1", FilterType::Lowpass1}, {"highpass1", FilterType::Highpass1}};
    node.ExpectObject({"type", "cutoff", "q", "gain_db"});
    FilterSpec filter;
    const std::string type = node.String("type", "lowpass");
    const auto found = kNames.find(type);
    if (found == kNames.end()) {
        node.Child("type").Fail("unknown filter \"" + type +
                                "\" (lowpass, highpass, bandpass, peak, lowpass1, highpass1)");
    }
    filter.type = found->second;
    if (!node.Has("cutoff")) node.Fail("missing field \"cutoff\"");
    filter.cutoff = ParseSweep(node.Child("cutoff"), ParseFrequency);
    // Passing the field's own default as the fallback leaves that default defined in one place,
    // the struct. The gain below states its fallback here instead.
    filter.q = node.Number("q", filter.q, 0.1, 40.0);
    filter.gainDb = node.Number("gain_db", 0.0, -48.0, 48.0);
    return filter;
}

// One filter object or a list of them, applied in order.
std::vector<FilterSpec> ParseFilters(const Node& node) {
    std::vector<FilterSpec> filters;
    if (node.Value().is_array()) {
        for (const Node& item : node.Items()) filters.push_back(ParseFilter(item));
    } else {
        filters.push_back(ParseFilter(node));
    }
    return filters;
}

EnvelopeSpec ParseEnvelope(const Node& node) {
    node.ExpectObject({"type", "attack", "hold", "decay", "sustain", "release"});
    EnvelopeSpec envelope;
    const std::string type = node.String("type", "exp");
    // The "exp" case assigns nothing and relies on the default kind in EnvelopeSpec, so a change
    // to that default would also change recipes that give no type.
    if (type == "adsr") {
        envelope.kind = EnvelopeKind::Adsr;
    } else if (type != "exp") {
        node.Child("type").Fail("unknown envelope \"" + type + "\" (adsr, exp)");
    }
    envelope.attack = node.Number("attack", envelope.attack, 0.0, kMaxSeconds);
    envelope.hold = node.Number("hold", 0.0, 0.0, kMaxSeconds);
    envelope.decay = node.Number("decay", envelope.decay, 0.0, kMaxSeconds);
    envelope.sustain = node.Number("sustain", 0.0, 0.0, 1.0);
    envelope.release = node.Number("release", envelope.release, 0.0, kMaxSeconds);
    return envelope;
}

FmSpec ParseFm(const Node& node) {
    node.ExpectObject({"ratio", "index", "decay"});
    // A decay of 0 keeps the index steady, because Decay60 in the voice code returns 1 for it.
    // Braces evaluate left to right, so with several bad fields the first in this order is
    // reported.
    return FmSpec{node.Number("ratio", 1.0, 0.0, 32.0), node.RequiredNumber("index", 0.0, 100.0),
                  node.Number("decay", 0.0, 0.0, kMaxSeconds)};
}

AmSpec ParseAm(const Node& node) {
    node.ExpectObject({"rate", "depth", "shape"});
    AmSpec am{node.RequiredNumber("rate", 0.0, 2000.0), node.Number("depth", 1.0, 0.0, 1.0)};
    // As with the envelope kind, "sine" assigns nothing and depends on the default shape in
    // AmSpec.
    const std::string shape = node.String("shape", "sine");
    if (shape == "square") {
        am.shape = ModShape::Square;
    } else if (shape == "random") {
        am.shape = ModShape::Random;
    } else if (shape != "sine") {
        node.Child("shape").Fail("unknown shape \"" + shape + "\" (sine, square, random)");
    }
    return am;
}

// An empty list is accepted and has the same effect as no list, since MakePartials then uses a
// single default partial.
std::vector<PartialSpec> ParsePartials(const Node& node) {
    std::vector<PartialSpec> partials;
    for (const Node& item : node.Items()) {
        item.ExpectObject({"ratio", "gain", "decay"});
        partials.push_back(PartialSpec{item.RequiredNumber("ratio", 0.01, 64.0),
                                       item.Number("gain", 1.0, 0.0, 4.0),
                                       item.Number("decay", 0.0, 0.0, kMaxSeconds)});
    }
    return partials;
}

std::vector<NoteSpec> ParseNotes(const Node& node) {
    std::vector<NoteSpec> notes;
    for (const Node& item : node.Items()) {
        item.ExpectObject({"at", "note", "dur", "gain"});
        NoteSpec note{item.Number("at", 0.0, 0.0, kMaxSeconds), std::nullopt,
                      item.Number("dur", 0.0, 0.0, kMaxSeconds), item.Number("gain", 1.0, 0.0, 4.0)};
        // Without "note" the frequency stays empty rather than 0, so a note that gives no pitch
        // can be told from one at 0 Hz.
        if (item.Has("note")) note.freq = ParseFrequency(item.Child("note"));
        notes.push_back(note);
    }
    return notes;
}

LayerSpec ParseLayer(const Node& node) {
    node.ExpectObject({"name",     "wave",     "pulse_width", "freq", "bend",   "transpose", "unison",
                       "spread",   "partials", "fm",          "am",   "jitter", "vibrato",   "envelope",
                       "duration", "filter",   "drive",       "gain", "start",  "pan",       "notes"});
    LayerSpec layer;
    if (!node.Has("wave")) node.Fail("missing field \"wave\"");
    layer.wave = ParseWaveform(node.Child("wave"));
    layer.pulseWidth = node.Number("pulse_width", 0.5, 0.01, 0.99);
    if (node.Has("freq")) layer.freq = ParseSweep(node.Child("freq"), ParseFrequency);
    // Noise with no stated pitch gets 0 Hz in place of the layer's default; a stated "freq" is
    // kept, which is why the key is tested again.
    if (layer.wave == Waveform::Noise && !node.Has("freq")) layer.freq = Sweep::Constant(0.0);
    if (node.Has("bend")) {
        const Node bend = node.Child("bend");
        bend.ExpectObject({"semitones", "time"});
        layer.bendSemitones = bend.RequiredNumber("semitones", -96.0, 96.0);
        layer.bendTime = bend.RequiredNumber("time", 0.0, kMaxSeconds);
    }
    layer.transpose = node.Number("transpose", 0.0, -48.0, 48.0);
    // The cast drops the fraction, so 2.9 gives 2 voices. The lower bound of 1 matters because
    // RenderVoice divides by the square root of this count.
    layer.unison = static_cast<int>(node.Number("unison", 1.0, 1.0, 8.0));
    layer.spreadCents = node.Number("spread", 0.0, 0.0, 100.0);
    if (node.Has("partials")) layer.partials = ParsePartials(node.Child("partials"));
    if (node.Has("fm")) layer.fm = ParseFm(node.Child("fm"));
    if (node.Has("am")) layer.am = ParseAm(node.Child("am"));
    if (node.Has("jitter")) {
        const Node jitter = node.Child("jitter");
        jitter.ExpectObject({"rate", "semitones"});
        layer.jitter = JitterSpec{jitter.RequiredNumber("rate", 0.0, 5000.0),
                                  jitter.RequiredNumber("semitones", 0.0, 48.0)};
    }
    if (node.Has("vibrato")) {
        const Node vibrato = node.Child("vibrato");
        vibrato.ExpectObject({"rate", "semitones", "delay"});
        layer.vibrato = VibratoSpec{vibrato.RequiredNumber("rate", 0.0, 50.0),
                                    vibrato.RequiredNumber("semitones", 0.0, 12.0),
                                    vibrato.Number("delay", 0.0, 0.0, kMaxSeconds)};
    }
    if (node.Has("envelope")) layer.envelope = ParseEnvelope(node.Child("envelope"));
    if (node.Has("duration")) layer.duration = node.Child("duration").AsNumber(0.0, kMaxSeconds);
    // Runs after "duration" is read, so a stated one wins. Without these 4 ms LayerGate would take
    // the gate from the envelope, and the click's fade would stretch over that whole time.
    if (layer.wave == Waveform::Click && !layer.duration) layer.duration = 0.004;
    if (node.Has("filter")) layer.filters = ParseFilters(node.Child("filter"));
    layer.drive = node.Number("drive", 0.0, 0.0, 50.0);
    layer.gain = node.Number("gain", 1.0, 0.0, 4.0);
    layer.start = node.Number("start", 0.0, 0.0, kMaxSeconds);
    layer.pan = node.Number("pan", 0.0, -1.0, 1.0);
    if (node.Has("notes")) layer.notes = ParseNotes(node.Child("notes"));
    return layer;
}

std::vector<LayerSpec> ParseLayers(const Node& node) {
    std::vector<LayerSpec> layers;
    for (const Node& item : node.Items()) layers.push_back(ParseLayer(item));
    // Effects and instruments both get their layers here, so neither can end up with none.
    if (layers.empty()) node.Fail("needs at least one layer");
    return layers;
}

MasterSpec ParseMaster(const Node& node) {
    node.ExpectObject({"gain", "filter", "drive", "delay", "reverb", "normalize", "fade_out"});
    MasterSpec master;
    master.gain = node.Number("gain", 1.0, 0.0, 8.0);
    if (node.Has("filter")) master.filters = ParseFilters(node.Child("filter"));
    master.drive = node.Number("drive", 0.0, 0.0, 50.0);
    if (node.Has("delay")) {
        const Node delay = node.Child("delay");
        delay.ExpectObject({"time", "beats", "feedback", "damp", "mix"});
        master.delay.beats = delay.Number("beats", 0.0, 0.0, 16.0);
        // Beats take priority: with 0.5 beats the time is set to 0 and a "time" beside it is not
        // read. With beats at 0 or absent, "time" is required.
        master.delay.time = master.delay.beats > 0.0 ? 0.0 : delay.RequiredNumber("time", 0.001, 4.0);
        master.delay.feedback = delay.Number("feedback", 0.3, 0.0, 0.95);
        master.delay.damp = delay.Number("damp", 0.3, 0.0, 0.99);
        master.delay.mix = delay.Number("mix", 1.0, 0.0, 2.0);
    }
    if (node.Has("reverb")) {
        const Node reverb = node.Child("reverb");
        reverb.ExpectObject({"room", "damp", "mix", "low_cut"});
        // The whole struct is replaced in one step, so "low_cut" takes its fallback from a fresh
        // ReverbSpec.
        master.reverb = ReverbSpec{reverb.Number("room", 0.5, 0.0, 1.0), reverb.Number("damp", 0.5, 0.0, 1.0),
                                   reverb.Number("mix", 1.0, 0.0, 4.0),
                                   reverb.Number("low_cut", ReverbSpec{}.lowCut, 0.0, 2000.0)};
    }
    master.normalize = node.Number("normalize", 0.0, 0.0, 0.99);
    master.fadeOut = node.Number("fade_out", master.fadeOut, 0.0, 2.0);
    return master;
}

SoundKind ParseKind(const Node& node) {
    const std::string kind = node.String("kind", "effect");
    if (kind == "effect") return SoundKind::Effect;
    if (kind == "sting") return SoundKind::Sting;
    if (kind == "music") return SoundKind::Music;
    node.Child("kind").Fail("unknown kind \"" + kind + "\" (effect, sting, music)");
}

Instrument ParseInstrument(const Node& node) {
    node.ExpectObject({"gate", "layers"});
    Instrument instrument;
    instrument.gate = node.Number("gate", instrument.gate, 0.05, 4.0);
    if (!node.Has("layers")) node.Fail("missing field \"layers\"");
    instrument.layers = ParseLayers(node.Child("layers"));
    return instrument;
}

// The music is only partly filled at this point: tempo, grid, bars, instruments and patterns are
// in place, while tracks are still being added. The instrument test and the trial expansion below
// depend on those earlier parts.
TrackSpec ParseTrack(const Node& node, const MusicSpec& music) {
    node.ExpectObject({"name", "instrument", "gain", "pan", "reverb", "delay", "sequence"});
    TrackSpec track;
    // A track without a name goes by its path, such as "tracks[0]".
    track.name = node.String("name", node.Path());
    track.instrument = node.String("instrument", "");
    if (!music.instruments.contains(track.instrument)) {
        node.Fail("unknown instrument \"" + track.instrument + "\"");
    }
    track.gain = node.Number("gain", 1.0, 0.0, 4.0);
    track.pan = node.Number("pan", 0.0, -1.0, 1.0);
    track.reverb = node.Number("reverb", 0.0, 0.0, 4.0);
    track.delay = node.Number("delay", 0.0, 0.0, 4.0);
    if (!node.Has("sequence")) node.Fail("missing field \"sequence\"");
    for (const Node& item : node.Child("sequence").Items()) track.sequence.push_back(item.AsString());
    try {
        // The result is dropped; the call is made so that a faulty sequence is caught while its
        // place in the recipe is known. Fail then turns the PatternError into a RecipeError with
        // that path.
        ExpandSequence(music, track);
    } catch (const PatternError& error) {
        node.Child("sequence").Fail(error.what());
    }
    return track;
}

// A pattern is one text or a list of texts (one bar each, for reading), joined into one.
std::string PatternText(const Node& node) {
    if (!node.Value().is_array()) return node.AsString();
    std::string text;
    // The space keeps the last token of one bar apart from the first of the next: "a b" and "c"
    // join as "a b c ", with a space left at the end.
    for (const Node& bar : node.Items()) text += bar.AsString() + " ";
    return text;
}

// Takes the root because the music fields sit at the top level beside "output" and "kind". The
// three casts below drop fractions, so 3.7 beats per bar become 3.
MusicSpec ParseMusic(const Node& root) {
    MusicSpec music;
    music.tempo = root.RequiredNumber("tempo", 40.0, 300.0);
    music.stepsPerBeat = static_cast<int>(root.Number("steps_per_beat", 4.0, 1.0, 16.0));
    music.beatsPerBar = static_cast<int>(root.Number("beats_per_bar", 4.0, 1.0, 16.0));
    music.bars = static_cast<int>(root.RequiredNumber("bars", 1.0, 256.0));
    // Both conditions are tested here because the loop below calls at("instruments") and items()
    // directly on the JSON, outside the checks of Node.
    if (!root.Has("instruments") || !root.Child("instruments").Value().is_object()) {
        root.Fail("a music recipe needs an object \"instruments\"");
    }
    for (const auto& [name, value] : root.Value().at("instruments").items()) {
        // The entry is reached again through Child, rather than by the loop's value, so that
        // errors carry a path such as "instruments.bass.gate".
        music.instruments[name] = ParseInstrument(root.Child("instruments").Child(name));
    }
    if (root.Has("patterns")) {
        const Node patterns = root.Child("patterns");
        if (!patterns.Value().is_object()) patterns.Fail("expected an object");
        for (const auto& [name, value] : patterns.Value().items()) {
            const Node pattern = patterns.Child(name);
            music.patterns[name] = PatternText(pattern);
            try {
                // Checks the text against the steps in one bar, 4 * 4 = 16 with the default grid,
                // and drops the result. Patterns that no track uses are checked too.
                ParsePattern(music.patterns[name], music.stepsPerBeat * music.beatsPerBar);
            } catch (const PatternError& error) {
                pattern.Fail(error.what());
            }
        }
    }
    if (!root.Has("tracks")) root.Fail("missing field \"tracks\"");
    // The Node from Child is a temporary that may end before the loop does; the items hold their
    // own strings and refer to the document, so they do not need it.
    for (const Node& item : root.Child("tracks").Items()) music.tracks.push_back(ParseTrack(item, music));
    return music;
}

// Both limits are inclusive. For music the length comes from LoopSeconds, so the message may show
// a figure that is written nowhere in the recipe.
void CheckLength(const Node& root, const Recipe& recipe) {
    const LengthLimits limits = LimitsFor(recipe.kind);
    if (recipe.length < limits.min || recipe.length > limits.max) {
        std::ostringstream message;
        message << "length " << recipe.length << " s is outside " << limits.min << " to " << limits.max
                << " s for kind \"" << KindName(recipe.kind) << "\"";
        root.Fail(message.str());
    }
}

}  // namespace

Recipe ParseRecipe(const std::string& text, const std::string& source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {  // a syntax fault, or a number out of range (1e999)
        // Converted so that callers see a bad document as the same exception type as a bad field.
        throw RecipeError(source + ": not valid JSON: " + error.what());
    }
    const Node root(document, source, "");
    // One list serves both kinds of recipe, so a field of the other kind, such as "tempo" in an
    // effect, is accepted and left unread.
    root.ExpectObject({"output", "description", "sound_type", "kind", "channels", "length", "seed", "layers",
                       "master", "tempo", "steps_per_beat", "beats_per_bar", "bars", "instruments",
                       "patterns", "tracks"});
    Recipe recipe;
    recipe.source = source;
    // With no "output" given, "sounds/hit.json" yields "hit".
    recipe.output = root.String("output", std::filesystem::path(source).stem().string());
    recipe.name = recipe.output;
    recipe.description = root.String("description", "");
    if (root.Has("sound_type"))
        recipe.soundType = static_cast<int>(root.Child("sound_type").AsNumber(0, 1000));
    // Must come before the master, whose "beats" test needs the kind.
    recipe.kind = ParseKind(root);
    recipe.channels = static_cast<int>(root.Number("channels", 1.0, 1.0, 2.0));
    // The value passes through a double, which holds whole numbers of this size exactly, so no
    // whole seed in range is rounded.
    recipe.seed = static_cast<std::uint64_t>(root.Number("seed", 1.0, 0.0, 4294967295.0));
    if (root.Has("master")) {
        recipe.master = ParseMaster(root.Child("master"));
        if (recipe.master.delay.beats > 0.0 && recipe.kind != SoundKind::Music) {
            root.Child("master").Child("delay").Fail(
                "\"beats\" needs a tempo; give an effect's echo a \"time\"");
        }
    }
    if (recipe.kind == SoundKind::Music) {
        recipe.music = ParseMusic(root);
        // The length is computed from the finished music, and a "length" field is not read in this
        // branch.
        recipe.length = LoopSeconds(*recipe.music);
    } else {
        // The 60 s bound is only a first test; CheckLength then applies the limits of the kind.
        recipe.length = root.RequiredNumber("length", 0.0, kMaxSeconds);
        if (!root.Has("layers")) root.Fail("missing field \"layers\"");
        recipe.layers = ParseLayers(root.Child("layers"));
    }
    CheckLength(root, recipe);
    return recipe;
}

Recipe LoadRecipe(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser unchanged, with no line-end translation on
    // Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RecipeError(file.string() + ": cannot open");
    std::ostringstream text;
    // An empty file leaves the text empty, which the JSON parser rejects, so that case also ends
    // in a RecipeError.
    text << in.rdbuf();
    return ParseRecipe(text.str(), file.string());
}

}  // namespace sfx
