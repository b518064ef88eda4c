/*
 * Turns the frames of a scan into a picture, and SANE statuses into result codes and user
 * messages. assembler looks at the first frame's format and hands over to unique or troisPasses;
 * both have hauteurTrame check a frame's parameters before any of its samples is read, then bring
 * each sample to 8 bits through echantillon. Frames that make no picture leave as an exception
 * from refuser, whereas the status functions always answer with a value. Only Silence keeps state
 * between calls.
 */
#include "platform/numeriseur/numeriseur_trames.h"

#include "platform/base/erreurs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace album::numeriseur {

namespace {

[[noreturn]] void refuser(const QString &raison) {
    throw Erreur(TypeErreur::Image, QStringLiteral("Numérisation: %1").arg(raison));
}

int canaux(FormatTrame f) {
    return f == FormatTrame::RGB ? 3 : 1;
}

// Sample `indice` of a row (samples counted across channels), brought to 0..255.
int echantillon(const uchar *ligne, int indice, int profondeur, bool grisUnBit) {
    switch (profondeur) {
    case 8:
        return ligne[indice];
    case 16: {
        quint16 v;
        // Copied rather than read through a cast pointer, since nothing guarantees that the row
        // starts on an even address.
        std::memcpy(&v, ligne + 2 * indice, 2); // the machine's byte order
        // Adding 128, half of 257, rounds to nearest: 128 gives 256 / 257 = 0, 129 gives 1, and
        // 65535 gives 65663 / 257 = 255. The sum is computed as int, so it cannot wrap at 16 bits.
        return (v + 128) / 257;
    }
    default: {
        // Only depth 1 gets here, as hauteurTrame refuses every depth other than 1, 8 and 16.
        // Sample 10 is in byte 10 >> 3 = 1, shifted right by 7 - 2 = 5.
        const bool bit = (ligne[indice >> 3] >> (7 - (indice & 7))) & 1;
        return bit != grisUnBit ? 255 : 0;
    }
    }
}

// Rows of a frame that can be read: the announced count, or what was delivered when less
// came or the count is unknown.
int hauteurTrame(const Trame &t) {
    const ParametresTrame &p = t.parametres;
    const int profondeur = p.profondeur;
    if (profondeur != 1 && profondeur != 8 && profondeur != 16)
        refuser(QStringLiteral("profondeur %1 inconnue").arg(profondeur));
    // Bytes the samples of a row need, rounded up: 10 one-bit grey pixels need (10 + 7) / 8 = 2.
    // The 64-bit product keeps a huge announced width from overflowing and passing the check
    // below.
    const qint64 utiles = (qint64(p.pixelsParLigne) * canaux(p.format) * profondeur + 7) / 8;
    if (p.pixelsParLigne <= 0 || p.octetsParLigne < utiles)
        refuser(QStringLiteral("%1 pixels sur %2 octets par ligne")
                    .arg(p.pixelsParLigne)
                    .arg(p.octetsParLigne));
    // The check above guarantees at least one byte per line, so this cannot divide by zero. The
    // division drops a partial row: 250 bytes at 100 a row give 2 rows.
    const qint64 livrees = t.octets.size() / p.octetsParLigne;
    // Taking the smaller count keeps the callers' row loops inside the delivered bytes. An
    // announced count of 0 ends in the refusal below, unlike a negative one, which means unknown.
    const qint64 h = p.lignes < 0 ? livrees : std::min<qint64>(p.lignes, livrees);
    if (h <= 0)
        refuser(QStringLiteral("aucune ligne entière"));
    return static_cast<int>(h);
}

Picture unique(const Trame &t) {
    const ParametresTrame &p = t.parametres;
    const int h = hauteurTrame(t);
    const int l = p.pixelsParLigne;
    const bool gris = p.format == FormatTrame::Gris;
    Picture image = Picture::cree(l, h, gris ? 8 : 24);
    QImage &q = image.image();
    const int n = canaux(p.format);
    for (int y = 0; y < h; ++y) {
        // Input rows are stepped by the device's line length and output rows by scanLine, because
        // each side may pad its rows differently.
        const auto *ligne =
            reinterpret_cast<const uchar *>(t.octets.constData()) + qint64(y) * p.octetsParLigne;
        uchar *sortie = q.scanLine(y);
        for (int i = 0; i < l * n; ++i)
            sortie[i] = static_cast<uchar>(echantillon(ligne, i, p.profondeur, gris));
    }
    return image;
}

// Three frames, one a channel, in whatever order the device sent them.
Picture troisPasses(const std::vector<Trame> &trames) {
    std::array<const Trame *, 3> canal{};
    for (const Trame &t : trames) {
        // Rouge, Vert and Bleu become 0, 1 and 2; Gris gives -2 and RGB gives -1, both refused.
        const int c = static_cast<int>(t.parametres.format) - static_cast<int>(FormatTrame::Rouge);
        if (c < 0 || c > 2)
            refuser(QStringLiteral("trame entière parmi des trames d'un canal"));
        // A repeated colour replaces the earlier frame. As assembler passes exactly three frames,
        // another channel then stays null and is refused below.
        canal[static_cast<std::size_t>(c)] = &t;
    }
    int h = 0;
    for (const Trame *t : canal) {
        if (!t)
            refuser(QStringLiteral("canal manquant"));
        // canal[0] can be dereferenced here: the first turn of the loop has already refused it if
        // null.
        if (t->parametres.pixelsParLigne != canal[0]->parametres.pixelsParLigne)
            refuser(QStringLiteral("canaux de largeurs différentes"));
        const int ht = hauteurTrame(*t);
        // 0 stands for "no height yet", which works because hauteurTrame never returns it. Frames
        // of 100, 98 and 100 rows give a picture of 98, so no channel is read past its end.
        h = h == 0 ? ht : std::min(h, ht);
    }
    const int l = canal[0]->parametres.pixelsParLigne;
    Picture image = Picture::cree(l, h, 24);
    QImage &q = image.image();
    for (int c = 0; c < 3; ++c) {
        const Trame &t = *canal[static_cast<std::size_t>(c)];
        for (int y = 0; y < h; ++y) {
            const auto *ligne = reinterpret_cast<const uchar *>(t.octets.constData()) +
                                qint64(y) * t.parametres.octetsParLigne;
            uchar *sortie = q.scanLine(y);
            // Each pass fills one byte in three: for green (c = 1), pixel 2 goes to byte 7. The
            // picture is complete only after the third pass.
            for (int x = 0; x < l; ++x)
                sortie[3 * x + c] =
                    static_cast<uchar>(echantillon(ligne, x, t.parametres.profondeur, false));
        }
    }
    return image;
}

} // namespace

Picture assembler(const std::vector<Trame> &trames) {
    if (trames.empty())
        refuser(QStringLiteral("aucune trame"));
    // The first frame alone decides between one pass and three; troisPasses checks the formats of
    // the others.
    const FormatTrame f = trames.front().parametres.format;
    if (f == FormatTrame::Gris || f == FormatTrame::RGB) {
        if (trames.size() != 1)
            refuser(QStringLiteral("%1 trames pour une image d'une passe").arg(trames.size()));
        return unique(trames.front());
    }
    if (trames.size() != 3)
        refuser(QStringLiteral("%1 trames pour une image de trois passes").arg(trames.size()));
    return troisPasses(trames);
}

int codeTwain(int statut) {
    switch (static_cast<Statut>(statut)) {
    case Statut::Bon:
    case Statut::Fin:
        return TwainReussi;
    case Statut::Annule:
        return TwainAnnule;
    // Every other number ends here, including BibliothequeAbsente and values outside Statut.
    default:
        return TwainEchec;
    }
}

Silence::Silence(std::chrono::milliseconds delai, Horloge::time_point debut)
    : delai_(delai), dernierOctet_(debut) {}

std::optional<std::chrono::milliseconds> Silence::apresLecture(qint64 octets,
                                                               Horloge::time_point maintenant) {
    using std::chrono::milliseconds;
    // A single byte is enough to restart the delay and bring the wait back to 0, so the next
    // silence starts again from 1 ms.
    if (octets > 0) {
        dernierOctet_ = maintenant;
        attente_ = milliseconds(0);
        return attente_;
    }
    if (maintenant - dernierOctet_ >= delai_)
        return std::nullopt;
    // The lower bound gets the doubling started, since 0 * 2 would stay 0. Successive empty reads
    // give 1, 2, 4, 8, 16, 32, 64, then 100 ms.
    attente_ = std::clamp(attente_ * 2, milliseconds(1), milliseconds(100));
    return attente_;
}

QString raisonEchec(int statut) {
    switch (static_cast<Statut>(statut)) {
    case Statut::Bon:
    case Statut::Fin:
    case Statut::Annule:
        return {};
    case Statut::Occupe:
        return QStringLiteral("Le scanner est occupé.");
    case Statut::Bourrage:
        return QStringLiteral("Le papier est coincé dans le scanner.");
    case Statut::PasDeDocument:
        return QStringLiteral("Il n'y a pas de document dans le scanner.");
    case Statut::CapotOuvert:
        return QStringLiteral("Le capot du scanner est ouvert.");
    case Statut::ErreurES:
        return QStringLiteral("La communication avec le scanner a échoué.");
    case Statut::PasDeMemoire:
        return QStringLiteral("La mémoire manque pour numériser.");
    case Statut::AccesRefuse:
        return QStringLiteral("L'accès au scanner est refusé.");
    case Statut::NonPrisEnCharge:
    case Statut::Invalide:
        return QStringLiteral("Le scanner refuse les réglages demandés.");
    case Statut::BibliothequeAbsente:
        return QStringLiteral("Le logiciel de numérisation SANE (libsane) n'est pas installé "
                              "ou ne peut pas être chargé.");
    }
    // Reached by a status that matches no case above, so an unknown failure still has a message.
    return QStringLiteral("Le scanner ne répond pas.");
}

std::vector<int> resolutionsDePlage(double min, double max, double pas) {
    static const int usuelles[] = {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400};
    std::vector<int> r;
    for (int u : usuelles) {
        // The small margin keeps a bound such as 299.9999999 from excluding 300 through
        // floating-point error.
        if (u < min - 1e-6 || u > max + 1e-6)
            continue;
        if (pas > 0) {
            // Steps are counted from `min`, not from 0. With a range of 50 to 600 by 100, 150 is
            // kept (k = 1) while 100 is skipped (k = 0.5).
            const double k = (u - min) / pas;
            if (std::fabs(k - std::round(k)) > 1e-6)
                continue;
        }
        r.push_back(u);
    }
    // The list is therefore never empty. The fallback is rounded to a whole number, so 72.4 is
    // offered as 72.
    if (r.empty())
        r.push_back(static_cast<int>(std::lround(min)));
    return r;
}

namespace {

QString premierMode(const QStringList &modes, std::initializer_list<const char *> mots) {
    // The device's order wins over the order of the words: with the modes "RGB" then "Color",
    // "RGB" is returned although "color" is the first word tried.
    for (const QString &m : modes)
        for (const char *mot : mots)
            if (m.contains(QLatin1String(mot), Qt::CaseInsensitive))
                return m;
    return {};
}

} // namespace

QString modeCouleur(const QStringList &modes) {
    return premierMode(modes, {"color", "colour", "couleur", "rgb"});
}

QString modeGris(const QStringList &modes) {
    return premierMode(modes, {"gray", "grey", "gris"});
}

} // namespace album::numeriseur
