#!/usr/bin/env python3
"""Checks that the libraries of src/ use one another only as their CMake files declare.

    inclusions.py <src folder> <declarations file>

The declarations file (written by CMake, album_ecrire_declarations) holds one target a line:
its name, its folder under src/, then the libraries of ours it declares. A file of a folder
may include the headers of its own folder and of the libraries its target declares directly
(a library reached only through another is not enough: each library names what it uses).
Fails, with one line per fault, on an include of another library's header that is not
declared, and on a declared library no include uses. Both forms of include are read: an
angle-bracket include naming a header of src/ (<shared/albumcourant.h>) counts as the quoted
one; the others (<QString>) are the outside libraries' and are not looked at.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def main(src, declarations):
    cibles = {}  # folder -> (target, declared targets)
    dossiers = {}  # target -> folder
    with open(declarations, encoding="utf-8") as f:
        for ligne in f:
            mots = ligne.split()
            if len(mots) >= 2:
                cibles[mots[1]] = (mots[0], mots[2:])
                dossiers[mots[0]] = mots[1]

    def cible_de(fichier):
        """The folder of `fichier` (relative to src) that is a target's, the deepest one."""
        dossier = os.path.dirname(fichier)
        while dossier and dossier not in cibles:
            dossier = os.path.dirname(dossier)
        return dossier if dossier in cibles else None

    fautes = []
    utilisees = {dossier: set() for dossier in cibles}
    for racine, _, noms in os.walk(src):
        for nom in sorted(noms):
            if not nom.endswith((".cpp", ".h")):
                continue
            chemin = os.path.join(racine, nom)
            fichier = os.path.relpath(chemin, src)
            dossier = cible_de(fichier)
            if dossier is None:
                continue
            cible, declarees = cibles[dossier]
            with open(chemin, encoding="utf-8", errors="replace") as f:
                for numero, texte in enumerate(f, 1):
                    m = INCLUDE.match(texte)
                    if not m:
                        continue
                    nom_inclus = m.group(1) or m.group(2)
                    # A quoted include is looked for beside the file first; an angle-bracket
                    # one only on the include path, whose root for our headers is src/.
                    voisin = os.path.join(os.path.dirname(chemin), nom_inclus)
                    if m.group(1) and os.path.exists(voisin):
                        inclus = os.path.relpath(voisin, src)
                    elif os.path.exists(os.path.join(src, nom_inclus)):
                        inclus = nom_inclus
                    else:
                        continue  # a generated header (moc) or one of the outside libraries
                    autre = cible_de(os.path.normpath(inclus))
                    if autre is None or autre == dossier:
                        continue
                    autre_cible = cibles[autre][0]
                    utilisees[dossier].add(autre_cible)
                    if autre_cible not in declarees:
                        fautes.append(f"src/{fichier}:{numero}: includes {nom_inclus}, but "
                                      f"{cible} does not declare {autre_cible}")
    for dossier, (cible, declarees) in sorted(cibles.items()):
        for d in declarees:
            if d in dossiers and d not in utilisees[dossier]:
                fautes.append(f"src/{dossier}: {cible} declares {d}, which none of its "
                              f"files includes")
    for faute in fautes:
        print(faute)
    if fautes:
        print(f"{len(fautes)} fault(s): includes and declared dependencies disagree "
              "(cmake/album.cmake, album_library DEPS)")
        return 1
    print(f"{len(cibles)} targets: every include within the declared dependencies")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
