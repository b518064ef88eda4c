// The album-disc window's image: the installation archive, the essentials check, the
// preparation after a blank disc, the one-album and two-album images (they fix the album
// disc's layout), and the photo edition's search for a postcard album.
#include "disc/gravure.h"

#include "comments/fichcom.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/paramedition.h"
#include "shared/travail.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>

namespace album::disc {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The postcard album's folders and files on a two-album disc (the postcard edition's own
// album disc has no identite folder: on this disc it stays empty).
const QStringList DossiersCartes{QStringLiteral("accueil"),  QStringLiteral("donnees"),
                                 QStringLiteral("identite"), QStringLiteral("miniatur"),
                                 QStringLiteral("photos"),   QStringLiteral("texte")};
const QStringList ManuelsCartes{QStringLiteral("ntorvlix.rtf"), QStringLiteral("ncarte.rtf")};
const QString MarqueurCartes = QStringLiteral("\\classbs\\norvesil.txt");

} // namespace

bool estArchive(const QString &chemin) {
    return chemin.right(12).toLower() == ArchiveInstallation;
}

bool nomcartAdmis(const QString &nomcart, const QString &nomalbum) {
    if (nomcart.isEmpty() || nomcart.trimmed() != nomcart || nomcart.contains(QLatin1Char('\\')) ||
        nomcart.contains(QLatin1Char('/')) || !graveur::nomImageValide(nomcart))
        return false;
    return nomcart.compare(nomalbum, Qt::CaseInsensitive) != 0;
}

QString Gravure::marqueur() const {
    const ParamEdition &p = paramedition();
    return albumcourant.unitestock + QLatin1Char('\\') + p.repmarqueur + QLatin1Char('\\') +
           p.fichmarqueur;
}

QString Gravure::dossieralbum() const {
    return albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum;
}

// The photo edition's second album: the first fixed drive from C: holding a postcard marker
// whose name can sit beside this album on one disc.
void Gravure::chercherCartes() {
    deuxalbums = false;
    unitecart.clear();
    const int der = travail.derlecteur > 0 ? travail.derlecteur : int('J');
    for (int n = 'C'; n <= der && unitecart.isEmpty(); ++n) {
        const QChar L(n);
        QStringList lignes;
        try {
            lignes = fichiers::lireLignes(QString(L) + QLatin1Char(':') + MarqueurCartes);
        } catch (const Erreur &e) {
            qCInfo(lc) << "no card marker read on drive" << QString(L) << e.description();
            continue;
        }
        const int type = lecteurs::GetDriveType(L);
        travail.typelecteur = QString::number(type);
        if (type != lecteurs::DRIVE_FIXED)
            continue;
        const QString nom = lignes.value(0);
        if (!nomcartAdmis(nom, albumcourant.nomalbum)) {
            qCInfo(lc) << "album cartes postales écarté" << L << nom;
            continue;
        }
        unitecart = QString(L) + QLatin1Char(':');
        nomcart = nom;
        versioncart = lignes.value(2);
    }
    if (unitecart.isEmpty())
        return;
    const int r = MsgBox(QStringLiteral("Un album cartes postales a été trouvé dans votre "
                                        "ordinateur.\rVoulez-vous le graver également sur ce "
                                        "disque ?"),
                         vbYesNo + vbQuestion, QStringLiteral("GRAVURE CARTES POSTALES ?"));
    deuxalbums = r == vbYes;
}

bool Gravure::ouvrirzip() {
    U_dialog.Flags = cdlOFNHideReadOnly + cdlOFNNoChangeDir;
    U_dialog.CancelError = true;
    U_dialog.Filter = QStringLiteral("FormatZip File ZIP|*ZIP*|");
    U_dialog.InitDir = albumcourant.repapp;
    try {
        U_dialog.ShowOpen();
    } catch (const Erreur &e) {
        if (e.type() == TypeErreur::Annule)
            return false;
        throw;
    }
    const QString choisi = U_dialog.FileName;
    if (!estArchive(choisi)) {
        zipfaux = true;
        MsgBox(QStringLiteral("Le fichier choisi doit être BRIVALON.ZIP"), vbExclamation,
               QStringLiteral("ERREUR FICHIER"));
    } else {
        fichzip = choisi;
    }
    return true;
}

// A disc without its marker or database would not open on the other computer, and one
// without the archive could not install the program there: nothing is prepared then.
bool Gravure::essentielsPresents() {
    const QStringList requis{
        marqueur(),
        basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum, albumcourant.nombd),
        fichzip};
    for (const QString &f : requis) {
        bool present = false;
        try {
            present = !f.isEmpty() && fichiers::existeFichier(f);
        } catch (const Erreur &e) {
            qCWarning(lc) << "required file not checked" << f << e.description();
            present = false;
        }
        if (!present) {
            MsgBox(QStringLiteral("Fichier introuvable:\r") + f +
                       QStringLiteral("\rLe disque ne peut pas être préparé."),
                   vbExclamation, QStringLiteral("FICHIER ABSENT"));
            return false;
        }
    }
    return true;
}

void Gravure::B_zip_Click() {
    SessionGravure &s = *session;
    C_mail->setEnabled(false);
    if (adresseAGraver())
        comments::B_admail_Click(T_mail->text());
    zipfaux = false;
    if (!ouvrirzip()) {
        s.etatboutons(EtatBoutons::AttenteArchive); // cancelled: nothing is prepared
        return;
    }
    if (zipfaux) {
        s.etatboutons(EtatBoutons::ArchiveRefusee);
        return;
    }
    if (!essentielsPresents()) {
        s.etatboutons(EtatBoutons::AttenteArchive);
        return;
    }
    const ProfilGravure &p = profilgravure();
    const bool tient = s.capacite(
        p.preparation, [this] { imagalbum(); }, p.capacite, p.besoin);
    tailleimage = s.M_Burner.ImageSize();
    if (!tient || !deuxalbums)
        return;
    const bool tiennent = s.capacite(
        QStringLiteral("Préparation pour l'album cartes postales"), [this] { imagtot(); },
        QStringLiteral("Capacité du disque insuffisante pour ajouter l'album cartes postales."),
        QStringLiteral("Espace nécessaire pour les 2 albums:"));
    tailleimage = s.M_Burner.ImageSize();
    if (!tiennent)
        return;
    setCaption(QStringLiteral("Gravure de ") + albumcourant.nomalbum.toUpper() + QLatin1Char(' ') +
               albumcourant.numversion + QStringLiteral(" et ") + nomcart.toUpper() +
               QLatin1Char(' ') + versioncart);
    E_info->setText(dialogues::lignes(texteinfo(true)));
}

// The album, steps after the emptying: the album folder and its folders, the address file,
// the marker, the archive, the folders' trees, the manuals. What cannot be found is left off.
void Gravure::remplirAlbum() {
    graveur::Graveur &g = session->M_Burner;
    const ProfilGravure &p = profilgravure();
    const QString &A = albumcourant.nomalbum;
    const QString disque = QStringLiteral("\\") + A;
    const QString source = dossieralbum();
    // A link in the album is followed only to a file of the album.
    g.LimiteLiens = source;
    g.CreateDir(QStringLiteral("\\"), A);
    for (const QString &f : p.dossiers)
        g.CreateDir(disque, f);
    if (adresseAGraver())
        g.InsertFile(QStringLiteral("\\"), comments::cheminmail());
    g.InsertFile(QStringLiteral("\\"), marqueur());
    if (!fichzip.isEmpty()) {
        // The archive is the user's own choice, wherever a link to it leads.
        g.LimiteLiens = QStringLiteral("/");
        g.InsertFile(QStringLiteral("\\"), fichzip);
        g.LimiteLiens = source;
    }
    for (const QString &f : p.dossiers)
        g.InsertDir(disque + QLatin1Char('\\') + f, source + QLatin1Char('\\') + f,
                    QStringLiteral("*.*"), true, false);
    for (const QString &m : p.manuels)
        g.InsertFile(disque + QLatin1Char('\\'), source + QLatin1Char('\\') + m);
}

void Gravure::imagalbum() {
    session->M_Burner.ClearAll();
    remplirAlbum();
}

// Both albums in one pass, the postcard album first, each marker at the root so that the
// viewer of each edition finds its own album. The postcard marker is read again here: it may
// have changed since the window opened.
void Gravure::imagtot() {
    graveur::Graveur &g = session->M_Burner;
    try {
        const QStringList lignes = fichiers::lireLignes(unitecart + MarqueurCartes);
        if (nomcartAdmis(lignes.value(0), albumcourant.nomalbum)) {
            nomcart = lignes.value(0);
            versioncart = lignes.value(2);
        }
    } catch (const Erreur &e) {
        qCInfo(lc) << "marqueur cartes postales illisible" << e.description();
    }
    g.ClearAll();
    const QString K = nomcart;
    const QString disque = QStringLiteral("\\") + K;
    const QString source = unitecart + QLatin1Char('\\') + K;
    g.LimiteLiens = source;
    g.CreateDir(QStringLiteral("\\"), K);
    for (const QString &f : DossiersCartes)
        g.CreateDir(disque, f);
    g.InsertFile(QStringLiteral("\\"), unitecart + MarqueurCartes);
    for (const QString &f : DossiersCartes)
        g.InsertDir(disque + QLatin1Char('\\') + f, source + QLatin1Char('\\') + f,
                    QStringLiteral("*.*"), true, false);
    for (const QString &m : ManuelsCartes)
        g.InsertFile(disque + QLatin1Char('\\'), source + QLatin1Char('\\') + m);
    remplirAlbum();
}

} // namespace album::disc
