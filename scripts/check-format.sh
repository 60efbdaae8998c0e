#!/usr/bin/env bash
# Every C++ file of the tree in the project's format (.clang-format): prints the differences
# and fails when there is one. `clang-format -i FILE` puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' ':!:assets/**' | xargs clang-format --dry-run --Werror
echo "format: every file as .clang-format says"
