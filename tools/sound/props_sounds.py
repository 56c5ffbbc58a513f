#!/usr/bin/env python3
"""Writes the short sounds of the world's props into data/sound/props/ as 16-bit mono WAV files.

Each sound is a few decaying partials over a little filtered noise, drawn from a fixed seed, so the
files come out the same on every run:  python3 tools/sound/props_sounds.py
"""

import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "data", "sound", "props")

# name: (seconds, partials in Hz, noise share, decay per second, seed)
SOUNDS = {
    "knock": (0.18, [180, 410], 0.35, 28, 1),
    "bounce": (0.22, [520, 780], 0.10, 18, 2),
    "pop": (0.12, [900, 1350], 0.25, 40, 3),
    "splash": (0.45, [], 1.00, 7, 4),
    "shatter": (0.60, [1900, 2700, 3300], 0.70, 9, 5),
    "creak": (0.70, [95, 143, 190], 0.15, 3, 6),
    "thud": (0.30, [70, 110], 0.40, 14, 7),
    "chime": (0.90, [660, 990, 1320], 0.02, 4, 8),
    "hum": (1.00, [55, 110, 165], 0.05, 0, 9),
}


def samples(seconds, partials, noise, decay, seed):
    rng = random.Random(seed)
    count = int(seconds * RATE)
    smooth = 0.0
    out = []
    for i in range(count):
        t = i / RATE
        envelope = math.exp(-decay * t) * min(1.0, t * 400)  # a 2.5 ms attack, no click
        if decay == 0:  # a loop: fades at neither end
            envelope = 1.0
        tone = sum(math.sin(2 * math.pi * f * t) / (k + 1) for k, f in enumerate(partials))
        smooth += (rng.uniform(-1, 1) - smooth) * 0.3
        value = ((1 - noise) * tone / max(1, len(partials)) + noise * smooth) * envelope
        out.append(max(-1.0, min(1.0, value * 0.8)))
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, recipe in SOUNDS.items():
        with wave.open(os.path.join(OUT, name + ".wav"), "wb") as f:
            f.setnchannels(1)
            f.setsampwidth(2)
            f.setframerate(RATE)
            f.writeframes(b"".join(struct.pack("<h", int(v * 32767)) for v in samples(*recipe)))


if __name__ == "__main__":
    main()
