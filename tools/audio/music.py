#!/usr/bin/env python3
"""Writes the game's two music loops as synthesised clips (docs/audio-clips.md):

    Audio/Music/Menu.json   a calm eight bars in A minor for the menu and the soldiers' board
    Audio/Music/Fight.json  a driving eight bars in A minor for a level

    tools/audio/music.py [assets dir]

A clip is a list of voices; here each note is one voice, laid out from the short scores below.
Both are loops: the last bar's releases fold onto the first bar, so they play round without a
seam. Edit a score, re-run, and listen in the game (or render a WAV, see the doc).
"""
import json
import sys
from pathlib import Path

NOTE_INDEX = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """"A4" -> 440.0; a sharp is "C#5", a flat "Bb3"."""
    letter, rest = name[0], name[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTE_INDEX[letter] + shift + 12 * (int(rest) - 4)
    return round(440.0 * 2 ** (semis / 12), 3)


def r(x):
    return round(x, 4)


class Score:
    def __init__(self, bpm, bars, comment):
        self.beat = 60.0 / bpm
        self.bar = 4 * self.beat
        self.bars = bars
        self.comment = comment
        self.voices = []

    def at(self, bar, beat):
        return bar * self.bar + beat * self.beat

    def add(self, start, **voice):
        voice["start"] = r(start)
        if "duration" in voice:
            voice["duration"] = r(voice["duration"])
        self.voices.append(voice)

    def clip(self, volume):
        return {"comment": self.comment, "volume": volume, "loop": r(self.bars * self.bar),
                "voices": self.voices}


# --- Menu: 88 bpm. A soft pad, a round bass, a plucked arpeggio, a few bell notes on top
# and a brushed off-beat, so that it breathes under the menu without pulling attention.

MENU_CHORDS = [  # root for the bass, chord tones for pad and arpeggio
    ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("C3", ["G3", "C4", "E4"]),
    ("G2", ["G3", "B3", "D4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]),
    ("D3", ["F3", "A3", "D4"]), ("E2", ["G#3", "B3", "E4"]),
]
# Bell melody: (bar, beat, note, beats held)
MENU_MELODY = [
    (0, 0, "E5", 1.5), (0, 2, "A5", 1.5), (1, 0, "C6", 2), (1, 2.5, "A5", 1),
    (2, 0, "G5", 1.5), (2, 2, "E5", 1.5), (3, 0, "D5", 3),
    (4, 0, "E5", 1.5), (4, 2, "A5", 1.5), (5, 0, "C6", 1.5), (5, 2, "D6", 1.5),
    (6, 0, "C6", 1), (6, 1, "A5", 1), (6, 2, "F5", 2), (7, 0, "E5", 2), (7, 2, "G#5", 2),
]
ARPEGGIO = [0, 1, 2, 1, 0, 1, 2, 1]  # index into the chord, eighth notes


def menu():
    s = Score(88, 8, "Menu music: a calm loop in A minor, pad, bass, plucked arpeggio and bells")
    for bar, (root, chord) in enumerate(MENU_CHORDS):
        for note in chord:
            s.add(s.at(bar, 0), wave="triangle", frequency=hz(note), duration=s.bar - 0.15,
                  volume=0.1, envelope={"attack": 0.5, "decay": 0.6, "sustain": 0.75,
                                        "release": 0.9, "curve": 2},
                  vibrato={"rate": 0.3 + 0.1 * chord.index(note), "depth": 0.05},
                  filter={"type": "lowpass", "cutoff": 1400})
        for beat in (0, 2):
            s.add(s.at(bar, beat), wave="sine", frequency=hz(root), duration=1.6 * s.beat,
                  volume=0.42, envelope={"attack": 0.01, "decay": 0.4, "sustain": 0.55,
                                         "release": 0.25, "curve": 2})
        for eighth, index in enumerate(ARPEGGIO):
            note = chord[index]
            octave_up = note[:-1] + str(int(note[-1]) + 1)
            s.add(s.at(bar, eighth / 2), wave="square", frequency=hz(octave_up), duty=0.3,
                  duration=0.05, volume=0.075 if eighth % 2 else 0.1,
                  envelope={"attack": 0.004, "decay": 0.25, "sustain": 0, "release": 0.2,
                            "curve": 3},
                  filter={"type": "lowpass", "cutoff": 2200})
        for beat in (1.5, 3.5):
            s.add(s.at(bar, beat), wave="noise", frequency=22050, duration=0.01, volume=0.05,
                  envelope={"attack": 0.003, "release": 0.07, "curve": 3},
                  filter={"type": "highpass", "cutoff": 6500})
    for bar, beat, note, beats in MENU_MELODY:
        s.add(s.at(bar, beat), wave="sine", frequency=hz(note), duration=beats * s.beat * 0.8,
              volume=0.16, noise=0.0,
              envelope={"attack": 0.006, "decay": 0.5, "sustain": 0.35, "release": 0.6,
                        "curve": 2},
              vibrato={"rate": 5, "depth": 0.08})
        s.add(s.at(bar, beat), wave="sine", frequency=hz(note) * 2, duration=0.05, volume=0.04,
              envelope={"attack": 0.003, "decay": 0.2, "sustain": 0, "release": 0.2, "curve": 3})
    return s.clip(0.9)


# --- Fight: 140 bpm. Kick on every beat, snare on two and four, running hats, an eighth-note
# saw bass, chord stabs and a short square riff that answers itself.

FIGHT_CHORDS = [
    ("A1", ["A3", "C4", "E4"]), ("A1", ["A3", "C4", "E4"]), ("F1", ["F3", "A3", "C4"]),
    ("G1", ["G3", "B3", "D4"]), ("A1", ["A3", "C4", "E4"]), ("A1", ["A3", "C4", "E4"]),
    ("F1", ["F3", "A3", "C4"]), ("E1", ["G#3", "B3", "E4"]),
]
# Riff: (beat within a two-bar phrase, note offset in semitones from the phrase's root, beats)
RIFF = [(0, 12, 0.5), (0.5, 15, 0.5), (1, 19, 0.5), (1.5, 15, 0.5), (2, 17, 1), (3, 15, 0.5),
        (3.5, 12, 0.5), (4, 10, 0.5), (4.5, 12, 1.5), (6.5, 7, 0.5), (7, 10, 1)]
RIFF_ROOTS = ["A4", "A4", "F4", "E4"]  # per two-bar phrase; the riff follows the harmony
BASS_OCTAVES = [0, 0, 12, 0, 0, 12, 0, 7]  # semitones over the root, per eighth


def transpose(name, semitones):
    return round(hz(name) * 2 ** (semitones / 12), 3)


def fight():
    s = Score(140, 8, "Fight music: a driving loop in A minor, drums, saw bass, stabs and a riff")
    for bar, (root, chord) in enumerate(FIGHT_CHORDS):
        for beat in range(4):
            s.add(s.at(bar, beat), wave="sine", frequency=150, duration=0.09, volume=0.85,
                  envelope={"attack": 0.002, "decay": 0.05, "sustain": 0.7, "release": 0.12,
                            "curve": 3},
                  slide={"to": 45, "time": 0.11})
        for beat in (1, 3):
            s.add(s.at(bar, beat), wave="noise", frequency=22050, duration=0.04, volume=0.3,
                  envelope={"attack": 0.002, "release": 0.14, "curve": 3},
                  filter={"type": "highpass", "cutoff": 1500})
            s.add(s.at(bar, beat), wave="triangle", frequency=200, duration=0.03, volume=0.35,
                  envelope={"attack": 0.002, "release": 0.09, "curve": 3},
                  slide={"semitones": -7, "time": 0.08})
        for eighth in range(8):
            s.add(s.at(bar, eighth / 2), wave="noise", frequency=22050, duration=0.008,
                  volume=0.09 if eighth % 2 else 0.05,
                  envelope={"attack": 0.001, "release": 0.04, "curve": 3},
                  filter={"type": "highpass", "cutoff": 8000})
            s.add(s.at(bar, eighth / 2), wave="saw", frequency=transpose(root, BASS_OCTAVES[eighth] + 12),
                  duration=0.5 * s.beat * 0.7, volume=0.32,
                  envelope={"attack": 0.003, "decay": 0.12, "sustain": 0.5, "release": 0.05,
                            "curve": 2},
                  filter={"type": "lowpass", "cutoff": 700, "q": 1.2})
        for beat in (0, 2.5):
            for note in chord:
                s.add(s.at(bar, beat), wave="saw", frequency=hz(note), duration=0.12,
                      volume=0.06,
                      envelope={"attack": 0.005, "decay": 0.15, "sustain": 0.3, "release": 0.2,
                                "curve": 2},
                      filter={"type": "lowpass", "cutoff": 1800})
    for phrase, root in enumerate(RIFF_ROOTS):
        for beat, offset, beats in RIFF:
            s.add(s.at(2 * phrase, beat), wave="square", frequency=transpose(root, offset - 12),
                  duty=0.5 if phrase % 2 == 0 else 0.25, duration=beats * s.beat * 0.75,
                  volume=0.1,
                  envelope={"attack": 0.004, "decay": 0.08, "sustain": 0.6, "release": 0.08,
                            "curve": 2},
                  vibrato={"rate": 6, "depth": 0.06},
                  filter={"type": "lowpass", "cutoff": 2600})
    return s.clip(0.6)


def main():
    assets = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parents[2] / "assets")
    folder = assets / "Resources" / "Audio" / "Music"
    folder.mkdir(parents=True, exist_ok=True)
    for name, clip in (("Menu", menu()), ("Fight", fight())):
        voices = clip.pop("voices")
        lines = ",\n    ".join(json.dumps(v, separators=(", ", ": ")) for v in voices)
        head = json.dumps(clip, indent=2)[:-2]
        (folder / f"{name}.json").write_text(f'{head},\n  "voices": [\n    {lines}\n  ]\n}}\n')
        print(f"{folder / name}.json: {len(voices)} voices, {clip['loop']} s")


if __name__ == "__main__":
    main()
