#!/usr/bin/env python3
"""Writes the adventure's sound: a looping piece of music per place (data/music/), ambience loops
(data/sound/ambience/) and the effects the scenes use (data/sound/effects/). Mono, 22050 Hz, the same
bytes on every run:  python3 tools/sound/make_adventure_sounds.py [OUTPUT_DATA_FOLDER]

The pieces share one pitch set (the notes of D major) and each rests on its own centre within it, so
any two crossfade without a clash. Music and ambience are 4-bit ADPCM to stay small; effects are 16-bit."""

import math
import random
import sys
from pathlib import Path

from synth import (BLOCK_SAMPLES, RATE, TAU, add, bandpass, crossfade_loop, envelope, faded, highpass, lowpass, mix,
                   noise, normalise, pluck, scale, shaped, silence, tone, write_adpcm, write_pcm)

DATA = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "data"

# ---------------------------------------------------------------- music

D_MAJOR = [2, 4, 6, 7, 9, 11, 13]  # D E F# G A B C#, as semitones above C


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def degree(d, octave=4):
    """Scale degree d (0 = D) of the D major pitch set, in MIDI, any d, any octave."""
    o, i = divmod(d, 7)
    return 12 * (octave + 1 + o) + D_MAJOR[i]


def chord(root, size=3):
    return [root + 2 * k for k in range(size)]


def pad_voice(seconds, hz, seed):
    """Two slightly detuned soft tones with a slow swell: the bed of every piece."""
    rng = random.Random(seed)
    a = tone(seconds, hz * 0.998, harmonics=(1.0, 0.25, 0.08), phase=rng.uniform(0, TAU))
    b = tone(seconds, hz * 1.002, harmonics=(1.0, 0.2), phase=rng.uniform(0, TAU))
    env = envelope(len(a), seconds * 0.35, 10, sustain=1.0, release=seconds * 0.4)
    return shaped(mix(a, b), env)


def bell(seconds, hz):
    parts = [(1.0, 1.0, 1.6), (2.76, 0.4, 0.7), (5.4, 0.18, 0.35), (2.0, 0.25, 1.1)]
    n = int(seconds * RATE)
    out = [0.0] * n
    for ratio, amp, decay in parts:
        f = hz * ratio
        if f > RATE / 2.5:
            continue
        w = TAU * f / RATE
        k = 1 / (decay * RATE)
        for i in range(n):
            out[i] += amp * math.sin(w * i) * math.exp(-i * k)
    return faded(out, 0.004, 0.05)


def flute(seconds, hz):
    s = tone(seconds, hz, harmonics=(1.0, 0.12, 0.05), vibrato=0.004, vib_rate=4.5)
    breath = lowpass(noise(seconds, int(hz)), 0.2)
    s = mix(s, scale(breath, 0.05))
    return shaped(s, envelope(len(s), 0.12, 10, sustain=1.0, release=seconds * 0.5))


def soft_bass(seconds, hz):
    s = tone(seconds, hz, harmonics=(1.0, 0.35, 0.1))
    return shaped(s, envelope(len(s), 0.02, 0.9, sustain=0.25, release=0.3))


def echo(loop, delay_seconds, feedback, passes=3):
    """A circular echo: what rings past the loop's end is heard at its start."""
    n = len(loop)
    d = int(delay_seconds * RATE)
    wet = list(loop)
    for _ in range(passes):
        for i in range(n):
            wet[i] = loop[i] + feedback * wet[(i - d) % n]
    return wet


# Each place: centre degree, chord roots per bar (degrees), melody instrument, melody notes per bar,
# an arpeggio or not, bars, and a seed. Eight or sixteen bars at the tempo fill about 32 seconds.
PIECES = {
    "title": dict(progression=[0, 5, 3, 4, 0, 5, 3, 4], lead="bell", per_bar=2, arp=False, seed=11),
    "landing": dict(progression=[0, 4, 5, 3, 0, 4, 3, 0], lead="pluck", per_bar=4, arp=False, seed=12),
    "marsh": dict(progression=[5, 3, 1, 4, 5, 3, 2, 5], lead="flute", per_bar=2, arp=False, seed=13),
    "mill": dict(progression=[3, 0, 3, 4, 3, 0, 1, 4], lead="pluck", per_bar=6, arp=True, seed=14),
    "lockhouse": dict(progression=[1, 4, 1, 5, 3, 4, 1, 1], lead="bell", per_bar=3, arp=False, seed=15),
    "rapids": dict(progression=[4, 1, 3, 4, 4, 5, 3, 4], lead="pluck", per_bar=8, arp=True, seed=16),
    "tower": dict(progression=[0, 3, 5, 4, 0, 3, 4, 0], lead="bell", per_bar=4, arp=True, seed=17),
}
BLOCKS = 700  # ADPCM blocks a piece: 711 900 samples, 32.3 seconds


def melody(rng, progression, per_bar):
    """A gentle line: steps between chord tones and their neighbours, ending each phrase on the root."""
    notes = []
    current = progression[0] + 7
    for bar, root in enumerate(progression):
        tones = chord(root)
        for beat in range(per_bar):
            if rng.random() < 0.2 and beat:
                notes.append(None)  # a breath
                continue
            targets = [t + 7 * o for t in tones for o in (0, 1)] + [current + 1, current - 1]
            targets = [t for t in targets if 4 <= t <= 13]
            current = min(targets, key=lambda t: abs(t - current) + rng.uniform(0, 2.5))
            if bar % 4 == 3 and beat == per_bar - 1:
                current = root + 7 if root + 7 <= 13 else root
            notes.append(current)
    return notes


def piece(name, score):
    rng = random.Random(score["seed"])
    n = BLOCKS * BLOCK_SAMPLES
    bars = len(score["progression"])
    bar = n / bars
    bar_s = bar / RATE
    pad, bass, lead, arp = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    for b, root in enumerate(score["progression"]):
        at = int(b * bar)
        for k, d in enumerate(chord(root)):
            add(pad, pad_voice(bar_s * 1.35, midi_hz(degree(d, 3)), score["seed"] * 100 + b * 5 + k), at, wrap=True)
        add(bass, soft_bass(bar_s * 0.9, midi_hz(degree(root, 2))), at, wrap=True)
        add(bass, soft_bass(bar_s * 0.4, midi_hz(degree(root + 4, 2))), at + int(bar * 0.5), 0.5, wrap=True)
        if score["arp"]:
            steps = 8
            pattern = [0, 1, 2, 1, 3, 2, 1, 2]
            for s in range(steps):
                d = chord(root, 4)[pattern[s]]
                note = pluck(bar_s / steps * 2.5, midi_hz(degree(d, 4)), 0.25, score["seed"] + b * 9 + s)
                add(arp, note, at + int(s * bar / steps), 0.6 if s % 2 == 0 else 0.45, wrap=True)

    notes = melody(rng, score["progression"], score["per_bar"])
    step = bar / score["per_bar"]
    for i, d in enumerate(notes):
        if d is None:
            continue
        hz = midi_hz(degree(d, 4))
        length = step / RATE
        if score["lead"] == "bell":
            sound = bell(min(4.0, length * 3), hz)
        elif score["lead"] == "flute":
            sound = flute(length * 0.95, hz)
        else:
            sound = pluck(min(3.0, length * 2.5), hz, 0.3, score["seed"] * 1000 + i)
        add(lead, sound, int(i * step), wrap=True)

    music = mix(scale(normalise(pad), 0.5), scale(normalise(bass), 0.35), scale(normalise(lead), 0.5),
                scale(normalise(arp), 0.22) if score["arp"] else [0.0])
    music = echo(music, bar_s / 4 * 1.5, 0.28)
    write_adpcm(DATA / "music" / ("%s.wav" % name), normalise(music, 0.7))


# ---------------------------------------------------------------- ambience


def loop_length(seconds):
    return max(1, round(seconds * RATE / BLOCK_SAMPLES)) * BLOCK_SAMPLES


def sweep_band(sound, centres, q):
    """A resonator whose centre glides through `centres` (one value a sample)."""
    out, y1, y2 = [], 0.0, 0.0
    for v, hz in zip(sound, centres):
        w = TAU * hz / RATE
        r = math.exp(-w / (2 * q))
        y = (1 - r) * v + 2 * r * math.cos(w) * y1 - r * r * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def slow_wave(n, seed, depth, periods=(7.0, 3.1, 1.7)):
    """A smooth random wobble around 1 that returns to its start at n, for loops."""
    rng = random.Random(seed)
    terms = [(rng.uniform(0.3, 1), rng.uniform(0, TAU), max(1, round(n / RATE / p))) for p in periods]
    total = sum(a for a, _, _ in terms)
    return [1 + depth * sum(a * math.sin(TAU * c * i / n + p) for a, p, c in terms) / total for i in range(n)]


def ambience(name, build, seconds=12.0, fade=1.0):
    n = loop_length(seconds)
    sound = build(n + int(fade * RATE))
    sound = crossfade_loop(sound, fade)[:n]
    write_adpcm(DATA / "sound" / "ambience" / ("%s.wav" % name), normalise(sound, 0.6))


def water(n, seed, brightness=0.08, depth=0.4):
    """Running water: dark noise swelling slowly, with a babble of bubbles on top."""
    rng = random.Random(seed)
    s = n / RATE
    bed = lowpass(noise(s, seed), brightness)
    wave_ = slow_wave(n, seed + 1, depth)
    out = [b * w for b, w in zip(bed, wave_)]
    babble = bandpass(noise(s, seed + 2), 900, 3)
    gate = lowpass([1.0 if rng.random() < 0.003 else 0.0 for _ in range(n)], 0.002)
    return mix(scale(normalise(out), 0.8), scale(normalise([b * g for b, g in zip(babble, gate)]), 0.25))


def river(n):
    return water(n, 1)


def rapids(n):
    roar = lowpass(noise(n / RATE, 21), 0.25)
    return mix(scale(normalise(water(n, 22, 0.15, 0.25)), 0.6), scale(normalise(roar), 0.45))


def wind(n):
    centres = [500 * w for w in slow_wave(n, 31, 0.5, (5.0, 2.3))]
    gusts = slow_wave(n, 32, 0.7, (6.0, 2.7))
    band = sweep_band(noise(n / RATE, 33), centres, 1.5)
    return [b * max(0.05, g) for b, g in zip(band, gusts)]


def chirp(rng):
    hz = rng.uniform(2600, 4200)
    parts = []
    for _ in range(rng.randint(2, 5)):
        d = rng.uniform(0.05, 0.12)
        t = tone(d, hz, hz * rng.uniform(0.7, 1.3), vibrato=0.03, vib_rate=rng.uniform(30, 60))
        parts.append(shaped(t, envelope(len(t), 0.01, d / 3)))
        parts.append(silence(rng.uniform(0.03, 0.08)))
    return [v for p in parts for v in p]


def birds(n):
    rng = random.Random(41)
    out = scale(normalise(lowpass(noise(n / RATE, 42), 0.03)), 0.15)
    at = 0
    while at < n:
        add(out, chirp(rng), at, rng.uniform(0.15, 0.35), wrap=True)
        at += int(rng.uniform(0.6, 2.5) * RATE)
    return out


def drip(rng):
    hz = rng.uniform(900, 1900)
    t = tone(0.12, hz, hz * 2.2)
    return shaped(t, envelope(len(t), 0.002, 0.02))


def cave_drip(n):
    rng = random.Random(51)
    out = scale(normalise(lowpass(noise(n / RATE, 52), 0.01)), 0.2)
    at = int(0.3 * RATE)
    drops = [0.0] * n
    while at < n:
        add(drops, drip(rng), at, rng.uniform(0.4, 1.0), wrap=True)
        at += int(rng.uniform(0.7, 2.2) * RATE)
    wet = list(drops)
    for delay, g in ((0.11, 0.45), (0.23, 0.3), (0.37, 0.2)):
        add(wet, scale(drops, g), int(delay * RATE), wrap=True)
    return mix(out, scale(wet, 0.6))


def creak(seconds, hz, seed):
    """Wood under load: a rough pulse train at a wobbling low pitch, through a wooden resonance."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, ph = [], 0.0
    for i in range(n):
        ph += hz * (1 + 0.25 * math.sin(TAU * 3 * i / RATE) + rng.uniform(-0.1, 0.1)) / RATE
        if ph >= 1:
            ph -= 1
        out.append(1.0 if ph < 0.08 else 0.0)
    body = bandpass(highpass(out, 0.05), 650, 5)
    return shaped(body, envelope(n, seconds * 0.3, 10, 1.0, seconds * 0.5))


def mill_creak(n):
    out = scale(normalise(water(n, 61, 0.1, 0.3)), 0.5)
    at, k = int(0.5 * RATE), 0
    while at < n:
        add(out, scale(normalise(creak(1.1, 28 + 6 * (k % 3), 62 + k)), 0.55), at, wrap=True)
        add(out, scale(normalise(lowpass(noise(0.25, 70 + k), 0.1)), 0.3), at + int(1.3 * RATE), wrap=True)
        at += int(2.9 * RATE)
        k += 1
    return out


def croak(rng):
    hz = rng.uniform(90, 140)
    n = int(0.22 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        pulse = 1.0 if (t * hz) % 1 < 0.2 else -0.1
        out.append(pulse * (0.6 + 0.4 * math.sin(TAU * 28 * t)))
    return shaped(bandpass(out, 400, 3), envelope(n, 0.01, 0.08))


def marsh(n):
    rng = random.Random(81)
    out = scale(normalise(wind(n)), 0.3)
    at = int(0.4 * RATE)
    while at < n:
        for r in range(rng.randint(1, 3)):
            add(out, scale(normalise(croak(rng)), rng.uniform(0.3, 0.6)), at + int(r * 0.28 * RATE), wrap=True)
        at += int(rng.uniform(1.5, 3.5) * RATE)
    return out


def quay(n):
    rng = random.Random(91)
    out = scale(normalise(water(n, 92, 0.05, 0.6)), 0.5)
    at = int(1.5 * RATE)
    while at < n:
        # a buoy's bell out on the water, far away
        add(out, scale(normalise(lowpass(bell(3.0, rng.choice((midi_hz(74), midi_hz(81)))), 0.3)), 0.18), at,
            wrap=True)
        at += int(rng.uniform(3.5, 5.5) * RATE)
    return out


# ---------------------------------------------------------------- effects


def effect(name, sound, peak=0.85):
    write_pcm(DATA / "sound" / "effects" / ("%s.wav" % name), normalise(sound, peak))


def thump(seconds, brightness, seed, body_hz=0.0):
    n = int(seconds * RATE)
    s = shaped(lowpass(noise(seconds, seed), brightness), envelope(n, 0.002, seconds / 5))
    if body_hz:
        b = tone(seconds, body_hz, body_hz * 0.6)
        s = mix(normalise(s), scale(shaped(b, envelope(n, 0.002, seconds / 4)), 0.6))
    return s


def hiss(seconds, seed, start_hz, end_hz, q=2.0, attack=0.3):
    n = int(seconds * RATE)
    centres = [start_hz + (end_hz - start_hz) * i / n for i in range(n)]
    s = sweep_band(noise(seconds, seed), centres, q)
    return shaped(s, envelope(n, seconds * attack, seconds / 4))


def glide(seconds, start_hz, end_hz, harmonics=(1.0,), decay=None):
    t = tone(seconds, start_hz, end_hz, harmonics)
    return shaped(t, envelope(len(t), 0.005, decay or seconds / 3))


def arpeggio(notes, gap, length, instrument=bell):
    out = silence(gap * len(notes) + length)
    for i, m in enumerate(notes):
        add(out, instrument(length, midi_hz(m)), int(i * gap * RATE))
    return out


def effects():
    for i, (ground, bright, body) in enumerate((("grass", 0.08, 0), ("wood", 0.3, 160), ("stone", 0.6, 0),
                                                ("gravel", 0.9, 0))):
        for v in range(2):
            s = thump(0.12, bright, 100 + 10 * i + v, body * (1 + 0.1 * v))
            if ground == "gravel":
                s = mix(s, scale(shaped(highpass(noise(0.12, 150 + v), 0.5), envelope(int(0.12 * RATE), 0.004,
                                                                                     0.03)), 0.5))
            effect("step_%s_%d" % (ground, v + 1), s, 0.6)
    effect("jump", mix(hiss(0.25, 201, 400, 1400, 2), scale(glide(0.2, 220, 330), 0.3)), 0.6)
    effect("land", thump(0.25, 0.2, 202, 80), 0.8)
    effect("throw", hiss(0.3, 203, 1800, 500, 1.5, 0.4), 0.6)
    effect("hit", thump(0.18, 0.5, 204, 220), 0.8)
    effect("break", mix(thump(0.35, 0.4, 205, 140), scale(thump(0.25, 0.6, 206), 0.6),
                        add(silence(0.4), thump(0.2, 0.5, 207), int(0.08 * RATE))), 0.85)
    shards = silence(0.9)
    rng = random.Random(208)
    for k in range(14):
        hz = rng.uniform(2500, 6000)
        add(shards, scale(bell(0.4, hz / 2.76), rng.uniform(0.2, 0.6)), int(rng.uniform(0, 0.3) * RATE))
    effect("shatter", mix(scale(hiss(0.5, 209, 5000, 3000, 1.0, 0.01), 0.6), shards), 0.8)
    effect("pickup", arpeggio([81, 86], 0.07, 0.4), 0.6)
    effect("collect", arpeggio([86, 90, 93], 0.06, 0.5), 0.6)
    effect("chime", arpeggio([74, 78, 81, 86], 0.12, 1.5), 0.6)
    effect("checkpoint", arpeggio([69, 74, 78, 81], 0.16, 1.8, flute), 0.6)
    effect("door_open", mix(creak(0.7, 40, 210), scale(thump(0.2, 0.3, 211, 120), 0.4)), 0.7)
    effect("door_close", mix(thump(0.3, 0.3, 212, 90), scale(creak(0.2, 55, 213), 0.3)), 0.8)
    effect("splash", mix(hiss(0.6, 214, 700, 2500, 1.2, 0.05), scale(thump(0.3, 0.2, 215, 60), 0.5)), 0.8)
    effect("splash_big", mix(hiss(1.2, 216, 400, 1800, 1.0, 0.03), thump(0.5, 0.15, 217, 45)), 0.85)
    effect("chain", mix(*[add(silence(0.8), bell(0.15, 1800 + 300 * (k % 3)), int(k * 0.09 * RATE))
                          for k in range(8)]), 0.6)
    ratchet = silence(0.6)
    for k in range(6):
        add(ratchet, thump(0.04, 0.9, 220 + k, 900), int(k * 0.1 * RATE))
    effect("ratchet", ratchet, 0.7)
    effect("slider_click", mix(thump(0.06, 0.8, 230, 1200), scale(bell(0.2, 1500), 0.2)), 0.6)
    effect("dial_click", thump(0.05, 0.9, 231, 1800), 0.5)
    effect("unlock", mix(thump(0.1, 0.7, 232, 600), add(silence(0.9), arpeggio([74, 81], 0.1, 0.6), 2000)), 0.7)
    effect("bell", bell(3.0, midi_hz(62)), 0.8)
    effect("hurt", glide(0.3, 330, 180, (1.0, 0.5, 0.25)), 0.6)
    effect("death", mix(glide(1.2, 300, 90, (1.0, 0.4)), scale(hiss(1.2, 233, 1200, 200, 1.5, 0.1), 0.4)), 0.7)
    effect("wipe", hiss(1.0, 234, 300, 3000, 1.2, 0.5), 0.5)
    effect("lift", mix(scale(tone(1.5, 55, harmonics=(1.0, 0.5, 0.3)), 0.5), scale(creak(1.5, 18, 235), 0.6)),
           0.6)
    # creatures
    rng = random.Random(240)
    effect("frog", mix(croak(rng), add(silence(0.5), croak(rng), int(0.25 * RATE))), 0.7)
    gull = []
    for k in range(3):
        g = tone(0.25, 1300, 900, (1.0, 0.5, 0.3), vibrato=0.02, vib_rate=25)
        gull += shaped(g, envelope(len(g), 0.02, 0.1)) + silence(0.05)
    effect("gull", bandpass(gull, 1400, 1.5), 0.6)
    heron = tone(0.4, 380, 300, (1.0, 0.8, 0.6, 0.4), vibrato=0.08, vib_rate=40)
    effect("heron", shaped(heron, envelope(len(heron), 0.01, 0.15)), 0.6)
    otter = []
    for hz in (1800, 2200, 2000):
        o = tone(0.08, hz, hz * 1.3)
        otter += shaped(o, envelope(len(o), 0.005, 0.03)) + silence(0.04)
    effect("otter", otter, 0.6)
    cat = tone(0.6, 500, 700, (1.0, 0.4, 0.2), vibrato=0.01, vib_rate=6)
    effect("cat", shaped(bandpass(cat, 900, 1.0), envelope(len(cat), 0.08, 0.3)), 0.6)
    effect("pike", mix(splash_lunge(), scale(glide(0.6, 90, 50, (1.0, 0.6)), 0.6)), 0.85)
    effect("catch", arpeggio([79, 83, 86], 0.05, 0.3, lambda s, hz: glide(s, hz, hz * 1.05)), 0.6)
    # the screens
    effect("ui_click", thump(0.04, 0.7, 250, 1200), 0.5)
    effect("ui_select", glide(0.08, 900, 1100), 0.4)
    effect("ui_back", glide(0.1, 800, 600), 0.4)
    effect("ui_open", arpeggio([74, 81], 0.05, 0.25, lambda s, hz: glide(s, hz, hz)), 0.45)
    effect("text_blip", glide(0.04, 700, 700, (1.0, 0.3)), 0.3)
    effect("ui_close", arpeggio([81, 74], 0.05, 0.25, lambda s, hz: glide(s, hz, hz)), 0.45)
    # a page of a conversation turning: a short flick of paper
    effect("page_turn", hiss(0.14, 270, 3200, 1400, 1.2, 0.35), 0.35)
    # a pin or a catch snapping home: two small clicks with a glint of metal
    latch = mix(thump(0.05, 0.8, 271, 1400), scale(bell(0.18, 2100), 0.15))
    add(latch, scale(thump(0.05, 0.8, 272, 1000), 0.8), int(0.07 * RATE))
    effect("latch", latch, 0.55)
    # arriving somewhere new: a breath of air that swells and settles
    effect("arrive", mix(hiss(0.8, 273, 600, 1600, 1.5, 0.45), scale(glide(0.8, 147, 147, (1.0, 0.3)), 0.25)),
           0.35)


def splash_lunge():
    return mix(hiss(0.8, 260, 300, 2000, 1.0, 0.05), thump(0.4, 0.1, 261, 40))


def main():
    effects()
    for name, build in (("river", river), ("rapids", rapids), ("wind", wind), ("birds", birds),
                        ("cave_drip", cave_drip), ("mill_creak", mill_creak), ("marsh", marsh), ("quay", quay)):
        ambience(name, build)
    for name, score in PIECES.items():
        piece(name, score)


if __name__ == "__main__":
    main()
