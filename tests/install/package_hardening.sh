#!/bin/bash
# hardening-check on the game as the binary package holds it: position independent,
# stack protector, fortified functions, read-only relocations and immediate binding all
# yes. Two lines cannot be yes on Debian 12 and are accepted exactly as they read there:
# control-flow protection, since the system's own start-up objects carry no such marking,
# and stack clash protection, which Debian 12's build flags do not ask for (its probes
# show only in functions with a frame larger than a page, and the game has none).
# Usage: package_hardening.sh WORK_DIR
set -u
source "$(dirname "$0")/support/package.bash"
work=${1:?usage: package_hardening.sh WORK_DIR}
require_commands hardening-check dpkg-deb
package=$(binary_package "$(first_build "$work")")
make_open_work_dir
dpkg-deb -x "$package" "$WORK/root"
game="$WORK/root/usr/games/vlorp"
[[ -x "$game" ]] || fail "the package holds no /usr/games/vlorp"

hardening-check "$game" >"$WORK/check.txt" 2>&1
cat "$WORK/check.txt"
known_exceptions=(
    "Control flow integrity: no, not found!"
    "Stack clash protection: unknown, no -fstack-clash-protection instructions found"
)
for feature in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    grep -qE "^ $feature: yes" "$WORK/check.txt" || fail "$feature is not yes"
done
while IFS= read -r line; do
    line=${line# }
    [[ "$line" == *": yes"* ]] && continue
    known=0
    for exception in "${known_exceptions[@]}"; do
        [[ "$line" == "$exception" ]] && known=1
    done
    ((known)) || fail "hardening-check: $line"
done < <(tail -n +2 "$WORK/check.txt")
echo "ok: hardening-check says yes to every line but the two known on Debian 12"
