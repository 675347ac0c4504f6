#!/usr/bin/env bash
# Builds the .deb from a configured build tree, unpacks it into a scratch root (dpkg-deb -x, no root
# rights needed), checks its metadata with the Debian and AppStream validators and lintian, and plays a
# level with the unpacked binary, which must find its assets and write nothing inside the root.
# Usage: check-deb.sh BUILD_DIR WORK_DIR APP_ID VERSION
set -euo pipefail
build=$1 work=$2 id=$3 version=$4

fail() { echo "check-deb: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/out" "$work/home"
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack failed"
fi
debs=("$work"/out/bladespin_"$version"_*.deb)
[[ -f ${debs[0]} ]] || fail "no bladespin_${version}_*.deb in $work/out"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# Dependencies are those dpkg-shlibdeps read from the binary: the SDL libraries at least.
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
[[ -x $root/usr/bin/bladespin ]] || fail "no usr/bin/bladespin"
[[ -d $share/bladespin/tables && -d $share/bladespin/prefabs && -d $share/bladespin/sprites ]] ||
    fail "assets missing under usr/share/bladespin"
for size in 16 22 24 32 48 64 128 256 512; do
    png=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || fail "icon $png is not a ${size}x${size} PNG"
done
[[ -f $share/icons/hicolor/scalable/apps/$id.svg ]] || fail "no scalable icon"
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo's releases do not name version $version"
man_text=$(MANWIDTH=100 man --warnings -l "$share/man/man6/bladespin.6.gz" 2>&1)
for expected in "--headless" "--data-dir" "XDG_DATA_HOME" "$version"; do
    [[ $man_text == *"$expected"* ]] || fail "the manual page does not mention $expected"
done
[[ $man_text != *"warning"* ]] || fail "man reports: $man_text"

# One level with the unpacked binary, on a fresh home: assets found from its own folder, progress saved
# in the XDG data folder, and nothing new inside the package root.
before=$(cd "$root" && find . | sort)
HOME=$work/home XDG_DATA_HOME="" XDG_CACHE_HOME="" \
    "$root/usr/bin/bladespin" --headless --autoplay --levels 1 --report "$work/report.json"
grep -q '"levels_won": 1' "$work/report.json" || fail "the unpacked binary did not win a level: $(cat "$work/report.json")"
[[ -n $(ls -A "$work/home/.local/share/bladespin" 2> /dev/null) ]] || fail "nothing saved in the XDG data folder"
after=$(cd "$root" && find . | sort)
[[ $before == "$after" ]] || fail "the game wrote inside the package root: $(diff <(echo "$before") <(echo "$after"))"
"$root/usr/bin/bladespin" --version | grep -qx "$version" || fail "--version does not print $version"

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" | tee "$work/lintian.log"
echo "check-deb: ok"
