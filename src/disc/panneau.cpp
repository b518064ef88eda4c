// The comments-disc panel: its controls in the comment window, the burner list without the
// album's drive, opening and closing, the image after a blank disc (the comments disc's
// layout) and its attachment to the comment window.
#include "disc/panneau.h"

#include "comments/fichcom.h"
#include "comments/textphot.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace album::disc {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int LargeurPanneau = 7800;
constexpr int HauteurPanneau = 3480;
constexpr int HautPanneau = 3240;

} // namespace

// Reads the burner's number back from an item written by `rechgrav` as number, slash, name:
// "2/ABC" gives 2. No slash, a leading slash or text that is not a number gives -1.
int numeroItem(const QString &item) {
    const qsizetype barre = item.indexOf(QLatin1Char('/'));
    if (barre <= 0)
        return -1;
    bool ok = false;
    const int n = item.left(barre).toInt(&ok);
    return ok ? n : -1;
}

// The group box is created in the base class's initialiser because the session needs its parent at
// once; `parent()` then gives it back. The comment window owns the box and the box owns the panel,
// so both go with the window.
PanneauGravure::PanneauGravure(comments::Textphot &fenetre)
    : SessionGravure(new QGroupBox(QStringLiteral("Gravure CD de commentaires"), &fenetre)),
      f_(fenetre) {
    F_gravure = static_cast<QGroupBox *>(parent());
    Fenetre::nommer(F_gravure, QStringLiteral("F_gravure"));
    F_gravure->setAutoFillBackground(true);
    // Needed for `eventFilter` below, which fills the background of the box.
    F_gravure->installEventFilter(this);
    // The comment window's small Arial, for the lists and labels of the panel too.
    F_gravure->setStyleSheet(QStringLiteral("QGroupBox#F_gravure, QGroupBox#F_gravure * { "
                                            "font-family: Arial; font-size: 11px; }"));
    const auto placer = &Fenetre::placer;
    placer(L_graveur, 120, 270, 4800, 900);
    placer(L_vitesse, 5040, 270, 2640, 900);
    placer(B_unite, 120, 1260, 2400, 330);
    placer(B_gravure, 2640, 1260, 2400, 330);
    placer(B_annul, 5160, 1260, 2520, 330);
    placer(P_graveur, 120, 1680, 7560, 225);
    placer(F_erase, 120, 2010, 4200, 840);
    placer(O_rapide, 120, 270, 1200, 255);
    placer(O_complet, 120, 525, 1200, 255);
    placer(B_erase, 1500, 300, 2500, 360);
    placer(E_etat, 4440, 2010, 3240, 255);
    placer(E_taille, 4440, 2280, 3240, 255);
    placer(E_temps, 4440, 2550, 3240, 255);
    placer(B_fingravure, 5640, 2970, 2040, 360);
    // Centred across the comment window.
    placer(F_gravure, (Fenetre::twips(fenetre.width()) - LargeurPanneau) / 2, HautPanneau,
           LargeurPanneau, HauteurPanneau);
    // The panel stays hidden until `ouvert(true)` shows it.
    F_gravure->hide();

    // The window keeps the box, not the panel; `panneau` starts from this pointer to find the
    // panel again.
    f_.F_gravure = F_gravure;
    connect(f_.B_grav, &QPushButton::clicked, this, fin::garde([this] { B_grav_Click(); }));
    connect(B_fingravure, &QPushButton::clicked, this,
            fin::garde([this] { B_fingravure_Click(); }));
}

// The filter runs before the box handles its own paint event, so the fill lies under the frame and
// title. The event then goes on to the session's filter, which decides whether the box still
// receives it.
bool PanneauGravure::eventFilter(QObject *objet, QEvent *evenement) {
    if (objet == F_gravure && evenement->type() == QEvent::Paint) {
        QPainter peintre(F_gravure);
        peintre.fillRect(F_gravure->rect(), F_gravure->palette().color(QPalette::Window));
    }
    return SessionGravure::eventFilter(objet, evenement);
}

void PanneauGravure::autorbouton(const LigneBoutons &l) {
    B_unite->setEnabled(l.choisir);
    B_gravure->setEnabled(l.graver);
    for (QWidget *w : {static_cast<QWidget *>(F_erase), static_cast<QWidget *>(O_rapide),
                       static_cast<QWidget *>(O_complet), static_cast<QWidget *>(B_erase)})
        w->setEnabled(l.effacer);
    B_fingravure->setEnabled(l.quitter);
    L_graveur->setEnabled(l.graveurs);
    B_annul->setEnabled(l.annuler);
}

// A row is not a burner number, since the album's drive is left out of the list. With burners 0, 1
// and 2 and the album in 0, row 0 reads "1/..." and gives 1. A row that does not exist gives -1.
int PanneauGravure::numeroGraveur(int index) const {
    const QListWidgetItem *item = L_graveur->item(index);
    return item ? numeroItem(item->text()) : -1;
}

bool PanneauGravure::fichierCompte(const QString &nom) const {
    return fichiers::correspond(nom, QStringLiteral("*.rtf*"));
}

// The button in the comment window is renamed with the panel's title, so both name the same type
// of disc.
void PanneauGravure::typeDisqueConnu() {
    F_gravure->setTitle(QStringLiteral("GRAVURE ") + typedisque +
                        QStringLiteral(" DE COMMENTAIRES"));
    f_.B_grav->setText(QStringLiteral("GRAVER LE ") + typedisque +
                       QStringLiteral(" DE COMMENTAIRES"));
}

void PanneauGravure::avantGravure() {
    M_Burner.BurnProof = true;
    M_Burner.JolietFS = true;
}

// Fills the list, then selects the first burner and reads its speeds; `speedgraveur` comes after
// `SelectDevice` because it concerns the selected burner.
void PanneauGravure::rechgrav() {
    O_rapide->setChecked(true);
    affichetat();
    {
        // Clearing and filling the list must not set off the handlers of a selection change while
        // it is incomplete.
        const QSignalBlocker b(L_graveur);
        L_graveur->clear();
        const QString album = albumcourant.lecteur.left(1);
        for (int i = 0; i < M_Burner.DeviceCount(); ++i) {
            const QString nom = M_Burner.DeviceName(i);
            // The drive letter is the first character after the first comma of the device name:
            // "ABC,E:" gives E. A name without a comma gives an empty letter, which matches no
            // drive, so the burner stays listed.
            const QString lettre = nom.section(QLatin1Char(','), 1).left(1);
            if (!album.isEmpty() && lettre.compare(album, Qt::CaseInsensitive) == 0)
                continue; // the burner holding the album disc is never offered
            // The number kept is the burner's own index `i`, not its row, so skipped burners do
            // not shift the others.
            L_graveur->addItem(QString::number(i) + QLatin1Char('/') + nom);
        }
    }
    if (L_graveur->count() > 0) {
        graveurdispo = true;
        {
            // The first row is selected silently, because the burner is chosen explicitly just
            // below.
            const QSignalBlocker b(L_graveur);
            L_graveur->setCurrentRow(0);
        }
        M_Burner.SelectDevice(numeroGraveur(0));
        speedgraveur();
        etatboutons(EtatBoutons::Choix);
        // The disc's label is the album's name in capitals, a space and its version number.
        M_Burner.VolumeId =
            albumcourant.nomalbum.toUpper() + QLatin1Char(' ') + albumcourant.numversion;
    } else {
        f_.B_grav->setText(QStringLiteral("AUCUN GRAVEUR DISPONIBLE"));
    }
    // Passes the result of the search on to the comment window.
    f_.graveurtrouve = graveurdispo;
}

// While the panel is open the text and the audio controls are disabled, so the comments cannot be
// edited there during a burn; closing enables them again. The audio frame may not exist, hence the
// test.
void PanneauGravure::ouvert(bool oui) {
    f_.T_texte->setEnabled(!oui);
    if (f_.F_audio)
        f_.F_audio->M_audio->setEnabled(!oui);
    F_gravure->setVisible(oui);
    if (oui)
        F_gravure->raise();
    f_.panneaugravure = oui;
}

// A second click while the panel is open does nothing.
void PanneauGravure::B_grav_Click() {
    if (!f_.panneaugravure)
        ouvert(true);
}

void PanneauGravure::B_fingravure_Click() {
    ouvert(false);
}

// The comments disc: the empty marker of a comments medium at the root, then the album's
// comment tree with its version file. The marker is made in the program folder when missing,
// so that every comments disc carries it.
void PanneauGravure::imagalbum() {
    const QString &A = albumcourant.nomalbum;
    const QString marqueur = comments::dansprog(paramedition().fichsupport);
    // A marker already there is left as it is. A failure to create it is only logged, and the
    // image is still built.
    try {
        if (!fichiers::existeFichier(marqueur))
            fichiers::ecrireOctets(marqueur, {});
    } catch (const Erreur &e) {
        qCWarning(lc) << "marqueur de commentaires non créé" << marqueur << e.description();
    }
    // The image is emptied first, so preparing it again does not add to the previous contents. The
    // album's folder is created before its tree is inserted into it.
    M_Burner.ClearAll();
    M_Burner.CreateDir(QStringLiteral("\\"), A);
    M_Burner.InsertFile(QStringLiteral("\\"), marqueur);
    M_Burner.InsertDir(QStringLiteral("\\") + A + QLatin1Char('\\'),
                       comments::dansprog(A) + QLatin1Char('\\'), QStringLiteral("*.*"), true,
                       false);
}

void PanneauGravure::disqueVierge() {
    // `imagalbum` is handed over as the step that builds the image, and the disc is marked for
    // finalizing only when `capacite` returns true.
    if (capacite(
            QStringLiteral("Préparation"), [this] { imagalbum(); },
            QStringLiteral("Capacité du disque insuffisante."),
            QStringLiteral("Espace nécessaire pour l'album:")))
        M_Burner.FinalizeDisc = true;
}

// Gives null when no panel was attached to this window. The search stops at direct children
// because the constructor makes the panel a direct child of the box.
PanneauGravure *panneau(comments::Textphot &fenetre) {
    return fenetre.F_gravure ? fenetre.F_gravure->findChild<PanneauGravure *>(
                                   QString(), Qt::FindDirectChildrenOnly)
                             : nullptr;
}

// Registers the function that builds a panel for a comment window. Nothing is kept here, as the
// panel belongs to its box, and `rechgrav` runs last, on a panel fully built with its options set.
void attacherPanneau() {
    comments::enregistrerPanneauGravure([](comments::Textphot &f) {
        auto *p = new PanneauGravure(f);
        p->M_Burner.BurnProof = true;
        p->M_Burner.JolietFS = true;
        p->rechgrav();
    });
}

} // namespace album::disc
