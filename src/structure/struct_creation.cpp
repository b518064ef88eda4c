// Album creation: the checks, the marker, the folder tree on the unit (and its mirror on C:),
// the database from the template, the configuration, and the window's states for an album.
//
// Everything the user typed is checked before any file changes (name, unit, uniqueness on
// every fixed drive, date, title, version): a refusal leaves the previous album's marker where
// it was. Once the markers are replaced, a failure puts the previous ones back, so that no
// album is ever left without its marker and no unit keeps the marker of an album that was not
// made.
#include "structure/struct.h"

#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/authenticite.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "start/configfich.h"
#include "start/decouverte.h"
#include "start/depart.h"
#include "start/marqueur.h"
#include "start/service.h"
#include "structure/struct_edition.h"
#include "structure/struct_interne.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace album::structure {

using interne::lignes;

namespace {

const QString NomInterdit = QStringLiteral("xxxxxxxx");

void messageNomInvalide(const QString &texte) {
    MsgBox(texte, vbExclamation, QStringLiteral("NOM D'ALBUM NON VALABLE"));
}

} // namespace

// --- Checks before any file changes -----------------------------------------------------------

bool Struct::verifierDefinition() {
    const int code = codestock.toInt();
    if (!T_nomapp->text().isEmpty() && !E_stock->text().isEmpty() && code > 66 &&
        code <= paramedition().codestockagemax)
        return true;
    // The last letter is the edition's: the photo program stores up to K:, the others up to H:.
    const QString derniere(QChar(paramedition().codestockagemax));
    MsgBox(lignes({QStringLiteral("Une unité de stockage doit être définie entre C et ") +
                       derniere + QLatin1Char('.'),
                   QStringLiteral("Le nom de l'album doit être défini."),
                   QStringLiteral("Le nom de la base de données doit être défini.")}),
           vbExclamation, QStringLiteral("UNITE DE STOCKAGE NON DEFINIE"));
    return false;
}

// The name must not be a top-level folder of any fixed drive, in any case: the album folder
// and its backup on C: would otherwise meet another album's files.
bool Struct::verifierUnicite() {
    if (travail.derlecteur == 0)
        start::rechdisque();
    const int dernier = std::max(travail.derlecteur, codestock.toInt());
    for (int code = 'C'; code <= dernier; ++code) {
        if (lecteurs::GetDriveType(QChar(code)) != lecteurs::DRIVE_FIXED)
            continue;
        const QString racine = QString(QChar(code)) + QStringLiteral(":\\");
        QStringList dossiers;
        interne::essayer([&] { dossiers = fichiers::listeDossiers(racine); });
        for (const QString &d : dossiers) {
            if (d.compare(albumcourant.nomalbum, Qt::CaseInsensitive) != 0)
                continue;
            MsgBox(lignes({QStringLiteral("Le nom d'album ") + albumcourant.nomalbum +
                               QStringLiteral(" est déjà utilisé: ") + racine + d,
                           QStringLiteral("Changer le nom d'album")}),
                   vbCritical, QStringLiteral("NOM D'ALBUM NON VALABLE"));
            return false;
        }
    }
    return true;
}

void Struct::creatalbum() {
    if (!demoencours)
        fichappprec = albumcourant.unitestock.isEmpty()
                          ? QString()
                          : start::cheminfichapp(albumcourant.unitestock);
    if (!verifierDefinition())
        return;
    if (C_sauv->isChecked() &&
        lecteurs::GetDriveType(QStringLiteral("c:\\")) != lecteurs::DRIVE_FIXED) {
        C_sauv->setChecked(false);
        if (MsgBox(lignes({QStringLiteral("Le disque C: n'est pas un disque dur fixe."),
                           QStringLiteral("La sauvegarde est impossible car"),
                           QStringLiteral("elle doit se faire sur le disque C: ."),
                           QStringLiteral(" Continuer ?")}),
                   vbYesNo + vbExclamation, QStringLiteral("SUPPRESSION")) == vbNo)
            return;
    }
    // The demonstration album saved the context before it set its own values.
    if (!demoencours) {
        stockprec = albumcourant.unitestock;
        albumprec = albumcourant.nomalbum;
        bdprec = albumcourant.nombd;
    }
    // Every refusal below puts the previous album context back.
    const auto refuser = [this] {
        albumcourant.unitestock = stockprec;
        albumcourant.nomalbum = albumprec;
        albumcourant.nombd = bdprec;
    };
    albumcourant.unitestock = E_stock->text();
    // The backup is a copy on C:: an album stored on C: has none (its box is off there).
    if (albumcourant.unitestock.compare(QLatin1String("C:"), Qt::CaseInsensitive) == 0)
        C_sauv->setChecked(false);
    if (!interne::uniteAcceptee(codestock.toInt())) {
        // Each edition names what it accepts.
        MsgBox(QStringLiteral("L'unité ") + QChar(codestock.toInt()) + QStringLiteral(":") +
                   (paramedition().stockageamovible
                        ? QStringLiteral(" n'est pas un disque dur fixe ou amovible")
                        : QStringLiteral(" n'est pas un disque dur fixe")),
               vbExclamation, QStringLiteral("UNITE DE STOCKAGE NON VALABLE"));
        initapp();
        return;
    }
    const QString nom = T_nomapp->text();
    if (nom == NomInterdit) {
        messageNomInvalide(QStringLiteral("Donner un nom autre que xxxxxxxx"));
        refuser();
        return;
    }
    // The name becomes a folder at the root of the unit: letters only, as the key filter
    // lets through (a pasted text skips the filter).
    if (!demoencours && !interne::lettresSeules(nom)) {
        messageNomInvalide(QStringLiteral("Seules les lettres sont acceptées"));
        refuser();
        return;
    }
    // A pasted name skips the key filter's length too.
    if (nom.size() > LongueurNomAlbumMax) {
        messageNomInvalide(interne::nomTropLong());
        refuser();
        return;
    }
    albumcourant.nomalbum = nom;
    albumcourant.nombd = nom + QStringLiteral(".MDB");
    E_donnees->setText(albumcourant.nombd);
    if (!verifierUnicite()) {
        initapp();
        return;
    }
    if (!verifierModele()) {
        refuser();
        return;
    }
    if (demoencours) {
        chrgtabfichier();
        chrgtabminiat();
        chrgtabaccueil();
    } else if (MsgBox(lignes({QStringLiteral("Le nom d'album ne pourra plus être modifié "),
                              QStringLiteral("Le message d'accueil pourra être modifié par la "
                                             "suite."),
                              QStringLiteral(" Continuer ?")}),
                      vbYesNo + vbExclamation, QStringLiteral("NOM DE L'ALBUM")) == vbNo) {
        refuser();
        return;
    }
    QString date, version;
    bool nouvelleUnite = false;
    if (!verifierAccueil(date, version, nouvelleUnite)) {
        refuser();
        return;
    }
    // The creation goes ahead: from here the previous markers are replaced.
    sauverMarqueurs(albumcourant.unitestock);
    sauverContexte();
    if (!fichappprec.isEmpty())
        interne::essayer([&] { fichiers::Kill(fichappprec); });
    if (!ecrireAccueil(date, version, nouvelleUnite)) {
        restaurerMarqueurs();
        remettreContexte();
        pointeurNormal();
        initapp();
        return;
    }
    dossierscrees.clear();
    uniteencours.clear();
    noterCopiesProg();
    try {
        etapesCreation();
        marqueursPrecedents_.clear();
    } catch (const Erreur &e) {
        echecCreation(e);
    }
    dossierscrees.clear();
    copiesprogcrees.clear();
    uniteencours.clear();
}

// The template the album's database is copied from must be there: a program installed in part
// is said before any file changes, not found half-way through the creation.
bool Struct::verifierModele() {
    const QString modele =
        basealbum::cheminModele(interne::dansprog({}), paramedition().modelebase);
    if (fichiers::existeFichier(modele))
        return true;
    MsgBox(lignes({QStringLiteral("Le fichier ") + modele + QStringLiteral(" n'a pas été trouvé."),
                   QStringLiteral("L'application n'est pas installée complètement: l'album n'a "
                                  "pas été créé.")}),
           vbExclamation, QStringLiteral("DEFAUT D'INSTALLATION"));
    return false;
}

// --- Markers saved before a creation, put back when it fails ------------------------------

void Struct::sauverMarqueurs(const QString &nouvelleUnite) {
    marqueursPrecedents_.clear();
    QStringList chemins;
    if (!fichappprec.isEmpty())
        chemins << fichappprec;
    const QString nouveau = start::cheminfichapp(nouvelleUnite);
    if (!chemins.contains(nouveau, Qt::CaseInsensitive))
        chemins << nouveau;
    for (const QString &c : chemins) {
        std::optional<QByteArray> contenu;
        if (fichiers::existeFichier(c))
            interne::essayer([&] { contenu = fichiers::lireOctets(c); });
        marqueursPrecedents_.append({c, contenu});
    }
}

void Struct::restaurerMarqueurs() {
    for (const auto &[chemin, contenu] : marqueursPrecedents_) {
        if (contenu) {
            interne::essayer([&] {
                fichiers::creerDossiers(interne::dossierDe(chemin));
                fichiers::ecrireOctets(chemin, *contenu);
            });
        } else {
            interne::essayer([&] { fichiers::Kill(chemin); });
            interne::essayer([&] { fichiers::RmDir(interne::dossierDe(chemin)); });
        }
    }
    marqueursPrecedents_.clear();
}

void Struct::sauverContexte() {
    contextePrecedent_ = albumcourant;
    etiquettePrecedente_.reset();
    if (formes::chargee(QStringLiteral("DEPART")))
        if (auto *d = formes::de<start::Depart>(QStringLiteral("DEPART")))
            etiquettePrecedente_ = d->E_depart->text();
}

void Struct::remettreContexte() {
    albumcourant = contextePrecedent_;
    if (etiquettePrecedente_ && formes::chargee(QStringLiteral("DEPART")))
        if (auto *d = formes::de<start::Depart>(QStringLiteral("DEPART")))
            d->E_depart->setText(*etiquettePrecedente_);
    etiquettePrecedente_.reset();
}

// --- The album on its units ---------------------------------------------------------------

void Struct::etapesCreation() {
    uniteencours = albumcourant.unitestock;
    copieunite(albumcourant.unitestock);
    if (C_sauv->isChecked()) {
        configprog.sauvegarde = QStringLiteral("oui");
        uniteencours = QStringLiteral("C:");
        copieunite(QStringLiteral("C:"));
    } else {
        configprog.sauvegarde = QStringLiteral("non");
    }
    uniteencours.clear();
    listerep();
    albumcourant.lecteur = albumcourant.unitestock.left(1);
    initcreat();
    start::creatinialb();
    B_app->setEnabled(false);
    B_accueil->setEnabled(true);
    defapp();
    start::copieconfig();
    // The context takes the marker just written as it is, so that the unit keeps the creation
    // form of the marker (reading it through lectfichapp would rewrite it).
    albumcourant.signature = authenticite::ligne();
    albumcourant.longsign = authenticite::longueur(albumcourant.signature);
    albumcourant.sommesign = authenticite::somme(albumcourant.signature);
    start::listefonction();
    if (C_sauv->isChecked())
        configprog.sauvc = true;
    setCaption(QStringLiteral("CREATION STRUCTURE"));
    listeapp();
    selectionforcee = true;
    L_app->setCurrentRow(indexApp(albumcourant.nomalbum));
    selectionforcee = false;
    albumcourant.albumstock = true;
    autorep(true);
    selectionnerAjout();
    listerep();
    const TextesStruct &t = textesStruct();
    if (demoencours)
        MsgBox(lignes(QStringList{QStringLiteral("Vous avez créé l'album de démonstration ") +
                                  albumcourant.unitestock + QLatin1Char('\\') +
                                  albumcourant.nomalbum + QLatin1Char('.')} +
                      t.lignesfindemo),
               vbExclamation, QStringLiteral("UNITE DE STOCKAGE DEFINIE"));
    else
        MsgBox(lignes(t.lignesfin), vbExclamation, t.titrefin);
    albumcree = true;
}

// The message names the unit that failed (C: for the backup); what this creation made goes
// (its album folders, its copies in the program folder), so the same name can be created again
// once the unit is back; the markers are those of before the creation again. A folder that
// was there before (the album folder already existing) is never touched.
void Struct::echecCreation(const Erreur &e) {
    pointeurNormal();
    const QString unite = uniteencours.isEmpty() ? albumcourant.unitestock : uniteencours;
    const QStringList restes = defaireCreation();
    QStringList texte;
    QString titre;
    if (e.type() == TypeErreur::AccesChemin) {
        titre = QStringLiteral("NOMAPP NON AUTORISE");
        texte = {QStringLiteral("Le répertoire ") + unite + QLatin1Char('\\') +
                     albumcourant.nomalbum + QStringLiteral(" est déjà utilisé."),
                 QStringLiteral("Choisir un autre nom.")};
    } else if (e.type() == TypeErreur::DisquePlein) {
        titre = QStringLiteral("DISQUE PLEIN");
        texte = {QStringLiteral("L'unité ") + unite +
                     QStringLiteral(" est pleine: l'album n'a pas pu y être créé."),
                 QStringLiteral("Libérer de la place, puis créer l'album à nouveau.")};
    } else {
        titre = QStringLiteral("PAS D'UNITE DE STOCKAGE");
        texte = {QStringLiteral("L'unité de stockage n'a pas été trouvée en ") + unite};
        // A unit that is there but failed otherwise (full, read-only, a bad template) says why.
        if (e.type() != TypeErreur::DisqueNonPret && e.type() != TypeErreur::PeripheriqueIndispo &&
            e.type() != TypeErreur::CheminIntrouvable)
            texte << e.description();
    }
    for (const QString &reste : restes)
        texte << QStringLiteral("Le dossier ") + reste +
                     QStringLiteral(" n'a pas pu être supprimé: le supprimer avant de recréer "
                                    "l'album.");
    MsgBox(lignes(texte), vbExclamation, titre);
    restaurerMarqueurs();
    remettreContexte();
    initapp();
}

// The program folder's copies of the album (marker, both INI files) that do not exist yet:
// those a failed creation deletes again.
void Struct::noterCopiesProg() {
    copiesprogcrees.clear();
    const ParamEdition &p = paramedition();
    for (const QString &ext : {p.extmarqueur, p.extinisaisie, p.extinialbum}) {
        const QString chemin = interne::dansprog(albumcourant.nomalbum + ext);
        if (!fichiers::existeFichier(chemin))
            copiesprogcrees << chemin;
    }
}

// Removes what the creation under way made; returns the album folders that stayed.
QStringList Struct::defaireCreation() {
    D_photos.Close();
    QStringList restes;
    for (const QString &dossier : std::as_const(dossierscrees)) {
        interne::essayer([&] {
            dao::fermerTout(
                fichiers::joindre(dossier, QStringLiteral("donnees\\") + albumcourant.nombd));
        });
        bool parti = false;
        interne::essayer([&] {
            const QString hote = fichiers::hote(dossier);
            parti = QDir(hote).removeRecursively() && !QFileInfo::exists(hote);
        });
        if (!parti)
            restes << dossier;
    }
    for (const QString &copie : std::as_const(copiesprogcrees))
        interne::essayer([&] { fichiers::Kill(copie); });
    dossierscrees.clear();
    copiesprogcrees.clear();
    return restes;
}

void Struct::copieunite(const QString &unite) {
    const ParamEdition &p = paramedition();
    const QString dossier = interne::dansAlbum(unite);
    fichiers::MkDir(dossier);
    dossierscrees << dossier;
    for (const QString &rep : p.repalbum)
        fichiers::MkDir(fichiers::joindre(dossier, rep));
    for (const QString &rtf : {p.rtfalbum, p.manuelvisu})
        fichiers::FileCopy(interne::dansprog(rtf), fichiers::joindre(dossier, rtf));
    const QString base = basealbum::cheminBase(unite, albumcourant.nomalbum, albumcourant.nombd);
    fichiers::FileCopy(basealbum::cheminModele(interne::dansprog({}), p.modelebase), base);
    D_photos.DatabaseName = base;
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    // Writing the first row back proves the copy is a writable database with the template's
    // rows; an empty template fails here (no current record).
    dao::Recordset &rs = D_photos.Recordset();
    rs.Edit();
    rs.setValue(QStringLiteral("lieu"), rs.Fields(QStringLiteral("lieu")));
    rs.Update();
    if (!demoencours) {
        for (const QString &table : p.tablesvidees)
            D_photos.Database().Execute(QStringLiteral("DELETE FROM ") + table);
    } else {
        pointeurSablier();
        for (const QString &classeur : p.classeursdemo)
            for (const QString &rep : p.repclasseur)
                fichiers::MkDir(fichiers::joindre(dossier, rep + QLatin1Char('\\') + classeur));
        copiesDemo(unite);
        pointeurNormal();
    }
    D_photos.Close();
    dao::fermerTout(base);
}

void Struct::initcreat() {
    ConfigProg &c = configprog;
    c.logphoto = QStringLiteral("Interne/Gamma=180");
    c.gamma = 180;
    c.compression = paramedition().compressiondefaut;
    c.logcapture.clear();
    c.logaccess.clear();
    c.anneedebut = 1900;
    c.modephoto = QStringLiteral("photo");
    c.sauvegarde = C_sauv->isChecked() ? QStringLiteral("oui") : QStringLiteral("non");
    start::ecrireinisaisie(start::valeursinisaisie());
    const ParamEdition &p = paramedition();
    fichiers::FileCopy(interne::dansprog(p.inisaisie),
                       interne::dansprog(albumcourant.nomalbum + p.extinisaisie));
}

// --- States of the window ---------------------------------------------------------------------

void Struct::autorep(bool actif) {
    for (QWidget *w : {static_cast<QWidget *>(B_okrep), static_cast<QWidget *>(O_ajout),
                       static_cast<QWidget *>(O_supp), static_cast<QWidget *>(T_repertoire)})
        w->setEnabled(actif);
}

void Struct::initapp() {
    albumcourant.unitestock = stockprec;
    albumcourant.nomalbum = albumprec;
    albumcourant.nombd = bdprec;
    listeapp();
    if (L_app->count() >= 2) {
        const int index = indexApp(albumcourant.nomalbum);
        if (index > 0) {
            selectionnerApp(index);
            return;
        }
    }
    initstruct();
}

void Struct::defapp() {
    B_app->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(B_accueil), static_cast<QWidget *>(B_taille),
                       static_cast<QWidget *>(B_supstock), static_cast<QWidget *>(B_person),
                       static_cast<QWidget *>(T_repertoire), static_cast<QWidget *>(C_repertoire)})
        w->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(A_stockage), static_cast<QWidget *>(C_sauv),
                       static_cast<QWidget *>(T_nomapp)})
        w->setEnabled(false);
}

} // namespace album::structure
