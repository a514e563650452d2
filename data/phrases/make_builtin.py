#!/usr/bin/env python3
"""Writes builtin.txt from builtin.src: every {Q sura:aya} becomes that verse's text,
taken verbatim from data/quran/verses.tsv (Uthmani column). Run from anywhere."""
import os
import re

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
verses = {}
with open(os.path.join(root, "data", "quran", "verses.tsv"), encoding="utf-8") as f:
    for line in f:
        parts = line.rstrip("\n").split("\t")
        if len(parts) < 4 or not parts[0].isdigit():
            continue
        verses[(int(parts[1]), int(parts[2]))] = parts[3]

out = []
with open(os.path.join(here, "builtin.src"), encoding="utf-8") as f:
    for line in f:
        line = line.rstrip("\n")
        line = re.sub(r"\{Q (\d+):(\d+)\}", lambda m: verses[(int(m.group(1)), int(m.group(2)))], line)
        if not 21 <= len(line) <= 209:
            raise SystemExit("phrase of %d characters: %s" % (len(line), line))
        out.append(line)
if len(out) != 155:
    raise SystemExit("%d phrases instead of 155" % len(out))
with open(os.path.join(here, "builtin.txt"), "w", encoding="utf-8", newline="\n") as f:
    f.write("".join(p + "\n" for p in out))
