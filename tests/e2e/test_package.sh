# The Debian package built from the build tree that holds the program: its
# metadata, its files, the installed program at work, its manual page, and
# lintian's verdict; the install's directories and the build's hardening
# and lowest CMake version as the build files state them.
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
# A sanitizer build's package depends on the sanitizers' runtimes and is
# built unhardened: what a user's build promises is checked on the others.
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
users_build=true
[ "$(cache_value KORVANTI_SANITIZE)" != ON ] && [ "$(cache_value CMAKE_BUILD_TYPE)" != Debug ] || users_build=false
# The README names the packages the .deb depends on, no more and no fewer.
readme="$here/../../README.md"
depends=$(field Depends | tr ',' '\n' | sed 's/(.*//; s/ //g' | sort)
said=$(sed -n 's/^The package depends on \(.*\)\.$/\1/p' "$readme" | grep -o '`[^`]*`' | tr -d '`')
# A build with the shared C++ runtime depends on it too, as the README says.
[ "$(cache_value KORVANTI_STATIC_CXX_RUNTIME)" != OFF ] || said="$said libstdc++6 libgcc-s1"
said=$(tr ' ' '\n' <<<"$said" | sed '/^$/d' | sort)
[ -n "$said" ] && { ! $users_build || [ "$depends" = "$said" ]; } ||
  fail "the README says the package depends on [$(echo $said)], the package on [$(echo $depends)]"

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

# Native Debian packages keep their changelog beside the copyright, in
# Debian's form, its newest entry the package's version.
changelog="$root/usr/share/doc/korvanti/changelog.gz"
[ -f "$changelog" ] || fail "no usr/share/doc/korvanti/changelog.gz in the package: $(dpkg-deb -c "$deb")"
[ "$(gzip -dc "$changelog" | sed -n '1s/^korvanti (\([^)]*\)).*/\1/p')" = "$version" ] ||
  fail "the changelog's newest entry is not $version: $(gzip -dc "$changelog" | head -1)"

need readelf binutils
if $users_build; then
  # An optimised build hardens the program: bound at start, relocations
  # read-only, the checked forms of the buffer functions.
  grep -qE 'FLAGS.*NOW' <<<"$(readelf -d "$installed")" || fail "the packaged program is not linked with -z now"
  grep -q GNU_RELRO <<<"$(readelf -lW "$installed")" || fail "the packaged program has no read-only relocations"
  if [ "$(cache_value KORVANTI_STATIC_CXX_RUNTIME)" != OFF ]; then
    ! grep -qE 'NEEDED.*(libstdc\+\+|libgcc_s)' <<<"$(readelf -d "$installed")" ||
      fail "the packaged program needs the shared C++ runtime: $(readelf -d "$installed" | grep NEEDED)"
  fi
  # It needs nothing of the maths library, which g++ and clang name in every link.
  ! grep -qE 'NEEDED.*libm\.so' <<<"$(readelf -d "$installed")" ||
    fail "the packaged program needs the maths library: $(readelf -d "$installed" | grep NEEDED)"
  fortified=$(readelf --dyn-syms -W "$installed" | grep -v __stack_chk | grep -c '__[a-z_]*_chk@' || true)
  [ "$fortified" -gt 0 ] || fail "the packaged program uses no fortified function"
  # lintian has nothing to say but remarks (I:, P:, N:).
  need lintian lintian
  lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || fail "lintian: $(cat "$work/lintian.txt")"
  ! grep -qE '^[EW]: ' "$work/lintian.txt" || fail "lintian: $(cat "$work/lintian.txt")"
fi

# The install follows GNUInstallDirs: a configure with other directories
# (nothing built) installs into them.
layout="$work/layout"
cmake -S "$here/../.." -B "$layout" -DBUILD_TESTING=OFF -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_MANDIR=m \
  -DCMAKE_INSTALL_DATADIR=d -DCMAKE_INSTALL_DOCDIR=docs >"$work/layout.log" 2>&1 ||
  fail "configuring with other install directories failed: $(cat "$work/layout.log")"
for wanted in /games /m/man1 /d/bash-completion/completions /docs; do
  grep -qF "DESTINATION \"\${CMAKE_INSTALL_PREFIX}$wanted\"" "$layout/cmake_install.cmake" ||
    fail "the install ignores its directory $wanted: $(grep -o 'DESTINATION "[^"]*"' "$layout/cmake_install.cmake")"
done

# The lowest CMake the build asks for is 3.22, and the build files use
# nothing that came later (3.23 file sets, 3.24 link groups and path
# expressions, 3.25 blocks, 3.27 list expressions, ...).
build_files=$(cd "$here/../.." && ls CMakeLists.txt cmake/*.cmake tests/CMakeLists.txt tests/*/CMakeLists.txt \
  bench/CMakeLists.txt 2>/dev/null)
for file in $build_files; do
  version_asked=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\)).*/\1/p' "$here/../../$file")
  [ -z "$version_asked" ] || [ "$version_asked" = 3.22 ] || fail "$file asks for CMake $version_asked, not 3.22"
  ! grep -nE 'FILE_SET|LINK_GROUP|LINK_LIBRARY:|\$<PATH|COMPILE_WARNING_AS_ERROR|^ *block\(|PROPAGATE|\$<LIST:|\$<STRING:|\$<COMPILE_ONLY|GLOBAL\)' \
    "$here/../../$file" || fail "$file uses CMake newer than 3.22"
done
grep -q '^cmake_minimum_required(VERSION 3.22)' "$here/../../CMakeLists.txt" || fail "the build does not ask for CMake 3.22"

# A program with no symbol table has been stripped.
stripped() { ! readelf -S "$1" | grep -q '\.symtab'; }
stripped "$installed" || fail "the packaged program is not stripped"
cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$work/install.log")"
stripped "$work/prefix/bin/korvanti" || fail "cmake --install --strip installed a program with its symbols"
[ -f "$work/prefix/share/bash-completion/completions/korvanti" ] ||
  fail "cmake --install left out the bash completion: $(cat "$work/install.log")"
# Staged as a packager does it (the README's DESTDIR example).
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/stage.log" 2>&1 ||
  fail "a DESTDIR install failed: $(cat "$work/stage.log")"
for file in usr/bin/korvanti usr/share/man/man1/korvanti.1* usr/share/doc/korvanti/copyright; do
  compgen -G "$work/stage/$file" >/dev/null || fail "the DESTDIR install left out $file: $(cat "$work/stage.log")"
done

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
