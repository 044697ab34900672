#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing;
# with the argument `paket`, also those the Debian package needs.
set -euo pipefail

PAKETI=(
  g++ make cmake clang-format
  qt6-base-dev qt6-tools-dev qt6-pdf-dev qt6-svg-dev qt6-qpa-plugins libgl-dev
  libqt6opengl6-dev libxkbcommon-dev
  libgtest-dev libbenchmark-dev
  libzip-dev libxlsxwriter-dev libdeflate-dev libfontconfig-dev zlib1g-dev pkg-config
  fonts-dejavu-core fonts-dejavu-extra
  poppler-utils
)
# `zavisnosti.sh paket`: also what `make deb` needs to build and check the package.
if [ "${1:-}" = paket ]; then
  PAKETI+=(dpkg-dev file lintian desktop-file-utils appstream)
fi
# `zavisnosti.sh snimci`: an X server and a window manager for the window's
# screenshots at real screen sizes.
if [ "${1:-}" = snimci ]; then
  PAKETI+=(xvfb openbox)
fi

nedostaje=()
for p in "${PAKETI[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    nedostaje+=("$p")
  fi
done
[ ${#nedostaje[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${nedostaje[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Run as root (or with sudo) to install them." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${nedostaje[@]}"
