#!/usr/bin/env bash
# Fails when a tracked C++ file is off the house format (.clang-format).
# `git clang-format --extensions cpp,h` lays out the lines a change touches.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
