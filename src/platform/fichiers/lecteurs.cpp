/*
 * Keeps a table of 26 drive letters and answers questions about them: type, host folder, presence,
 * and the `X:\` form of a host path. The lookups go through chercher() or carte(), which call
 * charger() when the table is marked stale; charger() fills it from analyserCarte() when the map
 * file opens, otherwise from carteParDefaut(). Both parsers take their text and folders as
 * arguments and leave the shared table alone. The table is a single unlocked static, so callers
 * must stay on one thread.
 */
#include "platform/fichiers/lecteurs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <optional>

namespace album::lecteurs {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The map in use, read on first use and again by recharger().
struct Etat {
    bool charge = false;
    // Slot 0 is A and slot 25 is Z, so walking the array gives the letters in alphabetical order;
    // an empty slot is an unmapped letter.
    std::array<std::optional<Lecteur>, 26> parLettre;
};

Etat &etat() {
    static Etat e;
    return e;
}

QString maison() {
    const QString h = qEnvironmentVariable("HOME");
    return h.isEmpty() ? QDir::homePath() : h;
}

// Slot of a letter in `parLettre`: 'c' and 'C' both give 2, a digit gives -1. Callers must test
// for -1 before indexing.
int indice(QChar lettre) {
    const char16_t c = lettre.toUpper().unicode();
    return (c >= u'A' && c <= u'Z') ? int(c - u'A') : -1;
}

QString nettoyer(const QString &dossier) {
    return QDir::cleanPath(dossier);
}

// `~` counts only alone or before a slash: with the home /home/moi, `~/Albums` keeps its slash
// through mid(1) and becomes /home/moi/Albums, while `~autre/x` is taken as a relative folder
// under `dossierBase`.
QString dossierDeLigne(const QString &texte, const QString &dossierBase, const QString &maison) {
    QString d = texte;
    if (d == QLatin1String("~"))
        d = maison;
    else if (d.startsWith(QLatin1String("~/")))
        d = maison + d.mid(1);
    else if (!d.startsWith(QLatin1Char('/')))
        d = dossierBase + QLatin1Char('/') + d;
    return nettoyer(d);
}

// Fields of /proc/self/mounts write a space as \040, a tab as \011, a newline as \012 and a
// backslash as \134.
QString champMontage(const QString &champ) {
    QString s;
    s.reserve(champ.size());
    for (qsizetype i = 0; i < champ.size(); ++i) {
        // The bound leaves room for three digits after the backslash. `\040` is read in base 8 as
        // 32, a space, and the index then skips the digits; a sequence that is not octal is copied
        // as it stands.
        if (champ[i] == QLatin1Char('\\') && i + 3 < champ.size()) {
            bool ok = false;
            const int v = champ.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                s += QChar(v);
                i += 3;
                continue;
            }
        }
        s += champ[i];
    }
    return s;
}

bool sousMedia(const QString &point) {
    static const char *const bases[] = {"/media", "/run/media", "/mnt"};
    for (const char *b : bases) {
        const QString base = QLatin1String(b);
        // The slash added to the base keeps /mnt2 from passing for a folder under /mnt.
        if (point == base || point.startsWith(base + QLatin1Char('/')))
            return true;
    }
    return false;
}

// Gives an empty text when the file cannot be opened, so callers treat an unreadable file like an
// empty one.
QString lireFichierSysteme(const QString &chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll());
}

void charger() {
    Etat &e = etat();
    // Emptied first, or a letter dropped from the map since the last load would stay mapped.
    e.parLettre = {};
    QList<Lecteur> liste;
    const QString fichier = fichierCarte();
    QFile f(fichier);
    // Being able to open the file is what decides: an empty map file gives a map with no drives,
    // not the default one.
    if (f.open(QIODevice::ReadOnly)) {
        QStringList avert;
        liste = analyserCarte(QString::fromUtf8(f.readAll()), QFileInfo(fichier).absolutePath(),
                              maison(), &avert);
        for (const QString &a : avert)
            qCWarning(lc) << fichier << ":" << a;
    } else {
        // A missing file is worth a warning only when the variable named it; without the variable,
        // having no map file is an ordinary case.
        if (!qEnvironmentVariableIsEmpty("ALBUMKIT_LECTEURS"))
            qCWarning(lc) << "carte des lecteurs absente:" << fichier << "(carte par défaut)";
        liste = carteParDefaut(maison(), lireFichierSysteme(QStringLiteral("/proc/self/mounts")),
                               peripheriqueAmovible);
        // C: of the default map is created, so that the first album has a place to go.
        for (const Lecteur &l : liste)
            if (l.lettre == QLatin1Char('C') && !QDir().mkpath(l.racine))
                qCWarning(lc) << "impossible de créer" << l.racine;
    }
    // The index cannot be -1 here: both parsers yield only the letters A to Z in upper case.
    for (const Lecteur &l : liste)
        e.parLettre[size_t(indice(l.lettre))] = l;
    e.charge = true;
}

// The reference points into the shared table: its content changes at the next load, so use it at
// once rather than keep it across recharger().
const std::optional<Lecteur> &chercher(QChar lettre) {
    static const std::optional<Lecteur> aucun;
    const int i = indice(lettre);
    if (i < 0)
        return aucun;
    Etat &e = etat();
    if (!e.charge)
        charger();
    return e.parLettre[size_t(i)];
}

} // namespace

int typeDepuisMot(const QString &mot) {
    const QString m = mot.toLower();
    if (m == QLatin1String("fixe"))
        return DRIVE_FIXED;
    if (m == QLatin1String("amovible"))
        return DRIVE_REMOVABLE;
    if (m == QLatin1String("cdrom"))
        return DRIVE_CDROM;
    // 0 is none of the DRIVE_ values, so analyserCarte() can use it for both an unknown word and a
    // line of the wrong shape.
    return 0;
}

QString motDepuisType(int type) {
    switch (type) {
    case DRIVE_FIXED:
        return QStringLiteral("fixe");
    case DRIVE_REMOVABLE:
        return QStringLiteral("amovible");
    case DRIVE_CDROM:
        return QStringLiteral("cdrom");
    default:
        return {};
    }
}

QList<Lecteur> analyserCarte(const QString &texte, const QString &dossierBase,
                             const QString &maison, QStringList *avertissements) {
    static const QRegularExpression ligneLecteur(QStringLiteral(R"(^([A-Za-z]):\s+(\S+)\s+(.+)$)"));
    QList<Lecteur> liste;
    QHash<QChar, qsizetype> premiereLigne;
    // `\r\n` comes first in the pattern so that a Windows line end counts as one break; otherwise
    // the line numbers in the warnings would be too high.
    const QStringList lignes = texte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype n = 0; n < lignes.size(); ++n) {
        QString ligne = lignes[n];
        const qsizetype diese = ligne.indexOf(QLatin1Char('#'));
        if (diese >= 0)
            ligne.truncate(diese);
        ligne = ligne.trimmed();
        if (ligne.isEmpty())
            continue;
        const auto m = ligneLecteur.match(ligne);
        const int type = m.hasMatch() ? typeDepuisMot(m.captured(2)) : 0;
        if (type == 0) {
            if (avertissements)
                avertissements->append(
                    QStringLiteral("ligne %1 ignorée: %2").arg(n + 1).arg(lignes[n]));
            continue;
        }
        Lecteur l;
        l.lettre = m.captured(1).at(0).toUpper();
        l.type = type;
        l.racine = dossierDeLigne(m.captured(3).trimmed(), dossierBase, maison);
        // A letter given twice (a line added for a new key without removing the old one):
        // the first line stays, so the unit the user had does not silently change place.
        const qsizetype deja = premiereLigne.value(l.lettre, -1);
        if (deja >= 0) {
            if (avertissements)
                avertissements->append(QStringLiteral("ligne %1 ignorée: lettre %2: déjà "
                                                      "attribuée à la ligne %3: %4")
                                           .arg(n + 1)
                                           .arg(l.lettre)
                                           .arg(deja + 1)
                                           .arg(lignes[n]));
            continue;
        }
        // Recorded only once the line is accepted: a line skipped for its type word does not claim
        // its letter, and a later correct line can still take it.
        premiereLigne.insert(l.lettre, n);
        liste.append(l);
    }
    return liste;
}

QList<Lecteur> carteParDefaut(const QString &maison, const QString &montages,
                              const std::function<bool(const QString &)> &amovible) {
    QList<Lecteur> liste;
    liste.append({QLatin1Char('C'), DRIVE_FIXED, nettoyer(maison + QStringLiteral("/Albums"))});

    struct Montage {
        QString device, point, type;
    };
    QList<Montage> medias;
    for (const QString &ligne : montages.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Splitting comes before decoding: a space inside a mount point is still `\040` here, so
        // it cannot cut the field in two.
        const QStringList champs = ligne.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (champs.size() < 3)
            continue;
        Montage m{champMontage(champs[0]), nettoyer(champMontage(champs[1])), champs[2]};
        if (!m.device.startsWith(QLatin1String("/dev/")) || !sousMedia(m.point))
            continue;
        // A later line over the same mount point hides the earlier one.
        medias.removeIf([&](const Montage &x) { return x.point == m.point; });
        medias.append(m);
    }
    // Letters follow the mount points, not the order of mounting: /media/moi/CLE gets D and
    // /mnt/disque gets E, whichever was mounted first.
    std::stable_sort(medias.begin(), medias.end(),
                     [](const Montage &a, const Montage &b) { return a.point < b.point; });
    char16_t lettre = u'D';
    for (const Montage &m : medias) {
        // D to Z leaves 23 letters; media beyond that are left out of the map.
        if (lettre > u'Z')
            break;
        // The file system is tested before the device, so a disc in a USB drive is cdrom, hence
        // read-only, and not amovible. With an empty `amovible` function, the other media are all
        // fixe.
        int type = DRIVE_FIXED;
        if (m.type == QLatin1String("iso9660") || m.type == QLatin1String("udf"))
            type = DRIVE_CDROM;
        else if (amovible && amovible(m.device))
            type = DRIVE_REMOVABLE;
        liste.append({QChar(lettre), type, m.point});
        ++lettre;
    }
    return liste;
}

bool peripheriqueAmovible(const QString &device) {
    // Links such as those in /dev/disk/by-uuid are followed to the kernel's name, which is the one
    // /sys/class/block uses. A device that does not exist keeps its name as written.
    const QString vrai = QFileInfo(device).canonicalFilePath();
    const QString nom = QFileInfo(vrai.isEmpty() ? device : vrai).fileName();
    if (nom.isEmpty())
        return false;
    // The entry in /sys/class/block is a link; resolved, its path runs through the buses the
    // device hangs on, which is what the `/usb` test below looks at.
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + nom).canonicalFilePath();
    if (sys.isEmpty())
        return false;
    if (sys.contains(QLatin1String("/usb")))
        return true;
    // A partition has no `removable` of its own: its disk is the parent folder.
    QString val = lireFichierSysteme(sys + QStringLiteral("/removable")).trimmed();
    if (val.isEmpty())
        val = lireFichierSysteme(QFileInfo(sys).path() + QStringLiteral("/removable")).trimmed();
    return val == QLatin1String("1");
}

QString fichierCarte() {
    const QString env = qEnvironmentVariable("ALBUMKIT_LECTEURS");
    if (!env.isEmpty())
        return env;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an empty one, so the result does not depend on
    // the current folder.
    if (config.isEmpty() || !config.startsWith(QLatin1Char('/')))
        config = maison() + QStringLiteral("/.config");
    return nettoyer(config + QStringLiteral("/albumkit/lecteurs"));
}

void recharger() {
    // Only the flag changes; the old entries stay in place until charger() replaces them at the
    // next lookup.
    etat().charge = false;
}

int GetDriveType(QChar lettre) {
    const auto &l = chercher(lettre);
    return l ? l->type : DRIVE_NO_ROOT_DIR;
}

int GetDriveType(const QString &racine) {
    // Only the first two characters matter: "c:" and "C:\x" both look up C, while "C" alone gives
    // 1.
    if (racine.size() < 2 || racine[1] != QLatin1Char(':'))
        return DRIVE_NO_ROOT_DIR;
    return GetDriveType(racine[0]);
}

bool estMappe(QChar lettre) {
    return chercher(lettre).has_value();
}

QString racine(QChar lettre) {
    const auto &l = chercher(lettre);
    return l ? l->racine : QString();
}

// Looks at the disk on each call, so a folder that appears or vanishes under a mapped drive is
// noticed without recharger().
bool pret(QChar lettre) {
    const auto &l = chercher(lettre);
    return l && QFileInfo(l->racine).isDir();
}

bool lectureSeule(QChar lettre) {
    const auto &l = chercher(lettre);
    return l && l->type == DRIVE_CDROM;
}

QList<QChar> lettres() {
    QList<QChar> r;
    for (const Lecteur &l : carte())
        r.append(l.lettre);
    return r;
}

QList<Lecteur> carte() {
    if (!etat().charge)
        charger();
    QList<Lecteur> r;
    for (const auto &l : etat().parLettre)
        if (l)
            r.append(*l);
    return r;
}

QString cheminSysteme(const QString &hote) {
    const QString propre = QDir::cleanPath(hote);
    // Empty when the path does not exist; then only the cleaned spelling can match a root.
    const QString reel = QFileInfo(propre).canonicalFilePath();
    QChar lettre;
    QString reste;
    qsizetype profondeur = -1;
    for (const Lecteur &l : carte()) {
        for (const QString &racine : {l.racine, QFileInfo(l.racine).canonicalFilePath()}) {
            // Only a strictly longer root replaces the match so far: with C at /home/moi and E at
            // /home/moi/photos, a file in photos goes to E, and of two equal roots the first
            // letter wins.
            if (racine.isEmpty() || racine.size() <= profondeur)
                continue;
            for (const QString &chemin : {propre, reel}) {
                // The character after the root must be a slash, or /home/moi/Albums2 would count
                // as inside /home/moi/Albums. The root `/` is excepted, as its own slash is
                // already part of the prefix.
                const bool dedans =
                    chemin.startsWith(racine) &&
                    (chemin.size() == racine.size() || racine == QLatin1String("/") ||
                     chemin.at(racine.size()) == QLatin1Char('/'));
                if (chemin.isEmpty() || !dedans)
                    continue;
                lettre = l.lettre;
                profondeur = racine.size();
                reste = chemin.mid(racine.size());
                break;
            }
        }
    }
    if (lettre.isNull())
        return propre;
    // Leading slashes go because the prefix brings its own separator: for C at /home/moi/Albums,
    // /home/moi/Albums/a/b leaves `/a/b`, then `a/b`, and gives `C:\a\b`. The root itself leaves
    // nothing and gives `C:\`.
    while (reste.startsWith(QLatin1Char('/')))
        reste.remove(0, 1);
    return QString(lettre) + QStringLiteral(":\\") +
           reste.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace album::lecteurs
