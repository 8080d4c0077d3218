# The Debian package built from the build tree that holds the program: its
# metadata, its files, the installed program at work, and its manual page.
source "$(dirname "$0")/lib.sh" "$1"
build=$(dirname "$bin")
examples=$(cd "$here/../../examples" && pwd)
[ -f "$build/CPackConfig.cmake" ] || fail "$build has no CPack configuration"

# Installs the Debian package that provides a command, when it can.
need() {
  local command=$1 package=$2
  command -v "$command" >/dev/null && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "installing $package for $command"
    apt-get update -qq >/dev/null 2>&1 || true
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null 2>&1 || true
  fi
  command -v "$command" >/dev/null ||
    fail "$command is missing and $package could not be installed (that needs root and apt-get)"
}
need dpkg-deb dpkg
need man man-db

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
debs=("$work"/package/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made ${#debs[@]} packages: $(ls "$work/package")"
deb=${debs[0]}

# The version the package carries is the one the program itself shows.
TERM=dumb "$bin" </dev/null >"$work/built-usage.txt" || fail "the built program's usage screen failed"
version=$(sed -n '1s/^KORVANTI (ver \([^)]*\)).*/\1/p' "$work/built-usage.txt")
[ -n "$version" ] || fail "no version on the usage screen: $(head -1 "$work/built-usage.txt")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvanti ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the program says $version"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)'"
grep -qw libasound2 <<<"$(field Recommends)" || fail "Recommends is '$(field Recommends)'"
grep -qw libasound2 <<<"$(field Depends)" && fail "the sound library is a dependency: '$(field Depends)'"
grep -qw libc6 <<<"$(field Depends)" || fail "Depends is '$(field Depends)'"
grep -q '<.*@.*>' <<<"$(field Maintainer)" || fail "Maintainer is '$(field Maintainer)'"

root="$work/root"
dpkg-deb -x "$deb" "$root"
installed="$root/usr/bin/korvanti"
[ -x "$installed" ] || fail "no usr/bin/korvanti in the package: $(dpkg-deb -c "$deb")"
manual=
for page in "$root"/usr/share/man/man1/korvanti.1.gz "$root"/usr/share/man/man1/korvanti.1; do
  [ -f "$page" ] && manual=$page && break
done
[ -n "$manual" ] || fail "no manual page in the package: $(dpkg-deb -c "$deb")"
copyright="$root/usr/share/doc/korvanti/copyright"
[ -f "$copyright" ] || fail "no usr/share/doc/korvanti/copyright in the package: $(dpkg-deb -c "$deb")"
grep -q '^Copyright: ' "$copyright" && grep -q '^License: ' "$copyright" ||
  fail "the copyright file names no copyright or no licence: $(cat "$copyright")"
completion="$root/usr/share/bash-completion/completions/korvanti"
cmp -s "$completion" "$here/../../scripts/korvanti.bash-completion" ||
  fail "the package does not carry the bash completion as usr/share/bash-completion/completions/korvanti"

# A program with no symbol table has been stripped.
need readelf binutils
stripped() { ! readelf -S "$1" | grep -q '\.symtab'; }
stripped "$installed" || fail "the packaged program is not stripped"
cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
stripped "$work/prefix/bin/korvanti" || fail "cmake --install --strip installed a program with its symbols"
[ -f "$work/prefix/share/bash-completion/completions/korvanti" ] ||
  fail "cmake --install left out the bash completion: $(cat "$work/install.log")"

# The installed program: the usage screen, then a whole run on an example.
status=0
TERM=dumb "$installed" </dev/null >"$work/usage.txt" || status=$?
[ "$status" = 0 ] || fail "the installed program without arguments exited with $status"
cmp -s "$work/usage.txt" "$work/built-usage.txt" || fail "the installed usage screen differs from the built one"
cp "$examples/sunrise.ans" "$work/sunrise.ans"
status=0
(cd "$work" && TERM=dumb "$installed" sunrise.ans sunrise.out /C </dev/null >screen.txt) || status=$?
[ "$status" = 0 ] || fail "the installed program exited with $status: $(cat "$work/screen.txt")"
cmp "$work/sunrise.out" "$examples/sunrise.spliced.ans" || fail "the installed program spliced sunrise.ans wrongly"

# The manual page as installed reads without a single warning.
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" >"$work/manual.txt" 2>"$work/manual.err" ||
  fail "man could not format $manual"
[ ! -s "$work/manual.err" ] || fail "the manual page has warnings: $(cat "$work/manual.err")"
grep -q '^EXIT STATUS' "$work/manual.txt" || fail "the manual page has no EXIT STATUS section"
echo "package $(basename "$deb") installs and runs"
