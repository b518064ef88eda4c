// The configuration wizard of the photo and postcard editions, and its software picker.
#include "start/config.h"

#include "platform/dialogues/dialogues.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/etat.h"
#include "shared/formes.h"
#include "shared/liaisons.h"
#include "shared/paramedition.h"
#include "start/configfich.h"
#include "start/doc_fenetres.h"
#include "start/logiciel.h"
#include "support/environnement.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <gtest/gtest.h>

using namespace album;
using album::start::Config;

namespace {

const QString Titre = QStringLiteral("FICHIER DE CONFIGURATION INEXISTANT");

// The starting point of each wizard test: a simulated machine with the album's drive, and a state
// as if a configuration had been read. Values a test leaves alone, such as gamma 180 or
// compression 38, are expected back in the file the wizard writes.
struct Monde {
    test::Environnement env;
    explicit Monde(const QString &unite = QStringLiteral("E:")) {
        // The reset precedes the assignments, which it would otherwise wipe out. The environment
        // is a member, so it is already built when this body runs.
        reinitialiserEtat();
        env.ajouterLecteur(QChar(unite[0]), QStringLiteral("fixe"));
        albumcourant.repapp = env.dossierProg();
        albumcourant.unitestock = unite;
        albumcourant.nomalbum = QStringLiteral("FAMILLE");
        configprog.gamma = 180;
        configprog.sauvegarde = QStringLiteral("non");
        configprog.anneedebut = 1950;
        configprog.modephoto = QStringLiteral("photo");
        configprog.compression = 38;
        configprog.logcapture = QStringLiteral("C:\\SCAN\\SCAN.EXE");
        enregistrerFenetresAide();
    }
    // Reads a file of the program folder as lines without their ends. Indexes count from 0, so
    // value(18) is the nineteenth line of the file.
    QStringList lignes(const QString &fichier) const {
        return fichiers::lireLignes(env.dossierProg() + QLatin1Char('/') + fichier);
    }
};

// Opens the wizard as the photo-entry window does after a completed initialisation.
Config *ouvrir(bool initfait = true) {
    // Set before the window is fetched and shown, because opening depends on it: with false the
    // wizard raises its warning box and keeps the way out closed.
    liaisons.initfait = initfait;
    auto *c = formes::de<Config>(QStringLiteral("Config"));
    c->Show();
    return c;
}

// Calls the handler directly, so the state of the button plays no part. In the photo edition the
// four advances lead to the capture program, the backup, the first year and the installation.
// Postcards have no capture step and need three.
void suivant(Config *c, int fois) {
    for (int i = 0; i < fois; ++i)
        c->B_suivant_Click();
}

// Sends one key press and tells whether it changed the text. The comparison is valid straight
// after sendEvent, which returns once the field has handled the key.
bool touche(QLineEdit *champ, Qt::Key cle, const QString &texte) {
    const QString avant = champ->text();
    QKeyEvent e(QEvent::KeyPress, cle, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(champ, &e);
    return champ->text() != avant;
}

} // namespace

// Opened without a configuration, the wizard can be left only after an installation, and the
// install button itself waits for the last step.
TEST(Config, SansConfigurationQuitterAttendInstaller) {
    Monde m;
    // The box is scripted before the window opens, since it is raised during the opening.
    dialogues::script().boite(
        Titre, QStringLiteral("y compris le bouton INSTALLER,pour pouvoir accéder au bouton FIN"),
        vbOK, {}, vbExclamation);
    Config *c = ouvrir(false);
    EXPECT_FALSE(c->B_finconfig->isEnabled());
    EXPECT_FALSE(c->B_install->isEnabled());
    // The unit is held as "E:" in memory but shown, and written to the file, as the letter alone.
    EXPECT_EQ(c->E_stock->text(), QStringLiteral("Unité de  stockage: E"));
    suivant(c, 3);
    // Three advances are one short of the last step, so the way out is still closed; it opens on
    // the installation, not on the fourth advance.
    EXPECT_FALSE(c->B_finconfig->isEnabled());
    suivant(c, 1);
    EXPECT_TRUE(c->B_install->isEnabled());
    EXPECT_FALSE(c->B_suivant->isEnabled());
    c->B_install_Click();
    EXPECT_TRUE(c->B_finconfig->isEnabled());
    // Installing enables the way out but leaves this flag as it was.
    EXPECT_FALSE(liaisons.initfait);
}

// Goes through the four steps, changing a value in each of the first three, then compares the
// written file line by line and the values in memory.
TEST(Config, PassageCompletEcritLes25Lignes) {
    Monde m;
    Config *c = ouvrir();
    EXPECT_TRUE(c->B_finconfig->isEnabled());
    suivant(c, 1);
    // The software picker lives as long as the capture step: the first advance loads it and the
    // second one closes it.
    EXPECT_TRUE(formes::chargee(QStringLiteral("Logiciel")));
    EXPECT_TRUE(c->T_capt->isEnabled());
    c->T_capt->setText(QStringLiteral("D:\\Capture\\prise.exe"));
    suivant(c, 1);
    EXPECT_FALSE(formes::chargee(QStringLiteral("Logiciel")));
    EXPECT_TRUE(c->C_sauv->isEnabled());
    c->C_sauv->setChecked(true);
    suivant(c, 1);
    c->T_anneedebut->setText(QStringLiteral("1948"));
    suivant(c, 1);
    c->B_install_Click();
    // After the two opening lines, each section takes a title, a value and an empty line, so
    // counting from 0 the values stand at 3, 6, 9 and so on up to 24. The Access section has an
    // empty value, hence two empty strings in a row. The last section has no empty line after it,
    // which makes 25 lines.
    const QStringList attendu{"Fichier de configuration Saisie Photos",
                              "",
                              "[Stockage]",
                              "E",
                              "",
                              "[Logiciel photo]",
                              "Interne/Gamma=180",
                              "",
                              "[Logiciel capture]",
                              "D:\\Capture\\prise.exe",
                              "",
                              "[Logiciel Access]",
                              "",
                              "",
                              "[Sauvegarde]",
                              "oui",
                              "",
                              "[Année début]",
                              "1948",
                              "",
                              "[Mode sélection]",
                              "photo",
                              "",
                              "[Compression]",
                              "38"};
    EXPECT_EQ(m.lignes(QStringLiteral("torvanex.ini")), attendu);
    // The list of lines does not show how lines end, so the raw bytes are checked too: CRLF, and
    // nothing after the last value.
    EXPECT_TRUE(m.env.lire(m.env.dossierProg() + "/torvanex.ini").endsWith("38\r\n"));
    // Installing also updates the values in memory, so the program uses them without reading the
    // file again.
    EXPECT_EQ(configprog.logcapture, QStringLiteral("D:\\Capture\\prise.exe"));
    EXPECT_EQ(configprog.sauvegarde, QStringLiteral("oui"));
    EXPECT_EQ(configprog.anneedebut, 1948);
}

// The year is checked on the advance that leaves its step. 2100 is replaced by last year in the
// field and in the file, while 0 goes through as typed; lectini later reads a 0 as 1900.
TEST(Config, AnneeTropGrandeDevientLAnneeDerniere) {
    // Taken from today's date, so the expected value follows the calendar.
    const QString precedente = QString::number(QDate::currentDate().year() - 1);
    for (const char *saisie : {"2100", "0"}) {
        Monde m;
        Config *c = ouvrir();
        suivant(c, 3);
        c->T_anneedebut->setText(QString::fromLatin1(saisie));
        suivant(c, 1);
        const QString attendu =
            QString::fromLatin1(saisie) == QLatin1String("2100") ? precedente : QStringLiteral("0");
        EXPECT_EQ(c->T_anneedebut->text(), attendu) << saisie;
        c->B_install_Click();
        EXPECT_EQ(m.lignes(QStringLiteral("torvanex.ini")).value(18), attendu) << saisie;
    }
}

// A digit goes in without a box. A letter raises the error box and leaves the text as it was.
TEST(Config, SeulsLesChiffresEntrentDansLAnnee) {
    Monde m;
    Config *c = ouvrir();
    suivant(c, 3);
    // Removes the 1950 given by the starting state, so that the field holds just what is typed
    // here.
    c->T_anneedebut->clear();
    c->T_anneedebut->setFocus();
    EXPECT_TRUE(touche(c->T_anneedebut, Qt::Key_1, QStringLiteral("1")));
    dialogues::script().boite(QStringLiteral("ERREUR TEXTE"),
                              QStringLiteral("Seuls les chiffres sont acceptés"), vbOK, {},
                              vbExclamation);
    EXPECT_FALSE(touche(c->T_anneedebut, Qt::Key_A, QStringLiteral("a")));
    EXPECT_EQ(c->T_anneedebut->text(), QStringLiteral("1"));
}

// The editing keys type no character: they do what they do in any text box, with no box; a
// pasted year keeps its digits and the refusal is told once.
TEST(Config, LAnneeSeCorrigeCommeToutTexte) {
    Monde m;
    Config *c = ouvrir();
    suivant(c, 3);
    c->T_anneedebut->setText(QStringLiteral("1950"));
    c->T_anneedebut->setFocus();
    // The cursor goes after the last digit, so Backspace has the 0 to remove.
    c->T_anneedebut->setCursorPosition(4);
    // Boxes are counted from here, so that the checks below measure only what these keys cause.
    const int boites = dialogues::nombreBoites();
    // Backspace arrives with a control character as its text. A check that refused any text other
    // than a digit would block it and raise the box.
    EXPECT_TRUE(touche(c->T_anneedebut, Qt::Key_Backspace, QStringLiteral("\b")));
    EXPECT_EQ(c->T_anneedebut->text(), QStringLiteral("195"));
    // Ctrl+A also carries a control character. The selection it makes matters to the paste below,
    // which replaces "195"; without it the digits would be added to the old ones.
    QKeyEvent tout(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    QCoreApplication::sendEvent(c->T_anneedebut, &tout);
    EXPECT_EQ(c->T_anneedebut->selectedText(), QStringLiteral("195"));
    EXPECT_EQ(dialogues::nombreBoites(), boites);
    dialogues::script().boite(QStringLiteral("ERREUR TEXTE"),
                              QStringLiteral("Seuls les chiffres sont acceptés"), vbOK);
    // The blank in the middle is what gets refused: "19 60" becomes "1960", with one box for the
    // whole paste and not one per character.
    QApplication::clipboard()->setText(QStringLiteral("19 60"));
    QKeyEvent coller(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(c->T_anneedebut, &coller);
    EXPECT_EQ(c->T_anneedebut->text(), QStringLiteral("1960"));
    EXPECT_EQ(dialogues::nombreBoites(), boites + 1);
}

// Covers an album stored on C:, the drive that receives the backup, and the cancel button, which
// takes the wizard back to its start.
TEST(Config, UniteCSansSauvegardeEtAnnulerRepartDeZero) {
    Monde m(QStringLiteral("C:"));
    // The backup is on in memory, yet the box stays disabled at its step and the installed file
    // says "non".
    configprog.sauvegarde = QStringLiteral("oui");
    Config *c = ouvrir();
    suivant(c, 2);
    EXPECT_FALSE(c->C_sauv->isEnabled());
    c->T_anneedebut->setText(QStringLiteral("1900"));
    // Cancelling puts the step back to 0, closes the install button and restores the year from the
    // configuration: 1950 replaces the 1900 just entered.
    c->B_annul_Click();
    EXPECT_EQ(configprog.etape, 0);
    EXPECT_FALSE(c->B_install->isEnabled());
    EXPECT_EQ(c->T_anneedebut->text(), QStringLiteral("1950"));
    // Four advances are needed again, as in a newly opened wizard.
    suivant(c, 4);
    c->B_install_Click();
    const QStringList l = m.lignes(QStringLiteral("torvanex.ini"));
    EXPECT_EQ(l.size(), 25);
    EXPECT_EQ(l.value(15), QStringLiteral("non"));
    EXPECT_EQ(l.value(18), QStringLiteral("1950"));
}

TEST(Config, InstallerSurvitAuRedemarrage) {
    Monde m;
    // The album is listed on its unit and has its data folder before the installation, which then
    // leaves a copy of the configuration in the album's folder.
    m.env.ecrire(QStringLiteral("E:\\classbv\\apphotos.txt"), "FAMILLE\r\nFAMILLE.MDB\r\n1.01\r\n");
    fichiers::creerDossiers(QStringLiteral("E:\\FAMILLE\\donnees"));
    Config *c = ouvrir();
    suivant(c, 2);
    c->C_sauv->setChecked(true);
    suivant(c, 1);
    c->T_anneedebut->setText(QStringLiteral("1933"));
    suivant(c, 1);
    c->B_install_Click();
    // The album's copy is what the next start restores.
    const QStringList copie = fichiers::lireLignes(QStringLiteral("E:\\FAMILLE\\torvanex.crn"));
    // The same lines must be found in three files: the program's INI, the copy in the album and
    // the one named after the album in the program folder.
    EXPECT_EQ(copie, m.lignes(QStringLiteral("torvanex.ini")));
    EXPECT_EQ(m.lignes(QStringLiteral("FAMILLE.crn")), copie);
    // A restart: nothing in memory, the file read again.
    reinitialiserEtat();
    // The reset cleared the program folder as well, and lectini needs it to find the file.
    albumcourant.repapp = m.env.dossierProg();
    start::lectini();
    // The file holds the letter E alone; reading adds the colon back.
    EXPECT_EQ(albumcourant.unitestock, QStringLiteral("E:"));
    EXPECT_EQ(configprog.sauvegarde, QStringLiteral("oui"));
    // This flag is not a line of the file: reading derives it from the backup word.
    EXPECT_TRUE(configprog.sauvc);
    EXPECT_EQ(configprog.anneedebut, 1933);
    EXPECT_EQ(configprog.gamma, 180);
    EXPECT_EQ(configprog.logcapture, QStringLiteral("C:\\SCAN\\SCAN.EXE"));
}

TEST(Config, FichierImpossibleAEcrireSignale) {
    Monde m;
    Config *c = ouvrir();
    // Gives the state of a first configuration without its opening box, which ouvrir(false) would
    // raise and which this test does not script.
    liaisons.initfait = false;
    c->B_finconfig->setEnabled(false);
    suivant(c, 4);
    // A folder in the way of the file: the write fails whoever runs the test.
    fichiers::creerDossiers(m.env.dossierProg() + "/torvanex.ini");
    dialogues::script().boite(QStringLiteral("ERREUR CONFIGURATION"),
                              QStringLiteral("torvanex.ini"), vbOK);
    c->B_install_Click();
    // After a failed write the install button stays available, so the user can try again once the
    // obstacle is gone.
    EXPECT_TRUE(c->B_install->isEnabled());
    EXPECT_FALSE(c->B_finconfig->isEnabled()); // nothing installed: still no way out
}

TEST(Config, LogicielChoisitLeProgrammeDeCapture) {
    Monde m;
    m.env.ecrire(QStringLiteral("E:\\OUTILS\\capture.exe"), "MZ");
    // A text file next to the program, to show that the picker leaves it out: one entry is
    // expected in the list below.
    m.env.ecrire(QStringLiteral("E:\\OUTILS\\lisezmoi.txt"), "x");
    Config *c = ouvrir();
    suivant(c, 1);
    auto *l = formes::de<start::Logiciel>(QStringLiteral("Logiciel"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Caption(), QStringLiteral("Logiciel Capture"));
    // The picker opens against the right edge of the wizard.
    EXPECT_EQ(l->Left(), c->Left() + c->Width());
    l->R_lecteur->setCurrentText(QStringLiteral("e:"));
    // The handlers are called by hand in the order a user would cause them: drive, then folder,
    // then file. Each one fills the list the next one needs.
    l->R_lecteur_Change();
    l->R_repertoire_Click(QStringLiteral("E:\\OUTILS"));
    // An assertion that stops the test, because the next line uses item 0 and would have nothing
    // to read in an empty list.
    ASSERT_EQ(l->R_fichier->count(), 1);
    l->R_fichier_Click(l->R_fichier->item(0)->text());
    // The picker writes the full path straight into the wizard's capture field, with no
    // confirmation in between.
    EXPECT_EQ(c->T_capt->text(), QStringLiteral("E:\\OUTILS\\capture.exe"));
    suivant(c, 1); // the picker closes; a click in another step does nothing
    EXPECT_FALSE(formes::chargee(QStringLiteral("Logiciel")));
}

// The host's folders can be browsed: a program of /usr/bin is chosen and starts.
TEST(Config, LogicielParcourtLesDossiersDeLHoteEtLeProgrammeChoisiDemarre) {
    Monde m;
    Config *c = ouvrir();
    suivant(c, 1);
    auto *l = formes::de<start::Logiciel>(QStringLiteral("Logiciel"));
    ASSERT_NE(l, nullptr);
    // The host's root appears in the drive list next to the lettered drives, and paths below it
    // keep their forward slashes.
    l->R_lecteur->setCurrentText(QStringLiteral("/"));
    l->R_lecteur_Change();
    EXPECT_EQ(l->cheminRepertoire(), QStringLiteral("/"));
    ASSERT_EQ(l->R_repertoire->findItems(QStringLiteral("usr"), Qt::MatchExactly).size(), 1);
    l->R_repertoire_Click(QStringLiteral("/usr"));
    // Outside the root the first entry leads upwards. It shows "..", and the path to go to is kept
    // in its user data.
    ASSERT_EQ(l->R_repertoire->item(0)->text(), QStringLiteral(".."));
    EXPECT_EQ(l->R_repertoire->item(0)->data(Qt::UserRole).toString(), QStringLiteral("/"));
    l->R_repertoire_Click(QStringLiteral("/usr/bin"));
    EXPECT_EQ(l->cheminFichier(), QStringLiteral("/usr/bin"));
    // A host program has no extension to be recognised by, yet it must be listed.
    ASSERT_EQ(l->R_fichier->findItems(QStringLiteral("true"), Qt::MatchExactly).size(), 1);
    l->R_fichier_Click(QStringLiteral("true"));
    EXPECT_EQ(c->T_capt->text(), QStringLiteral("/usr/bin/true"));
    // This really starts the program. The true command ends at once and does nothing, so nothing
    // is left running.
    EXPECT_TRUE(start::lancerlogiciel(c->T_capt->text()));
}

// A stored path is started as the file it names, whatever the case it was written in; a path
// naming nothing does not start.
TEST(Config, LogicielLanceLeFichierReelSansEgardALaCasse) {
    Monde m;
    // The script is run by the host's shell, so the file it leaves must be named by its host path
    // and not by its E: path.
    const QString trace = m.env.chemin(QStringLiteral("E:\\")) + QStringLiteral("/lance");
    m.env.ecrire(QStringLiteral("E:\\Outils\\capture.sh"),
                 ("#!/bin/sh\ntouch '" + trace + "'\n").toUtf8());
    // Without the owner's execute right the host would refuse to start the script.
    QFile::setPermissions(m.env.chemin(QStringLiteral("E:\\Outils\\capture.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The folder and file were written as Outils and capture.sh; the upper-case path must still
    // find them on a file system where case counts.
    EXPECT_TRUE(start::lancerlogiciel(QStringLiteral("E:\\OUTILS\\CAPTURE.SH")));
    // The launch does not wait for the script to finish. The loop allows it up to 200 waits of 10
    // ms, about two seconds, and stops as soon as the file appears.
    for (int i = 0; i < 200 && !QFile::exists(trace); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(trace));
    EXPECT_FALSE(start::lancerlogiciel(QStringLiteral("E:\\OUTILS\\ABSENT.EXE")));
    EXPECT_FALSE(start::lancerlogiciel(QString()));
}

// The postcard wizard has no capture step and creates no capture field. Its file lacks the three
// lines of that section: 25 - 3 = 22.
TEST(Config, CartesPostalesTroisEtapesEt22Lignes) {
    lieredition(Edition::CartesPostales);
    {
        // The edition is already set when the window is built, and this inner block destroys the
        // simulated machine before the photo edition comes back.
        Monde m;
        Config *c = ouvrir();
        EXPECT_EQ(c->T_capt, nullptr);
        suivant(c, 1);
        EXPECT_TRUE(c->C_sauv->isEnabled());
        EXPECT_FALSE(formes::chargee(QStringLiteral("Logiciel")));
        suivant(c, 1);
        c->T_anneedebut->setText(QStringLiteral("2100"));
        suivant(c, 1);
        EXPECT_TRUE(c->B_install->isEnabled());
        c->B_install_Click();
        const QStringList l = m.lignes(QStringLiteral("torvelin.ini"));
        EXPECT_EQ(l.size(), 22);
        EXPECT_EQ(l.value(0), QStringLiteral("Fichier de configuration Saisie Cartes"));
        // With the capture section gone, the values after it move up by three: the backup from 15
        // to 12, the year from 18 to 15, the compression from 24 to 21.
        EXPECT_EQ(l.value(12), QStringLiteral("non"));
        EXPECT_EQ(l.value(15), QString::number(QDate::currentDate().year() - 1));
        EXPECT_EQ(l.value(21), QStringLiteral("38"));
    }
    lieredition(Edition::Photo);
}

// The postcard wizard's file as the postcard reader reads it: the wizard's own section names,
// the gamma in use, and the backup taken into memory at once.
TEST(Config, CartesPostalesRelueParLectini) {
    lieredition(Edition::CartesPostales);
    {
        Monde m;
        // Gamma, compression and mode all differ from the starting state, so the reading below can
        // be seen to return what was written.
        configprog.gamma = 250;
        configprog.compression = 60;
        configprog.modephoto = QStringLiteral("texte");
        Config *c = ouvrir();
        suivant(c, 1);
        c->C_sauv->setChecked(true);
        suivant(c, 1);
        c->T_anneedebut->setText(QStringLiteral("1925"));
        suivant(c, 1);
        c->B_install_Click();
        EXPECT_EQ(configprog.sauvegarde, QStringLiteral("oui"));
        EXPECT_TRUE(configprog.sauvc);
        const QStringList l = m.lignes(QStringLiteral("torvelin.ini"));
        ASSERT_EQ(l.size(), 22);
        EXPECT_EQ(l.value(5), QStringLiteral("[Logiciel photo]"));
        EXPECT_EQ(l.value(17), QStringLiteral("[Mode sélection]"));

        // Memory is spoiled on purpose before the reading: each value is emptied or set to
        // something else, so what comes back can only be from the file.
        configprog.gamma = 180;
        configprog.sauvc = false;
        configprog.sauvegarde.clear();
        configprog.anneedebut = 0;
        configprog.modephoto.clear();
        configprog.compression = 0;
        albumcourant.unitestock.clear();
        start::lectini();
        EXPECT_EQ(configprog.gamma, 250);
        EXPECT_EQ(albumcourant.unitestock, QStringLiteral("E:"));
        EXPECT_TRUE(configprog.sauvc);
        EXPECT_EQ(configprog.anneedebut, 1925);
        EXPECT_EQ(configprog.modephoto, QStringLiteral("texte"));
        EXPECT_EQ(configprog.compression, 60);
    }
    lieredition(Edition::Photo);
}
