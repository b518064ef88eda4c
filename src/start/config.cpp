/*
 * Walks the user through the settings one step at a time and holds the resulting INI text in
 * memory until it is installed. A click on SUIVANT branches on configprog.etape, starts or extends
 * textefich, then enables the controls the following step needs. The blocks must be appended in
 * this order, because the readers find values by line number alone. etapeAnnee ends the sequence
 * for both editions and unlocks INSTALLER, where installer writes the file before it updates the
 * backup and first-year settings in configprog. ANNULER goes back to init, which resets the step
 * so that the next SUIVANT starts the text afresh.
 */
#include "start/config.h"

#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/formes.h"
#include "shared/frappe.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "shared/travail.h"
#include "start/interne.h"
#include "start/logiciel.h"
#include "start/service.h"

#include <QCheckBox>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace album::start {

namespace {

// Same unit as Move and the control positions. The widest controls end at 120 + 4000 = 4120 and
// the lowest buttons at 3720 + 420 = 4140, so a control added below or beside them needs a larger
// form.
constexpr int Largeur = 4350;
constexpr int Hauteur = 4560;
constexpr int HauteurBouton = 420;

// Rounds a numeric text to a whole year, so "1998.6" gives "1999". Text that is no number, an
// empty box included, gives an empty string, which toInt() in installer turns into 0.
QString annee(const QString &texte) {
    bool ok = false;
    const double v = texte.trimmed().toDouble(&ok);
    return ok ? QString::number(qRound(v)) : QString();
}

} // namespace

Config::Config() : Config(true) {}

Config::Config(bool avecCapture) : Fenetre(QStringLiteral("Config")) {
    setCaption(QStringLiteral("CONFIGURATION ACQUISITION PHOTO"));
    construire(avecCapture);
    Move(0, 0, Largeur, Hauteur);
}

void Config::construire(bool avecCapture) {
    E_stock = creer<QLabel>(QStringLiteral("E_stock"), 120, 120, 4000, 300);
    E_stock->setText(QStringLiteral("Unité de stockage"));
    // Without the capture step E_capt and T_capt stay null, so code shared with ConfigCartes must
    // test them before use.
    if (avecCapture) {
        E_capt = creer<QLabel>(QStringLiteral("E_capt"), 120, 540, 4000, 255);
        E_capt->setText(QStringLiteral("Logiciel capture"));
        T_capt = creer<QLineEdit>(QStringLiteral("T_capt"), 120, 800, 4000, 315);
        Fenetre::etiqueter(T_capt, E_capt);
    }
    C_sauv = creer<QCheckBox>(QStringLiteral("C_sauv"), 120, 1260, 2500, 300);
    C_sauv->setText(QStringLiteral("Sauvegardes"));
    E_anneedebut = creer<QLabel>(QStringLiteral("E_anneedebut"), 120, 1720, 1500, 300);
    E_anneedebut->setText(QStringLiteral("Année début"));
    T_anneedebut = creer<QLineEdit>(QStringLiteral("T_anneedebut"), 1700, 1700, 1000, 315);
    Fenetre::etiqueter(T_anneedebut, E_anneedebut);
    // Typed keys arrive through eventFilter and inserted text through anneeColle; both are needed
    // to keep the box to digits.
    T_anneedebut->installEventFilter(this);
    filtrerInsertions(T_anneedebut,
                      [this](const QString &insere, qsizetype) { return anneeColle(insere); });
    const auto bouton = [this](const QString &nom, const QString &texte, int l, int t, int w) {
        auto *b = creer<QPushButton>(nom, l, t, w, HauteurBouton);
        b->setText(texte);
        return b;
    };
    B_suivant = bouton(QStringLiteral("B_suivant"), QStringLiteral("SUIVANT"), 1000, 2220, 2200);
    B_annul = bouton(QStringLiteral("B_annul"), QStringLiteral("ANNULER"), 1000, 2700, 2200);
    B_install = bouton(QStringLiteral("B_install"), QStringLiteral("INSTALLER"), 1000, 3180, 2200);
    B_doc = bouton(QStringLiteral("B_doc"), QStringLiteral("DOC"), 120, 3720, 1980);
    B_finconfig =
        bouton(QStringLiteral("B_finconfig"), QStringLiteral("QUITTER"), 2180, 3720, 1980);
    connect(B_suivant, &QPushButton::clicked, this, [this] { B_suivant_Click(); });
    connect(B_annul, &QPushButton::clicked, this, &Config::B_annul_Click);
    connect(B_install, &QPushButton::clicked, this, [this] { B_install_Click(); });
    connect(B_finconfig, &QPushButton::clicked, this, &Config::B_finconfig_Click);
    connect(B_doc, &QPushButton::clicked, this, &Config::B_doc_Click);
}

void Config::Form_Load() {
    if (!liaisons.initfait) {
        B_finconfig->setEnabled(false);
        MsgBox(QStringLiteral("Vous devez exécuter complètement la procédure de configuration\r"
                              "y compris le bouton INSTALLER,pour pouvoir accéder au bouton FIN"),
               vbExclamation, QStringLiteral("FICHIER DE CONFIGURATION INEXISTANT"));
    }
    // Virtual call, made on loading rather than in the constructor, where the override of
    // ConfigCartes would not yet be reached.
    init();
}

void Config::Form_Unload(int &cancel) {
    (void)cancel;
    // The picker must not outlive the wizard that opened it. cancel is left untouched, so closing
    // is not held back here.
    fermerLogiciel();
    if (liaisons.configsaisie && formes::connu(QStringLiteral("SAISIE")))
        formes::forme(QStringLiteral("SAISIE"))->Show();
}

void Config::centrer() {
    // Half the space left over goes on each side: a screen 15360 twips wide and a form of 4350
    // give a left edge of 5505.
    Move((ecran.largtwips - Width()) / 2, (ecran.hauttwips - Height()) / 2);
}

void Config::selection(bool a, bool b, bool c, bool d, bool e) {
    (void)c;
    E_stock->setEnabled(a);
    // Both capture controls are created together, so testing the label covers the text box too.
    if (E_capt) {
        E_capt->setEnabled(b);
        T_capt->setEnabled(b);
    }
    C_sauv->setEnabled(d);
    E_anneedebut->setEnabled(e);
    T_anneedebut->setEnabled(e);
}

void Config::montrerReglages() {
    E_stock->setText(QStringLiteral("Unité de  stockage: ") +
                     albumcourant.unitestock.left(1).toUpper());
    C_sauv->setChecked(configprog.sauvegarde == QLatin1String("oui"));
    T_anneedebut->setText(QString::number(configprog.anneedebut));
}

void Config::fermerLogiciel() {
    if (formes::chargee(QStringLiteral("Logiciel")))
        formes::decharger(QStringLiteral("Logiciel"));
}

void Config::init() {
    centrer();
    // Step 0 assigns textefich instead of appending to it, so going back to 0 is enough to drop a
    // half-composed text.
    configprog.etape = 0;
    selection(true, false, false, false, false);
    // Puts the values in memory back into the controls, so entries not yet installed are lost.
    montrerReglages();
    T_capt->setText(configprog.logcapture);
    B_suivant->setEnabled(true);
    fermerLogiciel();
    B_install->setEnabled(false);
}

void Config::B_suivant_Click() {
    fermerLogiciel();
    const QString &r = travail.retligne;
    switch (configprog.etape) {
    case 0:
        textefich = QStringLiteral("Fichier de configuration Saisie Photos") + r + r +
                    QStringLiteral("[Stockage]") + r + albumcourant.unitestock.left(1) + r + r +
                    QStringLiteral("[Logiciel photo]") + r + QStringLiteral("Interne/Gamma=") +
                    QString::number(configprog.gamma) + r + r;
        selection(false, true, false, false, false);
        // y() is in pixels, hence the conversion to twips.
        placelogiciel(E_capt->y() * TwipsParPixel, QStringLiteral("Logiciel Capture"));
        configprog.etape = 1;
        break;
    case 1:
        textefich += QStringLiteral("[Logiciel capture]") + r + T_capt->text() + r + r +
                     QStringLiteral("[Logiciel Access]") + r + r + r;
        // The backup goes to C:, so the box is offered only when the album is stored on another
        // unit.
        if (albumcourant.unitestock != QLatin1String("C:"))
            selection(false, false, false, true, false);
        else
            selection(false, false, false, false, false);
        configprog.etape = 2;
        break;
    case 2:
        if (albumcourant.unitestock.left(1).toUpper() != QLatin1String("C")) {
            textefich += QStringLiteral("[Sauvegarde]") + r +
                         (C_sauv->isChecked() ? QStringLiteral("oui") : QStringLiteral("non")) + r;
        } else {
            // installer reads this box again later; unchecking it keeps the memory setting equal
            // to the "non" written here.
            C_sauv->setChecked(false);
            textefich += QStringLiteral("[Sauvegarde]") + r + QStringLiteral("non") + r;
        }
        textefich += r;
        selection(false, false, false, false, true);
        configprog.etape = 3;
        break;
    case 3:
        etapeAnnee();
        break;
    default:
        break;
    }
}

void Config::etapeAnnee() {
    const QString &r = travail.retligne;
    const int courante = QDate::currentDate().year();
    // A first year must lie before the current one: in 2024, both 2024 and 2030 become 2023. An
    // empty box converts to 0 and passes unchanged.
    if (T_anneedebut->text().trimmed().toDouble() >= courante)
        T_anneedebut->setText(QString::number(courante - 1));
    // Same fallback as the INI reader applies to an empty mode line.
    if (configprog.modephoto.isEmpty())
        configprog.modephoto = QStringLiteral("texte");
    // The compression value ends without a line break; installer adds it when writing.
    textefich += QStringLiteral("[Année début]") + r + T_anneedebut->text() + r + r +
                 QStringLiteral("[Mode sélection]") + r + configprog.modephoto + r + r +
                 QStringLiteral("[Compression]") + r + QString::number(configprog.compression);
    selection(true, false, false, false, false);
    // The text is now complete. With SUIVANT disabled, only init, through ANNULER, can start
    // another round and overwrite it.
    configprog.etape = 0;
    B_install->setEnabled(true);
    B_suivant->setEnabled(false);
}

void Config::B_install_Click() {
    // T_capt has been disabled since step 1 copied it into textefich, so memory and file receive
    // the same program.
    configprog.logcapture = T_capt->text();
    configprog.logaccess.clear();
    installer(paramedition().inisaisie);
}

void Config::installer(const QString &fichier) {
    pointeurSablier();
    // The write comes before the settings below, so a failure leaves them as they were. textefich
    // is kept and INSTALLER stays enabled, so the user can try again.
    try {
        fichiers::ecrireTexte(dansprog(fichier), textefich + travail.retligne);
    } catch (const Erreur &e) {
        // The normal pointer has to be restored on this path too, before the message waits for an
        // answer.
        pointeurNormal();
        MsgBox(QStringLiteral("Le fichier de configuration ") + fichier +
                   QStringLiteral(" n'a pas pu être écrit dans le dossier du programme:\r") +
                   e.description() + QStringLiteral("\rLa configuration n'est pas installée."),
               vbExclamation, QStringLiteral("ERREUR CONFIGURATION"));
        return;
    }
    configprog.sauvegarde = C_sauv->isChecked() ? QStringLiteral("oui") : QStringLiteral("non");
    // The backup flag follows at once: the album writes of this run are mirrored on C: as the
    // file now says, not only after the next start.
    configprog.sauvc = configprog.sauvegarde == QLatin1String("oui");
    configprog.anneedebut = annee(T_anneedebut->text()).toInt();
    liaisons.initfait = false;
    // The album's copies of the INI are what the next start restores: refreshed now, the
    // settings just installed survive it.
    copieconfig();
    B_finconfig->setEnabled(true);
    pointeurNormal();
}

void Config::B_annul_Click() {
    // init is virtual, so this one handler resets either edition's wizard.
    init();
}

void Config::B_finconfig_Click() {
    Unload();
}

void Config::B_doc_Click() {
    // Set before the form is shown, so that the topic is already in place when DOC appears.
    liaisons.rubrique = QStringLiteral("config");
    formes::forme(QStringLiteral("DOC"))->Show();
}

void Config::T_anneedebut_KeyPress(int &KeyAscii) {
    // 48 to 57 are the codes of "0" to "9". "7" (55) passes unchanged, while "a" (97) is set to 0,
    // which eventFilter takes as refused.
    if (KeyAscii >= 48 && KeyAscii <= 57)
        return;
    KeyAscii = 0;
    MsgBox(QStringLiteral("Seuls les chiffres sont acceptés"), vbExclamation,
           QStringLiteral("ERREUR TEXTE"));
}

// A pasted year keeps its digits; anything else is told once, as a typed key is.
QString Config::anneeColle(const QString &insere) {
    QString garde;
    // Compares with the ASCII digits, so digits of other scripts are dropped as well. "19a8" gives
    // "198" with a single message, raised because the lengths 3 and 4 differ.
    for (const QChar c : insere)
        if (c >= u'0' && c <= u'9')
            garde += c;
    if (garde.size() != insere.size())
        MsgBox(QStringLiteral("Seuls les chiffres sont acceptés"), vbExclamation,
               QStringLiteral("ERREUR TEXTE"));
    return garde;
}

// Only keys that type a character reach the filter: the editing and moving keys and the
// shortcuts do what they do in any text box; a paste goes through the same filter.
bool Config::eventFilter(QObject *objet, QEvent *evenement) {
    if (objet == T_anneedebut && evenement->type() == QEvent::KeyPress) {
        auto *touche = static_cast<QKeyEvent *>(evenement);
        if (tapeTexte(*touche)) {
            int KeyAscii = touche->text().at(0).unicode();
            T_anneedebut_KeyPress(KeyAscii);
            // Returning true stops the event before the box sees it; an accepted digit goes on to
            // the base class and is typed normally.
            return KeyAscii == 0;
        }
    }
    return Fenetre::eventFilter(objet, evenement);
}

// --- Postcard edition -----------------------------------------------------------------------

ConfigCartes::ConfigCartes() : Config(false) {}

// Replaces the base version completely, since that one writes to T_capt, which is null in this
// edition.
void ConfigCartes::init() {
    centrer();
    montrerReglages();
    configprog.etape = 0;
    selection(true, false, false, false, false);
    B_suivant->setEnabled(true);
    B_install->setEnabled(false);
}

void ConfigCartes::B_suivant_Click() {
    const QString &r = travail.retligne;
    // With no capture step the numbers shift by one: the year is step 2 here and step 3 in the
    // photo wizard.
    switch (configprog.etape) {
    case 0:
        textefich = QStringLiteral("Fichier de configuration Saisie Cartes") + r + r +
                    QStringLiteral("[Stockage]") + r + albumcourant.unitestock.left(1) + r + r +
                    QStringLiteral("[Logiciel photo]") + r + QStringLiteral("Interne/Gamma=") +
                    QString::number(configprog.gamma) + r + r +
                    QStringLiteral("[Logiciel Access]") + r + r + r;
        selection(false, false, false, albumcourant.unitestock != QLatin1String("C:"), false);
        configprog.etape = 1;
        break;
    case 1: {
        const bool surC = albumcourant.unitestock.left(1).toUpper() == QLatin1String("C");
        if (surC)
            C_sauv->setChecked(false);
        // Both breaks are added here, ending the value line and leaving the blank one before the
        // year section that etapeAnnee appends.
        textefich +=
            QStringLiteral("[Sauvegarde]") + r +
            (!surC && C_sauv->isChecked() ? QStringLiteral("oui") : QStringLiteral("non")) + r + r;
        selection(false, false, false, false, true);
        configprog.etape = 2;
        break;
    }
    case 2:
        etapeAnnee();
        break;
    default:
        break;
    }
}

// There is no capture program to store, and the base handler would read the null T_capt.
void ConfigCartes::B_install_Click() {
    installer(paramedition().inisaisie);
}

} // namespace album::start
