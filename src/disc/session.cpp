// The burn session: the state table, the disc check, the speed list, erasing, burning, the
// progress display and the two end events.
#include "disc/session.h"

#include "platform/base/erreurs.h"
#include "platform/base/metriques.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/fenetre.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/gravureencours.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>

namespace album::disc {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr double MoParBloc = 0.001953125;
// Timer1_Timer adds this same value to tempsecoule at each tick, so the period and the
// elapsed-time count stay in step if it is changed here.
constexpr int IntervalleTimer = 1000;
// The progress bar counts in thousandths of its maximum.
constexpr int EchelleBarre = 1000;

// Rounding to the nearest integer, halves to even (as vb::CInt and vb::CLng round).
long long arrondiPair(double v) {
    // nearbyint follows the current floating-point rounding mode; it is the default mode that
    // gives 2.5 -> 2 and 3.5 -> 4.
    return static_cast<long long>(std::nearbyint(v));
}

} // namespace

LigneBoutons ligneEtat(EtatBoutons etat) {
    //                         choisir archive graver effacer quitter graveurs annuler
    switch (etat) {
    case EtatBoutons::Choix:
        return {true, false, false, false, true, true, false};
    case EtatBoutons::DisqueGarde:
        return {true, false, false, false, true, true, true};
    case EtatBoutons::EffacementPropose:
        // The burner list is off here: the answer "erase" was given for the disc in the selected
        // burner, and another burner must not be picked before B_erase acts on it.
        return {false, false, false, true, true, false, true};
    case EtatBoutons::GraveEffacable:
        return {true, false, false, true, true, true, false};
    case EtatBoutons::AttenteArchive:
        return {false, true, false, false, true, true, true};
    case EtatBoutons::ArchiveRefusee:
        return {false, true, false, false, true, false, true};
    case EtatBoutons::Pret:
        return {false, false, true, false, true, true, true};
    case EtatBoutons::Occupe:
        // No row of its own: Occupe falls through to the empty row below, whose fields are all
        // false, so ANNULER and QUITTER are disabled as well while the burner works.
        break;
    }
    return {};
}

double megaoctets(qint64 blocs) {
    return static_cast<double>(blocs) * MoParBloc;
}

QString tailleAffichee(qint64 blocs) {
    return vb::Format(megaoctets(blocs), QStringLiteral("### ### ### ### ")) +
           QStringLiteral(" Mo");
}

// The minutes are the total minutes less those already counted as hours: 3725000 ms gives 3725 s,
// h = 1, mn = 62 - 60 = 2, s = 5, hence "1 h:02 mn:05 s". Milliseconds short of a full second are
// dropped.
QString tempsAffiche(double millisecondes) {
    const long long secondes = static_cast<long long>(millisecondes / 1000);
    const long long h = secondes / 3600;
    const long long mn = secondes / 60 - 60 * h;
    const long long s = secondes % 60;
    return QStringLiteral("Temps écoulé:") + vb::Format(double(h), QStringLiteral("0")) +
           QStringLiteral(" h:") + vb::Format(double(mn), QStringLiteral("00")) +
           QStringLiteral(" mn:") + vb::Format(double(s), QStringLiteral("00")) +
           QStringLiteral(" s");
}

int pourcentage(qint64 fait, qint64 total) {
    if (total <= 0)
        return 0;
    // The product is taken in 64 bits before the division, and the division truncates: 199 of 200
    // blocks shows 99, so 100 appears once all the blocks are counted.
    return static_cast<int>(100 * fait / total);
}

float vitesseUnitaire(bool dvd) {
    return dvd ? 1385.0f : 176.46f;
}

QString texteVitesse(bool dvd, int kos) {
    // The factor is worked back from the KB/s the burner reports: 11080 / 1385 = 8.0 for a DVD;
    // 1412 / 176.46 = 8.002 for a CD, which rounds to 8 and gives "8x (1412 KB/s)".
    const double facteur = kos / static_cast<double>(vitesseUnitaire(dvd));
    const QString f =
        dvd ? vb::Format(facteur, QStringLiteral("#0.0")) : QString::number(arrondiPair(facteur));
    return f + QStringLiteral("x (") + QString::number(kos) + QStringLiteral(" KB/s)");
}

std::optional<QString> vitesseItem(const QString &item) {
    if (!item.startsWith(QLatin1String("Vitesse")))
        return std::nullopt;
    const qsizetype debut = item.indexOf(QLatin1Char('('));
    // When there is no "(" debut is -1 and this search starts at 0, which is harmless because both
    // positions are tested next. In "Vitesse 8x (1412 KB/s)" debut is 11 and fin is 16, so mid(12,
    // 4) returns "1412".
    const qsizetype fin = item.indexOf(QLatin1String(" KB/s)"), debut + 1);
    if (debut < 0 || fin < 0)
        return std::nullopt;
    return item.mid(debut + 1, fin - debut - 1);
}

// --- Controls ------------------------------------------------------------------------------

SessionGravure::SessionGravure(QWidget *hote) : QObject(hote) {
    // The controls belong to the host widget, not to the session, so Qt deletes them with the
    // window. The session keeps plain pointers to them.
    const auto bouton = [hote](const QString &nom, const QString &texte) {
        auto *b = new QPushButton(texte, hote);
        Fenetre::nommer(b, nom);
        return b;
    };
    const auto etiquette = [hote](const QString &nom) {
        auto *e = new QLabel(hote);
        Fenetre::nommer(e, nom);
        return e;
    };
    L_graveur = new QListWidget(hote);
    Fenetre::nommer(L_graveur, QStringLiteral("L_graveur"));
    Fenetre::etiqueter(L_graveur, QStringLiteral("Graveurs"));
    L_vitesse = new QListWidget(hote);
    Fenetre::nommer(L_vitesse, QStringLiteral("L_vitesse"));
    Fenetre::etiqueter(L_vitesse, QStringLiteral("Vitesse de gravure"));
    for (QListWidget *l : {L_graveur, L_vitesse})
        l->setSelectionMode(QAbstractItemView::SingleSelection);
    B_unite = bouton(QStringLiteral("B_unite"), QStringLiteral("CHOISIR LE GRAVEUR"));
    B_gravure = bouton(QStringLiteral("B_gravure"), QStringLiteral("GRAVER LE DISQUE"));
    F_erase = new QGroupBox(QStringLiteral("Effacer le disque"), hote);
    Fenetre::nommer(F_erase, QStringLiteral("F_erase"));
    // Both radio buttons have F_erase as parent, and Qt makes radio buttons of one parent
    // exclusive: checking one unchecks the other. effacement and Timer1_Timer rely on this, as one
    // reads O_complet and the other O_rapide.
    O_rapide = new QRadioButton(QStringLiteral("Rapide"), F_erase);
    Fenetre::nommer(O_rapide, QStringLiteral("O_rapide"));
    O_complet = new QRadioButton(QStringLiteral("Complet"), F_erase);
    Fenetre::nommer(O_complet, QStringLiteral("O_complet"));
    B_erase = new QPushButton(QStringLiteral("EFFACER"), F_erase);
    Fenetre::nommer(B_erase, QStringLiteral("B_erase"));
    O_rapide->setChecked(true);
    B_annul = bouton(QStringLiteral("B_annul"), QStringLiteral("ANNULER"));
    B_fingravure = bouton(QStringLiteral("B_fingravure"), QStringLiteral("QUITTER"));
    P_graveur = new QProgressBar(hote);
    Fenetre::nommer(P_graveur, QStringLiteral("P_graveur"));
    Fenetre::etiqueter(P_graveur, QStringLiteral("Progression de la gravure"));
    P_graveur->setRange(0, EchelleBarre);
    P_graveur->setTextVisible(false);
    P_graveur->hide();
    E_etat = etiquette(QStringLiteral("E_etat"));
    E_taille = etiquette(QStringLiteral("E_taille"));
    E_temps = etiquette(QStringLiteral("E_temps"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(IntervalleTimer);

    // A click is a change of the selected item, by the mouse, the keys or the program.
    connect(L_graveur, &QListWidget::itemSelectionChanged, this,
            fin::garde([this] { L_graveur_Click(); }));
    connect(L_vitesse, &QListWidget::itemSelectionChanged, this,
            fin::garde([this] { L_vitesse_Click(); }));
    connect(B_unite, &QPushButton::clicked, this, fin::garde([this] { B_unite_Click(); }));
    connect(B_erase, &QPushButton::clicked, this, fin::garde([this] { B_erase_Click(); }));
    connect(B_gravure, &QPushButton::clicked, this, fin::garde([this] { B_gravure_Click(); }));
    connect(B_annul, &QPushButton::clicked, this, fin::garde([this] { B_annul_Click(); }));
    connect(Timer1, &QTimer::timeout, this, fin::garde([this] { Timer1_Timer(); }));
    // The two end events take their arguments by value into the inner lambda, then run the handler
    // through fin::executer, where the control events above go through fin::garde.
    connect(&M_Burner, &graveur::Graveur::OnWriteDone, this, [this](int id, bool echec) {
        fin::executer([=, this] { M_Burner_OnWriteDone(id, echec); });
    });
    connect(&M_Burner, &graveur::Graveur::OnEraseDone, this, [this](int id, bool echec) {
        fin::executer([=, this] { M_Burner_OnEraseDone(id, echec); });
    });
}

SessionGravure::~SessionGravure() {
    // A session destroyed while Occupe would otherwise leave the process marked as burning. The
    // call is also made when no burn is running, just as etatboutons makes it for the other
    // states.
    gravureencours::fin(this);
}

// --- Procedures ----------------------------------------------------------------------------

void SessionGravure::etatboutons(EtatBoutons e) {
    // The state and the process-wide burn mark are both up to date before the window's autorbouton
    // runs, so an override may read etat. The speed list has no field in LigneBoutons: the burn
    // and erase procedures enable and disable it themselves.
    etat = e;
    if (e == EtatBoutons::Occupe)
        gravureencours::debut(this);
    else
        gravureencours::fin(this);
    autorbouton(ligneEtat(e));
}

void SessionGravure::affichetat() {
    E_taille->clear();
    E_temps->clear();
    E_etat->setText(QStringLiteral("Attente"));
}

void SessionGravure::deselectionner(QListWidget *liste) {
    // The blocker keeps itemSelectionChanged from reaching the click handlers while the program,
    // not the user, empties the selection.
    const QSignalBlocker b(liste);
    liste->setCurrentRow(-1);
    liste->clearSelection();
}

int SessionGravure::graveurChoisi() const {
    const QList<QListWidgetItem *> choisis = L_graveur->selectedItems();
    if (choisis.isEmpty())
        return -1;
    // The row is not itself the burner number: the window translates it, because its list may
    // leave burners out.
    return numeroGraveur(L_graveur->row(choisis.first()));
}

// The speeds the burner settles on for this disc, each listed once: every whole multiple of
// 1x up to the burner's maximum is asked, and an item is added when its text differs from the
// one added last (the burner settles many requests on one supported speed).
void SessionGravure::speedgraveur() {
    pointeurSablier();
    L_vitesse->clear();
    // A speed kept from the previous disc must not survive into the list of the new one.
    vitessechoisie.clear();
    if (M_Burner.DiscIs() == 0) {
        L_vitesse->addItem(QStringLiteral("Pas de disque en place"));
    } else {
        const bool dvd = M_Burner.DiscIs() >= 4;
        typedisque = dvd ? QStringLiteral("DVD") : QStringLiteral("CD");
        const float unite = vitesseUnitaire(dvd);
        // Called after typedisque is set and before the speeds are asked, so the window's captions
        // can use the new type. With no disc, neither the type nor the captions are touched.
        typeDisqueConnu();
        // Rounded rather than truncated, since burners report maxima slightly under the nominal
        // multiple: 8467 / 176.46 = 47.98 gives 48 requests, where truncation would stop at 47.
        const long long n = arrondiPair(M_Burner.MaxWriteSpeed() / static_cast<double>(unite));
        // A start value that no speed text can equal, so the first speed is added without a
        // special case.
        QString precedent = QStringLiteral("zzz");
        for (long long k = 1; k <= n; ++k) {
            const int s = static_cast<int>(arrondiPair(static_cast<float>(k) * unite));
            // The speed is really set on the device, then read back to learn what it settled on:
            // for k = 8 on a CD, 1411.68 is asked as 1412. The loop leaves the device at the last
            // speed asked, which is why B_gravure_Click sets the chosen one again.
            M_Burner.SetDeviceSpeed(s, s);
            const QString texte = texteVitesse(dvd, M_Burner.WriteSpeed());
            if (texte != precedent) {
                L_vitesse->addItem(QStringLiteral("Vitesse ") + texte);
                precedent = texte;
            }
        }
        B_gravure->setText(QStringLiteral("GRAVER LE ") + typedisque);
    }
    // Nothing is preselected: the burn needs a speed the user has picked.
    deselectionner(L_vitesse);
    pointeurNormal();
}

void SessionGravure::effacement() {
    if (!M_Burner.TestUnitReady())
        return;
    if (!M_Burner.Erasable()) {
        MsgBox(QStringLiteral("Disque non effacable"), vbExclamation, QStringLiteral("DISQUE"));
        return;
    }
    // The state, the clock and the disabled list are set before EraseDisc is called, so that
    // M_Burner_OnEraseDone finds them in place whenever it comes. That handler ends the busy
    // state.
    etatboutons(EtatBoutons::Occupe);
    pointeurSablier();
    tempsecoule = 0;
    Timer1->start();
    E_taille->clear();
    L_vitesse->setEnabled(false);
    // The argument is true for a quick erase, which is what happens unless O_complet is checked.
    M_Burner.EraseDisc(!O_complet->isChecked());
}

bool SessionGravure::capacite(const QString &preparation, const std::function<void()> &remplir,
                              const QString &premiere, const QString &besoin) {
    pointeurSablier();
    E_etat->setText(preparation);
    QCoreApplication::processEvents(); // once, so that the preparation text shows
    try {
        remplir();
        // Set before Prepare, which lays the image out; ImageSize and nomsRefuses are read after
        // it.
        M_Burner.UDFBridge = false;
        M_Burner.Prepare();
    } catch (const Erreur &e) {
        qCWarning(lc) << "image non préparée" << e.description() << e.detail();
        pointeurNormal();
        E_etat->setText(QStringLiteral("Attente"));
        MsgBox(QStringLiteral("Le contenu du disque n'a pas pu être préparé.\r") + e.description(),
               vbExclamation, QStringLiteral("PREPARATION DU DISQUE"));
        etatboutons(EtatBoutons::Choix);
        return false;
    }
    pointeurNormal();
    E_etat->setText(QStringLiteral("Attente"));
    const qint64 libres = M_Burner.FreeBlocksOnDisc();
    // The comparison is strict: an image of exactly as many blocks as are free is refused. The
    // left-off files are asked about after this test, so the user is not questioned about an image
    // that would not fit anyway.
    if (M_Burner.ImageSize() < libres) {
        if (!sansLesRefuses()) {
            etatboutons(EtatBoutons::Choix);
            return false;
        }
        E_taille->setText(tailleAffichee(M_Burner.ImageSize()));
        etatboutons(EtatBoutons::Pret);
        return true;
    }
    MsgBox(premiere + QLatin1Char('\r') + besoin + tailleAffichee(M_Burner.ImageSize()) +
               QLatin1Char('\r') + QStringLiteral("Capacité du disque:") + tailleAffichee(libres),
           vbExclamation, QStringLiteral("CAPACITE DISQUE"));
    etatboutons(EtatBoutons::Choix);
    return false;
}

// What the image had to leave off is told before anything is burned, so that a disc said to
// be good never lacks a file silently: the user burns without them or not at all.
bool SessionGravure::sansLesRefuses() {
    // An empty list means there is nothing to ask, and the burn goes on without a box.
    const QStringList &refuses = M_Burner.nomsRefuses();
    if (refuses.isEmpty())
        return true;
    QStringList lignes{QStringLiteral("Ces fichiers ne peuvent pas être gravés sur le disque")};
    lignes << QStringLiteral("(nom contenant : ou \\ ou un caractère de contrôle,")
           << QStringLiteral("lien vers un fichier absent ou hors de l'album):");
    for (qsizetype i = 0; i < refuses.size() && i < MaxRefusesAffiches; ++i)
        // The graveur names host files; the user knows the album by its drive paths.
        lignes << QStringLiteral("    ") + lecteurs::cheminSysteme(refuses[i]);
    // The box stays of bounded height: with 18 refused names, 15 are listed and the last line says
    // "... et 3 autre(s)".
    if (refuses.size() > MaxRefusesAffiches)
        lignes << QStringLiteral("    ... et %1 autre(s)").arg(refuses.size() - MaxRefusesAffiches);
    lignes << QStringLiteral("Graver le disque sans eux ?");
    return MsgBox(lignes.join(QLatin1Char('\r')), vbYesNo + vbQuestion,
                  QStringLiteral("FICHIERS NON GRAVES")) == vbYes;
}

bool SessionGravure::fichierCompte(const QString &) const {
    // By default any file at the root makes the disc a used one; a window overrides this to ignore
    // files that do not matter to it.
    return true;
}

// --- Events --------------------------------------------------------------------------------

void SessionGravure::L_graveur_Click() {
    const int numero = graveurChoisi();
    // Covers both an emptied selection and an item from which the window reads no burner number;
    // the device selected earlier then stays selected.
    if (numero < 0)
        return;
    M_Burner.SelectDevice(numero);
    speedgraveur();
}

void SessionGravure::disqueNonReconnu() {
    MsgBox(QStringLiteral("Disque non utilisable.\rEffectuer un effacement complet\r"
                          "avec un autre logiciel"),
           vbExclamation, QStringLiteral("DISQUE NON RECONNU"));
    etatboutons(EtatBoutons::Choix);
}

// The disc check. The root is read through the burner, so a disc the desktop has not mounted
// is seen as it is; a disc that cannot be read at all is blank, but one the burner reports
// written whose root cannot be read is used (it would otherwise be burned over as blank).
void SessionGravure::B_unite_Click() {
    const QList<QListWidgetItem *> choisis = L_graveur->selectedItems();
    if (choisis.isEmpty()) {
        MsgBox(QStringLiteral("Choisir un graveur"), vbExclamation, QStringLiteral("GRAVEUR"));
        return;
    }
    if (!M_Burner.TestUnitReady()) {
        MsgBox(QStringLiteral("Pas de disque en place"), vbExclamation,
               QStringLiteral("ERREUR DISQUE"));
        return;
    }
    // The speeds are read again although choosing the burner already listed them: the disc may
    // have been inserted or changed since that click.
    speedgraveur();
    affichetat();
    const QString texte = choisis.first()->text();
    // The drive is the first two characters after the first comma of the item: "0,E: nom" gives
    // "E:" and then "E:\". An item without a comma would leave just the backslash.
    unitegrav = texte.section(QLatin1Char(','), 1).left(2) + QLatin1Char('\\');

    const graveur::RacineDisque racine = M_Burner.racineDisque();
    // The two flags stay false for a disc with nothing readable on it, which leads straight to
    // disqueVierge below. Otherwise utilise means something worth keeping was found, and vide that
    // the root was read and nothing in it counts.
    bool utilise = false, vide = false;
    switch (racine.etat) {
    case graveur::RacineDisque::Etat::PasDeDisque:
    case graveur::RacineDisque::Etat::Vierge:
        break;
    case graveur::RacineDisque::Etat::Illisible:
        // racineVideVierge decides here too: a window that refuses an empty root also refuses an
        // unreadable one, while the other treats it as used, so that erasing is offered where the
        // disc allows it.
        if (!racineVideVierge()) {
            disqueNonReconnu();
            return;
        }
        utilise = true;
        break;
    case graveur::RacineDisque::Etat::Lue:
        // One entry is enough. A folder counts whatever its name; fichierCompte is consulted for
        // files alone.
        for (const graveur::RacineDisque::Entree &e : racine.entrees)
            if (e.dossier || fichierCompte(e.nom))
                utilise = true;
        vide = !utilise;
        break;
    }
    if (utilise) {
        if (M_Burner.Erasable()) {
            const int r = MsgBox(QStringLiteral("Ce disque n'est pas vierge.\rEffacer ce disque ?"),
                                 vbYesNo + vbQuestion, QStringLiteral("DISQUE UTILISE EFFACABLE"));
            // Answering yes erases nothing yet: it opens the erase group, where the user still
            // picks quick or complete and presses B_erase.
            etatboutons(r == vbYes ? EtatBoutons::EffacementPropose : EtatBoutons::DisqueGarde);
        } else {
            MsgBox(QStringLiteral("Ce disque n'est pas vierge.\rIl n'est pas effacable.\r"
                                  "Remplacer ce disque."),
                   vbExclamation, QStringLiteral("DISQUE UTILISE NON EFFACABLE"));
            etatboutons(EtatBoutons::Choix);
        }
        return;
    }
    if (vide && !racineVideVierge()) {
        disqueNonReconnu();
        return;
    }
    // Reached by a blank disc, or by an empty root in a window that accepts one. No state is set
    // here: the window's step has to end in one, as capacite does with Pret or Choix.
    disqueVierge();
}

void SessionGravure::L_vitesse_Click() {
    const QList<QListWidgetItem *> choisis = L_vitesse->selectedItems();
    if (choisis.isEmpty())
        return;
    // The item "Pas de disque en place" holds no speed and leaves vitessechoisie as it was.
    if (const std::optional<QString> v = vitesseItem(choisis.first()->text()))
        vitessechoisie = *v;
}

void SessionGravure::B_erase_Click() {
    effacement();
}

void SessionGravure::B_gravure_Click() {
    // Runs before the speed test, hence also for a click that ends at the message box; an override
    // must bear being called again at the next click.
    avantGravure();
    // A selected item is not enough, since "Pas de disque en place" can be selected too; it must
    // parse as a speed.
    if (L_vitesse->selectedItems().isEmpty() ||
        !vitesseItem(L_vitesse->selectedItems().first()->text())) {
        MsgBox(QStringLiteral("Choisir la vitesse de gravure"), vbExclamation,
               QStringLiteral("VITESSE"));
        return;
    }
    // All that the end handler undoes is put in place before Burn is called: busy state, pointer,
    // timer, bar and disabled speed list.
    etatboutons(EtatBoutons::Occupe);
    pointeurSablier(); // until the end event
    tempsecoule = 0;
    Timer1->start();
    P_graveur->show();
    L_vitesse->setEnabled(false);
    barremax = static_cast<float>(megaoctets(M_Burner.ImageSize()));
    barrevaleur = 0;
    P_graveur->setValue(0);
    const int v = vitessechoisie.toInt();
    M_Burner.SetDeviceSpeed(v, v);
    M_Burner.Burn();
}

void SessionGravure::B_annul_Click() {
    // The window's step comes before the state change, so the row for Choix has the last word on
    // the buttons. This does not stop a running burn: the Occupe row disables B_annul.
    avantAnnuler();
    etatboutons(EtatBoutons::Choix);
    affichetat();
}

void SessionGravure::progression(qint64 fait, const QString &libelle) {
    const qint64 image = M_Burner.ImageSize();
    taillemo = megaoctets(image);
    // The written size is capped at the image size while the percentage is not: for 103424 blocks
    // of a 102400-block image the text says 101 %, yet the bar stops at its end.
    ecritmo = std::min(megaoctets(fait), taillemo);
    pourcent = pourcentage(fait, image);
    E_taille->setText(vb::Format(taillemo, QStringLiteral("### ###")) + QStringLiteral(" Mo"));
    E_etat->setText(libelle + QString::number(pourcent) + QStringLiteral(" %"));
    barremax = taillemo;
    barrevaleur = ecritmo;
    // The bar runs in thousandths: 25600 of 102400 blocks is 50 of 200 Mo, so 1000 * 50 / 200 =
    // 250. An image of size zero gives 0 instead of a division by zero.
    P_graveur->setValue(barremax > 0 ? static_cast<int>(EchelleBarre * barrevaleur / barremax) : 0);
}

void SessionGravure::Timer1_Timer() {
    // The time is a count of ticks, not a clock reading, so it falls behind if the event loop is
    // held up.
    tempsecoule += IntervalleTimer;
    E_temps->setText(tempsAffiche(tempsecoule));
    switch (M_Burner.State()) {
    case 0:
        E_etat->setText(QStringLiteral("Préface"));
        break;
    case 1:
        progression(M_Burner.BlocksWritten(), libelleEcriture());
        break;
    case 2:
        E_etat->setText(O_rapide->isChecked() ? QStringLiteral("Effacement rapide")
                                              : QStringLiteral("Effacement complet"));
        break;
    case 4:
        E_etat->setText(QStringLiteral("Cloture"));
        break;
    case 9:
        // The verification is measured against the same image size, so the bar and percentage are
        // used a second time, for the blocks checked.
        progression(M_Burner.VerifyProgress(), QStringLiteral("Vérification:"));
        break;
    // For the other codes the last text and bar position stay as they are.
    default:
        break;
    }
}

// What both ends do after their message: the session starts again from the burner choice.
void SessionGravure::finOperation() {
    Timer1->stop();
    P_graveur->hide();
    affichetat();
    // With the burner deselected and the speeds gone, B_unite and B_gravure both refuse until the
    // user has chosen again, so a disc is checked afresh before the next operation.
    deselectionner(L_graveur);
    L_vitesse->clear();
    Beep();
}

void SessionGravure::M_Burner_OnWriteDone(int, bool Failed) {
    pointeurNormal();
    if (!Failed) {
        taillemo = megaoctets(M_Burner.ImageSize());
        E_taille->setText(vb::Format(taillemo, QStringLiteral("### ###")) + QStringLiteral(" Mo"));
        // The last timer tick may come before the end of the burn, so the labels and bar are
        // brought to their full values here.
        E_etat->setText(QStringLiteral("100 %"));
        barremax = barrevaleur = taillemo;
        P_graveur->setValue(EchelleBarre);
        gravureencours::fin(this); // the box below waits for the user: the burn is over
        MsgBox(messageReussite(), vbExclamation, QStringLiteral("REUSSITE"));
        etatboutons(M_Burner.Erasable() ? EtatBoutons::GraveEffacable : EtatBoutons::Choix);
    } else {
        gravureencours::fin(this);
        MsgBox(QStringLiteral("Gravure non accomplie"), vbExclamation, QStringLiteral("ECHEC"));
        etatboutons(EtatBoutons::Choix);
    }
    finOperation();
    // The disc is ejected after a failure as well as a success. The erase handler does not eject,
    // as the erased disc is normally burned next.
    M_Burner.EjectMedium();
    L_vitesse->setEnabled(true);
}

void SessionGravure::M_Burner_OnEraseDone(int, bool Failed) {
    pointeurNormal();
    gravureencours::fin(this);
    if (!Failed)
        MsgBox(QStringLiteral("Effacement réussi"), vbExclamation, QStringLiteral("REUSSITE"));
    else
        MsgBox(QStringLiteral("Effacement non accompli"), vbExclamation, QStringLiteral("ECHEC"));
    // An erased disc is not taken as ready: the user goes back through B_unite, which checks it
    // and leads to the window's step for a blank disc.
    etatboutons(EtatBoutons::Choix);
    finOperation();
    L_vitesse->setEnabled(true);
}

} // namespace album::disc
