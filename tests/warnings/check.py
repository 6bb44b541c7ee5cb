#!/usr/bin/env python3
"""The program's own C++, every file of it, warns of nothing under clang with -Wall -Wextra
-Wconversion -Wshadow. The files the build compiles are checked with the build's own flags;
those it does not (the page's, the web backend's, the fuzzers') with the plain ones, the page's
calls into JavaScript standing in as declarations (emscripten.h beside this file), and the
page's once more with Emscripten's clang where it is installed. Warnings in headers not of the
sources are not the program's. Commands are read as lists, never through a shell, so a source
folder with spaces in its path is checked like any other.
Args: <kaitentai binary> <source dir>."""
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

binary, src = sys.argv[1], os.path.realpath(sys.argv[2])
build = os.path.dirname(os.path.realpath(binary))
here = os.path.join(src, "tests", "warnings")
FLAGS = ["-fsyntax-only", "-Wall", "-Wextra", "-Wconversion", "-Wshadow"]
# Each call into JavaScript as the declaration of its C++ side (after emscripten.h here).
EM_JS = ['-DEM_JS(ret,name,params,...)=extern "C" ret name params',
         '-DEM_ASYNC_JS(ret,name,params,...)=extern "C" ret name params']
ON_CI = os.environ.get("CI") == "true"
WARNING = re.compile(r"^(.+?):\d+:\d+: (?:warning|error):", re.M)

cache = os.path.join(build, "CMakeCache.txt")
if os.path.exists(cache) and "KAITENTAI_SANITIZE:BOOL=ON" in open(cache, encoding="utf-8").read():
    print("skipped: the compiler's warnings are checked with the normal build")
    sys.exit(77)
if not shutil.which("clang++"):
    print("skipped: clang is not installed (./test installs it)")
    sys.exit(1 if ON_CI else 77)
db = os.path.join(build, "compile_commands.json")
if not os.path.exists(db):
    print(f"FAIL: no {db}")
    sys.exit(1)


def run(command):
    p = subprocess.run(command, capture_output=True, text=True, errors="replace")
    return p.returncode, p.stdout + p.stderr


# The flags must make clang see a narrowing and a shadowed name.
with tempfile.TemporaryDirectory() as out:
    planted = os.path.join(out, "planted.cpp")
    with open(planted, "w", encoding="utf-8") as f:
        f.write("int f(long wide) {\n  int narrow = wide;\n"
                "  { int narrow = 1; (void)narrow; }\n  return narrow;\n}\n")
    _, said = run(["clang++", *FLAGS, planted])
    if len(WARNING.findall(said)) != 2:
        print(said)
        print(f"FAIL: clang {' '.join(FLAGS[1:])} does not see both planted faults")
        sys.exit(1)

checks = []  # (compiler, file, arguments before the flags)
seen = set()
for entry in json.load(open(db, encoding="utf-8")):
    file = entry["file"]
    if file in seen:
        continue
    seen.add(file)
    if file.startswith(build + os.sep):
        continue  # generated tables
    words = entry.get("arguments") or shlex.split(entry["command"])
    args, skip = [], False
    # The build's command without its compiler, output and input.
    for w in words[1:]:
        if skip:
            skip = False
        elif w == "-o":
            skip = True
        elif w not in ("-c", file):
            args.append(w)
    checks.append(("clang++", file, args))
from_build = len(seen)

others = 0
for root, dirs, files in os.walk(src):
    dirs[:] = [d for d in dirs if d not in (".git", "node_modules")
               and not (root == src and d.startswith("build"))]
    for name in sorted(files):
        path = os.path.join(root, name)
        if name.endswith(".cpp") and path not in seen:
            others += 1
            checks.append(("clang++", path, ["-std=c++17", f"-I{src}", "-isystem", here, *EM_JS]))

# The page's and the web backend's files again as the browser build compiles them, for a
# machine of 32 bits, with Emscripten's own header.
wasm = 0
if shutil.which("em++"):
    for folder in ("page", os.path.join("runtime", "backends", "web")):
        for name in sorted(os.listdir(os.path.join(src, folder))):
            if name.endswith(".cpp"):
                wasm += 1
                checks.append(("em++", os.path.join(src, folder, name),
                               ["-std=c++17", "-fexceptions", f"-I{src}"]))
else:
    print("Emscripten is not installed: the page's files are checked for this machine only")
    if ON_CI:
        sys.exit(1)

jobs = int(os.environ.get("KT_JOBS", "4"))
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    results = list(pool.map(lambda c: (c[1], *run([c[0], *c[2], *FLAGS, c[1]])), checks))

failed = [file for file, rc, _ in results if rc != 0]
warned = sorted({m.group(0) for _, _, said in results for m in WARNING.finditer(said)
                 if m.group(1).startswith(src + os.sep)
                 and not m.group(1).startswith(build + os.sep)})
if failed or warned:
    for file, rc, said in results:
        if rc != 0 or WARNING.search(said):
            print(said)
    for file in failed:
        print(f"{file}: clang failed")
    print(f"FAIL: clang warns in {len(warned)} places or fails (above)")
    sys.exit(1)
if from_build < 50 or others < 5:
    print(f"FAIL: only {from_build} files of the build and {others} others found")
    sys.exit(1)
print(f"{from_build} files of the build, {others} others and {wasm} for the browser clean "
      f"under clang {' '.join(FLAGS[1:])}")
