#!/usr/bin/env python3
"""Mutation run: how many small, deliberate faults in the code the tests catch.

    tools/mutation.py FOLDER_OR_FILE... [options]

    tools/mutation.py field                      every mutant of field/
    tools/mutation.py report/utf8.cpp --ops cmp,bound
    tools/mutation.py app --exclude app/code_line.cpp
    tools/mutation.py roots --list               only show the mutants
    tools/mutation.py keyeq --workdir /tmp/mut   keep the copies for next time
    tools/mutation.py keyeq --workdir /tmp/mut --rerun last.json
                                                 only the survivors of last.json
    tools/mutation.py keyeq --report last.json   last.json's figures again, with
                                                 the equivalents listed now

Each mutant is one small change to one file:

    cmp    a flipped or loosened comparison (< and <=, > and >=, == and !=)
    bound  an integer literal off by one (+1 and -1)
    const  a changed constant (an integer to 0, a character to the next
           one, true and false swapped)
    cond   a dropped condition: one side of && or || removed, if (c) made
           if (true) and if (false), a ! dropped
    call   a call statement dropped (f(x); and out << ...; become {})
    swap   two neighbouring arguments of a call swapped
    word   a string literal altered (a word loses its last letter, a blank
           is dropped, a printf width grows by one)

The tool never writes to the tree it is run from. It copies the tree's
files (those git knows, committed or not, plus untracked ones that are not
ignored) into --jobs copies under --workdir, configures each once with
-DTALMIVO_TESTS=ON in its own build folder, and then, one mutant at a time
per copy, writes the mutant, rebuilds incrementally and runs the fast tests
(ctest -LE slow, stopping at the first failure; without a label slow that
is every test). A test that fails, crashes or times out kills the mutant,
and so does a test program that crashes when the build lists its tests. A
mutant that does not build, whose file no target compiles, or whose
objects come out byte for byte those of the unchanged tree (code that the
preprocessor leaves out on this platform) is counted as not built. The unchanged copies must build and pass first, or the run
stops. Each copy builds with --build-jobs and tests with --test-jobs, so a
run takes about --jobs times that many cores.

Mutants known to be equivalent (no test can tell them from the real code)
are listed in tools/mutation-equivalent.txt, one a line, tab-separated:

    FILE <tab> OPERATOR <tab> LINE BEFORE <tab> LINE AFTER <tab> REASON

LINE BEFORE and LINE AFTER are the mutated lines with runs of blanks made
one blank and the ends trimmed, so an entry survives the line moving (the
--list output prints them in that form). They are left out of the ratio.

At the end it prints, per file and per folder, killed / non-equivalent,
the mutants that did not build, the equivalent ones, and every survivor as
FILE:LINE: OPERATOR: BEFORE -> AFTER. Exit status 0 when the run finished,
1 when a folder is below --min-ratio or more than 5 % of a folder's
mutants are listed as equivalent, 2 on a usage error or a broken baseline.

When a run would have more than --max mutants, a sample of --max is drawn
(by --seed), spread over every file and operator.

CI does not run it: it takes minutes to an hour. With --jobs 6, a folder
of 150 mutants in .cpp files takes about 5 minutes after the copies are
built (2 minutes); a mutant of a header that everything includes, such
as field/gf_elem.h, rebuilds nearly all of a copy, about 3 CPU-minutes.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import queue
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

OPERATORS = ["cmp", "bound", "const", "cond", "call", "swap", "word"]
SOURCE_EXTS = (".cpp", ".h", ".hpp", ".cc")
EQUIV_FILE = os.path.join("tools", "mutation-equivalent.txt")
COPY_MARK = ".talmivo-mutation-copy"

KEYWORDS = {
    "alignas", "alignof", "auto", "bool", "break", "case", "catch", "char",
    "class", "const", "constexpr", "const_cast", "continue", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum",
    "explicit", "extern", "false", "float", "for", "friend", "goto", "if",
    "inline", "int", "long", "mutable", "namespace", "new", "noexcept",
    "nullptr", "operator", "private", "protected", "public", "register",
    "reinterpret_cast", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this",
    "throw", "true", "try", "typedef", "typeid", "typename", "union",
    "unsigned", "using", "virtual", "void", "volatile", "while",
}
# Calls whose removal changes nothing a program can observe.
NO_EFFECT_CALLS = {"va_end"}
CONTROL = {"if", "while", "for", "switch"}

# ---------------------------------------------------------------- lexing

PUNCT = sorted("""<<= >>= <=> ->* ... :: -> ++ -- << >> <= >= == != && || += -= *= /= %=
&= |= ^= .* { } [ ] ( ) ; : , . ? ~ ! + - * / % ^ & | = < > #""".split(),
               key=len, reverse=True)
NUMBER = re.compile(r"0[xX][0-9a-fA-F']+[uUlL]*|0[bB][01']+[uUlL]*|"
                    r"\d[\d']*(\.\d*)?([eE][+-]?\d+)?[uUlLfF]*|\.\d+([eE][+-]?\d+)?[fFlL]?")
IDENT = re.compile(r"[A-Za-z_]\w*")


class Tok:
    __slots__ = ("kind", "text", "start", "end")

    def __init__(self, kind, text, start, end):
        self.kind, self.text, self.start, self.end = kind, text, start, end

    def __repr__(self):
        return f"{self.kind}:{self.text!r}@{self.start}"


def tokenize(src):
    """C++ tokens outside comments and preprocessor lines."""
    toks = []
    i, n = 0, len(src)
    line_start = True
    while i < n:
        c = src[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n:
                j = src.find("\n", i)
                if j < 0:
                    i = n
                    break
                if src[j - 1] == "\\":
                    i = j + 1
                    continue
                i = j
                break
            continue
        line_start = False
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
            continue
        if src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        m = re.match(r'(u8|u|U|L)?R"([^(\s]*)\(', src[i:i + 40])
        if m:
            close = ")" + m.group(2) + '"'
            j = src.find(close, i + m.end())
            j = n if j < 0 else j + len(close)
            toks.append(Tok("rawstr", src[i:j], i, j))
            i = j
            continue
        m = re.match(r"(u8|u|U|L)?([\"'])", src[i:i + 3])
        if m:
            q = m.group(2)
            j = i + m.end()
            while j < n and src[j] != q and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            j = min(j + 1, n)
            toks.append(Tok("str" if q == '"' else "chr", src[i:j], i, j))
            i = j
            continue
        if c.isdigit() or (c == "." and i + 1 < n and src[i + 1].isdigit()):
            m = NUMBER.match(src, i)
            toks.append(Tok("num", m.group(0), i, m.end()))
            i = m.end()
            continue
        m = IDENT.match(src, i)
        if m:
            toks.append(Tok("id", m.group(0), i, m.end()))
            i = m.end()
            continue
        for p in PUNCT:
            if src.startswith(p, i):
                toks.append(Tok("op", p, i, i + len(p)))
                i += len(p)
                break
        else:
            toks.append(Tok("op", c, i, i + 1))
            i += 1
    return toks


def match_brackets(toks):
    """Index of the partner of every (, [ and {, both ways."""
    partner = {}
    stack = []
    for k, t in enumerate(toks):
        if t.kind != "op":
            continue
        if t.text in "([{":
            stack.append(k)
        elif t.text in ")]}":
            if stack:
                o = stack.pop()
                partner[o], partner[k] = k, o
    return partner


def template_brackets(toks):
    """Indexes of < and > that are template brackets, not comparisons."""
    marks = set()
    # No && or ||: in "a < b && c > d" they join two comparisons.
    allowed = {"::", ",", "*", "&"}
    for k, t in enumerate(toks):
        if t.text != "<" or t.kind != "op" or k == 0:
            continue
        prev = toks[k - 1]
        if prev.kind != "id" or prev.text in ("return", "case"):
            continue
        depth, j, inner = 1, k + 1, []
        while j < len(toks) and depth > 0:
            u = toks[j]
            if u.kind in ("id", "num"):
                pass
            elif u.text == "<":
                depth += 1
                inner.append(j)
            elif u.text == ">":
                depth -= 1
                inner.append(j)
            elif u.text == ">>":
                depth -= 2
            elif u.text in allowed:
                pass
            else:
                break
            j += 1
        if depth <= 0:
            marks.add(k)
            marks.update(inner)
    return marks


def function_body_depths(toks, partner):
    """For every token, whether it lies inside a function body."""
    inside = [False] * len(toks)
    spans = []
    for k, t in enumerate(toks):
        if t.text == "{" and t.kind == "op" and k in partner and k > 0:
            j = k - 1
            while j >= 0 and toks[j].text in ("const", "override", "noexcept", "final",
                                              "mutable", "constexpr"):
                j -= 1
            if j >= 0 and toks[j].text in (")", "else", "do", "try"):
                spans.append((k, partner[k]))
    for a, b in spans:
        for j in range(a, b + 1):
            inside[j] = True
    return inside


# ---------------------------------------------------------------- mutants

class Mutant:
    def __init__(self, path, op, start, end, new, src):
        self.path, self.op, self.start, self.end, self.new = path, op, start, end, new
        self.line = src.count("\n", 0, start) + 1
        ls = src.rfind("\n", 0, start) + 1
        le = src.find("\n", end)
        le = len(src) if le < 0 else le
        self.before = squash(src[ls:le])
        self.after = squash(src[ls:start] + new + src[end:le])
        self.ident = None

    def key(self):
        return (self.path, self.op, self.before, self.after)

    def apply(self, src):
        return src[:self.start] + self.new + src[self.end:]

    def text(self):
        return f"{self.path}:{self.line}: {self.op}: {self.before}  ->  {self.after}"


def squash(s):
    return " ".join(s.split())


def literal_value(text):
    core = text.rstrip("uUlL").replace("'", "")
    if "." in core or ("e" in core.lower() and not core.lower().startswith("0x")):
        return None
    try:
        return int(core, 0) if not (len(core) > 1 and core[0] == "0" and core[1].isdigit()) \
            else int(core, 8)
    except ValueError:
        return None


def format_literal(value, like):
    suffix = like[len(like.rstrip("uUlL")):]
    core = like[:len(like) - len(suffix)] if suffix else like
    if value < 0:
        return f"-{-value}" if not core.lower().startswith("0x") else f"-0x{-value:X}"
    if core.lower().startswith("0x"):
        digits = core[2:]
        s = f"{value:X}" if digits.upper() == digits else f"{value:x}"
        return core[:2] + s.rjust(len(digits), "0") + suffix
    return str(value) + suffix


def is_array_bound(toks, k):
    """The literal is the size in an array declaration: T name[N]."""
    if k < 3 or toks[k - 1].text != "[" or k + 1 >= len(toks) or toks[k + 1].text != "]":
        return False
    name, before = toks[k - 2], toks[k - 3]
    if name.kind != "id":
        return False
    return (before.kind == "id" and before.text not in ("return", "case", "else", "throw")) \
        or before.text in ("*", "&", ">")


def in_attribute(toks, k, in_body):
    """The literal is an argument of an attribute, or of a macro in a
    declaration (FOO_PRINTF(2, 3)): it steers the compiler's checks, not
    what the program does."""
    if in_body[k]:
        return False
    depth = 0
    for j in range(k - 1, -1, -1):
        t = toks[j]
        if t.text in (";", "{", "}"):
            return False
        if t.text == ")":
            depth += 1
        elif t.text == "(":
            if depth:
                depth -= 1
                continue
            name = toks[j - 1] if j else None
            if name is not None and name.kind == "id" and (
                    name.text in ("__attribute__", "__declspec", "alignas")
                    or re.fullmatch(r"[A-Z][A-Z0-9_]*", name.text)):
                return True
        elif t.text == "[" and j and toks[j - 1].text == "[":
            return True  # [[attribute(...)]]
    return False


def operand_bounds(toks, partner, k, direction):
    """The operand of the && or || at k: the token span to its left or right."""
    stops = {",", ";", "?", ":", "&&", "||", "=", "{", "}", "+=", "-=", "|=", "&=", "<<"}
    j = k + direction
    last = None
    while 0 <= j < len(toks):
        t = toks[j]
        if t.kind == "op":
            if direction > 0 and t.text in "([" and j in partner:
                last = partner[j]
                j = partner[j] + 1
                continue
            if direction < 0 and t.text in ")]" and j in partner:
                last = partner[j]
                j = partner[j] - 1
                continue
            if t.text in ")](" or t.text in stops:
                break
        if t.kind == "id" and t.text == "return":
            break
        last = j
        j += direction
    return last


def mutants_of(path, src, ops):
    toks = tokenize(src)
    partner = match_brackets(toks)
    templ = template_brackets(toks)
    in_body = function_body_depths(toks, partner)
    out = []

    def add(op, start, end, new):
        if op in ops and src[start:end] != new:
            out.append(Mutant(path, op, start, end, new, src))

    flips = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
    for k, t in enumerate(toks):
        prev = toks[k - 1] if k else None
        after_operator = prev is not None and prev.text == "operator"
        if t.kind == "op" and t.text in flips and k not in templ and not after_operator:
            add("cmp", t.start, t.end, flips[t.text])

        if t.kind == "num" and not is_array_bound(toks, k) and not in_attribute(toks, k, in_body):
            v = literal_value(t.text)
            if v is not None:
                add("bound", t.start, t.end, format_literal(v + 1, t.text))
                if v > 0 or (prev is not None and prev.text in flips):
                    # 0 goes to -1 only as a bound: i >= 0 becomes i >= -1.
                    add("bound", t.start, t.end, format_literal(v - 1, t.text))
                add("const", t.start, t.end, format_literal(0 if v else 1, t.text))
        if t.kind == "id" and t.text in ("true", "false"):
            add("const", t.start, t.end, "false" if t.text == "true" else "true")
        if t.kind == "chr":
            m = re.fullmatch(r"'(.)'", t.text)
            if m and m.group(1) != "\\":
                ch = m.group(1)
                nxt = chr(ord(ch) + 1) if ch != " " else "_"
                if nxt in "'\\":
                    nxt = chr(ord(nxt) + 1)
                add("const", t.start, t.end, f"'{nxt}'")
            elif t.text == "'\\n'":
                add("const", t.start, t.end, "' '")

        if t.kind == "op" and t.text in ("&&", "||") and k not in templ and in_body[k]:
            lo = operand_bounds(toks, partner, k, -1)
            hi = operand_bounds(toks, partner, k, +1)
            if lo is not None and hi is not None:
                # Drop the right side, then the left side.
                add("cond", toks[k - 1].end, toks[hi].end, "")
                add("cond", toks[lo].start, toks[k + 1].start, "")
        if t.kind == "id" and t.text == "if" and k + 1 < len(toks):
            o = k + 1
            if toks[o].text == "constexpr":
                o += 1
            if toks[o].text == "(" and o in partner:
                c = partner[o]
                inner = src[toks[o].end:toks[c].start]
                if ";" not in inner:
                    add("cond", toks[o].end, toks[c].start, "true")
                    add("cond", toks[o].end, toks[c].start, "false")
        if t.kind == "op" and t.text == "!" and in_body[k] and not after_operator:
            add("cond", t.start, t.end, "")

        if t.kind == "str" and not fixed_string(toks, k):
            new = altered_literal(t.text)
            if new is not None:
                add("word", t.start, t.end, new)

    # Call statements.
    for k, t in enumerate(toks):
        if t.kind != "id" or t.text in KEYWORDS or not in_body[k]:
            continue
        prev = toks[k - 1] if k else None
        if prev is None or not statement_starts_after(toks, partner, k - 1):
            continue
        end = call_statement_end(toks, partner, k)
        if end is None or t.text in NO_EFFECT_CALLS:
            continue
        add("call", t.start, toks[end].end, "{}")

    # Swapped neighbouring arguments.
    for k, t in enumerate(toks):
        if t.text != "(" or t.kind != "op" or k == 0 or k not in partner or not in_body[k]:
            continue
        callee = toks[k - 1]
        if not ((callee.kind == "id" and callee.text not in KEYWORDS) or
                (callee.text == ">" and (k - 1) in templ)):
            continue
        args = split_args(toks, partner, k)
        for a, b in zip(args, args[1:]):
            ta = src[toks[a[0]].start:toks[a[1]].end]
            tb = src[toks[b[0]].start:toks[b[1]].end]
            if ta.strip() == tb.strip():
                continue
            # A format string never trades places with a value: that only
            # fails to build.
            if (toks[a[0]].kind == "str") != (toks[b[0]].kind == "str"):
                continue
            s, e = toks[a[0]].start, toks[b[1]].end
            middle = src[toks[a[1]].end:toks[b[0]].start]
            add("swap", s, e, tb + middle + ta)

    seen, unique = set(), []
    for m in out:
        k = (m.start, m.end, m.new)
        if k not in seen:
            seen.add(k)
            unique.append(m)
    unique.sort(key=lambda m: (m.start, OPERATORS.index(m.op)))
    # Identical mutants on identical lines get an occurrence number so that
    # every one of them has an identity of its own.
    count = {}
    for m in unique:
        base = "\x1f".join(m.key())
        count[base] = count.get(base, 0) + 1
        m.ident = hashlib.sha1(f"{base}\x1f{count[base]}".encode()).hexdigest()[:12]
    return unique


def fixed_string(toks, k):
    """A string that is no message: extern "C", static_assert's, asm's."""
    j = k - 1
    while j >= 0 and toks[j].kind == "str":
        j -= 1
    if j < 0:
        return False
    if toks[j].text == "extern":
        return True
    if toks[j].text in ("(", ",") and j > 0:
        o = j
        while o >= 0 and toks[o].text != "(":
            o -= 1
        return o > 0 and toks[o - 1].text in ("static_assert", "asm", "__asm__")
    return toks[j].text == "operator"


def statement_starts_after(toks, partner, j):
    t = toks[j]
    if t.text in (";", "{", "}", "else") and t.kind in ("op", "id"):
        return True
    if t.text == ")" and j in partner:
        o = partner[j]
        return o > 0 and toks[o - 1].text in CONTROL
    return False


def call_statement_end(toks, partner, k):
    """Index of the ; of a statement that is one call (or one << chain)."""
    j = k + 1
    n = len(toks)
    saw_call = False
    while j < n:
        t = toks[j]
        if t.text in ("::", ".", "->") and j + 1 < n and toks[j + 1].kind == "id":
            j += 2
            continue
        if t.text == "(" and j in partner:
            saw_call = True
            j = partner[j] + 1
            continue
        break
    if j < n and toks[j].text == ";" and saw_call:
        return j
    if j < n and toks[j].text == "<<" and j == k + 1:
        # A stream statement: everything up to the ; at this depth.
        while j < n and toks[j].text != ";":
            if toks[j].text in "([{" and j in partner:
                j = partner[j]
            elif toks[j].text in ("{", "}", "=", "return"):
                return None
            j += 1
        return j if j < n else None
    return None


def split_args(toks, partner, k):
    """Token spans (first, last) of the top-level arguments of the call at k."""
    close = partner[k]
    args, first = [], k + 1
    j = k + 1
    while j < close:
        t = toks[j]
        if t.text in "([{" and t.kind == "op" and j in partner:
            j = partner[j] + 1
            continue
        if t.text == ",":
            if first <= j - 1:
                args.append((first, j - 1))
            first = j + 1
        j += 1
    if first <= close - 1 and args:
        args.append((first, close - 1))
    elif not args:
        return []
    return args


WORD = re.compile(r"(?<![%\\\w])[^\W\d_]{2,}")


def altered_literal(lit):
    q = lit.index('"')
    prefix, body = lit[:q + 1], lit[q + 1:-1]
    if not lit.endswith('"') or len(lit) < q + 2:
        return None
    m = WORD.search(body)
    if m:
        w = m.group(0)
        return prefix + body[:m.start()] + w[:-1] + body[m.end():] + '"'
    m = re.search(r"%(\d+)", body)
    if m:
        return prefix + body[:m.start(1)] + str(int(m.group(1)) + 1) + body[m.end(1):] + '"'
    if " " in body:
        i = body.index(" ")
        return prefix + body[:i] + body[i + 1:] + '"'
    if body == "":
        return prefix + ' "'
    return None


# ---------------------------------------------------------------- the copies

def git_files(repo):
    out = subprocess.run(["git", "-C", repo, "ls-files", "-z", "--cached", "--others",
                          "--exclude-standard"], check=True, capture_output=True).stdout
    return sorted({f for f in out.decode().split("\0") if f and os.path.isfile(os.path.join(repo, f))})


def sync_tree(repo, files, dest):
    """Make dest's sources equal to repo's, writing only what differs."""
    wanted = set(files)
    for f in files:
        s, d = os.path.join(repo, f), os.path.join(dest, f)
        data = open(s, "rb").read()
        if os.path.exists(d) and not os.path.islink(d):
            if open(d, "rb").read() == data:
                continue
        os.makedirs(os.path.dirname(d), exist_ok=True)
        with open(d, "wb") as fh:
            fh.write(data)
        shutil.copymode(s, d)
    for root, dirs, names in os.walk(dest):
        rel_root = os.path.relpath(root, dest)
        if rel_root == ".":
            dirs[:] = [x for x in dirs if x != "build"]
        for name in names:
            rel = os.path.normpath(os.path.join(rel_root, name))
            if rel not in wanted and rel != COPY_MARK:
                os.remove(os.path.join(root, name))


class Copy:
    def __init__(self, root, args):
        self.root = root
        self.build = os.path.join(root, "build")
        self.args = args
        self.dirty = None  # (path, original bytes) of the file a mutant changed
        self.objects = {}  # object file -> digest, of the unchanged tree's build

    def object_digests(self, newer_than=None):
        """Digests of the build's object files, or of those written since
        newer_than (a time.time_ns() value)."""
        found = {}
        for root, _, names in os.walk(self.build):
            for name in names:
                if not name.endswith((".o", ".obj")):
                    continue
                path = os.path.join(root, name)
                if newer_than is not None and os.stat(path).st_mtime_ns < newer_than:
                    continue
                with open(path, "rb") as fh:
                    found[path] = hashlib.sha256(fh.read()).hexdigest()
        return found

    def configure(self):
        cmd = ["cmake", "-S", self.root, "-B", self.build, "-DTALMIVO_TESTS=ON"]
        if shutil.which("ninja"):
            cmd += ["-G", "Ninja"]
        cmd += self.args.cmake_arg
        # A reused copy keeps its build only if it was configured the same
        # way: a cache remembers an option it was once given, so another
        # --cmake-arg (say, sanitizers on) starts the build afresh.
        stamp = os.path.join(self.build, "mutation-configure.json")
        if os.path.exists(os.path.join(self.build, "CMakeCache.txt")):
            try:
                if json.load(open(stamp, encoding="utf-8")) == cmd:
                    return
            except (OSError, ValueError):
                pass
            shutil.rmtree(self.build)
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode != 0:
            raise RuntimeError(f"configure failed in {self.root}:\n{r.stdout}{r.stderr}")
        with open(stamp, "w", encoding="utf-8") as fh:
            json.dump(cmd, fh)

    def build_now(self, timeout):
        """(state, log): state is "ok", "failed", "idle" (nothing was rebuilt),
        "same" (every rebuilt object is the unchanged tree's) or "crashed"
        (the test program died listing its tests)."""
        started = time.time_ns()
        rc, out = run_group(["cmake", "--build", self.build, "-j", str(self.args.build_jobs)],
                            timeout)
        if rc is None:
            return "failed", "build timed out"
        if rc != 0:
            # gtest_discover_tests runs the test program at build time: a
            # mutant that makes it crash or hang there broke the tests, not
            # the build.
            if "Error running test executable" in out:
                return "crashed", out[-4000:]
            return "failed", out[-4000:]
        if "ninja: no work to do" in out or re.search(r"^\[\d+/\d+\] Re-checking globbed directories"
                                                   r"\.\.\.\s*\Z", out, re.M):
            return "idle", out[-4000:]
        # Code the preprocessor leaves out here (another platform's) compiles
        # to the very objects of the unchanged tree: no test can see it.
        if self.objects and self.dirty:
            rebuilt = self.object_digests(newer_than=started)
            if rebuilt and all(self.objects.get(p) == d for p, d in rebuilt.items()):
                return "same", out[-4000:]
        return "ok", out[-4000:]

    def test_now(self, stop_on_failure=True):
        cmd = ["ctest", "--test-dir", self.build, "-LE", "slow", "-j", str(self.args.test_jobs),
               "--timeout", str(self.args.timeout), "--output-on-failure"]
        if stop_on_failure:
            cmd.append("--stop-on-failure")
        if self.args.tests_exclude:
            cmd += ["-E", self.args.tests_exclude]
        rc, out = run_group(cmd, self.args.timeout * 40 + 60)
        if rc is None:
            return False, "the test run timed out", 0
        failed = re.findall(r"^\s*\d+ - (\S+) \(", out, re.M)
        m = re.search(r"tests passed, (\d+) tests failed out of (\d+)", out)
        ran = int(m.group(2)) if m else 0
        return rc == 0, (failed[0] if failed else out[-2000:]), ran

    def restore(self):
        if self.dirty:
            path, data = self.dirty
            with open(os.path.join(self.root, path), "wb") as fh:
                fh.write(data)
            self.dirty = None

    def write_mutant(self, m, original):
        if self.dirty and self.dirty[0] != m.path:
            self.restore()
        if not self.dirty:
            self.dirty = (m.path, original.encode())
        with open(os.path.join(self.root, m.path), "wb") as fh:
            fh.write(m.apply(original).encode())


RUNNING = set()
RUNNING_LOCK = threading.Lock()


def run_group(cmd, timeout):
    """(exit status, stdout and stderr); status None on timeout. The command
    runs in a group of its own so that a timeout ends its children too (a
    test ctest started, a compiler ninja started)."""
    p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                         text=True, errors="replace", start_new_session=True)
    with RUNNING_LOCK:
        RUNNING.add(p.pid)
    try:
        out, _ = p.communicate(timeout=timeout)
        return p.returncode, out
    except subprocess.TimeoutExpired:
        return None, ""
    finally:
        # Before the wait, while the group's id cannot be anyone else's.
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
        p.wait()
        with RUNNING_LOCK:
            RUNNING.discard(p.pid)


def kill_running():
    """Ends every build and test run still going (their groups are not in
    the terminal's, so ^C does not reach them)."""
    with RUNNING_LOCK:
        for pid in RUNNING:
            try:
                os.killpg(pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass


# ---------------------------------------------------------------- running

def load_equivalents(repo):
    entries = []
    path = os.path.join(repo, EQUIV_FILE)
    if not os.path.exists(path):
        return entries
    for n, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 5:
            print(f"{EQUIV_FILE}:{n}: needs 5 tab-separated fields, has {len(parts)}",
                  file=sys.stderr)
            sys.exit(2)
        entries.append(tuple(squash(p) for p in parts[:4]) + (parts[4].strip(),))
    return entries


def folder_of(path):
    return os.path.dirname(path) or "."


def select_files(repo, targets, excludes):
    files = []
    for t in targets:
        t = os.path.normpath(t)
        full = os.path.join(repo, t)
        if os.path.isdir(full):
            for name in sorted(os.listdir(full)):
                if name.endswith(SOURCE_EXTS) and os.path.isfile(os.path.join(full, name)):
                    files.append(os.path.join(t, name))
        elif os.path.isfile(full):
            files.append(t)
        else:
            print(f"mutation.py: no such folder or file: {t}", file=sys.stderr)
            sys.exit(2)
    ex = {os.path.normpath(e) for e in excludes}
    return [f for f in dict.fromkeys(files) if f not in ex]


def sample(mutants, limit, seed):
    if limit <= 0 or len(mutants) <= limit:
        return mutants
    rng = random.Random(seed)
    groups = {}
    for m in mutants:
        groups.setdefault((m.path, m.op), []).append(m)
    keys = sorted(groups)
    # Every file and operator keeps a share in proportion to its size, at
    # least one while there are fewer groups than the limit; what rounding
    # leaves over goes to the largest remainders.
    total = len(mutants)
    exact = {k: limit * len(groups[k]) / total for k in keys}
    share = {k: min(len(groups[k]), max(1 if len(keys) <= limit else 0, int(exact[k])))
             for k in keys}
    left = limit - sum(share.values())
    for k in sorted(keys, key=lambda k: (share[k] - exact[k], k)):
        if left <= 0:
            break
        if share[k] < len(groups[k]):
            share[k] += 1
            left -= 1
    while left < 0:  # more groups than the limit
        k = rng.choice([k for k in keys if share[k] > 0])
        share[k] -= 1
        left += 1
    chosen = []
    for k in keys:
        chosen += rng.sample(groups[k], share[k])
    chosen.sort(key=lambda m: (m.path, m.start))
    return chosen


def main():
    ap = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        epilog=__doc__.split("\n\n", 1)[1],
        formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("targets", nargs="+", metavar="FOLDER_OR_FILE",
                    help="folders (their .cpp and .h files) or files, relative to the tree")
    ap.add_argument("--repo", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                    help="the tree to copy (default: the one holding this script)")
    ap.add_argument("--exclude", action="append", default=[], metavar="FILE",
                    help="a file not to mutate; may be repeated")
    ap.add_argument("--ops", default=",".join(OPERATORS),
                    help="comma-separated operators (default: all: %(default)s)")
    ap.add_argument("--jobs", type=int, default=4, help="parallel copies (default 4)")
    ap.add_argument("--build-jobs", type=int, default=2,
                    help="make jobs per copy (default 2)")
    ap.add_argument("--test-jobs", type=int, default=2,
                    help="ctest jobs per copy (default 2)")
    ap.add_argument("--timeout", type=int, default=30,
                    help="seconds one test may take before the mutant counts as killed (default 30)")
    ap.add_argument("--tests-exclude", default="", metavar="REGEX",
                    help="ctest -E regex of further tests to leave out")
    ap.add_argument("--max", type=int, default=600,
                    help="at most this many mutants, sampled by --seed (0: all; default 600)")
    ap.add_argument("--seed", type=int, default=1, help="seed of the sample (default 1)")
    ap.add_argument("--workdir", help="where the copies live; kept after the run and "
                    "reused by the next one (default: a temporary folder, removed)")
    ap.add_argument("--cmake-arg", action="append", default=[],
                    help="one more argument for the copies' cmake configure")
    ap.add_argument("--list", action="store_true",
                    help="print the mutants and exit, without building anything")
    ap.add_argument("--json", metavar="FILE", help="write every mutant's outcome to FILE")
    ap.add_argument("--rerun", metavar="FILE",
                    help="only the mutants that survived in this earlier --json FILE")
    ap.add_argument("--report", metavar="FILE",
                    help="print the figures of this earlier --json FILE again, with the "
                    "equivalents listed now, building nothing")
    ap.add_argument("--min-ratio", type=float, default=0.95,
                    help="a folder below this killed / non-equivalent fails the run (default 0.95)")
    args = ap.parse_args()

    repo = os.path.abspath(args.repo)
    ops = set(o.strip() for o in args.ops.split(",") if o.strip())
    bad = ops - set(OPERATORS)
    if bad:
        ap.error(f"unknown operator(s): {', '.join(sorted(bad))}")
    files = select_files(repo, args.targets, args.exclude)
    if not files:
        ap.error("nothing to mutate")

    sources, mutants = {}, []
    for f in files:
        sources[f] = open(os.path.join(repo, f), encoding="utf-8").read()
        mutants += mutants_of(f, sources[f], ops)
    all_count = len(mutants)
    # Whatever --ops chose, the equivalents' check looks at every operator.
    all_keys = {m.key() for f in files for m in mutants_of(f, sources[f], set(OPERATORS))}
    if args.rerun:
        old = json.load(open(args.rerun, encoding="utf-8"))
        keep = {r["id"] for r in old["mutants"] if r["outcome"] == "survived"}
        mutants = [m for m in mutants if m.ident in keep]
    equivalents = load_equivalents(repo)
    equiv_keys = {e[:4]: e[4] for e in equivalents}

    if args.report:
        old = json.load(open(args.report, encoding="utf-8"))
        before = {r["id"]: (r["outcome"], r.get("detail", "")) for r in old["mutants"]}
        mutants = [m for m in mutants if m.ident in before]
        results = {}
        for m in mutants:
            outcome, detail = before[m.ident]
            if outcome in ("survived", "equivalent"):
                outcome = "equivalent" if m.key() in equiv_keys else "survived"
            if outcome != "not-run":
                results[m.ident] = (outcome, detail)
        return report(mutants, results, equiv_keys, args, files, all_keys)

    mutants = sample(mutants, args.max, args.seed)

    if args.list:
        for m in mutants:
            mark = "  [equivalent]" if m.key() in equiv_keys else ""
            print(f"{m.text()}{mark}")
            print(f"    {m.path}\t{m.op}\t{m.before}\t{m.after}\t")
        print(f"{len(mutants)} mutants (of {all_count}) in {len(files)} files")
        return 0

    workdir = args.workdir or tempfile.mkdtemp(prefix="talmivo-mutation-")
    workdir = os.path.realpath(workdir)
    real_repo = os.path.realpath(repo)
    if workdir == real_repo or workdir.startswith(real_repo + os.sep) \
            or real_repo.startswith(workdir + os.sep):
        ap.error("--workdir must lie outside the tree being mutated and must not hold it")
    os.makedirs(workdir, exist_ok=True)
    # The copies are synced by deleting what the tree lacks: never in a
    # folder that is not ours.
    for i in range(args.jobs):
        root = os.path.join(workdir, f"copy{i}")
        if os.path.isdir(root) and os.listdir(root) \
                and not os.path.exists(os.path.join(root, COPY_MARK)):
            ap.error(f"{root} exists and is not a copy this tool made")
    tree_files = git_files(repo)
    copies = [Copy(os.path.join(workdir, f"copy{i}"), args) for i in range(args.jobs)]

    def prepare(c):
        os.makedirs(c.root, exist_ok=True)
        open(os.path.join(c.root, COPY_MARK), "w").close()
        sync_tree(repo, tree_files, c.root)
        c.configure()
        state, log = c.build_now(timeout=3600)
        if state not in ("ok", "idle"):
            raise RuntimeError(f"the unchanged tree does not build in {c.root}:\n{log}")
        c.objects = c.object_digests()
        ok, why, ran = c.test_now(stop_on_failure=False)
        if not ok:
            raise RuntimeError(f"the unchanged tree fails its tests in {c.root}: {why}")
        if ran == 0:
            raise RuntimeError(f"no tests ran in {c.root}: {why}")

    t0 = time.time()
    print(f"mutation.py: {len(mutants)} mutants (of {all_count}) in {len(files)} files; "
          f"{args.jobs} copies in {workdir}", file=sys.stderr, flush=True)
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for fut in [pool.submit(prepare, c) for c in copies]:
                fut.result()
    except RuntimeError as e:
        print(f"mutation.py: {e}", file=sys.stderr)
        if not args.workdir:
            shutil.rmtree(workdir, ignore_errors=True)
        return 2
    ready = time.time() - t0
    print(f"mutation.py: copies ready after {ready:.0f} s", file=sys.stderr, flush=True)

    free = queue.Queue()
    for c in copies:
        free.put(c)
    results = {}
    lock = threading.Lock()
    done = [0]

    stop = threading.Event()

    def run_one(m):
        if stop.is_set():
            return
        c = free.get()
        try:
            c.write_mutant(m, sources[m.path])
            state, log = c.build_now(timeout=900)
            if state == "crashed":
                outcome, detail = "killed", "the test program crashed listing its tests"
            elif state == "failed":
                outcome, detail = "no-build", ""
            elif state == "idle":
                # Nothing includes or compiles the file: no test can see it.
                outcome, detail = "no-build", "not compiled"
            elif state == "same":
                outcome, detail = "no-build", "not compiled here: the same objects"
            else:
                passed, why, _ = c.test_now()
                outcome, detail = ("survived", "") if passed else ("killed", why)
        finally:
            free.put(c)
        if stop.is_set():
            return  # cut short by the interrupt: no outcome
        if outcome == "survived" and m.key() in equiv_keys:
            outcome = "equivalent"
        with lock:
            results[m.ident] = (outcome, detail)
            done[0] += 1
            print(f"[{done[0]}/{len(mutants)}] {outcome:10} {m.path}:{m.line} {m.op}"
                  + (f" ({detail})" if detail else ""), file=sys.stderr, flush=True)

    # The mutants go out in file order, so a copy mostly stays on one file
    # and a header is rebuilt as seldom as possible.
    interrupted = False
    pool = concurrent.futures.ThreadPoolExecutor(args.jobs)
    try:
        futs = [pool.submit(run_one, m) for m in mutants]
        for f in futs:
            f.result()
    except KeyboardInterrupt:
        interrupted = True
        stop.set()
        kill_running()
        print("mutation.py: interrupted; the figures below are of the mutants run so far",
              file=sys.stderr)
    finally:
        pool.shutdown(wait=True, cancel_futures=True)
        for c in copies:
            c.restore()
        if not args.workdir:
            shutil.rmtree(workdir, ignore_errors=True)

    status = report(mutants, results, equiv_keys, args, files, all_keys)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as fh:
            json.dump({"mutants": [
                {"id": m.ident, "file": m.path, "line": m.line, "op": m.op,
                 "before": m.before, "after": m.after,
                 "outcome": results.get(m.ident, ("not-run", ""))[0],
                 "detail": results.get(m.ident, ("", ""))[1]} for m in mutants]},
                fh, ensure_ascii=False, indent=1)
    spent = time.time() - t0
    print(f"mutation.py: {spent:.0f} s in all, {spent - ready:.0f} s for {len(results)} mutants "
          f"on {args.jobs} copies", file=sys.stderr)
    return 1 if interrupted else status


def report(mutants, results, equiv_keys, args, files, all_keys):
    per_file = {f: {"killed": 0, "survived": 0, "equivalent": 0, "no-build": 0} for f in files}
    survivors = []
    for m in mutants:
        outcome = results.get(m.ident, ("not-run", ""))[0]
        if outcome == "not-run":
            continue
        per_file[m.path][outcome] += 1
        if outcome == "survived":
            survivors.append(m)
    folders = {}
    for f in files:
        agg = folders.setdefault(folder_of(f), {k: 0 for k in per_file[f]})
        for k, v in per_file[f].items():
            agg[k] += v

    def line(name, s):
        non_eq = s["killed"] + s["survived"]
        ratio = f"{100 * s['killed'] / non_eq:5.1f} %" if non_eq else "    - "
        return (f"{name:40} {s['killed']:4} / {non_eq:<4} {ratio}   "
                f"equivalent {s['equivalent']}, not built {s['no-build']}")

    print(f"{'file':40} killed / non-equivalent")
    for f in files:
        print(line(f, per_file[f]))
    print()
    status = 0
    for name, s in folders.items():
        print(line(name + "/", s))
        non_eq = s["killed"] + s["survived"]
        built = non_eq + s["equivalent"]
        if non_eq and s["killed"] / non_eq < args.min_ratio:
            status = 1
        if built and s["equivalent"] > 0.05 * built:
            print(f"  {name}/: {s['equivalent']} of {built} mutants are listed as equivalent, "
                  f"more than 5 %")
            status = 1
    if survivors:
        print("\nsurvivors:")
        for m in survivors:
            print(f"  {m.text()}")
            print(f"      {m.path}\t{m.op}\t{m.before}\t{m.after}\t")
    # An entry that no mutant matches any more, or whose mutant a test
    # killed, is wrong now: say so, so that the list stays true.
    wrong = []
    killed_keys = {m.key() for m in mutants
                   if results.get(m.ident, ("not-run", ""))[0] == "killed"}
    for k in equiv_keys:
        if k in killed_keys:
            wrong.append(f"killed, so not equivalent: {' | '.join(k)}")
        elif k[0] in files and k not in all_keys:
            wrong.append(f"no such mutant any more: {' | '.join(k)}")
    if wrong:
        print()
    for w in wrong:
        print(f"{EQUIV_FILE}: {w}")
    return status


if __name__ == "__main__":
    sys.exit(main())
