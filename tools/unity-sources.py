#!/usr/bin/env python3
"""Prepares the sources of the libraries and of the data generator for the unity build, where a
compiler run reads several .cpp files of one target one after the other, so that what one file keeps
to itself does not reach the next.

    tools/unity-sources.py [folder ...]      # rewrites the files (default: source/; tools/datagen: the data generator)
    tools/unity-sources.py --qualify <build> # then qualifies their uses of their own names

For every .cpp below the folders:
  - an anonymous namespace becomes `namespace <File>Local`. <File> is the file's name without .cpp;
    when another .cpp of source/, tests/ or tools/ has the same name, the name of its folder goes in
    front (source/gamework/cpu/CpuItemUse.cpp: CpuCpuItemUseLocal). The namespace is not brought
    into the file's scope with a using-directive: such a directive would stay in force in the files
    after it in a batch, where a name of one file's namespace would then hide or match a name that
    another file means (an enum of steps that many files call kBegin, say).
  - a macro that the file defines and does not undefine is undefined at the end of the file.
It changes nothing in a file that has neither, so it can be run again at any time (after a merge that
brings new files, for example).

The uses of a file's own names outside its namespace then need `<File>Local::` in front. --qualify
writes it: it compiles each file of the build folder's libraries and data generator alone (syntax
only) and, where the compiler does not find a name and suggests the one of the file's own namespace,
puts the namespace in front at that place; it compiles the files again until none is left, and lists
the files whose other errors a person has to mend. Only the places that the compiler names change,
so a name that means something else (a member, a local variable) stays as it is. A name that the
file's namespace only brings in with a using-directive of its own (`using namespace DataGen;` in the
data generator's files) may get `<File>Local::` as well, which compiles; its own namespace reads
better there.

tools/unity-sources-check.cmake (the test UnitySources.LibraryFilesKeepTheirHelpersToThemselves)
fails on a file that needs the first step.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANONYMOUS = re.compile(r"^(\s*)namespace\s*\{(.*)$")
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_][A-Za-z0-9_]*)")
UNDEF = re.compile(r"^\s*#\s*undef\s+([A-Za-z_][A-Za-z0-9_]*)")


def base_names():
    """How many .cpp files of source/, tests/ and tools/ carry each file name."""
    counts = {}
    for top in ("source", "tests", "tools"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if name.endswith(".cpp"):
                    counts[name] = counts.get(name, 0) + 1
    return counts


def local_name(path, counts):
    name = os.path.basename(path)
    stem = re.sub(r"[^A-Za-z0-9_]", "_", name[: -len(".cpp")])
    if counts.get(name, 0) > 1:
        parent = os.path.basename(os.path.dirname(path))
        stem = re.sub(r"[^A-Za-z0-9_]", "_", parent[:1].upper() + parent[1:]) + stem
    return stem + "Local"


def closing_brace(text, start):
    """Offset of the brace that closes the one at text[start], skipping comments, string and
    character literals (raw strings included)."""
    depth = 0
    i = start
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                break
            continue
        if text.startswith("/*", i):
            i = text.find("*/", i + 2) + 2
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', text[i : i + 24])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = text.find(")" + raw.group(1) + '"', i + raw.end())
            i = end + len(raw.group(1)) + 2
            continue
        if c == '"' or (c == "'" and not (text[i - 1].isalnum() or text[i - 1] == "_")):
            i += 1
            while i < n and text[i] != c:
                i += 2 if text[i] == "\\" else 1
            i += 1
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    raise ValueError("no closing brace")


def convert(path, counts):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    original = text
    name = local_name(path, counts)
    while True:
        lines = text.split("\n")
        offset = 0
        found = None
        for number, line in enumerate(lines):
            match = ANONYMOUS.match(line)
            if match:
                found = (number, offset, match)
                break
            offset += len(line) + 1
        if not found:
            break
        number, offset, match = found
        indent, rest = match.group(1), match.group(2)
        lines[number] = f"{indent}namespace {name} {{{rest}"
        text = "\n".join(lines)
        close = closing_brace(text, offset + text[offset:].index("{"))
        line_end = text.find("\n", close)
        if line_end < 0:
            line_end = len(text)
        after = text[close + 1 : line_end]
        if re.fullmatch(r"\s*(//.*)?", after):
            after = f" // namespace {name}"
        text = text[: close + 1] + after + text[line_end:]
    defined = []
    undefined = set()
    for line in text.split("\n"):
        match = DEFINE.match(line)
        if match and match.group(1) not in defined:
            defined.append(match.group(1))
        match = UNDEF.match(line)
        if match:
            undefined.add(match.group(1))
    missing = [macro for macro in defined if macro not in undefined]
    if missing:
        if not text.endswith("\n"):
            text += "\n"
        text += "\n" + "".join(f"#undef {macro}\n" for macro in missing)
    if text != original:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return True
    return False


NOT_DECLARED = re.compile(r"^(/[^:]+|[^/][^:]*):(\d+):(\d+): error: '([A-Za-z_][A-Za-z0-9_]*)'")
WRONG = re.compile(r"^(/[^:]+):(\d+):(\d+): error: (?:'([A-Za-z_][A-Za-z0-9_]*)' is not a member of "
                   r"'(?:[A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_][A-Za-z0-9_]*Local)'|qualified-id in declaration)")


def libraries(build):
    """The files of the build folder's libraries and data generator (a unity build, configured) with
    the compiler command of their target: [(compiler and options, path)]."""
    import json
    import shlex
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        commands = json.load(f)
    result = []
    for entry in commands:
        match = re.search(r" -o (?:tools/)?CMakeFiles/(masu_[a-z_]+|masu-datagen)\.dir/", entry["command"])
        if not match or match.group(1).startswith("masu_test"):
            continue
        if entry["file"].endswith(".cxx"):
            with open(entry["file"], encoding="utf-8") as f:
                files = re.findall(r'#include "([^"]+)"', f.read())
        else:
            files = [entry["file"]]
        words = shlex.split(entry["command"])
        # The compiler and its options, less the object and the source.
        options = []
        skip = False
        for word in words[1:]:
            if skip:
                skip = False
                continue
            if word in ("-o", "-c", "-MT", "-MF"):
                skip = True
                continue
            if word == "-MD" or word.endswith((".cxx", ".cpp")):
                continue
            options.append(word)
        result += [([words[0]] + options, path) for path in files
                   if path.startswith((os.path.join(ROOT, "source", ""), os.path.join(ROOT, "tools", "datagen", "")))]
    return result


def compile_alone(compiler, path):
    """Compiles one file (syntax only); returns the diagnostics."""
    import subprocess
    run = subprocess.run(compiler + ["-fsyntax-only", "-fdiagnostics-column-unit=byte", "-fdiagnostics-plain-output",
                                     "-Wno-error", "-w", path],
                         capture_output=True, text=True, env=dict(os.environ, LC_ALL="C"))
    return run.returncode, run.stderr.split("\n")


def own_names(path, diagnostics):
    """The places where the file uses a name of its own namespace that the compiler does not find
    there: [(row, column, name, <File>Local)]; and the places where an earlier pass put the
    namespace before a name that is not one of it: [(row, column)]."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    locals_ = set(re.findall(r"namespace ([A-Za-z_][A-Za-z0-9_]*Local) \{", text))
    # The text of the file's own namespaces, for the names that the compiler does not suggest.
    own = ""
    for match in re.finditer(r"namespace ([A-Za-z_][A-Za-z0-9_]*Local) \{", text):
        own += text[match.end() : closing_brace(text, match.end() - 1)] + "\n"
    # Namespaces that the file's own namespace brings in with a using-directive.
    used = set(re.findall(r"using namespace (?:[A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_][A-Za-z0-9_]*);", own))
    places = []
    wrong = []
    for i, line in enumerate(diagnostics):
        match = WRONG.match(line)
        if match and os.path.abspath(match.group(1)) == path:
            wrong.append((int(match.group(2)), int(match.group(3))))
            continue
        match = NOT_DECLARED.match(line)
        if not match or os.path.abspath(match.group(1)) != path:
            continue
        name = match.group(4)
        # The suggestion is on the error's line or on the notes that follow it.
        notes = line
        for note in diagnostics[i + 1 : i + 6]:
            if ": error: " in note:
                break
            notes += "\n" + note
        local = None
        for suggestion in re.finditer(r"'(?:[A-Za-z_][A-Za-z0-9_]*::)*?([A-Za-z_][A-Za-z0-9_]*)::" + name + "'", notes):
            if suggestion.group(1) in locals_ or suggestion.group(1) in used:
                local = suggestion.group(1)
                break
        # A type is often suggested by its spelling instead ("does not name a type; did you mean
        # ..."): a type of the file's one namespace that the compiler does not find is that one.
        # (Only a type: a variable that the compiler does not find is most often one whose
        # declaration failed before.)
        if (local is None and len(locals_) == 1
                and re.search(r"(does not name a type|has not been declared|is not a (type|template)|with no type)", line)
                and re.search(r"(?<![A-Za-z0-9_.>])" + name + r"(?![A-Za-z0-9_])", own)):
            local = next(iter(locals_))
        if local:
            places.append((int(match.group(2)), int(match.group(3)), name, local))
    return places, wrong


def unqualify(path, wrong):
    """Takes <File>Local:: away at the places (the name there is not one of the namespace)."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    count = 0
    for row, column in sorted(set(wrong), reverse=True):
        text = lines[row - 1]
        # The last qualifier of a local namespace that starts before the column.
        found = [m for m in re.finditer(r"[A-Za-z_][A-Za-z0-9_]*Local::", text) if m.start() < column]
        if found:
            m = found[-1]
            lines[row - 1] = text[: m.start()] + text[m.end() :]
            count += 1
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return count


def qualify(path, places):
    """Writes <File>Local:: before the names at the places; returns their number."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    count = 0
    # From the end of each line, so that the columns before stay where they are.
    for row, column, name, local in sorted(set(places), reverse=True):
        text = lines[row - 1]
        start = column - 1
        if text[start : start + len(name)] != name:
            # A call may be reported at its parenthesis: the name is the last one before it.
            before = [m.start() for m in re.finditer(r"(?<![A-Za-z0-9_])" + name + r"\b", text[:start])]
            if not before:
                continue
            start = before[-1]
        if text[:start].endswith("::"):
            continue
        lines[row - 1] = text[:start] + local + "::" + text[start:]
        count += 1
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return count


def qualify_build(build):
    import concurrent.futures
    jobs = int(os.environ.get("JOBS", "3"))
    # A file that two targets compile (the data generator takes a few of the libraries' files) is
    # compiled and mended once.
    todo = [(compiler, path) for compiler, path in dict((path, (compiler, path)) for compiler, path in
                                                        reversed(libraries(build))).values()
            if re.search(r"namespace [A-Za-z_][A-Za-z0-9_]*Local \{", open(path, encoding="utf-8").read())]
    if len(sys.argv) > 3:
        todo = [(compiler, path) for compiler, path in todo if path in sys.argv[3:]]
    failed = []
    while todo:
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            results = list(pool.map(lambda item: compile_alone(*item), todo))
        again = []
        total = 0
        for (compiler, path), (code, diagnostics) in zip(todo, results):
            if code == 0:
                continue
            places, wrong = own_names(path, diagnostics)
            count = unqualify(path, wrong) if wrong else qualify(path, places) if places else 0
            if count:
                total += count
                again.append((compiler, path))
            else:
                failed.append((path, [line for line in diagnostics if ": error: " in line][:5]))
        print(f"{len(todo)} files compiled, {total} uses qualified")
        todo = again
    for path, errors in failed:
        print(path)
        for line in errors:
            print("    " + line)
    return 1 if failed else 0


def main():
    if sys.argv[1:2] == ["--qualify"]:
        sys.exit(qualify_build(sys.argv[2]))
    folders = sys.argv[1:] or [os.path.join(ROOT, "source")]
    counts = base_names()
    changed = 0
    for top in folders:
        for folder, _, files in sorted(os.walk(top)):
            for file in sorted(files):
                if file.endswith(".cpp") and convert(os.path.join(folder, file), counts):
                    changed += 1
    print(f"{changed} files changed")


if __name__ == "__main__":
    main()
