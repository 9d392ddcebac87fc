#!/usr/bin/python3
"""Makes the board game's clips: the match's effects, the host's tap and menu music as
synthesised tones, and the characters' voiced lines with espeak-ng (Debian's package).

Every clip is 16-bit PCM mono at 8000 Hz, as the app's other clips are. The voiced lines are
read from resources/R_Dicequest/Taunts.json: each distinct "a_" name is spoken once, in its
pack's voice, from the "t_" line it stands beside.

    /usr/bin/python3 tools/sounds/dicequest.py
"""
import json
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 8000
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOUNDS = os.path.join(ROOT, "resources", "R_Dicequest", "Sounds")

# Each pack's voice: espeak-ng's voice and variant, pitch and speed.
VOICES = {
    "taunt_hero": ("en+m3", 55, 165),
    "taunt_robot": ("en+klatt3", 30, 150),
    "taunt_monster": ("en+m1", 10, 135),
    "taunt_wizard": ("en+m5", 40, 130),
}


def write(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.8 * 32767 / peak
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(int(s * scale).to_bytes(2, "little", signed=True) for s in samples))


def tone(freq, seconds, decay=6.0, harmonics=(1.0, 0.3)):
    n = int(RATE * seconds)
    return [sum(a * math.sin(2 * math.pi * freq * (k + 1) * i / RATE) for k, a in enumerate(harmonics)) *
            math.exp(-decay * i / n) * min(1.0, i / 40) for i in range(n)]


def sequence(notes):
    samples = []
    for freq, seconds in notes:
        samples += tone(freq, seconds) if freq else [0.0] * int(RATE * seconds)
    return samples


def rattle(seconds, rng):
    # Dice shaken in a cup: short noisy knocks, closer together as they settle.
    n = int(RATE * seconds)
    samples = [0.0] * n
    at = 0
    gap = 0.09
    while at < n:
        length = int(RATE * 0.025)
        freq = rng.uniform(900, 1600)
        for i in range(min(length, n - at)):
            samples[at + i] += (rng.uniform(-1, 1) * 0.6 + math.sin(2 * math.pi * freq * i / RATE)) * math.exp(-8 * i / length)
        at += int(RATE * gap * rng.uniform(0.7, 1.3))
        gap *= 0.93
    return samples


def music():
    # A short loop in C major: melody over a plucked bass, four bars at 120 beats a minute.
    beat = 0.25
    melody = [523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1047, 988, 784, 587, 0]
    bass = [131, 131, 175, 175, 147, 147, 196, 196]
    n = int(RATE * beat * len(melody) * 2)
    samples = [0.0] * n
    for step in range(len(melody) * 2):
        start = int(RATE * beat * step)
        note = melody[step % len(melody)]
        if note:
            for i, s in enumerate(tone(note, beat, decay=4, harmonics=(1.0, 0.2))):
                if start + i < n:
                    samples[start + i] += 0.6 * s
        if step % 2 == 0:
            for i, s in enumerate(tone(bass[(step // 2) % len(bass)], 2 * beat, decay=3, harmonics=(1.0, 0.5, 0.25))):
                if start + i < n:
                    samples[start + i] += 0.5 * s
    return samples


def spoken(text, voice, pitch, speed):
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "line.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, text], check=True)
        with wave.open(raw, "rb") as source:
            rate, frames = source.getframerate(), source.readframes(source.getnframes())
    values = [int.from_bytes(frames[i:i + 2], "little", signed=True) for i in range(0, len(frames), 2)]
    # Down to the clips' rate by averaging each output sample's span of input samples.
    ratio = rate / RATE
    return [sum(values[int(j * ratio):max(int(j * ratio) + 1, int((j + 1) * ratio))]) /
            max(1, int((j + 1) * ratio) - int(j * ratio)) for j in range(int(len(values) / ratio))]


def main():
    rng = random.Random(7)
    audio = os.path.join(SOUNDS, "Audio")
    write(os.path.join(audio, "ButtonTap.wav"), tone(1200, 0.06, decay=10, harmonics=(1.0,)))
    write(os.path.join(audio, "Move_Token.wav"), tone(660, 0.1, decay=8, harmonics=(1.0, 0.4)))
    write(os.path.join(audio, "Roll_Dice.wav"), rattle(0.9, rng))
    write(os.path.join(audio, "Reach_To_Safe_Tile.wav"), sequence([(988, 0.12), (1319, 0.3)]))
    write(os.path.join(audio, "Token_Finished.wav"), sequence([(523, 0.1), (659, 0.1), (784, 0.1), (1047, 0.35)]))
    write(os.path.join(audio, "Full_Finished.wav"),
          sequence([(523, 0.15), (523, 0.15), (523, 0.15), (659, 0.45), (587, 0.15), (659, 0.15), (784, 0.7)]))
    write(os.path.join(audio, "MenuSound.wav"), music())

    with open(os.path.join(ROOT, "resources", "R_Dicequest", "Taunts.json"), encoding="utf-8") as f:
        taunts = json.load(f)["Taunts"]
    made = set()
    for taunt in taunts:
        voice = VOICES.get(taunt["ID"], ("en", 50, 160))
        for skin in taunt["SkinTaunt"]:
            for key, name in skin.items():
                if not key.startswith("a_") or name in made:
                    continue
                line = skin.get("t_" + key[2:], "")
                if not line:
                    sys.exit(f"{taunt['ID']}: {key} '{name}' has no line to speak")
                write(os.path.join(SOUNDS, "Taunts", name + ".wav"), spoken(line, *voice))
                made.add(name)


if __name__ == "__main__":
    main()
