#!/usr/bin/env python3
"""The manual page murkhold(6), made from the README so the two always say the same.

    packaging/manpage.py README.md VERSION OUT.6.gz

NAME comes from the README's first sentence, DESCRIPTION from the paragraphs under its title, and
the rest from its "## Command line" section: the synopsis code block, the options table (OPTIONS),
the paragraph that starts "Exit codes:" (EXIT STATUS), and every "###" subsection as a section of
its own. The page is written gzip-compressed without a time stamp, so builds are reproducible.
A README that lacks one of these pieces stops the build with the reason.
"""
import gzip
import re
import sys
from pathlib import Path


def fail(message):
    sys.exit(f"manpage.py: {message}")


def escape(text):
    """Plain text for roff: backslashes, and characters beyond ASCII as named glyphs."""
    text = text.replace("\\", "\\e")
    return "".join(c if ord(c) < 128 else f"\\[u{ord(c):04X}]" for c in text)


def code(text, metavariables):
    """A code span: bold, with hyphens that stay hyphens (options are copied from man pages). In
    table keys, words with a capital letter that are no option (FILE, WxH) are placeholders: italic."""
    words = []
    for word in text.split(" "):
        styled = escape(word).replace("-", "\\-")
        italic = metavariables and not word.startswith("-") and re.search(r"[A-Z]", word)
        words.append(("\\fI" if italic else "\\fB") + styled + "\\fR")
    return " ".join(words)


def inline(text, metavariables=False):
    """Markdown inline markup: code spans, bold, links (their text), no images."""
    out = []
    for i, part in enumerate(re.split(r"`([^`]*)`", text)):
        if i % 2:
            out.append(code(part, metavariables))
            continue
        part = re.sub(r"!\[[^\]]*\]\([^)]*\)", "", part)
        part = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", part)
        part = escape(part)
        part = re.sub(r"\*\*([^*]+)\*\*", r"\\fB\1\\fR", part)
        out.append(part)
    return "".join(out).strip()


def line_safe(text):
    """A roff text line must not start with a control character."""
    return "\\&" + text if text[:1] in (".", "'") else text


def blocks(lines):
    """Markdown blocks: ('code', [lines]), ('table', [rows]), ('list', [items]), ('para', text)."""
    result, i = [], 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("```"):
            j = i + 1
            while j < len(lines) and not lines[j].startswith("```"):
                j += 1
            result.append(("code", lines[i + 1:j]))
            i = j + 1
        elif line.startswith("|"):
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                cells = [c.strip() for c in re.split(r"(?<!\\)\|", lines[i].strip())[1:-1]]
                if not all(re.fullmatch(r":?-*:?", c) for c in cells):
                    rows.append(cells)
                i += 1
            result.append(("table", rows))
        elif line.startswith("- "):
            items = []
            while i < len(lines) and (lines[i].startswith("- ") or lines[i].startswith("  ")):
                if lines[i].startswith("- "):
                    items.append(lines[i][2:])
                else:
                    items[-1] += " " + lines[i].strip()
                i += 1
            result.append(("list", items))
        elif line.strip():
            para = []
            while i < len(lines) and lines[i].strip() and not lines[i].startswith(("```", "|", "- ", "#")):
                para.append(lines[i].strip())
                i += 1
            if not para:  # a heading inside a section's text: kept as a paragraph of its own
                para, i = [line.lstrip("# ")], i + 1
            result.append(("para", " ".join(para)))
        else:
            i += 1
    return result


def roff(block, header_row=True):
    kind, value = block
    if kind == "code":
        body = "\n".join(line_safe(escape(l)) if l else "" for l in value)
        return f".PP\n.RS 4\n.nf\n{body}\n.fi\n.RE"
    if kind == "table":
        rows = value[1:] if header_row else value
        return "\n".join(f".TP\n{line_safe(inline(r[0], True))}\n{line_safe(inline(' '.join(r[1:])))}"
                         for r in rows)
    if kind == "list":
        return "\n".join(f".IP \\(bu 2\n{line_safe(inline(item))}" for item in value)
    return f".PP\n{line_safe(inline(value))}"


def sections(lines, level):
    """Splits lines at headings of exactly `level` hashes: [(title, lines)], the text before the
    first heading under the title None. Fenced code is never split."""
    out, title, current, fenced = [], None, [], False
    for line in lines:
        if line.startswith("```"):
            fenced = not fenced
        match = None if fenced else re.match(r"^(#+) (.*)$", line)
        if match and len(match.group(1)) == level:
            out.append((title, current))
            title, current = match.group(2).strip(), []
        else:
            current.append(line)
    out.append((title, current))
    return out


def build(readme, version):
    top = sections(readme.splitlines(), 1)
    if len(top) < 2:
        fail("the README has no '# title'")
    name, body = top[1]
    chapters = sections(body, 2)
    intro = [b for b in blocks(chapters[0][1]) if b[0] == "para" and inline(b[1])]
    if not intro:
        fail("the README has no description under its title")
    summary = re.match(r"(.+?)\.(\s|$)", intro[0][1])
    if not summary:
        fail("the README's description does not start with a sentence")
    command_line = next((c for t, c in chapters if t == "Command line"), None)
    if command_line is None:
        fail("the README has no '## Command line' section")
    parts = sections(command_line, 3)
    main = blocks(parts[0][1])
    synopsis = next((b for b in main if b[0] == "code"), None)
    table = next((b for b in main if b[0] == "table" and b[1] and b[1][0][0] == "option"), None)
    if synopsis is None or table is None:
        fail("the '## Command line' section needs a synopsis code block and an '| option |' table")

    first = summary.group(1)
    out = [f'.TH {name.upper()} 6 "" "{name} {version}" "Games"',
           ".nh", ".ad l",
           ".SH NAME", f"{name} \\- {inline(first[:1].lower() + first[1:])}",
           ".SH SYNOPSIS"]
    for line in synopsis[1]:
        words = line.split(" ", 1)
        rest = re.sub(r"\b([a-z]+)\b", r"\\fI\1\\fR", escape(words[1])) if len(words) > 1 else ""
        out += [f".B {words[0]}", rest] if rest else [f".B {words[0]}"]
    out.append(".SH DESCRIPTION")
    out += [roff(b) for b in intro]
    out.append(".SH OPTIONS")
    exit_status = []
    for b in main:
        if b is synopsis:
            continue
        if b[0] == "para" and b[1].startswith("Exit codes:"):
            exit_status.append(b)
        else:
            out.append(roff(b))
    if exit_status:
        out.append(".SH EXIT STATUS")
        out += [roff(b) for b in exit_status]
    for title, lines in parts[1:]:
        out.append(f'.SH "{escape(title.upper())}"')
        out += [roff(b) for b in blocks(lines)]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: manpage.py README.md VERSION OUT.6.gz")
    readme, version, out = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
    page = build(readme.read_text(encoding="utf-8"), version)
    tmp = out.with_name(out.name + ".tmp")
    with open(tmp, "wb") as raw, gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as gz:
        gz.write(page.encode("ascii"))
    tmp.replace(out)


if __name__ == "__main__":
    main()
