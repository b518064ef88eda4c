// The burning half of the control: its members over the current burner (graveur_lecteur.h),
// the GUI-thread timer that follows a burn or an erase and the queued end events. The pure
// reading of libburn's answers is graveur_tables.cpp, which the libburn burner uses too.
#include "platform/graveur/graveur.h"

#include <QLoggingCategory>
#include <QTimer>

namespace album::graveur {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

} // namespace

// --- The control over its burner -------------------------------------------------------------

namespace {

// Any value but Repos makes occupe() true, which blocks selecting, ejecting, reading the root and
// starting another operation.
enum class Phase { Repos, Ecriture, Effacement };

} // namespace

// While phase is not Repos, lecteur is set: an operation starts only with a burner chosen, and
// SelectDevice and EjectMedium refuse until it ends.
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

// Defined here, where Gravure is complete, because the unique_ptr member cannot destroy a type
// that is only declared.
Graveur::~Graveur() {
    if (!gravure_ || !gravure_->lecteur)
        return;
    // A running operation is interrupted before the burner is closed; no end event is sent for it.
    if (gravure_->phase != Phase::Repos)
        gravure_->lecteur->interrompre();
    gravure_->lecteur->fermer(false);
}

// Created on first need, so a control that only describes and measures images never owns a timer.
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
        // Set whatever the listing finds: an empty list is kept too, and burners are not looked
        // for again by this object.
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
    // DeviceCount() also fills the list indexed below, so SelectDevice works without a prior
    // count.
    if (DeviceId < 0 || DeviceId >= DeviceCount() || occupe())
        return false;
    // Choosing the current burner again does not reopen it and keeps the speed asked.
    if (g.courant == DeviceId && g.lecteur)
        return true;
    if (g.lecteur)
        g.lecteur->fermer(false);
    // The former burner is let go before the new one opens, so a failed opening leaves no burner
    // chosen.
    g.lecteur.reset();
    g.courant = -1;
    const auto &l = g.lecteurs[std::size_t(DeviceId)];
    if (!l->ouvrir())
        return false;
    g.lecteur = l;
    g.courant = DeviceId;
    // A speed belongs to the burner it was asked of, so SetDeviceSpeed comes after SelectDevice.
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
    // Kept here as well because Burn passes it on in its command.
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
    // Being busy implies a burner, hence no null test.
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
    // Captured now: the phase is already Repos, so another burner may be chosen before the queued
    // event runs. It is -1 when none was chosen.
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
    // A refusal while busy queues no event; the one to come belongs to the running operation.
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
    // A negative count means that nothing started, and blocs_ keeps its former size.
    if (blocs < 0) {
        terminer(true, true);
        return false;
    }
    // From here ImageSize() gives the size of this burn, not that of the last Prepare.
    blocs_ = blocs;
    g.phase = Phase::Ecriture;
    g.minuterie.start(intervalleSuivi);
    return true;
}

bool Graveur::EraseDisc(bool QuickErase) {
    Gravure &g = gravure();
    if (occupe())
        return false;
    // The readiness test comes first: it also guarantees that lecteur() is not null.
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
    // The phase is read as an argument before terminer resets it, and so picks the right event.
    if (a.fini)
        terminer(g.phase == Phase::Ecriture, a.echec);
}

} // namespace album::graveur
