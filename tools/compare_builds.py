#!/usr/bin/env python3
"""Runs two builds of talmivo on the same words and compares every byte.

    tools/compare_builds.py OLD_BUILD_DIR NEW_BUILD_DIR [--words N] [--seed S]

Each build dir must hold talmivo and talmivo-task. For every case both
programs run in a fresh folder with stdin at end of input; the console, the
exit status and solution.txt (or its absence) must be identical, and so must
standard error, which is compared and counted on its own. The cases:
exercises of every type with 0..3 errors (made by the old talmivo-task),
the same words with 1..3 more random errors, random words, mutated lines,
and a few fixed words that reach the rare endings. Prints a count per
ending, every difference and the differences per old ending; exits 1 on
any difference, unless every differing case has an ending named by
--may-differ (for a change that is meant to alter those reports), or, for a
difference in standard error alone, by --stderr-may-differ ("missing" is the
case without code.txt).
"""
import argparse, collections, os, random, re, subprocess, sys, tempfile

HEX = "0123456789ABCDEF"

def run(exe, folder, code):
    for name in os.listdir(folder):
        p = os.path.join(folder, name)
        if os.path.isdir(p):
            os.rmdir(p)
        else:
            os.remove(p)
    if code is not None:
        with open(os.path.join(folder, "code.txt"), "wb") as f:
            f.write(code)
    r = subprocess.run([exe], cwd=folder, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    rep = os.path.join(folder, "solution.txt")
    report = open(rep, "rb").read() if os.path.exists(rep) else None
    return r.returncode, r.stdout, r.stderr, report

def ending(status, report):
    if report is None:
        return "rejected"
    tail = report.decode("cp1251", "replace")
    for key, text in [("no_errors", "ошибок нет"), ("corrected", "декодировали верно"),
                      ("searched", "получено перебором"), ("search_failed", "Перебором не найдено"),
                      ("key_mismatch", "по методу ТБМ"), ("roots_failed", "")]:
        if text and text in tail:
            return key
    return "roots_failed" if status != 0 else "other"

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old"); ap.add_argument("new")
    ap.add_argument("--words", type=int, default=3000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--may-differ", default="",
                    help="comma-separated old endings whose cases may differ")
    ap.add_argument("--stderr-may-differ", default="",
                    help="comma-separated old endings whose standard error may differ")
    a = ap.parse_args()
    a.old, a.new = os.path.abspath(a.old), os.path.abspath(a.new)
    allowed = set(filter(None, a.may_differ.split(",")))
    stderr_allowed = set(filter(None, a.stderr_may_differ.split(",")))
    rng = random.Random(a.seed)
    cases = []
    per = max(1, a.words // 40)
    for errors in range(4):
        out = subprocess.run([os.path.join(a.old, "talmivo-task"), "--count", str(min(999, per * 5)),
                              "--seed", str(a.seed + errors), "--errors", str(errors)],
                             stdout=subprocess.PIPE, check=True, text=True).stdout
        for line in out.splitlines():
            # "# talmivo-task VERSION, seed N" first, then "NN  <code line>  codeword
            # ..."; older builds print no first line, or the code line first.
            if line.startswith("#"):
                continue
            m = re.search(r"[0-9A-F]{15} [A-J]", line)
            if not m:
                continue
            code = m.group(0)
            cases.append(code.encode())
            if errors:
                w = list(code[:15])
                for p in rng.sample(range(15), rng.randint(1, 3)):
                    w[p] = HEX[(HEX.index(w[p]) + rng.randint(1, 15)) % 16]
                cases.append(("".join(w) + code[15:]).encode())
    for _ in range(per * 5):
        cases.append(("".join(rng.choice(HEX) for _ in range(15)) + " " + rng.choice("ABCDEFGHIJ")).encode())
    base = b"00000C000070030 C"
    for _ in range(per * 2):
        b = bytearray(base + rng.choice([b"", b"\n", b"\r\n", b" tail\nsecond"]))
        p = rng.randrange(len(b))
        b[p] = rng.choice(b"abcdefgGK \t\n\x00\xef\xff09AF")
        cases.append(bytes(b))
    cases += [b"", b"00000C000070030", b"\xef\xbb\xbf00000C000070030 C", b"00000C000070031 C",
              b"00000C000070033 C", b"000000001BF57AD B", b"000000000000005 A",
              b"000000000000000 A\n", b"00000C000070030 J", b"FFFFFFFFFFFFFFF J"]
    counts = collections.Counter()
    diff_counts = collections.Counter()
    stderr_counts = collections.Counter()
    became = collections.Counter()
    diffs = stderr_diffs = unexpected = 0
    with tempfile.TemporaryDirectory() as d1, tempfile.TemporaryDirectory() as d2:
        for code in cases + [None]:
            old = run(os.path.join(a.old, "talmivo"), d1, code)
            new = run(os.path.join(a.new, "talmivo"), d2, code)
            kind = ending(old[0], old[3]) if code is not None else "missing"
            counts[kind] += 1
            # Status, console and report; standard error on its own.
            if (old[0], old[1], old[3]) != (new[0], new[1], new[3]):
                diffs += 1
                diff_counts[kind] += 1
                became[kind + " -> " + ending(new[0], new[3])] += 1
                if kind not in allowed:
                    unexpected += 1
                    print("DIFF", kind, repr(code), "status", old[0], new[0],
                          "console same" if old[1] == new[1] else "console differs",
                          "report same" if old[3] == new[3] else "report differs")
            if old[2] != new[2]:
                stderr_diffs += 1
                stderr_counts[kind] += 1
                if kind not in allowed and kind not in stderr_allowed:
                    unexpected += 1
                    print("STDERR DIFF", kind, repr(code), repr(old[2]), repr(new[2]))
    print("cases", sum(counts.values()), dict(counts), "differences", diffs,
          "in standard error", stderr_diffs)
    print("differences by old ending", dict(diff_counts))
    print("old ending -> new ending", dict(became))
    print("standard error differences by old ending", dict(stderr_counts))
    return 1 if unexpected else 0

if __name__ == "__main__":
    sys.exit(main())
