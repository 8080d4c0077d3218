#!/usr/bin/env python3
"""Reads back the tones of one burst from the raw sound a run left: 16-bit
little-endian mono samples at 48 kHz, a little silence, then the burst.

    tone_check.py FILE tone FREQUENCY UNITS   one tone of UNITS 1/32 ticks
    tone_check.py FILE beep                   11 to 14 tones of 3 units rising
                                              from 37 Hz by a step of 76 to 100

Lengths are sample counts from the first sound, where the running total of
units puts each boundary (a tick is 65536/1193180 s); frequencies come from
the lengths of the half-waves, which a square wave of f Hz holds for
48000 / 2f samples, rounded either way. A tone too short to hold a few
half-waves is checked for its length only. Prints what it found; exits 1 on
a mismatch.
"""
import array
import math
import sys

RATE = 48000
TICK = 65536 / 1193180
BEEP_UNITS = 3
MOST_LEADING_SILENCE = RATE // 50  # 20 ms


def samples_for(units):
    return round(units * TICK / 32 * RATE)


def whole_half_waves(samples):
    """The stretches on one side of zero, without the two cut by the ends."""
    lengths, start = [], None
    for i in range(1, len(samples)):
        if (samples[i] > 0) != (samples[i - 1] > 0):
            if start is not None:
                lengths.append(i - start)
            start = i
    return lengths


def holds(samples, frequency):
    half = RATE / (2 * frequency)
    lengths = whole_half_waves(samples)
    return len(lengths) >= 2 and all(n in (math.floor(half), math.ceil(half)) for n in lengths)


def tells_frequency(frequency, units):
    return samples_for(units) > 3 * RATE / (2 * frequency)


def burst_of(path):
    samples = array.array("h")
    with open(path, "rb") as raw:
        samples.frombytes(raw.read())
    if sys.byteorder == "big":
        samples.byteswap()
    start = next((i for i, s in enumerate(samples) if s != 0), len(samples))
    if start > MOST_LEADING_SILENCE:
        sys.exit(f"FAIL: {start} silent samples before the burst")
    burst = samples[start:]
    if 0 in burst:
        sys.exit(f"FAIL: a silent sample at {burst.index(0)} inside the burst")
    return burst


def mismatches(burst, tones):
    """What is wrong with the burst as these (frequency, units) tones."""
    total = sum(units for _, units in tones)
    if len(burst) != samples_for(total):
        return [f"{len(burst)} samples, not {samples_for(total)}"]
    wrong, done = [], 0
    for index, (frequency, units) in enumerate(tones):
        tone = burst[samples_for(done) : samples_for(done + units)]
        done += units
        if tells_frequency(frequency, units) and not holds(tone, frequency):
            wrong.append(f"tone {index} is not {frequency} Hz: half-waves {whole_half_waves(tone)}")
    return wrong


def beep_tones(step):
    return [(37 + k * step, BEEP_UNITS) for k in range(1000 // step + 1)]


def main():
    path, kind = sys.argv[1], sys.argv[2]
    burst = burst_of(path)
    if kind == "tone":
        frequency, units = int(sys.argv[3]), int(sys.argv[4])
        wrong = mismatches(burst, [(frequency, units)])
        found = f"{frequency} Hz for {len(burst)} samples"
    else:
        steps = [step for step in range(76, 101) if not mismatches(burst, beep_tones(step))]
        wrong = [] if steps else [f"no beep of {len(burst)} samples matches any step"]
        found = f"a beep of {len(beep_tones(steps[0]))} tones, step {steps[0]}" if steps else ""
    if wrong:
        sys.exit("FAIL: " + "; ".join(wrong))
    print(f"ok: {found}")


main()
