// Comment file paths and flags, the address file, killcom.

#include "comments/fichcom.h"
#include "monde_son.h"
#include "platform/dao/dao.h"
#include "platform/dialogues/dialogues.h"

#include <gtest/gtest.h>

using namespace album;
using namespace album::comments;
using album::test::MondeSon;

namespace {

TEST(Fichcom, CheminsDesCommentairesEtDeLeurSauvegarde) {
    MondeSon m;
    // The genre chooses the texte or audio folder and the current album gives the unit, D: here.
    // dossiercom can be given another unit, as with E: below.
    EXPECT_EQ(fichiercom(Genre::Texte, "CLASSEUR", "img001", ".rtf"),
              QStringLiteral("D:\\vacances\\texte\\CLASSEUR\\img001.rtf"));
    EXPECT_EQ(fichiercom(Genre::Audio, "CLASSEUR", "img001", ".wav"),
              QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\img001.wav"));
    EXPECT_EQ(dossiercom(Genre::Audio, "CLASSEUR", "E:"),
              QStringLiteral("E:\\vacances\\audio\\CLASSEUR"));
    EXPECT_EQ(dossiersauv(Genre::Audio, "CLASSEUR"),
              QStringLiteral("c:\\vacances\\audio\\CLASSEUR"));
    EXPECT_EQ(cheminmail(), m.env.dossierProg() + QStringLiteral("\\mailphot.txt"));

    // No backup when it is off, nor when the album itself lives on C:.
    configprog.sauvegarde = QStringLiteral("non");
    EXPECT_EQ(dossiersauv(Genre::Audio, "CLASSEUR"), QString());
    // The setting is put back to "oui" before the unit changes, so the second empty result can
    // come only from the album being on C:.
    configprog.sauvegarde = QStringLiteral("oui");
    albumcourant.unitestock = QStringLiteral("C:");
    EXPECT_EQ(dossiersauv(Genre::Texte, "CLASSEUR"), QString());

    // The program folder is the context's, whatever the current folder.
    QDir::setCurrent(m.env.racine());
    EXPECT_EQ(dansprog("enreg.wav"), m.env.dossierProg() + QStringLiteral("\\enreg.wav"));
    // The edition decides the name of the address file: mailphot.txt before this call, mailmar.txt
    // after it, in the same program folder.
    lieredition(Edition::Mariage);
    EXPECT_EQ(cheminmail(), m.env.dossierProg() + QStringLiteral("\\mailmar.txt"));
}

TEST(Fichcom, LeFichierDAdresse) {
    MondeSon m;
    const QString f = m.env.dossierProg() + QStringLiteral("/mailphot.txt");
    struct Cas {
        const char *nom;
        QByteArray contenu;
        QString attendu;
    } cas[] = {
        {"CR seul", "anne@exemple.fr\rsuite\r\n", "anne@exemple.fr"},
        {"CR LF", "paul@exemple.fr\r\nautre\r\n", "paul@exemple.fr"},
        {"LF", "lea@exemple.fr\n", "lea@exemple.fr"},
        {"blancs gardés", "  \r\n", "  "},
        {"vide", "", ""},
    };
    // The address is what stands before the first CR or LF, so a lone CR ends it too, and blanks
    // are not trimmed. An empty file gives an empty address; the argument "avant" comes back only
    // when there is no file, which is checked after the loop.
    for (const auto &c : cas) {
        MondeSon::ecrire(f, c.contenu);
        EXPECT_EQ(adrmail(QStringLiteral("avant")), c.attendu) << c.nom;
    }
    QFile::remove(f);
    EXPECT_EQ(adrmail(QStringLiteral("avant")), QStringLiteral("avant")) << "missing file";

    // OK with an empty box leaves the file; with an address, one CR LF line.
    MondeSon::ecrire(f, "ancienne@exemple.fr\r\n");
    EXPECT_TRUE(B_admail_Click(QString()));
    EXPECT_EQ(m.env.lire(f), QByteArray("ancienne@exemple.fr\r\n"));
    EXPECT_TRUE(B_admail_Click(QStringLiteral("émile@exemple.fr")));
    // The é is written as the single byte E9, not as the two bytes of UTF-8. The escape stops at
    // the m because m is not a hexadecimal digit; a following letter from a to f would be read as
    // part of it.
    EXPECT_EQ(m.env.lire(f), QByteArray("\xe9mile@exemple.fr\r\n"));
    // Three spaces count as an address: only a truly empty string leaves the file alone.
    EXPECT_TRUE(B_admail_Click(QStringLiteral("   ")));
    EXPECT_EQ(m.env.lire(f), QByteArray("   \r\n"));
}

TEST(Fichcom, UneAdresseQuiNePeutEtreEcriteLeDit) {
    MondeSon m;
    QDir().mkpath(m.env.dossierProg() + QStringLiteral("/mailphot.txt")); // a folder in its way
    dialogues::script().boite(QStringLiteral("ADRESSE E-MAIL"), QStringLiteral("mailphot.txt"),
                              vbOK);
    EXPECT_FALSE(B_admail_Click(QStringLiteral("anne@exemple.fr")));
}

TEST(Fichcom, KillcomIgnoreLesEchecs) {
    MondeSon m;
    const QString f = m.stock + QStringLiteral("/img001.rtf");
    MondeSon::ecrire(f);
    killcom(QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\IMG001.RTF"));
    EXPECT_FALSE(QFile::exists(f));
    // Nothing is asserted after these two calls: the test passes if killcom simply returns, for an
    // absent file and for a path on Q:.
    killcom(QStringLiteral("D:\\vacances\\audio\\CLASSEUR\\absent.rtf"));
    killcom(QStringLiteral("Q:\\rien.rtf"));
}

TEST(Fichcom, LesDrapeauxSuiventLaPhoto) {
    MondeSon m;
    const QString base = m.env.racine() + QStringLiteral("/vacances.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ALBUM_DATA_DIR "/donnees/toto.mdb"), base));
    // QFile::copy carries the permissions over, so a read-only source would give a base that
    // cannot be written.
    QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    dao::Database db(base);
    // The table is emptied so that the two rows added below are the only ones the ordered query
    // returns.
    db.Execute(QStringLiteral("DELETE FROM photos"));
    for (const char *p : {"img001", "img002"}) {
        dao::Recordset rs = db.OpenRecordset(QStringLiteral("photos"));
        rs.AddNew();
        rs.setValue(QStringLiteral("repertoire"), QStringLiteral("CLASSEUR"));
        rs.setValue(QStringLiteral("fichier"), QString::fromLatin1(p));
        rs.Update();
    }
    // The row is found by photo and binder together, without regard to case. The result tells
    // whether such a row exists: a known photo in another binder and an unknown photo both give
    // false.
    EXPECT_TRUE(ecrireflag(db, Genre::Audio, "IMG001", "classeur", true));
    EXPECT_TRUE(ecrireflag(db, Genre::Texte, "img002", "CLASSEUR", true));
    EXPECT_FALSE(ecrireflag(db, Genre::Audio, "img001", "AUTRECLA", true));
    EXPECT_FALSE(ecrireflag(db, Genre::Audio, "img003", "CLASSEUR", true));
    dao::Recordset rs = db.OpenRecordset(
        QStringLiteral("SELECT fichier, texte, audio FROM photos ORDER BY fichier"));
    // The first row is img001, the second img002. Both flags are read on each, to show that
    // writing one genre leaves the other flag as it was.
    EXPECT_EQ(rs.Fields("audio").toBool(), true);
    EXPECT_EQ(rs.Fields("texte").toBool(), false);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("audio").toBool(), false);
    EXPECT_EQ(rs.Fields("texte").toBool(), true);
    // Clearing a flag returns true as well, since the result speaks of the row and not of the
    // flag's new value.
    EXPECT_TRUE(ecrireflag(db, Genre::Audio, "img001", "CLASSEUR", false));
}

} // namespace
