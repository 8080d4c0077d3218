# The bash completion: our options for a word that begins with a dash, /C
# after two file names, file names for any other word and after "--".
source "$(dirname "$0")/lib.sh" "$1"
completion="$here/../../scripts/korvanti.bash-completion"
mkdir -p "$work/files/art dir"
touch "$work/files/art.ans" "$work/files/art two.ans" "$work/files/other.ans"

# The completions of the last word of a command line, one a line, sorted.
complete_line() {
  (cd "$work/files" && bash --norc -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _korvanti
    printf "%s\n" "${COMPREPLY[@]}"' completion "$completion" "$@") | sort
}

expect() {
  local expected=$1; shift
  local got
  got=$(complete_line "$@")
  [ "$got" = "$expected" ] || fail "completing '$*': expected [$expected], got [$got]"
}

expect $'--version\n--view' korvanti --v
expect $'--fast\n--fit' korvanti art.ans --f
expect '--color' korvanti art.ans --fast --c
expect $'art dir\nart two.ans\nart.ans' korvanti ar
expect $'art dir\nart two.ans\nart.ans' korvanti --view ar
expect 'other.ans' korvanti art.ans o
touch "$work/files/--view-file"
expect '--view-file' korvanti -- --vi
expect $'always\nauto' korvanti --color = a
expect '-h' korvanti -h
expect '-V' korvanti art.ans -V
expect '/C' korvanti art.ans other.ans ''
expect '/C' korvanti --fast art.ans --color = never other.ans /
expect $'art dir\nart two.ans\nart.ans' korvanti --view art.ans ar
bash -c "source '$completion' && complete -p korvanti" | grep -q -- '-F _korvanti' ||
  fail "sourcing the completion does not register it for korvanti"
echo "completion offers the options and the file names"
