#!/usr/bin/env python3
"""Writes the player figure's short sounds into data/sound/player/: footsteps on a few grounds, a turn,
landings, a launch, the carried item's show, hide, throw and stage switch, and a few voice-like blips.
Each is a little noise or a tone under an envelope, 22050 Hz mono, the same bytes on every run."""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parents[2] / "data" / "sound" / "player"


def write(name, samples):
    OUT.mkdir(parents=True, exist_ok=True)
    with wave.open(str(OUT / name), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))


def thud(seconds, brightness, seed, level=0.8):
    """Filtered noise with a fast attack: a footstep or a landing. Brightness 0..1."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, low = [], 0.0
    for i in range(n):
        low += brightness * (rng.uniform(-1, 1) - low)
        env = min(1.0, i / (0.004 * RATE)) * math.exp(-i / (0.25 * n))
        out.append(low * env * level * 3)
    return out


def tone(seconds, start_hz, end_hz, level=0.5, wobble=0.0):
    """A gliding sine: pops, whooshes' cores, chimes and blips."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        hz = start_hz + (end_hz - start_hz) * t
        phase += 2 * math.pi * hz * (1 + wobble * math.sin(2 * math.pi * 18 * i / RATE)) / RATE
        env = min(1.0, i / (0.005 * RATE)) * (1 - t) ** 2
        out.append(math.sin(phase) * env * level)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


write("step_soft.wav", thud(0.12, 0.15, 1))
write("step_stone.wav", thud(0.09, 0.6, 2))
write("step_wood.wav", mix(thud(0.1, 0.3, 3), tone(0.08, 180, 140, 0.2)))
write("step_water.wav", mix(thud(0.18, 0.8, 4, 0.5), tone(0.15, 600, 900, 0.1, 0.3)))
write("turn.wav", thud(0.15, 0.4, 5, 0.5))
write("land_soft.wav", thud(0.2, 0.2, 6))
write("land_hard.wav", mix(thud(0.3, 0.35, 7), tone(0.2, 90, 60, 0.3)))
write("launch.wav", mix(thud(0.35, 0.9, 8, 0.4), tone(0.35, 300, 700, 0.2)))
write("item_show.wav", tone(0.12, 500, 800, 0.4))
write("item_hide.wav", tone(0.12, 800, 500, 0.4))
write("throw.wav", mix(thud(0.2, 0.95, 9, 0.5), tone(0.18, 900, 300, 0.15)))
write("stage_switch.wav", mix(tone(0.25, 660, 660, 0.3), tone(0.25, 990, 990, 0.2)))
write("blip.wav", tone(0.1, 400, 420, 0.3, 0.2))
write("hurt.wav", tone(0.25, 320, 180, 0.45, 0.4))
write("tumble.wav", mix(thud(0.5, 0.3, 10), tone(0.5, 250, 80, 0.3)))
