#!/usr/bin/env python3
"""The host's cost per tick on generated levels of every kind of entity there is, and a mix of them.

For each kind and each size the script writes a level (into a data root of its own, made from Data/),
runs the host on it with B and with B + T ticks and prints, per tick of the T and per entity, the CPU
time (the median of a few runs of each) and, with --measure instructions or both, the instructions
callgrind counts (exact, so one run of each). B is 20 (--base-ticks), past what a level does as it
starts; the timed T is chosen so that the ticks take about a second, the counted T is 20. The last
columns give the figure per entity at the largest size over that at the size before it. Walking
environment bases are started by bench_walking_world, which saves their world for the host's --load
(nothing a level holds starts them); the enemies and rockets are bench_crowd's level, written by
bench_crowd_level.

    cmake --preset bench && cmake --build --preset bench -j 4
    python3 bench/host_ticks.py [--sizes 100,1000,10000] [--kinds markers,lights] [--runs 5]
                                [--measure time|instructions|both] [--cpu 3]
"""
import argparse
import math
import os
import re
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


class Kind:
    """How a kind's level is made and played.

    entity: the text of entity i of ct (levels of one entity per line of the table); crowd: the counts
    given to bench_crowd_level instead; walks: its bases are started by bench_walking_world; options: the
    host's options of its run; last_tick: the runs end by then (rockets fly 30 s)."""

    def __init__(self, entity=None, crowd=None, walks=False, options=(), last_tick=None):
        self.entity, self.crowd, self.walks, self.options, self.last_tick = entity, crowd, walks, list(options), last_tick


# A player who takes no damage against enemies a hundred times as strong, in a cooperative game: the
# session of bench_crowd.
FIGHT = ['--player', 'Ava', '--mode', 'cooperative', '--damage-to-players', '0', '--extra-enemy-strength', '99']

KINDS = {
    'markers': Kind(entity=placed('Marker')),
    'lights': Kind(entity=placed('Light', 2)),
    # Without a period a cyclic reminder wakes every tick; without an owner it tells no one.
    'cyclic reminders': Kind(entity=placed('CyclicReminder')),
    'environment bases idle': Kind(entity=placed('EnvironmentBase')),
    'environment bases walking': Kind(entity=base_walking, walks=True),
    'world-base brushes': Kind(entity=brush),
    # The crowd's enemies without its rockets and route: nobody to fight, then a player among them.
    'enemies idle': Kind(crowd=lambda ct: ['--enemies', ct]),
    'enemies fighting': Kind(crowd=lambda ct: ['--enemies', ct], options=FIGHT),
    # Flying out from the middle over an empty floor, none meets another before its 30 s are up.
    'rockets': Kind(crowd=lambda ct: ['--rockets', ct], last_tick=580),
}
MIX = ['markers', 'lights', 'cyclic reminders', 'environment bases idle', 'environment bases walking',
       'world-base brushes']


def level_text(kind, ct):
    if kind == 'mix':
        # An equal share of each kind, each on a grid of its own, side by side.
        parts = []
        for k, name in enumerate(MIX):
            fn = KINDS[name].entity
            n = ct // len(MIX) + (1 if k < ct % len(MIX) else 0)
            parts.extend(shift(fn(i, n), k * 250) for i in range(n))
        body = ''.join(parts)
    else:
        body = ''.join(KINDS[kind].entity(i, ct) for i in range(ct))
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


def cpu_seconds(cmd):
    """The CPU time (user and system) of one run of the command, and what it wrote to stderr."""
    with tempfile.TemporaryFile() as err:
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err)
        _, status, ru = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)
        err.seek(0)
        text = err.read().decode(errors='replace')
    if p.returncode != 0:
        sys.exit(f'{" ".join(cmd)} failed: {text}')
    return ru.ru_utime + ru.ru_stime, text


CALLGRIND = ['valgrind', '--tool=callgrind', '--callgrind-out-file=/dev/null']


def instructions(cmd):
    """The instructions callgrind counts in one run of the command (given with callgrind in it)."""
    _, text = cpu_seconds(cmd)
    m = re.search(r'Collected : (\d+)', text)
    if not m:
        sys.exit(f'callgrind gave no count for {" ".join(cmd)}: {text}')
    return int(m.group(1))


class Runner:
    """Runs the host on one level from a base tick: the cost of the ticks after it."""

    def __init__(self, args, host, data, target, kind):
        self.pin = ['taskset', '-c', args.cpu] if args.cpu else []
        self.run = [host, 'run'] + target + ['--data', data] + kind.options
        self.base, self.last_tick, self.args = args.base_ticks, kind.last_tick, args

    def command(self, ticks, counted=False):
        return self.pin + (CALLGRIND if counted else []) + self.run + ['--ticks', str(ticks)]

    def time(self):
        """µs of CPU per tick: the median run of B + T ticks less the median run of B ticks, T chosen so
        that the ticks take about --seconds (or given by --ticks)."""
        ticks = self.args.ticks
        if ticks is None:
            t_cal = cpu_seconds(self.command(self.base + 10))[0] - cpu_seconds(self.command(self.base))[0]
            ticks = int(min(20000, max(10, self.args.seconds / max(t_cal / 10, 1e-6))))
        if self.last_tick is not None:
            ticks = max(1, min(ticks, self.last_tick - self.base))
        base, full = [], []
        for _ in range(self.args.runs):
            base.append(cpu_seconds(self.command(self.base))[0])
            full.append(cpu_seconds(self.command(self.base + ticks))[0])
        return max(0.0, (statistics.median(full) - statistics.median(base)) / ticks * 1e6)

    def instructions(self):
        """Instructions per tick: the run of B + T ticks less the run of B ticks (counts are exact)."""
        ticks = self.args.instruction_ticks
        return (instructions(self.command(self.base + ticks, True)) - instructions(self.command(self.base, True))) / ticks


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--build', default=os.path.join(ROOT, 'build', 'bench'), help='the bench build folder')
    ap.add_argument('--sizes', default='100,1000,10000')
    ap.add_argument('--kinds', default=','.join(list(KINDS) + ['mix']), help='comma-separated kinds')
    ap.add_argument('--measure', default='time', choices=['time', 'instructions', 'both'],
                    help='CPU time per tick, instructions per tick counted by callgrind, or both')
    ap.add_argument('--base-ticks', type=int, default=20, help='the ticks every run plays before those measured')
    ap.add_argument('--runs', type=int, default=5, help='timed runs of each command; the median counts')
    ap.add_argument('--seconds', type=float, default=1.0, help='about how long the timed ticks run')
    ap.add_argument('--ticks', type=int, help='the timed ticks, instead of choosing them by --seconds')
    ap.add_argument('--instruction-ticks', type=int, default=20, help='the ticks whose instructions are counted')
    ap.add_argument('--cpu', help='runs every command pinned to this CPU (taskset -c)')
    args = ap.parse_args()
    host = os.path.join(args.build, 'bin', 'vorlund')
    walker = os.path.join(args.build, 'bin', 'bench_walking_world')
    crowd = os.path.join(args.build, 'bin', 'bench_crowd_level')
    sizes = [int(s) for s in args.sizes.split(',')]
    kinds = args.kinds.split(',')
    for k in kinds:
        if k not in KINDS and k != 'mix':
            sys.exit(f'unknown kind "{k}"; the kinds: {", ".join(list(KINDS) + ["mix"])}')
    timing = args.measure in ('time', 'both')
    counting = args.measure in ('instructions', 'both')

    data = tempfile.mkdtemp(prefix='vorlund-ticks-')
    try:
        for entry in os.listdir(os.path.join(ROOT, 'Data')):
            src = os.path.join(ROOT, 'Data', entry)
            (shutil.copytree if os.path.isdir(src) else shutil.copy)(src, os.path.join(data, entry))
        os.makedirs(os.path.join(data, 'Levels', 'Generated'), exist_ok=True)
        columns = (['µs/tick', 'µs each'] if timing else []) + (['instr each'] if counting else [])
        ratios = (['µs ×'] if timing else []) + (['instr ×'] if counting else [])
        print(f'ticks {args.base_ticks + 1} on; per entity: the figure per tick divided by the count; ×: the '
              f'figure per entity at {sizes[-1]:,} over that at {sizes[-2] if len(sizes) > 1 else sizes[-1]:,}')
        print(f'{"kind":28} ' + ' '.join(f'{f"{n:,} {c}":>18}' for n in sizes for c in columns) + ' ' +
              ' '.join(f'{c:>8}' for c in ratios))
        for kind_name in kinds:
            kind = KINDS.get(kind_name, Kind())
            cells, per_entity = [], []
            for n in sizes:
                name = f'{kind_name.replace(" ", "_")}_{n}.lvl'
                path = os.path.join(data, 'Levels', 'Generated', name)
                if kind.crowd is not None:
                    subprocess.run([crowd, path] + [str(a) for a in kind.crowd(n)], check=True)
                else:
                    with open(path, 'w') as f:
                        f.write(level_text(kind_name, n))
                level = f'Levels\\Generated\\{name}'
                target = [level]
                if kind_name == 'mix' or kind.walks:
                    save = os.path.join(data, name + '.sav')
                    subprocess.run([walker, data, level, save], check=True)
                    target = ['--load', save]
                runner = Runner(args, host, data, target, kind)
                figures = []
                if timing:
                    us = runner.time()
                    cells += [f'{us:18,.1f}', f'{us / n:18.3f}']
                    figures.append(us / n)
                if counting:
                    ir = runner.instructions()
                    cells.append(f'{ir / n:18,.0f}')
                    figures.append(ir / n)
                per_entity.append(figures)
            ratio = [f'{last / before:8.2f}' if before > 0 else f'{"-":>8}'
                     for last, before in zip(per_entity[-1], per_entity[-2 if len(per_entity) > 1 else -1])]
            print(f'{kind_name:28} ' + ' '.join(cells) + ' ' + ' '.join(ratio), flush=True)
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main()
