#!/bin/sh
# Starts one program with --smoke-test in a private world: a temporary home, program folder
# and drive map whose C: holds a small album of the program's edition, so that the start-up
# runs to the function menu without asking anything and never touches the real home.
#   smoke.sh <program> <marker folder> <marker file> <database template> <installed data>
set -eu
prog=$1 repmarqueur=$2 fichmarqueur=$3 modele=$4 donnees=$5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

export HOME="$tmp/maison"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export ALBUMKIT_PROG="$tmp/prog" ALBUMKIT_LECTEURS="$tmp/lecteurs" ALBUMKIT_DATA="$donnees"
# The offscreen screen measures 800 x 800 by default, a size the start window refuses.
printf '{"screens":[{"name":"essai","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96}]}' \
    > "$tmp/ecran.json"
export QT_QPA_PLATFORM="offscreen:configfile=$tmp/ecran.json"
mkdir -p "$HOME" "$tmp/c/$repmarqueur" "$tmp/c/ESSAI/donnees" \
    "$tmp/c/ESSAI/photos/classe01" "$tmp/c/ESSAI/photos/classe02"
echo "C: fixe $tmp/c" > "$ALBUMKIT_LECTEURS"
# Name, database, version, title, date, then lines the edition may read or ignore.
printf 'ESSAI\r\nESSAI.mdb\r\n1.00\r\nEssai\r\n01/01/2024\r\n\r\n\r\n\r\n' \
    > "$tmp/c/$repmarqueur/$fichmarqueur"
cp "$donnees/donnees/$modele" "$tmp/c/ESSAI/donnees/ESSAI.mdb"

"$prog" --smoke-test
