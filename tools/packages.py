"""Lets a generator insist on the Debian packages that its output depends on."""

import subprocess
import sys


def require_packages(versions):
    """Ends the program unless each package is installed in a version that begins as given."""
    for package, version in versions.items():
        query = ["dpkg-query", "--show", "--showformat=${Version}", package]
        if not subprocess.run(query, capture_output=True, text=True).stdout.startswith(version):
            sys.exit(f"This needs version {version} of the package {package}.")
