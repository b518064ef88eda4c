// The record grid `G_photo` (one data row: the current photo's row) and the single-step update
// of the check grid's counts after an add or a deletion.
#include "entry/saisie.h"
#include "platform/base/vb.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"

namespace album::entry {

namespace {

QString croix(const QVariant &v) {
    return v.toBool() ? QStringLiteral("X") : QString();
}

} // namespace

// Shows whichever record is current in `D_photos`, without checking that there is one:
// `L_fichier_Click` gets here only after `trouverligne` has found the row, `grillephoto` after
// `MoveLast`.
void Saisie::affichgrille() {
    dao::Recordset &rs = D_photos.Recordset();
    auto champ = [&rs](const char *nom) { return rs.Fields(QString::fromUtf8(nom)); };
    // The order here is the column order: the first entry goes to column 1, and column 0 is left
    // as it is. A null year gives an empty cell rather than 0.
    const QStringList cellules{
        champ("repertoire").toString(),
        champ("fichier").toString(),
        champ("annee").isNull() ? QString() : QString::number(champ("annee").toInt()),
        champ("lieu").toString(),
        champ("evenement").toString(),
        champ("personnages").toString(),
        champ("pixels").toString(),
        croix(champ("color")),
        champ("type").toString(),
        albumcourant.numversion,
        croix(champ("texte")),
        croix(champ("audio")),
    };
    G_photo->setRow(1);
    for (int c = 1; c <= cellules.size(); ++c) {
        G_photo->setCol(c);
        G_photo->setText(cellules[c - 1]);
    }
    G_photo->show();
}

// `ajout` reads `classajout` and `fichcourant` from the record left current here, so nothing may
// move the recordset in between.
void Saisie::grillephoto() {
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    D_photos.Recordset().MoveLast();
    affichgrille();
}

// Paints columns 0 to 2 of a check-grid row from its two counts: green when they agree, red
// when they differ.
void Saisie::colorerligne(Grille *g, int ligne) {
    // The cells are compared as text, not as numbers, so both counts must be written in the same
    // format.
    const bool accord = g->TextMatrix(ligne, 1) == g->TextMatrix(ligne, 2);
    g->setRow(ligne);
    for (int c = 0; c <= 2; ++c) {
        g->setCol(c);
        g->setCellBackColor(accord ? Grille::couleurAccord : Grille::couleurDiscordance);
        g->setCellForeColor(accord ? Grille::texteAccord : Grille::texteDiscordance);
    }
}

// `photos` is the change to column 1, `lignes` the change to column 2. `ajout` passes (0, 1), so
// 12 and 11 become 12 and 12 and the row turns green; `supp` passes (-1, -1) for a recorded photo
// and (-1, 0) for one without a row.
void Saisie::modifgrille(int photos, int lignes) {
    G_verif->hide();
    auto ajouter = [this](int ligne, int colonne, int delta) {
        // `Val` reads an empty cell as 0.
        const double v = vb::Val(G_verif->TextMatrix(ligne, colonne)) + delta;
        G_verif->setTextMatrix(ligne, colonne, QString::number(static_cast<long long>(v)));
    };
    // The binder must still be chosen, so `supp` calls this before `reinitfenetre` clears the
    // choice.
    const QString binder = classeur();
    for (int r = 2; r < G_verif->Rows(); ++r) {
        if (G_verif->TextMatrix(r, 0) != binder)
            continue;
        // A recordset of its own leaves the position in `D_photos` alone.
        dao::Recordset rs = D_photos.Database().OpenRecordset(
            QStringLiteral("SELECT * FROM photos WHERE [repertoire]=?"), {binder});
        if (rs.RecordCount() == 0) {
            G_verif->setTextMatrix(r, 1, QStringLiteral("0"));
            G_verif->setTextMatrix(r, 2, QStringLiteral("0"));
        } else {
            rs.MoveFirst();
            // Only the binder's first row is tested against the current disc.
            if (basealbum::deCeDisque(rs.Fields(QStringLiteral("cdromid")),
                                      albumcourant.numversion)) {
                ajouter(r, 1, photos);
                ajouter(r, 2, lignes);
            }
        }
        colorerligne(G_verif, r);
    }
    // Row 1 takes the same changes, which is why the binder search starts at row 2.
    if (G_verif->Rows() > 1) {
        ajouter(1, 1, photos);
        ajouter(1, 2, lignes);
        colorerligne(G_verif, 1);
    }
    G_verif->show();
}

} // namespace album::entry
