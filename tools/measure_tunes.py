#!/usr/bin/env python3
"""Measures a recording of the three tunes (raw 48 kHz mono float samples, as
record_tunes writes them with SDL's disk driver): each note's tone length, the time
from its start to the next note's start, and its frequency, against the figures the
tunes should have (u = 96000 / (tempo x length) units, u + u/2 ticks of 2048 / 1193180 s,
tone 7/8 and gap 1/8 in style normal, tone frequency 1193180 / floor(1193180 / f)).
The tunes' music strings come from the game itself: `record_tunes --list`.

    measure_tunes.py [tunes.raw [path/to/record_tunes]]"""
import re
import struct
import subprocess
import sys

RATE = 48000
TIMER = 1193180
TICK = 2048 / TIMER
TOP = [4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902]
SEMITONE = {'C': 1, 'D': 3, 'E': 5, 'F': 6, 'G': 8, 'A': 10, 'B': 12}


def game_tunes(record_tunes):
    """(name, music string) of each tune, in the order record_tunes plays them."""
    listing = subprocess.run([record_tunes, "--list"], check=True, capture_output=True,
                             text=True).stdout
    return [tuple(line.split(" ", 1)) for line in listing.splitlines() if line]


def frequency(semitone, octave):
    top = TOP[semitone - 1]
    shift = 6 - octave
    return top if shift == 0 else (top >> shift) + ((top >> (shift - 1)) & 1)


def expected_notes(text):
    """(name, timer frequency, tone ticks, tone + gap ticks) for the game's plain strings."""
    text = text.upper()
    octave, length, notes, i = 4, 4, [], 0
    while i < len(text):
        c = text[i]
        i += 1
        digits = re.match(r'\d*', text[i:]).group()
        if c in 'OL':
            i += len(digits)
            octave, length = (int(digits), length) if c == 'O' else (octave, int(digits))
        elif c == 'M':
            i += 1  # the game's strings use MB only: no change to the notes
        elif c == '>':
            octave = min(octave + 1, 6)
        elif c == '<':
            octave = max(octave - 1, 0)
        elif c in SEMITONE:
            i += len(digits)
            units = 96000 // (120 * (int(digits) if digits else length))
            tone, gap = 7 * units // 8, units // 8
            f = TIMER / (TIMER // frequency(SEMITONE[c], octave))
            notes.append((f"{c}{octave}", f, tone + tone // 2, tone + tone // 2 + gap + gap // 2))
    return notes


def tone_runs(s, min_gap=8):
    runs, i, n = [], 0, len(s)
    while i < n:
        while i < n and s[i] == 0.0:
            i += 1
        if i == n:
            break
        start = last = i
        while i < n and i - last < min_gap:
            if s[i] != 0.0:
                last = i
            i += 1
        runs.append((start, last + 1 - start))
    return runs


def measured_hertz(s, start, length):
    crossings = [k - 1 + s[k - 1] / (s[k - 1] - s[k]) for k in range(start + 1, start + length)
                 if s[k - 1] < 0.0 <= s[k]]
    if len(crossings) < 2:
        return 0.0
    return (len(crossings) - 1) * RATE / (crossings[-1] - crossings[0])


def main(path, record_tunes):
    tunes = game_tunes(record_tunes)
    data = open(path, 'rb').read()
    s = struct.unpack(f'<{len(data) // 4}f', data)
    print(f"{path}: {len(s)} samples, {len(s) / RATE:.3f} s, peak {max(map(abs, s)):.3f}")
    runs = tone_runs(s)
    worst = 0.0
    for name, text in tunes:
        notes = expected_notes(text)
        mine, runs = runs[:len(notes)], runs[len(notes):]
        print(f"\n{name} tune: {len(notes)} notes, {len(mine)} found")
        print("note   Hz want    Hz got  tone ms want  got   start-to-start ms want  got")
        for k, ((note, f, tone_ticks, step_ticks), (start, length)) in enumerate(zip(notes, mine)):
            tone_ms = tone_ticks * TICK * 1000
            got_tone = (length - 1) * 1000 / RATE  # one sample is the step into silence
            step_ms = step_ticks * TICK * 1000
            got_step = (mine[k + 1][0] - start) * 1000 / RATE if k + 1 < len(mine) else None
            worst = max(worst, abs(got_tone - tone_ms))
            if got_step is not None:
                worst = max(worst, abs(got_step - step_ms))
            step_text = f"{got_step:8.3f}" if got_step is not None else "       -"
            print(f"{note:4} {f:9.2f} {measured_hertz(s, start, length):9.2f} "
                  f"{tone_ms:12.3f} {got_tone:8.3f} {step_ms:22.3f} {step_text}")
        total = (mine[-1][0] + mine[-1][1] - 1 - mine[0][0]) / RATE
        want = (sum(n[3] for n in notes) - (notes[-1][3] - notes[-1][2])) * TICK
        print(f"first note start to last tone end: {total:.4f} s, want {want:.4f} s")
    print(f"\nlargest difference from the figures: {worst:.3f} ms")


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'tunes.raw',
         sys.argv[2] if len(sys.argv) > 2 else 'build/record_tunes')
