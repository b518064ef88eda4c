// Recording, modifying and deleting a photo's row, with the album's files that go with it.
#include "entry/combosimple.h"
#include "entry/etatsaisie.h"
#include "entry/saisie.h"
#include "entry/suppression.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"

#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace album::entry {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

bool sauvegardeActive() {
    return configprog.sauvegarde == QLatin1String("oui");
}

void effacer(const QString &chemin) {
    effacerfichier(chemin);
}

// A missing or non-empty folder is thrown.
void retirer(const QString &dossier) {
    retirerdossier(dossier);
}

} // namespace

const TextesSaisie &textesSaisie() {
    static const TextesSaisie photo{
        QStringLiteral("-et de la sauvegarde sur le disque c:\\ (photo et miniature,texte et "
                       "audio si ils existent)"),
        QStringLiteral("-de l'unité de stockage(photo et miniature,texte et audio si ils "
                       "existent)"),
        QStringLiteral("Vous allez supprimer les photos "), true};
    static const TextesSaisie carte{
        QStringLiteral("-et de la sauvegarde sur le disque c:\\ (photos et miniatur et "
                       "texte,s'il existe)"),
        QStringLiteral("-de l'unité de stockage(photos et miniatur et texte,s'il existe)"),
        QStringLiteral("Vous allez supprimer les fichiers "), false};
    return paramedition().commentairesaudio ? photo : carte;
}

bool Saisie::trouverligne(const QString &classeur, const QString &photo) {
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    dao::Recordset &rs = D_photos.Recordset();
    rs.FindFirst({{QStringLiteral("fichier"), photo}, {QStringLiteral("repertoire"), classeur}});
    return !rs.NoMatch();
}

// The persons of the photo: none chosen is asked about, and Yes records that none is known.
bool Saisie::choixpersonnes() {
    champers();
    if (!choixpers.isEmpty())
        return true;
    if (MsgBox(QStringLiteral("Aucun personnage sélectionné\rContinuer ?"), vbYesNo + vbQuestion,
               QStringLiteral("PERSONNAGES")) != vbYes)
        return false;
    choixpers = QStringLiteral("Aucun personnage répertorié");
    return true;
}

void Saisie::memoriser() {
    persmemo = choixpers;
    lieumemo = L_lieu->text();
    evenementmemo = L_evenement->text();
    anneememo = A_annee->value();
    typememo = texte(L_type);
}

void Saisie::restituer() {
    L_lieu->setText(lieumemo);
    L_evenement->setText(evenementmemo);
    choisir(L_type, typememo);
    restitpers();
}

void Saisie::notenouveaux(dao::Recordset &rs) {
    rs.FindFirst({{QStringLiteral("lieu"), lieumemo}});
    nouveaulieu = rs.NoMatch();
    rs.FindFirst({{QStringLiteral("evenement"), evenementmemo}});
    nouvelevenement = rs.NoMatch();
}

void Saisie::rechargenouveaux() {
    if (nouveaulieu)
        listelieu();
    if (nouvelevenement)
        listevenement();
    nouveaulieu = nouvelevenement = false;
}

// The descriptive fields, written by `ajout` and rewritten by `modif`.
void Saisie::ecrirechamps(dao::Recordset &rs) {
    rs.setValue(QStringLiteral("annee"), A_annee->value());
    rs.setValue(QStringLiteral("personnages"), choixpers);
    rs.setValue(QStringLiteral("lieu"), L_lieu->text());
    rs.setValue(QStringLiteral("evenement"), L_evenement->text());
    rs.setValue(QStringLiteral("type"), texte(L_type));
    rs.setValue(QStringLiteral("typephoto"), L_type->currentRow() + 1);
}

void Saisie::ajout() {
    if (!photo().isEmpty() && (!nomphotovalide(photo()) || !nomenregistrable()))
        return;
    if (!choixpersonnes())
        return;
    unicfichier();
    if (nompris)
        return;
    erreursaisie();
    if (erreur || !photolisible())
        return;
    pointeurSablier();
    ImageControl *image = L_photo[0];
    const qint64 memoire = image->picture().taillePixels();
    const bool couleur = image->imggris() == 0;
    image->imgechelle(ImageControl::Pixels);
    const QString pixels = vb::Trim(vb::Str(image->imglargeur())) + QLatin1Char('x') +
                           vb::Trim(vb::Str(image->imghauteur()));
    image->imgechelle(ImageControl::Twips);
    image->setPicture(Picture());
    memoriser();
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    dao::Recordset &rs = D_photos.Recordset();
    notenouveaux(rs);
    try {
        rs.AddNew();
        rs.setValue(QStringLiteral("repertoire"), classeur().right(8).toLower());
        // The name as it was checked above and as the photo's file bears it.
        rs.setValue(QStringLiteral("fichier"), photo().toLower());
        ecrirechamps(rs);
        rs.setValue(QStringLiteral("pixels"), pixels);
        rs.setValue(QStringLiteral("memoire"), memoire);
        rs.setValue(QStringLiteral("cdromid"), albumcourant.valversion);
        rs.setValue(QStringLiteral("color"), couleur);
        rs.Update();
    } catch (const Erreur &e) {
        rs.CancelUpdate();
        echecbase(e, QStringLiteral("enregistrée"));
        return;
    }
    grillephoto();
    etatsaisie.classajout = D_photos.Recordset().Fields(QStringLiteral("repertoire")).toString();
    etatsaisie.fichcourant = D_photos.Recordset().Fields(QStringLiteral("fichier")).toString();
    rechargenouveaux();
    listefichier();
    choisir(L_fichier, etatsaisie.fichcourant);
    L_fichier_Click();
    restituer();
    ajoutsauvegarde();
    try {
        image->imgcharge(chemin(albumcourant.unitestock, QStringLiteral("photos"),
                                etatsaisie.classajout, fichierphoto(), {}));
        ajuster(image->imglargeur(), image->imghauteur());
        image->show();
        image->imgrepeint();
    } catch (const Erreur &e) {
        qCInfo(lc) << "photo not shown" << fichierphoto() << e.description();
        image->hide(); // an unreadable photo leaves the box empty
    }
    L_photo[1]->hide();
    G_photo->show();
    start::majfichapp();
    modifgrille(0, 1);
    etatsaisie.bdmodif = true;
    pointeurNormal();
}

// A write to the album database that failed: the user is told, nothing was written, and the
// window shows the chosen photo again with what was entered, ready for another try.
void Saisie::echecbase(const Erreur &e, const QString &participe) {
    pointeurNormal();
    MsgBox(QStringLiteral("La photo ") + classeur() + QLatin1Char('\\') + photo() +
               QStringLiteral(" n'a pas pu être ") + participe +
               QStringLiteral(" dans la base de données:\r") + e.description(),
           vbExclamation, QStringLiteral("BASE DE DONNEES"));
    if (!photo().isEmpty()) {
        L_fichier_Click();
        restituer();
    }
}

// The row takes its pixels and memory size from the photo in element 0: a photo that cannot be
// read is not recorded (its row would say 0 x 0 pixels). The click that chose it showed it;
// it is read again only when element 0 holds nothing.
bool Saisie::photolisible() {
    ImageControl *image = L_photo[0];
    if (image->picture().vide()) {
        try {
            image->imgcharge(chemin(albumcourant.unitestock, QStringLiteral("photos"), classeur(),
                                    fichierphoto(), {}));
        } catch (const Erreur &e) {
            qCInfo(lc) << "photo not read" << fichierphoto() << e.description();
            image->setPicture(Picture());
        }
    }
    if (!image->picture().vide() && image->imgincomplete())
        return MsgBox(QStringLiteral("La photo ") + classeur() + QLatin1Char('\\') + photo() +
                          QStringLiteral(" est incomplète : une partie de l'image manque.\r") +
                          QStringLiteral("L'enregistrer quand même ?"),
                      vbYesNo + vbExclamation, QStringLiteral("PHOTO INCOMPLETE")) == vbYes;
    if (!image->picture().vide())
        return true;
    messagerreur(QStringLiteral("le fichier image ") + classeur() + QLatin1Char('\\') + photo() +
                 QStringLiteral(".jpg n'est pas une photo lisible"));
    return false;
}

// The name recorded is the one listed, looked up and used for the photo's files: the file
// must be that name with ".jpg", and the name may not begin or end with a blank, which the
// look-ups and the files would not agree on.
bool Saisie::nomenregistrable() {
    const QString nom = photo();
    if (nom != nom.trimmed())
        return refusernom(nom, QStringLiteral("(blanc au début ou à la fin du nom)"));
    if (fichierphoto().toLower() != nom.toLower() + QStringLiteral(".jpg"))
        return refusernom(nom, QStringLiteral("(le fichier ") + fichierphoto() +
                                   QStringLiteral(" n'a pas l'extension .jpg)"));
    return true;
}

// Whether the photo's name can ever be recorded, told without a message: a name longer than the
// database's field, with a blank at either end or not its file's name without ".jpg" is
// refused by ENREGISTRER, so nothing (a thumbnail) is written for such a photo.
bool Saisie::nomentrable() {
    const QString nom = photo();
    if (nom != nom.trimmed() || fichierphoto().toLower() != nom.toLower() + QStringLiteral(".jpg"))
        return false;
    try {
        return nom.size() <= basealbum::tailleChamp(D_photos.Database(), QStringLiteral("photos"),
                                                    QStringLiteral("fichier"));
    } catch (const Erreur &) {
        return true; // the database tells nothing: the thumbnail as before
    }
}

// The backup copies on C: of the photo and its thumbnail; a thumbnail that is missing is made
// first. A copy that still fails is reported: the row stays recorded.
void Saisie::ajoutsauvegarde() {
    if (!sauvegardeActive())
        return;
    const QString &b = etatsaisie.classajout;
    const QString &f = etatsaisie.fichcourant;
    const QString x = albumcourant.unitestock;
    const QString c = QStringLiteral("c:");
    try {
        fichiers::creerDossiers(chemin(c, QStringLiteral("photos"), b, {}, {}));
        fichiers::FileCopy(chemin(x, QStringLiteral("photos"), b, fichierphoto(), {}),
                           chemin(c, QStringLiteral("photos"), b, f));
        fichiers::creerDossiers(chemin(c, QStringLiteral("miniatur"), b, {}, {}));
        try {
            fichiers::FileCopy(chemin(x, QStringLiteral("miniatur"), b, f),
                               chemin(c, QStringLiteral("miniatur"), b, f));
        } catch (const Erreur &e) {
            qCInfo(lc) << "thumbnail not copied to C:, made again" << b + QLatin1Char('\\') + f
                       << e.description();
            enregminiat(b, f);
            fichiers::FileCopy(chemin(x, QStringLiteral("miniatur"), b, f),
                               chemin(c, QStringLiteral("miniatur"), b, f));
        }
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La copie de sauvegarde de la photo ") + b + QLatin1Char('\\') + f +
                   QStringLiteral(" sur le disque c:\\ a échoué\r") + e.description(),
               vbExclamation, QStringLiteral("SAUVEGARDE"));
    }
}

void Saisie::modif() {
    const QString choisie = photo();
    if (!choisie.isEmpty() && !nomphotovalide(choisie))
        return;
    if (!choixpersonnes())
        return;
    pointeurSablier();
    erreursaisie();
    if (erreur) {
        pointeurNormal();
        return;
    }
    memoriser();
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    notenouveaux(D_photos.Recordset());
    if (trouverligne(classeur(), choisie)) {
        dao::Recordset &rs = D_photos.Recordset();
        try {
            rs.Edit();
            ecrirechamps(rs);
            rs.Update();
        } catch (const Erreur &e) {
            rs.CancelUpdate();
            echecbase(e, QStringLiteral("modifiée"));
            return;
        }
    }
    rechargenouveaux();
    restituer();
    choisir(L_fichier, choisie);
    L_fichier_Click();
    etatsaisie.bdmodif = true;
    pointeurNormal();
}

void Saisie::unicfichier() {
    etatsaisie.fichcourant.clear();
    nompris = false;
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    dao::Recordset &rs = D_photos.Recordset();
    const QString nom = photo();
    rs.FindFirst({{QStringLiteral("fichier"), nom}});
    if (rs.NoMatch())
        return;
    pointeurNormal();
    const QString r = QStringLiteral("\r");
    MsgBox(QStringLiteral("La photo ") + nom + QStringLiteral(" est déjà enregistrée:") + r +
               rs.Fields(QStringLiteral("repertoire")).toString() + QLatin1Char('\\') + nom + r +
               QStringLiteral("Supprimer cette photo par Fonction/Supprimer ou") + r +
               QStringLiteral("Enregistrer cette photo sous un autre nom dans l'écran "
                              "d'Acquisition") +
               r + QStringLiteral("par bouton OUVRIR") + r +
               QStringLiteral("Supprimer ensuite la photo  ") + classeur() + QLatin1Char('\\') +
               nom + QStringLiteral(" par Fonction/Supprimer"),
           vbExclamation, QStringLiteral("NOM DE PHOTO INCORRECT"));
    nompris = true;
}

void Saisie::supaudio(const QString &racine) {
    entry::supaudio(chemin(racine, QStringLiteral("audio"), classesupp, photo(), {}));
}

// Steps 5 and 6 of `supp` under one root; false when a failure ended the deletion.
// `fichier` is the photo's file under that root.
bool Saisie::supprimerfichiers(const QString &racine, const QString &fichier, bool texteC,
                               bool audioC) {
    try {
        effacer(chemin(racine, QStringLiteral("photos"), classesupp, fichier, {}));
        effacer(chemin(racine, QStringLiteral("miniatur"), classesupp, photo()));
        if (texteC)
            effacer(chemin(racine, QStringLiteral("texte"), classesupp, photo(),
                           QStringLiteral(".rtf")));
        if (audioC && textesSaisie().audio)
            supaudio(racine);
        return true;
    } catch (const Erreur &e) {
        qCWarning(lc) << "photo files not deleted, deletion ended" << racine << classesupp
                      << photo() << e.description();
        pointeurNormal();
        return false;
    }
}

void Saisie::supp() {
    if (!photo().isEmpty() && !nomphotovalide(photo()))
        return;
    classesupp = classeur();
    const TextesSaisie &t = textesSaisie();
    const QString r = QStringLiteral("\r");
    const QString lignesauv = sauvegardeActive() ? r + t.lignesauvegarde : QString();
    const QString fin =
        r + QStringLiteral("Pas d'annulation possible") + r + QStringLiteral("Continuer ?");
    bool texteC = false, audioC = false;
    if (trouverligne(classesupp, photo())) {
        if (MsgBox(QStringLiteral("Vous allez supprimer les fichiers ") + classesupp +
                       QLatin1Char('\\') + photo() + r + QStringLiteral("-de la base de données") +
                       r + t.lignestockage + lignesauv + fin,
                   vbYesNo + vbExclamation, QStringLiteral("SUPPRESSION")) != vbYes)
            return;
        dao::Recordset &rs = D_photos.Recordset();
        texteC = rs.Fields(QStringLiteral("texte")).toBool();
        audioC = t.audio && rs.Fields(QStringLiteral("audio")).toBool();
        try {
            rs.Delete();
        } catch (const Erreur &e) {
            echecbase(e, QStringLiteral("supprimée"));
            return; // the row stays, and so do its files
        }
        modifgrille(-1, -1);
    } else {
        if (MsgBox(t.debutsansligne + classesupp + QLatin1Char('\\') + photo() + r +
                       t.lignestockage + lignesauv + fin,
                   vbYesNo + vbExclamation, QStringLiteral("SUPPRESSION")) != vbYes)
            return;
        modifgrille(-1, 0);
    }
    pointeurSablier();
    // On the storage unit the photo's own file as listed, so that another file listed under
    // the same name stays; the backup copy on C: was written under the name with ".jpg".
    if (!supprimerfichiers(albumcourant.unitestock + QLatin1Char('\\'), fichierphoto(), texteC,
                           audioC))
        return;
    if (sauvegardeActive() && !supprimerfichiers(QStringLiteral("c:\\"),
                                                 photo() + QStringLiteral(".jpg"), texteC, audioC))
        return;
    reinitfenetre();
    classeurvide();
}

// Step 7 of `supp`: the window back to "nothing chosen".
// No binder is chosen any more, so the photo list is emptied with it: none of its photos can be
// clicked until a binder is chosen again.
void Saisie::reinitfenetre() {
    choisir(L_repertoire, {});
    charglistes();
    {
        const QSignalBlocker b(L_fichier);
        L_fichier->clear();
        R_fichier->clear();
    }
    L_photo[0]->setPicture(Picture());
    for (ImageControl *i : L_photo)
        if (i)
            i->hide();
    G_photo->hide();
    E_compression->clear();
    aucuneselection();
    A_annee->setValue(A_annee->minimum());
    comfonction(false, false, false, false, false, false);
    B_okalbum->setEnabled(false);
    B_comment->setEnabled(false);
    etatsaisie.bdmodif = true;
    pointeurNormal();
}

// Step 8 of `supp`: a binder left without any file may go, when the album keeps two others.
void Saisie::classeurvide() {
    const QString photos = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                           QStringLiteral("\\photos");
    if (!fichiers::listeFichiers(fichiers::joindre(photos, classesupp)).isEmpty() ||
        fichiers::listeDossiers(photos).size() < 3)
        return;
    if (MsgBox(QStringLiteral("Le classeur ") + classesupp + QStringLiteral(" est vide\r") +
                   QStringLiteral("Supprimer ce classeur ?"),
               vbYesNo + vbCritical, QStringLiteral("CLASSEUR VIDE")) != vbYes)
        return;
    try {
        suprep();
    } catch (const Erreur &e) {
        qCWarning(lc) << "binder folders not removed" << classesupp << e.description();
        return; // the remaining folders stay; the grid is not rebuilt
    }
    grilleverif();
}

void Saisie::suprep() {
    QStringList racines{albumcourant.unitestock};
    if (sauvegardeActive())
        racines << QStringLiteral("c:");
    for (const QString &racine : racines)
        for (const QString &dossier : paramedition().repclasseur)
            retirer(chemin(racine, dossier, classesupp, {}, {}));
    listerep();
}

void Saisie::bdphoto() {
    effpers();
    if (!trouverligne(classeur(), photo()))
        return;
    dao::Recordset &rs = D_photos.Recordset();
    persmemo = rs.Fields(QStringLiteral("personnages")).toString();
    A_annee->setValue(rs.Fields(QStringLiteral("annee")).toInt());
    E_annee->setText(vb::Str(A_annee->value()));
    L_lieu->setText(rs.Fields(QStringLiteral("lieu")).toString());
    L_evenement->setText(rs.Fields(QStringLiteral("evenement")).toString());
    choisir(L_type, rs.Fields(QStringLiteral("type")).toString());
    restitpers();
}

void Saisie::bdenreg(const QString &nom) {
    L_photo[1]->hide();
    D_photos.RecordSource = QStringLiteral("photos");
    D_photos.Refresh();
    D_photos.Recordset().FindFirst({{QStringLiteral("fichier"), nom}});
    if (D_photos.Recordset().NoMatch()) {
        L_photo[1]->show();
        G_photo->hide();
    }
}

void Saisie::acquis(bool montre, const QString &mode) {
    liaisons.fichacquis.clear();
    liaisons.classacquis.clear();
    liaisons.acquisencours = true;
    liaisons.modeacquis = mode;
    liaisons.retourdoc = false;
    choisir(L_repertoire, {});
    {
        const QSignalBlocker b(L_fichier);
        L_fichier->clear();
    }
    L_photo[0]->hide();
    L_photo[1]->hide();
    panneaucapture(montre);
    G_photo->hide();
}

} // namespace album::entry
