/*
 * Turns a parsed JSON clip into an AudioClipDesc, with one function for each kind of object. Each
 * function works through an ObjectReader, which knows the object's path in the file, remembers the
 * keys it was asked for and leaves a field untouched when its value is bad. Once a function has
 * asked for its fields, RejectUnknownKeys reports the keys left over. ParseAudioClipDesc starts at
 * the root and passes each voice to ReadVoice, which passes the nested objects down in the same
 * way.
 */
#include "platform/audio/AudioClipJson.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace tl {
namespace {

using nlohmann::json;

// Every voice is rendered sample by sample when the clip loads: this keeps a clip (a long
// music loop is about 200 s) from stalling the game's start for minutes.
constexpr float kMaxVoiceSeconds = 600;

// Reads the keys of one JSON object, reporting bad values and keys that are not fields.
class ObjectReader {
 public:
  // The object, the file name and the report are held by reference and must outlive the reader;
  // only the path is its own copy.
  ObjectReader(const json& object, std::string path, const std::string& file, LoadReport& report)
      : object_(object), path_(std::move(path)), file_(file), report_(report) {}

  // Marks the key as known even when it is absent or its value turns out to be bad, so a field
  // with a bad value is not also reported as an unknown key.
  const json* Find(std::string_view key) {
    used_.emplace(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  // A number in [min, max]; with `above`, min itself is out.
  void Number(std::string_view key, float& out, float min, float max, bool above = false) {
    const json* v = Find(key);
    if (!v) return;
    // Anything that is not a number becomes NaN, which fails the isfinite test below and so ends
    // in the same message as a number out of range.
    double d = v->is_number() ? v->get<double>() : std::nan("");
    if (std::isfinite(d) && (above ? d > min : d >= min) && d <= max) {
      out = static_cast<float>(d);
      return;
    }
    std::string range = above ? fmt::format("above {} and at most {}", min, max)
                              : fmt::format("from {} to {}", min, max);
    Problem(key, fmt::format("must be a number {} (got {})", range, v->dump()));
  }

  template <class E>
  void Choice(std::string_view key, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names) {
    const json* v = Find(key);
    if (!v) return;
    // The list grows with each name that does not match, so it holds all the choices by the time
    // the loop ends without a match and the message needs it.
    std::string list;
    for (auto& [name, value] : names) {
      if (v->is_string() && v->get<std::string>() == name) {
        out = value;
        return;
      }
      list += (list.empty() ? "" : ", ") + std::string(name);
    }
    Problem(key, fmt::format("must be one of {} (got {})", list, v->dump()));
  }

  // The reader of a nested object; empty when the key is absent or holds something else.
  std::optional<ObjectReader> Child(std::string_view key) {
    const json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
      Problem(key, fmt::format("must be an object (got {})", v->dump()));
      return std::nullopt;
    }
    return ObjectReader(*v, Path(key), file_, report_);
  }

  // Unlike Child, this does not check the value's type: the caller must make sure that it is an
  // object. Element 1 of "voices" gets the path "voices[1]".
  ObjectReader Element(const json& value, std::string_view key, size_t index) {
    return ObjectReader(value, fmt::format("{}[{}]", Path(key), index), file_, report_);
  }

  void Problem(std::string_view key, std::string message) {
    report_.Error({file_, "", "", Path(key), std::move(message)});
  }

  // Call last: a key that was never read is a typo or a field this format does not have.
  void RejectUnknownKeys() {
    // A "comment" key is let through in any object, so that designers can leave notes in the data.
    for (auto& [key, value] : object_.items())
      if (!used_.count(key) && key != "comment") Problem(key, "is not a field here");
  }

 private:
  // Joins the parent path and the key with a dot, as in "voices[1].envelope" and "attack"; at the
  // root, where the path is empty, the key stands alone.
  std::string Path(std::string_view key) const {
    return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  }

  const json& object_;
  std::string path_;
  const std::string& file_;
  LoadReport& report_;
  std::set<std::string, std::less<>> used_;
};

void ReadEnvelope(ObjectReader r, EnvelopeDesc& out) {
  r.Number("attack", out.attack, 0, 10);
  r.Number("decay", out.decay, 0, 10);
  r.Number("sustain", out.sustain, 0, 1);
  r.Number("release", out.release, 0, 10);
  r.Number("curve", out.curve, 0.1f, 10);
  r.RejectUnknownKeys();
}

// Needs the voice's start frequency because the result holds only semitones, even when the data
// names an end frequency. When both keys are present the problem is reported and the semitones
// win.
void ReadSlide(ObjectReader r, float startFrequency, PitchSlideDesc& out) {
  bool bySemitones = r.Find("semitones") != nullptr;
  bool byTarget = r.Find("to") != nullptr;
  if (bySemitones && byTarget) r.Problem("to", "give either \"to\" or \"semitones\", not both");
  r.Number("semitones", out.semitones, -96, 96);
  float to = 0;
  r.Number("to", to, 0, 22050, true);
  // From 440 Hz to 220 Hz this is 12 * log2(0.5) = -12 semitones. A missing or rejected "to"
  // leaves 0 here, which skips the conversion and keeps log2 away from zero.
  if (to > 0 && !bySemitones) out.semitones = 12 * std::log2(to / startFrequency);
  r.Number("time", out.time, 0, 10);
  r.RejectUnknownKeys();
}

void ReadVibrato(ObjectReader r, VibratoDesc& out) {
  r.Number("rate", out.rate, 0, 100);
  r.Number("depth", out.depth, 0, 24);
  r.RejectUnknownKeys();
}

void ReadFilter(ObjectReader r, FilterDesc& out) {
  // Choice passes over a missing key in silence, so the required type is checked separately.
  if (!r.Find("type")) r.Problem("type", "is required (lowpass or highpass)");
  r.Choice<FilterType>("type", out.type,
                       {{"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}});
  r.Number("cutoff", out.cutoff, 0, 22050, true);
  r.Number("q", out.q, 0.05f, 20);
  r.RejectUnknownKeys();
}

void ReadVoice(ObjectReader r, SynthVoiceDesc& out) {
  r.Choice<Waveform>("wave", out.waveform,
                     {{"sine", Waveform::Sine},
                      {"square", Waveform::Square},
                      {"triangle", Waveform::Triangle},
                      {"saw", Waveform::Saw},
                      {"noise", Waveform::Noise}});
  r.Number("frequency", out.frequency, 0, 22050, true);
  r.Number("start", out.start, 0, 30);
  r.Number("duration", out.duration, 0, 30, true);
  r.Number("volume", out.volume, 0, 4);
  r.Number("duty", out.duty, 0, 1, true);
  r.Number("noise", out.noiseMix, 0, 1);
  if (auto e = r.Child("envelope")) ReadEnvelope(std::move(*e), out.envelope);
  // The frequency must have been read by now, since ReadSlide measures the interval from it. If it
  // was absent or bad, the slide starts from the default 440 Hz.
  if (auto s = r.Child("slide")) ReadSlide(std::move(*s), out.frequency, out.slide);
  if (auto v = r.Child("vibrato")) ReadVibrato(std::move(*v), out.vibrato);
  if (auto f = r.Child("filter")) ReadFilter(std::move(*f), out.filter);
  r.RejectUnknownKeys();
}

}  // namespace

AudioClipDesc ParseAudioClipDesc(const json& json, const std::string& file, LoadReport& report) {
  AudioClipDesc desc;
  if (!json.is_object()) {
    report.Error({file, "", "", "", "a clip must be a JSON object"});
    return desc;
  }
  ObjectReader r(json, "", file, report);
  r.Number("volume", desc.volume, 0, 4);
  r.Number("loop", desc.loop, 0.05f, 60);
  if (const nlohmann::json* seed = r.Find("seed")) {
    // Compared at 64 bits before narrowing: 4294967296 would otherwise wrap round to seed 0.
    // Negative numbers and fractions are not unsigned in the JSON library and are refused too.
    if (seed->is_number_unsigned() && seed->get<uint64_t>() <= UINT32_MAX)
      desc.seed = seed->get<uint32_t>();
    else
      r.Problem("seed", fmt::format("must be a whole number from 0 to {} (got {})", UINT32_MAX,
                                    seed->dump()));
  }
  const nlohmann::json* voices = r.Find("voices");
  if (!voices || !voices->is_array() || voices->empty()) {
    r.Problem("voices", "must be a non-empty list of voices");
  } else {
    // Sized up front so that each voice keeps the index it has in the file; an element that is not
    // an object is reported and leaves a default voice in its place.
    desc.voices.resize(voices->size());
    for (size_t i = 0; i < voices->size(); ++i) {
      const nlohmann::json& v = (*voices)[i];
      if (v.is_object())
        ReadVoice(r.Element(v, "voices", i), desc.voices[i]);
      else
        r.Problem(fmt::format("voices[{}]", i), "must be an object");
    }
  }
  float seconds = 0;
  // Counts each voice from its own start to the end of its release, so overlapping voices add up
  // while leading silence does not: 2 s held with a 0.5 s release counts as 2.5 s wherever it
  // starts.
  for (const SynthVoiceDesc& v : desc.voices) seconds += v.End() - v.start;
  if (seconds > kMaxVoiceSeconds)
    r.Problem("voices", fmt::format("the voices add up to {:.0f} s of sound: at most {:.0f}",
                                    seconds, kMaxVoiceSeconds));
  // Has to come after the last Find on the root, or keys not yet asked for would be reported as
  // unknown.
  r.RejectUnknownKeys();
  return desc;
}

}  // namespace tl
