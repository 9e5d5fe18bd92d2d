#!/usr/bin/env python3
"""soundgen: makes the game's sound effects and music tracks from text recipes with sox, espeak-ng, oggenc.

  soundgen.py plan RECIPES STAMPDIR     reads the effect recipes (data/sound/effects.txt), writes one recipe
                                        file per effect into STAMPDIR (rewritten only when it changes, so the
                                        build remakes only the effects whose recipe changed) and prints the
                                        effects' names, one a line
  soundgen.py effect RECIPE OUT.ogg     makes one effect from its recipe file: 44,100 Hz mono
  soundgen.py music SCORE OUT.ogg       makes one music track from its score (data/music/*.txt): 44,100 Hz
                                        stereo, looping from the end of its intro

Every sound is peak-normalised to -3 dBFS. A looping sound carries its loop start as the Vorbis comment
"LOOPSAMPLES=<frame>", and its last 50 ms are blended into the frames before the loop start so that the jump
from the end back to the loop start is seamless. Noise comes from sox's repeatable generator (-R), so the
same recipe always makes the same sound.

The effect recipes' format is described at the top of data/sound/effects.txt. A score is a text of lines
"key values..." (a '#' at the start or after a space starts a comment); the bar has four beats, and every
pattern the same number of steps:

  tempo 112                    beats a minute
  intro 1                      bars before the loop start: pad, bass and drums on the cycle's last chord
  chords G Em C D              the cycle, one chord a bar: a letter, '#' or 'b', 'm' for minor
  repeat 4                     times the cycle plays after the intro
  pad triangle 0.22            the held chord: sox waveform and level
  bass square 0.24  1 . 1 5 - .   waveform, level and steps: a chord degree (1 2 3 4 5 6 7 8 10),
  arp sine 0.20  1 5 8 5 ...      '-' holds the note before on, '.' rests (bass, arp and lead)
  kick 0.55  x . . . x . . .   level and steps: 'x' hits, '.' rests (kick, snare and hat)
  pan arp 0.4                  a layer's place from -1 (left) to 1 (right); 0 unless given
  reverb 30                    reverberance 0 to 100 (30 unless given)
"""

import array
import math
import os
import random
import re
import shlex
import subprocess
import sys
import tempfile
import wave

RATE = 44100
PEAK = 10 ** (-3 / 20)  # -3 dBFS
SEAM_SECONDS = 0.05
PREROLL = 0.1
ENVELOPES = ("pluck", "hit", "swell", "flat", "loop")


class RecipeError(Exception):
    pass


def run(command):
    command = [str(c) for c in command]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        shown = " ".join(shlex.quote(c) for c in command)
        raise RecipeError("%s failed: %s" % (shown, result.stderr.strip()))


def sox_null(channels, out, effects):
    """sox renders effects on a silent input of the given channel count into a 16-bit 44,100 Hz file."""
    run(["sox", "-D", "-R", "-r", RATE, "-c", channels, "-n", "-r", RATE, "-b", "16", out] + effects)


# ---- wave files as sample arrays --------------------------------------------------------------------------

def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise RecipeError("%s: expected 16-bit %d Hz samples" % (path, RATE))
        samples = array.array("h")
        samples.frombytes(w.readframes(w.getnframes()))
        if sys.byteorder != "little":
            samples.byteswap()
        return w.getnchannels(), samples


def write_wav(path, channels, samples):
    data = array.array("h", samples)
    if sys.byteorder != "little":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def blend_seam(channels, samples, loop_frame):
    """Blends the last frames into the frames before loop_frame, so that playing on from the last frame to
    loop_frame continues the sound without a step."""
    frames = len(samples) // channels
    width = min(int(SEAM_SECONDS * RATE), loop_frame, frames - loop_frame)
    for i in range(width):
        w = (i + 1) / width
        for c in range(channels):
            end = (frames - width + i) * channels + c
            before = (loop_frame - width + i) * channels + c
            samples[end] = int(round(samples[end] * (1.0 - w) + samples[before] * w))


def encode(channels, samples, out, loop_frame=None, quality=4):
    # Encoded beside the work files and moved into place whole, so a failed run (a full disk, an interrupted
    # build) never leaves a cut file that the build would take as made.
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "sound.wav")
        write_wav(wav, channels, samples)
        command = ["oggenc", "-Q", "-q", str(quality)]
        if loop_frame is not None:
            command += ["-c", "LOOPSAMPLES=%d" % loop_frame]
        encoded = out + ".part"
        run(command + ["-o", encoded, wav])
        os.replace(encoded, out)


# ---- effect recipes ---------------------------------------------------------------------------------------

FAMILY = re.compile(r"^(.*?)(\d+)\.\.(\d+)$")
# A comment starts at a '#' at the start of a line or after a space (a chord such as "F#m" keeps its '#').
COMMENT = re.compile(r"(^|\s)#.*$")


def text_lines(path):
    """(where, fields) of every line of a recipe or score text that is not empty once its comment is cut;
    where is "path:line" for messages."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            fields = COMMENT.sub("", line).split()
            if fields:
                yield "%s:%d" % (path, number), fields


def parse_recipes(path):
    """One recipe per effect, in file order: a dict with name, voice, pitch, length, envelope, seed, index
    (the member's place in its family, from 0) and the line's extras."""
    recipes = []
    seen = set()
    for where, fields in text_lines(path):
        if len(fields) < 6:
            raise RecipeError("%s: expected name, voice, pitch, length, envelope and seed" % where)
        name, voice, pitch, length, envelope, seed = fields[:6]
        extras = {}
        for extra in fields[6:]:
            key, sep, value = extra.partition("=")
            if not sep:
                raise RecipeError("%s: '%s' is not key=value" % (where, extra))
            extras[key] = value
        if voice not in VOICES:
            raise RecipeError("%s: unknown voice '%s'" % (where, voice))
        if envelope not in ENVELOPES:
            raise RecipeError("%s: unknown envelope '%s'" % (where, envelope))
        if (envelope == "loop") != ("loop" in extras):
            raise RecipeError("%s: a loop needs both the envelope 'loop' and loop=SECONDS" % where)
        try:
            base = {"voice": voice, "pitch": float(pitch), "length": float(length), "envelope": envelope,
                    "seed": int(seed), "extras": extras}
            for key in ("step", "to", "loop"):
                if key in extras:
                    float(extras[key])
        except ValueError:
            raise RecipeError("%s: pitch, length, seed, step, to and loop are numbers" % where)
        if base["length"] <= 0 or base["length"] > 10:
            raise RecipeError("%s: the length must be above 0 and at most 10 seconds" % where)
        family = FAMILY.match(name)
        if family:
            prefix, first, last = family.group(1), int(family.group(2)), int(family.group(3))
            if last < first:
                raise RecipeError("%s: the family %s counts down" % (where, name))
            names = ["%s%d" % (prefix, n) for n in range(first, last + 1)]
        else:
            names = [name]
        for index, member in enumerate(names):
            if member.lower() in seen:
                raise RecipeError("%s: '%s' is made twice" % (where, member))
            seen.add(member.lower())
            recipes.append(dict(base, name=member, index=index))
    return recipes


def recipe_text(recipe):
    lines = ["%s=%s" % (key, recipe[key]) for key in ("name", "voice", "pitch", "length", "envelope", "seed",
                                                       "index")]
    lines += ["extra.%s=%s" % item for item in sorted(recipe["extras"].items())]
    return "\n".join(lines) + "\n"


def read_recipe(path):
    recipe = {"extras": {}}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            if key.startswith("extra."):
                recipe["extras"][key[6:]] = value
            else:
                recipe[key] = value
    for key in ("pitch", "length"):
        recipe[key] = float(recipe[key])
    for key in ("seed", "index"):
        recipe[key] = int(recipe[key])
    return recipe


def plan(recipes_path, stamp_dir):
    os.makedirs(stamp_dir, exist_ok=True)
    for recipe in parse_recipes(recipes_path):
        stamp = os.path.join(stamp_dir, recipe["name"] + ".recipe")
        text = recipe_text(recipe)
        old = None
        if os.path.exists(stamp):
            with open(stamp, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            with open(stamp, "w", encoding="utf-8") as f:
                f.write(text)
        print(recipe["name"])


# Each voice returns the channel count and the sox effects that make its raw sound (channels are mixed down
# to one afterwards) from the pitch P in Hz, the length L in seconds, the extras and the member's generator.

def voice_swish(p, l, x, r):
    width = r.uniform(0.45, 0.75)
    return 1, ["synth", l, "pinknoise", "sinc", "%d-%d" % (p * (1 - width), p * (1 + width)),
               "bend", "0,%d,%.3f" % (-r.uniform(500, 900), l * 0.85)]


def voice_slash(p, l, x, r):
    return 2, ["synth", l, "pinknoise", "sine", "%d:%d" % (p * r.uniform(1.8, 2.2), p * 0.7),
               "remix", "1v0.75,2v0.3", "highpass", int(p * 0.3)]


def voice_thump(p, l, x, r):
    return 2, ["synth", l, "sine", "%d:%d" % (p, p * r.uniform(0.4, 0.6)), "brownnoise",
               "remix", "1v0.9,2v%.2f" % r.uniform(0.25, 0.45), "lowpass", int(p * 12)]


def voice_splat(p, l, x, r):
    return 1, ["synth", l, "pinknoise", "lowpass", int(p * r.uniform(0.8, 1.2)),
               "tremolo", "%.1f" % r.uniform(22, 40), "45"]


def voice_blip(p, l, x, r):
    return 1, ["synth", l, "sine", "%d:%d" % (p, p * float(x.get("to", 1.06)))]


def voice_chord(p, l, x, r):
    return 3, ["synth", l, "triangle", p, "triangle", p * 1.26, "triangle", p * 1.498]


def voice_minor(p, l, x, r):
    fall = 0.94
    tones = []
    for ratio in (1.0, 1.189, 1.498):
        tones += ["triangle", "%d:%d" % (p * ratio, p * ratio * fall)]
    return 3, ["synth", l] + tones


def voice_boom(p, l, x, r):
    return 2, ["synth", l, "sine", "%d:%d" % (p, p * 0.35), "brownnoise",
               "remix", "1v0.8,2v%.2f" % r.uniform(0.5, 0.7), "lowpass", int(p * 10), "overdrive", "6"]


def voice_fuse(p, l, x, r):
    return 1, ["synth", l, "whitenoise", "highpass", int(p), "tremolo", "%.1f" % r.uniform(17, 29), "85",
               "tremolo", "%.1f" % r.uniform(5, 9), "40"]


def voice_whir(p, l, x, r):
    return 2, ["synth", l, "sawtooth", p, "sine", p * 1.5, "remix", "1v0.5,2v0.5", "lowpass", int(p * 4),
               "tremolo", "%.1f" % float(x.get("rate", r.uniform(6, 12))), "60"]


def voice_sweep(p, l, x, r):
    return 1, ["synth", l, "sine", "%d:%d" % (p, p * float(x.get("to", 2.0)) * r.uniform(0.95, 1.05))]


def voice_roll(p, l, x, r):
    return 1, ["synth", l, "brownnoise", "tremolo", "%.1f" % r.uniform(16, 20), "90", "lowpass", int(p)]


def voice_pluck(p, l, x, r):
    return 1, ["synth", l, "pluck", p * r.uniform(0.98, 1.02)]


def voice_click(p, l, x, r):
    return 1, ["synth", l, "whitenoise", "sinc", "%d-%d" % (p * 0.7, p * 1.4)]


def voice_silence(p, l, x, r):
    return 1, ["trim", "0", l]


VOICES = {
    "swish": voice_swish, "slash": voice_slash, "thump": voice_thump, "splat": voice_splat,
    "blip": voice_blip, "chord": voice_chord, "minor": voice_minor, "boom": voice_boom, "fuse": voice_fuse,
    "whir": voice_whir, "sweep": voice_sweep, "roll": voice_roll, "pluck": voice_pluck, "click": voice_click,
    "silence": voice_silence, "call": None,
}

CALL_VARIANTS = ("f2", "f3", "f4", "m3", "m7")


def make_call(recipe, out):
    """A wordless character call: espeak-ng says the recipe's syllables (say=, '_' for a space; a family
    takes its members' calls in turn from a list separated by '|') in a bright voice, raised by pitch
    cents."""
    r = random.Random(recipe["seed"] * 1000 + recipe["index"])
    calls = recipe["extras"].get("say", "hah").split("|")
    text = calls[recipe["index"] % len(calls)].replace("_", " ")
    spoken = out + ".espeak.wav"
    run(["espeak-ng", "-v", "en+" + r.choice(CALL_VARIANTS), "-p", str(r.randint(55, 80)),
         "-s", str(r.randint(150, 190)), "-w", spoken, text])
    run(["sox", "-D", spoken, "-r", str(RATE), "-c", "1", "-b", "16", out, "pitch", int(recipe["pitch"]),
         "rate", str(RATE), "highpass", "120", "silence", "1", "0.01", "0.5%", "trim", "0",
         "%.3f" % recipe["length"]])
    os.remove(spoken)


def envelope_gain(kind, t, length, attack):
    if kind == "pluck":
        return t / 0.004 if t < 0.004 else math.exp(-4.6 * (t - 0.004) / max(length - 0.004, 1e-3))
    if kind == "hit":
        return t / 0.001 if t < 0.001 else math.exp(-6.9 * (t - 0.001) / max(length - 0.001, 1e-3))
    if kind == "swell":
        rise = 0.35 * length
        if t < rise:
            return 0.5 - 0.5 * math.cos(math.pi * t / rise)
        return 0.5 + 0.5 * math.cos(math.pi * (t - rise) / (length - rise))
    if kind == "flat":
        return min(1.0, t / 0.008, max(0.0, (length - t) / 0.04))
    # loop: rises over the attack, then stays.
    return min(1.0, t / attack) if attack > 0 else 1.0


def make_effect(recipe_path, out):
    recipe = read_recipe(recipe_path)
    r = random.Random(recipe["seed"] * 1000 + recipe["index"])
    extras = recipe["extras"]
    pitch = recipe["pitch"] * 2 ** (recipe["index"] * float(extras.get("step", 0)) / 12)
    length = recipe["length"]
    if recipe["index"] > 0 or "step" not in extras:
        pitch *= r.uniform(0.94, 1.06)
        length *= r.uniform(0.92, 1.08)
    with tempfile.TemporaryDirectory() as work:
        raw = os.path.join(work, "raw.wav")
        if recipe["voice"] == "call":
            make_call(dict(recipe, length=length), raw)
        else:
            # Made longer and trimmed: sox's filters ring at the very start of a sound.
            channels, effects = VOICES[recipe["voice"]](pitch, round(length + PREROLL, 4), extras, r)
            if channels > 1:
                effects += ["remix", "-"]
            sox_null(channels, raw, effects + ["trim", PREROLL])
        _, samples = read_wav(raw)
    frames = len(samples)
    loop_frame = None
    attack = 0.0
    if recipe["envelope"] == "loop":
        loop_frame = int(float(extras["loop"]) * RATE)
        if not 2 * int(SEAM_SECONDS * RATE) <= loop_frame < frames - int(SEAM_SECONDS * RATE):
            raise RecipeError("%s: the loop start must be at least %.2f s in and %.2f s before the end" %
                              (recipe["name"], 2 * SEAM_SECONDS, SEAM_SECONDS))
        attack = loop_frame / RATE - SEAM_SECONDS
    seconds = frames / RATE
    shaped = [s * envelope_gain(recipe["envelope"], i / RATE, seconds, attack) for i, s in enumerate(samples)]
    peak = max((abs(s) for s in shaped), default=0.0)
    scale = PEAK * 32767 / peak if peak > 0 else 0.0
    samples = array.array("h", (int(round(s * scale)) for s in shaped))
    if loop_frame is not None:
        blend_seam(1, samples, loop_frame)
    encode(1, samples, out, loop_frame)


# ---- music scores -----------------------------------------------------------------------------------------

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD = re.compile(r"^([A-G])([#b]?)(m?)$")
# Chord tones by degree: root, second, third, fourth, fifth, sixth, seventh, octave, tenth.
MAJOR_DEGREES = {"1": 0, "2": 2, "3": 4, "4": 5, "5": 7, "6": 9, "7": 11, "8": 12, "10": 16}
MINOR_DEGREES = {"1": 0, "2": 2, "3": 3, "4": 5, "5": 7, "6": 8, "7": 10, "8": 12, "10": 15}
MELODIC = {"pad": 4, "bass": 2, "arp": 5, "lead": 5}  # layer name: octave of its chord roots
DRUMS = ("kick", "snare", "hat")


def parse_score(path):
    score = {"layers": {}}
    for where, fields in text_lines(path):
        key, *rest = fields
        try:
            if key in ("tempo", "intro", "repeat"):
                score[key] = float(rest[0]) if key == "tempo" else int(rest[0])
            elif key == "chords":
                for chord in rest:
                    if not CHORD.match(chord):
                        raise RecipeError("%s: unknown chord '%s'" % (where, chord))
                score["chords"] = rest
            elif key in MELODIC:
                score["layers"][key] = {"wave": rest[0], "level": float(rest[1]), "steps": rest[2:]}
            elif key in DRUMS:
                score["layers"][key] = {"level": float(rest[0]), "steps": rest[1:]}
            elif key == "pan":
                score.setdefault("pan", {})[rest[0]] = float(rest[1])
            elif key == "reverb":
                score["reverb"] = float(rest[0])
            else:
                raise RecipeError("%s: unknown line '%s'" % (where, key))
        except (IndexError, ValueError):
            raise RecipeError("%s: a malformed '%s' line" % (where, key))
    for key in ("tempo", "intro", "repeat", "chords"):
        if key not in score:
            raise RecipeError("%s: no '%s' line" % (path, key))
    steps = {len(layer["steps"]) for name, layer in score["layers"].items() if name != "pad"}
    if len(steps) != 1:
        raise RecipeError("%s: every pattern needs the same number of steps" % path)
    score["stepsPerBar"] = steps.pop()
    return score


def chord_frequency(chord, degree, octave):
    root, accidental, minor = CHORD.match(chord).groups()
    semitone = NOTE_NAMES[root] + {"#": 1, "b": -1, "": 0}[accidental]
    degrees = MINOR_DEGREES if minor else MAJOR_DEGREES
    if degree not in degrees:
        raise RecipeError("unknown chord degree '%s'" % degree)
    midi = 12 * (octave + 1) + semitone + degrees[degree]
    return 440.0 * 2 ** ((midi - 69) / 12)


class TrackMaker:
    """Renders a score's layers as mono files of whole steps, concatenated and mixed by sox."""

    def __init__(self, score, work):
        self.score = score
        self.work = work
        self.step = int(round(RATE * 240.0 / score["tempo"] / score["stepsPerBar"]))
        self.cache = {}

    def segment(self, key, effects, channels=1):
        """The file of a segment, made on first use; several channels are mixed down to one."""
        if key not in self.cache:
            path = os.path.join(self.work, "seg%d.wav" % len(self.cache))
            sox_null(channels, path, effects + (["remix", "-"] if channels > 1 else []))
            self.cache[key] = path
        return self.cache[key]

    def rest(self, steps):
        n = steps * self.step
        return self.segment(("rest", n), ["trim", "0", "%ds" % n])

    def note(self, wave_name, frequency, steps):
        n = steps * self.step
        release = int(n * 0.7)
        return self.segment((wave_name, round(frequency, 2), n),
                            ["synth", "%ds" % n, wave_name, "%.2f" % frequency,
                             "fade", "q", "0.005", "%ds" % n, "%ds" % release])

    def pad(self, wave_name, chord):
        n = self.score["stepsPerBar"] * self.step
        tones = []
        for degree in ("1", "3", "5"):
            tones += [wave_name, "%.2f" % chord_frequency(chord, degree, MELODIC["pad"])]
        return self.segment(("pad", wave_name, chord, n),
                            ["synth", "%ds" % n] + tones + ["fade", "h", "0.08", "%ds" % n, "%ds" % (n // 3)],
                            3)

    def drum(self, name):
        n = self.step
        hit = min(n, {"kick": RATE * 30 // 100, "snare": RATE * 18 // 100, "hat": RATE * 5 // 100}[name])
        shapes = {
            "kick": ["synth", "%ds" % hit, "sine", "150:42"],
            "snare": ["synth", "%ds" % hit, "pinknoise", "lowpass", "7000", "highpass", "180"],
            "hat": ["synth", "%ds" % hit, "whitenoise", "highpass", "7000"],
        }
        return self.segment(("drum", name, n),
                            shapes[name] + ["fade", "q", "0.001", "%ds" % hit, "%ds" % (hit - 44),
                                            "pad", "0", "%ds" % (n - hit)])

    def bars(self):
        """(chord, in the intro) per bar: the intro holds the cycle's last chord, which leads into the
        first."""
        chords = self.score["chords"]
        intro = [(chords[-1], True)] * self.score["intro"]
        return intro + [(c, False) for c in chords * self.score["repeat"]]

    def layer_segments(self, name, layer):
        segments = []
        for chord, intro in self.bars():
            if intro and name not in ("pad", "bass") and name not in DRUMS:
                chord = None
            if name == "pad":
                segments.append(self.pad(layer["wave"], chord))
                continue
            steps = layer["steps"]
            i = 0
            while i < len(steps):
                held = 1
                while i + held < len(steps) and steps[i + held] == "-":
                    held += 1
                token = steps[i]
                if name in DRUMS:
                    segments.append(self.drum(name) if token == "x" else self.rest(1))
                    segments += [self.rest(1)] * (held - 1)
                elif chord is None or token in (".", "-"):
                    segments.append(self.rest(held))
                else:
                    frequency = chord_frequency(chord, token, MELODIC[name])
                    segments.append(self.note(layer["wave"], frequency, held))
                i += held
        return segments

    def render(self, out_wav):
        mixed = []
        pans = self.score.get("pan", {})
        for index, (name, layer) in enumerate(sorted(self.score["layers"].items())):
            path = os.path.join(self.work, "layer_%s.wav" % name)
            pan = pans.get(name, 0.0)
            left, right = layer["level"] * (1 - max(pan, 0)), layer["level"] * (1 + min(pan, 0))
            run(["sox", "-D"] + self.layer_segments(name, layer) +
                ["-c", "2", path, "remix", "1v%.3f" % left, "1v%.3f" % right])
            mixed.append(path)
        reverb = self.score.get("reverb", 30)
        run(["sox", "-D", "-m"] + mixed + [out_wav, "reverb", "%d" % reverb, "50", "80", "100", "8", "-6",
                                           "norm", "-3"])
        return self.score["intro"] * self.score["stepsPerBar"] * self.step


def make_music(score_path, out):
    score = parse_score(score_path)
    with tempfile.TemporaryDirectory() as work:
        mixed = os.path.join(work, "track.wav")
        loop_frame = TrackMaker(score, work).render(mixed)
        channels, samples = read_wav(mixed)
    if channels != 2:
        raise RecipeError("%s: the mix is not stereo" % score_path)
    if loop_frame < 2 * int(SEAM_SECONDS * RATE):
        raise RecipeError("%s: the intro is too short to loop after" % score_path)
    blend_seam(2, samples, loop_frame)
    encode(2, samples, out, loop_frame, quality=3)


def main(argv):
    if len(argv) != 4 or argv[1] not in ("plan", "effect", "music"):
        sys.stderr.write(__doc__)
        return 2
    try:
        if argv[1] == "plan":
            plan(argv[2], argv[3])
        elif argv[1] == "effect":
            make_effect(argv[2], argv[3])
        else:
            make_music(argv[2], argv[3])
    except (RecipeError, OSError) as error:
        sys.stderr.write("soundgen: %s\n" % error)
        if argv[1] != "plan" and os.path.exists(argv[3]):
            os.remove(argv[3])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
