#pragma once
// The MP3 player control (`P_Mp3`): open, play, pause, stop, close, with a position event
// and a state event, as the windows drive it:
//
//     p.Stop(); p.Close(); p.Open("D:\\album\\audio\\classeur\\photo.mp3"); p.Play();
//
// - The file is decoded while it plays (libmpg123): nothing is decoded ahead but what the
//   sound card holds, so a long file starts at once.
// - `PositionChange(position, longueur)`, in milliseconds, about every 100 ms of sound while
//   it plays; the length is the decoder's estimate, and the position stays below length - 5
//   until the real end, which is reported once as (total, total). Then the state becomes 0.
// - `StateChange(etat)`: 0 stopped, 1 playing, 2 paused, each time the state changes.
// - A missing or undecodable file opens nothing (Open answers false) and Play then plays
//   nothing and reports the state 0; no failure ever leaves the player.
// - Stop goes back to the start; Play after Pause resumes; Play after the end starts again.

#include <QObject>
#include <QString>

#include <memory>

namespace album::son {

namespace interne {
class Lecture;
} // namespace interne

class Mp3P : public QObject {
    Q_OBJECT

public:
    enum : qint16 { Arrete = 0, EnLecture = 1, EnPause = 2 };

    explicit Mp3P(QObject *parent = nullptr);
    ~Mp3P() override;

    // System path of the .mp3 file; false when it cannot be read and decoded.
    bool Open(const QString &chemin);
    void Play();
    void Pause();
    void Stop();
    void Close();

    qint16 State() const { return etat_; }
    bool estOuvert() const { return !hote_.isEmpty(); }
    // Last position reported and the length (ms).
    qint32 Position() const { return position_; }
    qint32 Length() const { return longueur_; }

signals:
    void PositionChange(qint32 position, qint32 longueur);
    void StateChange(qint16 etat);

private:
    void changerEtat(qint16 etat);
    void arreterLecture();

    QString hote_;
    qint64 estimeMs_ = 0;
    std::unique_ptr<interne::Lecture> lecture_;
    qint16 etat_ = Arrete;
    qint32 position_ = 0;
    qint32 longueur_ = 0;
    quint64 session_ = 0;
};

} // namespace album::son
