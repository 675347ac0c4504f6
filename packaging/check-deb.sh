#!/usr/bin/env bash
# Installs a configured build tree under a scratch prefix and plays a level there; builds the .deb,
# unpacks it into a scratch root (dpkg-deb -x, no root rights needed), checks its metadata with the
# Debian and AppStream validators and lintian, and plays a level with the unpacked binary. Each binary
# must find its assets from its own folder and write nothing inside its prefix.
# Usage: check-deb.sh BUILD_DIR WORK_DIR APP_ID VERSION
set -euo pipefail
build=$1 work=$2 id=$3 version=$4

fail() { echo "check-deb: $*" >&2; exit 1; }

# One level with the binary, on a fresh home: assets found from its own folder, progress saved in the
# XDG data folder, and nothing new inside its prefix. It runs from the scratch home, so no assets folder
# of the working directory can stand in for its own.
play_level() {
    local binary=$1 prefix=$2 home=$3
    local before after
    before=$(cd "$prefix" && find . | sort)
    mkdir -p "$home"
    (cd "$home" && HOME=$home XDG_DATA_HOME="" XDG_CACHE_HOME="" \
        "$binary" --headless --autoplay --levels 1 --log-level warn --report "$home/report.json")
    grep -q '"levels_won": 1' "$home/report.json" || fail "$binary did not win a level: $(cat "$home/report.json")"
    [[ -n $(ls -A "$home/.local/share/bladespin" 2> /dev/null) ]] || fail "nothing saved in the XDG data folder"
    after=$(cd "$prefix" && find . | sort)
    [[ $before == "$after" ]] || fail "the game wrote inside $prefix: $(diff <(echo "$before") <(echo "$after"))"
    "$binary" --version | grep -qx "$version" || fail "$binary --version does not print $version"
}

rm -rf "$work"
mkdir -p "$work/out"

# A plain install under any prefix: bin/ beside share/, no Debian games/ folder.
prefix=$work/prefix/opt/somewhere
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
[[ -x $prefix/bin/bladespin && ! -e $prefix/games ]] || fail "a plain install should give bin/bladespin only"
play_level "$prefix/bin/bladespin" "$prefix" "$work/home-prefix"

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack failed"
fi
debs=("$work"/out/bladespin_"$version"_*.deb)
[[ -f ${debs[0]} ]] || fail "no bladespin_${version}_*.deb in $work/out"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# Dependencies are those dpkg-shlibdeps read from the binary (the SDL libraries at least), the fonts and
# the libraries loaded at run time (libcurl, SDL_mixer).
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for lib in fonts-dejavu-core libcurl4 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
[[ -x $root/usr/games/bladespin && ! -e $root/usr/bin ]] || fail "the package should hold usr/games/bladespin only"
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

play_level "$root/usr/games/bladespin" "$root" "$work/home-deb"

lintian --fail-on error "$deb" | tee "$work/lintian.log"
echo "check-deb: ok"
