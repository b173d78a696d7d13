#!/usr/bin/env python3
"""The host's cost per tick on generated levels of every kind of entity there is, and a mix of them.

For each kind and each size the script writes a level (into a data root of its own, made from Data/),
runs the host on it with 0 and with T ticks, takes the median of a few runs of each, and prints
(time with T ticks - time with none) / T. T is chosen so that the ticks take about a second. Walking
environment bases are started by bench_walking_world, which saves their world for the host's --load
(nothing a level holds starts them).

    cmake --preset bench && cmake --build --preset bench -j8
    python3 bench/host_ticks.py [--sizes 100,1000,10000] [--kinds markers,lights] [--runs 5]
"""
import argparse
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def grid(i, ct, spacing):
    side = max(1, math.ceil(math.sqrt(ct)))
    return (i % side) * spacing, (i // side) * spacing


def placed(class_name, height=0):
    """Entities of a class on a grid 4 m apart."""
    def entity(i, ct):
        x, z = grid(i, ct, 4)
        return f'entity "Classes\\{class_name}.ecl"\n  at ({x}, {height}, {z})\nend\n'
    return entity


def base_walking(i, ct):
    # Lanes 4 m apart, each base with a route of two markers 16 m apart of its own, so no two meet.
    side = max(1, math.ceil(math.sqrt(ct)))
    x, z = (i % side) * 4, (i // side) * 24
    return (f'entity "Classes\\EnvironmentMarker.ecl"\n  "Name" = "A{i}"\n  "Target" = @"B{i}"\n'
            f'  "Marker range" = 0\n  at ({x}, 0, {z - 8})\nend\n'
            f'entity "Classes\\EnvironmentMarker.ecl"\n  "Name" = "B{i}"\n  "Target" = @"A{i}"\n'
            f'  "Marker range" = 0\n  at ({x}, 0, {z + 8})\nend\n'
            f'entity "Classes\\EnvironmentBase.ecl"\n  "Target" = @"A{i}"\n  at ({x}, 0, {z})\nend\n')


def brush(i, ct):
    # A world base of 8 boxes of 40 cm.
    x, z = grid(i, ct, 4)
    lines = [f'entity "Classes\\WorldBase.ecl"\n  at ({x}, 0, {z})\n']
    for b in range(8):
        bx, by, bz = (b & 1) * 0.5, ((b >> 1) & 1) * 0.5, ((b >> 2) & 1) * 0.5
        lines.append(f'  box ({bx}, {by}, {bz})-({bx + 0.4}, {by + 0.4}, {bz + 0.4})\n')
    lines.append('end\n')
    return ''.join(lines)


# name: (one entity of the kind, whether its bases walk)
KINDS = {
    'markers': (placed('Marker'), False),
    'lights': (placed('Light', 2), False),
    # Without a period a cyclic reminder wakes every tick; without an owner it tells no one.
    'cyclic reminders': (placed('CyclicReminder'), False),
    'environment bases idle': (placed('EnvironmentBase'), False),
    'environment bases walking': (base_walking, True),
    'world-base brushes': (brush, False),
}
MIX = ['markers', 'lights', 'cyclic reminders', 'environment bases idle', 'environment bases walking',
       'world-base brushes']


def level_text(kind, ct):
    if kind == 'mix':
        # An equal share of each kind, each on a grid of its own, side by side.
        parts = []
        for k, name in enumerate(MIX):
            fn = KINDS[name][0]
            n = ct // len(MIX) + (1 if k < ct % len(MIX) else 0)
            parts.extend(shift(fn(i, n), k * 250) for i in range(n))
        body = ''.join(parts)
    else:
        body = ''.join(KINDS[kind][0](i, ct) for i in range(ct))
    return 'vorlund-level 1\nworld "Generated"\nseed 1\n' + body


def shift(text, dx):
    """Moves every placement in an entity's text along x."""
    out = []
    for line in text.split('\n'):
        s = line.strip()
        if s.startswith('at ('):
            x, rest = s[4:].split(',', 1)
            line = f'  at ({float(x) + dx:g},{rest}'
        out.append(line)
    return '\n'.join(out)


def timed(cmd):
    t0 = time.perf_counter()
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    t = time.perf_counter() - t0
    if r.returncode != 0:
        sys.exit(f'{" ".join(cmd)} failed: {r.stderr.decode(errors="replace")}')
    return t


def measure(host, data, target, runs, seconds):
    """Cost of one tick in microseconds: the median run with T ticks less the median run with none."""
    base = [host, 'run'] + target + ['--data', data]
    calibration_ticks = 10
    t_cal = timed(base + ['--ticks', str(calibration_ticks)]) - timed(base + ['--ticks', '0'])
    per_tick = max(t_cal / calibration_ticks, 1e-6)
    ticks = int(min(20000, max(10, seconds / per_tick)))
    zero, full = [], []
    for _ in range(runs):
        zero.append(timed(base + ['--ticks', '0']))
        full.append(timed(base + ['--ticks', str(ticks)]))
    return max(0.0, (statistics.median(full) - statistics.median(zero)) / ticks * 1e6), ticks


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--build', default=os.path.join(ROOT, 'build', 'bench'), help='the bench build folder')
    ap.add_argument('--sizes', default='100,1000,10000')
    ap.add_argument('--kinds', default=','.join(list(KINDS) + ['mix']), help='comma-separated kinds')
    ap.add_argument('--runs', type=int, default=5, help='runs of each command; the median counts')
    ap.add_argument('--seconds', type=float, default=1.0, help='about how long the measured ticks run')
    args = ap.parse_args()
    host = os.path.join(args.build, 'bin', 'vorlund')
    walker = os.path.join(args.build, 'bin', 'bench_walking_world')
    sizes = [int(s) for s in args.sizes.split(',')]
    kinds = args.kinds.split(',')
    for k in kinds:
        if k not in KINDS and k != 'mix':
            sys.exit(f'unknown kind "{k}"; the kinds: {", ".join(list(KINDS) + ["mix"])}')

    data = tempfile.mkdtemp(prefix='vorlund-ticks-')
    try:
        for entry in os.listdir(os.path.join(ROOT, 'Data')):
            src = os.path.join(ROOT, 'Data', entry)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, os.path.join(data, entry))
        os.makedirs(os.path.join(data, 'Levels', 'Generated'), exist_ok=True)
        print(f'{"kind":28} ' + ' '.join(f'{f"{n:,} µs/tick":>16} {"µs each":>8}' for n in sizes))
        for kind in kinds:
            row = []
            for n in sizes:
                name = f'{kind.replace(" ", "_")}_{n}.lvl'
                with open(os.path.join(data, 'Levels', 'Generated', name), 'w') as f:
                    f.write(level_text(kind, n))
                level = f'Levels\\Generated\\{name}'
                walks = kind == 'mix' or KINDS[kind][1]
                if walks:
                    save = os.path.join(data, name + '.sav')
                    subprocess.run([walker, data, level, save], check=True)
                    target = ['--load', save]
                else:
                    target = [level]
                us, _ = measure(host, data, target, args.runs, args.seconds)
                row.append(f'{us:16,.1f} {us / n:8.3f}')
            print(f'{kind:28} ' + ' '.join(row), flush=True)
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main()
