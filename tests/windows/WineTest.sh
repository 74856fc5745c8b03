# What the Windows tests' scripts share: wine64 (the environment comes from
# scripts/windows-test.sh), the profile's two sets of colours, and a check.
wine=/usr/lib/wine/wine64
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# The profile after set A and after set B, as one save of each leaves it.
make_sets() { # save loop, fixture
    mkdir -p "$work/recovery"
    cp "$2" "$work/A.ini"
    "$wine" "$1" "Z:$work/recovery" "Z:$work/A.ini" A || fail "set A not saved"
    cp "$work/A.ini" "$work/B.ini"
    "$wine" "$1" "Z:$work/recovery" "Z:$work/B.ini" B || fail "set B not saved"
    cmp -s "$work/A.ini" "$work/B.ini" && fail "sets A and B give the same bytes"
    return 0
}
# Whether the file holds exactly set A or set B.
is_a_set() {
    cmp -s "$1" "$work/A.ini" || cmp -s "$1" "$work/B.ini"
}
# Starts the save loop on a profile in the background ($loop_pid), once it said it is
# ready (it recovers first); its output goes to $work/loop.log.
start_loop() { # save loop, profile[, mode]
    "$wine" "$1" "Z:$work/recovery" "Z:$2" "${3:-loop}" >"$work/loop.log" 2>&1 &
    loop_pid=$!
    for ((tries = 0; tries < 3000; tries++)); do
        grep -q '^ready' "$work/loop.log" && return 0
        kill -0 "$loop_pid" 2>/dev/null || fail "the save loop ended: $(cat "$work/loop.log")"
        sleep 0.01
    done
    fail "the save loop did not start"
}
# Kills it as a crash would; false when it had ended by itself.
kill_loop() {
    kill -9 "$loop_pid" 2>/dev/null || return 1
    wait "$loop_pid" 2>/dev/null || true
}
