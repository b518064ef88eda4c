// The burners of this machine through libburn: optical drives and `stdio:` pseudo-drives.
// Success is never taken on libburn's word alone: the bytes handed over are counted, the
// source files must not have changed meanwhile, and the session is read back through the
// drive and hashed, to match the MD5 libisofs recorded at its end, before the burn is said to
// have gone well. libburn is called through its table (graveur_burn.h), opened on first use:
// a burner holds it from the moment it is grabbed.
#include "platform/fichiers/lecteurs.h"
#include "platform/graveur/graveur.h"
#include "platform/graveur/graveur_burn.h"
#include "platform/graveur/graveur_interne.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace burn;

namespace album::graveur {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

using interne::Burn;

// libburn, opened and set up on first use; nullptr when it cannot be opened (not installed:
// the reason is in the log), and then there is no burner.
const Burn *ouvrirBurn() {
    const Burn *f = interne::libburn();
    if (!f)
        return nullptr;
    static std::once_flag fait;
    std::call_once(fait, [f] {
        if (!f->burn_initialize())
            qCWarning(lc) << "libburn ne démarre pas";
        // libburn's messages are queued and passed to the log (viderMessages), never printed
        // on the terminal.
        f->burn_msgs_set_severities(const_cast<char *>("SORRY"), const_cast<char *>("NEVER"),
                                    const_cast<char *>("graveur: "));
    });
    return f;
}

// Passes libburn's queued messages (the reasons of a refusal or a failure) to the log.
void viderMessages(const Burn &f) {
    int code = 0, priorite = 0;
    char texte[BURN_MSGS_MESSAGE_LEN] = {};
    char gravite[80] = {};
    while (f.burn_msgs_obtain(const_cast<char *>("ALL"), &code, texte, &priorite, gravite) > 0)
        qCWarning(lc) << "libburn" << gravite << texte;
}

// Bytes handed to libburn, counted as they pass: a short write is a failed one.
struct Empreinte {
    const Burn *f = nullptr;
    burn_source *interne = nullptr;
    std::atomic<qint64> octets{0};
};

int lireEmpreinte(burn_source *s, unsigned char *tampon, int taille) {
    auto *e = static_cast<Empreinte *>(s->data);
    burn_source *i = e->interne;
    const int n = i->read ? i->read(i, tampon, taille) : i->read_xt(i, tampon, taille);
    if (n > 0)
        e->octets += n;
    return n;
}

off_t tailleEmpreinte(burn_source *s) {
    auto *e = static_cast<Empreinte *>(s->data);
    return e->interne->get_size(e->interne);
}

int fixerTailleEmpreinte(burn_source *s, off_t taille) {
    auto *e = static_cast<Empreinte *>(s->data);
    return e->interne->set_size(e->interne, taille);
}

void libererEmpreinte(burn_source *s) {
    auto *e = static_cast<Empreinte *>(s->data);
    e->f->burn_source_free(e->interne);
    delete e;
}

// Where a file was when the burn started: a change means the disc may hold a mix.
struct Tampon {
    QString chemin;
    qint64 taille;
    QDateTime modifie;
};

void relever(const NoeudImage &n, std::vector<Tampon> &r) {
    for (const auto &e : n.enfants) {
        if (e->dossier) {
            relever(*e, r);
        } else {
            const QFileInfo f(e->source);
            r.push_back({e->source, f.size(), f.lastModified()});
        }
    }
}

bool inchanges(const std::vector<Tampon> &t) {
    for (const auto &f : t) {
        const QFileInfo i(f.chemin);
        // A file gone before the burn stopped it at the layout; one that went since, or
        // changed, makes the disc untrustworthy.
        if (!f.modifie.isValid())
            continue;
        if (!i.exists() || i.size() != f.taille || i.lastModified() != f.modifie) {
            qCWarning(lc) << "fichier modifié pendant la gravure:" << f.chemin;
            return false;
        }
    }
    return true;
}

// The drive-map letter whose folder is where the device is mounted; null when none.
QChar lettreMontage(const QString &device) {
    QFile montages(QStringLiteral("/proc/self/mounts"));
    if (!montages.open(QIODevice::ReadOnly))
        return {};
    const QString reel = QFileInfo(device).canonicalFilePath();
    for (const QByteArray &ligne : montages.readAll().split('\n')) {
        const QList<QByteArray> c = ligne.split(' ');
        if (c.size() < 2 || QFileInfo(QString::fromLocal8Bit(c[0])).canonicalFilePath() != reel)
            continue;
        const QString point = QString::fromLocal8Bit(c[1]).replace(QLatin1String("\\040"), " ");
        for (QChar l : lecteurs::lettres())
            if (QFileInfo(lecteurs::racine(l)).canonicalFilePath() == point)
                return l;
    }
    return {};
}

// Bytes wiped at the start of overwritable media to erase them: the system area and the
// volume descriptors, so that no file system is found there any more.
constexpr int octetsEffaces = 64 * 1024;

class LecteurLibburn final : public Lecteur {
public:
    LecteurLibburn(QString adresse, QString nom)
        : adresse_(std::move(adresse)), nom_(std::move(nom)) {}
    ~LecteurLibburn() override {
        interrompre();
        fermer(false);
    }

    QString nom() const override { return nom_; }
    bool ouvrir() override;
    void fermer(bool ejecter) override;
    bool pret() override;
    int type() override;
    int vitesseMax() override;
    void demanderVitesse(int lecture, int ecriture) override;
    int vitesse() override;
    bool effacable() override;
    qint64 blocsLibres() override;
    bool ejecter() override;
    RacineDisque racine() override;
    qint64 graver(const CommandeGravure &commande) override;
    bool effacer(bool rapide) override;
    Avancement avancement() override;
    Avancement avancer() override;
    void interrompre() override;

private:
    enum class Phase { Repos, Ecriture, Verification, Effacement, Ecrasement };

    bool pseudo() const { return adresse_.startsWith(QLatin1String("stdio:")); }
    int profil() const;
    bool lireBloc(quint32 bloc, char *tampon) const;
    void libererEcriture();
    Avancement finir(bool echec);
    Avancement finirEcriture();
    void relire();
    void ecraser();

    QString adresse_;
    QString nom_;
    const Burn *f_ = nullptr; // libburn, from the first ouvrir on
    burn_drive_info *infos_ = nullptr;
    burn_drive *d_ = nullptr;
    int vitesse_ = 0; // KB/s last asked

    Phase phase_ = Phase::Repos;
    Avancement fin_;
    burn_disc *disque_ = nullptr;
    burn_source *source_ = nullptr;
    burn_source *fifo_ = nullptr;    // between source_ and libburn's writing
    Empreinte *empreinte_ = nullptr; // owned by source_
    std::vector<Tampon> tampons_;
    qint64 blocs_ = 0;
    std::atomic<qint64> ecrits_{0};
    std::atomic<qint64> verifies_{0};
    std::thread fil_; // the read-back, or the wiping of overwritable media
    std::atomic<bool> filFini_{false};
    bool filBon_ = false;
};

bool LecteurLibburn::ouvrir() {
    if (d_)
        return true;
    if (!f_)
        f_ = ouvrirBurn();
    if (!f_) {
        qCWarning(lc) << "graveur" << adresse_ << "inaccessible sans libburn";
        return false;
    }
    const QByteArray adr = adresse_.toLocal8Bit();
    if (f_->burn_drive_scan_and_grab(&infos_, const_cast<char *>(adr.constData()), 1) <= 0) {
        qCWarning(lc) << "graveur" << adresse_ << "inaccessible";
        viderMessages(*f_);
        infos_ = nullptr;
        return false;
    }
    d_ = infos_[0].drive;
    vitesse_ = 0;
    return true;
}

void LecteurLibburn::fermer(bool ejecter) {
    if (d_)
        f_->burn_drive_release(d_, ejecter && !pseudo() ? 1 : 0);
    if (infos_)
        f_->burn_drive_info_free(infos_);
    d_ = nullptr;
    infos_ = nullptr;
}

int LecteurLibburn::profil() const {
    int p = 0;
    char nom[80];
    if (d_ && f_->burn_disc_get_profile(d_, &p, nom) <= 0)
        p = 0;
    return p;
}

bool LecteurLibburn::pret() {
    if (!d_)
        return false;
    const burn_disc_status s = f_->burn_disc_get_status(d_);
    return s != BURN_DISC_EMPTY && s != BURN_DISC_UNREADY && s != BURN_DISC_UNGRABBED;
}

int LecteurLibburn::type() {
    if (!d_ || f_->burn_disc_get_status(d_) == BURN_DISC_EMPTY)
        return 0;
    return typeDisque(profil());
}

int LecteurLibburn::vitesseMax() {
    if (!d_)
        return 0;
    if (pseudo())
        return vitessesPseudo().back();
    return f_->burn_drive_get_write_speed(d_);
}

void LecteurLibburn::demanderVitesse(int lecture, int ecriture) {
    vitesse_ = ecriture;
    if (d_ && !pseudo())
        f_->burn_drive_set_speed(d_, lecture, ecriture);
}

int LecteurLibburn::vitesse() {
    if (!d_)
        return 0;
    if (pseudo())
        return vitesseRetenue(vitessesPseudo(), vitesse_);
    std::vector<int> liste;
    burn_speed_descriptor *l = nullptr;
    if (f_->burn_drive_get_speedlist(d_, &l) > 0) {
        const int p = profil();
        for (burn_speed_descriptor *s = l; s; s = s->next)
            if (s->write_speed > 0 && (s->profile_loaded <= 0 || s->profile_loaded == p))
                liste.push_back(s->write_speed);
        f_->burn_drive_free_speedlist(&l);
    }
    return vitesseRetenue(liste, vitesse_);
}

bool LecteurLibburn::effacable() {
    if (!d_)
        return false;
    return f_->burn_disc_erasable(d_) || profilReinscriptible(profil());
}

qint64 LecteurLibburn::blocsLibres() {
    if (!d_)
        return 0;
    return qint64(f_->burn_disc_available_space(d_, nullptr)) / octetsBloc;
}

bool LecteurLibburn::ejecter() {
    if (!d_)
        return false;
    fermer(true);
    return true;
}

bool LecteurLibburn::lireBloc(quint32 bloc, char *tampon) const {
    off_t lus = 0;
    // Flag 2: a block that cannot be read is an answer here, not an error to report.
    return f_->burn_read_data(d_, off_t(bloc) * octetsBloc, tampon, octetsBloc, &lus, 2) > 0 &&
           lus == octetsBloc;
}

RacineDisque LecteurLibburn::racine() {
    if (!d_ || phase_ != Phase::Repos)
        return {};
    const int statut = f_->burn_disc_get_status(d_);
    const bool reinscriptible = profilReinscriptible(profil());
    // Overwritable media look blank to libburn whatever they hold: their first blocks tell.
    ContenuDebut debut = ContenuDebut::Vide;
    if (reinscriptible) {
        QByteArray octets;
        QByteArray bloc(int(octetsBloc), '\0');
        for (quint32 b = 0; b < octetsEffaces / octetsBloc && lireBloc(b, bloc.data()); ++b)
            octets += bloc;
        debut = contenuDebut(octets);
    }
    std::optional<std::vector<RacineDisque::Entree>> entrees;
    const bool ecrit = reinscriptible
                           ? debut == ContenuDebut::Iso9660
                           : statut == BURN_DISC_APPENDABLE || statut == BURN_DISC_FULL ||
                                 statut == BURN_DISC_UNSUITABLE;
    if (ecrit) {
        // The last session's file system holds the whole disc's tree.
        int session = 0;
        if (reinscriptible || f_->burn_disc_get_msc1(d_, &session) <= 0)
            session = 0;
        entrees = interne::lireRacine([this](quint32 b, char *t) { return lireBloc(b, t); },
                                      quint32(session));
    }
    RacineDisque r;
    r.etat = etatRacine(statut, reinscriptible, debut, entrees.has_value());
    if (r.etat == RacineDisque::Etat::Lue)
        r.entrees = std::move(*entrees);
    return r;
}

void LecteurLibburn::libererEcriture() {
    if (disque_)
        f_->burn_disc_free(disque_);
    disque_ = nullptr;
    if (fifo_)
        f_->burn_source_free(fifo_);
    fifo_ = nullptr;
    if (source_)
        f_->burn_source_free(source_);
    source_ = nullptr;
    empreinte_ = nullptr;
}

qint64 LecteurLibburn::graver(const CommandeGravure &c) {
    if (!pret() || phase_ != Phase::Repos)
        return -1;
    try {
        tampons_.clear();
        relever(*c.racine, tampons_);
        QStringList omis;
        auto *image =
            static_cast<burn_source *>(interne::sourceImage(*c.racine, c.volume, c.joliet, omis));
        blocs_ = blocsImage(qint64(image->get_size(image)));
        // A file gone since the preparation would be missing from a disc said to be good:
        // nothing is burned, the burn fails.
        if (!omis.isEmpty()) {
            f_->burn_source_free(image);
            throw Erreur(TypeErreur::FichierIntrouvable,
                         QStringLiteral("fichiers disparus depuis la préparation: ") +
                             omis.join(QStringLiteral(", ")));
        }
        auto *e = new Empreinte;
        e->f = f_;
        e->interne = image;
        empreinte_ = e;
        source_ = static_cast<burn_source *>(std::calloc(1, sizeof(burn_source)));
        source_->refcount = 1;
        source_->read = lireEmpreinte;
        source_->get_size = tailleEmpreinte;
        source_->set_size = fixerTailleEmpreinte;
        source_->free_data = libererEmpreinte;
        source_->data = e;
    } catch (const Erreur &e) {
        qCWarning(lc) << "image non préparée:" << e.description() << e.detail();
        libererEcriture();
        return -1;
    }

    disque_ = f_->burn_disc_create();
    burn_session *session = f_->burn_session_create();
    f_->burn_disc_add_session(disque_, session, BURN_POS_END);
    burn_track *piste = f_->burn_track_create();
    f_->burn_track_define_data(piste, 0, 0, 1, BURN_MODE1);
    // The image is produced and hashed on the fifo's thread while libburn writes what came
    // before: 4 MiB ahead, as xorriso does.
    fifo_ = f_->burn_fifo_source_new(source_, int(octetsBloc), 2048, 0);
    f_->burn_track_set_source(piste, fifo_);
    f_->burn_session_add_track(session, piste, BURN_POS_END);
    f_->burn_track_free(piste);
    f_->burn_session_free(session);

    burn_write_opts *options = f_->burn_write_opts_new(d_);
    f_->burn_write_opts_set_perform_opc(options, 0);
    f_->burn_write_opts_set_underrun_proof(options, c.burnProof ? 1 : 0);
    // A pseudo-drive's file is flushed once, at the end, before it is read back: on the
    // storage when the burn is said to be done, without slowing the writing down.
    f_->burn_write_opts_set_stdio_fsync(options, 1);
    // Overwritable media and files have no sessions to leave open.
    f_->burn_write_opts_set_multi(options, c.finaliser || profilReinscriptible(profil()) ? 0 : 1);
    char raisons[BURN_REASONS_LEN] = {};
    if (f_->burn_write_opts_auto_write_type(options, disque_, raisons, 0) == BURN_WRITE_NONE) {
        qCWarning(lc) << "gravure impossible:" << raisons;
        viderMessages(*f_);
        f_->burn_write_opts_free(options);
        libererEcriture();
        return -1;
    }
    const int v = c.vitesse > 0 ? c.vitesse : vitesse_;
    if (v > 0 && !pseudo())
        f_->burn_drive_set_speed(d_, 0, v);
    ecrits_ = 0;
    verifies_ = 0;
    fin_ = {};
    phase_ = Phase::Ecriture;
    f_->burn_disc_write(options, disque_);
    f_->burn_write_opts_free(options);
    return blocs_;
}

bool LecteurLibburn::effacer(bool rapide) {
    if (!pret() || phase_ != Phase::Repos)
        return false;
    fin_ = {};
    ecrits_ = 0;
    verifies_ = 0;
    if (profilReinscriptible(profil())) {
        // As xorriso's blanking of such media: their file system's first blocks are wiped.
        phase_ = Phase::Ecrasement;
        filFini_ = false;
        fil_ = std::thread([this] { ecraser(); });
        return true;
    }
    if (!f_->burn_disc_erasable(d_) || f_->burn_disc_get_status(d_) == BURN_DISC_BLANK)
        return false;
    phase_ = Phase::Effacement;
    f_->burn_disc_erase(d_, rapide ? 1 : 0);
    return true;
}

void LecteurLibburn::ecraser() {
    QByteArray zeros(octetsEffaces, '\0');
    filBon_ = f_->burn_random_access_write(d_, 0, zeros.data(), zeros.size(), 1) == 1;
    filFini_ = true;
}

Avancement LecteurLibburn::avancement() {
    switch (phase_) {
    case Phase::Repos:
        return fin_;
    case Phase::Ecriture: {
        burn_progress p{};
        const burn_drive_status s = f_->burn_drive_get_status(d_, &p);
        Avancement a{etatGraveur(s, false), ecrits_, 0, false, false};
        if (s != BURN_DRIVE_IDLE)
            a.ecrits = std::max<qint64>(a.ecrits, p.sector);
        return a;
    }
    case Phase::Verification:
        return {9, ecrits_, verifies_, false, false};
    case Phase::Effacement:
    case Phase::Ecrasement:
        return {2, 0, 0, false, false};
    }
    return fin_;
}

Avancement LecteurLibburn::finir(bool echec) {
    viderMessages(*f_);
    phase_ = Phase::Repos;
    fin_ = {0, ecrits_, verifies_, true, echec};
    return fin_;
}

Avancement LecteurLibburn::avancer() {
    switch (phase_) {
    case Phase::Repos:
        return fin_;
    case Phase::Ecriture: {
        burn_progress p{};
        const burn_drive_status s = f_->burn_drive_get_status(d_, &p);
        if (s == BURN_DRIVE_SPAWNING || s != BURN_DRIVE_IDLE)
            return avancement();
        return finirEcriture();
    }
    case Phase::Verification:
    case Phase::Ecrasement:
        if (!filFini_)
            return avancement();
        fil_.join();
        return finir(!filBon_);
    case Phase::Effacement:
        if (f_->burn_drive_get_status(d_, nullptr) != BURN_DRIVE_IDLE)
            return avancement();
        return finir(!f_->burn_drive_wrote_well(d_));
    }
    return fin_;
}

Avancement LecteurLibburn::finirEcriture() {
    const bool bien = f_->burn_drive_wrote_well(d_);
    const qint64 octets = empreinte_->octets;
    const bool complet = octets == blocs_ * octetsBloc;
    const bool stables = inchanges(tampons_);
    ecrits_ = octets / octetsBloc;
    libererEcriture();
    if (!bien || !complet || !stables) {
        qCWarning(lc) << "gravure manquée: libburn" << bien << "octets" << octets << "sur"
                      << blocs_ * octetsBloc << "sources stables" << stables;
        return finir(true);
    }
    phase_ = Phase::Verification;
    filFini_ = false;
    fil_ = std::thread([this] { relire(); });
    return avancement();
}

// Reads the session back and hashes it (on its own thread): the blocks before the last must
// match the MD5 libisofs recorded in the last, the session's tag. A drive that cannot read at
// all (a write-only pseudo-drive) leaves the write's result standing.
void LecteurLibburn::relire() {
    constexpr qint64 parLecture = 32;
    // Role 5: a file libburn may write but not read.
    if (f_->burn_drive_get_drive_role(d_) == 5) {
        qCInfo(lc) << "relecture impossible: le résultat de l'écriture reste";
        verifies_ = blocs_;
        filBon_ = true;
        filFini_ = true;
        return;
    }
    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray tampon(int(parLecture * octetsBloc), '\0');
    QByteArray attendu;
    bool bon = blocs_ > 0;
    for (qint64 b = 0; b < blocs_; b += parLecture) {
        const qint64 n = std::min(parLecture, blocs_ - b);
        off_t lus = 0;
        const int r = f_->burn_read_data(d_, off_t(b * octetsBloc), tampon.data(),
                                         off_t(n * octetsBloc), &lus, 2);
        if (r <= 0 || lus != n * octetsBloc) {
            bon = false;
            break;
        }
        if (Graveur::crochetRelecture)
            for (qint64 i = 0; i < n; ++i)
                Graveur::crochetRelecture(b + i, tampon.data() + i * octetsBloc);
        // The tag is the image's last block; it is not part of what it checks.
        const bool dernier = b + n == blocs_;
        md5.addData(
            QByteArrayView(tampon.constData(), qsizetype((dernier ? n - 1 : n) * octetsBloc)));
        if (dernier)
            attendu = interne::md5Session(tampon.constData() + (n - 1) * octetsBloc, blocs_ - 1);
        verifies_ = b + n;
    }
    filBon_ = bon && !attendu.isEmpty() && md5.result() == attendu;
    if (!filBon_)
        qCWarning(lc) << "la relecture du disque diffère de ce qui a été écrit";
    filFini_ = true;
}

void LecteurLibburn::interrompre() {
    if (d_ && (phase_ == Phase::Ecriture || phase_ == Phase::Effacement)) {
        if (phase_ == Phase::Ecriture)
            f_->burn_drive_cancel(d_);
        while (f_->burn_drive_get_status(d_, nullptr) != BURN_DRIVE_IDLE)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (fil_.joinable())
        fil_.join();
    libererEcriture();
    phase_ = Phase::Repos;
}

} // namespace

std::shared_ptr<Lecteur> lecteurLibburn(const QString &adresse, const QString &nom) {
    return std::make_shared<LecteurLibburn>(adresse, nom);
}

Lecteurs lecteursSysteme() {
    const Burn *f = ouvrirBurn();
    Lecteurs r;
    if (!f) {
        qCWarning(lc) << "aucun graveur:" << interne::absenceBurn();
        return r;
    }
    burn_drive_info *trouves = nullptr;
    unsigned int n = 0;
    // The scan runs on a worker of libburn's, asked until it answers.
    int code;
    while ((code = f->burn_drive_scan(&trouves, &n)) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (code > 0) {
        for (unsigned int i = 0; i < n; ++i) {
            char adr[BURN_DRIVE_ADR_LEN] = {};
            if (f->burn_drive_get_adr(&trouves[i], adr) <= 0)
                continue;
            const QString a = QString::fromLocal8Bit(adr);
            r.push_back(lecteurLibburn(a, nomGraveur(a, lettreMontage(a),
                                                     QString::fromLatin1(trouves[i].vendor),
                                                     QString::fromLatin1(trouves[i].product),
                                                     QString::fromLatin1(trouves[i].revision))));
        }
        f->burn_drive_info_free(trouves);
    }
    for (const QString &a : adressesPseudo(qEnvironmentVariable("ALBUMKIT_GRAVEURS")))
        r.push_back(
            lecteurLibburn(a, nomGraveur(a, QChar(), QStringLiteral("YOYODYNE"),
                                         QStringLiteral("WARP DRIVE"), QStringLiteral("FX01"))));
    return r;
}

} // namespace album::graveur
