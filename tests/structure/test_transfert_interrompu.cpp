// A recovery that stops once the album's files began to go (the program killed, or a failure):
// the album's own database never comes back over what is left of the album. The next start
// says the album is incomplete and how to finish it, at every start until a recovery runs to
// its end; the recovery run again completes the album.
#include "test_transfert_monde.h"

#include "platform/base/systeme.h"
#include "platform/dialogues/terminer.h"
#include "start/depart.h"

#include <QMap>
#include <functional>

using namespace album;
using namespace album::test;

namespace {

// What the death of the process is to the code under test: an exception none of its handlers
// catches, so that nothing after the point of death runs.
struct Tue {};

Disque famille() {
    Disque d;
    d.personnes = {{"Jean", "/", "/", "/", "/", "idjean", "vjean"}, {"Paul"}};
    d.photos = {{"CLASS001", "p1", "Jean"}, {"CLASS002", "p2", "Paul"}};
    d.fichiers = {"PHOTOS\\CLASS001\\p1.jpg", "MINIATUR\\CLASS001\\p1.jpg",
                  "PHOTOS\\CLASS002\\p2.jpg", "MINIATUR\\CLASS002\\p2.jpg",
                  "VOIX\\vjean.wav",          "IDENTITE\\idjean.jpg"};
    return d;
}

const QString Interrompue = "RECUPERATION INTERROMPUE";

class RecuperationInterrompue : public TransfertTest {
protected:
    void SetUp() override {
        TransfertTest::SetUp();
        // The album's own binder and photo, which its own database describes.
        env.ecrire("D:\\FAMILLE\\photos\\VIEUXCLA\\ANCIENNE.jpg", "ancienne");
        env.ecrire("D:\\FAMILLE\\miniatur\\VIEUXCLA\\ANCIENNE.jpg", "ancienne");
        insererDisque(famille());
    }

    // Runs the recovery and kills the program at the first progress text beginning with
    // `etape`; the files are left as the kill leaves them (the window's own cleanup, which a
    // killed program never runs, is undone).
    void tuerPendant(const QString &etape) {
        structure::Transfert *t = ouvrir();
        t->B_sup_Click();
        script().boite("BARRE DE PROGRESSION", "Ne vous inquiétez pas.", vbOK);
        t->suiviProgression = [&](const QString &texte, int, int) {
            if (texte.startsWith(etape))
                throw Tue{};
        };
        EXPECT_THROW(t->B_recup_Click(), Tue);
        t->suiviProgression = {};
        QMap<QString, QByteArray> laisses;
        for (const QString &f :
             {prog("albumtr.mdb"), prog("albumtr.txt"), prog("tempalb.mdb"), baseAlbum()}) {
            QFile in(f);
            if (in.open(QIODevice::ReadOnly))
                laisses[f] = in.readAll();
        }
        dao::fermerTout(baseAlbum());
        formes::toutDecharger();
        for (const QString &f : {prog("albumtr.mdb"), prog("albumtr.txt"), prog("tempalb.mdb")})
            QFile::remove(f);
        for (auto it = laisses.cbegin(); it != laisses.cend(); ++it)
            env.ecrire(it.key(), it.value());
    }

    // A new run of the program: its start window's start-up, on a 1280 x 1024 screen. The
    // disc is out of its drive meanwhile: in the drive, it would start the program on the
    // album-disc road.
    bool demarrer() {
        env.demonter('E');
        formes::toutDecharger();
        reinitialiserEtat();
        lieredition(Edition::Photo);
        metriques::definirTwipsParPixel(15, 15);
        metriques::definirEcran(1280, 1024);
        metriques::definirSymboleDecimal(",");
        systeme::modeTest(true, true, 4ull << 30);
        start::enregistrerDepart();
        structure::enregistrerFenetreTransfert();
        const bool r = gestionnaire([] { formes::forme("DEPART"); });
        env.monter('E');
        return r;
    }
    void attendreMessageInterrompue() {
        script().boite(Interrompue,
                       "lancer l'application sans le CDRom source, puis, au menu, mettre en "
                       "place le CDRom source et choisir:\rRECUPERER UN ALBUM PHOTOS EXISTANT",
                       vbOK, {}, vbExclamation);
    }
    QStringList fichiersPhotos() const {
        return valeurs(baseAlbum(), "SELECT fichier FROM photos ORDER BY fichier");
    }
};

TEST_F(RecuperationInterrompue, TueeEnCoursDeRoute_LeDemarrageNeRetablitPasLAncienneBase) {
    const struct {
        const char *cas;
        const char *etape;
    } cas[] = {
        {"classeurs détruits, table refaite", "Création répertoires"},
        {"pendant la copie des photos", "Transfert dans les répertoires"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        tuerPendant(c.etape);
        // The album's own binder is already gone from the unit.
        ASSERT_FALSE(QFile::exists(env.chemin("D:\\FAMILLE\\photos\\VIEUXCLA\\ANCIENNE.jpg")));

        for (int fois = 0; fois < 2; ++fois) {
            SCOPED_TRACE(fois);
            attendreMessageInterrompue();
            ASSERT_TRUE(demarrer());
            EXPECT_FALSE(fin::termine());
            const QString texte = script().boites().back().texte;
            EXPECT_TRUE(texte.startsWith("La récupération de l'album D:\\FAMILLE a été "
                                         "interrompue.\r"))
                << texte.toStdString();
            EXPECT_FALSE(texte.contains("rétablie"));
            // The database that described the deleted binder stays aside.
            EXPECT_FALSE(fichiersPhotos().contains("ANCIENNE"));
            EXPECT_TRUE(QFile::exists(prog("albumtr.txt")));
        }
        // Run again with the disc, the recovery completes the album and the mark goes.
        structure::Transfert *t = ouvrir();
        recuperer(t);
        EXPECT_EQ(t->E_prog->text(), "Transfert terminé:2 photos transférées");
        EXPECT_EQ(fichiersPhotos(), (QStringList{"p1", "p2"}));
        for (const char *f :
             {"D:\\FAMILLE\\photos\\CLASS001\\p1.jpg", "D:\\FAMILLE\\miniatur\\CLASS002\\p2.jpg"})
            EXPECT_TRUE(QFile::exists(env.chemin(f))) << f;
        t->B_fin_Click();
        EXPECT_FALSE(QFile::exists(prog("albumtr.txt")));
        EXPECT_FALSE(QFile::exists(prog("albumtr.mdb")));
        const size_t boites = script().boites().size();
        ASSERT_TRUE(demarrer());
        EXPECT_EQ(script().boites().size(), boites);
        EXPECT_EQ(fichiersPhotos(), (QStringList{"p1", "p2"}));
    }
}

// A failure once the files began to go is told in the window; leaving it does not put the
// album's own database back either, and the next start says the album is incomplete.
TEST_F(RecuperationInterrompue, EchecEnCoursDeRoute_QuitterNeRetablitPasLAncienneBase) {
    structure::Transfert *t = ouvrir();
    dao::essai::avantRenommage([] { throw Erreur(TypeErreur::PermissionRefusee, "essai"); });
    recuperer(t, {}, "ERREUR TRANSFERT", "L'album est incomplet: relancer la récupération");
    dao::essai::avantRenommage({});
    t->B_fin_Click();
    EXPECT_EQ(fichiersPhotos(), (QStringList{"p1", "p2"}));
    attendreMessageInterrompue();
    ASSERT_TRUE(demarrer());
    EXPECT_EQ(fichiersPhotos(), (QStringList{"p1", "p2"}));
}

} // namespace
