// Shows the comment windows on the demonstration album, for a look under a display:
//     montre_textcom [photo|carte|mariage] [texte|audio|visu|lecteur|lecteuraudio|courrier]
// texte: the comment-creation window, a photo and its text chosen; audio: the same in audio
// mode, listening to the photo's comment; visu: the viewer's comment window with text and
// sound over a photo window; lecteur, lecteuraudio: the viewer-side comment window in text
// and in audio mode, a photo chosen with a comment of the viewer's own; courrier: the
// comment-creation window on the source "E_Mail" with a received text and its sender; releve: the
// comment-creation window whose "TRANSFERER LES COMMENTAIRES E-MAIL" is pressed half a second
// after it shows, against the tests' Dovecot holding two comment messages (a text and a WAV) and
// a letter; the password prompt and the closing box are the real ones ("mot-de-passe-d-essai");
// courriergrand, relevegrand: the same with a received text of one word of 34 MB; relevesix: the
// same with six text comments for one photo (familber/bervik1).
// It works in a
// temporary program folder and drive map (the album "DEMO" on D:, made from the installed data)
// with the test sound devices, so it touches no real album and needs no sound card.

#include "comments/cadreaudio.h"
#include "comments/textcom.h"
#include "comments/texte.h"
#include "comments/textphot.h"
#include "platform/controleimage/controleimage.h"
#include "platform/courrier/courrier.h"
#include "platform/dao/dao.h"
#include "platform/fichiers/fichiers.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/ecran.h"
#include "shared/fenphotos.h"
#include "shared/formes.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "support/album_demo.h"
#include "support/environnement.h"
#include "support/imap_serveur.h"
#include "support/sonessai.h"

#include <QPushButton>
#include <QRadioButton>
#include <sndfile.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QUuid>

#include <memory>

using namespace album;

namespace {

void creerAlbum(test::Environnement &env) {
    test::creerAlbumDemo(env);
    start::Marqueur m;
    m.nomalbum = QStringLiteral("DEMO");
    m.nombd = QStringLiteral("DEMO.mdb");
    m.numversion = paramedition().versionentiere ? QStringLiteral("1") : QStringLiteral("1.01");
    m.titrealbum = QStringLiteral("Démonstration");
    m.datealbum = QStringLiteral("01/02/2024");
    const QString marqueur = QStringLiteral("D:\\") + paramedition().repmarqueur;
    fichiers::creerDossiers(marqueur);
    fichiers::ecrireTexte(marqueur + QLatin1Char('\\') + paramedition().fichmarqueur,
                          start::textefichapp(m));
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString edition = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("photo");
    test::Environnement env;
    lieredition(edition == QLatin1String("carte")     ? Edition::CartesPostales
                : edition == QLatin1String("mariage") ? Edition::Mariage
                                                      : Edition::Photo);
    env.installerDonnees();
    env.ajouterLecteur('D');
    creerAlbum(env);
    albumcourant.unitestock = QStringLiteral("D:");
    albumcourant.repapp = env.dossierProg();
    start::lectfichapp();
    configprog.sauvegarde = QStringLiteral("non");
    configprog.gamma = 100;
    const QSize ecranTaille = app.primaryScreen()->size();
    ecran.largecran = ecranTaille.width();
    ecran.hautecran = ecranTaille.height();
    ecran.largtwips = ecranTaille.width() * 15;
    ecran.hauttwips = ecranTaille.height() * 15;

    QString vue = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("texte");
    // "courriergrand", "relevegrand": the received text, or one more comment message, is one
    // word of 34 MB.
    const bool grand = vue.endsWith(QLatin1String("grand"));
    if (grand)
        vue.chop(5);
    const QByteArray motgrand = "{\\rtf1\\ansi " + QByteArray(34 << 20, 'a') + "}";
    test::configurerSon(env.maison(), test::tonalite(440, 600.0));
    comments::enregistrerFenetresCommentaires();
    const QString classeur = QStringLiteral("familber"), photo = QStringLiteral("bervik1");
    test::ecrireTonaliteWav(env.dossierLecteur('D') +
                                QStringLiteral("/DEMO/audio/familber/bervik1.wav"),
                            SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 440, 600.0);
    if (vue == QLatin1String("visu")) {
        albumcourant.lecteur = QStringLiteral("D");
        auto *f = new Fenetre(QStringLiteral("AFFICHAG"));
        f->setCaption(QStringLiteral("BERVIK1"));
        auto *image = new ImageControl(f);
        image->imgcharge(QStringLiteral("D:\\DEMO\\photos\\familber\\bervik1.jpg"));
        Fenetre::placer(image, 0, 0, 12000, 9000);
        f->Move(1500, 600, 12000, 9000);
        f->show();
        fenphotos.fenetres = {f};
        fenphotos.fenactive = 0;
        fenphotos.hautvisu = ecran.hauttwips - 2000;
        fenphotos.photocom = QStringLiteral("FAMILBER\\BERVIK1");
        fenphotos.avectexte = true;
        fenphotos.avecaudio = true;
        formes::forme(QStringLiteral("texte"))->Show();
        return app.exec();
    }
    if (vue.startsWith(QLatin1String("lecteur"))) {
        albumcourant.lecteur = QStringLiteral("D");
        albumcourant.chembd = QStringLiteral("D:\\DEMO\\donnees\\DEMO.mdb");
        QDir().mkpath(env.dossierProg() + QStringLiteral("/DEMO/familber"));
        QFile::copy(env.dossierProg() + QStringLiteral("/texte/familber/bervik1.rtf"),
                    env.dossierProg() + QStringLiteral("/DEMO/familber/bervik1.rtf"));
        QFile f(env.dossierLecteur('D') + QStringLiteral("/mailphot.txt"));
        f.open(QIODevice::WriteOnly);
        f.write("anne.bervik@exemple.fr\r\n");
        f.close();
        auto *v = formes::de<comments::Textphot>(paramedition().fenetrecomvisu);
        v->Show();
        if (vue == QLatin1String("lecteuraudio") && v->O_audio)
            v->O_audio->click();
        if (vue == QLatin1String("lecteur"))
            v->O_disque->click();
        v->L_repertoire->setCurrentRow(0);
        comments::Textphot::selectionner(v->L_fichier, photo);
        v->L_fichier_MouseDown();
        v->L_fichier_MouseUp();
        if (vue == QLatin1String("lecteuraudio") && v->F_audio)
            v->F_audio->B_ecoutaudio->click();
        return app.exec();
    }
    if (vue == QLatin1String("courrier")) {
        const QString recus = env.dossierProg() + QStringLiteral("/mail/DEMO/familber");
        QDir().mkpath(recus);
        QDir().mkpath(env.dossierProg() + QStringLiteral("/mail/DEMO/exptexte"));
        QFile::copy(env.dossierProg() + QStringLiteral("/texte/mabervik/bervik4.rtf"),
                    recus + QStringLiteral("/bervik1.rtf"));
        QFile f(env.dossierProg() + QStringLiteral("/mail/DEMO/exptexte/bervik1.txt"));
        f.open(QIODevice::WriteOnly);
        f.write("Claire Bervik <claire.bervik@exemple.fr>\r\n");
        if (grand) {
            QFile g(recus + QStringLiteral("/bervik1.rtf"));
            g.open(QIODevice::WriteOnly);
            g.write(motgrand);
        }
    }
    std::unique_ptr<test::ServeurImap> imap;
    const bool six = vue == QLatin1String("relevesix");
    if (six)
        vue = QStringLiteral("releve");
    if (vue == QLatin1String("releve")) {
        imap = std::make_unique<test::ServeurImap>();
        if (!imap->pret()) {
            qWarning("Dovecot: %s", qPrintable(imap->erreur()));
            return 1;
        }
        auto message = [](const QStringList &lignes, const QString &nom, const QByteArray &piece) {
            courrier::Message m;
            m.nomdestinataire = QStringLiteral("Album");
            m.adressedestinataire = QStringLiteral("album@exemple.fr");
            m.sujet = QStringLiteral("Commentaire");
            m.texte = lignes.join(QStringLiteral("\r\n"));
            QList<courrier::PieceJointe> pieces;
            if (!nom.isEmpty())
                pieces << courrier::PieceJointe{nom, piece};
            return courrier::composer(m, QStringLiteral("Claire Bervik <claire.bervik@exemple.fr>"),
                                      QDateTime::currentDateTime(),
                                      QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                          QStringLiteral("@exemple.fr"),
                                      pieces);
        };
        const QString premiere = paramedition().lignecommentaire;
        QFile rtf(env.dossierProg() + QStringLiteral("/texte/mabervik/bervik4.rtf"));
        rtf.open(QIODevice::ReadOnly);
        const QByteArray texte = rtf.readAll();
        for (int i = 0; i < (six ? 6 : 1); ++i)
            imap->deposer(message({premiere, QStringLiteral("DEMO"), QStringLiteral("familber/p"),
                                   QStringLiteral("bervik1.rtf")},
                                  QStringLiteral("bervik1.rtf"), texte));
        QFile son(env.dossierLecteur('D') + QStringLiteral("/DEMO/audio/familber/bervik1.wav"));
        son.open(QIODevice::ReadOnly);
        imap->deposer(message({premiere, QStringLiteral("DEMO"), QStringLiteral("mabervik/p"),
                               QStringLiteral("bervik2.wav")},
                              QStringLiteral("bervik2.wav"), son.readAll()));
        imap->deposer(message({QStringLiteral("Bonjour"), QStringLiteral("À bientôt")}, {}, {}));
        if (grand)
            imap->deposer(message({premiere, QStringLiteral("DEMO"), QStringLiteral("familber/p"),
                                   QStringLiteral("bervik3.rtf")},
                                  QStringLiteral("bervik3.rtf"), motgrand));
        courrier::Reglages r;
        r.serveurimap = QStringLiteral("127.0.0.1");
        r.portimap = imap->port();
        r.utilisateurimap = imap->utilisateur();
        courrier::ecrireReglages(env.dossierProg(), r);
    }
    auto *t = formes::de<comments::Textcom>(QStringLiteral("Textcom"));
    t->Show();
    if (vue == QLatin1String("releve")) {
        QTimer::singleShot(500, t, [t] { t->B_mail->click(); });
        return app.exec();
    }
    if (vue == QLatin1String("courrier")) {
        t->O_mail->click();
        t->choisirclasseur(classeur);
        comments::Textcom::selectionner(t->L_fichier, photo + QStringLiteral("  **"));
        t->fichiermousedown();
        t->fichiermouseup();
        return app.exec();
    }
    if (vue == QLatin1String("audio") && t->O_audio)
        t->O_audio->click();
    t->choisirclasseur(classeur);
    comments::Textcom::selectionner(t->L_fichier, photo);
    t->fichiermousedown();
    t->fichiermouseup();
    if (vue == QLatin1String("audio") && t->F_audio)
        t->F_audio->B_ecoutaudio->click();
    return app.exec();
}
