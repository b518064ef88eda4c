#include "viewer/chargement.h"

#include "viewer/disques.h"
#include "viewer/editionvisu.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/controleimage/controleimage.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/basealbum.h"
#include "shared/calimp.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "start/decouverte.h"
#include "start/marqueur.h"

#include <QListWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>

namespace album::viewer {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// Designed outer size of the window, twips; its height follows the welcome photo.
constexpr int LargeurConcue = 9600;
constexpr int HauteurConcue = 7200;
constexpr int HautPremiereLigne = 105;
constexpr int PremierCompteur = 80;

QFont policeAccueil() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    f.setBold(true);
    return f;
}

} // namespace

Chargement::Chargement(QWidget *parent) : Fenetre(QStringLiteral("Chargement"), parent) {
    setCaption(QStringLiteral("CHARGEMENT ALBUM"));
    creercontroles(*this, L_chargement, R_fichier);
    Timer1 = creerminuterie(*this, QStringLiteral("Timer1"), [this] { Timer1_Timer(); });
    setFont(policeAccueil());
    Move(0, 0, LargeurConcue, HauteurConcue);
}

Chargement::~Chargement() {
    D_accueil.Close();
    D_cdrom.Close();
}

void Chargement::Form_Load() {
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
    if (albumcourant.albumstock) {
        manuel();
        albumcourant.chembd = basealbum::cheminBase(albumcourant.unitestock, albumcourant.nomalbum,
                                                    albumcourant.nombd);
    } else {
        identcdrom();
        majbd();
        albumcourant.chembd = dansProg(albumcourant.nombd);
        manuel();
    }
    preparerBase();
    if (estDechargee())
        return;
    lirecorrections();
    L_chargement->hide();
}

// The viewer manual of the album (of the disc: its older name as a fallback) replaces the
// program folder's; an album without one leaves the program folder's in place.
void Chargement::manuel() {
    copiermanuel(dansProg(paramedition().manuelvisu));
}

// Steps 3 and 4 of the load: the transient disc number of every photo, or the empty album.
// An album that cannot be written (a write-protected key or card, a disc) is viewed as it is:
// nothing is written, and the viewer takes the disc number from `cdromid` (Criteres,
// LecteurLignes) as the column would hold it.
void Chargement::preparerBase() {
    D_accueil.DatabaseName = albumcourant.chembd;
    D_accueil.RecordSource.clear();
    D_accueil.Refresh();
    const bool ecrire = !D_accueil.Database().lectureSeule();
    if (ecrire)
        champcdrom();
    D_accueil.RecordSource = QStringLiteral("photos");
    D_accueil.Refresh();
    const bool vide = D_accueil.Recordset().RecordCount() == 0;
    D_accueil.RecordSource.clear();
    D_accueil.Refresh();
    if (ecrire && !vide)
        basealbum::ajoutintcdromid(D_accueil.Database());
    else if (ecrire)
        basealbum::supintcdromid(D_accueil.Database());
    D_accueil.Close();
    if (vide)
        albumvide(*this);
}

void Chargement::champcdrom() {
    D_accueil.Refresh();
    passer([&] {
        D_accueil.Database().Execute(
            QStringLiteral("ALTER TABLE photos ADD COLUMN intcdromid INTEGER"));
    });
}

// The album disc: the last drive from C: to H: with the marker at its root. Its names become a
// folder and a file name in the program folder, so each must be one single name; the credit
// line must be the system's own.
void Chargement::identcdrom() {
    start::verifsymboledecimal();
    albumcourant.lecteur.clear();
    for (int n = 'C'; n <= 'H'; ++n)
        start::testcdalbum(n);
    if (albumcourant.lecteur.isEmpty())
        erreurDisque(); // the disc went away since the start-up
    QStringList lignes;
    if (!passer([&] {
            lignes = fichiers::lireLignes(start::cheminfichappracine(albumcourant.lecteur[0]));
        }))
        erreurDisque();
    albumcourant.nomalbum = lignes.value(0);
    albumcourant.nombd = lignes.value(1);
    albumcourant.numversion = lignes.value(2);
    albumcourant.valversion = basealbum::valeurVersion(albumcourant.numversion);
    albumcourant.titrealbum = lignes.value(3);
    albumcourant.datealbum = lignes.value(4);
    dateDisque_ = 0;
    passer([&] { dateDisque_ = vb::serieJour(vb::CDate(albumcourant.datealbum)); });
    if (!marqueurvalide(lignes.value(5)))
        erreurDisque();
}

// Keeps in the program folder the marker and database of the newest revision of the disc
// seen; then the copy gets the comment columns older discs lack.
void Chargement::majbd() {
    const EditionVisu &e = editionvisu();
    const QString maj = dansProg(albumcourant.nomalbum + QStringLiteral(".maj"));
    const QString base = dansProg(albumcourant.nombd);
    const QString racine = start::cheminfichappracine(albumcourant.lecteur[0]);
    const QString baseDisque =
        dossierAlbumDisque() + QStringLiteral("\\donnees\\") + albumcourant.nombd;
    const auto copier = [&] {
        dao::fermerTout(base);
        copierDuDisque(racine, maj);
        copierDuDisque(baseDisque, base);
    };
    try {
        const QStringList lignes = fichiers::lireLignes(maj);
        if (!fichiers::existeFichier(base))
            throw Erreur(TypeErreur::FichierIntrouvable, base);
        MarqueDisque copie;
        copie.nomalbum = lignes.value(0);
        copie.version = centiemesVersion(basealbum::valeurVersion(lignes.value(2)));
        copie.titre = lignes.value(3);
        passer([&] { copie.date = vb::serieJour(vb::CDate(lignes.value(4))); });
        MarqueDisque disque{albumcourant.nomalbum, albumcourant.titrealbum,
                            centiemesVersion(albumcourant.valversion), dateDisque_};
        if (rafraichirCopie(copie, disque, e.datescopie))
            copier();
    } catch (const Erreur &err) {
        if (err.type() != TypeErreur::FichierIntrouvable) {
            qCWarning(lc) << "disc marker not read, copy left as it is" << err.description();
            return;
        }
        copier();
    }
    // The copy is the disc's: checked before anything reads or changes it.
    basedisquesure(*this, base);
    if (!e.colonnescopie)
        return;
    creatcolcharg(QStringLiteral("Texte"));
    creatcolcharg(QStringLiteral("Audio"));
}

void Chargement::creatcolcharg(const QString &colonne) {
    D_cdrom.Close();
    basealbum::verifcolonne(dansProg(albumcourant.nombd), colonne);
}

void Chargement::Form_Activate() {
    if (accueilFait_)
        return;
    accueilFait_ = true;
    accueil();
}

// The three welcome lines, then the welcome photo or, without one, the search window at once.
void Chargement::accueil() {
    pointeurSablier();
    const ParamEdition &p = paramedition();
    lignes_ = {p.accueilvisu, p.prefixetitrevisu + albumcourant.titrealbum,
               QStringLiteral("Version ") + albumcourant.numversion + QStringLiteral(" du ") +
                   albumcourant.datealbum};
    const QFontMetrics fm(font());
    const int hauteur = twips(fm.height());
    gauches_.clear();
    for (const QString &l : lignes_)
        gauches_ << (Width() - twips(fm.horizontalAdvance(l))) / 2;
    // Line 1, line 2 and an empty line, line 3 and an empty line.
    basTexte_ = HautPremiereLigne + 5 * hauteur;
    update();
    QStringList photos;
    passer([&] {
        const QString dossier = dossierAlbumDisque() + QStringLiteral("\\accueil");
        photos = fichiers::listeFichiers(dossier, QStringLiteral("*.jpg"));
        R_fichier->clear();
        R_fichier->addItems(photos);
    });
    if (!photos.isEmpty() && chrgphoto()) {
        compteur_ = PremierCompteur;
        Timer1->start();
        return;
    }
    montrerrecherche();
}

bool Chargement::chrgphoto() {
    const int nombre = R_fichier->count();
    if (nombre == 0)
        return false;
    cheminPhoto_ = dossierAlbumDisque() + QStringLiteral("\\accueil\\") +
                   R_fichier->item(PhotoAccueil::indexdujour(nombre))->text();
    if (!accueil_.charger(L_chargement, cheminPhoto_))
        return false;
    accueil_.dimensionner(*this, L_chargement, basTexte_);
    L_chargement->hide();
    return true;
}

void Chargement::Timer1_Timer() {
    if (compteur_ < 0) {
        montrerrecherche();
        return;
    }
    accueil_.etape(*this, L_chargement, compteur_, basTexte_);
}

void Chargement::Form_Paint() {
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int hauteur = fm.height();
    const int y[] = {pixels(HautPremiereLigne), pixels(HautPremiereLigne) + hauteur,
                     pixels(HautPremiereLigne) + 3 * hauteur};
    for (int i = 0; i < lignes_.size() && i < 3; ++i)
        p.drawText(pixels(gauches_.value(i)), y[i] + fm.ascent(), lignes_[i]);
}

void Chargement::Form_Unload(int &cancel) {
    (void)cancel;
    Timer1->stop();
    D_accueil.Close();
    D_cdrom.Close();
}

} // namespace album::viewer
