// The burning half of the control: its members over the current burner (graveur_lecteur.h),
// the GUI-thread timer that follows a burn or an erase and the queued end events, and the
// pure reading of libburn's answers.
#include "platform/graveur/graveur.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

#include <libburn/libburn.h>

using namespace burn;

namespace album::graveur {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int profilStdio = 0xffff;

} // namespace

// --- Pure interpretation ------------------------------------------------------------------

int typeDisque(int profil) {
    switch (profil) {
    case 0:
        return 0;
    case 0x08: // CD-ROM
        return 1;
    case 0x09: // CD-R
        return 2;
    case 0x0a: // CD-RW
        return 3;
    case 0x10: // DVD-ROM
        return 4;
    case 0x11: // DVD-R
    case 0x15: // DVD-R DL
    case 0x16:
        return 5;
    case 0x12: // DVD-RAM
        return 6;
    case 0x13: // DVD-RW
    case 0x14:
        return 7;
    case 0x1a: // DVD+RW
    case 0x2a:
        return 8;
    case 0x1b: // DVD+R
    case 0x2b:
        return 9;
    case 0x40: // BD-ROM, BD-R, BD-RE
    case 0x41:
    case 0x42:
    case 0x43:
        return 10;
    case profilStdio:
        return 11;
    default:
        return 4;
    }
}

bool profilReinscriptible(int profil) {
    switch (profil) {
    case 0x12:
    case 0x13:
    case 0x1a:
    case 0x2a:
    case 0x43:
    case profilStdio:
        return true;
    default:
        return false;
    }
}

int etatGraveur(int statutLibburn, bool verification) {
    if (verification)
        return 9;
    switch (static_cast<burn_drive_status>(statutLibburn)) {
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_LEADIN:
    case BURN_DRIVE_WRITING_PREGAP:
    case BURN_DRIVE_WRITING_SYNC:
        return 1;
    case BURN_DRIVE_ERASING:
    case BURN_DRIVE_FORMATTING:
        return 2;
    case BURN_DRIVE_WRITING_LEADOUT:
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
        return 4;
    default:
        return 0;
    }
}

int vitesseRetenue(const std::vector<int> &vitesses, int demandee) {
    if (vitesses.empty())
        return demandee;
    int retenue = 0;
    for (int v : vitesses)
        if (v <= demandee)
            retenue = std::max(retenue, v);
    return retenue > 0 ? retenue : *std::min_element(vitesses.begin(), vitesses.end());
}

const std::vector<int> &vitessesPseudo() {
    static const std::vector<int> v{4 * 1385, 8 * 1385, 16 * 1385};
    return v;
}

QString nomGraveur(const QString &device, QChar lettre, const QString &vendeur,
                   const QString &produit, const QString &revision) {
    QString d = device;
    d.replace(u',', u'_');
    const QString l = lettre.isNull() ? QStringLiteral("-") : QString(lettre.toUpper());
    return QStringLiteral("%1,%2: %3 %4 %5")
        .arg(d, l, vendeur.trimmed(), produit.trimmed(), revision.trimmed());
}

QStringList adressesPseudo(const QString &valeur) {
    QStringList r;
    for (QString a : valeur.split(QRegularExpression(QStringLiteral("[;\n]")))) {
        a = a.trimmed();
        if (a.startsWith(QLatin1String("stdio:")) && a.size() > 6)
            r << a;
    }
    return r;
}

ContenuDebut contenuDebut(QByteArrayView octets) {
    constexpr qsizetype descripteur = 16 * octetsBloc;
    if (octets.size() >= descripteur + 6 && octets[descripteur] == 1 &&
        octets.sliced(descripteur + 1, 5) == QByteArrayView("CD001"))
        return ContenuDebut::Iso9660;
    return std::all_of(octets.begin(), octets.end(), [](char c) { return c == 0; })
               ? ContenuDebut::Vide
               : ContenuDebut::Inconnu;
}

RacineDisque::Etat etatRacine(int statutLibburn, bool reinscriptible, ContenuDebut debut,
                              bool racineLue) {
    using Etat = RacineDisque::Etat;
    const Etat ecrit = racineLue ? Etat::Lue : Etat::Illisible;
    switch (statutLibburn) {
    case BURN_DISC_BLANK:
    case BURN_DISC_APPENDABLE:
    case BURN_DISC_FULL:
    case BURN_DISC_UNSUITABLE:
        break;
    default: // no disc, not ready, not grabbed
        return Etat::PasDeDisque;
    }
    if (reinscriptible) {
        if (debut == ContenuDebut::Vide)
            return Etat::Vierge;
        return debut == ContenuDebut::Iso9660 ? ecrit : Etat::Illisible;
    }
    return statutLibburn == BURN_DISC_BLANK ? Etat::Vierge : ecrit;
}

// --- The control over its burner -------------------------------------------------------------

namespace {

enum class Phase { Repos, Ecriture, Effacement };

} // namespace

struct Graveur::Gravure {
    Lecteurs lecteurs;
    bool listes = false;
    std::shared_ptr<Lecteur> lecteur; // the current burner, open
    int courant = -1;
    int vitesse = 0; // KB/s last asked
    Phase phase = Phase::Repos;
    QTimer minuterie;
};

Graveur::Graveur() = default;

Graveur::~Graveur() {
    if (!gravure_ || !gravure_->lecteur)
        return;
    if (gravure_->phase != Phase::Repos)
        gravure_->lecteur->interrompre();
    gravure_->lecteur->fermer(false);
}

Graveur::Gravure &Graveur::gravure() {
    if (!gravure_) {
        gravure_ = std::make_unique<Gravure>();
        connect(&gravure_->minuterie, &QTimer::timeout, this, &Graveur::suivre);
    }
    return *gravure_;
}

Lecteur *Graveur::lecteur() const {
    return gravure_ ? gravure_->lecteur.get() : nullptr;
}

int Graveur::DeviceCount() {
    Gravure &g = gravure();
    if (!g.listes) {
        g.listes = true;
        g.lecteurs = fabriqueLecteurs ? fabriqueLecteurs() : lecteursSysteme();
    }
    return int(g.lecteurs.size());
}

QString Graveur::DeviceName(int DeviceId) {
    if (DeviceId < 0 || DeviceId >= DeviceCount())
        return {};
    return gravure().lecteurs[std::size_t(DeviceId)]->nom();
}

bool Graveur::SelectDevice(int DeviceId) {
    Gravure &g = gravure();
    if (DeviceId < 0 || DeviceId >= DeviceCount() || occupe())
        return false;
    if (g.courant == DeviceId && g.lecteur)
        return true;
    if (g.lecteur)
        g.lecteur->fermer(false);
    g.lecteur.reset();
    g.courant = -1;
    const auto &l = g.lecteurs[std::size_t(DeviceId)];
    if (!l->ouvrir())
        return false;
    g.lecteur = l;
    g.courant = DeviceId;
    g.vitesse = 0;
    return true;
}

bool Graveur::TestUnitReady() {
    return lecteur() && !occupe() && lecteur()->pret();
}

int Graveur::DiscIs() {
    return lecteur() ? lecteur()->type() : 0;
}

int Graveur::MaxWriteSpeed() {
    return lecteur() ? lecteur()->vitesseMax() : 0;
}

void Graveur::SetDeviceSpeed(int ReadSpeed, int WriteSpeed) {
    gravure().vitesse = WriteSpeed;
    if (lecteur())
        lecteur()->demanderVitesse(ReadSpeed, WriteSpeed);
}

int Graveur::WriteSpeed() {
    return lecteur() ? lecteur()->vitesse() : 0;
}

bool Graveur::Erasable() {
    return lecteur() && lecteur()->effacable();
}

qint64 Graveur::FreeBlocksOnDisc() {
    return lecteur() ? lecteur()->blocsLibres() : 0;
}

bool Graveur::EjectMedium() {
    if (!lecteur() || occupe())
        return false;
    Gravure &g = gravure();
    const bool ouvert = g.lecteur->ejecter();
    // The tray is open (or the burner let go): the burner is chosen again before any use.
    g.lecteur->fermer(false);
    g.lecteur.reset();
    g.courant = -1;
    return ouvert;
}

RacineDisque Graveur::racineDisque() {
    if (!lecteur() || occupe())
        return {};
    return lecteur()->racine();
}

bool Graveur::occupe() const {
    return gravure_ && gravure_->phase != Phase::Repos;
}

int Graveur::State() const {
    return occupe() ? gravure_->lecteur->avancement().etat : 0;
}

qint64 Graveur::BlocksWritten() const {
    return lecteur() ? lecteur()->avancement().ecrits : 0;
}

qint64 Graveur::VerifyProgress() const {
    return lecteur() ? lecteur()->avancement().verifies : 0;
}

// Ends an operation: the event comes queued, after the caller's own handling is over.
void Graveur::terminer(bool ecriture, bool echec) {
    Gravure &g = gravure();
    g.minuterie.stop();
    g.phase = Phase::Repos;
    const int id = g.courant;
    QMetaObject::invokeMethod(
        this,
        [this, ecriture, id, echec] {
            if (ecriture)
                emit OnWriteDone(id, echec);
            else
                emit OnEraseDone(id, echec);
        },
        Qt::QueuedConnection);
}

bool Graveur::Burn() {
    Gravure &g = gravure();
    if (occupe())
        return false;
    if (!TestUnitReady()) {
        qCWarning(lc) << "gravure impossible: pas de disque prêt";
        terminer(true, true);
        return false;
    }
    CommandeGravure c;
    c.racine = &racine_;
    c.volume = VolumeId;
    c.joliet = JolietFS;
    c.burnProof = BurnProof;
    c.finaliser = FinalizeDisc;
    c.vitesse = g.vitesse;
    c.blocsPrepares = blocs_;
    const qint64 blocs = g.lecteur->graver(c);
    if (blocs < 0) {
        terminer(true, true);
        return false;
    }
    blocs_ = blocs;
    g.phase = Phase::Ecriture;
    g.minuterie.start(intervalleSuivi);
    return true;
}

bool Graveur::EraseDisc(bool QuickErase) {
    Gravure &g = gravure();
    if (occupe())
        return false;
    if (!TestUnitReady() || !lecteur()->effacer(QuickErase)) {
        qCWarning(lc) << "effacement impossible";
        terminer(false, true);
        return false;
    }
    g.phase = Phase::Effacement;
    g.minuterie.start(intervalleSuivi);
    return true;
}

// Follows the running operation from the GUI thread.
void Graveur::suivre() {
    Gravure &g = gravure();
    if (g.phase == Phase::Repos || !g.lecteur)
        return;
    const Avancement a = g.lecteur->avancer();
    if (a.fini)
        terminer(g.phase == Phase::Ecriture, a.echec);
}

} // namespace album::graveur
