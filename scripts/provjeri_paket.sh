#!/usr/bin/env bash
# Checks the built Debian package as a user meets it, on a machine where it
# may be installed and removed again (a fresh machine, or a test machine):
# installs build/ovranik_*.deb with apt-get, runs ovranik-cli from / on a
# small list, starts the desktop program offscreen for a few seconds, then
# purges the package and checks that none of its files is left. Needs root.
# Exits non-zero, with a message naming the failed step, on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

korak=""
pad() {
  echo "provjeri_paket: FAILED at '$korak': $*" >&2
  exit 1
}
korak() {
  korak=$1
  echo "provjeri_paket: $korak"
}

[ "$(id -u)" -eq 0 ] || { echo "provjeri_paket: run as root (apt-get, dpkg)" >&2; exit 2; }
shopt -s nullglob
paketi=(build/ovranik_*.deb)
[ ${#paketi[@]} -eq 1 ] || { echo "provjeri_paket: expected one build/ovranik_*.deb (run 'make deb'), found ${#paketi[@]}" >&2; exit 2; }
paket=${paketi[0]}
export DEBIAN_FRONTEND=noninteractive
radni=$(mktemp -d /tmp/provjeri_paket.XXXXXX)
trap 'rm -rf "$radni"' EXIT

# --- Install -----------------------------------------------------------------
korak "install $paket"
if dpkg-query -W -f='${Status}' ovranik 2>/dev/null | grep -q 'installed'; then
  echo "provjeri_paket: ovranik is installed already; purging it first"
  apt-get purge -y -qq ovranik >/dev/null || pad "could not purge the installed ovranik"
fi
apt-get update -qq || pad "apt-get update failed"
apt-get install -y -qq "./$paket" >"$radni/apt.log" 2>&1 || { cat "$radni/apt.log" >&2; pad "apt-get install failed"; }
dpkg-query -W -f='${Status}' ovranik | grep -q 'install ok installed' || pad "ovranik is not installed"
dpkg-query -L ovranik >"$radni/fajlovi"

korak "installed files"
for f in /usr/lib/ovranik/ovranik /usr/lib/ovranik/ovranik-cli; do
  [ -f "$f" ] && [ -x "$f" ] || pad "$f is missing or not executable"
done
for p in ovranik ovranik-cli; do
  [ "$(readlink -f /usr/bin/$p)" = "/usr/lib/ovranik/$p" ] || pad "/usr/bin/$p does not lead to /usr/lib/ovranik/$p"
done
for f in /usr/lib/ovranik/ui/main.ui /usr/lib/ovranik/ui/style.qss /usr/lib/ovranik/images/PED_icon.png \
         /usr/lib/ovranik/fonts/DejaVuSans.ttf /usr/lib/ovranik/fonts/DejaVuSans-Bold.ttf \
         /usr/lib/ovranik/fonts/DejaVuSans-Oblique.ttf \
         /usr/share/applications/ba.ovranik.Ovranik.desktop /usr/share/metainfo/ba.ovranik.Ovranik.metainfo.xml \
         /usr/share/mime/packages/ovranik.xml \
         /usr/share/icons/hicolor/48x48/apps/ovranik.png /usr/share/icons/hicolor/128x128/apps/ovranik.png \
         /usr/share/icons/hicolor/256x256/apps/ovranik.png /usr/share/icons/hicolor/scalable/apps/ovranik.svg \
         /usr/share/man/man1/ovranik.1.gz /usr/share/man/man1/ovranik-cli.1.gz \
         /usr/share/doc/ovranik/copyright /usr/share/doc/ovranik/changelog.gz; do
  [ -e "$f" ] || pad "$f is missing (or a link to nothing)"
done

korak "project file type"
grep -q '^MimeType=.*application/x-ovranik;' /usr/share/applications/ba.ovranik.Ovranik.desktop ||
  pad "the desktop entry does not declare application/x-ovranik"
grep -q '^Exec=ovranik %f$' /usr/share/applications/ba.ovranik.Ovranik.desktop ||
  pad "the desktop entry does not pass the file (%f)"
if command -v update-mime-database >/dev/null; then
  # The trigger of shared-mime-info has rebuilt the database with our glob.
  grep -q '^[0-9]*:application/x-ovranik:\*\.ovranik$' /usr/share/mime/globs2 ||
    pad "/usr/share/mime/globs2 does not map *.ovranik to application/x-ovranik"
fi
if command -v xdg-mime >/dev/null; then
  printf '{"verzija": 1}\n' >"$radni/tip.ovranik"
  [ "$(xdg-mime query filetype "$radni/tip.ovranik")" = "application/x-ovranik" ] ||
    pad "xdg-mime does not know a .ovranik file as application/x-ovranik"
fi

# --- The command-line tool, from / -------------------------------------------
korak "ovranik-cli --version and --help"
verzija=$(dpkg-query -W -f='${Version}' ovranik)
[ "$(cd / && ovranik-cli --version)" = "ovranik-cli $verzija" ] || pad "ovranik-cli --version does not print $verzija"
[ "$(cd / && ovranik --version)" = "ovranik $verzija" ] || pad "ovranik --version does not print $verzija"
(cd / && ovranik-cli klasifikuj --help) | grep -q '^  ovranik-cli klasifikuj' || pad "ovranik-cli klasifikuj --help"

korak "ovranik-cli klasifikuj from /"
printf '%s\n' 'vrsta_opreme;faza_fluida;grupa_fluida;ps;v;dn;naziv_opreme' \
  'posuda;gas;2;10;100;;Posuda R-1' \
  'cjevovod;tecnost;1;30;;150;Cjevovod L-2' >"$radni/lista.csv"
set +e
(cd / && ovranik-cli klasifikuj "$radni/lista.csv") >"$radni/izlaz.json" 2>"$radni/greske"
status=$?
set -e
cat "$radni/izlaz.json"
[ $status -eq 0 ] || { cat "$radni/greske" >&2; pad "exit status $status"; }
[ "$(wc -l <"$radni/izlaz.json")" -eq 2 ] || pad "expected two JSON lines"
grep -q '^{"red":1,.*"kategorija":"II",.*"broj_tabele":2,' "$radni/izlaz.json" || pad "row 1 is not category II of table 2"
grep -q '^{"red":2,.*"kategorija":"[^"]*",.*"broj_tabele":8,' "$radni/izlaz.json" || pad "row 2 is not classified by table 8"
(cd / && ovranik-cli klasifikuj --csv <"$radni/lista.csv") | grep -q 'Posuda R-1;;Kategorija II;Tabela 2' ||
  pad "the --csv output from standard input"

korak "ovranik-cli izvjestaj from /"
(cd / && ovranik-cli izvjestaj --red 1 --pdf "$radni/izvjestaj.pdf" "$radni/lista.csv") ||
  pad "the report was not written"
[ "$(head -c 5 "$radni/izvjestaj.pdf")" = "%PDF-" ] || pad "the report is not a PDF"
if command -v pdffonts >/dev/null; then
  pdffonts "$radni/izvjestaj.pdf" | grep -q 'DejaVuSans' || pad "the report does not embed DejaVu Sans"
fi

# --- The desktop program, offscreen ------------------------------------------
# Starts the installed window offscreen from / with the given arguments and
# fails unless it is still running after a few seconds and, when one is
# named after the description, a file appears within ten seconds while it
# runs (the splash screen comes first).
prozor_ostaje() {
  local opis=$1 mora_postojati=$2
  shift 2
  (cd / && exec env QT_QPA_PLATFORM=offscreen ovranik "$@") >>"$radni/prozor.log" 2>&1 &
  local pid=$!
  sleep 4
  if ! kill -0 "$pid" 2>/dev/null; then
    set +e
    wait "$pid"
    local status=$?
    set -e
    cat "$radni/prozor.log" >&2
    pad "ovranik exited $opis with status $status"
  fi
  if [ -n "$mora_postojati" ]; then
    local pokusaji=20
    while [ ! -e "$mora_postojati" ] && [ "$pokusaji" -gt 0 ]; do
      sleep 0.5
      pokusaji=$((pokusaji - 1))
    done
    if [ ! -e "$mora_postojati" ] || ! kill -0 "$pid" 2>/dev/null; then
      kill "$pid" 2>/dev/null || true
      pad "ovranik $opis: $mora_postojati did not appear while it ran"
    fi
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

korak "ovranik starts offscreen"
: >"$radni/prozor.log"
prozor_ostaje "after start" ""

# As a double-click on a project in the file manager starts it: Exec=ovranik %f.
korak "ovranik opens a project file"
printf '%s\n' '{"verzija": 1, "naziv": "Kotlovnica Sjever", "stavke": []}' >"$radni/kotlovnica.ovranik"
# An open project holds its lock file beside it.
prozor_ostaje "after opening a project" "$radni/kotlovnica.ovranik.lock" "$radni/kotlovnica.ovranik"
# Qt's notes about the offscreen platform are expected; anything else is shown.
if grep -v -e 'XDG_RUNTIME_DIR' -e 'propagateSizeHints' "$radni/prozor.log" | grep -q .; then
  echo "provjeri_paket: ovranik wrote while running:" >&2
  cat "$radni/prozor.log" >&2
fi

# --- Purge -------------------------------------------------------------------
korak "apt-get purge ovranik"
apt-get purge -y -qq ovranik >"$radni/apt.log" 2>&1 || { cat "$radni/apt.log" >&2; pad "apt-get purge failed"; }
if dpkg-query -W -f='${Status}' ovranik 2>/dev/null | grep -qv 'not-installed'; then
  pad "dpkg still knows ovranik: $(dpkg-query -W -f='${Status}' ovranik)"
fi
[ ! -e /usr/lib/ovranik ] || pad "/usr/lib/ovranik is left behind"
[ ! -e /usr/share/doc/ovranik ] || pad "/usr/share/doc/ovranik is left behind"
ostalo=()
while IFS= read -r f; do
  [ -d "$f" ] && [ ! -L "$f" ] && continue  # shared folders such as /usr/bin stay
  if [ -e "$f" ] || [ -L "$f" ]; then ostalo+=("$f"); fi
done <"$radni/fajlovi"
[ ${#ostalo[@]} -eq 0 ] || pad "left behind: ${ostalo[*]}"

echo "provjeri_paket: the package installs, runs and purges cleanly"
