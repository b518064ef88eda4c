// The slideshow: set-up from the viewer INI, the options and the delay bar, steps in both
// directions over the whole result, the wait for the end of an audio comment, pause and "Muet",
// a photo of another disc, and the postcard edition; driven by mouse events, with the timer's
// ticks given by a clock the test drives (never the real time).
#include "monde_visu.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "shared/fenphotos.h"
#include "shared/inivisu.h"
#include "start/configfich.h"

#include <QLabel>
#include <QScrollBar>

#include <functional>

namespace album::test {
namespace {

using viewer::Controles;
using viewer::Correction;

// The panel's timer driven by the test: its real ticks are cut off, and `avancer` gives a tick
// each time the interval has passed since it was started or ticked last. Every tick of the
// slideshow restarts the timer or lets it repeat, so the next tick is always the interval
// after the last one; a user event that starts the timer is followed by `armer`.
struct Horloge {
    QTimer *timer = nullptr;
    qint64 t = 0;         // ms since the slideshow started
    qint64 prochain = -1; // time of the next tick, -1 when the timer is stopped
    QList<qint64> pas;    // times of the ticks that changed the photo

    void brancher(QTimer *minuterie) {
        timer = minuterie;
        QObject::disconnect(timer, &QTimer::timeout, nullptr, nullptr);
        t = 0;
        armer();
    }
    void armer() { prochain = timer->isActive() ? t + timer->interval() : -1; }
    // Moves the clock on by `ms`; `monde` runs before each tick with its time (a comment
    // ending, say).
    void avancer(qint64 ms, const std::function<void(qint64)> &monde = {}) {
        const qint64 fin = t + ms;
        while (timer->isActive() && prochain >= 0 && prochain <= fin) {
            t = prochain;
            if (monde)
                monde(t);
            const qint32 avant = choixvisu.rangphoto;
            const QString legende = fenphotos.prefixetitre;
            viewer::panneau()->Timer1_Timer();
            if (choixvisu.rangphoto != avant || fenphotos.prefixetitre != legende)
                pas << t;
            armer();
        }
        if (!timer->isActive())
            prochain = -1;
        t = fin;
    }
};

class Diaporama : public MondeVisu {
protected:
    // a, b, c, d: years 2004 down to 2001, so the result (years descending) lists them in
    // this order.
    static QList<LignePhoto> quatre() {
        QList<LignePhoto> r;
        int annee = 2004;
        for (const char *f : {"a", "b", "c", "d"})
            r << ligne(QString::fromLatin1(f), annee--, QStringLiteral("Lyon"),
                       QStringLiteral("Noël"), QStringLiteral("Jean"));
        return r;
    }
    void photoFichier(const LignePhoto &l, int largeur = 64, int hauteur = 48) {
        const QString dossier = env.chemin(QStringLiteral("D:\\FAMILLE\\photos\\") + l.repertoire);
        QDir().mkpath(dossier);
        Picture p = Picture::cree(largeur, hauteur, 24);
        p.image().fill(QColor(120, 140, 160));
        imagerie::sauve(p, dossier + QLatin1Char('/') + l.fichier + QStringLiteral(".jpg"), 10, 24,
                        20);
    }
    // The viewer INI with `delai` under [Mode diapo], as the user's program folder holds it.
    void iniVisu(const QString &delai) {
        start::ValeursIniAlbum v;
        v.lecteur = QStringLiteral("D");
        v.lignegamma = QStringLiteral("Interne/Gamma=180");
        v.modephoto = QStringLiteral("texte");
        QStringList lignes = start::texteinialbum(v).split(QStringLiteral("\r\n"));
        lignes[18] = delai;
        env.ecrire(albumcourant.repapp + QLatin1Char('/') + paramedition().inialbum,
                   lignes.join(QStringLiteral("\r\n")).toLatin1());
    }
    // The album, the viewer INI, the viewer opened and DIAPORAMA pressed; the timer then runs
    // on the test's clock.
    Controles *demarrer(const QList<LignePhoto> &lignes, const QString &delai,
                        const QString &version = QStringLiteral("1.02")) {
        albumDisque(lignes, {}, version);
        for (const LignePhoto &l : lignes)
            photoFichier(l);
        iniVisu(delai);
        viewer::Photo *p = ouvrirJusquaPhoto();
        if (!p)
            return nullptr;
        cliquer(p->B_diapo);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Controles *c = viewer::panneau();
        if (c)
            horloge.brancher(c->Timer1);
        return c;
    }
    static QString fenetre() {
        viewer::Affichag *f = viewer::photoFenetre(0);
        return f ? f->Caption() : QString();
    }
    static void avantDe(Controles *p, QScrollBar *a, int v) {
        a->setSliderPosition(v);
        a->setValue(v);
        (void)p;
    }
    // The controls the panel enables for the corrections are usable.
    static bool reglagesActifs(Controles *p) { return p->A_contraste->isEnabled(); }

    Horloge horloge;
};

TEST_F(Diaporama, MiseEnPlaceDepuisLIniDeLaVisionneuse) {
    struct Cas {
        const char *ini;
        bool automatique;
        int delai; // the bar's value
    } cas[] = {{"12", false, 1}, {"0", false, 1}, {"5", true, 5}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ini);
        Controles *p = demarrer(quatre(), QString::fromLatin1(c.ini));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->F_diapo->isVisible());
        EXPECT_EQ(p->O_autodiapo->isChecked(), c.automatique);
        EXPECT_EQ(p->O_manueldiapo->isChecked(), !c.automatique);
        EXPECT_EQ(p->delaidiapo(), c.delai);
        EXPECT_EQ(p->A_diapo->value(), -c.delai);
        EXPECT_EQ(p->O_autodiapo->text(), QStringLiteral("Auto:%1 s").arg(c.delai));
        EXPECT_EQ(p->Timer1->isActive(), c.automatique);
        EXPECT_EQ(p->B_pausediapo->isEnabled(), c.automatique);
        EXPECT_EQ(p->C_mute->isEnabled(), c.automatique);
        // Automatic stepping disables the adjustments; manual stepping leaves them usable.
        EXPECT_EQ(reglagesActifs(p), !c.automatique);
        EXPECT_EQ(p->sensdiapo, c.automatique ? QStringLiteral("av") : QString());
        EXPECT_EQ(inivisu.modediapo, c.automatique ? c.delai : 0);
        if (c.automatique) {
            EXPECT_EQ(p->Timer1->interval(), 5000);
        }
        horloge.avancer(60000);
        EXPECT_EQ(horloge.pas.size(), c.automatique ? 12 : 0);
        horloge.pas.clear();
        cliquer(p->B_fin);
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Diaporama, LeDelaiChangeEnAutomatiqueEtEnManuel) {
    Controles *p = demarrer(quatre(), QStringLiteral("5"));
    ASSERT_NE(p, nullptr);
    horloge.avancer(3000);
    // The bar's upper arrow lengthens the delay, the lower one shortens it.
    cliquer(p->A_diapo, QPoint(p->A_diapo->width() / 2, 2));
    EXPECT_EQ(p->delaidiapo(), 6);
    EXPECT_EQ(p->O_autodiapo->text(), QStringLiteral("Auto:6 s"));
    cliquer(p->A_diapo, QPoint(p->A_diapo->width() / 2, p->A_diapo->height() - 3));
    EXPECT_EQ(p->delaidiapo(), 5);
    // The bar let go on 7: the new delay from now on.
    avantDe(p, p->A_diapo, -7);
    horloge.armer();
    EXPECT_EQ(p->O_autodiapo->text(), QStringLiteral("Auto:7 s"));
    EXPECT_EQ(inivisu.modediapo, 7);
    horloge.avancer(6999);
    EXPECT_TRUE(horloge.pas.isEmpty());
    horloge.avancer(1);
    EXPECT_EQ(horloge.pas, (QList<qint64>{10000}));
    horloge.avancer(7000);
    EXPECT_EQ(horloge.pas, (QList<qint64>{10000, 17000}));
    EXPECT_EQ(fenphotos.prefixetitre, QStringLiteral("[3/4] "));

    // Manual: the caption only; the mode stays manual and the timer stopped.
    cliquer(p->O_manueldiapo);
    EXPECT_EQ(inivisu.modediapo, 0);
    EXPECT_FALSE(p->Timer1->isActive());
    EXPECT_FALSE(p->B_pausediapo->isEnabled());
    avantDe(p, p->A_diapo, -3);
    EXPECT_EQ(p->O_autodiapo->text(), QStringLiteral("Auto:3 s"));
    EXPECT_TRUE(p->O_manueldiapo->isChecked());
    EXPECT_FALSE(p->Timer1->isActive());
    EXPECT_EQ(inivisu.modediapo, 0);
    horloge.avancer(30000);
    EXPECT_EQ(horloge.pas.size(), 2);
    // Back to automatic: the delay the bar shows.
    cliquer(p->O_autodiapo);
    horloge.armer();
    EXPECT_EQ(inivisu.modediapo, 3);
    EXPECT_EQ(p->Timer1->interval(), 3000);
    horloge.avancer(3000);
    EXPECT_EQ(horloge.pas.size(), 3);
    EXPECT_EQ(fenphotos.prefixetitre, QStringLiteral("[4/4] "));
}

TEST_F(Diaporama, PasDansLesDeuxSensEtAuxDeuxBouts) {
    Controles *p = demarrer(quatre(), QStringLiteral("0"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\A"));
    EXPECT_EQ(viewer::frame()->Caption(), QStringLiteral("[1/4] photo/2004/Lyon/Noël/Jean"));
    // Backward from photo 1: photo 4.
    cliquer(p->B_diapar);
    EXPECT_EQ(choixvisu.rangphoto, 4);
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\D"));
    EXPECT_EQ(fenphotos.prefixetitre, QStringLiteral("[4/4] "));
    EXPECT_EQ(choixvisu.infoaffich, QStringLiteral("[4/4] photo/2001/Lyon/Noël/Jean"));
    EXPECT_EQ(viewer::frame()->Caption(), choixvisu.infoaffich);
    EXPECT_FALSE(p->Timer1->isActive());
    // Forward from the last: photo 1 with "[1/4] ".
    cliquer(p->B_diapav);
    EXPECT_EQ(choixvisu.rangphoto, 1);
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\A"));
    EXPECT_EQ(fenphotos.prefixetitre, QStringLiteral("[1/4] "));
    EXPECT_FALSE(p->Timer1->isActive());
    horloge.avancer(60000);
    EXPECT_TRUE(horloge.pas.isEmpty());
    // One window at a time: the one of the previous step is gone.
    EXPECT_EQ(fenphotos.nbfen, 1);
    EXPECT_FALSE(formes::photoChargee(1));
}

TEST_F(Diaporama, LesReglagesSontNeutresApresChaquePas) {
    Controles *p = demarrer(quatre(), QStringLiteral("0"));
    ASSERT_NE(p, nullptr);
    viewer::Affichag *f = viewer::photoFenetre(0);
    cliquer(f->L_photo);
    avantDe(p, p->A_contraste, 200);
    avantDe(p, p->A_angle, 90);
    ASSERT_TRUE(fenphotos.flagangle);
    ASSERT_EQ(p->derregl, QString());
    avantDe(p, p->A_nettete, 300);
    ASSERT_TRUE(fenphotos.flagnet);
    cliquer(p->B_diapav);
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\B"));
    for (Correction c : {Correction::Intensite, Correction::Contraste, Correction::Nettete,
                         Correction::Saturation, Correction::Angle})
        EXPECT_EQ(p->curseur(c)->value(), 0) << int(c);
    EXPECT_EQ(p->E_contraste->text(), QStringLiteral("Contraste:0"));
    EXPECT_EQ(p->E_nettete->text(), QStringLiteral("Netteté:0"));
    EXPECT_EQ(p->E_angle->text(), QStringLiteral("Ang:0"));
    EXPECT_FALSE(fenphotos.flagnet || fenphotos.flagcont || fenphotos.flagangle);
    EXPECT_TRUE(p->derregl.isEmpty());
    EXPECT_FALSE(p->B_initreglage->isEnabled());
    // The new photo is shown as loaded, its base the same picture.
    viewer::Affichag *g = viewer::photoFenetre(0);
    EXPECT_EQ(g->L_photo->picture().image(), p->L_sauvtot[0]->picture().image());
    EXPECT_EQ(g->L_photo->picture().largeur(), 64);
}

TEST_F(Diaporama, UneSeulePhotoEstMontreeDeNouveau) {
    Controles *p = demarrer({ligne("seule", 1990)}, QStringLiteral("1"));
    ASSERT_NE(p, nullptr);
    horloge.avancer(3000);
    EXPECT_EQ(horloge.pas.size(), 0); // the caption and the photo stay the same
    EXPECT_EQ(choixvisu.rangphoto, 1);
    EXPECT_EQ(fenphotos.prefixetitre, QStringLiteral("[1/1] "));
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\SEULE"));
    EXPECT_TRUE(p->Timer1->isActive());
    EXPECT_NE(viewer::photoFenetre(0)->L_photo->picture().largeur(), 0);
}

TEST_F(Diaporama, UnePhotoDUnAutreDisqueMontreSonDisque) {
    LignePhoto noel = ligne("noel", 1991, "Lyon", "Noël", "Jean", "photo", 1.07);
    noel.repertoire = QStringLiteral("famille1");
    dialogues::script().boite(QStringLiteral("DISQUE 1.05"), QString(), vbYes);
    Controles *p = demarrer({ligne("ici", 1995, "Paris", "", "", "photo", 1.05), noel},
                            QStringLiteral("0"), QStringLiteral("1.05"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\ICI"));
    cliquer(p->B_diapav);
    EXPECT_TRUE(choixvisu.autredisque);
    EXPECT_FALSE(choixvisu.surdisque);
    EXPECT_EQ(choixvisu.imagechoix[1],
              fichiers::joindre(albumcourant.repapp, QStringLiteral("cd107.jpg")));
    EXPECT_EQ(fenetre(), QStringLiteral("FAMILLE1\\NOEL:Cette photo est sur le disque 1.07"));
    EXPECT_EQ(viewer::frame()->Caption(), QStringLiteral("[2/2] photo/1991/Lyon/Noël/Jean"));
    // The placeholder is shown.
    EXPECT_FALSE(viewer::photoFenetre(0)->L_photo->picture().vide());
    // Back on this disc.
    cliquer(p->B_diapav);
    EXPECT_FALSE(choixvisu.autredisque);
    EXPECT_TRUE(choixvisu.surdisque);
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\ICI"));
}

// The comment window's part, as it will play it: the sound starts when the photo is shown
// (`finaudio` False) and ends `duree` ms later.
struct Commentaire {
    qint64 debut = -1, duree = 0;
    void montre(qint64 t, qint64 d) {
        debut = t;
        duree = d;
        fenphotos.finaudio = false;
    }
    void operator()(qint64 t) const {
        if (debut >= 0 && t >= debut + duree)
            fenphotos.finaudio = true;
    }
};

TEST_F(Diaporama, AttenteDeLaFinDUnCommentaireAudio) {
    struct Cas {
        const char *nom;
        qint64 duree;
        qint64 pasAttendu; // time of the step after photo b, shown at 2000
    } cas[] = {{"5 s: au premier contrôle après la fin", 5050, 7100},
               {"1 s: après le délai", 1000, 4000}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        QList<LignePhoto> l = quatre();
        l[1].audio = true;
        Controles *p = demarrer(l, QStringLiteral("2"));
        ASSERT_NE(p, nullptr);
        horloge.avancer(2000);
        ASSERT_EQ(fenetre(), QStringLiteral("CLASSE01\\B  (A)"));
        ASSERT_TRUE(fenphotos.avecaudio);
        Commentaire com;
        com.montre(2000, c.duree);
        horloge.avancer(2100, com); // up to 4100
        if (c.pasAttendu > 4000) {
            EXPECT_EQ(p->Timer1->interval(), 100);
        }
        horloge.avancer(c.pasAttendu - 4100 + 99, com);
        ASSERT_EQ(horloge.pas.size(), 2);
        EXPECT_EQ(horloge.pas[1], c.pasAttendu);
        EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\C"));
        // Back to the delay.
        EXPECT_EQ(p->Timer1->interval(), 2000);
        horloge.avancer(2000);
        EXPECT_EQ(horloge.pas.size(), 3);
        horloge.pas.clear();
        cliquer(p->B_fin);
        formes::toutDecharger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Diaporama, MuetPendantLAttentePuisPauseEtReprise) {
    QList<LignePhoto> l = quatre();
    l[1].audio = true;
    Controles *p = demarrer(l, QStringLiteral("2"));
    ASSERT_NE(p, nullptr);
    horloge.avancer(2000);
    Commentaire com;
    com.montre(2000, 60000);
    horloge.avancer(2550, com); // waiting, checks every 100 ms
    EXPECT_EQ(horloge.pas.size(), 1);
    EXPECT_EQ(p->Timer1->interval(), 100);
    cliquer(p->C_mute);
    EXPECT_TRUE(p->C_mute->isChecked());
    EXPECT_TRUE(fenphotos.finaudio);
    horloge.avancer(100);
    EXPECT_EQ(horloge.pas, (QList<qint64>{2000, 4600}));

    // Pause: nothing moves; forward resumes at the next tick, not at once.
    cliquer(p->B_pausediapo);
    EXPECT_FALSE(p->Timer1->isActive());
    EXPECT_TRUE(p->O_autodiapo->isChecked());
    EXPECT_TRUE(reglagesActifs(p));
    horloge.avancer(10000);
    EXPECT_EQ(horloge.pas.size(), 2);
    cliquer(p->B_diapav);
    horloge.armer();
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\C"));
    EXPECT_FALSE(reglagesActifs(p));
    horloge.avancer(1999);
    EXPECT_EQ(horloge.pas.size(), 2);
    horloge.avancer(1);
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\D"));
    // Backward in automatic mode: from the next tick on, backwards.
    cliquer(p->B_diapar);
    horloge.armer();
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\D"));
    horloge.avancer(2000);
    EXPECT_EQ(fenetre(), QStringLiteral("CLASSE01\\C"));
    // The mode and delay are kept for the next viewing.
    cliquer(p->B_fin);
    EXPECT_EQ(inivisu.modediapo, 2);
}

class DiaporamaCartes : public Diaporama {
protected:
    Edition edition() const override { return Edition::CartesPostales; }
};

TEST_F(DiaporamaCartes, NiEffetsNiYeuxRougesNiMuetEtUnPasAChaqueTop) {
    QList<LignePhoto> l = quatre();
    Controles *p = demarrer(l, QStringLiteral("3"));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->B_effets->isVisible());
    EXPECT_FALSE(p->B_redeye->isVisible());
    EXPECT_FALSE(p->B_appry->isVisible());
    EXPECT_FALSE(p->B_annry->isVisible());
    EXPECT_FALSE(p->C_mute->isVisible());
    EXPECT_TRUE(p->F_diapo->isVisible());
    // No audio wait, even with the flag left set.
    fenphotos.avecaudio = true;
    fenphotos.finaudio = false;
    horloge.avancer(9000);
    EXPECT_EQ(horloge.pas, (QList<qint64>{3000, 6000, 9000}));
    EXPECT_EQ(p->Timer1->interval(), 3000);
}

} // namespace
} // namespace album::test
