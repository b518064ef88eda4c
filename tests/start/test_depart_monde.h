#pragma once
// A world for the start window's tests: a program folder filled with the installed data, a
// 1280 x 1024 screen at 96 dpi with "," as decimal symbol, the real start window registered,
// and helpers that lay albums on the drives as the structure window leaves them.

#include "start/configfich.h"
#include "start/depart.h"

#include "platform/base/metriques.h"
#include "platform/base/systeme.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/basealbum.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "support/environnement.h"
#include "support/script.h"

#include <QFile>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace album::test {

class MondeDepart : public ::testing::Test {
protected:
    void SetUp() override {
        reinitialiserEtat();
        lieredition(Edition::Photo);
        env.installerDonnees();
        metriques::definirTwipsParPixel(15, 15);
        metriques::definirEcran(1280, 1024);
        metriques::definirSymboleDecimal(QStringLiteral(","));
        metriques::definirAujourdhui(QDate(2024, 5, 17));
        systeme::modeTest(true, true, 4ull << 30);
        start::enregistrerDepart();
    }
    void TearDown() override {
        basealbum::essai::definirMargeStabilite(3);
        formes::toutDecharger();
        lieredition(Edition::Photo);
        reinitialiserEtat();
    }

    // Album `nom` on `unite` ("D:"): the unit's marker, the album folder with its database
    // copied from the template, `classeurs` binders in photos, miniatur, texte and audio, and
    // `lignes` rows in photos.
    void creerAlbum(const QString &unite, const QString &nom, int classeurs = 2, int lignes = 1) {
        const QString dossier = unite + QLatin1Char('\\') + nom;
        const ParamEdition &p = paramedition();
        const QString version = p.versionentiere ? "1" : "1.00";
        env.ecrire(
            unite + QLatin1Char('\\') + p.repmarqueur + QLatin1Char('\\') + p.fichmarqueur,
            (nom + "\r\n" + nom + ".mdb\r\n" + version + "\r\nTitre " + nom + "\r\n01/02/2024\r\n")
                .toLatin1());
        for (const char *d : {"donnees", "accueil", "voix", "identite"})
            fichiers::creerDossiers(dossier + QLatin1Char('\\') + QLatin1String(d));
        for (int i = 1; i <= classeurs; ++i)
            for (const char *d : {"photos", "miniatur", "texte", "audio"})
                fichiers::creerDossiers(dossier + QLatin1Char('\\') + QLatin1String(d) +
                                        QStringLiteral("\\classe%1").arg(i, 2, 10, QChar('0')));
        const QString base = dossier + QStringLiteral("\\donnees\\") + nom + ".mdb";
        fichiers::FileCopy(env.dossierProg() + QStringLiteral("/donnees/") + p.modelebase, base);
        dao::Database db(base);
        // A new album starts with the template's tables emptied.
        db.Execute(QStringLiteral("DELETE FROM photos"));
        for (int i = 0; i < lignes; ++i)
            db.Execute(QStringLiteral("INSERT INTO photos (repertoire, fichier, cdromid) "
                                      "VALUES ('classe01', ?, 1)"),
                       {QStringLiteral("photo%1").arg(i)});
        db.Close();
    }

    // The live program INI naming `unite` with the backup on or off.
    void ecrireIni(const QString &unite, const QString &sauvegarde) {
        start::ValeursIniSaisie v = start::valeursinisaisie();
        v.unite = unite.left(1);
        v.lignegamma = QStringLiteral("Interne/Gamma=180");
        v.sauvegarde = sauvegarde;
        v.anneedebut = QStringLiteral("1900");
        v.modephoto = QStringLiteral("photo");
        v.compression = QStringLiteral("38");
        start::ecrireinisaisie(v);
    }

    // The program INI copy of a known album, naming its unit.
    QString texteIni(const QString &unite, int compression, const QString &sauvegarde = "non") {
        start::ValeursIniSaisie v = start::valeursinisaisie();
        v.unite = unite.left(1);
        v.lignegamma = "Interne/Gamma=180";
        v.sauvegarde = sauvegarde;
        v.anneedebut = "1900";
        v.modephoto = "photo";
        v.compression = QString::number(compression);
        return start::texteinisaisie(v);
    }
    // An album known to the program folder (its three copies), with its own copies in its
    // album folder as the previous runs left them.
    void albumConnu(const QString &unite, const QString &nom, int compression,
                    const QString &sauvegarde = "non") {
        const QByteArray ini = texteIni(unite, compression, sauvegarde).toLatin1();
        const QByteArray marqueur = env.lire(unite + "\\classbv\\apphotos.txt");
        const QByteArray visu = start::texteinialbum(start::valeursinialbum()).toLatin1();
        env.ecrire(env.dossierProg() + "/" + nom + ".stk", marqueur);
        env.ecrire(env.dossierProg() + "/" + nom + ".crn", ini);
        env.ecrire(env.dossierProg() + "/" + nom + ".abm", visu);
        env.ecrire(unite + "\\" + nom + "\\torvanex.crn", ini);
        env.ecrire(unite + "\\" + nom + "\\selvaran.abm", visu);
    }

    // The drive map rewritten between two starts, each letter on the host folder of one of
    // the test's drives, as the user or the system does.
    struct Lecteur {
        char lettre;
        const char *type;
        char dossier; // the test drive whose folder the letter stands for
    };
    void ecrireCarte(const QList<Lecteur> &carte) {
        QByteArray texte = "# carte réécrite entre deux démarrages\n";
        for (const Lecteur &l : carte)
            texte += QByteArray(1, l.lettre) + ": " + l.type + ' ' +
                     QFile::encodeName(env.dossierLecteur(QChar(l.dossier))) + '\n';
        QFile f(env.fichierCarte());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texte);
        f.close();
        lecteurs::recharger();
    }
    // A new run of the program: nothing in memory, the start window loaded again.
    void redemarrer() {
        formes::toutDecharger();
        reinitialiserEtat();
        basealbum::essai::oublierVerdict();
        lieredition(Edition::Photo);
        ASSERT_TRUE(demarrer());
    }

    // Runs the start-up (the start window's load) as the program does; false when it ended
    // the program.
    bool demarrer() {
        return gestionnaire([this] { depart = formes::forme(QStringLiteral("DEPART")); });
    }
    start::Depart *fenetre() const { return qobject_cast<start::Depart *>(depart); }

    QStringList entrees() const {
        QStringList r;
        for (int i = 0; i < fenetre()->L_fonction->count(); ++i)
            r << fenetre()->L_fonction->item(i)->text();
        return r;
    }
    // Clicks an entry of the function list as the user does: the left button pressed and
    // released on the list at the entry's place, through the list's own mouse handling. False
    // when the click ended the program.
    bool cliquer(const QString &texte) {
        QListWidget *l = fenetre()->L_fonction;
        const auto trouvees = l->findItems(texte, Qt::MatchExactly);
        EXPECT_EQ(trouvees.size(), 1) << texte.toStdString();
        if (trouvees.size() != 1)
            return !fin::termine();
        l->scrollToItem(trouvees[0]);
        const QPoint p = l->visualItemRect(trouvees[0]).center();
        EXPECT_TRUE(l->viewport()->rect().contains(p)) << texte.toStdString();
        const int fins = fin::nombre();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        return fin::nombre() == fins;
    }

    // A file's bytes as they are, "<absent>" when there is none: what a case compares before and
    // after to show nothing was written.
    QByteArray octets(const QString &chemin) const {
        QFile f(env.chemin(chemin));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    // The database file `hote` as a user may leave it: cut to half its size, or removed.
    static void couperEnDeux(const QString &hote) {
        QFile f(hote);
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    static void supprimer(const QString &hote) { ASSERT_TRUE(QFile::remove(hote)); }

    Environnement env;
    Fenetre *depart = nullptr;
};

} // namespace album::test
