#!/usr/bin/env python3
"""The product code's include graph keeps the layering and has no cycle.

The layers, top to bottom: app/ -> art/ -> windows/ -> windows/console/ ->
windows/console/linux/. A file may include headers of its own layer or of any
layer below it, except the back end's: only the back end itself includes
windows/console/linux/ headers, everything above reaches it through
windows/console/platform.h, so that the tests can link a fake in its place.
The back end in turn includes the console headers it implements and draws
(platform.h, the cell model, the failures), and nothing above them.

A cycle is one between modules (x.h and x.cpp together are module x): a.cpp
including b.h while b.cpp includes a.h is one, although the headers alone are
not.

Usage: include_graph_test.py SOURCE_ROOT
       include_graph_test.py --self-test
"""
import pathlib
import re
import sys
import tempfile

LAYERS = ["app", "art", "windows", "windows/console", "windows/console/linux"]
BACK_END = "windows/console/linux"
CONSOLE = "windows/console"

# Cycles allowed to stand for a while, each as the set of its modules: none
# today, and a new one is taken apart rather than listed. An entry that no
# longer matches a cycle fails the test, so that it is removed at once.
KNOWN_CYCLES = []

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def layer_of(path):
    folder = str(pathlib.PurePosixPath(path).parent)
    return LAYERS.index(folder) if folder in LAYERS else None


def module_of(path):
    return str(pathlib.PurePosixPath(path).with_suffix(""))


def read_includes(root):
    """Each source file of the layers, relative to root, with what it includes."""
    files = {}
    for folder in LAYERS:
        for path in sorted((root / folder).glob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                name = path.relative_to(root).as_posix()
                files[name] = INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))
    return files


def layering_faults(files):
    faults = []
    for source, includes in files.items():
        from_layer = layer_of(source)
        for target in includes:
            to_layer = layer_of(target)
            if to_layer is None:
                faults.append(f"{source} includes {target}, outside the layers")
            elif to_layer < from_layer and not (LAYERS[from_layer] == BACK_END and LAYERS[to_layer] == CONSOLE):
                faults.append(f"{source} includes {target}: upward, from {LAYERS[from_layer]}/ to {LAYERS[to_layer]}/")
            elif LAYERS[to_layer] == BACK_END and LAYERS[from_layer] != BACK_END:
                faults.append(f"{source} includes {target}: the back end is reached through windows/console/platform.h")
    return faults


def module_graph(files):
    graph = {}
    for source, includes in files.items():
        edges = graph.setdefault(module_of(source), set())
        for target in includes:
            if layer_of(target) is not None and module_of(target) != module_of(source):
                edges.add(module_of(target))
    return graph


def strongly_connected(graph):
    """Tarjan's components of more than one module, each as a set."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(graph.get(node, ())):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.add(member)
                if member == node:
                    break
            if len(component) > 1:
                components.append(component)

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return components


def cycle_faults(files, known):
    cycles = strongly_connected(module_graph(files))
    faults = [f"include cycle: {' <-> '.join(sorted(cycle))}" for cycle in cycles if cycle not in known]
    faults += [
        f"known cycle {' <-> '.join(sorted(cycle))} is gone: remove it from KNOWN_CYCLES"
        for cycle in known
        if cycle not in cycles
    ]
    return faults


def check(root, known):
    files = read_includes(root)
    if not files:
        return [f"no source files under {root}"]
    return layering_faults(files) + cycle_faults(files, known)


def self_test():
    """The checker finds what it is for in a tree made to hold each fault."""
    tree = {
        "app/run.cpp": ['windows/windows.h', 'windows/console/text_screen.h'],
        "windows/windows.h": [],
        "windows/stack.cpp": ['windows/windows.h', 'app/run.h'],  # upward
        "app/run.h": [],
        "windows/console/text_screen.cpp": ['windows/console/linux/frame.h'],  # past platform.h
        "windows/console/text_screen.h": [],
        "windows/console/linux/frame.cpp": ['windows/console/linux/clock.h', 'windows/console/screen_cell.h'],
        "windows/console/linux/frame.h": [],
        "windows/console/linux/clock.cpp": ['windows/console/linux/frame.h'],  # cycle with frame
        "windows/console/linux/keys.cpp": ['windows/windows.h'],  # upward past the console
        "windows/console/linux/clock.h": [],
        "windows/console/linux/keys.h": [],
        "windows/console/screen_cell.h": ['tests/support/screen_text.h'],  # outside
    }
    expected = [
        "windows/stack.cpp includes app/run.h: upward",
        "windows/console/linux/keys.cpp includes windows/windows.h: upward",
        "windows/console/text_screen.cpp includes windows/console/linux/frame.h: the back end",
        "windows/console/screen_cell.h includes tests/support/screen_text.h, outside",
        "include cycle: windows/console/linux/clock <-> windows/console/linux/frame",
        "known cycle windows/console/linux/a <-> windows/console/linux/b is gone",
    ]
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, includes in tree.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text("".join(f'#include "{target}"\n' for target in includes))
        faults = check(root, [{"windows/console/linux/a", "windows/console/linux/b"}])
    missed = [want for want in expected if not any(fault.startswith(want) for fault in faults)]
    extra = [fault for fault in faults if not any(fault.startswith(want) for want in expected)]
    for line in missed:
        print(f"not found: {line}")
    for line in extra:
        print(f"found in error: {line}")
    return not missed and not extra


def main(arguments):
    if arguments == ["--self-test"]:
        return 0 if self_test() else 1
    if len(arguments) != 1:
        print(__doc__.strip().splitlines()[-2].strip(), file=sys.stderr)
        return 2
    faults = check(pathlib.Path(arguments[0]), KNOWN_CYCLES)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
