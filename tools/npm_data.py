"""What the data tools that read an npm package share: finding (or installing) the package and
telling which generated files differ from data/. Python 3 standard library only."""

import os
import subprocess

NPM_PREFIX = os.path.join(os.path.expanduser("~"), ".cache", "velandor", "npm")
SKIPPED = 77  # the exit status ctest reads as "skipped"


def package_dir(package, version, env_var, marker, install):
    """The package's directory: $env_var, else the tools' npm cache, recognised by the file
    `marker` inside it. Missing: installed into the cache with npm when `install`, else None."""
    candidates = [os.environ.get(env_var, ""), os.path.join(NPM_PREFIX, "node_modules", package)]
    for c in candidates:
        if c and os.path.isfile(os.path.join(c, marker)):
            return c
    if not install:
        return None
    os.makedirs(NPM_PREFIX, exist_ok=True)
    subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--prefix", NPM_PREFIX,
                    package + "@" + version], check=True)
    return candidates[1]


def stale_outputs(fresh_dir, data_dir, names):
    """The names whose file in fresh_dir differs from (or is missing in) data_dir."""
    stale = []
    for name in names:
        with open(os.path.join(fresh_dir, name), "rb") as a:
            fresh = a.read()
        try:
            with open(os.path.join(data_dir, name), "rb") as b:
                kept = b.read()
        except OSError:
            kept = None
        if fresh != kept:
            stale.append(name)
    return stale
