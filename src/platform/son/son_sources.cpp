// Decoders of sound files: libsndfile for WAV (and whatever else it reads), libmpg123 for MP3.
// They are the only users of the two libraries.

#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/temporaires.h"
#include "platform/son/son.h"
#include "platform/son/son_moteur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <mpg123.h>
#include <sndfile.h>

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
    SourceSndfile(SNDFILE *f, const SF_INFO &info) : f_(f), info_(info) {}
    ~SourceSndfile() override { sf_close(f_); }
    int canaux() const override { return info_.channels; }
    int frequence() const override { return info_.samplerate; }
    qint64 lire(float *tampon, qint64 trames) override {
        const sf_count_t n = sf_readf_float(f_, tampon, trames);
        return n > 0 ? n : 0;
    }
    qint64 longueur() const override { return info_.frames; }
    bool rembobiner() override { return sf_seek(f_, 0, SEEK_SET) == 0; }

private:
    SNDFILE *f_;
    SF_INFO info_;
};

// libmpg123 decodes to 16-bit samples (every build supports them), turned into floats here.
class SourceMp3 final : public Source {
public:
    // `fd`: the file's descriptor, which mpg123 reads and never closes.
    SourceMp3(mpg123_handle *h, int fd, long frequence, int canaux)
        : h_(h), fd_(fd), frequence_(static_cast<int>(frequence)), canaux_(canaux) {}
    ~SourceMp3() override {
        mpg123_close(h_);
        mpg123_delete(h_);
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
            const int r =
                mpg123_read(h_, reinterpret_cast<unsigned char *>(tampon16_.data() + total),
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
        const off_t n = mpg123_length(h_);
        return n == MPG123_ERR ? -1 : static_cast<qint64>(n);
    }
    bool rembobiner() override { return mpg123_seek(h_, 0, SEEK_SET) >= 0; }

private:
    mpg123_handle *h_;
    int fd_;
    int frequence_;
    int canaux_;
    std::vector<int16_t> tampon16_;
};

void initialiserMpg123() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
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

// libsndfile over the file's descriptor, which it closes (on failure too).
SNDFILE *ouvrirSndfile(const QString &hote, SF_INFO &info, QString *erreur) {
    const int fd = ouvrir(hote, erreur);
    if (fd < 0)
        return nullptr;
    SNDFILE *f = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!f && erreur)
        *erreur = QString::fromLocal8Bit(sf_strerror(nullptr));
    return f;
}

} // namespace

std::unique_ptr<Source> ouvrirFichierSon(const QString &hote, QString *erreur) {
    SF_INFO info{};
    SNDFILE *f = ouvrirSndfile(hote, info, erreur);
    if (!f)
        return nullptr;
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(f);
        if (erreur)
            *erreur = QStringLiteral("format de son incorrect");
        return nullptr;
    }
    return std::make_unique<SourceSndfile>(f, info);
}

std::unique_ptr<Source> ouvrirMp3(const QString &hote, QString *erreur) {
    initialiserMpg123();
    int err = MPG123_OK;
    mpg123_handle *h = mpg123_new(nullptr, &err);
    if (!h) {
        if (erreur)
            *erreur = QString::fromLatin1(mpg123_plain_strerror(err));
        return nullptr;
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Every rate the decoder gives, mono or stereo, 16-bit: the output format is fixed before
    // the first frame, so it never changes in the middle of a file.
    mpg123_format_none(h);
    const long *frequences = nullptr;
    std::size_t nb = 0;
    mpg123_rates(&frequences, &nb);
    for (std::size_t i = 0; i < nb; ++i)
        mpg123_format(h, frequences[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long frequence = 0;
    int canaux = 0, codage = 0;
    const int fd = ouvrir(hote, erreur);
    if (fd < 0) {
        mpg123_delete(h);
        return nullptr;
    }
    if (mpg123_open_fd(h, fd) != MPG123_OK ||
        mpg123_getformat(h, &frequence, &canaux, &codage) != MPG123_OK || canaux < 1 ||
        frequence < 1) {
        if (erreur)
            *erreur = QString::fromLatin1(mpg123_strerror(h));
        mpg123_close(h);
        mpg123_delete(h);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SourceMp3>(h, fd, frequence, canaux);
}

bool ecrireWav(const QString &hote, const std::vector<int16_t> &echantillons, int frequence,
               QString *erreur) {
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
    SNDFILE *f = sf_open_fd(tmp.handle(), SFM_WRITE, &info, SF_FALSE);
    if (!f) {
        if (erreur)
            *erreur = QString::fromLocal8Bit(sf_strerror(nullptr));
        return false;
    }
    const sf_count_t n = static_cast<sf_count_t>(echantillons.size());
    const bool ecrit = sf_write_short(f, echantillons.data(), n) == n;
    sf_write_sync(f);
    const bool ferme = sf_close(f) == 0;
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
    SF_INFO info{};
    SNDFILE *f = interne::ouvrirSndfile(hote, info, &r.erreur);
    if (!f)
        return r;
    r.lisible = true;
    r.riff = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
    r.pcm16 = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16;
    r.canaux = info.channels;
    r.frequence = info.samplerate;
    r.trames = info.frames;
    sf_close(f);
    return r;
}

} // namespace album::son
