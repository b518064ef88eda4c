#include "platform/numeriseur/numeriseur_sane.h"

#include "platform/base/chargement.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QLoggingCategory>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <optional>
#include <thread>

Q_LOGGING_CATEGORY(lcSane, ALBUM_CATEGORY ".sane")

namespace album::numeriseur::sane {

namespace {

// libsane opened by the first session rather than at every program's start (with libusb and
// the backends' own libraries), filled once per process.
struct Sane {
    decltype(&::sane_init) init;
    decltype(&::sane_exit) exit;
    decltype(&::sane_get_devices) get_devices;
    decltype(&::sane_open) open;
    decltype(&::sane_close) close;
    decltype(&::sane_get_option_descriptor) get_option_descriptor;
    decltype(&::sane_control_option) control_option;
    decltype(&::sane_start) start;
    decltype(&::sane_get_parameters) get_parameters;
    decltype(&::sane_read) read;
    decltype(&::sane_cancel) cancel;
    decltype(&::sane_strstatus) strstatus;
};

struct ChargementSane {
    std::optional<Sane> table;
};

ChargementSane charger(const char *soname) {
    chargement::Bibliotheque b(soname);
    Sane t{};
    const bool ok =
        b.resoudre(t.init, "sane_init") && b.resoudre(t.exit, "sane_exit") &&
        b.resoudre(t.get_devices, "sane_get_devices") && b.resoudre(t.open, "sane_open") &&
        b.resoudre(t.close, "sane_close") &&
        b.resoudre(t.get_option_descriptor, "sane_get_option_descriptor") &&
        b.resoudre(t.control_option, "sane_control_option") && b.resoudre(t.start, "sane_start") &&
        b.resoudre(t.get_parameters, "sane_get_parameters") && b.resoudre(t.read, "sane_read") &&
        b.resoudre(t.cancel, "sane_cancel") && b.resoudre(t.strstatus, "sane_strstatus");
    if (!ok)
        qCWarning(lcSane) << "SANE:" << b.erreur();
    return ok ? ChargementSane{t} : ChargementSane{std::nullopt};
}

std::atomic<bool> absenceSimulee = false;

// The library's table, or the absence the tests ask for: a soname no machine has, opened by the
// same loader.
const ChargementSane &chargementSane() {
    static const ChargementSane reelle = charger("libsane.so.1");
    if (!absenceSimulee)
        return reelle;
    static const ChargementSane absente = charger("libalbumkit-absente.so.0");
    return absente;
}

// The table, set by the first session that found it; every call below comes after one (a
// device is opened within a session), and a session keeps working whatever the tests then
// simulate.
std::atomic<const Sane *> tableSane = nullptr;

const Sane &sn() {
    return *tableSane.load();
}

SANE_Handle poignee(void *p) {
    return static_cast<SANE_Handle>(p);
}

QString texte(SANE_String_Const s) {
    return s ? QString::fromUtf8(s) : QString();
}

// The option named `nom` (index and descriptor), or index 0 when the device has none that is
// active.
int option(SANE_Handle h, const char *nom, const SANE_Option_Descriptor **d) {
    SANE_Int n = 0;
    if (sn().control_option(h, 0, SANE_ACTION_GET_VALUE, &n, nullptr) != SANE_STATUS_GOOD)
        return 0;
    for (SANE_Int i = 1; i < n; ++i) {
        const SANE_Option_Descriptor *o = sn().get_option_descriptor(h, i);
        if (o && o->name && qstrcmp(o->name, nom) == 0 && SANE_OPTION_IS_ACTIVE(o->cap)) {
            *d = o;
            return i;
        }
    }
    return 0;
}

double nombre(const SANE_Option_Descriptor *d, SANE_Word w) {
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : double(w);
}

SANE_Word mot(const SANE_Option_Descriptor *d, double v) {
    return d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : SANE_Word(std::lround(v));
}

bool numerique(const SANE_Option_Descriptor *d) {
    return (d->type == SANE_TYPE_FIXED || d->type == SANE_TYPE_INT) && d->size == sizeof(SANE_Word);
}

// Sets a one-word numeric option; an option the user cannot set is left as it is.
int fixer(SANE_Handle h, const char *nom, double valeur) {
    const SANE_Option_Descriptor *d = nullptr;
    const int i = option(h, nom, &d);
    if (!i || !numerique(d) || !SANE_OPTION_IS_SETTABLE(d->cap))
        return SANE_STATUS_GOOD;
    SANE_Word w = mot(d, valeur);
    return sn().control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr);
}

// The whole bed: each edge at the end of its range.
int toutLePlateau(SANE_Handle h) {
    const char *noms[] = {SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_TL_Y, SANE_NAME_SCAN_BR_X,
                          SANE_NAME_SCAN_BR_Y};
    for (int k = 0; k < 4; ++k) {
        const SANE_Option_Descriptor *d = nullptr;
        if (!option(h, noms[k], &d) || d->constraint_type != SANE_CONSTRAINT_RANGE || !numerique(d))
            continue;
        const SANE_Range *r = d->constraint.range;
        const int s = fixer(h, noms[k], nombre(d, k < 2 ? r->min : r->max));
        if (s != SANE_STATUS_GOOD)
            return s;
    }
    return SANE_STATUS_GOOD;
}

// The program ignores SIGPIPE (a write to a dead network scanner's socket must answer an
// error), but SANE's reader threads (sanei_thread, used by the `test` backend and many USB
// backends) put the default action back when they end, which would let the next write to a
// socket end the process. Set again before each call that may write to a device.
void ignorerSigpipe() {
    std::signal(SIGPIPE, SIG_IGN);
}

ParametresTrame parametres(const SANE_Parameters &p) {
    ParametresTrame r;
    r.format = static_cast<FormatTrame>(p.format);
    r.derniere = p.last_frame;
    r.octetsParLigne = p.bytes_per_line;
    r.pixelsParLigne = p.pixels_per_line;
    r.lignes = p.lines;
    r.profondeur = p.depth;
    return r;
}

} // namespace

Session::Session() {
    const ChargementSane &c = chargementSane();
    if (!c.table) {
        statut_ = int(Statut::BibliothequeAbsente);
        return;
    }
    tableSane = &*c.table;
    SANE_Int version = 0;
    statut_ = sn().init(&version, nullptr);
    if (statut_ != SANE_STATUS_GOOD)
        qCWarning(lcSane) << "sane_init:" << sn().strstatus(SANE_Status(statut_));
}

Session::~Session() {
    ignorerSigpipe();
    if (statut_ == SANE_STATUS_GOOD)
        sn().exit();
    ignorerSigpipe();
}

std::vector<Peripherique> Session::peripheriques(int &statut) const {
    std::vector<Peripherique> r;
    statut = statut_;
    if (statut_ != SANE_STATUS_GOOD)
        return r;
    const SANE_Device **liste = nullptr;
    statut = sn().get_devices(&liste, SANE_FALSE);
    for (int i = 0; statut == SANE_STATUS_GOOD && liste && liste[i]; ++i)
        r.push_back({texte(liste[i]->name), texte(liste[i]->vendor), texte(liste[i]->model),
                     texte(liste[i]->type)});
    return r;
}

std::unique_ptr<Appareil> Appareil::ouvrir(const QString &nom, int &statut) {
    SANE_Handle h = nullptr;
    statut = sn().open(nom.toUtf8().constData(), &h);
    if (statut != SANE_STATUS_GOOD || !h) {
        qCWarning(lcSane) << "sane_open" << nom << sn().strstatus(SANE_Status(statut));
        if (statut == SANE_STATUS_GOOD)
            statut = SANE_STATUS_INVAL;
        return nullptr;
    }
    return std::unique_ptr<Appareil>(new Appareil(h));
}

Appareil::~Appareil() {
    const std::lock_guard<std::mutex> garde(verrou_);
    ignorerSigpipe();
    if (enCours_)
        sn().cancel(poignee(poignee_));
    sn().close(poignee(poignee_));
}

Capacites Appareil::capacites() const {
    SANE_Handle h = poignee(poignee_);
    Capacites c;
    const SANE_Option_Descriptor *d = nullptr;
    if (int i = option(h, SANE_NAME_SCAN_MODE, &d);
        i && d->type == SANE_TYPE_STRING && d->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (int k = 0; d->constraint.string_list[k]; ++k)
            c.modes << texte(d->constraint.string_list[k]);
        QByteArray valeur(d->size + 1, '\0');
        if (sn().control_option(h, i, SANE_ACTION_GET_VALUE, valeur.data(), nullptr) ==
            SANE_STATUS_GOOD)
            c.mode = QString::fromUtf8(valeur.constData());
    }
    if (int i = option(h, SANE_NAME_SCAN_RESOLUTION, &d); i && numerique(d)) {
        if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
            const SANE_Word *l = d->constraint.word_list;
            for (int k = 1; k <= l[0]; ++k)
                c.resolutions.push_back(int(std::lround(nombre(d, l[k]))));
        } else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            const SANE_Range *r = d->constraint.range;
            c.resolutions =
                resolutionsDePlage(nombre(d, r->min), nombre(d, r->max), nombre(d, r->quant));
        }
        SANE_Word w = 0;
        if (sn().control_option(h, i, SANE_ACTION_GET_VALUE, &w, nullptr) == SANE_STATUS_GOOD)
            c.resolution = int(std::lround(nombre(d, w)));
    }
    return c;
}

int Appareil::regler(const Reglage &r) {
    SANE_Handle h = poignee(poignee_);
    const SANE_Option_Descriptor *d = nullptr;
    if (int i = option(h, SANE_NAME_SCAN_MODE, &d);
        i && !r.mode.isEmpty() && SANE_OPTION_IS_SETTABLE(d->cap)) {
        QByteArray valeur = r.mode.toUtf8();
        valeur.resize(std::max<qsizetype>(d->size, valeur.size() + 1), '\0');
        const int s = sn().control_option(h, i, SANE_ACTION_SET_VALUE, valeur.data(), nullptr);
        if (s != SANE_STATUS_GOOD)
            return s;
    }
    if (r.resolution > 0)
        if (const int s = fixer(h, SANE_NAME_SCAN_RESOLUTION, r.resolution); s != SANE_STATUS_GOOD)
            return s;
    return toutLePlateau(h);
}

int Appareil::numeriser(const std::function<void(qint64, qint64)> &progression,
                        std::vector<Trame> &trames, std::chrono::milliseconds delai) {
    SANE_Handle h = poignee(poignee_);
    trames.clear();
    enCours_ = true;
    ignorerSigpipe();
    Silence silence(delai, Silence::Horloge::now());
    qint64 lus = 0, attendus = 0;
    int s = SANE_STATUS_GOOD;
    for (;;) {
        if (annule_) {
            s = SANE_STATUS_CANCELLED;
            break;
        }
        if ((s = sn().start(h)) != SANE_STATUS_GOOD)
            break;
        SANE_Parameters p;
        if ((s = sn().get_parameters(h, &p)) != SANE_STATUS_GOOD)
            break;
        Trame t;
        t.parametres = parametres(p);
        if (trames.empty() && p.lines > 0) {
            const bool troisPasses = p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN ||
                                     p.format == SANE_FRAME_BLUE;
            attendus = qint64(p.bytes_per_line) * p.lines * (troisPasses ? 3 : 1);
        }
        s = lireTrame(t, lus, attendus, progression, silence);
        lus += t.octets.size();
        trames.push_back(std::move(t));
        if (s != SANE_STATUS_EOF)
            break;
        s = SANE_STATUS_GOOD;
        if (p.last_frame)
            break;
    }
    if (annule_)
        s = SANE_STATUS_CANCELLED;
    // Backends reading through a thread of their own (sanei_thread over pthreads, the test
    // backend among them) cancel that thread asynchronously in sane_cancel; a reader caught
    // on its way out (after its last byte, or after the failure it reported) can die holding
    // the loader's lock, and the next sane_exit (dlclose) then waits for ever. Leaving it a
    // moment to end avoids that; a cancel asked by the user stays immediate.
    if (!annule_)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::lock_guard<std::mutex> garde(verrou_);
    ignorerSigpipe();
    sn().cancel(h); // ends the scan, whether it succeeded or not
    ignorerSigpipe();
    enCours_ = false;
    return s;
}

int Appareil::lireTrame(Trame &t, qint64 deja, qint64 attendus,
                        const std::function<void(qint64, qint64)> &progression, Silence &silence) {
    SANE_Handle h = poignee(poignee_);
    if (t.parametres.lignes > 0)
        t.octets.reserve(qint64(t.parametres.octetsParLigne) * t.parametres.lignes);
    QByteArray tampon(64 * 1024, '\0');
    for (;;) {
        SANE_Int n = 0;
        const SANE_Status s =
            sn().read(h, reinterpret_cast<SANE_Byte *>(tampon.data()), SANE_Int(tampon.size()), &n);
        if (s != SANE_STATUS_GOOD)
            return s;
        t.octets.append(tampon.constData(), n);
        if (progression)
            progression(deja + t.octets.size(), attendus);
        if (annule_)
            return SANE_STATUS_CANCELLED;
        const auto attente = silence.apresLecture(n, Silence::Horloge::now());
        if (!attente) {
            qCWarning(lcSane) << "sane_read: plus aucune donnée, numérisation abandonnée";
            return SANE_STATUS_IO_ERROR;
        }
        if (attente->count() > 0)
            std::this_thread::sleep_for(*attente);
    }
}

void Appareil::annuler() {
    annule_ = true;
    const std::lock_guard<std::mutex> garde(verrou_);
    ignorerSigpipe();
    if (enCours_)
        sn().cancel(poignee(poignee_));
}

} // namespace album::numeriseur::sane

namespace album::numeriseur::sane {

void simulerAbsence(bool absente) {
    absenceSimulee = absente;
}

} // namespace album::numeriseur::sane
