// Decoders of sound files: libsndfile for WAV (and whatever else it reads), libmpg123 for MP3.
// They are the only users of the two libraries, opened by the first file read or written
// (son_bibliotheques.cpp); each decoder keeps the table it was made with.

#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/temporaires.h"
#include "platform/son/son.h"
#include "platform/son/son_bibliotheques.h"
#include "platform/son/son_moteur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace album::son::interne {

namespace {

class SourceSndfile final : public Source {
public:
    SourceSndfile(const Sndfile &sf, SNDFILE *f, const SF_INFO &info)
        : sf_(sf), f_(f), info_(info) {}
    ~SourceSndfile() override { sf_.close(f_); }
    int canaux() const override { return info_.channels; }
    int frequence() const override { return info_.samplerate; }
    qint64 lire(float *tampon, qint64 trames) override {
        const sf_count_t n = sf_.readf_float(f_, tampon, trames);
        return n > 0 ? n : 0;
    }
    qint64 longueur() const override { return info_.frames; }
    bool rembobiner() override { return sf_.seek(f_, 0, SEEK_SET) == 0; }

private:
    const Sndfile &sf_;
    SNDFILE *f_;
    SF_INFO info_;
};

// libmpg123 decodes to 16-bit samples (every build supports them), turned into floats here.
class SourceMp3 final : public Source {
public:
    // `fd`: the file's descriptor, which mpg123 reads and never closes.
    SourceMp3(const Mpg123 &m, mpg123_handle *h, int fd, long frequence, int canaux)
        : m_(m), h_(h), fd_(fd), frequence_(static_cast<int>(frequence)), canaux_(canaux) {}
    ~SourceMp3() override {
        m_.close(h_);
        m_.supprime(h_);
        ::close(fd_);
    }
    int canaux() const override { return canaux_; }
    int frequence() const override { return frequence_; }
    qint64 lire(float *tampon, qint64 trames) override {
        const std::size_t voulus = static_cast<std::size_t>(trames) * canaux_;
        if (tampon16_.size() < voulus)
            tampon16_.resize(voulus);
        std::size_t total = 0; // samples
        while (total < voulus) {
            std::size_t faits = 0;
            const int r = m_.read(h_, reinterpret_cast<unsigned char *>(tampon16_.data() + total),
                                  (voulus - total) * sizeof(int16_t), &faits);
            total += faits / sizeof(int16_t);
            if (r == MPG123_NEW_FORMAT || (r == MPG123_OK && faits > 0))
                continue;
            if (r != MPG123_OK || faits == 0)
                break; // MPG123_DONE, or a damaged stream: what was decoded plays
        }
        for (std::size_t i = 0; i < total; ++i)
            tampon[i] = tampon16_[i] / 32768.0f;
        return static_cast<qint64>(total / canaux_);
    }
    qint64 longueur() const override {
        const off_t n = m_.length(h_);
        return n == MPG123_ERR ? -1 : static_cast<qint64>(n);
    }
    bool rembobiner() override { return m_.seek(h_, 0, SEEK_SET) >= 0; }

private:
    const Mpg123 &m_;
    mpg123_handle *h_;
    int fd_;
    int frequence_;
    int canaux_;
    std::vector<int16_t> tampon16_;
};

void initialiserMpg123(const Mpg123 &m) {
    static std::once_flag once;
    std::call_once(once, [&m] { m.init(); });
}

// The file opened by fichiers, which keeps the bytes of a name that is not UTF-8; -1 with the
// reason when it cannot be.
int ouvrir(const QString &hote, QString *erreur) {
    try {
        return fichiers::ouvrirDescripteur(hote);
    } catch (const Erreur &e) {
        if (erreur)
            *erreur = e.description();
        return -1;
    }
}

// The library's table, or nullptr with the reason it could not be opened in `erreur`.
const Sndfile *tableSndfile(QString *erreur) {
    QString absence;
    const Sndfile *sf = sndfile(&absence);
    if (!sf && erreur)
        *erreur = absence;
    return sf;
}

// libsndfile over the file's descriptor, which it closes (on failure too).
SNDFILE *ouvrirSndfile(const Sndfile &sf, const QString &hote, SF_INFO &info, QString *erreur) {
    const int fd = ouvrir(hote, erreur);
    if (fd < 0)
        return nullptr;
    SNDFILE *f = sf.open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!f && erreur)
        *erreur = QString::fromLocal8Bit(sf.strerror(nullptr));
    return f;
}

} // namespace

std::unique_ptr<Source> ouvrirFichierSon(const QString &hote, QString *erreur) {
    const Sndfile *sf = tableSndfile(erreur);
    if (!sf)
        return nullptr;
    SF_INFO info{};
    SNDFILE *f = ouvrirSndfile(*sf, hote, info, erreur);
    if (!f)
        return nullptr;
    if (info.channels < 1 || info.samplerate < 1) {
        sf->close(f);
        if (erreur)
            *erreur = QStringLiteral("format de son incorrect");
        return nullptr;
    }
    return std::make_unique<SourceSndfile>(*sf, f, info);
}

std::unique_ptr<Source> ouvrirMp3(const QString &hote, QString *erreur) {
    QString absence;
    const Mpg123 *m = mpg123(&absence);
    if (!m) {
        if (erreur)
            *erreur = absence;
        return nullptr;
    }
    initialiserMpg123(*m);
    int err = MPG123_OK;
    mpg123_handle *h = m->nouveau(nullptr, &err);
    if (!h) {
        if (erreur)
            *erreur = QString::fromLatin1(m->plain_strerror(err));
        return nullptr;
    }
    m->param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate the decoder gives, mono or stereo, 16-bit: the output format is fixed before
    // the first frame, so it never changes in the middle of a file.
    m->format_none(h);
    const long *frequences = nullptr;
    std::size_t nb = 0;
    m->rates(&frequences, &nb);
    for (std::size_t i = 0; i < nb; ++i)
        m->format(h, frequences[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long frequence = 0;
    int canaux = 0, codage = 0;
    const int fd = ouvrir(hote, erreur);
    if (fd < 0) {
        m->supprime(h);
        return nullptr;
    }
    if (m->open_fd(h, fd) != MPG123_OK ||
        m->getformat(h, &frequence, &canaux, &codage) != MPG123_OK || canaux < 1 || frequence < 1) {
        if (erreur)
            *erreur = QString::fromLatin1(m->strerror(h));
        m->close(h);
        m->supprime(h);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SourceMp3>(*m, h, fd, frequence, canaux);
}

bool ecrireWav(const QString &hote, const std::vector<int16_t> &echantillons, int frequence,
               QString *erreur) {
    const Sndfile *sf = tableSndfile(erreur);
    if (!sf)
        return false;
    const QFileInfo cible(hote);
    QTemporaryFile tmp(cible.absolutePath() + QLatin1Char('/') +
                       fichiers::modeleTemporaire(cible.fileName()));
    if (!tmp.open()) {
        if (erreur)
            *erreur = tmp.errorString();
        return false;
    }
    SF_INFO info{};
    info.samplerate = frequence;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // libsndfile writes through its own descriptor of the temporary file (not closed by it).
    SNDFILE *f = sf->open_fd(tmp.handle(), SFM_WRITE, &info, SF_FALSE);
    if (!f) {
        if (erreur)
            *erreur = QString::fromLocal8Bit(sf->strerror(nullptr));
        return false;
    }
    const sf_count_t n = static_cast<sf_count_t>(echantillons.size());
    const bool ecrit = sf->write_short(f, echantillons.data(), n) == n;
    sf->write_sync(f);
    const bool ferme = sf->close(f) == 0;
    if (!ecrit || !ferme || !tmp.flush()) {
        if (erreur)
            *erreur = QStringLiteral("écriture du fichier son impossible");
        return false;
    }
    // rename(2) replaces the target in one step: a reader sees the old file or the new one.
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(),
                    QFile::encodeName(hote).constData()) != 0) {
        if (erreur)
            *erreur = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    tmp.setAutoRemove(false);
    QFile::setPermissions(hote, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

} // namespace album::son::interne

namespace album::son {

InfoSon examiner(const QString &chemin) {
    InfoSon r;
    QString hote;
    try {
        hote = fichiers::hote(chemin);
    } catch (const Erreur &e) {
        r.erreur = e.description();
        return r;
    }
    const interne::Sndfile *sf = interne::tableSndfile(&r.erreur);
    if (!sf)
        return r;
    SF_INFO info{};
    SNDFILE *f = interne::ouvrirSndfile(*sf, hote, info, &r.erreur);
    if (!f)
        return r;
    r.lisible = true;
    r.riff = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
    r.pcm16 = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    r.canaux = info.channels;
    r.frequence = info.samplerate;
    r.trames = info.frames;
    sf->close(f);
    return r;
}

} // namespace album::son
