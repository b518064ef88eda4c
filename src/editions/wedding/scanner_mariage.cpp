// The wedding photo manager: the function list and what choosing a function does, the layout,
// load, activation and closing (program INI, compaction), and the recording of a new photo
// with its information box.
#include "editions/wedding/scanner_mariage.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/etatscan.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/zoneimage.h"
#include "start/configfich.h"
#include "start/decouverte.h"
#include "start/mariage_fichiers.h"
#include "start/marqueur.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace album::mariage {

Q_LOGGING_CATEGORY(lcgest, ALBUM_CATEGORY)

namespace {

constexpr int BoiteApercu = 1320; // twips under the save frame, for the thumbnail preview
constexpr int HauteurLigne = 195;

const char *const Fonctions[] = {"SCANNER", "OUVRIR", "RETOUCHER", "SUPPRIMER"};

// The shared window's mode for a function.
QString modede(const QString &fonction) {
    if (fonction == QLatin1String("SCANNER"))
        return QStringLiteral("scanner");
    if (fonction == QLatin1String("OUVRIR"))
        return QStringLiteral("ouvrir");
    if (fonction == QLatin1String("RETOUCHER"))
        return QStringLiteral("retouche");
    if (fonction == QLatin1String("SUPPRIMER"))
        return QStringLiteral("supprimer");
    return {};
}

} // namespace

bool ScannerMariage::choixphoto() {
    return liaisons.modeacquis == QLatin1String("retouche") ||
           liaisons.modeacquis == QLatin1String("supprimer");
}

ScannerMariage::ScannerMariage(QWidget *parent) : Scanner(parent) {
    L_fonction = new QListWidget(this);
    nommer(L_fonction, QStringLiteral("L_fonction"));
    etiqueter(L_fonction, QStringLiteral("Fonction"));
    poser(L_fonction, 0, 0, 1320, 840);
    // The save frame stands under the function list.
    poser(F_enreg, 0, 840, 1320, 7890);
    poser(L_fichret, 0, 3180, 1050, 4515);
    poser(A_fich, 1050, 3180, 270, 4545);
    // It ends where the corrections' captions start: one pixel further would cover them.
    poser(B_enregret, 1800, 10220, 1485, 525);
    poser(E_gamma, 12390, 10220, 3000, 270);
    poser(A_gamma, 12390, 10490, 3000, 255);
    poser(B_doc, 12390, 10745, 1200, 525);
    poser(B_finscan, 13590, 10745, 1800, 525);
    connect(L_fonction, &QListWidget::itemClicked, this,
            fin::garde([this] { signaler([this] { L_fonction_Click(); }); }));
}

QString ScannerMariage::fonction() const {
    return texte(L_fonction);
}

// --- Load, activation
// ------------------------------------------------------------------------------

void ScannerMariage::Form_Load() {
    liaisons.modeacquis.clear();
    dimensionecran();
    changeflag(false, false, false, false, false, false);
    largzone = vb::CInt(double(ecran.largtwips - twips(F_enreg).width()));
    hautzone = twips(E_gamma).y();
    E_message->setText(QStringLiteral("Chargement en cours\nPatienter..."));
    if (!initscanner()) {
        fermer();
        return;
    }
    initialzoom();
    initialangle();
    zoneimage.coupex = zoneimage.coupey = zoneimage.coupel = zoneimage.coupeh = 0;
    configprog.compression = 2;
    A_compression->setValue(2);
    changeinit(false, QString());
    {
        const QSignalBlocker b(L_fonction);
        L_fonction->clear();
        for (const char *f : Fonctions)
            L_fonction->addItem(QString::fromLatin1(f));
        L_fonction->clearSelection();
        L_fonction->setCurrentItem(nullptr);
    }
    liaisons.ajoutclass = false;
    L_photo->hide();
}

// The album the menu shows, on whatever unit it is (a wedding album may be stored on a
// removable unit): its marker must still be there. Only without an album in the context are
// the fixed drives searched.
bool ScannerMariage::albumpresent() {
    start::rechdisque();
    if (albumcourant.unitestock.isEmpty())
        start::rechalbum();
    const QString unite = albumcourant.unitestock;
    if (unite.isEmpty())
        return false;
    try {
        return fichiers::existeFichier(start::cheminfichapp(unite));
    } catch (const Erreur &e) {
        // A unit that is not ready, or no unit at all, holds no album.
        qCInfo(lcgest) << "album absent de" << unite << ":" << e.description();
        return false;
    }
}

bool ScannerMariage::initscanner() {
    try {
        if (!albumpresent()) {
            MsgBox(QStringLiteral("Aucun album n'a été trouvé sur les unités de stockage.\r"
                                  "L'acquisition des photos est impossible."),
                   vbExclamation, QStringLiteral("ALBUM ABSENT"));
            return false;
        }
        start::lectfichapp();
        D_photo.DatabaseName = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                               QStringLiteral("\\donnees\\") + albumcourant.nombd;
        D_photo.RecordSource = QStringLiteral("photos");
        D_photo.Refresh();
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("L'album ou sa base de données n'a pas pu être ouvert:\r") +
                   e.description() + QStringLiteral("\rL'acquisition des photos est impossible."),
               vbExclamation, QStringLiteral("BASE DE DONNEES"));
        return false;
    }
    baseouverte_ = true;
    listerepertoire();
    pointeurNormal();
    return true;
}

void ScannerMariage::fermer() {
    liaisons.modeacquis.clear();
    Unload();
    if (formes::chargee(QStringLiteral("DEPART")))
        formes::forme(QStringLiteral("DEPART"))->Show();
}

void ScannerMariage::Form_Activate() {
    A_gamma->setValue(configprog.gamma);
    L_photo->imggamma(configprog.gamma);
    autorreg(false, false, false, false);
}

QString ScannerMariage::fenetreretour() const {
    return QStringLiteral("DEPART");
}

// --- Functions
// ---------------------------------------------------------------------------------------

void ScannerMariage::L_fonction_Click() {
    L_photo->setPicture(Picture());
    L_photo->hide();
    // Whatever the last function left: the open-file frame, a picture, the crop, red eyes
    // (closing the red-eye tool enables its button: the tools are disabled after it).
    F_ouvrir->hide();
    etatscan.fichouvert = false;
    photoprete = false;
    nouvelleimage();
    autorcorrect(false);
    for (QPushButton *b : {B_enrsous, B_okenreg, B_enregret, B_annulenregret})
        b->setEnabled(false);
    E_resize->setText(QStringLiteral("Redim"));
    E_compression->setText(QStringLiteral("Compression"));
    T_fichier->clear();
    const QString f = fonction();
    liaisons.modeacquis = modede(f);
    const bool photos = choixphoto();
    autorreg(photos, photos, false, photos);
    dimenreg();
    if (f == QLatin1String("SCANNER"))
        scanning();
    else if (f == QLatin1String("OUVRIR"))
        ouvrirphoto();
    else if (photos)
        B_enregret->setText(f == QLatin1String("SUPPRIMER") ? QStringLiteral("SUPPRIMER")
                                                            : QStringLiteral("ENREGISTRER"));
}

// A cancelled scan leaves the manager open with no function chosen.
void ScannerMariage::scanannule() {
    pointeurNormal();
    liaisons.modeacquis.clear();
    L_fonction->clearSelection();
    L_fonction->setCurrentItem(nullptr);
}

void ScannerMariage::nomfichierabsent() {
    Beep();
    MsgBox(QStringLiteral("Indiquer un nom de fichier"), vbExclamation,
           QStringLiteral("NOM DE FICHIER ABSENT"));
}

void ScannerMariage::apreschoix() {
    if (formes::chargee(QStringLiteral("DEPART")))
        formes::forme(QStringLiteral("DEPART"))->Hide();
}

// "ANNULER" of "CHARGER PHOTO": the frame closes, the manager stays with its function.
void ScannerMariage::B_annulouvfich_Click() {
    etatscan.repouvrir = repertoireouvrir;
    pointeurNormal();
    autorreg(false, false, false, false);
    F_ouvrir->hide();
}

// Only a new photo ("SCANNER", "OUVRIR") is warned of a full binder; "OK" is enabled then.
void ScannerMariage::L_repertoire_Click() {
    if (liaisons.modeacquis != QLatin1String("scanner") &&
        liaisons.modeacquis != QLatin1String("ouvrir")) {
        setHeightT(A_fich, twips(L_fichret).height());
        listefichret();
        return;
    }
    setHeightT(A_fich, twips(L_fichret).height());
    listefichret();
    // "Yes" keeps the binder and leaves "OK" as it was.
    if (classeurplein() != vbYes)
        B_okenreg->setEnabled(true);
}

// In "SCANNER" and "OUVRIR" a click in the photo list names nothing: the names listed are taken.
void ScannerMariage::L_fichret_MouseUp() {
    if (liaisons.modeacquis == QLatin1String("retouche")) {
        B_enregret->setText(QStringLiteral("ENREGISTRER"));
        // Released below the last name: nothing is loaded.
        if (texte(L_fichret).isEmpty())
            return;
        if (!chargerretouche()) {
            // The photo shown before is not the one chosen: nothing is left to write back.
            photoprete = false;
            L_photo->hide();
            B_enregret->setEnabled(false);
            pointeurNormal();
        }
        return;
    }
    if (liaisons.modeacquis == QLatin1String("supprimer")) {
        chargersuppression();
        return;
    }
    photoprete = false;
    B_okenreg->setEnabled(true);
    L_photo->show();
    pointeurNormal();
}

// --- Layout
// ----------------------------------------------------------------------------------------

// The shared band (compacted on a screen 800 pixels wide, where the designed one would leave
// the screen); "QUITTER" under the gamma slider at 1024 pixels, else 1050 high beside the gamma
// label up to the screen's edge, "DOC" then as wide as the label.
void ScannerMariage::dimensionecran() {
    if (ecran.largecran == 800) {
        setWidthT(E_gamma, 1200);
        setWidthT(A_gamma, 1200);
    }
    Scanner::dimensionecran();
    // The designed gamma group ends 30 twips past a screen 1024 pixels wide: it stops at the
    // screen's edge.
    for (QWidget *c : std::initializer_list<QWidget *>{E_gamma, A_gamma, B_finscan})
        if (twips(c).right() + 1 > ecran.largtwips)
            setWidthT(c, ecran.largtwips - twips(c).x());
    const QRect g = twips(E_gamma), a = twips(A_gamma);
    if (ecran.largecran == 1024) {
        setTop(B_finscan, a.y() + a.height() + 15);
    } else {
        const int gauche = g.x() + g.width();
        poser(B_finscan, gauche, g.y(), ecran.largtwips - gauche, 1050);
        setWidthT(B_doc, g.width());
    }
    tenirBande();
    setHeightT(L_fichret, twips(E_gamma).y() - twips(L_repertoire).height() -
                              twips(L_repertoire).y() - BoiteApercu);
}

void ScannerMariage::dimenreg() {
    setHeightT(F_enreg, twips(B_finscan).y() - twips(L_fonction).height() - BoiteApercu);
    const int nom = choixphoto() ? 0 : twips(T_fichier).height();
    const int haut = twips(L_repertoire).y() + twips(L_repertoire).height() + nom;
    setTop(L_fichret, haut);
    setTop(A_fich, haut);
    const int hauteur = twips(F_enreg).height() - haut;
    setHeightT(L_fichret, hauteur);
    setHeightT(A_fich, hauteur);
    lignesret = hauteur / HauteurLigne - 1;
    setHeightT(F_enreg, hauteur + twips(L_repertoire).height() + nom);
}

// --- Recording ---------------------------------------------------------------------------------

void ScannerMariage::B_okenreg_Click() {
    const QString nom = T_fichier->text();
    if (nom.isEmpty()) {
        Beep();
        MsgBox(QStringLiteral("Nom de fichier absent"), vbExclamation,
               QStringLiteral("NOM DE FICHIER"));
        return;
    }
    if (nom.size() > 8) {
        Beep();
        MsgBox(QStringLiteral("Le nom de photo ne doit pas excéder 8 caractères"), vbExclamation,
               QStringLiteral("NOM DE PHOTO"));
        return;
    }
    if (!nomphotovalide(nom))
        return;
    if (texte(L_repertoire).isEmpty()) {
        Beep();
        MsgBox(QStringLiteral("Indiquer un classeur"), vbExclamation,
               QStringLiteral("CLASSEUR ABSENT"));
        return;
    }
    // A refused name keeps the naming state, so the picture can be recorded under another.
    if (!enregistrement())
        return;
    autorreg(false, false, false, false);
    photoprete = false;
}

bool ScannerMariage::enregistrement() {
    if (liaisons.modeacquis == QLatin1String("retouche"))
        return Scanner::enregistrement();
    pointeurSablier();
    const bool fait = enregistrernouvelle();
    pointeurNormal();
    return fait;
}

bool ScannerMariage::enregistrernouvelle() {
    const QString nom = T_fichier->text();
    const QString classeur = texte(L_repertoire);
    // The name is unique in the album, without regard to case (the look-up binds it).
    D_photo.RecordSource = QStringLiteral("photos");
    D_photo.Refresh();
    {
        dao::Recordset &rs = D_photo.Recordset();
        rs.FindFirst({{QStringLiteral("fichier"), nom}});
        if (!rs.NoMatch()) {
            pointeurNormal();
            MsgBox(QStringLiteral("Le nom ") + nom + QStringLiteral(" est déjà utilisé:\r") +
                       rs.Fields(QStringLiteral("repertoire")).toString() + QLatin1Char('\\') +
                       rs.Fields(QStringLiteral("fichier")).toString(),
                   vbExclamation, QStringLiteral("NOM DE FICHIER INCORRECT"));
            return false;
        }
    }
    const QString photo = dossierclasseur(QStringLiteral("photos"), classeur) + QLatin1Char('\\') +
                          nom + QStringLiteral(".jpg");
    const QString miniature = dossierclasseur(QStringLiteral("miniatur"), classeur) +
                              QLatin1Char('\\') + nom + QStringLiteral(".bmp");
    // Files left without a row are the user's: replaced only when asked.
    if (fichiers::existeFichier(photo) || fichiers::existeFichier(miniature)) {
        pointeurNormal();
        const int r = MsgBox(QStringLiteral("Le classeur ") + classeur +
                                 QStringLiteral(" contient déjà un fichier ") + nom +
                                 QStringLiteral(" qui n'est pas enregistré dans la base de "
                                                "données.\rLe remplacer par cette photo ?"),
                             vbYesNo + vbQuestion, QStringLiteral("FICHIER EXISTANT"));
        if (r != vbYes)
            return false;
        pointeurSablier();
    }
    viscompsize();
    QString fichier = photo;
    try {
        fichiers::ecrireOctets(photo, fichiers::lireOctets(fichiertravail(scanner::FichierComp)));
        fichier = miniature;
        const QString dossier = miniature.left(miniature.lastIndexOf(QLatin1Char('\\')));
        if (!fichiers::existeDossier(dossier))
            fichiers::creerDossiers(dossier);
        L_photo->hide();
        ecrireminiature(L_photo->picture(), miniature);
        fichier = photo;
        L_photo->imgcharge(photo);
        L_photo->show();
        fichier = QStringLiteral("la base de données");
        const Picture &p = L_photo->picture();
        D_photo.Refresh();
        dao::Recordset &rs = D_photo.Recordset();
        rs.AddNew();
        rs.setValue(QStringLiteral("fichier"), nom);
        rs.setValue(QStringLiteral("repertoire"), classeur);
        rs.setValue(QStringLiteral("pixels"),
                    QString::number(p.largeur()) + QLatin1Char('x') + QString::number(p.hauteur()));
        rs.setValue(QStringLiteral("taillemem"),
                    qint64(p.largeur()) * p.hauteur() * (p.bits() == 8 ? 1 : 3));
        rs.setValue(QStringLiteral("color"), !p.gris());
        rs.setValue(QStringLiteral("cdromid"), double(albumcourant.valversion));
        rs.Update();
    } catch (const Erreur &e) {
        // Nothing of a photo that could not be recorded whole stays behind.
        killfich(photo);
        killfich(miniature);
        pointeurNormal();
        L_photo->show();
        MsgBox(QStringLiteral("La photo ") + nom +
                   QStringLiteral(" n'a pas pu être enregistrée.\r") + fichier +
                   QStringLiteral(": ") + e.description() +
                   QStringLiteral("\rAucun fichier n'a été écrit."),
               vbExclamation, QStringLiteral("ERREUR ENREGISTREMENT"));
        return false;
    }
    if (configprog.sauvegarde == QLatin1String("oui") &&
        albumcourant.unitestock.compare(QLatin1String("C:"), Qt::CaseInsensitive) != 0) {
        QStringList manques;
        for (const auto &[dossier, source] : {std::pair{QStringLiteral("photos"), photo},
                                              std::pair{QStringLiteral("miniatur"), miniature}}) {
            const QString rep = QStringLiteral("C:\\") + albumcourant.nomalbum + QLatin1Char('\\') +
                                dossier + QLatin1Char('\\') + classeur;
            const QString cible = rep + source.mid(source.lastIndexOf(QLatin1Char('\\')));
            try {
                if (!fichiers::existeDossier(rep))
                    fichiers::creerDossiers(rep);
                fichiers::FileCopy(source, cible);
            } catch (const Erreur &e) {
                manques << cible + QStringLiteral(" (") + e.description() + QLatin1Char(')');
            }
        }
        if (!manques.isEmpty()) {
            pointeurNormal();
            MsgBox(QStringLiteral("La photo ") + nom +
                       QStringLiteral(" est enregistrée, mais sa copie de sauvegarde n'a pas pu "
                                      "être écrite:\r") +
                       manques.join(QLatin1Char('\r')),
                   vbExclamation, QStringLiteral("SAUVEGARDE"));
        }
    }
    pointeurNormal();
    infoimage();
    listefichret();
    L_photo->hide();
    E_resize->setText(QStringLiteral("Redim"));
    L_fonction->clearSelection();
    L_fonction->setCurrentItem(nullptr);
    liaisons.modeacquis.clear();
    // No function, no picture shown: nothing is left to record or correct until the next
    // function is chosen.
    autorcorrect(false);
    B_okenreg->setEnabled(false);
    return true;
}

void ScannerMariage::infoimage() {
    const Picture &p = L_photo->picture();
    const bool gris = L_photo->imggris() != 0;
    const double memoire = double(p.largeur()) * p.hauteur() * (gris ? 1 : 3);
    const qint64 disque = L_photo->imgtaillefich();
    const QString r = QStringLiteral("\r");
    QString t = QStringLiteral("Largeur:") + vb::Str(p.largeur()) + QStringLiteral(" pixels");
    t += r + QStringLiteral("Hauteur:") + vb::Str(p.hauteur()) + QStringLiteral(" pixels");
    t += r + (gris ? QStringLiteral("Monochrome") : QStringLiteral("Couleur"));
    t += r;
    t += r + QStringLiteral("Mémoire :") + vb::Format(memoire, QStringLiteral("### ### ###")) +
         QStringLiteral(" octets");
    t += r + QStringLiteral("Disque:") +
         vb::Format(double(disque), QStringLiteral("### ### ### ### ")) + QStringLiteral(" octets");
    const double taux = disque > 0 ? double(L_photo->imgtaillemem()) / double(disque) : 0.0;
    t += r + QStringLiteral("Compression:") + vb::Format(taux, QStringLiteral("###.0 "));
    MsgBox(t, vbOKOnly, QStringLiteral("INFO IMAGE"));
}

QString ScannerMariage::champmemoire() const {
    return QStringLiteral("taillemem");
}

QString ScannerMariage::extensionminiature() const {
    return QStringLiteral(".bmp");
}

// The album's thumbnail, new or retouched: a BMP, larger side at most 150 pixels.
void ScannerMariage::ecrireminiature(const Picture &photo, const QString &chemin) {
    start::mariage::creatminiature(photo, chemin);
}

// --- Closing -------------------------------------------------------------------------------------

void ScannerMariage::ecrireconfiguration() {
    try {
        start::ecrireinisaisie(start::valeursinisaisie());
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("Le fichier de configuration n'a pas pu être écrit dans le dossier "
                              "du programme:\r") +
                   e.description() +
                   QStringLiteral("\rLe gamma et la compression choisis ne sont pas gardés."),
               vbExclamation, QStringLiteral("ERREUR CONFIGURATION"));
    }
}

void ScannerMariage::Form_Unload(int &cancel) {
    Scanner::Form_Unload(cancel);
    if (baseouverte_ && !albumcourant.unitestock.isEmpty() && !albumcourant.nombd.isEmpty())
        compacterbase();
}

// The database is replaced only by a checked compacted copy; a stale work file is cleared
// first. On a failure the database stays whole and the user is told.
void ScannerMariage::compacterbase() {
    const QString donnees = albumcourant.unitestock + QLatin1Char('\\') + albumcourant.nomalbum +
                            QStringLiteral("\\donnees\\");
    const QString base = donnees + albumcourant.nombd;
    const QString travailbd = donnees + QStringLiteral("tempbd.mdb");
    const bool surC =
        albumcourant.unitestock.compare(QLatin1String("C:"), Qt::CaseInsensitive) == 0;
    const bool copieC = configprog.sauvegarde == QLatin1String("oui") && !surC;
    if (!fichiers::existeFichier(base)) {
        // The unit unplugged while the window was open: what closing does for the album is
        // left undone, and the user is to know it.
        if (!fichiers::existeDossier(donnees))
            MsgBox(QStringLiteral("Disque non prêt: ") + albumcourant.unitestock +
                       QStringLiteral("\rL'album ") + albumcourant.nomalbum +
                       QStringLiteral(" n'a pas été compacté") +
                       (copieC ? QStringLiteral(" ni copié sur C:.") : QStringLiteral(".")) +
                       QStringLiteral("\rCe sera fait à la prochaine fermeture de cet écran, "
                                      "l'unité ") +
                       albumcourant.unitestock + QStringLiteral(" en place."),
                   vbExclamation, QStringLiteral("ERREUR DISQUE"));
        return;
    }
    try {
        if (fichiers::existeFichier(travailbd))
            fichiers::Kill(travailbd);
        dao::compacter(base, travailbd);
    } catch (const Erreur &e) {
        qCWarning(lcgest) << "compactage" << e.numero() << e.detail();
        MsgBox(QStringLiteral("La base de données de l'album n'a pas pu être compactée:\r") +
                   e.description() + QStringLiteral("\rElle reste telle qu'elle était."),
               vbExclamation, QStringLiteral("COMPACTAGE"));
        return;
    }
    if (!copieC)
        return;
    const QString copie = QStringLiteral("C:\\") + albumcourant.nomalbum +
                          QStringLiteral("\\donnees\\") + albumcourant.nombd;
    try {
        const QString dossier = copie.left(copie.lastIndexOf(QLatin1Char('\\')));
        if (!fichiers::existeDossier(dossier))
            fichiers::creerDossiers(dossier);
        dao::fermerTout(base);
        fichiers::FileCopy(base, copie);
    } catch (const Erreur &e) {
        MsgBox(QStringLiteral("La copie de sauvegarde de la base de données n'a pas pu être "
                              "écrite:\r") +
                   copie + QStringLiteral("\r") + e.description(),
               vbExclamation, QStringLiteral("SAUVEGARDE"));
    }
}

void enregistrerScanner() {
    formes::enregistrer(QStringLiteral("SCANNER"), [] { return new ScannerMariage; });
}

} // namespace album::mariage
