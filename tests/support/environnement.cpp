/*
 * Gives a test its own temporary world: a program folder, a home folder and drive letters mapped
 * to host folders. The constructor points the environment variables there, and the destructor puts
 * the earlier values back. Drive changes go through the table `lecteurs_`, which is written out in
 * full to a map file and then reloaded. Unmounting leaves that table alone and renames the drive's
 * folder instead, so its files survive until it is mounted again.
 */
#include "support/environnement.h"

#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace album::test {

namespace {

// Drive E: in `lecteur-e` waits in `lecteur-e.demonte` while unmounted.
QString aCote(const QString &dossier) {
    return dossier + QStringLiteral(".demonte");
}

} // namespace

Environnement::Environnement() : ancienDossierCourant_(QDir::currentPath()) {
    if (!tmp_.isValid())
        qFatal("Environnement: dossier temporaire impossible: %s", qPrintable(tmp_.errorString()));
    QDir().mkpath(dossierProg());
    QDir().mkpath(maison());
    fixerVariable("HOME", maison());
    fixerVariable("XDG_CONFIG_HOME", maison() + QStringLiteral("/.config"));
    fixerVariable("XDG_DATA_HOME", maison() + QStringLiteral("/.local/share"));
    fixerVariable("XDG_CACHE_HOME", maison() + QStringLiteral("/.cache"));
    fixerVariable("ALBUMKIT_PROG", dossierProg());
    fixerVariable("ALBUMKIT_LECTEURS", fichierCarte());
    // A value already set outside the test wins; the built-in folder serves only when the variable
    // is unset or empty.
    if (qEnvironmentVariableIsEmpty("ALBUMKIT_DATA"))
        fixerVariable("ALBUMKIT_DATA", QStringLiteral(ALBUM_DATA_DIR));
    ajouterLecteur(QLatin1Char('C'), QStringLiteral("fixe"));
}

Environnement::~Environnement() {
    // An exception leaving a destructor would end the process and skip the restoring below.
    try {
        fichiers::Close();
    } catch (...) {
        // A file left open by a failing test: its failure is not this test's business.
    }
    fichiers::essai::oublierSupports();
    for (const auto &[nom, valeur] : anciennes_) {
        // No stored value means the variable did not exist before, so it is removed rather than
        // left empty.
        if (valeur)
            qputenv(nom.constData(), *valeur);
        else
            qunsetenv(nom.constData());
    }
    QDir::setCurrent(ancienDossierCourant_);
    // Comes after the variables are restored, so that the reload no longer sees this test's map
    // path.
    lecteurs::recharger();
}

QString Environnement::racine() const {
    return tmp_.path();
}

QString Environnement::dossierProg() const {
    return tmp_.path() + QStringLiteral("/prog");
}

QString Environnement::maison() const {
    return tmp_.path() + QStringLiteral("/maison");
}

QString Environnement::fichierCarte() const {
    return tmp_.path() + QStringLiteral("/lecteurs.txt");
}

QString Environnement::ajouterLecteur(QChar lettre, const QString &type, bool monte) {
    const QChar l = lettre.toUpper();
    auto it = lecteurs_.find(l.unicode());
    if (it == lecteurs_.end()) {
        const QString dossier = tmp_.path() + QStringLiteral("/lecteur-") + l.toLower();
        it = lecteurs_.emplace(l.unicode(), Lecteur{type, dossier}).first;
        // With `monte` false the letter is in the map but has no folder until `monter` makes one.
        if (monte)
            QDir().mkpath(dossier);
    } else {
        // A letter already mapped changes type only: its folder and files stay, and `monte` is
        // ignored.
        it->second.type = type;
    }
    ecrireCarte();
    return it->second.dossier;
}

void Environnement::retirerLecteur(QChar lettre) {
    lecteurs_.erase(lettre.toUpper().unicode());
    ecrireCarte();
}

void Environnement::demonter(QChar lettre) {
    const QString dossier = dossierLecteur(lettre);
    // False for an unmapped letter (empty path) and for a drive already unmounted, so both calls
    // do nothing.
    if (QFileInfo(dossier).isDir()) {
        QDir().rename(dossier, aCote(dossier));
        lecteurs::recharger();
    }
}

void Environnement::monter(QChar lettre) {
    const QString dossier = dossierLecteur(lettre);
    if (!QFileInfo(dossier).isDir()) {
        // The rename fails when nothing was set aside, as for a drive added unmounted; it then
        // starts empty.
        if (!QDir().rename(aCote(dossier), dossier))
            QDir().mkpath(dossier);
        lecteurs::recharger();
    }
}

void Environnement::remplir(QChar lettre, qint64 placeLibre) {
    fichiers::essai::simulerSupport(dossierLecteur(lettre), {placeLibre, false});
}

void Environnement::proteger(QChar lettre, bool protege) {
    fichiers::essai::simulerSupport(dossierLecteur(lettre), {-1, protege});
}

QString Environnement::dossierLecteur(QChar lettre) const {
    const auto it = lecteurs_.find(lettre.toUpper().unicode());
    return it == lecteurs_.end() ? QString() : it->second.dossier;
}

QString Environnement::chemin(const QString &cheminSysteme) const {
    return fichiers::hote(cheminSysteme);
}

void Environnement::ecrire(const QString &cheminSysteme, const QByteArray &octets) const {
    // Straight to the host, so that a test can also put files on a cdrom drive.
    const QString h = fichiers::hote(cheminSysteme);
    QDir().mkpath(QFileInfo(h).path());
    QFile f(h);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        qFatal("Environnement::ecrire: %s", qPrintable(h));
}

QByteArray Environnement::lire(const QString &cheminSysteme) const {
    return fichiers::lireOctets(cheminSysteme);
}

void Environnement::ecrireCarte() {
    QByteArray texte = "# carte des lecteurs du test\n";
    for (const auto &[lettre, l] : lecteurs_)
        texte += QString(QChar(lettre)).toUtf8() + ": " + l.type.toUtf8() + ' ' +
                 QFile::encodeName(l.dossier) + '\n';
    QFile f(fichierCarte());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texte) != texte.size())
        qFatal("Environnement: carte des lecteurs impossible: %s", qPrintable(fichierCarte()));
    // Closing flushes the text to disk before the reload.
    f.close();
    lecteurs::recharger();
}

void Environnement::fixerVariable(const char *nom, const QString &valeur) {
    const QByteArray cle(nom);
    // Only the first call for a name records the old value; a later one would otherwise save the
    // test's own value as the original.
    if (!anciennes_.count(cle)) {
        anciennes_[cle] =
            qEnvironmentVariableIsSet(nom) ? std::optional<QByteArray>(qgetenv(nom)) : std::nullopt;
    }
    qputenv(nom, QFile::encodeName(valeur));
}

} // namespace album::test
