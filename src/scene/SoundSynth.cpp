/*
 * Makes sounds from code: SynthesizeSound looks a name up in a table of recipes and runs the match
 * or, for a note name, passes its degree to the marimba recipe. A recipe opens a canvas of fixed
 * length, adds tone, noise or pluck voices to it and returns what Finish yields. In each recipe
 * here a voice's start plus its length stays within the canvas, which has to be kept in mind when
 * timings change. These recipes share no state, so they can run in any order, and their noise and
 * pluck voices carry fixed seeds, no two alike.
 */
#include "scene/SoundSynth.h"

#include <array>
#include <string>

#include "scene/JustScale.h"
#include "scene/MusicLoop.h"
#include "scene/SynthCanvas.h"

namespace nw {
namespace {

using Recipe = std::shared_ptr<const PcmBuffer> (*)();

// The hop: it plays on every step, so it is short and soft, a quick upward blip.
std::shared_ptr<const PcmBuffer> Jump() {
    SynthCanvas canvas(0.1);
    // Designated initialisers must follow the order in which the voice type declares its fields,
    // and a field left out keeps its default. That holds for every voice in these recipes, so a
    // new field has to go in at its declared place.
    canvas.Add(ToneVoice{.length = 0.09,
                         .frequency = 470.0,
                         .endFrequency = 860.0,
                         .glide = 0.06,
                         .amplitude = 1.0f,
                         .attack = 0.004,
                         .decay = 0.04,
                         .release = 0.03,
                         .partials = {{1.0, 1.0f, 1.0}, {2.0, 0.12f, 1.5}}});
    return canvas.Finish(0.6f);
}

// A rush of air: band-passed noise that swells and sweeps upward.
std::shared_ptr<const PcmBuffer> Dash() {
    SynthCanvas canvas(0.45);
    canvas.Add(NoiseVoice{.length = 0.44,
                          .amplitude = 1.0f,
                          .attack = 0.16,
                          .release = 0.26,
                          .band = NoiseBand::Bandpass,
                          .cutoff = 350.0,
                          .endCutoff = 1600.0,
                          .resonance = 1.4,
                          .seed = 11});
    // A quieter low layer under the main rush, at 0.35 of its amplitude. It sweeps upward too, but
    // only from 300 to 700, and has its own seed so that it is not the same noise filtered twice.
    canvas.Add(NoiseVoice{.length = 0.44,
                          .amplitude = 0.35f,
                          .attack = 0.2,
                          .release = 0.22,
                          .band = NoiseBand::Lowpass,
                          .cutoff = 300.0,
                          .endCutoff = 700.0,
                          .seed = 12});
    return canvas.Finish(0.7f);
}

// A seed springing out of the grass: a soft cork-like pop and a bubble after it.
std::shared_ptr<const PcmBuffer> SeedPop() {
    SynthCanvas canvas(0.14);
    // The pop is two voices starting together: this very short burst gives the click, and the
    // falling tone after it gives the body.
    canvas.Add(NoiseVoice{.length = 0.02,
                          .amplitude = 0.6f,
                          .attack = 0.001,
                          .decay = 0.005,
                          .release = 0.01,
                          .band = NoiseBand::Bandpass,
                          .cutoff = 1800.0,
                          .resonance = 2.0,
                          .seed = 21});
    canvas.Add(ToneVoice{.length = 0.06,
                         .frequency = 950.0,
                         .endFrequency = 620.0,
                         .amplitude = 0.8f,
                         .attack = 0.002,
                         .decay = 0.02,
                         .release = 0.02});
    // The bubble starts at 0.045, before the pop's tone ends at 0.06, so the two run into each
    // other without a gap. It ends at 0.045 + 0.08 = 0.125, inside the canvas of 0.14.
    canvas.Add(ToneVoice{.start = 0.045,
                         .length = 0.08,
                         .frequency = 520.0,
                         .endFrequency = 1350.0,
                         .glide = 0.05,
                         .amplitude = 0.6f,
                         .attack = 0.003,
                         .decay = 0.03,
                         .release = 0.03});
    return canvas.Finish(0.7f);
}

// Struck-glass partials, ringing a little at the top.
std::vector<Partial> ChimePartials() {
    // Each entry gives a multiple of the voice's frequency, a level and how quickly that partial
    // fades. The multiples 2.76 and 5.4 are not whole numbers, which is what makes the tone sound
    // struck rather than sung; the higher a partial, the weaker it is and the sooner it is gone.
    return {{1.0, 1.0f, 1.0}, {2.76, 0.22f, 2.0}, {5.4, 0.07f, 3.0}};
}

// Two chimes a fifth apart, C6 then G6. The second enters at 0.11 while the first, 0.55 long,
// still rings, so they blend into one rising signal; it ends at 0.11 + 0.68 = 0.79, just inside
// the canvas of 0.8.
std::shared_ptr<const PcmBuffer> GotHalo() {
    SynthCanvas canvas(0.8);
    canvas.Add(ToneVoice{.length = 0.55,
                         .frequency = MajorScaleFrequency(7),  // C6
                         .amplitude = 0.7f,
                         .attack = 0.003,
                         .decay = 0.22,
                         .release = 0.1,
                         .partials = ChimePartials()});
    canvas.Add(ToneVoice{.start = 0.11,
                         .length = 0.68,
                         .frequency = MajorScaleFrequency(11),  // G6
                         .amplitude = 0.8f,
                         .attack = 0.003,
                         .decay = 0.28,
                         .release = 0.15,
                         .partials = ChimePartials()});
    return canvas.Finish(0.7f);
}

// The halo gone: the same interval falling, in a duller, softer voice.
std::shared_ptr<const PcmBuffer> LostHalo() {
    // Whole-number partials, unlike the chime's, and weak ones, so the falling pair sounds rounder
    // than the rising one.
    const std::vector<Partial> mellow = {{1.0, 1.0f, 1.0}, {2.0, 0.18f, 1.5}, {3.0, 0.08f, 2.0}};
    SynthCanvas canvas(0.85);
    canvas.Add(ToneVoice{.length = 0.4,
                         .frequency = MajorScaleFrequency(4),  // G5
                         .amplitude = 0.7f,
                         .attack = 0.01,
                         .decay = 0.2,
                         .release = 0.1,
                         .partials = mellow});
    // The last note sags while it sounds: its end frequency is 0.96 of C5, about seven tenths of a
    // semitone flat, so the fall does not settle on a clean pitch. The first note lasts until 0.4
    // and overlaps this one from 0.16 on.
    canvas.Add(ToneVoice{.start = 0.16,
                         .length = 0.68,
                         .frequency = MajorScaleFrequency(0),  // C5
                         .endFrequency = MajorScaleFrequency(0) * 0.96,
                         .amplitude = 0.75f,
                         .attack = 0.01,
                         .decay = 0.3,
                         .release = 0.2,
                         .partials = mellow});
    return canvas.Finish(0.65f);
}

// A beak on wood: two quickly damped resonances and a tick of noise.
std::shared_ptr<const PcmBuffer> Peck() {
    SynthCanvas canvas(0.06);
    // The higher resonance dies away faster than the lower one (decay 0.007 against 0.012), and
    // the noise faster still at 0.003, so the knock darkens as it fades.
    canvas.Add(ToneVoice{.length = 0.05,
                         .frequency = 1900.0,
                         .amplitude = 0.7f,
                         .attack = 0.0005,
                         .decay = 0.007,
                         .release = 0.01});
    canvas.Add(ToneVoice{.length = 0.055,
                         .frequency = 1150.0,
                         .amplitude = 0.6f,
                         .attack = 0.0008,
                         .decay = 0.012,
                         .release = 0.01});
    canvas.Add(NoiseVoice{.length = 0.02,
                          .amplitude = 0.5f,
                          .attack = 0.0005,
                          .decay = 0.003,
                          .release = 0.005,
                          .band = NoiseBand::Bandpass,
                          .cutoff = 3200.0,
                          .resonance = 1.5,
                          .seed = 31});
    return canvas.Finish(0.6f);
}

// Falling into the pond: a splash, a tone sinking with a wobble, and two bubbles rising.
std::shared_ptr<const PcmBuffer> Dead() {
    SynthCanvas canvas(1.15);
    canvas.Add(NoiseVoice{.length = 0.7,
                          .amplitude = 0.9f,
                          .attack = 0.004,
                          .decay = 0.16,
                          .release = 0.2,
                          .band = NoiseBand::Lowpass,
                          .cutoff = 3500.0,
                          .endCutoff = 350.0,
                          .resonance = 0.9,
                          .seed = 41});
    // The sinking tone outlasts the splash: it runs from 0.02 to 1.12, while the noise stops at
    // 0.7, so the end of the sound is the wobbling tone alone.
    canvas.Add(ToneVoice{.start = 0.02,
                         .length = 1.1,
                         .frequency = 640.0,
                         .endFrequency = 150.0,
                         .amplitude = 0.55f,
                         .attack = 0.03,
                         .decay = 0.7,
                         .release = 0.3,
                         .vibratoRate = 6.0,
                         .vibratoDepth = 0.025,
                         .partials = {{1.0, 1.0f, 1.0}, {2.0, 0.25f, 1.5}}});
    // Both bubbles lie under the sinking tone at less than half its amplitude. The first lasts
    // from 0.42 to 0.49 and the second from 0.62 to 0.69, so they are heard apart.
    for (double start : {0.42, 0.62}) {
        canvas.Add(ToneVoice{.start = start,
                             .length = 0.07,
                             .frequency = 380.0,
                             .endFrequency = 900.0,
                             .amplitude = 0.25f,
                             .attack = 0.003,
                             .decay = 0.03,
                             .release = 0.025});
    }
    return canvas.Finish(0.75f);
}

// A bright rising arpeggio, C E G C, with a sparkle on top.
std::shared_ptr<const PcmBuffer> Bonus() {
    const std::vector<Partial> bright = {{1.0, 1.0f, 1.0}, {2.0, 0.35f, 1.6}, {3.0, 0.15f, 2.2}};
    SynthCanvas canvas(0.7);
    // Scale degrees count from C5 at 0 with seven to an octave, so 7 is C6 and 14 is C7; 9 and 11
    // are the third and fifth above C6.
    const std::array<int, 4> degrees = {7, 9, 11, 14};  // C6 E6 G6 C7
    for (std::size_t i = 0; i < degrees.size(); ++i) {
        // Notes enter 0.065 apart but last 0.42, so all four ring together for a while. The last
        // starts at 3 x 0.065 = 0.195 and ends at 0.615, within the canvas of 0.7; a fifth note
        // would end at 0.68 and a sixth would run past the end.
        canvas.Add(ToneVoice{.start = 0.065 * static_cast<double>(i),
                             .length = 0.42,
                             .frequency = MajorScaleFrequency(degrees[i]),
                             .amplitude = 0.55f,
                             .attack = 0.003,
                             .decay = 0.16,
                             .release = 0.12,
                             .partials = bright});
    }
    return canvas.Finish(0.7f);
}

// A plucked string, with a quieter fifth above.
std::shared_ptr<const PcmBuffer> Pickup() {
    SynthCanvas canvas(0.45);
    canvas.Add(PluckVoice{.length = 0.44,
                          .frequency = MajorScaleFrequency(4),  // G5
                          .amplitude = 1.0f,
                          .damping = 0.8,
                          .release = 0.12,
                          .seed = 51});
    // The fifth enters 0.01 late, close enough to be heard as one pluck, and is 0.01 shorter, so
    // both strings end together at 0.44.
    canvas.Add(PluckVoice{.start = 0.01,
                          .length = 0.43,
                          .frequency = MajorScaleFrequency(8),  // D6
                          .amplitude = 0.45f,
                          .damping = 0.9,
                          .release = 0.12,
                          .seed = 52});
    return canvas.Finish(0.7f);
}

// A drop into water: a round bubble rising in pitch over a soft hiss.
std::shared_ptr<const PcmBuffer> Plop() {
    SynthCanvas canvas(0.22);
    canvas.Add(ToneVoice{.length = 0.2,
                         .frequency = 280.0,
                         .endFrequency = 1050.0,
                         .glide = 0.09,
                         .amplitude = 1.0f,
                         .attack = 0.002,
                         .decay = 0.055,
                         .release = 0.06});
    // The hiss stops at 0.08, well before the bubble does at 0.2, so it colours only the moment of
    // impact.
    canvas.Add(NoiseVoice{.length = 0.08,
                          .amplitude = 0.18f,
                          .attack = 0.002,
                          .decay = 0.02,
                          .release = 0.03,
                          .band = NoiseBand::Lowpass,
                          .cutoff = 2200.0,
                          .seed = 61});
    return canvas.Finish(0.7f);
}

// A heavy piece of wood landing: a low knock with hollow overtones.
std::shared_ptr<const PcmBuffer> Timber() {
    SynthCanvas canvas(0.45);
    // The overtones at 2.32 and 4.1 times the fundamental are not harmonics, which gives the
    // hollow, woody ring. They follow the fundamental as it drops from 165 to 112.
    canvas.Add(ToneVoice{.length = 0.42,
                         .frequency = 165.0,
                         .endFrequency = 112.0,
                         .glide = 0.06,
                         .amplitude = 1.0f,
                         .attack = 0.002,
                         .decay = 0.1,
                         .release = 0.15,
                         .partials = {{1.0, 1.0f, 1.0}, {2.32, 0.45f, 2.0}, {4.1, 0.2f, 3.0}}});
    // This tone has no end frequency, so it keeps its pitch while the main knock drops beneath it,
    // and it is gone in less than half the time.
    canvas.Add(ToneVoice{.length = 0.2,
                         .frequency = 335.0,
                         .amplitude = 0.35f,
                         .attack = 0.002,
                         .decay = 0.05,
                         .release = 0.05});
    canvas.Add(NoiseVoice{.length = 0.06,
                          .amplitude = 0.45f,
                          .attack = 0.001,
                          .decay = 0.015,
                          .release = 0.02,
                          .band = NoiseBand::Lowpass,
                          .cutoff = 1200.0,
                          .seed = 71});
    return canvas.Finish(0.8f);
}

// A lily pad pushed under: a slow, low slosh with a gentle wobble.
std::shared_ptr<const PcmBuffer> Dip() {
    SynthCanvas canvas(0.55);
    canvas.Add(NoiseVoice{.length = 0.52,
                          .amplitude = 1.0f,
                          .attack = 0.09,
                          .release = 0.3,
                          .band = NoiseBand::Lowpass,
                          .cutoff = 450.0,
                          .endCutoff = 1100.0,
                          .resonance = 1.8,
                          .seed = 81});
    // The low tone starts after the water noise and ends before it, at 0.48 against 0.52, so the
    // slosh both opens and closes the sound.
    canvas.Add(ToneVoice{.start = 0.03,
                         .length = 0.45,
                         .frequency = 190.0,
                         .endFrequency = 250.0,
                         .amplitude = 0.3f,
                         .attack = 0.06,
                         .decay = 0.25,
                         .release = 0.2,
                         .vibratoRate = 7.0,
                         .vibratoDepth = 0.04});
    return canvas.Finish(0.6f);
}

// Winding back: a buzzy tone sweeping up with a fast tape-like warble.
std::shared_ptr<const PcmBuffer> Reset() {
    SynthCanvas canvas(0.5);
    // The first four harmonics give the buzz. Their last numbers are all 1.0, unlike the overtones
    // of the struck sounds, so the upper ones do not fade ahead of the fundamental and the buzz
    // lasts through the sweep.
    canvas.Add(ToneVoice{
        .length = 0.48,
        .frequency = 240.0,
        .endFrequency = 1400.0,
        .amplitude = 0.8f,
        .attack = 0.02,
        .release = 0.14,
        .vibratoRate = 18.0,
        .vibratoDepth = 0.035,
        .partials = {{1.0, 1.0f, 1.0}, {2.0, 0.45f, 1.0}, {3.0, 0.28f, 1.0}, {4.0, 0.18f, 1.0}}});
    return canvas.Finish(0.6f);
}

// The camera swinging round: a short, airy swish, higher and quicker than the dash.
std::shared_ptr<const PcmBuffer> Rotate() {
    SynthCanvas canvas(0.24);
    // For comparison, the dash's main layer sweeps from 350 to 1600 over 0.44; this one goes from
    // 1400 to 5200 in 0.23.
    canvas.Add(NoiseVoice{.length = 0.23,
                          .amplitude = 1.0f,
                          .attack = 0.07,
                          .release = 0.15,
                          .band = NoiseBand::Bandpass,
                          .cutoff = 1400.0,
                          .endCutoff = 5200.0,
                          .resonance = 2.2,
                          .seed = 91});
    return canvas.Finish(0.6f);
}

// A clean sine beep.
std::shared_ptr<const PcmBuffer> Beep() {
    SynthCanvas canvas(0.17);
    // No partials are listed, so the voice keeps the type's default; adding overtones here would
    // bring it closer to the countdown tick, from which it has to stay distinct.
    canvas.Add(ToneVoice{
        .length = 0.16, .frequency = 880.0, .amplitude = 1.0f, .attack = 0.006, .release = 0.04});
    return canvas.Finish(0.5f);
}

// The countdown tick: higher, harder and shorter than the beep, so it cuts through.
std::shared_ptr<const PcmBuffer> Timer() {
    SynthCanvas canvas(0.1);
    // An octave above the beep (1760 against 880). Only odd harmonics are listed, the third and
    // fifth, which give the tick its hard edge, and the burst of high-passed noise after it
    // sharpens the onset.
    canvas.Add(ToneVoice{.length = 0.095,
                         .frequency = 1760.0,
                         .amplitude = 1.0f,
                         .attack = 0.0015,
                         .decay = 0.045,
                         .release = 0.03,
                         .partials = {{1.0, 1.0f, 1.0}, {3.0, 0.3f, 1.5}, {5.0, 0.12f, 2.0}}});
    canvas.Add(NoiseVoice{.length = 0.01,
                          .amplitude = 0.3f,
                          .attack = 0.0005,
                          .decay = 0.002,
                          .release = 0.004,
                          .band = NoiseBand::Highpass,
                          .cutoff = 4000.0,
                          .seed = 101});
    return canvas.Finish(0.6f);
}

// A marimba bar: the fundamental with the quickly fading fourth and tenth harmonics of a
// tuned bar, and the soft knock of the mallet.
std::shared_ptr<const PcmBuffer> MarimbaNote(int degree) {
    SynthCanvas canvas(0.9);
    // The last numbers, 4.0 and 8.0, make the overtones fade well ahead of the fundamental, so the
    // note starts bright and ends almost pure.
    canvas.Add(ToneVoice{.length = 0.88,
                         .frequency = MajorScaleFrequency(degree),
                         .amplitude = 1.0f,
                         .attack = 0.002,
                         .decay = 0.32,
                         .release = 0.25,
                         .partials = {{1.0, 1.0f, 1.0}, {4.0, 0.3f, 4.0}, {10.0, 0.05f, 8.0}}});
    // The seed follows the degree, 200 for note 0 to 207 for note 7, so each note has a mallet
    // knock of its own and none shares a seed with the effects, whose highest is 101.
    canvas.Add(NoiseVoice{.length = 0.012,
                          .amplitude = 0.08f,
                          .attack = 0.0005,
                          .decay = 0.003,
                          .release = 0.005,
                          .band = NoiseBand::Bandpass,
                          .cutoff = 2500.0,
                          .seed = static_cast<std::uint32_t>(200 + degree)});
    return canvas.Finish(0.7f);
}

// Pairs a sound's name with a plain function taking no arguments. The marimba notes need a degree,
// so they cannot be rows here and are matched by prefix instead.
struct NamedRecipe {
    std::string_view name;
    Recipe make;
};

// The names must match SoundLibrary's effect names and its music name letter for letter; the order
// is free, since the lookup goes by name. The size must equal the number of rows: too small does
// not compile, but too large does, and leaves rows with an empty name and a null function that a
// lookup of an empty name would call.
constexpr std::array<NamedRecipe, 17> kRecipes = {{{"jump", Jump},
                                                   {"dash", Dash},
                                                   {"seedPop", SeedPop},
                                                   {"lostHalo", LostHalo},
                                                   {"gotHalo", GotHalo},
                                                   {"peck", Peck},
                                                   {"dead", Dead},
                                                   {"bonus", Bonus},
                                                   {"pickup", Pickup},
                                                   {"plop", Plop},
                                                   {"timber", Timber},
                                                   {"dip", Dip},
                                                   {"reset", Reset},
                                                   {"rotate", Rotate},
                                                   {"beep", Beep},
                                                   {"timer", Timer},
                                                   {"music", SynthesizeMusicLoop}}};

constexpr std::string_view kNotePrefix = "note";
// Has to keep pace with SoundLibrary::kOctaveNotes, also 8: if only that one grew, the added notes
// would get no sound. Past ten notes the single-digit test in SynthesizeSound would have to change
// as well.
constexpr int kScaleNotes = 8;

}  // namespace

// Returns the sound of that name, or null when there is none, so callers must check. Nothing is
// cached at this level: each call runs the recipe again, so a caller that plays a sound often
// should keep the buffer.
std::shared_ptr<const PcmBuffer> SynthesizeSound(std::string_view name) {
    for (const NamedRecipe& recipe : kRecipes) {
        if (recipe.name == name) {
            return recipe.make();
        }
    }
    // The length test leaves exactly one character after the prefix, so "note" and "note10" both
    // fail. With "note7" the degree is '7' - '0' = 7 and the note is made; "note8" gives 8 and
    // "notes" gives 67, and the range check turns both away.
    if (name.size() == kNotePrefix.size() + 1 && name.starts_with(kNotePrefix)) {
        const int degree = name.back() - '0';
        if (degree >= 0 && degree < kScaleNotes) {
            return MarimbaNote(degree);
        }
    }
    return nullptr;
}

}  // namespace nw
