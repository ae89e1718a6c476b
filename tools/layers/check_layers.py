#!/usr/bin/env python3
"""Checks the layering of src/ and prints the folder include graph of the game.

- Only files under src/engine/ include SDL or Box2D headers.
- src/engine/ includes nothing outside itself; src/samples/ only the engine and itself.
- The game folders (every other folder of src/) include each other without a cycle.

Exits 1 with one line per fault. Usage: check_layers.py SRC_DIR [STAMP_FILE]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
FOREIGN = re.compile(r'^(SDL2?/|SDL[_.A-Za-z0-9]*\.h$|box2d/)')


def folder_of(path):
    return path.split('/', 1)[0] if '/' in path else ''


def main():
    src = sys.argv[1]
    faults = []
    graph = {}
    for dirpath, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp')):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, '/')
            here = folder_of(rel)
            with open(full, encoding='utf-8') as f:
                text = f.read()
            for kind, target in INCLUDE.findall(text):
                if FOREIGN.match(target):
                    if here != 'engine':
                        faults.append(f'{rel}: includes {target}; only src/engine/ may see SDL and Box2D')
                    continue
                if kind != '"':
                    continue
                there = folder_of(target)
                if not os.path.exists(os.path.join(src, target)) or there == here:
                    continue
                if here == 'engine':
                    faults.append(f'{rel}: the engine includes {target}')
                elif here == 'samples' and there != 'engine':
                    faults.append(f'{rel}: a sample includes {target}')
                elif here not in ('engine', 'samples', '') and there not in ('engine', 'samples'):
                    graph.setdefault(here, {}).setdefault(there, 0)
                    graph[here][there] += 1
    # Cycles among the game folders: a depth-first search that reports each back edge's loop.
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, {})):
            if state.get(nxt) == 1:
                loop = stack[stack.index(nxt):] + [nxt]
                faults.append('include cycle among the game folders: ' + ' -> '.join(loop))
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node)
    if '-v' in sys.argv:
        for node in sorted(graph):
            print(node + ' -> ' + ', '.join(f'{t} ({n})' for t, n in sorted(graph[node].items())))
    if '--cycles-allowed' in sys.argv:
        for fault in [f for f in faults if f.startswith('include cycle')]:
            print('warning: ' + fault, file=sys.stderr)
        faults = [f for f in faults if not f.startswith('include cycle')]
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        return 1
    stamps = [a for a in sys.argv[2:] if not a.startswith('-')]
    if stamps:
        with open(stamps[0], 'w', encoding='utf-8') as f:
            f.write('layers checked\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
