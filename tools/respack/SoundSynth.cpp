/*
 * Turns a sound recipe into mono samples and encodes them as Ogg Vorbis. A recipe is either music,
 * whose lines and drum pattern are repeated over a fixed length and wrapped into a loop, or a set
 * of layers played once. Both become Voice values that renderVoice adds into one shared buffer,
 * which is scaled to its peak only after everything is mixed. Noise seeds and the stream serial
 * come from the recipe's file name, not from a clock or global state.
 */
#include "respack/SoundSynth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace respack {

namespace {
// A tiny deterministic noise source (xorshift), so every build renders the same bytes.
struct Noise {
    uint32_t state;
    // A xorshift state of zero would stay zero for good, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to the range from -1 to 1.
        return (state / 4294967295.0) * 2 - 1;
    }
};

double wave(const std::string& kind, double phase, Noise& noise) {
    // Phase counts cycles, and just its fraction matters. Noise ignores it and advances the
    // generator instead; an unknown kind falls through to the sine.
    const double p = phase - std::floor(phase);
    if (kind == "square") return p < 0.5 ? 0.8 : -0.8;
    if (kind == "pulse") return p < 0.25 ? 0.8 : -0.8;
    if (kind == "saw") return 2 * p - 1;
    // Rises from -1 at p=0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
    if (kind == "triangle") return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    if (kind == "noise") return noise.next();
    return std::sin(2 * M_PI * p);
}

struct Voice {
    std::string wave = "sine";
    // Frequencies at the start and end of the voice in Hz; equal values hold the pitch.
    double f0 = 440, f1 = 440;
    double start = 0, dur = 0.1, gain = 0.5;
    double attack = 0.004, decay = 0;  // decay: exponential rate per second (0: flat, then release)
    // Rate is in Hz, depth a fraction of the frequency: 0.01 swings the pitch by one percent
    // either way.
    double vibRate = 0, vibDepth = 0;
    double tone = 0;  // one-pole low-pass cut-off in Hz (0: off)
};

// Adds one voice into the buffer; with `wrap` samples past the end continue at the start.
void renderVoice(const Voice& v, std::vector<float>& buf, bool wrap, uint32_t seed) {
    Noise noise(seed);
    const size_t n = buf.size();
    const long first = std::lround(v.start * kSampleRate);
    // Even a zero duration passes through the loop once.
    const long length = std::max(1L, std::lround(v.dur * kSampleRate));
    // The closing fade takes 20 ms, or 30% of a short voice: 0.05 s gets 15 ms.
    const double release = std::min(0.02, v.dur * 0.3);
    double phase = 0, lp = 0;
    // Without a cut-off alpha is 1, and the filter below passes each sample through unchanged.
    const double alpha = v.tone > 0 ? 1 - std::exp(-2 * M_PI * v.tone / kSampleRate) : 1;
    for (long i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double k = v.dur > 0 ? t / v.dur : 0;
        // Glides by equal ratios, as the ear hears pitch: from 440 to 220 Hz the midpoint is about
        // 311 Hz, not 330. Both ends must be above zero, which voiceFrom sees to.
        double f = v.f0 * std::pow(v.f1 / v.f0, k);
        if (v.vibDepth > 0) f *= 1 + v.vibDepth * std::sin(2 * M_PI * v.vibRate * t);
        // Phase is summed sample by sample, since computing it from f * t would make the waveform
        // jump while the frequency changes.
        phase += f / kSampleRate;
        double s = wave(v.wave, phase, noise);
        lp += alpha * (s - lp);
        s = lp;
        // The lower limit on the attack avoids dividing zero by zero at t=0.
        double env = std::min(1.0, t / std::max(v.attack, 1e-4));
        if (v.decay > 0) env *= std::exp(-v.decay * t);
        const double left = v.dur - t;
        // A linear ramp towards zero, so the voice does not end in a click.
        if (left < release) env *= left / release;
        long at = first + i;
        // In a loop, a note that rings past the end carries on at the start, which hides the seam.
        if (wrap) at %= static_cast<long>(n);
        if (at < 0 || at >= static_cast<long>(n)) continue;
        buf[static_cast<size_t>(at)] += static_cast<float>(s * env * v.gain);
    }
}

Voice voiceFrom(const nlohmann::json& j) {
    Voice v;
    v.wave = j.value("wave", std::string("sine"));
    // A pair of frequencies takes precedence over a note name. With neither, the 440 Hz default
    // stays.
    if (j.contains("freq") && j["freq"].is_array() && j["freq"].size() == 2) {
        v.f0 = j["freq"][0].get<double>();
        v.f1 = j["freq"][1].get<double>();
    } else if (j.contains("note")) {
        v.f0 = v.f1 = noteFrequency(j["note"].get<std::string>());
    }
    v.start = j.value("start", 0.0);
    v.dur = j.value("dur", 0.1);
    v.gain = j.value("gain", 0.5);
    v.attack = j.value("attack", 0.004);
    v.decay = j.value("decay", 0.0);
    v.tone = j.value("tone", 0.0);
    if (j.contains("vibrato") && j["vibrato"].size() == 2) {
        v.vibRate = j["vibrato"][0].get<double>();
        v.vibDepth = j["vibrato"][1].get<double>();
    }
    // Keeps the glide's division and power defined. An unreadable note name yields 0 and so ends
    // up here as 1 Hz; a bad end frequency turns the glide into a steady pitch.
    if (v.f0 <= 0) v.f0 = 1;
    if (v.f1 <= 0) v.f1 = v.f0;
    return v;
}

struct Step {
    std::string note;
    int length;
};

// "E5 G5/2 - C6/4": notes with lengths in steps (eighth notes); "-" is a rest.
std::vector<Step> parseLine(const std::string& line) {
    std::vector<Step> steps;
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        int length = 1;
        const auto slash = token.find('/');
        if (slash != std::string::npos) {
            // A missing or unreadable length counts as one step, so each token moves time forward:
            // "G5/2" lasts two, "G5/x" one.
            length = std::max(1, std::atoi(token.c_str() + slash + 1));
            token = token.substr(0, slash);
        }
        steps.push_back({token, length});
    }
    return steps;
}

void renderLine(const std::string& line, const nlohmann::json& instrument, double stepSeconds, double total,
                std::vector<float>& buf, uint32_t seed) {
    const auto steps = parseLine(line);
    // An empty line would never advance t, and the loop below would not end.
    if (steps.empty()) return;
    double t = 0;
    // The share of its slot a note sounds for, leaving a gap before the next. At 120 bpm a step is
    // 0.25 s, so a two-step note fills 0.5 s and sounds for 0.45 s.
    const double gate = instrument.value("gate", 0.9);
    // The line repeats until the piece is full and may be cut off partway through. The small slack
    // absorbs rounding in the summed times, which could otherwise start an extra note right at the
    // end.
    while (t < total - 1e-9) {
        for (const auto& s : steps) {
            if (t >= total - 1e-9) break;
            const double f = noteFrequency(s.note);
            if (f > 0) {
                // A copy of the instrument per note, so frequency, start and duration can be
                // overwritten without touching the shared settings.
                nlohmann::json voice = instrument;
                voice["freq"] = {f, f};
                voice["start"] = t;
                voice["dur"] = s.length * stepSeconds * gate;
                renderVoice(voiceFrom(voice), buf, true, seed++);
                if (instrument.contains("octave")) {  // a doubled voice an octave up, for body
                    voice["freq"] = {f * 2, f * 2};
                    // "octave" is a factor on the instrument's gain: 0.4 with an octave of 0.5
                    // gives the upper voice 0.2.
                    voice["gain"] = voice.value("gain", 0.3) * instrument["octave"].get<double>();
                    renderVoice(voiceFrom(voice), buf, true, seed++);
                }
            }
            // Rests and unreadable notes skip the rendering above but still take up their time.
            t += s.length * stepSeconds;
        }
    }
}

void renderDrums(const std::string& pattern, double stepSeconds, double total, double gain,
                 std::vector<float>& buf, uint32_t seed) {
    if (pattern.empty()) return;
    // Drum steps are sixteenth notes: half an eighth step.
    const double step = stepSeconds / 2;
    size_t i = 0;
    for (double t = 0; t < total - 1e-9; t += step, ++i) {
        // The pattern is indexed by step count and starts over when it runs out. Characters other
        // than k, s and h are silent steps.
        const char c = pattern[i % pattern.size()];
        Voice v;
        v.start = t;
        if (c == 'k') {
            v = voiceFrom(
                {{"wave", "sine"}, {"freq", {140, 45}}, {"dur", 0.22}, {"gain", 0.9 * gain}, {"decay", 12}});
            // voiceFrom returns a new voice starting at 0, so the start time has to be set after
            // it, here and in the branches below.
            v.start = t;
            renderVoice(v, buf, true, seed++);
        } else if (c == 's') {
            // This hit is two voices at the same moment: filtered noise and a shorter falling
            // triangle that gives it some pitch.
            v = voiceFrom(
                {{"wave", "noise"}, {"dur", 0.16}, {"gain", 0.45 * gain}, {"decay", 22}, {"tone", 5000}});
            v.start = t;
            renderVoice(v, buf, true, seed++);
            v = voiceFrom({{"wave", "triangle"},
                           {"freq", {220, 160}},
                           {"dur", 0.1},
                           {"gain", 0.3 * gain},
                           {"decay", 25}});
            v.start = t;
            renderVoice(v, buf, true, seed++);
        } else if (c == 'h') {
            v = voiceFrom(
                {{"wave", "noise"}, {"dur", 0.05}, {"gain", 0.12 * gain}, {"decay", 60}, {"tone", 9000}});
            v.start = t;
            renderVoice(v, buf, true, seed++);
        }
    }
}

void normalise(std::vector<float>& buf, double peak) {
    float max = 0;
    for (float s : buf) max = std::max(max, std::fabs(s));
    // Silence is left as it is; scaling it would divide by zero.
    if (max <= 0) return;
    const float k = static_cast<float>(peak / max);
    for (float& s : buf) s *= k;
}

uint32_t seedOf(const std::string& text) {
    // A 32-bit FNV-1a hash. Reading the characters as unsigned keeps bytes above 127 from being
    // sign-extended, so the result does not depend on the platform's char type.
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}
}  // namespace

double noteFrequency(const std::string& name) {
    // 0 stands for no pitch, both for a rest and for a name that cannot be read; renderLine treats
    // the two alike.
    if (name.empty() || name == "-") return 0;
    // Semitones above C, because octave numbers change at C and not at A.
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semi = semis[letter - 'A'];
    size_t at = 1;
    if (at < name.size() && name[at] == '#')
        ++semi, ++at;
    else if (at < name.size() && name[at] == 'b')
        --semi, ++at;
    // The octave is one required digit, and text after it is ignored.
    if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return 0;
    const int octave = name[at] - '0';
    // MIDI numbering, where A4 is 69: (4+1)*12+9=69 gives 440 Hz. "Bb3" is 48+11-1=58, about 233
    // Hz.
    const int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool renderSound(const nlohmann::json& recipe, std::vector<float>& samples, bool& loops, std::string& error) {
    const std::string file = recipe.value("file", "");
    const uint32_t seed = seedOf(file);
    samples.clear();
    loops = false;
    try {
        if (recipe.contains("music")) {
            const auto& m = recipe["music"];
            const double bpm = m.value("bpm", 120.0);
            const int bars = m.value("bars", 12);
            // An eighth note is half a beat: 0.25 s at 120 bpm. With four beats to the bar, 12
            // bars then last 24 s.
            const double stepSeconds = 60.0 / bpm / 2;
            const double total = bars * 4 * 60.0 / bpm;
            samples.assign(static_cast<size_t>(std::lround(total * kSampleRate)), 0.f);
            const nlohmann::json lead = m.value(
                "lead", nlohmann::json{{"wave", "square"}, {"gain", 0.22}, {"decay", 2.5}, {"tone", 3500}});
            const nlohmann::json bass =
                m.value("bassVoice", nlohmann::json{{"wave", "triangle"}, {"gain", 0.45}, {"decay", 1.5}});
            const nlohmann::json pad =
                m.value("padVoice",
                        nlohmann::json{{"wave", "saw"}, {"gain", 0.07}, {"attack", 0.08}, {"tone", 1200}});
            // Each part is mixed into the same samples, and an absent one is an empty string that
            // renders nothing. The counter melody borrows the lead's voice unless it has its own.
            renderLine(m.value("melody", ""), lead, stepSeconds, total, samples, seed + 1);
            renderLine(m.value("counter", ""), m.value("counterVoice", lead), stepSeconds, total, samples,
                       seed + 2);
            renderLine(m.value("bass", ""), bass, stepSeconds, total, samples, seed + 3);
            renderLine(m.value("pad", ""), pad, stepSeconds, total, samples, seed + 4);
            renderDrums(m.value("drums", ""), stepSeconds, total, m.value("drumGain", 1.0), samples,
                        seed + 5);
            loops = true;
        } else {
            // A first pass finds when the last layer ends, since the buffer must have its full
            // size before anything is rendered. A recipe without "layers" makes at() throw, which
            // the handler below turns into an error message.
            double end = 0;
            for (const auto& l : recipe.at("layers")) {
                const Voice v = voiceFrom(l);
                end = std::max(end, v.start + v.dur);
            }
            samples.assign(static_cast<size_t>(std::lround((end + 0.02) * kSampleRate)), 0.f);
            uint32_t s = seed;
            for (const auto& l : recipe.at("layers")) renderVoice(voiceFrom(l), samples, false, s++);
        }
    } catch (const nlohmann::json::exception& e) {
        error = "[SoundSynth] " + file + ": malformed recipe (" + e.what() + ")";
        return false;
    }
    if (samples.empty()) {
        error = "[SoundSynth] " + file + " renders no samples: give it layers or music";
        return false;
    }
    // Mixed voices can add up beyond 1, so the scaling has to come after the last one.
    normalise(samples, recipe.value("peak", 0.85));
    return true;
}

Bytes encodeVorbis(const std::vector<float>& samples, int serial, float quality) {
    Bytes out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Settings the encoder rejects give an empty result, which synthesiseSound reports as an
    // error.
    if (vorbis_encode_init_vbr(&vi, 1, kSampleRate, quality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "respack");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    // A decoder needs the three header packets before any audio. They are flushed right after
    // being queued, so the audio begins on a page of its own.
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page og;
    auto append = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    while (ogg_stream_flush(&os, &og) != 0) append(og);

    const size_t chunk = 4096;
    // Feeds the encoder in chunks, then once more with a count of 0, which marks the end of the
    // stream: 10000 samples go in as 4096, 4096, 1808 and 0. Leaving out that last call would lose
    // the final blocks and the end-of-stream mark.
    for (size_t at = 0;; at += chunk) {
        const size_t n = at < samples.size() ? std::min(chunk, samples.size() - at) : 0;
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at + n),
                      buffer[0]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
        }
        // One chunk may complete several blocks or none, so everything ready is drained before the
        // next is submitted.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &og) != 0) append(og);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&os, &og) != 0) append(og);
    // Torn down in reverse order of setup, as the block and analysis state depend on the info
    // structure, which therefore goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

bool synthesiseSound(const nlohmann::json& recipe, std::vector<OutputFile>& out, std::string& error) {
    std::vector<float> samples;
    bool loops = false;
    if (!renderSound(recipe, samples, loops, error)) return false;
    const std::string file = recipe.value("file", "");
    // The mask clears the top bit, so the serial is not negative, and the same file name gives the
    // same serial.
    Bytes ogg = encodeVorbis(samples, static_cast<int>(seedOf(file) & 0x7fffffff));
    if (ogg.empty()) {
        error = "[SoundSynth] the Vorbis encoder refused " + file;
        return false;
    }
    out.push_back({file, std::move(ogg)});
    return true;
}

}  // namespace respack
