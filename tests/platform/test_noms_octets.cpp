// Pictures, sounds and texts whose file name is not UTF-8 (written by another system in
// Latin-1): listed, previewed, opened and copied like any other, every layer opening them
// through fichiers, which keeps a name's bytes.

#include "platform/controleimage/controleimage.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "platform/son/son.h"
#include "platform/son/son_mp3.h"
#include "platform/son/son_onde.h"
#include "platform/texte/textriche.h"
#include "support/environnement.h"
#include "support/images_essai.h"
#include "support/sonessai.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

using namespace album;

namespace {

// "été" as an older system wrote it: one Latin-1 byte per accented letter.
const QByteArray Ete("\xe9t\xe9");

// Writes a file in C:'s folder under a name given as bytes; returns its system path as the
// folder lists it.
QString ecrireSousOctets(const test::Environnement &env, const QByteArray &nom,
                         const QByteArray &octets) {
    const QByteArray chemin = QFile::encodeName(env.dossierLecteur('C')) + '/' + nom;
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, octets.constData(), size_t(octets.size())), octets.size());
    ::close(fd);
    for (const QString &n : fichiers::listeFichiers(QStringLiteral("C:\\")))
        if (n.endsWith(QString::fromLatin1(nom.mid(Ete.size()))) && n.size() == nom.size())
            return QStringLiteral("C:\\") + n;
    ADD_FAILURE() << "not listed: " << nom.toHex().toStdString();
    return {};
}

// The files of C: removed through fichiers (the temporary folder's own removal skips names
// that are not UTF-8).
void vider() {
    fichiers::supprimerFichiers(QStringLiteral("C:\\"));
}

QByteArray encode(const QImage &image, const char *format) {
    QByteArray octets;
    QBuffer b(&octets);
    b.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&b, format));
    return octets;
}

QImage motif() {
    QImage im(12, 8, QImage::Format_RGB888);
    im.fill(QColor(200, 40, 60));
    return im;
}

TEST(NomsOctets, UneImageSeCharge) {
    test::Environnement env;
    // A JPEG (libjpeg), a PNG (Qt's reader) and a metafile (GraphicsMagick).
    const QString jpeg = QStringLiteral("C:\\x.jpg");
    imagerie::sauve(Picture(motif()), fichiers::hoteEcriture(jpeg), imagerie::FormatJpeg, 24, 2);
    struct Cas {
        const char *nom;
        QByteArray extension, octets;
        QSize taille;
    } cas[] = {
        {"jpeg", ".jpg", fichiers::lireOctets(jpeg), {12, 8}},
        {"png", ".png", encode(motif(), "PNG"), {12, 8}},
        // Drawn at the metafile's own resolution: only its proportions are the test's.
        {"wmf", ".wmf", test::wmfRectangle(96, 48, {0, 0, 96, 48}, Qt::blue), {}},
    };
    for (const Cas &c : cas) {
        const QString chemin = ecrireSousOctets(env, Ete + c.extension, c.octets);
        ASSERT_FALSE(chemin.isEmpty()) << c.nom;
        EXPECT_TRUE(fichiers::existeFichier(chemin)) << c.nom;
        const QString hote = fichiers::hote(chemin);
        imagerie::Chargement ch;
        EXPECT_NO_THROW(ch = imagerie::charge(hote)) << c.nom;
        EXPECT_FALSE(ch.image.vide()) << c.nom;
        if (c.taille.isValid())
            EXPECT_EQ(ch.image.image().size(), c.taille) << c.nom;
        else
            EXPECT_EQ(ch.image.largeur(), 2 * ch.image.hauteur()) << c.nom;
        EXPECT_EQ(ch.tailleFichier, c.octets.size()) << c.nom;
        if (c.taille.isValid()) { // a metafile has no header size
            EXPECT_EQ(imagerie::dimensions(hote), c.taille) << c.nom;
        }
        // The image control, given the system path, as the windows give it.
        ImageControl controle;
        EXPECT_NO_THROW(controle.imgcharge(chemin)) << c.nom;
        EXPECT_FALSE(controle.picture().vide()) << c.nom;
        // Copied under a name of the album, byte for byte.
        const QString copie = QStringLiteral("C:\\copie") + QString::fromLatin1(c.extension);
        fichiers::FileCopy(chemin, copie);
        EXPECT_EQ(fichiers::lireOctets(copie), c.octets) << c.nom;
    }
    vider();
}

TEST(NomsOctets, UnSonSOuvreEtSeJoue) {
    test::Environnement env;
    test::configurerSon(env.maison());
    const QString wav = QStringLiteral("C:\\x.wav");
    test::ecrireTonaliteWav(fichiers::hoteEcriture(wav), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050,
                            440, 0.4);
    const QString cheminWav = ecrireSousOctets(env, Ete + ".wav", fichiers::lireOctets(wav));
    const son::InfoSon info = son::examiner(cheminWav);
    EXPECT_TRUE(info.lisible) << info.erreur.toStdString();
    EXPECT_EQ(info.frequence, 22050);

    son::WaveAudio w;
    w.setWait(true);
    w.setDeviceType(QStringLiteral("Waveaudio"));
    w.setFileName(cheminWav);
    w.Command(QStringLiteral("Open"));
    EXPECT_EQ(w.Error(), 0) << w.ErrorMessage().toStdString();
    EXPECT_NEAR(w.Length(), 400, 20);
    w.Command(QStringLiteral("Close"));

    const QByteArray mp3 = fichiers::lireOctets(test::fixture(QStringLiteral("son/tonalite.mp3")));
    son::Mp3P p;
    EXPECT_TRUE(p.Open(ecrireSousOctets(env, Ete + ".mp3", mp3)));
    EXPECT_NEAR(p.Length(), 500, 80);
    p.Close();
    vider();
}

TEST(NomsOctets, UnTexteSeLit) {
    test::Environnement env;
    const QString chemin = ecrireSousOctets(env, Ete + ".rtf", "{\\rtf1 Bonjour}");
    TexteRiche t;
    EXPECT_NO_THROW(t.LoadFile(chemin));
    EXPECT_EQ(t.Text(), QStringLiteral("Bonjour"));
    vider();
}

} // namespace
