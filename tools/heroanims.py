#!/usr/bin/env python3
"""Writes the animation controllers of the four heroes (assets/Animations/Hero<type>.anim).

The hero sets the float parameters "HSpeed" and "VSpeed" (the blend values of its direction item)
and the integer "Direction" (1 north ... 8 north-west) every frame, and fires the trigger "Exit"
when it steps onto an exit, and the trigger "Attack" when it shoots. A hero walks in direction d
while Direction is d and the blend values point that way (for east, HSpeed above 0.5); otherwise it
stands facing d. Every walking and standing state has a transition to each of the others and to
the attack of its direction, and the attack returns to them when it has played; only the exit is
reached through the any-state list, so that nothing cuts the exit animation short. The exit
animation ends with the event FinishedAnimation.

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
ATTACK_RATE = 12   # wind-up and blow in a sixth of a second, well inside the fire rate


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
        '  <parameter name="Attack" type="trigger"/>',
    ]
    moving = states[:]  # the walking and standing states
    for d, (dname, step) in enumerate(DIRECTIONS, start=1):
        first = base + (d - 1) * 6
        states.append((f"{hero}Attack{dname}", f"Cell{first + 4},Cell{first + 5}", ATTACK_RATE, d, step, None))
    for name, frames, rate, d, _, kind in states:
        attacking = kind is None
        loop = "false" if attacking else "true"
        lines.append(f'  <state name="{name}" frames="{frames}" rate="{rate}" loop="{loop}">')
        if not attacking:
            lines.append(f'    <transition to="{hero}Attack{DIRECTIONS[d - 1][0]}">'
                         f'{condition("Direction", "equals", d)}<if param="Attack"/></transition>')
        for other, _, _, od, ostep, walking in moving:
            if other == name:
                continue
            for t in transitions_to(other, od, ostep, walking):
                if attacking:
                    t = t.replace('">', '" atEnd="true">', 1)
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
