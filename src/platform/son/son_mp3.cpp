// The MP3 player over the playback engine and libmpg123's decoder.

#include "platform/son/son_mp3.h"
#include "platform/fichiers/fichiers.h"
#include "platform/son/son.h"
#include "platform/son/son_moteur.h"

#include <QLoggingCategory>

namespace album::son {

namespace {
// Runs one playback engine at a time and turns its frame counts into positions in milliseconds.
// Open() checks that the file decodes and keeps its host path; Play() opens a fresh decoder on it,
// hands it to a new engine and listens to its two signals. Each playback takes a session number,
// which moves on when that playback ends, so a late notice is recognised and ignored.
Q_LOGGING_CATEGORY(lc, "album.platform.son")
}

using interne::Lecture;

Mp3P::Mp3P(QObject *parent) : QObject(parent) {}

Mp3P::~Mp3P() {
    if (lecture_)
        lecture_->arreter();
}

// The state is stored before the signal, so a listener calling State() reads the new one.
void Mp3P::changerEtat(qint16 etat) {
    if (etat_ == etat)
        return;
    etat_ = etat;
    emit StateChange(etat);
}

void Mp3P::arreterLecture() {
    if (lecture_) {
        ++session_;
        lecture_->arreter();
        lecture_.reset();
    }
}

bool Mp3P::Open(const QString &chemin) {
    // Closing first means a failed Open leaves the player closed, not on the previous file.
    Close();
    QString hote, raison;
    try {
        hote = fichiers::hote(chemin);
    } catch (const Erreur &e) {
        qCInfo(lc) << "MP3 introuvable:" << chemin << e.description();
        return false;
    }
    auto source = interne::ouvrirMp3(hote, &raison);
    if (!source) {
        qCInfo(lc) << "MP3 illisible:" << chemin << raison;
        return false;
    }
    hote_ = hote;
    estimeMs_ = millisecondes(source->longueur(), source->frequence());
    longueur_ = static_cast<qint32>(estimeMs_);
    position_ = 0;
    return true;
}

void Mp3P::Play() {
    if (lecture_ && etat_ == EnPause) {
        lecture_->reprendre();
        return changerEtat(EnLecture);
    }
    if (lecture_)
        return;
    QString raison;
    auto source = hote_.isEmpty() ? nullptr : interne::ouvrirMp3(hote_, &raison);
    if (!source) {
        // Nothing to play: the player says it is stopped, so a window waiting for the end
        // goes on.
        emit StateChange(Arrete);
        etat_ = Arrete;
        return;
    }
    estimeMs_ = millisecondes(source->longueur(), source->frequence());
    auto lecture = std::make_unique<Lecture>(std::move(source));
    if (!lecture->demarrer()) {
        qCInfo(lc) << "MP3 non joué:" << lecture->erreur();
        emit StateChange(Arrete);
        etat_ = Arrete;
        return;
    }
    const quint64 session = ++session_;
    Lecture *l = lecture.get();
    connect(l, &Lecture::progression, this, [this, session, l](qint64 trames) {
        // Tested before l is used, as l belongs to this session alone.
        if (session != session_)
            return;
        const PositionMp3 p = positionEnCours(millisecondes(trames, l->frequence()), estimeMs_);
        position_ = p.position;
        longueur_ = p.longueur;
        emit PositionChange(p.position, p.longueur);
    });
    connect(l, &Lecture::terminee, this, [this, session, l] {
        if (session != session_)
            return;
        // Read while the engine is still owned, before it is handed over for deletion.
        const qint64 total = millisecondes(l->trames(), l->frequence());
        ++session_;
        lecture_->arreter();
        lecture_.release()->deleteLater(); // we are inside its own signal
        // Capped because the signal carries 32 bits: INT32_MAX milliseconds is a little under 25
        // days.
        position_ = longueur_ = static_cast<qint32>(std::min<qint64>(total, INT32_MAX));
        emit PositionChange(position_, longueur_);
        // Comes last, with lecture_ already empty, so a listener can call Play() from this notice.
        changerEtat(Arrete);
    });
    lecture_ = std::move(lecture);
    position_ = 0;
    changerEtat(EnLecture);
}

void Mp3P::Pause() {
    if (lecture_ && etat_ == EnLecture) {
        lecture_->pause();
        changerEtat(EnPause);
    }
}

void Mp3P::Stop() {
    arreterLecture();
    position_ = 0;
    changerEtat(Arrete);
}

void Mp3P::Close() {
    Stop();
    hote_.clear();
    estimeMs_ = 0;
    longueur_ = 0;
}

} // namespace album::son
