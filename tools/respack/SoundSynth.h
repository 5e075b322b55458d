#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "respack/BuildJob.h"

namespace respack {

constexpr int kSampleRate = 44100;

// Renders a sound recipe to mono samples in -1..1 and encodes it as Ogg Vorbis. Two kinds:
//  - an effect: {"file": ..., "layers": [{"wave": "square", "freq": [880, 1320], "start": 0,
//    "dur": 0.12, "gain": 0.5, "attack": 0.005, "decay": 8, "vibrato": [6, 0.02], "tone": 4000}]}
//  - a music loop: {"file": ..., "music": {"bpm": 120, "bars": 12, "melody": "E5 G5 A5/2 ...",
//    "bass": "C3/2 G2/2 ...", "drums": "k.h.s.h.", ...}}, rendered so that its end flows into its
//    start (notes ringing past the end wrap round), so it loops without a click.
bool renderSound(const nlohmann::json& recipe, std::vector<float>& samples, bool& loops, std::string& error);
bool synthesiseSound(const nlohmann::json& recipe, std::vector<OutputFile>& out, std::string& error);

// Ogg Vorbis of mono samples at kSampleRate; `serial` fixes the stream serial so builds repeat.
Bytes encodeVorbis(const std::vector<float>& samples, int serial, float quality = 0.4f);

// Frequency of a note name such as "A4", "C#5", "Eb3"; 0 for a rest ("-") or an unknown name.
double noteFrequency(const std::string& name);

}  // namespace respack
