#!/usr/bin/env bash
# The program's own C++ warns of nothing under clang -Wall -Wextra -Wconversion -Wshadow: every
# file, with the build's own flags where the build compiles it (tests/warnings/check.py).
# Args: <kaitentai binary> <source dir>.
exec python3 "$2/tests/warnings/check.py" "$@"
