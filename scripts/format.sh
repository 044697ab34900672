#!/usr/bin/env bash
# Applies .clang-format to the C++ sources (`format.sh`), or lists the files
# that are not formatted and fails (`format.sh --provjeri`).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t fajlovi < <(git ls-files -co --exclude-standard -- src tests bench fuzz tools \
                         | grep -E '\.(cpp|hpp|h)$')
if [ "${1:-}" != "--provjeri" ]; then
  clang-format -i "${fajlovi[@]}"
  exit 0
fi

neformatirani=()
for f in "${fajlovi[@]}"; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || neformatirani+=("$f")
done
if [ ${#neformatirani[@]} -gt 0 ]; then
  echo "Not formatted (run 'make format'):" >&2
  printf '  %s\n' "${neformatirani[@]}" >&2
  exit 1
fi
