// The pure reading of libburn's answers (graveur.h, "Burning, pure interpretation"): disc
// types, drive states, speeds, names and what a disc's first blocks hold. Both the control's
// members and the libburn burner use them, so they stand apart from either.
#include "platform/graveur/graveur.h"

#include <QRegularExpression>

#include <algorithm>

#include <libburn/libburn.h>

using namespace burn;

namespace album::graveur {

namespace {

// Turns libburn's codes and a disc's first bytes into the small numbers and enums the control
// reports. No drive is touched and no state kept beyond a constant speed list, so plain values are
// enough to call these functions. contenuDebut() classifies the bytes, and etatRacine() weighs
// such a result against libburn's disc status.
constexpr int profilStdio = 0xffff;

} // namespace

// --- Pure interpretation ------------------------------------------------------------------

int typeDisque(int profil) {
    switch (profil) {
    case 0:
        return 0;
    case 0x08: // CD-ROM
        return 1;
    case 0x09: // CD-R
        return 2;
    case 0x0a: // CD-RW
        return 3;
    case 0x10: // DVD-ROM
        return 4;
    case 0x11: // DVD-R
    case 0x15: // DVD-R DL
    case 0x16:
        return 5;
    case 0x12: // DVD-RAM
        return 6;
    case 0x13: // DVD-RW
    case 0x14:
        return 7;
    case 0x1a: // DVD+RW
    case 0x2a:
        return 8;
    case 0x1b: // DVD+R
    case 0x2b:
        return 9;
    case 0x40: // BD-ROM, BD-R, BD-RE
    case 0x41:
    case 0x42:
    case 0x43:
        return 10;
    case profilStdio:
        return 11;
    default:
        // An unlisted profile counts as DVD-ROM, which keeps it apart from 0, no profile at all.
        return 4;
    }
}

// CD-RW (0x0a) and sequential DVD-RW (0x14) are absent: they must be blanked first, while the
// discs listed are overwritten in place.
bool profilReinscriptible(int profil) {
    switch (profil) {
    case 0x12:
    case 0x13:
    case 0x1a:
    case 0x2a:
    case 0x43:
    case profilStdio:
        return true;
    default:
        return false;
    }
}

int etatGraveur(int statutLibburn, bool verification) {
    if (verification)
        return 9;
    switch (static_cast<burn_drive_status>(statutLibburn)) {
    case BURN_DRIVE_WRITING:
    case BURN_DRIVE_WRITING_LEADIN:
    case BURN_DRIVE_WRITING_PREGAP:
    case BURN_DRIVE_WRITING_SYNC:
        return 1;
    case BURN_DRIVE_ERASING:
    case BURN_DRIVE_FORMATTING:
        return 2;
    case BURN_DRIVE_WRITING_LEADOUT:
    case BURN_DRIVE_CLOSING_TRACK:
    case BURN_DRIVE_CLOSING_SESSION:
        return 4;
    default:
        return 0;
    }
}

int vitesseRetenue(const std::vector<int> &vitesses, int demandee) {
    if (vitesses.empty())
        return demandee;
    int retenue = 0;
    for (int v : vitesses)
        if (v <= demandee)
            retenue = std::max(retenue, v);
    // For speeds 5540, 11080 and 22160, a request of 12000 gives 11080; one of 1000 fits none and
    // gives the slowest, 5540.
    return retenue > 0 ? retenue : *std::min_element(vitesses.begin(), vitesses.end());
}

const std::vector<int> &vitessesPseudo() {
    static const std::vector<int> v{4 * 1385, 8 * 1385, 16 * 1385};
    return v;
}

QString nomGraveur(const QString &device, QChar lettre, const QString &vendeur,
                   const QString &produit, const QString &revision) {
    QString d = device;
    // Keeps the first comma of the name as the separator before the letter: "/dev/a,b" becomes
    // "/dev/a_b".
    d.replace(u',', u'_');
    const QString l = lettre.isNull() ? QStringLiteral("-") : QString(lettre.toUpper());
    return QStringLiteral("%1,%2: %3 %4 %5")
        .arg(d, l, vendeur.trimmed(), produit.trimmed(), revision.trimmed());
}

QStringList adressesPseudo(const QString &valeur) {
    QStringList r;
    for (QString a : valeur.split(QRegularExpression(QStringLiteral("[;\n]")))) {
        a = a.trimmed();
        // Six is the length of "stdio:", so a bare prefix without a path is dropped.
        if (a.startsWith(QLatin1String("stdio:")) && a.size() > 6)
            r << a;
    }
    return r;
}

ContenuDebut contenuDebut(QByteArrayView octets) {
    constexpr qsizetype descripteur = 16 * octetsBloc;
    // ISO 9660 puts its volume descriptors from block 16: one type byte, then five identifier
    // bytes. The size test covers all six before they are read.
    if (octets.size() >= descripteur + 6 && octets[descripteur] == 1 &&
        octets.sliced(descripteur + 1, 5) == QByteArrayView("CD001"))
        return ContenuDebut::Iso9660;
    // An empty run also gives Vide, since all_of holds when there is nothing to test.
    return std::all_of(octets.begin(), octets.end(), [](char c) { return c == 0; })
               ? ContenuDebut::Vide
               : ContenuDebut::Inconnu;
}

RacineDisque::Etat etatRacine(int statutLibburn, bool reinscriptible, ContenuDebut debut,
                              bool racineLue) {
    using Etat = RacineDisque::Etat;
    const Etat ecrit = racineLue ? Etat::Lue : Etat::Illisible;
    switch (statutLibburn) {
    case BURN_DISC_BLANK:
    case BURN_DISC_APPENDABLE:
    case BURN_DISC_FULL:
    case BURN_DISC_UNSUITABLE:
        break;
    default: // no disc, not ready, not grabbed
        return Etat::PasDeDisque;
    }
    // libburn reports overwritable media as blank even when they hold data, so the first bytes
    // decide here and not the status.
    if (reinscriptible) {
        if (debut == ContenuDebut::Vide)
            return Etat::Vierge;
        return debut == ContenuDebut::Iso9660 ? ecrit : Etat::Illisible;
    }
    return statutLibburn == BURN_DISC_BLANK ? Etat::Vierge : ecrit;
}

} // namespace album::graveur
