// Pure computations of the sound layer.

#include "platform/son/son.h"

#include <algorithm>

namespace album::son {

double attente(qint64 trames, int frequence, double ecoule, double avance) {
    if (frequence <= 0)
        return 0.0;
    const double donne = double(trames) / frequence;
    // With 44100 frames at 44100 Hz given after 0.5 s and an `avance` of 0.2, the wait is 1 - 0.2
    // - 0.5 = 0.3 s.
    const double reste = donne - avance - ecoule;
    return reste > 0 ? reste : 0.0;
}

qint64 millisecondes(qint64 trames, int frequence) {
    if (frequence <= 0 || trames <= 0)
        return 0;
    // Multiplying first keeps the fraction of a second: 11025 frames at 22050 Hz give 500, where
    // dividing first would give 0.
    return trames * 1000 / frequence;
}

// For an estimate of 5000 ms, 4999 ms played is reported as 4994. With an unknown length (0) the
// position stays at 0 however long the sound has played.
PositionMp3 positionEnCours(qint64 msJoues, qint64 msEstimes) {
    PositionMp3 p;
    const qint64 longueur = std::max<qint64>(msEstimes, 0);
    qint64 position = std::max<qint64>(msJoues, 0);
    // Below length - 5 (the windows' end test) until the real end is reported.
    if (position > longueur - 6)
        position = std::max<qint64>(longueur - 6, 0);
    p.position = static_cast<qint32>(std::min<qint64>(position, INT32_MAX));
    p.longueur = static_cast<qint32>(std::min<qint64>(longueur, INT32_MAX));
    return p;
}

bool estEnregistrement(const InfoSon &info) {
    return info.lisible && info.riff && info.trames > 0;
}

} // namespace album::son
