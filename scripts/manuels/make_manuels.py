#!/usr/bin/env python3
"""Builds the user manuals (RTF, Windows-1252) from the plain sources in sources/.

Source format, one paragraph per line (UTF-8):
  @titre TEXTE      large line of the title page
  @ligne TEXTE      ordinary line of the title page
  @sommaire         the contents page: heading "SOMMAIRE" and one line per chapter
  # 5. Titre        chapter heading; ## 5.3 Titre: section heading
  - texte           list item (indented)
  > texte           message of the program (indented)
  texte             body paragraph; an empty line gives an empty paragraph
In any text, [5.3] is a cross-reference: the number written in red, followed by a space and
the chapter's title between French quotes.

Conventions the documentation window relies on (kept and checked here):
  - headings and the word SOMMAIRE of the contents heading carry the heading attribute:
    bold, dark blue (colour 3) and 14 pt; body text never carries any of the three;
  - the heading group is closed before its paragraph mark, so the mark is plain;
  - every heading starts with its number ("5." or "5.3"), followed by a space; the
    title after the number holds no digit; chapters come in ascending order;
  - cross-references are the chapter numbers in bright red (colour 2 = 255,0,0),
    each followed by a space, and name a heading of the same manual.
"""
import re
import sys
from pathlib import Path

ICI = Path(__file__).resolve().parent
RACINE = ICI.parent.parent
SOURCES = ICI / "sources"
SORTIE = RACINE / "data"

# file written -> source; the fallback viewer manuals are copies of the viewer manuals
MANUELS = {
    "nphoto.rtf": "nphoto.txt", "photo.rtf": "nphoto.txt", "ntorvnax.rtf": "ntorvnax.txt",
    "ncarte.rtf": "ncarte.txt", "carte.rtf": "ncarte.txt", "ntorvlix.rtf": "ntorvlix.txt",
    "nmariage.rtf": "nmariage.txt", "mariage.rtf": "nmariage.txt", "ntorvqa.rtf": "ntorvqa.txt",
}

# documentation keys: manual source -> {key: heading searched (None = start of the manual)}
CLES = {
    "nphoto.txt": {"selection": "5.", "affichage": "6.", "impression": "7.", "textphot": "8.",
                   "docvisu": None, "person": "5.5", "envoi": "9."},
    "ntorvnax.txt": {"depart": None, "contact": None, "saisie": "8.", "config": "6.3",
                     "scanner": "9.", "person": "7.", "identité": "7.", "voix": "7.",
                     "structure": "12.1", "recup": "12.2", "accueil": "12.3",
                     "textcom": "12.4", "champs": "12.5", "gravure": "12.6",
                     "jaquette": "12.7", "envoi": "12.8",
                     # numbers quoted by the program's own messages
                     "(message récupération)": "13.2"},
    "ncarte.txt": {"selection": "4.", "affichage": "5.", "impression": "6.",
                   "textcart": "7.", "docvisu": None, "envoi": "8."},
    "ntorvlix.txt": {"depart": None, "contact": None, "saisie": "7.", "config": "6.2",
                     "scanner": "8.", "structure": "11.1", "accueil": "11.2",
                     "champs": "11.3", "gravure": "11.4", "jaquette": "11.5",
                     "textcom": "11.6", "envoi": "11.7"},
    "nmariage.txt": {"photo": "4.", "affichage": "5.", "impression": "6.",
                     "transfert": "7.", "textmar": "8.", "docvisu": None, "envoi": "9."},
    "ntorvqa.txt": {"depart": None, "contact": None, "scanner": "5.", "structure": "8.1",
                    "accueil": "8.2", "gravure": "8.4", "jaquette": "8.5",
                    "textcom": "8.6", "envoi": "8.7"},
}

ENTETE = (r"{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}"
          r"{\f1\froman Times New Roman;}{\f2\fmodern Courier New;}}"
          r"{\colortbl;\red0\green0\blue0;\red255\green0\blue0;\red0\green0\blue128;}"
          "\n" r"\viewkind4\uc1\pard\f0\fs22\cf1 ")

ROUGE = "rouge"
TITRE = "titre"


def rtf_texte(s):
    """Escapes a text for RTF in Windows-1252."""
    out = []
    for ch in s:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            b = ch.encode("cp1252")  # raises on a character outside Windows-1252
            out.append("\\'%02x" % b[0])
    return "".join(out)


class Manuel:
    """The manual as paragraphs of runs (text, kind), kind None, 'rouge' or 'titre'."""

    def __init__(self, titres=None):
        self.titres = titres or {}
        self.paras = []  # (style, runs); style: corps, item, message, titre, ligne, chap, sect

    def ajoute(self, style, texte):
        runs = []
        pos = 0
        for m in re.finditer(r"\[(\d+\.\d*)\]", texte):
            if m.start() > pos:
                runs.append((texte[pos:m.start()], None))
            runs.append((m.group(1), ROUGE))
            nom = self.titres.get(m.group(1))
            if nom is None:
                raise SystemExit("renvoi vers un titre absent: " + m.group(1))
            runs.append((" \u00ab\u00a0" + nom + "\u00a0\u00bb", None))
            pos = m.end()
        if pos < len(texte):
            runs.append((texte[pos:], None))
        self.paras.append((style, runs))


def lit_source(chemin):
    lignes = chemin.read_text(encoding="utf-8").splitlines()
    titres = [l for l in lignes if re.match(r"^#{1,2} ", l)]
    m = Manuel({t.split(" ", 2)[1]: t.split(" ", 2)[2] for t in titres})
    for l in lignes:
        if l.startswith("@titre "):
            m.ajoute("titre", l[7:])
        elif l.startswith("@ligne "):
            m.ajoute("ligne", l[7:])
        elif l.strip() == "@sommaire":
            m.paras.append(("chap", [("SOMMAIRE ", TITRE)]))
            for t in titres:
                niv, reste = t.split(" ", 1)
                num, nom = reste.split(" ", 1)
                style = "som1" if niv == "#" else "som2"
                m.paras.append((style, [(num, ROUGE), (" " + nom, None)]))
            m.paras.append(("corps", []))
        elif l.startswith("## "):
            m.paras.append(("sect", [(l[3:], TITRE)]))
        elif l.startswith("# "):
            m.paras.append(("chap", [(l[2:], TITRE)]))
        elif l.startswith("- "):
            m.ajoute("item", l[2:])
        elif l.startswith("> "):
            m.ajoute("message", l[2:])
        else:
            m.ajoute("corps", l)
    return m


STYLES = {
    "corps": r"\pard\sa80\fs22 ",
    "item": r"\pard\li567\fi-283\sa40\fs22 ",
    "message": r"\pard\li567\sa0\f2\fs20 ",
    "titre": r"\pard\qc\sa120\fs40 ",
    "ligne": r"\pard\qc\sa80\fs24 ",
    "chap": r"\pard\sb360\sa160\fs22 ",
    "sect": r"\pard\sb240\sa120\fs22 ",
    "som1": r"\pard\li283\sa40\fs22 ",
    "som2": r"\pard\li850\sa20\fs22 ",
}


def vers_rtf(m):
    out = [ENTETE]
    for style, runs in m.paras:
        ligne = [STYLES[style]]
        for texte, genre in runs:
            t = rtf_texte(texte)
            if genre == TITRE:
                ligne.append(r"{\b\cf3\fs28 " + t + "}")
            elif genre == ROUGE:
                ligne.append(r"{\cf2 " + t + "}")
            else:
                ligne.append(t)
        if style == "message":
            ligne.append(r"\f0")
        ligne.append(r"\par" + "\n")
        out.append("".join(ligne))
    out.append("}\n")
    return "".join(out)


# --- model of the documentation window, to check the manual against it -------------

def modele(m):
    """Plain text as the rich-text box holds it, with per-character flags."""
    texte, entete, rouge = [], [], []
    for _style, runs in m.paras:
        for t, genre in runs:
            for ch in t:
                texte.append(ch)
                entete.append(genre == TITRE)
                rouge.append(genre == ROUGE)
        texte.append("\n")  # the paragraph mark, plain
        entete.append(False)
        rouge.append(False)
    return "".join(texte), entete, rouge


def rechrubrique(texte, entete, rub):
    """Position of the heading found, or None (the manual stays at its start)."""
    L = len(rub)
    caret = 0
    compteur = 0
    while caret < len(texte):
        caret += L
        pos = texte.find(rub, caret)
        if pos < 0:
            return None
        avant = texte[pos - 1] if pos > 0 else ""
        caret = pos + 1
        if avant != "." and pos + 1 < len(texte) and entete[pos + 1]:
            return pos
        compteur += 1
        if compteur >= 100:
            return None
    return None


def numero_autour(texte, p):
    """From a position inside or just after a number: the number up to the next space."""
    while not texte[p].isdigit():
        p -= 1
        if p < 0:
            raise ValueError("début du texte")
    while p > 0 and (texte[p - 1].isdigit() or texte[p - 1] == "."):
        p -= 1
    fin = texte.index(" ", p)
    return texte[p:fin]


def rechexrub(texte, entete, p):
    """Return heading for a click at p, or None when read from the contents page."""
    while not entete[p]:
        p -= 1
        if p < 0:
            raise ValueError("début du texte")
    if texte[max(0, p - 8):p] == "SOMMAIRE":
        return None
    return numero_autour(texte, p)


def verifie(nom, m, cles):
    erreurs = []
    texte, entete, rouge = modele(m)
    # headings: number, space, no digit in the title, ascending order, unique
    numeros = []
    for style, runs in m.paras:
        if style in ("chap", "sect") and runs[0][0] != "SOMMAIRE ":
            t = runs[0][0]
            mm = re.match(r"^(\d+\.(\d+)?) (\D+)$", t)
            if not mm:
                erreurs.append("titre mal formé: %r" % t)
                continue
            numeros.append(mm.group(1))
    cles_num = [tuple(int(x) for x in n.split(".") if x) for n in numeros]
    if cles_num != sorted(cles_num) or len(set(numeros)) != len(numeros):
        erreurs.append("titres hors d'ordre ou répétés")
    def verifie_rub(rub, quoi):
        pos = rechrubrique(texte, entete, rub)
        if pos is None:
            erreurs.append("%s: titre %r introuvable" % (quoi, rub))
            return
        debut = texte.rfind("\n", 0, pos) + 1
        ligne = texte[debut:texte.find("\n", pos)]
        if not (ligne.startswith(rub + " ") or (rub == "SOMMAIRE" and ligne.startswith(rub))):
            erreurs.append("%s: %r trouve la ligne %r" % (quoi, rub, ligne))
    for cle, rub in cles.items():
        if rub is not None:
            verifie_rub(rub, "clé " + cle)
    verifie_rub("SOMMAIRE", "bouton SOMMAIRE")
    # cross-references: every red run, clicked on each of its characters
    i = 0
    n_renvois = 0
    while i < len(texte):
        if rouge[i]:
            j = i
            while j < len(texte) and rouge[j]:
                j += 1
            cible = texte[i:j]
            if texte[j] != " ":
                erreurs.append("renvoi %r sans espace après" % cible)
            for p in range(i, j):
                try:
                    num = numero_autour(texte, p)
                    retour = rechexrub(texte, entete, p)
                except ValueError as e:
                    erreurs.append("renvoi %r: %s" % (cible, e))
                    break
                if num != cible:
                    erreurs.append("renvoi %r lu %r" % (cible, num))
                    break
                verifie_rub(num, "renvoi")
                if retour is not None:
                    verifie_rub(retour, "retour depuis %r" % cible)
            n_renvois += 1
            i = j
        else:
            i += 1
    return erreurs, n_renvois, texte


def equilibre(rtf):
    niveau = 0
    i = 0
    while i < len(rtf):
        c = rtf[i]
        if c == "\\":
            i += 2
            continue
        if c == "{":
            niveau += 1
        elif c == "}":
            niveau -= 1
            if niveau < 0:
                return False
        i += 1
    return niveau == 0


def main():
    ok = True
    faits = {}
    for fichier, source in MANUELS.items():
        chemin = SOURCES / source
        if not chemin.exists():
            print("absent:", source)
            continue
        if source not in faits:
            m = lit_source(chemin)
            erreurs, n, texte = verifie(source, m, CLES[source])
            rtf = vers_rtf(m)
            if not equilibre(rtf):
                erreurs.append("accolades déséquilibrées")
            if re.search(r"[^\x00-\x7f]", rtf):
                erreurs.append("caractère non échappé")
            for e in erreurs:
                print("%s: %s" % (source, e))
            ok = ok and not erreurs
            faits[source] = rtf
            print("%s: %d caractères de texte, %d renvois, %s" % (
                source, len(texte), n, "correct" if not erreurs else "ERREURS"))
        (SORTIE / fichier).write_bytes(faits[source].encode("ascii"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
