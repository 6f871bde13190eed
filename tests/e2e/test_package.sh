#!/usr/bin/env bash
# The Debian package as cpack makes it from this build, looked at without
# installing it: the program, the menu entry (valid by
# desktop-file-validate), the AppStream metadata (valid by appstreamcli),
# the manual page, the icons, the licence texts, and dependencies on Qt's
# libraries and on the QML modules loaded at run time; lintian finds no
# error and no warning in it. The PDF module goes along in the package's own
# library folder, where the program unpacked from it finds it; the program
# itself needs none of the PDF libraries.
set -euo pipefail
APP="${1:?usage: $0 path/to/tazora}"
BUILD="$(cd "$(dirname "$APP")" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK" >"$WORK/cpack.log" 2>&1 \
  || { cat "$WORK/cpack.log"; fail "cpack failed"; }
DEB="$(ls "$WORK"/tazora_*_*.deb 2>/dev/null | head -1)"
[ -n "$DEB" ] || fail "no tazora_*.deb in $(ls "$WORK")"

dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's#^\./#/#' >"$WORK/files"
ID=io.github.tazora.tazora
for f in /usr/bin/tazora /usr/share/applications/$ID.desktop /usr/share/metainfo/$ID.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/$ID.svg \
    /usr/share/icons/hicolor/48x48/apps/$ID.png /usr/share/icons/hicolor/256x256/apps/$ID.png \
    /usr/share/man/man1/tazora.1.gz /usr/share/doc/tazora/changelog.Debian.gz \
    /usr/share/doc/tazora/copyright /usr/share/doc/tazora/OFL-1.1.txt \
    /usr/share/doc/tazora/Tholoth-GPL-2.txt /usr/share/doc/tazora/MaterialIcons-Apache-2.0.txt; do
  grep -qx "$f" "$WORK/files" || fail "$f is not in the package"
done
MODULE="$(grep -E '^/usr/lib/(.+/)?tazora/tazora_pdf\.so$' "$WORK/files" || true)"
[ -n "$MODULE" ] || fail "the PDF module is not in the package: $(grep '^/usr/lib' "$WORK/files" || true)"
# Nothing of the build or the tests goes along.
if grep -Ev '^/usr/(bin/tazora|lib/(.+/)?tazora/tazora_pdf\.so|share/(applications|metainfo|icons|man/man1|doc/tazora|lintian/overrides/tazora)(/|$))|/$' "$WORK/files"; then
  fail "unexpected files above"
fi

DEPENDS="$(dpkg-deb -f "$DEB" Depends)"
for p in libqt6core6 libqt6quick6 libicu72 libpango-1.0-0 libcairo2 libgeonames0 qml6-module-qtquick-controls qml6-module-qtquick-layouts \
    qml6-module-qtquick-templates qml6-module-qtqml-workerscript; do
  grep -qE "(^|, )$p( |,|$)" <<<"$DEPENDS" || fail "Depends lacks $p: $DEPENDS"
done

dpkg-deb -x "$DEB" "$WORK/root"
desktop-file-validate "$WORK/root/usr/share/applications/$ID.desktop" || fail "desktop entry"
appstreamcli validate --pedantic --no-net "$WORK/root/usr/share/metainfo/$ID.metainfo.xml" \
  || fail "AppStream metadata"
if readelf -S "$WORK/root/usr/bin/tazora" | grep -q '\.debug_info'; then fail "program not stripped"; fi
gzip -t "$WORK/root/usr/share/man/man1/tazora.1.gz" || fail "manual page not gzipped"
if readelf -S "$WORK/root$MODULE" | grep -q '\.debug_info'; then fail "PDF module not stripped"; fi
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
if needed "$WORK/root/usr/bin/tazora" | grep -E '^lib(pango|cairo|fontconfig|gobject|gio|geonames)'; then
  fail "the program links the libraries above, which it loads when first used"
fi
needed "$WORK/root$MODULE" | grep -q '^libpango' || fail "the PDF module does not link Pango"
# The program as unpacked finds its module: a PDF with no display at all.
mkdir -p "$WORK/data"
(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM TAZORA_PDF_MODULE
  "$WORK/root/usr/bin/tazora" --data-dir "$WORK/data" --export-pdf "أذكار الصباح" "$WORK/out.pdf") \
  || fail "the packaged program does not export a PDF"
[ "$(head -c 5 "$WORK/out.pdf")" = "%PDF-" ] || fail "the packaged program wrote no PDF"
# Debian's checks of the package: errors and warnings fail; the
# informational tags left are shown.
lintian --fail-on error,warning --display-info "$DEB" >"$WORK/lintian.log" 2>&1 \
  || { cat "$WORK/lintian.log"; fail "lintian"; }
sed 's/^/lintian: /' "$WORK/lintian.log"
echo "package: $(basename "$DEB"), $(du -k "$DEB" | cut -f1) KB, Depends: $DEPENDS"
echo "e2e package: ok"
