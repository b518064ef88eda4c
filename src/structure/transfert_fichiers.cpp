// The recovery's file side: the album's voice, identity and welcome folders emptied, its binder
// folders removed and created again, and the files of the kept photos and persons copied from
// the disc, on the storage unit and, with the backup on, under C:.
//
// Sources are always read from the disc (`<disc>\<disc album>\<FOLDER>\...`), targets always
// written under `<unit>\<album>\<FOLDER>\...`. A file missing on the disc is the normal case (a
// photo without a text comment) and passes silently; any other failure is counted.
#include "structure/transfert.h"

#include "platform/fichiers/fichiers.h"
#include "shared/albumtransf.h"
#include "shared/configprog.h"
#include "start/marqueur.h"

#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QProgressBar>

namespace album::structure {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

bool introuvable(const Erreur &e) {
    return e.type() == TypeErreur::FichierIntrouvable || e.type() == TypeErreur::CheminIntrouvable;
}

// Deletes every file lying directly in a folder, each given normal attributes first. False
// when one of them stayed.
bool viderFichiers(const QString &dossier, QListWidget *liste) {
    liste->clear();
    liste->addItems(fichiers::listeFichiers(dossier, QStringLiteral("*.*")));
    bool tout = true;
    for (int i = 0; i < liste->count(); ++i) {
        const QString f = fichiers::joindre(dossier, liste->item(i)->text());
        try {
            fichiers::SetAttr(f, fichiers::vbNormal);
            fichiers::Kill(f);
        } catch (const Erreur &e) {
            qCWarning(lc) << "non supprimé:" << f << e.detail();
            tout = false;
        }
    }
    return tout;
}

} // namespace

bool Transfert::copierFichier(const QString &source, const QString &cible) {
    try {
        return fichiers::copierSiPresent(source, cible, fichiers::Attributs::Normaux);
    } catch (const Erreur &e) {
        qCWarning(lc) << "copie impossible:" << source << "->" << cible << e.detail();
        ++nbechecs;
        return true; // the source is there: no other form of it is tried
    }
}

void Transfert::suprepvia(const QString &dossier, const QString &unite) {
    const QString chemin = fichiers::joindre(dossierAlbum(unite), dossier);
    R_repertoire->clear();
    afficherProg(QStringLiteral("Destruction des fichiers de ") + chemin);
    try {
        if (!viderFichiers(chemin, R_fichier))
            ++nbechecs;
    } catch (const Erreur &e) {
        // A folder the album tree lacks has nothing to delete; the copies create what they need.
        if (!introuvable(e)) {
            qCWarning(lc) << "files not deleted:" << chemin << e.description();
            ++nbechecs;
        }
    }
}

void Transfert::suprep(const QString &dossier, const QString &unite) {
    const QString chemin = fichiers::joindre(dossierAlbum(unite), dossier);
    afficherProg(QStringLiteral("Destruction des répertoires et fichiers de ") + chemin);
    R_repertoire->clear();
    try {
        R_repertoire->addItems(fichiers::listeDossiers(chemin));
    } catch (const Erreur &e) {
        if (!introuvable(e)) {
            qCWarning(lc) << "folders not listed:" << chemin << e.description();
            ++nbechecs;
            return;
        }
        try {
            fichiers::creerDossiers(chemin);
        } catch (const Erreur &e2) {
            qCWarning(lc) << "folder not created:" << chemin << e2.description();
            ++nbechecs;
        }
        return;
    }
    for (int i = 0; i < R_repertoire->count(); ++i) {
        const QString classeur = fichiers::joindre(chemin, R_repertoire->item(i)->text());
        try {
            viderFichiers(classeur, R_fichier);
            fichiers::RmDir(classeur);
        } catch (const Erreur &e) {
            qCWarning(lc) << "classeur non supprimé:" << classeur << e.detail();
            ++nbechecs;
        }
    }
}

void Transfert::creatrep(const QString &dossier, const QString &unite) {
    D_stock.RecordSource = QStringLiteral("SELECT DISTINCT [repertoire] FROM [photos]");
    D_stock.Refresh();
    dao::Recordset &rs = D_stock.Recordset();
    afficherProg(QStringLiteral("Création répertoires de ") + unite + QLatin1Char('\\') + dossier);
    progression(0, rs.RecordCount());
    const QString racine = fichiers::joindre(dossierAlbum(unite), dossier);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString b = rs.Fields(0).toString();
        // The rebuilt table holds single binder names only; this guard keeps it that way.
        if (start::nomalbumvalide(b)) {
            try {
                const QString classeur = fichiers::joindre(racine, b);
                if (!fichiers::existeDossier(classeur))
                    fichiers::creerDossiers(classeur);
            } catch (const Erreur &e) {
                qCWarning(lc) << "classeur non créé:" << b << e.detail();
                ++nbechecs;
            }
        }
        progression(P_recup->value() + 1);
    }
}

void Transfert::copiefichiers() {
    D_stock.RecordSource = QStringLiteral("SELECT [repertoire],[fichier] FROM [photos] ORDER BY "
                                          "[repertoire],[fichier]");
    D_stock.Refresh();
    dao::Recordset &rs = D_stock.Recordset();
    nbtransf = rs.RecordCount();
    progression(0, nbtransf);
    const QStringList u = unites();
    for (; !rs.Eof(); rs.MoveNext()) {
        repcourant_ = rs.Fields(0).toString();
        fichcourant_ = rs.Fields(1).toString();
        afficherProg(QStringLiteral("Transfert dans les répertoires ") + repcourant_ +
                     QStringLiteral("     ") + QString::number(P_recup->value()) +
                     QLatin1Char('/') + QString::number(nbtransf) +
                     QStringLiteral(" photos transférées"));
        if (start::nomalbumvalide(repcourant_) && start::nomalbumvalide(fichcourant_))
            for (const char *d : {"PHOTOS", "MINIATUR", "TEXTE", "AUDIO"})
                for (const QString &unite : u)
                    copierep(QLatin1String(d), unite);
        progression(P_recup->value() + 1);
    }
}

void Transfert::copierep(const QString &dossier, const QString &unite) {
    if (dossier == QLatin1String("AUDIO")) {
        copieaudio(unite);
        return;
    }
    const QString nom = fichcourant_ + (dossier == QLatin1String("TEXTE") ? QStringLiteral(".rtf")
                                                                          : QStringLiteral(".jpg"));
    const QString relatif = dossier + QLatin1Char('\\') + repcourant_ + QLatin1Char('\\') + nom;
    copierFichier(fichiers::joindre(dossierCdrom(), relatif),
                  fichiers::joindre(dossierAlbum(unite), relatif));
}

void Transfert::copieaudio(const QString &unite) {
    for (const char *ext : {".wav", ".mp3"}) {
        const QString relatif = QStringLiteral("AUDIO\\") + repcourant_ + QLatin1Char('\\') +
                                fichcourant_ + QLatin1String(ext);
        if (copierFichier(fichiers::joindre(dossierCdrom(), relatif),
                          fichiers::joindre(dossierAlbum(unite), relatif)))
            return;
    }
}

// A voice is a ".wav" file, else a ".mp3" one; an identity picture a ".jpg" file; "/" is none.
void Transfert::transfvi() {
    D_stock.RecordSource = QStringLiteral("personnages");
    D_stock.Refresh();
    const QStringList u = unites();
    auto copier = [&](const QString &dossier, const QString &nom, const QStringList &exts) {
        if (nom.isEmpty() || nom == QLatin1String("/"))
            return;
        if (!start::nomalbumvalide(nom)) {
            ++nbrefuses;
            return;
        }
        for (const QString &ext : exts) {
            const QString relatif = dossier + QLatin1Char('\\') + nom + ext;
            bool present = false;
            for (const QString &unite : u)
                present |= copierFichier(fichiers::joindre(dossierCdrom(), relatif),
                                         fichiers::joindre(dossierAlbum(unite), relatif));
            if (present)
                return;
        }
    };
    for (dao::Recordset &rs = D_stock.Recordset(); !rs.Eof(); rs.MoveNext()) {
        copier(QStringLiteral("VOIX"), rs.Fields(QStringLiteral("voix")).toString(),
               {QStringLiteral(".wav"), QStringLiteral(".mp3")});
        copier(QStringLiteral("IDENTITE"), rs.Fields(QStringLiteral("photo")).toString(),
               {QStringLiteral(".jpg")});
    }
}

} // namespace album::structure
