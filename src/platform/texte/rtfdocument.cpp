/*
 * Copies styled text between the RTF model and Qt's blocks, in either direction. Going in, inserer
 * writes paragraph by paragraph through a cursor, with versFormat making the run formats;
 * versDocument takes the same path after emptying its target. Coming out, depuisDocument walks the
 * blocks that a range touches, and ajouterBloc clips their fragments to it and reads formats
 * through formatDe. No state is kept between calls.
 */
#include "platform/texte/rtfdocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace album::rtf {

namespace {

Qt::Alignment versQt(Alignement a) {
    switch (a) {
    case Alignement::Centre:
        return Qt::AlignHCenter;
    case Alignement::Droite:
        return Qt::AlignRight;
    case Alignement::Justifie:
        return Qt::AlignJustify;
    case Alignement::Gauche:
        break;
    }
    return Qt::AlignLeft;
}

// Tests single bits, since the value may also carry vertical flags; with no horizontal bit known
// here it reads as left.
Alignement depuisQt(Qt::Alignment a) {
    if (a & Qt::AlignHCenter)
        return Alignement::Centre;
    if (a & Qt::AlignRight)
        return Alignement::Droite;
    if (a & Qt::AlignJustify)
        return Alignement::Justifie;
    return Alignement::Gauche;
}

// Adds the fragments of `bloc` that lie in [debut, fin) to `par`.
void ajouterBloc(const QTextBlock &bloc, int debut, int fin, const QFont &defaut, Paragraphe &par) {
    for (auto it = bloc.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        // Clips the fragment to the range: one at 10 of length 5 against [12, 30) gives a = 12, b
        // = 15, hence mid(2, 3).
        const int a = qMax(debut, frag.position());
        const int b = qMin(fin, frag.position() + frag.length());
        if (a >= b)
            continue;
        const QString texte = frag.text().mid(a - frag.position(), b - a);
        const FormatCar f = formatDe(frag.charFormat(), defaut);
        // Qt splits fragments on properties that FormatCar lacks, so neighbours can compare equal
        // here and become one run.
        if (!par.segments.isEmpty() && par.segments.last().format == f)
            par.segments.last().texte += texte;
        else
            par.segments.push_back({texte, f});
    }
}

} // namespace

QTextCharFormat versFormat(const FormatCar &f) {
    QTextCharFormat q;
    if (!f.police.isEmpty())
        q.setFontFamilies(QStringList{f.police});
    // A size of zero or less stays unset, so the document's default font decides it.
    if (f.taille > 0)
        q.setFontPointSize(f.taille);
    // Written even when false: formatDe takes an absent property from the default font, so plain
    // text under a bold default would read back bold.
    q.setFontWeight(f.gras ? QFont::Bold : QFont::Normal);
    q.setFontItalic(f.italique);
    q.setFontUnderline(f.souligne);
    q.setFontStrikeOut(f.barre);
    if (f.couleur.isValid())
        q.setForeground(f.couleur);
    else
        q.clearForeground();
    return q;
}

FormatCar formatDe(const QTextCharFormat &q, const QFont &defaut) {
    FormatCar f;
    const QStringList familles = q.fontFamilies().toStringList();
    f.police = familles.isEmpty() ? defaut.family() : familles.first();
    f.taille = q.fontPointSize() > 0 ? q.fontPointSize() : defaut.pointSizeF();
    // Weights from DemiBold up count as bold; Medium does not.
    f.gras =
        q.hasProperty(QTextFormat::FontWeight) ? q.fontWeight() >= QFont::DemiBold : defaut.bold();
    f.italique = q.hasProperty(QTextFormat::FontItalic) ? q.fontItalic() : defaut.italic();
    f.souligne =
        q.hasProperty(QTextFormat::TextUnderlineStyle) ? q.fontUnderline() : defaut.underline();
    f.barre = q.hasProperty(QTextFormat::FontStrikeOut) ? q.fontStrikeOut() : defaut.strikeOut();
    if (q.hasProperty(QTextFormat::ForegroundBrush) && q.foreground().style() != Qt::NoBrush)
        f.couleur = q.foreground().color();
    return f;
}

void inserer(const DocumentRtf &source, QTextCursor &curseur) {
    const DocumentRtf doc = alleger(source);
    // Groups the insertion into one undo step; it nests inside an edit block the caller has
    // opened.
    curseur.beginEditBlock();
    FormatCar dernier;
    QTextCharFormat format = versFormat(dernier);
    for (qsizetype i = 0; i < doc.paragraphes.size(); ++i) {
        const Paragraphe &p = doc.paragraphes[i];
        if (i > 0)
            curseur.insertBlock(); // in the format of the block before
        QTextBlockFormat bf = curseur.blockFormat();
        // insertBlock carries the alignment over, so later paragraphs write it only on a change;
        // the first always stores its own.
        if (bf.alignment() != versQt(p.alignement) || i == 0) {
            bf.setAlignment(versQt(p.alignement));
            curseur.setBlockFormat(bf);
        }
        // Runs mostly come back to a format seen just before: each is made once.
        for (const Segment &s : p.segments) {
            if (!(s.format == dernier)) {
                dernier = s.format;
                format = versFormat(s.format);
            }
            curseur.insertText(s.texte, format);
        }
    }
    curseur.endEditBlock();
}

void versDocument(const DocumentRtf &doc, QTextDocument &cible) {
    cible.clear();
    QTextCursor c(&cible);
    inserer(doc, c);
}

DocumentRtf depuisDocument(const QTextDocument &source, int debut, int fin) {
    const int finDoc = source.characterCount() - 1; // the last block's end is not content
    // The end is settled first because it bounds the start: with "abc", finDoc is 3, and (5, -1)
    // becomes the empty range [3, 3).
    fin = fin < 0 ? finDoc : qMin(fin, finDoc);
    debut = qBound(0, debut, fin);
    DocumentRtf doc;
    // For "ab" and "cd" in two blocks, the separator is at 2: fin = 2 yields one paragraph, fin =
    // 3 a second, empty one.
    for (QTextBlock b = source.findBlock(debut); b.isValid(); b = b.next()) {
        Paragraphe par;
        par.alignement = depuisQt(b.blockFormat().alignment());
        ajouterBloc(b, debut, fin, source.defaultFont(), par);
        doc.paragraphes.push_back(par);
        // The block's separator sits at position() + length() - 1: inside the range, the
        // next block is part of it.
        if (b.position() + b.length() - 1 >= fin)
            break;
    }
    // Keeps the model's rule of at least one paragraph should findBlock return no valid block.
    if (doc.paragraphes.isEmpty())
        doc.paragraphes.push_back({});
    return doc;
}

} // namespace album::rtf
