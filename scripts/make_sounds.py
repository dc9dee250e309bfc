#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/audio/*.wav.

Every sound is made here from sine waves and seeded noise, so the clips are our own
work (see assets/audio/LICENSE) and the same bytes come out on every run.
Run from anywhere: python3 scripts/make_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")


def envelope(t, length, attack=0.01):
    # A quick attack and an exponential tail that reaches silence at the end.
    a = min(1.0, t / attack) if attack > 0 else 1.0
    return a * math.exp(-4.0 * t / length) * (1.0 - t / length)


def tone(freqs, length, amp=0.5):
    n = int(RATE * length)
    out = []
    for i in range(n):
        t = i / RATE
        f = freqs(t)
        out.append(amp * envelope(t, length) * math.sin(2 * math.pi * f * t))
    return out


def chime(notes, note_length, amp=0.45):
    out = []
    for f in notes:
        n = int(RATE * note_length)
        for i in range(n):
            t = i / RATE
            s = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)
            out.append(amp * envelope(t, note_length) * s / 1.3)
    return out


def burst(length, seed, amp=0.6):
    rng = random.Random(seed)
    n = int(RATE * length)
    out, low = [], 0.0
    for i in range(n):
        t = i / RATE
        low += 0.25 * (rng.uniform(-1, 1) - low)  # soften the noise into a thump
        crackle = rng.uniform(-1, 1) if rng.random() < 0.04 * (1 - t / length) else 0.0
        out.append(amp * envelope(t, length, 0.003) * (low + 0.5 * crackle))
    return out


def write(name, samples):
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def main():
    os.makedirs(OUT, exist_ok=True)
    write("panel_open", tone(lambda t: 520 + 900 * t, 0.18))
    write("click", tone(lambda t: 1200, 0.05, 0.4))
    write("coin", chime([988, 1319], 0.12))
    write("reward", chime([523, 659, 784, 1047], 0.1))
    write("firework_1", burst(0.6, 1))
    write("firework_2", burst(0.5, 2))
    write("firework_3", burst(0.7, 3))


if __name__ == "__main__":
    main()
