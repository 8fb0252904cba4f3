#!/usr/bin/env python3
"""Runs one command and prints its wall time in seconds and the peak
resident memory of the process in kilobytes, on one line:

  WALL_SECONDS PEAK_KB EXIT_STATUS

The clock is read just before the process is started and just after it has
ended, so the wall time is that of the run alone: no timer process or
wrapper is started and ended inside the timed span (on a virtual machine
each costs several milliseconds, which would count against every run
alike). The peak memory is that of the command's own process (the largest
resident set of the children waited for).

Usage: timed_run.py STDOUT_FILE COMMAND [ARG ...]
       (the command's standard output and error go to STDOUT_FILE)"""
import resource
import subprocess
import sys
import time


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], "wb") as out:
        start = time.perf_counter()
        rc = subprocess.call(argv[2:], stdout=out, stderr=subprocess.STDOUT)
        wall = time.perf_counter() - start
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    print(f"{wall:.3f} {peak} {rc}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
