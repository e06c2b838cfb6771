#!/usr/bin/env python3
"""Writes the programs' WAVE resources SOUND1.wav .. SOUND19.wav into resources/sounds/.

Our own short tones: 16-bit mono PCM at 22050 Hz, 0.15 s each, one pitch per sound a semitone
apart, with a short fade at both ends so that they start and stop without a click. The output is
the same on every run, so the committed files can be checked against this script.
"""
import math
import os
import struct
import wave

RATE = 22050
SECONDS = 0.15
FADE = 0.01
BASE_HZ = 440.0


def tone(frequency):
    count = int(RATE * SECONDS)
    fade = int(RATE * FADE)
    frames = bytearray()
    for i in range(count):
        envelope = min(1.0, i / fade, (count - 1 - i) / fade)
        sample = 0.4 * envelope * math.sin(2 * math.pi * frequency * i / RATE)
        frames += struct.pack("<h", int(round(sample * 32767)))
    return bytes(frames)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sounds")
    os.makedirs(folder, exist_ok=True)
    for number in range(1, 20):
        path = os.path.join(folder, "SOUND%d.wav" % number)
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(tone(BASE_HZ * 2 ** ((number - 1) / 12)))


if __name__ == "__main__":
    main()
