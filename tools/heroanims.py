#!/usr/bin/env python3
"""Writes the animation controllers of the four heroes (assets/Animations/Hero<type>.anim).

The hero sets the float parameters "HSpeed" and "VSpeed" (the blend values of its direction item)
and the integer "Direction" (1 north ... 8 north-west) every frame, and fires the trigger "Exit"
when it steps onto an exit. A hero walks in direction d while Direction is d and the blend values
point that way (for east, HSpeed above 0.5); otherwise it stands facing d. Every walking and
standing state has a transition to each of the others, so that no state is left through the
any-state list (which would cut the exit animation short). The exit animation ends with the event
FinishedAnimation.

Frames come from "Sprite Sheets/characteranimations": base + (d - 1) * 6 + f with base 0, 48, 96,
144 and f = 0, 1, 2 the walking frames, 3 standing; the exit spins through 240 + (hero - 1) * 4 + k.

    tools/heroanims.py [OUTDIR]      (default: assets/Animations)
"""
import os
import sys

HEROES = ["Warrior", "Valkyrie", "Wizard", "Elf"]
DIRECTIONS = [
    ("North", (0, 1)), ("NorthEast", (1, 1)), ("East", (1, 0)), ("SouthEast", (1, -1)),
    ("South", (0, -1)), ("SouthWest", (-1, -1)), ("West", (-1, 0)), ("NorthWest", (-1, 1)),
]
WALK_RATE = 8      # frames a second: A, C, B, C is two strides in half a second
EXIT_RATE = 6


def sign_conditions(step, walking):
    """Conditions on HSpeed/VSpeed: all hold for walking, or the list of single negations."""
    out = []
    for param, s in (("HSpeed", step[0]), ("VSpeed", step[1])):
        if s > 0:
            out.append((param, "greater" if walking else "less", 0.5))
        elif s < 0:
            out.append((param, "less" if walking else "greater", -0.5))
    return out


def condition(param, op, value):
    return f'<if param="{param}" op="{op}" value="{value:g}"/>'


def transitions_to(name, d, step, walking):
    direction = condition("Direction", "equals", d)
    conds = sign_conditions(step, walking)
    if walking:
        return [f'<transition to="{name}">{direction}{"".join(condition(*c) for c in conds)}</transition>']
    # Standing: facing d and not walking that way (any one blend value off).
    return [f'<transition to="{name}">{direction}{condition(*c)}</transition>' for c in conds]


def controller(hero_index, hero):
    base = hero_index * 48
    states = []
    for d, (dname, step) in enumerate(DIRECTIONS, start=1):
        first = base + (d - 1) * 6
        states.append((f"{hero}Idle{dname}", f"Cell{first + 3}", 0, d, step, False))
        walk = ",".join(f"Cell{first + f}" for f in (0, 2, 1, 2))
        states.append((f"{hero}Walk{dname}", walk, WALK_RATE, d, step, True))
    lines = [
        f'<!-- {hero}: written by tools/heroanims.py; edit the tool, not this file. -->',
        f'<controller sheet="Sprite Sheets/characteranimations" default="{hero}IdleNorth">',
        '  <parameter name="HSpeed" type="float" value="0"/>',
        '  <parameter name="VSpeed" type="float" value="0"/>',
        '  <parameter name="Direction" type="int" value="0"/>',
        '  <parameter name="Exit" type="trigger"/>',
    ]
    for name, frames, rate, _, _, _ in states:
        lines.append(f'  <state name="{name}" frames="{frames}" rate="{rate}" loop="true">')
        for other, _, _, d, step, walking in states:
            if other == name:
                continue
            for t in transitions_to(other, d, step, walking):
                lines.append("    " + t)
        lines.append("  </state>")
    exit_frames = ",".join(f"Cell{240 + hero_index * 4 + k}" for k in range(4))
    lines += [
        f'  <state name="{hero}Exit" frames="{exit_frames}" rate="{EXIT_RATE}" loop="false">',
        '    <event at="end" call="FinishedAnimation"/>',
        '  </state>',
        '  <any>',
        f'    <transition to="{hero}Exit"><if param="Exit"/></transition>',
        '  </any>',
        '</controller>',
    ]
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Animations")
    os.makedirs(out, exist_ok=True)
    for i, hero in enumerate(HEROES):
        path = os.path.join(out, f"Hero{hero.lower()}.anim")
        with open(path, "w", encoding="utf-8") as f:
            f.write(controller(i, hero))
        print(path)


if __name__ == "__main__":
    main()
