#!/usr/bin/env bash
# Builds the Debian package dist/vex-tools_VERSION_amd64.deb with CPack, its
# dependencies computed by dpkg-shlibdeps, then checks it: its file list is
# the install tree's, its desktop entries validate, and lintian (where
# installed) finds no error. Usage: tools/package.sh [--no-lintian]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lint=1
[ "${1:-}" = "--no-lintian" ] && lint=0
"$root/tools/install-deps.sh"
dir="$root/build-pkg" dist="$root/dist"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVEX_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DVEX_MAINTAINER="${VEX_MAINTAINER:-vex-tools developers <vex-tools@example.org>}" > /dev/null
# Only what is installed: the tests are built and run by tools/test.sh.
cmake --build "$dir" -j8 --target vex-icon vex-map vex-conv vex-play vex app-icons man-pages changelog
mkdir -p "$dist"
(cd "$dir" && cpack -G DEB -B "$dist" > "$dir/cpack.log") || { cat "$dir/cpack.log" >&2; exit 1; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")"
deb="$dist/vex-tools_${version}_$(dpkg --print-architecture).deb"
[ -s "$deb" ] || { echo "package.sh: $deb was not made" >&2; exit 1; }
rm -rf "$dist/_CPack_Packages"

check="$(mktemp -d)"
trap 'rm -rf "$check"' EXIT
fail() { echo "package.sh: $*" >&2; exit 1; }

# The package holds exactly the install tree.
DESTDIR="$check/tree" cmake --install "$dir" > /dev/null
(cd "$check/tree" && find . -type f -o -type l | sed 's|^\./|/|' | sort) > "$check/tree.list"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort > "$check/deb.list"
diff -u "$check/tree.list" "$check/deb.list" > "$check/list.diff" \
  || { cat "$check/list.diff" >&2; fail "the package's files differ from the install tree"; }

depends="$(dpkg-deb -f "$deb" Depends)"
grep -q "libsdl2" <<< "$depends" || fail "dpkg-shlibdeps found no SDL2 dependency: '$depends'"

dpkg-deb -x "$deb" "$check/root"
for entry in "$check/root/usr/share/applications/"*.desktop; do
  desktop-file-validate --no-hints "$entry" || fail "$(basename "$entry") does not validate"
done

# The unpacked programs find the data they came with.
"$check/root/usr/bin/vex-map" --help | grep -qF "$check/root/usr/share/vex-tools" \
  || fail "the packaged vex-map does not find its data"

if [ "$lint" = 1 ] && command -v lintian > /dev/null; then
  # Errors fail the package; warnings are shown for the packager to judge.
  lintian --tag-display-limit 0 "$deb" | tee "$check/lintian.log" || true
  if grep -q '^E:' "$check/lintian.log"; then fail "lintian found errors"; fi
fi
echo "$deb"
echo "Depends: $depends"
