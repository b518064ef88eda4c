// The wave device: commands of the multimedia control over the playback and capture engines.

#include "platform/son/son_onde.h"
#include "platform/fichiers/fichiers.h"
#include "platform/son/son.h"
#include "platform/son/son_moteur.h"

#include <QMetaObject>

namespace album::son {

using interne::Capture;
using interne::Lecture;

// Turns text commands into calls on a playback engine or a capture engine, of which at most one
// exists at a time. Open() resolves the file name and tests the decoder; Play() ends a recording
// and Record() ends a playback before starting their own engine. A finished recording stays in
// enregistre_, where Save() finds it. Commands leave their outcome in erreur_ and message_, while
// the end of a playback is told through Done. As a playback ends session_ moves on, so its late
// notices are dropped.
WaveAudio::WaveAudio(QObject *parent) : QObject(parent) {}

WaveAudio::~WaveAudio() {
    if (lecture_)
        lecture_->arreter();
    if (capture_)
        capture_->arreter();
}

// Case and surrounding blanks do not matter: " Play " runs Play(). An unknown word sets error 1
// and leaves the engines alone.
void WaveAudio::Command(const QString &commande) {
    const QString c = commande.trimmed().toLower();
    if (c == QLatin1String("open"))
        Open();
    else if (c == QLatin1String("play"))
        Play();
    else if (c == QLatin1String("pause"))
        Pause();
    else if (c == QLatin1String("stop"))
        Stop();
    else if (c == QLatin1String("record"))
        Record();
    else if (c == QLatin1String("save"))
        Save();
    else if (c == QLatin1String("close"))
        Close();
    else
        echec(1, QStringLiteral("Commande inconnue: ") + commande);
}

int WaveAudio::Mode() const {
    if (!ouvert_)
        return mciModeNotOpen;
    // Tested before the engines, because a paused engine still exists and would read as playing or
    // recording.
    if (pauseLecture_ || pauseCapture_)
        return mciModePause;
    if (lecture_)
        return mciModePlay;
    if (capture_)
        return mciModeRecord;
    return mciModeStop;
}

void WaveAudio::echec(int numero, const QString &message) {
    erreur_ = numero;
    message_ = message;
}

void WaveAudio::reussite() {
    erreur_ = 0;
    message_.clear();
}

// Posts a completion notice: delivered by the event loop, as the control's events were.
void WaveAudio::noter(int code) {
    QMetaObject::invokeMethod(
        this, [this, code] { emit Done(code); }, Qt::QueuedConnection);
}

// The code is posted only if there was a playback to end, so Stop on an idle device sends no Done.
void WaveAudio::finirLecture(int code) {
    if (lecture_) {
        ++session_; // a notice of this playback still on its way is dropped
        lecture_->arreter();
        lecture_.reset();
        noter(code);
    }
    pauseLecture_ = false;
}

void WaveAudio::finirCapture() {
    if (capture_) {
        // Stopping joins the thread, so the copy taken next holds the last buffer it read. The
        // samples must be taken before the engine is destroyed.
        capture_->arreter();
        enregistre_ = capture_->echantillons();
        capture_.reset();
    }
    pauseCapture_ = false;
}

void WaveAudio::Open() {
    if (ouvert_) {
        finirLecture(mciSuperseded);
        finirCapture();
        enregistre_.clear();
        ouvert_ = false;
    }
    if (deviceType_.compare(QLatin1String("Waveaudio"), Qt::CaseInsensitive) != 0)
        return echec(2, QStringLiteral("Type de périphérique inconnu: ") + deviceType_);
    QString hote;
    try {
        hote = fichiers::hote(fileName_);
    } catch (const Erreur &e) {
        return echec(3, e.description());
    }
    // Asked of fichiers, which keeps the bytes of a name that is not UTF-8.
    existe_ = fichiers::existeFichier(hote) || fichiers::existeDossier(hote);
    longueurMs_ = 0;
    // A name that does not exist yet is accepted with length 0, so a new recording can be saved
    // under it. One that exists must decode, and a folder counts as existing.
    if (existe_) {
        QString raison;
        auto source = interne::ouvrirFichierSon(hote, &raison);
        if (!source)
            return echec(4, QStringLiteral("Fichier son illisible: ") + raison);
        longueurMs_ = millisecondes(source->longueur(), source->frequence());
    }
    hote_ = hote;
    enregistre_.clear();
    // Set once the checks have passed: after a failure above the device stays closed, even if it
    // was open before.
    ouvert_ = true;
    reussite();
}

void WaveAudio::Play() {
    if (!ouvert_) {
        echec(5, QStringLiteral("Le périphérique n'est pas ouvert"));
        // Play also posts its failures as Done, for callers that wait for the end of the sound;
        // the other commands only set the error.
        return noter(mciFailure);
    }
    // Play resumes a paused playback, whereas a paused recording is ended further down and its
    // samples kept.
    if (lecture_ && pauseLecture_) {
        lecture_->reprendre();
        pauseLecture_ = false;
        return reussite();
    }
    if (lecture_)
        return reussite(); // already playing
    finirCapture();
    QString raison;
    auto source = existe_ ? interne::ouvrirFichierSon(hote_, &raison) : nullptr;
    if (!source) {
        echec(4, existe_ ? QStringLiteral("Fichier son illisible: ") + raison
                         : QStringLiteral("Rien à jouer"));
        return noter(mciFailure);
    }
    auto lecture = std::make_unique<Lecture>(std::move(source));
    if (!lecture->demarrer()) {
        echec(6, QStringLiteral("Sortie son indisponible: ") + lecture->erreur());
        return noter(mciFailure);
    }
    const quint64 session = ++session_;
    connect(lecture.get(), &Lecture::terminee, this, [this, session] {
        // The number rules out a notice from an earlier playback, and the second test guards the
        // uses of lecture_ below.
        if (session != session_ || !lecture_)
            return;
        ++session_;
        lecture_->arreter();
        lecture_.release()->deleteLater(); // we are inside its own signal
        pauseLecture_ = false;
        // Emitted directly, since this already runs from the event loop, and last, so a listener
        // can start another sound from it.
        emit Done(mciSuccessful);
    });
    lecture_ = std::move(lecture);
    reussite();
}

void WaveAudio::Pause() {
    if (!ouvert_)
        return echec(5, QStringLiteral("Le périphérique n'est pas ouvert"));
    // A second Pause leaves a playback paused, but resumes a recording: for a capture the command
    // is a toggle.
    if (lecture_ && !pauseLecture_) {
        lecture_->pause();
        pauseLecture_ = true;
    } else if (capture_ && !pauseCapture_) {
        capture_->pause();
        pauseCapture_ = true;
    } else if (capture_ && pauseCapture_) {
        capture_->reprendre();
        pauseCapture_ = false;
    }
    reussite();
}

// The device stays open and the recorded samples are kept, so Save can follow.
void WaveAudio::Stop() {
    if (!ouvert_)
        return echec(5, QStringLiteral("Le périphérique n'est pas ouvert"));
    finirLecture(mciAborted);
    finirCapture();
    reussite();
}

void WaveAudio::Record() {
    if (!ouvert_)
        return echec(5, QStringLiteral("Le périphérique n'est pas ouvert"));
    finirLecture(mciSuperseded);
    finirCapture();
    // A new recording replaces the previous one, even if the input then fails to start.
    enregistre_.clear();
    // Held locally until it has started, so a failure leaves capture_ empty and the mode stopped.
    auto capture = std::make_unique<Capture>();
    if (!capture->demarrer())
        return echec(7, QStringLiteral("Entrée son indisponible: ") + capture->erreur());
    capture_ = std::move(capture);
    reussite();
}

void WaveAudio::Save() {
    if (!ouvert_)
        return echec(5, QStringLiteral("Le périphérique n'est pas ouvert"));
    // Ends a recording still running, so Save needs no Stop before it. The samples are not
    // cleared, so a failed write can be tried again.
    finirCapture();
    if (enregistre_.empty())
        return echec(8, QStringLiteral("Rien n'a été enregistré"));
    QString hote, raison;
    try {
        hote = fichiers::hoteEcriture(fileName_);
    } catch (const Erreur &e) {
        return echec(9, e.description());
    }
    if (!interne::ecrireWav(hote, enregistre_, frequenceEnregistrement, &raison))
        return echec(9, QStringLiteral("Enregistrement impossible: ") + raison);
    reussite();
}

void WaveAudio::Close() {
    // Has no effect on the engines when none is running, so Close may be called on a device that
    // is not open.
    finirLecture(mciAborted);
    finirCapture();
    enregistre_.clear();
    ouvert_ = false;
    existe_ = false;
    longueurMs_ = 0;
    reussite();
}

qint64 WaveAudio::Length() const {
    return ouvert_ ? longueurMs_ : 0;
}

// Based on the frames given to the device, which run slightly ahead of what is heard; 0 without a
// playback, including during a recording.
qint64 WaveAudio::Position() const {
    return lecture_ ? millisecondes(lecture_->trames(), lecture_->frequence()) : 0;
}

qint64 WaveAudio::LongueurEnregistree() const {
    // While recording, the count comes from a copy of the samples taken under the engine's lock,
    // so the cost of a call grows with the recording.
    if (capture_)
        return millisecondes(qint64(capture_->echantillons().size()), frequenceEnregistrement);
    return millisecondes(qint64(enregistre_.size()), frequenceEnregistrement);
}

} // namespace album::son
