#!/usr/bin/env python3
"""Writes the animation controllers of the monsters (assets/Animations/<Kind>.anim for level 1,
<Kind>L2.anim and <Kind>L3.anim for levels 2 and 3; the game gives a monster of level 2 or 3 the
controller of its level).

The monster sets the integer "Direction" (1 north ... 8 north-west) and the floats "HSpeed" and
"VSpeed" (1 along the axes it walks, 0 while it thinks); a grunt also sets the bool "Fire" while it
stands next to the hero and plays "<Kind><Direction>Hit" itself. Every state is reached from the
any-state list: "<Kind>Walk<Direction>" while either speed is above 0.5, "<Kind>Idle<Direction>"
(the first walking frame held) otherwise; a grunt's swing while "Fire" holds.

Frames come from "Sprite Sheets/monsters": (kind - 1) * 48 + (level - 1) * 16 + (d - 1) * 2 + f for
walking frames f = 0, 1, and 288 + (level - 1) * 8 + d - 1 for a grunt's club swing.

    tools/monsteranims.py [OUTDIR]      (default: assets/Animations)
"""
import os
import sys

KINDS = ["Ghost", "Grunt", "Demon", "Sorcerer", "Lobber", "Death"]
DIRECTIONS = ["North", "NorthEast", "East", "SouthEast", "South", "SouthWest", "West", "NorthWest"]
WALK_RATE = {"Ghost": 3, "Grunt": 5, "Demon": 5, "Sorcerer": 4, "Lobber": 4, "Death": 3}
SWING_RATE = 6     # club up, club down: a swing in a third of a second


def cond(param, op=None, value=None):
    if op is None:
        return '<if param="%s"/>' % param
    return '<if param="%s" op="%s" value="%s"/>' % (param, op, value)


def controller(kind_index, level):
    kind = KINDS[kind_index]
    base = kind_index * 48 + (level - 1) * 16
    grunt = kind == "Grunt"
    out = []
    suffix = "" if level == 1 else " level %d" % level
    out.append("<!-- %s%s: written by tools/monsteranims.py; edit the tool, not this file. -->" % (kind, suffix))
    out.append('<controller sheet="Sprite Sheets/monsters" default="%sIdleSouth">' % kind)
    out.append('  <parameter name="HSpeed" type="float" value="0"/>')
    out.append('  <parameter name="VSpeed" type="float" value="0"/>')
    out.append('  <parameter name="Direction" type="int" value="5"/>')
    if grunt:
        out.append('  <parameter name="Fire" type="bool" value="false"/>')
    for d, name in enumerate(DIRECTIONS, start=1):
        first = base + (d - 1) * 2
        out.append('  <state name="%sIdle%s" frames="Cell%d" rate="0" loop="true"/>' % (kind, name, first))
        out.append('  <state name="%sWalk%s" frames="Cell%d,Cell%d" rate="%d" loop="true"/>'
                   % (kind, name, first, first + 1, WALK_RATE[kind]))
        if grunt:
            swing = 288 + (level - 1) * 8 + d - 1
            out.append('  <state name="%s%sHit" frames="Cell%d,Cell%d" rate="%d" loop="true"/>'
                       % (kind, name, swing, first, SWING_RATE))
    out.append("  <any>")
    for d, name in enumerate(DIRECTIONS, start=1):
        facing = cond("Direction", "equals", d)
        calm = " " + cond("Fire", "false") if grunt else ""
        if grunt:
            out.append('    <transition to="%s%sHit">%s %s</transition>' % (kind, name, facing, cond("Fire", "true")))
        for speed in ("HSpeed", "VSpeed"):
            out.append('    <transition to="%sWalk%s">%s %s%s</transition>'
                       % (kind, name, facing, cond(speed, "greater", 0.5), calm))
        out.append('    <transition to="%sIdle%s">%s %s %s%s</transition>'
                   % (kind, name, facing, cond("HSpeed", "less", 0.5), cond("VSpeed", "less", 0.5), calm))
    out.append("  </any>")
    out.append("</controller>")
    return "\n".join(out) + "\n"


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Animations")
    os.makedirs(outdir, exist_ok=True)
    for k, kind in enumerate(KINDS):
        for level in (1, 2, 3):
            name = kind + ("" if level == 1 else "L%d" % level) + ".anim"
            with open(os.path.join(outdir, name), "w", encoding="utf-8") as f:
                f.write(controller(k, level))


if __name__ == "__main__":
    main()
