"""Small sound-making kit for the generators in this folder: tones, noise, envelopes, simple filters and
two WAV writers (16-bit PCM for short sounds, 4-bit IMA ADPCM for the long music loops). Everything is
plain Python lists of floats in -1..1 at 22050 Hz, and every random draw comes from a seeded generator,
so a generator writes the same bytes on every run."""

import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(into, sound, at=0, gain=1.0, wrap=False):
    """Mixes `sound` into `into` from sample `at`; with `wrap` what runs past the end comes round to the
    start, which keeps a loop seamless."""
    n = len(into)
    for i, v in enumerate(sound):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        into[j] += v * gain
    return into


def mix(*parts):
    out = [0.0] * max(len(p) for p in parts)
    for p in parts:
        add(out, p)
    return out


def scale(sound, gain):
    return [v * gain for v in sound]


def normalise(sound, peak=0.9):
    top = max(1e-9, max(abs(v) for v in sound))
    return scale(sound, peak / top)


def envelope(n, attack, decay, sustain=0.0, release=None):
    """Attack and decay in seconds. Without `release` the sound decays exponentially with time constant
    `decay` towards `sustain`; with it, it holds `sustain` and fades linearly over the last `release`."""
    a = max(1, int(attack * RATE))
    out = []
    r0 = n - int(release * RATE) if release else n
    for i in range(n):
        if i < a:
            e = i / a
        else:
            e = sustain + (1 - sustain) * math.exp(-(i - a) / (decay * RATE))
        if i >= r0:
            e *= (n - i) / max(1, n - r0)
        out.append(e)
    return out


def shaped(sound, env):
    return [s * e for s, e in zip(sound, env)]


def tone(seconds, hz, end_hz=None, harmonics=(1.0,), vibrato=0.0, vib_rate=5.0, phase=0.0):
    """A sine (with optional harmonics) gliding from hz to end_hz."""
    n = int(seconds * RATE)
    end_hz = hz if end_hz is None else end_hz
    out, ph = [], phase
    for i in range(n):
        t = i / n
        f = hz + (end_hz - hz) * t
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * i / RATE)
        ph += TAU * f / RATE
        out.append(sum(a * math.sin(ph * (k + 1)) for k, a in enumerate(harmonics)))
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(sound, amount):
    """One-pole low-pass; amount 0..1, smaller is darker."""
    out, y = [], 0.0
    for v in sound:
        y += amount * (v - y)
        out.append(y)
    return out


def highpass(sound, amount):
    low = lowpass(sound, amount)
    return [v - l for v, l in zip(sound, low)]


def bandpass(sound, hz, q=4.0):
    """A two-pole resonator at hz: rushing water, wind and wood come out of noise through it."""
    w = TAU * hz / RATE
    r = math.exp(-w / (2 * q))
    a1, a2 = 2 * r * math.cos(w), -r * r
    gain = 1 - r
    out, y1, y2 = [], 0.0, 0.0
    for v in sound:
        y = gain * v + a1 * y1 + a2 * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def crossfade_loop(sound, seconds):
    """Folds the last `seconds` of a sound over its start, so the loop has no seam."""
    f = int(seconds * RATE)
    body = sound[: len(sound) - f]
    tail = sound[len(sound) - f:]
    for i in range(f):
        t = i / f
        body[i] = body[i] * math.sqrt(t) + tail[i] * math.sqrt(1 - t)
    return body


def pluck(seconds, hz, brightness=0.5, seed=0):
    """A plucked string (a short noise burst circulating through a damped delay line)."""
    rng = random.Random(seed)
    period = max(2, int(round(RATE / hz)))
    line = lowpass(lowpass([rng.uniform(-1, 1) for _ in range(period)], brightness), brightness)
    out = []
    n = int(seconds * RATE)
    k = 0
    prev = 0.0
    for _ in range(n):
        v = line[k]
        avg = 0.498 * (v + prev)
        prev = v
        line[k] = avg
        out.append(v)
        k = (k + 1) % period
    return faded(out, 0.003, 0.03)


def faded(sound, fade_in, fade_out):
    """Ramps the first and last moments of a sound, so that neither its start nor its cut clicks."""
    n = len(sound)
    a, b = max(1, int(fade_in * RATE)), max(1, int(fade_out * RATE))
    out = list(sound)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def clamp16(v):
    return max(-32768, min(32767, int(round(v * 32767))))


def write_pcm(path, sound):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", clamp16(max(-1.0, min(1.0, v)))) for v in sound))


# IMA ADPCM, as WAV format 0x11: blocks of 512 bytes, each holding 1017 samples (a 4-byte header with the
# first sample and the step index, then two samples a byte, low nibble first).
_STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428,
    4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350,
    22385, 24623, 27086, 29794, 32767,
]
_INDEX = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK = 512
BLOCK_SAMPLES = (BLOCK - 4) * 2 + 1


def _encode_block(samples, index):
    predictor = samples[0]
    out = bytearray(struct.pack("<hBB", predictor, index, 0))
    nibbles = []
    for s in samples[1:]:
        step = _STEPS[index]
        diff = s - predictor
        code = 0
        if diff < 0:
            code = 8
            diff = -diff
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            delta += step >> 1
        if diff >= step >> 2:
            code |= 1
            delta += step >> 2
        predictor += -delta if code & 8 else delta
        predictor = max(-32768, min(32767, predictor))
        index = max(0, min(88, index + _INDEX[code & 7]))
        nibbles.append(code)
    for i in range(0, len(nibbles), 2):
        out.append(nibbles[i] | (nibbles[i + 1] << 4))
    return out, index


def write_adpcm(path, sound):
    """Writes a mono IMA ADPCM WAV; the sound is cut to whole blocks, so a loop made of whole blocks
    stays seamless."""
    blocks = len(sound) // BLOCK_SAMPLES
    pcm = [clamp16(max(-1.0, min(1.0, v))) for v in sound[: blocks * BLOCK_SAMPLES]]
    data = bytearray()
    index = 0
    for b in range(blocks):
        chunk, index = _encode_block(pcm[b * BLOCK_SAMPLES:(b + 1) * BLOCK_SAMPLES], index)
        data += chunk
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, RATE, RATE * BLOCK // BLOCK_SAMPLES, BLOCK, 4, 2, BLOCK_SAMPLES)
    fact = struct.pack("<I", len(pcm))
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", 4) + fact
    body += b"data" + struct.pack("<I", len(data)) + bytes(data)
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"RIFF" + struct.pack("<I", len(body)) + body)
