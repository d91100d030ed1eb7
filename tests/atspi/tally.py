"""The tally of the checks in this folder: each check counts as passed or
failed, and a failed one is printed as it happens."""

import subprocess

PASSED = 0
FAILED = 0


def check(condition, what):
    global PASSED, FAILED
    if condition:
        PASSED += 1
    else:
        FAILED += 1
        print(f"FAIL: {what}", flush=True)


def summary():
    """Prints the tally; the exit status for it."""
    print(f"{PASSED} passed, {FAILED} failed", flush=True)
    return 1 if FAILED else 0


def keys(*sequence):
    """Presses keys on the X server, as a user would (xdotool key names)."""
    subprocess.run(["xdotool", "key", "--delay", "120", *sequence], check=True)
