#!/usr/bin/env python3
"""Checks a recording of the three tunes (raw 48 kHz mono float samples, as the sound
server's monitor gives them) against the figures the tunes should have, with the
measurements of tools/measure_tunes.py: every note found and nothing else sounding (a
click or a dropout makes a run of its own), each note's frequency within 0.5 % and its
tone length and start-to-start time within 0.1 ms. Prints the largest differences;
exits 1 on a fault. The tunes come from the game: `record_tunes --list`.
Usage: check_tunes.py RECORDING path/to/record_tunes"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools"))
import measure_tunes as m  # noqa: E402

MOST_HERTZ_SHARE = 0.005
MOST_MILLISECONDS = 0.1


def check(path, record_tunes):
    tunes = m.game_tunes(record_tunes)
    data = open(path, "rb").read()
    samples = struct.unpack(f"<{len(data) // 4}f", data)
    runs = m.tone_runs(samples)
    faults = []
    wanted = sum(len(m.expected_notes(text)) for _, text in tunes)
    if len(runs) != wanted:
        faults.append(f"{len(runs)} runs of sound, want {wanted} notes")
    for name, text in tunes:
        notes = m.expected_notes(text)
        mine, runs = runs[:len(notes)], runs[len(notes):]
        worst_hertz = worst_ms = 0.0
        for k, ((note, hertz, tone_ticks, step_ticks), (start, length)) in enumerate(
                zip(notes, mine)):
            got_hertz = m.measured_hertz(samples, start, length)
            share = abs(got_hertz - hertz) / hertz
            tone_error = abs((length - 1) * 1000 / m.RATE - tone_ticks * m.TICK * 1000)
            step_error = 0.0
            if k + 1 < len(mine):
                step_error = abs((mine[k + 1][0] - start) * 1000 / m.RATE -
                                 step_ticks * m.TICK * 1000)
            worst_hertz = max(worst_hertz, share)
            worst_ms = max(worst_ms, tone_error, step_error)
            if share > MOST_HERTZ_SHARE:
                faults.append(f"{name} note {k + 1} ({note}): {got_hertz:.2f} Hz, want {hertz:.2f}")
            if max(tone_error, step_error) > MOST_MILLISECONDS:
                faults.append(f"{name} note {k + 1} ({note}): {tone_error:.3f} ms off in its "
                              f"tone, {step_error:.3f} ms in its start-to-start time")
        print(f"{name} tune: {len(mine)} of {len(notes)} notes, largest frequency error "
              f"{100 * worst_hertz:.3f} %, largest time error {worst_ms:.3f} ms")
        if len(mine) != len(notes):
            faults.append(f"{name} tune: {len(mine)} of {len(notes)} notes found")
    for fault in faults:
        print(f"FAULT: {fault}")
    return not faults


if __name__ == "__main__":
    sys.exit(0 if check(sys.argv[1], sys.argv[2]) else 1)
