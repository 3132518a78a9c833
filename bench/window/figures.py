#!/usr/bin/env python3
"""The figures of one measure.sh run: per phase CPU % of one core and presents a second; the
launch-to-window time; step intervals in play (median, p99, max)."""
import sys

label, launch, phases_file, presents_file, clk_tck, renderer_line = sys.argv[1:7]
launch, clk_tck = int(launch), int(clk_tck)
events = []
with open(presents_file) as f:
    for line in f:
        kind, t = line.split()
        events.append((kind, int(t)))
shown = [t for k, t in events if k == 's']
out = [f"{label}:"]
if renderer_line:
    out.append(f"  renderer: {renderer_line.strip()}")
if shown:
    first = next((t for k, t in events if k == 'p' and t >= shown[0]), None)
    out.append(f"  launch to window shown {(shown[0] - launch) / 1e6:.0f} ms"
               + (f", first picture {(first - launch) / 1e6:.0f} ms" if first else ""))
with open(phases_file) as f:
    for line in f:
        phase, t0, t1, c0, c1 = line.split()
        t0, t1, c0, c1 = int(t0), int(t1), int(c0), int(c1)
        secs = (t1 - t0) / 1e9
        cpu = (c1 - c0) / clk_tck / secs * 100
        presents = sum(1 for k, t in events if k == 'p' and t0 <= t < t1)
        text = f"  {phase:8s} CPU {cpu:5.1f} %  presents {presents / secs:6.1f}/s"
        if phase == 'play':
            starts = [t for k, t in events if k == 'd' and t0 <= t < t1]
            gaps = sorted((b - a) / 1e6 for a, b in zip(starts, starts[1:]))
            if gaps:
                p99 = gaps[min(len(gaps) - 1, int(len(gaps) * 0.99))]
                mean = (starts[-1] - starts[0]) / 1e6 / (len(starts) - 1)
                text += (f"  steps {len(starts) / secs:5.1f}/s, intervals mean {mean:.3f} ms "
                         f"median {gaps[len(gaps) // 2]:.3f} p99 {p99:.3f} max {gaps[-1]:.3f} ms")
        out.append(text)
print("\n".join(out))
