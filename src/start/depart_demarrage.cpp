// The start-up, run by the start window's load: the checks of the display, the program folder
// and the regional settings, the choice of road, then the album on the fixed drives.
//
// Steps 1 to 13 have no common failure handling: the checks end the program, the procedures
// handle their own failures. From step 14 on a failure is handled by its kind (echecEtape): the
// failing step is retried, the start-up continues at step 20 or 30, or it stops there.
#include "start/depart.h"

#include "start/basedecote.h"
#include "start/configfich.h"
#include "start/decouverte.h"
#include "start/interne.h"
#include "start/marqueur.h"
#include "start/service.h"

#include "platform/base/metriques.h"
#include "platform/base/systeme.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/configprog.h"
#include "shared/dossierprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/inivisu.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/travail.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>

namespace album::start {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

using fichiers::joindre;

const QString CR = QStringLiteral("\r");

// Restarts at step 20 after a path not found. Each restart forgets one known album, so a
// handful suffices; beyond it the same album keeps coming back and the start-up stops.
constexpr int ReprisesMax = 16;

// A label shows the system's CR-joined lines as lines.
void legende(QLabel *l, const QString &texte) {
    QString t = texte;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    l->setText(t);
}

void configurationEcran() {
    const QStringList lignes = {
        QStringLiteral(" L'écran doit être configuré en 96 ppp:"),
        QStringLiteral("   -Panneau de configuration."),
        QStringLiteral("   -Affichage."),
        QStringLiteral("   -Paramètres."),
        QStringLiteral("   -Avancé."),
        QStringLiteral("   -Paramètre PPP:Normal(96 ppp)."),
    };
    MsgBox(lignes.join(CR), vbCritical, QStringLiteral("CONFIGURATION ECRAN"));
    terminer();
}

// Step 4: the size classes the windows were laid out for; all bounds strict.
void dimensionEcran() {
    const float w = static_cast<float>(metriques::largeurEcran());
    const float h = static_cast<float>(metriques::hauteurEcran());
    if (w > 1020 && w < 1028 && h > 765 && h < 771) {
        ecran.largecran = 1024;
        ecran.hautecran = 768;
    } else if (w > 797 && w < 803 && h > 598 && h < 602) {
        ecran.largecran = 800;
        ecran.hautecran = 600;
    } else if (w > 1275 && h > 795) {
        ecran.largecran = vb::CInt(w);
        ecran.hautecran = vb::CInt(h);
    } else {
        const QStringList lignes = {
            QStringLiteral("Les seules dimensions d'écran admises sont 800 x 600,1024 x 768"),
            QStringLiteral("ou largeur >=1280 et hauteur >=800"),
            QStringLiteral("Configuration trouvée:") + vb::Str(w) + QStringLiteral(" x ") +
                vb::Str(h),
        };
        MsgBox(lignes.join(CR), vbCritical, QStringLiteral("DIMENSION ECRAN"));
        terminer();
    }
}

// Step 5: the taskbar hint, for a screen taller than wide only.
void conseilBarreDesTaches() {
    ecran.largtwips = ecran.largecran * TwipsParPixel;
    ecran.hauttwips = ecran.hautecran * TwipsParPixel;
    if (ecran.largtwips >= TwipsParPixel * ecran.hautecran)
        return;
    const QStringList lignes = {
        QStringLiteral(" Pour optimiser la visualisation,masquer la barre des tâches:"),
        QStringLiteral("   -Panneau de configuration"),
        QStringLiteral("   -Barre des tâches"),
        QStringLiteral("   -Ne pas conserver la barre des tâches au-dessus des autres fenêtres."),
        QStringLiteral("   -Rendre invisible la barre des tâches."),
        QStringLiteral("    (Masquer automatiquement la barre des tâches)"),
    };
    MsgBox(lignes.join(CR), vbExclamation, QStringLiteral("DIMENSION ECRAN"));
}

// Runs a step part whose failure of one of `kinds` is passed over; other failures pass on.
void sauf(std::initializer_list<TypeErreur> kinds, const std::function<void()> &f) {
    try {
        f();
    } catch (const Erreur &e) {
        for (TypeErreur t : kinds)
            if (e.type() == t) {
                qCInfo(lc) << "passé:" << e.description() << e.detail();
                return;
            }
        throw;
    }
}

} // namespace

void Depart::demarrer() {
    if (!etapesSansGestion())
        return;
    // Step 14: from here on the failure handling is in force.
    int numero = 15;
    while (numero != FinDemarrage) {
        try {
            numero = etape(numero);
        } catch (const Erreur &e) {
            numero = echecEtape(numero, e);
        }
    }
}

// Steps 1 to 13. False when the start-up ended there (album-disc road).
bool Depart::etapesSansGestion() {
    travail.retligne = QStringLiteral("\r\n");
    ecran.hautdepart = Height();
    ecran.corrhaut = ecran.hautdepart - HauteurDepartConcue;
    if (metriques::twipsParPixelX() != TwipsParPixel ||
        metriques::twipsParPixelY() != TwipsParPixel)
        configurationEcran();
    dimensionEcran();
    conseilBarreDesTaches();
    testrep();
    envphoto();
    remettrebase();
    identcdrom();
    travail.typelecteur = QString::number(lecteurs::GetDriveType(albumcourant.lecteur + ":\\"));
    if (!albumcourant.lecteur.isEmpty() && travail.typelecteur == QLatin1String("5")) {
        // Album-disc road: the viewer takes over and the start window goes for good.
        albumcourant.visuactive = true;
        ecran.cadreattendu = true;
        formes::forme(QStringLiteral("Chargement"))->Show();
        Unload();
        return false;
    }
    etape11();
    rechdisque();
    liaisons.configsaisie = false;
    return true;
}

// Step 6. The program folder is fixed by the installation (dossierprog.h): the folder holding
// the program's data plays the part of the folder holding the program file.
void Depart::testrep() {
    albumcourant.repapp = album::repapp();
    albumcourant.unitapp = albumcourant.repapp.left(2);
}

// Step 7: the e-mail working folder starts empty at every start.
void Depart::envphoto() {
    const QString envoi = joindre(albumcourant.repapp, QStringLiteral("envoi"));
    try {
        fichiers::MkDir(envoi);
    } catch (const Erreur &) {
        essayer([&] { fichiers::supprimerFichiers(envoi); });
    }
}

// After a crash during a recovery, the album's own database waits in the program folder: it
// goes back before anything reads the album, and the user is told. Once the recovery itself
// had begun, the album's files are partly gone: its database stays as the recovery left it and
// the user is told, at every start until a recovery ends, to run it again with the disc.
void Depart::remettrebase() {
    QString base;
    const BaseDeCote r = remettrebasedecote(&base);
    if (r == BaseDeCote::Aucune)
        return;
    if (r == BaseDeCote::Inachevee) {
        const QString album = base.section(QLatin1Char('\\'), 0, 1);
        MsgBox(QStringList{QStringLiteral("La récupération de l'album ") + album +
                               QStringLiteral(" a été interrompue."),
                           QStringLiteral("L'album est incomplet: des photos et des classeurs "
                                          "ont déjà été supprimés."),
                           // Started with the disc in place, the program would open the
                           // disc's album for viewing and never reach the menu.
                           QStringLiteral("Pour le terminer, lancer l'application sans le CDRom "
                                          "source, puis, au menu, mettre en place le CDRom "
                                          "source et choisir:"),
                           QStringLiteral("RECUPERER UN ALBUM PHOTOS EXISTANT")}
                   .join(CR),
               vbExclamation, QStringLiteral("RECUPERATION INTERROMPUE"));
        return;
    }
    const QStringList lignes =
        r == BaseDeCote::Remise
            ? QStringList{QStringLiteral("Une récupération d'album a été interrompue."),
                          QStringLiteral("La base de données ") + base +
                              QStringLiteral(" a été rétablie.")}
            : QStringList{QStringLiteral("Une récupération d'album a été interrompue."),
                          QStringLiteral("La base de données ") + base +
                              QStringLiteral(" n'a pas pu être rétablie."),
                          QStringLiteral("Sa copie est conservée dans ") + cheminbasedecote()};
    MsgBox(lignes.join(CR), vbExclamation, QStringLiteral("RECUPERATION INTERROMPUE"));
}

// Step 8. The loop does not stop at a find: the highest letter wins.
void Depart::identcdrom() {
    verifsymboledecimal();
    albumcourant.lecteur.clear();
    for (int n = 'C'; n <= 'H'; ++n)
        testcdalbum(n);
}

// Step 11: a disc copied onto a hard disk becomes a stored album. Each part is tried on its
// own and its failure ignored: the marker folder may exist already, and `killfichapp` may have
// deleted the root marker as stale.
void Depart::etape11() {
    if (albumcourant.lecteur.isEmpty())
        return;
    if (essayer(rechfichapp))
        essayer(killfichapp);
    const QString unite = albumcourant.lecteur + QLatin1Char(':');
    const QString dossier = unite + QLatin1Char('\\') + paramedition().repmarqueur;
    const QString racine = cheminfichappracine(albumcourant.lecteur[0]);
    if (!fichiers::existeDossier(dossier))
        essayer([&] { fichiers::MkDir(dossier); });
    if (fichiers::existeFichier(racine) &&
        essayer([&] { fichiers::FileCopy(racine, cheminfichapp(unite)); }))
        essayer([&] { fichiers::Kill(racine); });
}

// Steps 15 to 35; returns the step to run next.
int Depart::etape(int numero) {
    switch (numero) {
    case 15:
        marqueurlu_ = false;
        essaisCdrom_ = essaisStockage_ = reprises_ = 0;
        horsunite_ = absente_ = protege_ = baseinutilisable_ = false;
        return 16;
    case 16:
        inivisu.memoire = static_cast<double>(systeme::memoireTotale());
        return 17;
    case 17:
        etape17();
        return 18;
    case 18:
        etape18();
        return 19;
    case 19:
        etape19();
        return 20;
    case 20:
        rechalbum();
        return 21;
    case 21:
        Move((ecran.largtwips - Width()) / 2, Top());
        return 22;
    case 22:
        etape22a24();
        return 25;
    case 25:
        return etape25() ? 26 : FinDemarrage;
    case 26:
        etape26();
        verifierbase();
        return 27;
    case 27:
        listefonction();
        return 28;
    case 28:
        etape28();
        return 29;
    case 29:
        etape29();
        configalbumtrouve();
        return 30;
    case 30:
        etape30();
        return 31;
    case 31:
        marqueurlu_ = true;
        if (!horsunite_ && !protege_)
            lectfichapp();
        return 32;
    case 32:
        albumcourant.lecteur = albumcourant.unitestock.left(1);
        return 33;
    case 33:
        if (!absente_ && !protege_ && !baseinutilisable_)
            etape33();
        return 34;
    case 34:
        if (!absente_ && !protege_ && !baseinutilisable_)
            etape34();
        return 35;
    default:
        albumcourant.repcourant = QDir::currentPath();
        return FinDemarrage;
    }
}

// The failure handling of steps 15 to 35: the step to run next.
int Depart::echecEtape(int numero, const Erreur &e) {
    qCInfo(lc) << "étape" << numero << ":" << e.description() << e.detail();
    switch (e.type()) {
    case TypeErreur::FichierIntrouvable:
        if (!marqueurlu_) {
            if (!essayer(initconfig))
                break;
            return 30;
        }
        Beep();
        MsgBox(QStringLiteral("Ce CD/DVD n'est pas un album photo"), vbExclamation,
               QStringLiteral("ERREUR DISQUE"));
        if (++essaisCdrom_ >= 3)
            terminer();
        return numero;
    case TypeErreur::DisqueNonPret:
        Beep();
        MsgBox(QStringLiteral("Stockage non en place"), vbExclamation,
               QStringLiteral("ERREUR DISQUE"));
        if (++essaisStockage_ >= 3)
            terminer();
        return numero;
    case TypeErreur::CheminIntrouvable:
        if (cheminsIntrouvables())
            return 20;
        break;
    default:
        break;
    }
    qCWarning(lc) << "démarrage arrêté à l'étape" << numero << ":" << e.description() << e.detail();
    etapeArret_ = numero;
    // Stopped before its menu, the window would stay empty: the user still gets the captions
    // and the menu, so that he can create or choose an album, or quit.
    if (numero < 28) {
        essayer([this] { etape22a24(); });
        essayer(listefonction);
        essayer([this] { etape28(); });
    }
    return FinDemarrage;
}

// A path not found forgets the current album and restores the first known one. False when
// the restarts no longer make progress.
bool Depart::cheminsIntrouvables() {
    if (++reprises_ > ReprisesMax)
        return false;
    supfichstruct();
    essayer([] { initstruct(); });
    return true;
}

// Step 17: the program folder's copy of the marker of a disc copied onto a hard disk. A
// marker that step 11 could not identify, or that is missing from the album folder, leaves
// the known albums as they are.
void Depart::etape17() {
    if (albumcourant.lecteur.isEmpty() || albumcourant.nomalbum.isEmpty())
        return;
    const QString source = albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
                           QLatin1Char('\\') + paramedition().fichmarqueur;
    sauf({TypeErreur::FichierIntrouvable}, [&] {
        fichiers::FileCopy(source, joindre(albumcourant.repapp,
                                           albumcourant.nomalbum + paramedition().extmarqueur));
    });
}

void Depart::etape18() {
    dernier_ = albumdernier();
    const QStringList albums = fichiersalbums();
    R_fichier->clear();
    R_fichier->addItems(albums);
    for (int i = 0; i < albums.size(); ++i)
        fichservice(i);
}

// Step 19: a known album whose program-folder copy is missing is no reason to reset the
// configuration.
void Depart::etape19() {
    sauf({TypeErreur::FichierIntrouvable}, killfichstruct);
}

// Steps 22 to 24: the list's height, the captions, the vertical placement.
void Depart::etape22a24() {
    if (travail.typelecteur == QLatin1String("2"))
        placer(L_fonction, L_fonction->x() * TwipsParPixel, L_fonction->y() * TwipsParPixel,
               L_fonction->width() * TwipsParPixel, 4500);
    const QString &mots = paramedition().motsalbum;
    legende(E_struct,
            paramedition().lignestruct + CR + QStringLiteral("CREER LA STRUCTURE DE L'ALBUM"));
    legende(E_cdrom, QStringLiteral("Pour utiliser un ") + mots + QStringLiteral(" sur CD/DVD") +
                         CR + QStringLiteral(" -Quitter l'application") + CR +
                         QStringLiteral(" -Mettre en place le CD/DVD ") + mots + CR +
                         QStringLiteral(" -Relancer l'application"));
    const int top = E_depart->height() * TwipsParPixel;
    placer(E_struct, 0, top, E_struct->width() * TwipsParPixel, E_struct->height() * TwipsParPixel);
    placer(L_fonction, L_fonction->x() * TwipsParPixel, top + E_struct->height() * TwipsParPixel,
           L_fonction->width() * TwipsParPixel, L_fonction->height() * TwipsParPixel);
}

// Step 25: with no album, the known albums' copies; with none of them either, the choice
// between quitting and creating an album. False when the start-up ends here.
bool Depart::etape25() {
    if (albumcourant.unitestock.isEmpty())
        initstruct(dernier_);
    if (!albumcourant.unitestock.isEmpty())
        return true;
    Beep();
    messageAucunAlbum();
    return false;
}

void Depart::messageAucunAlbum() {
    const QString &mots = paramedition().motsalbum;
    const QStringList lignes = {
        QStringLiteral("Aucun ") + mots + QStringLiteral(" n'a été trouvé dans l'ordinateur"),
        paramedition().ligneaucunalbumcd,
        QStringLiteral("  -Quitter l'application:Bouton OUI"),
        QStringLiteral("  -Mettre en place le CD/DVD ") + mots,
        QStringLiteral("  -Relancer l'application"),
        QStringLiteral("-Pour travailler avec un album existant sur disque dur amovible:"),
        QStringLiteral("  -Quitter l'application:Bouton OUI"),
        QStringLiteral("  -Mettre en place le disque dur amovible"),
        QStringLiteral("  -Relancer l'application"),
        QStringLiteral("-Pour créer une structure d'") + mots + QStringLiteral(":Bouton NON"),
        QString(),
        QString(paramedition().espacesquitter, u' ') + QStringLiteral("Quitter l'application ?"),
    };
    if (MsgBox(lignes.join(CR), vbYesNo + vbExclamation,
               QStringLiteral("AUCUN ALBUM SUR DISQUE DUR")) == vbYes)
        terminer();
    Hide();
    formes::forme(QStringLiteral("Struct"))->Show();
}

// Step 26: the marker of the album found or restored. An album on a removable unit may find
// another medium there: it is kept, its marker read from the program folder's copy, and the
// user told which unit to put in place; the menu then offers the backup transfer onto the
// unit in place.
void Depart::etape26() {
    const QString unite = albumcourant.unitestock;
    horsunite_ = unitechangeante(unite) && !unitecontient(unite, albumcourant.nomalbum);
    protege_ = !horsunite_ && fichiers::protegeEnEcriture(unite + QLatin1Char('\\'));
    if (horsunite_ || (protege_ && !fichiers::existeFichier(cheminfichapp(unite))))
        lectfichappcopie();
    else if (protege_)
        lectfichappprotege();
    else
        lectfichapp();
    if (protege_)
        messageUniteProtegee();
    if (!unitechangeante(unite))
        return;
    absente_ = !fichiers::existeFichier(
        basealbum::cheminBase(unite, albumcourant.nomalbum, albumcourant.nombd));
    // The removable unit's own entry (the transfer) is listed whatever drive was probed last.
    if (lecteurs::GetDriveType(unite) == lecteurs::DRIVE_REMOVABLE &&
        travail.typelecteur != QLatin1String("2")) {
        travail.typelecteur = QStringLiteral("2");
        etape22a24();
    }
    if (absente_)
        messageAlbumAbsent();
}

void Depart::messageAlbumAbsent() {
    const QString &unite = albumcourant.unitestock;
    QStringList lignes = {
        QStringLiteral("L'album ") + albumcourant.nomalbum +
            QStringLiteral(" n'est pas sur l'unité de stockage ") + unite +
            QStringLiteral(" en place."),
        QStringLiteral("Pour travailler avec cet album:"),
        QStringLiteral("  -Quitter l'application"),
        QStringLiteral("  -Mettre en place son unité de stockage en ") + unite,
        QStringLiteral("  -Relancer l'application"),
    };
    const QString transfert = QStringLiteral("TRANSFERER LA SAUVEGARDE");
    if (paramedition().aEntreeMenu(transfert) &&
        lecteurs::GetDriveType(unite) == lecteurs::DRIVE_REMOVABLE &&
        fichiers::existeFichier(basealbum::cheminMiroir(albumcourant.nomalbum, albumcourant.nombd)))
        lignes << QStringLiteral("Pour placer sa sauvegarde c: sur l'unité en place:")
               << QStringLiteral("  -") + transfert;
    qCWarning(lc) << "album" << albumcourant.nomalbum << "absent de l'unité" << unite;
    Beep();
    MsgBox(lignes.join(CR), vbExclamation, QStringLiteral("ERREUR DISQUE"));
}

void Depart::verifierbase() {
    baseinutilisable_ = false;
    // Without the album's folder or database on its removable unit the user was told already.
    if (horsunite_ || absente_)
        return;
    const basealbum::EtatBase etat = basealbum::etatbase(
        basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd));
    if (etat == basealbum::EtatBase::Utilisable)
        return;
    baseinutilisable_ = true;
    messageBase(etat);
}

void Depart::messageBase(basealbum::EtatBase etat) {
    const ParamEdition &p = paramedition();
    const QString &nom = albumcourant.nomalbum;
    const QString &unite = albumcourant.unitestock;
    const QString base = basealbum::cheminBase(unite, nom, albumcourant.nombd);
    const QString sauvegarde = basealbum::cheminMiroir(nom, albumcourant.nombd);
    const bool endommagee = etat == basealbum::EtatBase::Endommagee;
    QStringList lignes = {
        QStringLiteral("La base de données ") + base + QStringLiteral(" de l'album ") + nom +
            (endommagee ? QStringLiteral(" est endommagée.") : QStringLiteral(" est absente.")),
        QStringLiteral("Les fonctions qui utilisent la base de données ne sont pas disponibles."),
    };
    if (endommagee)
        lignes << QStringLiteral("Le fichier endommagé est laissé tel quel.");
    const QString transfert = QStringLiteral("TRANSFERER LA SAUVEGARDE");
    bool copieC = false;
    essayer([&] {
        copieC = unite.compare(QLatin1String("C:"), Qt::CaseInsensitive) != 0 &&
                 fichiers::existeFichier(sauvegarde);
    });
    if (copieC && p.aEntreeMenu(transfert) &&
        lecteurs::GetDriveType(unite) == lecteurs::DRIVE_REMOVABLE)
        lignes << QStringLiteral("Pour la remplacer par sa sauvegarde sur c:, choisir:")
               << QStringLiteral("  -") + transfert;
    else if (copieC)
        lignes << QStringLiteral("Sa sauvegarde est conservée sur c: (") + sauvegarde +
                      QStringLiteral(").");
    const QString recuperation = QStringLiteral("RECUPERER UN ALBUM PHOTOS EXISTANT");
    if (p.aEntreeMenu(recuperation))
        lignes << QStringLiteral("Pour reprendre l'album depuis son CD/DVD:")
               << QStringLiteral("  -Mettre en place le CD/DVD ") + p.motsalbum
               << QStringLiteral("  -") + recuperation;
    qCWarning(lc) << "base" << base << (endommagee ? "endommagée" : "absente");
    Beep();
    MsgBox(lignes.join(CR), vbExclamation,
           endommagee ? QStringLiteral("BASE DE DONNEES ENDOMMAGEE")
                      : QStringLiteral("BASE DE DONNEES ABSENTE"));
}

void Depart::messageUniteProtegee() {
    const QString &unite = albumcourant.unitestock;
    qCWarning(lc) << "unité" << unite << "protégée en écriture";
    MsgBox(QStringList{QStringLiteral("L'unité de stockage ") + unite +
                           QStringLiteral(" est protégée en écriture."),
                       QStringLiteral("L'album ") + albumcourant.nomalbum +
                           QStringLiteral(" peut être visualisé, mais rien ne peut y être "
                                          "ajouté ni modifié."),
                       QStringLiteral("Pour le modifier:"),
                       QStringLiteral("  -Quitter l'application"),
                       QStringLiteral("  -Retirer la protection de l'unité ") + unite,
                       QStringLiteral("  -Relancer l'application")}
               .join(CR),
           vbExclamation, QStringLiteral("UNITE PROTEGEE"));
}

// Step 28: the window fits its list and labels and is centred vertically.
void Depart::etape28() {
    const int liste = (L_fonction->y() + L_fonction->height()) * TwipsParPixel;
    placer(E_cdrom, 0, liste, E_cdrom->width() * TwipsParPixel, E_cdrom->height() * TwipsParPixel);
    const int hauteur = liste + E_cdrom->height() * TwipsParPixel + 270 + ecran.corrhaut + 90;
    Move(Left(), (ecran.hauttwips - hauteur) / 2, Width(), hauteur);
}

// Step 29: the album disc is burned with the album folder's copies of the manuals; a manual
// missing from the program folder is passed over. A unit too full for them keeps the album
// as it is: the user is told how much room they need, and the start-up goes on.
void Depart::etape29() {
    albumcourant.albumstock = true;
    if (horsunite_ || protege_)
        return;
    const QString album = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
    qint64 manque = 0;
    for (const QString &manuel : {paramedition().manuelvisu, paramedition().manuelcreation}) {
        const QString source = joindre(albumcourant.repapp, manuel);
        try {
            sauf({TypeErreur::FichierIntrouvable},
                 [&] { fichiers::FileCopy(source, joindre(album, manuel)); });
        } catch (const Erreur &e) {
            if (e.type() != TypeErreur::DisquePlein)
                throw;
            manque += fichiers::FileLen(source);
        }
    }
    if (manque > 0)
        messageUnitePleine(manque);
}

void Depart::messageUnitePleine(qint64 octets) {
    const QString &unite = albumcourant.unitestock;
    qCWarning(lc) << "unité" << unite << "pleine: manuels non copiés," << octets << "octets";
    MsgBox(
        QStringList{QStringLiteral("L'unité de stockage ") + unite + QStringLiteral(" est pleine:"),
                    QStringLiteral("les manuels n'ont pas été copiés dans l'album ") +
                        albumcourant.nomalbum + QLatin1Char('.'),
                    QStringLiteral("Place nécessaire: %1 Ko.").arg((octets + 1023) / 1024),
                    QStringLiteral("Libérer de la place sur l'unité ") + unite +
                        QStringLiteral(" avant d'y ajouter des photos.")}
            .join(CR),
        vbExclamation, QStringLiteral("UNITE DE STOCKAGE PLEINE"));
}

// Before step 30: step 18 refreshed every known album and left the live configuration files
// holding the last one's settings; the album found gets its own back, so that the program
// INI read next names its unit.
void Depart::configalbumtrouve() {
    const ParamEdition &p = paramedition();
    const QString base = joindre(albumcourant.repapp, albumcourant.nomalbum);
    const QList<std::pair<QString, QString>> copies = {{p.extinisaisie, p.inisaisie},
                                                       {p.extinialbum, p.inialbum}};
    if (albumcourant.nomalbum.isEmpty())
        return;
    corrigerunite(albumcourant.nomalbum);
    for (const auto &[ext, fichier] : copies)
        if (fichiers::existeFichier(base + ext))
            fichiers::FileCopy(base + ext, joindre(albumcourant.repapp, fichier));
}

// Step 30. The album was found on its unit at step 20 or 25: when the program INI names a unit
// that does not hold it (a letter changed since the INI was written), the unit where it was
// found is kept and written into the INI, which copieconfig then spreads to every copy.
void Depart::etape30() {
    const QString trouvee = albumcourant.unitestock;
    lectini();
    if (configprog.sauvegarde == QLatin1String("oui"))
        configprog.sauvc = true;
    // The unit in place is not the album's: its marker (maybe another album's) must not
    // become the album's copies.
    if (absente_)
        return;
    const QString &nom = albumcourant.nomalbum;
    if (!trouvee.isEmpty() && trouvee.compare(albumcourant.unitestock, Qt::CaseInsensitive) != 0 &&
        !unitecontient(albumcourant.unitestock, nom) && unitecontient(trouvee, nom)) {
        qCInfo(lc) << "album" << nom << "en" << trouvee << "et non en" << albumcourant.unitestock;
        albumcourant.unitestock = trouvee;
        ecrireinisaisie(valeursinisaisie());
    }
    copieconfig();
}

// Step 33: the attributes of the album database, and of its backup on C: when the backup is
// on; a backup that is missing is passed over.
void Depart::etape33() {
    const QString donnees = QStringLiteral("\\donnees\\") + albumcourant.nombd;
    fichiers::SetAttr(albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum + donnees,
                      fichiers::vbNormal);
    if (configprog.sauvegarde == QLatin1String("oui"))
        sauf({TypeErreur::FichierIntrouvable, TypeErreur::CheminIntrouvable}, [&] {
            fichiers::SetAttr(QStringLiteral("c:\\") + albumcourant.nomalbum + donnees,
                              fichiers::vbNormal);
        });
}

void Depart::etape34() {
    if (!paramedition().colonnescommentaires)
        return;
    creatcol(QStringLiteral("Texte"));
    creatcol(QStringLiteral("Audio"));
}

} // namespace album::start
