#!/usr/bin/env python3
"""Counts the cap iterations of a run: one block per global iteration in the
cap iteration dump, each opening with the first row of the group stiffness
("SS  1")."""
import sys

with open(sys.argv[1], encoding="ascii", errors="replace") as f:
    print(sum(1 for line in f if line.startswith("SS  1 ")))
