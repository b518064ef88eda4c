// The lists of the comment-creation window, the per-binder grid and its check, the choices of
// a binder and of a photo, the clearing of the display and the unsaved-text check.
#include "comments/fichcom.h"
#include "comments/textcom.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"

#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalBlocker>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// A comment file's photo: its name without its extension (the last "."), as the entry window
// names a photo after its file.
QString photoDuFichier(const QString &fichier) {
    const qsizetype point = fichier.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? fichier : fichier.left(point);
}

} // namespace

QStringList Textcom::valeurs(const QString &requete, const QVariantList &liees,
                             const QString &champ) {
    D_person.setRecordSource(requete, liees);
    D_person.Refresh();
    dao::Recordset &rs = D_person.Recordset();
    QStringList r;
    if (rs.RecordCount() == 0)
        return r;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(champ);
        if (!v.isNull())
            r << v.toString();
    }
    return r;
}

bool Textcom::trouverligne(dao::Recordset &rs, const QString &photo, const QString &classeur) {
    rs = D_person.Database().OpenRecordset(
        QStringLiteral("SELECT * FROM photos WHERE [fichier] = ? AND [repertoire] = ?"),
        {photo, classeur});
    if (rs.RecordCount() == 0)
        return false;
    rs.MoveFirst();
    return true;
}

// The binders of the source. Only the storage is built: its binders are those of the album's
// rows, sorted as the database sorts a DISTINCT.
void Textcom::listerepertoire() {
    {
        const QSignalBlocker b(L_repertoire);
        L_repertoire->clear();
        if (source() != QLatin1String("Stockage")) {
            if (!listerepertoireexterne())
                return; // no medium: the storage was chosen instead and listed
        } else {
            try {
                L_repertoire->addItems(
                    valeurs(QStringLiteral("SELECT DISTINCT [repertoire] FROM photos ORDER BY "
                                           "[repertoire]"),
                            {}, QStringLiteral("repertoire")));
            } catch (const Erreur &e) {
                qCWarning(lc) << "classeurs non lus" << e.description();
            }
        }
        L_repertoire->setCurrentRow(-1);
    }
    if (modeaudio)
        grillerepertoireaudio();
    else
        grillerepertoiretexte();
}

// The photos of the chosen binder that belong to this storage unit (the integer part of their
// `cdromid` is the version's disc number).
void Textcom::listefichier() {
    L_fichier->hide();
    L_fichier->clear();
    editeur->sansModif([this] { T_texte->clear(); });
    const QString b = classeur();
    if (source() == QLatin1String("Stockage") && !b.isEmpty()) {
        try {
            D_person.setRecordSource(QStringLiteral("SELECT DISTINCT [fichier], [cdromid] FROM "
                                                    "photos WHERE [repertoire] = ? ORDER BY "
                                                    "[fichier]"),
                                     {b});
            D_person.Refresh();
            dao::Recordset &rs = D_person.Recordset();
            if (rs.RecordCount() > 0)
                for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                    if (basealbum::deCeDisque(rs.Fields(QStringLiteral("cdromid")),
                                              albumcourant.numversion))
                        L_fichier->addItem(rs.Fields(QStringLiteral("fichier")).toString());
        } catch (const Erreur &e) {
            qCWarning(lc) << "photos non lues" << b << e.description();
        }
    } else if (!b.isEmpty()) {
        listefichierexterne(b);
    }
    T_texte->setLocked(true);
    photochargee = false;
    selectionner(L_fichier, {});
    L_fichier->show();
}

// The comment files of the chosen binder and the flags of their rows are made to agree: a file
// whose row says it has none sets the flag. A file is never deleted here; a file whose photo
// has no row in this binder is left as it is (it is nobody's comment the album knows of).
// One query reads the binder's flags, so a binder of thousands of photos is checked at once.
void Textcom::verifcom() {
    const QString b = classeur();
    if (b.isEmpty())
        return;
    const Genre g = modeaudio ? Genre::Audio : Genre::Texte;
    const QString champ = nomGenre(g);
    QStringList fichiersDuDossier;
    try {
        fichiersDuDossier = fichiers::listeFichiers(dossiercom(g, b), motif);
    } catch (const Erreur &e) {
        qCInfo(lc) << "comment folder not listed, nothing checked" << b << e.description();
        return; // no folder: nothing to check
    }
    if (fichiersDuDossier.isEmpty())
        return;
    try {
        dao::Database &db = D_person.Database();
        dao::Recordset rs =
            db.OpenRecordset(QStringLiteral("SELECT [fichier], [") + champ +
                                 QStringLiteral("] FROM photos WHERE [repertoire] = ?"),
                             {b});
        QHash<QString, bool> drapeaux;
        if (rs.RecordCount() > 0)
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
                drapeaux.insert(rs.Fields(0).toString().toLower(), rs.Fields(1).toBool());
        QStringList aNoter;
        for (const QString &f : fichiersDuDossier) {
            const QString p = photoDuFichier(f);
            const auto d = drapeaux.constFind(p.toLower());
            if (d != drapeaux.constEnd() && !d.value())
                aNoter << p;
        }
        if (aNoter.isEmpty())
            return;
        // One transaction: the flags of a whole binder are written at once.
        dao::enTransaction(db, [&] {
            for (const QString &p : aNoter)
                db.Execute(QStringLiteral("UPDATE photos SET [") + champ +
                               QStringLiteral("] = 1 WHERE [fichier] = ? AND [repertoire] = ?"),
                           {p, b});
        });
        qCInfo(lc) << "drapeaux rétablis" << champ << b << aNoter.size();
    } catch (const Erreur &e) {
        qCWarning(lc) << "vérification des commentaires interrompue" << b << e.description();
    }
}

void Textcom::colonnes() {
    const int largeurs[3] = {1005, 900, 900};
    const QString titres[3] = {QStringLiteral("Répertoire"), QStringLiteral("Textes"),
                               QStringLiteral("Données")};
    for (int c = 0; c < 3; ++c) {
        G_repertoire->setColWidth(c, largeurs[c]);
        G_repertoire->setTextMatrix(0, c, titres[c]);
        G_repertoire->setColAlignment(c, Grille::flexAlignCenterBottom);
        G_repertoire->setFixedAlignment(c, Grille::flexAlignCenterBottom);
    }
}

void Textcom::grillerepertoiretexte() {
    const QString b = classeur();
    G_repertoire->setTextMatrix(1, 0, b);
    G_repertoire->setTextMatrix(1, 1, QString());
    G_repertoire->setTextMatrix(1, 2, QString());
    if (b.isEmpty())
        return;
    try {
        dao::Recordset rs = D_person.Database().OpenRecordset(
            QStringLiteral("SELECT COUNT(*) FROM [photos] WHERE [repertoire] = ? AND [texte] = 1"),
            {b});
        rs.MoveFirst();
        const int n = rs.Fields(0).toInt();
        if (n >= 1)
            G_repertoire->setTextMatrix(1, 2, QString::number(n));
    } catch (const Erreur &e) {
        qCInfo(lc) << "textes non comptés" << b << e.description();
    }
    try {
        const int n = int(
            fichiers::listeFichiers(dossiercom(Genre::Texte, b), QStringLiteral("*.rtf")).size());
        if (n >= 1)
            G_repertoire->setTextMatrix(1, 1, QString::number(n));
    } catch (const Erreur &) {
        // No folder: no file.
    }
}

void Textcom::L_repertoire_Click() {
    if (classeur().isEmpty())
        return;
    verifcom();
    if (photochargee)
        veriftexte();
    if (refus) {
        refuserchoix();
        return;
    }
    const QString b = classeur();
    if (b != dernierclasseur) {
        effacement();
        if (modeaudio) {
            grillerepertoireaudio();
            disposer(Disposition::Rien);
        } else {
            grillerepertoiretexte();
        }
        listefichier();
    } else {
        photochargee = true;
    }
    dernierclasseur = b;
    B_supp->hide();
    E_mail->hide();
}

// A change the owner refused: the photo and its text stay, no photo item stays selected, and
// the binder list goes back to the binder shown, whose choice finds it the same.
void Textcom::refuserchoix() {
    refus = false;
    photochargee = false;
    selectionner(L_fichier, dernierephoto);
    choisirclasseur(dernierclasseur);
}

void Textcom::fichiermousedown() {
    if (elementphoto().isEmpty())
        return;
    if (photochargee) {
        veriftexte();
        if (refus) {
            selectionner(L_fichier, dernierephoto);
            return;
        }
    }
    photochoisie = nomphoto(elementphoto());
    boutonappuye = true;
    if (modeaudio)
        identaudio();
    if (elementphoto() != dernierephoto)
        infophoto();
    dernierephoto = elementphoto();
}

void Textcom::L_fichier_MouseDown() {
    fichiermousedown();
}

void Textcom::L_fichier_MouseMove() {
    if (!boutonappuye || elementphoto().isEmpty() || elementphoto() == dernierephoto)
        return;
    photochoisie = nomphoto(elementphoto());
    if (modeaudio)
        identaudio();
    infophoto();
    dernierephoto = elementphoto();
}

void Textcom::fichiermouseup() {
    if (elementphoto().isEmpty())
        return;
    // The press (or the move) already read this photo's comment: a text of some megabytes is
    // read once per choice, not again at the release.
    const bool dejaLu = boutonappuye && elementphoto() == dernierephoto;
    B_supp->hide();
    E_mail->hide();
    photochoisie = nomphoto(elementphoto());
    if (F_audio)
        F_audio->arretmp3();
    pointeurSablier();
    L_photo->hide();
    bdphoto(!dejaLu);
    affichphoto();
    if (!L_photo->picture().vide())
        L_photo->show();
    B_okperson->setEnabled(!texteillisible);
    photochargee = true;
    pointeurNormal();
    const bool stockage = source() == QLatin1String("Stockage");
    if (modeaudio) {
        if (stockage)
            etataudio();
        else
            disposer(Disposition::AutreSource);
    }
    if (!stockage)
        identaudioext();
    dernierephoto.clear();
    boutonappuye = false;
    editeur->saisietexte = false;
    T_texte->setLocked(texteillisible);
    if (source() == QLatin1String("E_Mail")) {
        B_supp->show();
        expediteur();
        E_mail->show();
    }
}

void Textcom::L_fichier_MouseUp() {
    fichiermouseup();
}

void Textcom::effacement() {
    effacerphoto(*this, valeurs_);
    E_comtexte->setText(QStringLiteral("Texte:"));
    if (E_comaudio)
        E_comaudio->setText(QStringLiteral("Audio:"));
}

void Textcom::veriftexte() {
    refus = false;
    if (!editeur->textemodif)
        return;
    pointeur_.questionposee = true;
    refus = !abandontexte(editeur);
}

} // namespace album::comments
