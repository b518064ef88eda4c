// The photo e-mail window: choosing the photo (the first list, the paged photo list and its
// thumbnail) and preparing it (the compression search, the resize and compression bars, the
// display gamma, the note).
#include "output/envoi.h"

#include "platform/base/erreurs.h"
#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/imagerie/imagerie.h"
#include "platform/son/son_barre.h"
#include "platform/texte/textriche.h"
#include "shared/albumcourant.h"
#include "shared/configprog.h"
#include "shared/paramedition.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <vector>

namespace album::output {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

constexpr int HauteurLigne = 195; // twips, a row of L_fichier

QString cheminalbum(const QString &dossier, const QString &classeur, const QString &nom) {
    return albumcourant.lecteur + QStringLiteral(":\\") + albumcourant.nomalbum +
           QLatin1Char('\\') + dossier + QLatin1Char('\\') + classeur + QLatin1Char('\\') + nom;
}

void illisible(const QString &quoi, const QString &chemin, const Erreur &e) {
    MsgBox(quoi + QStringLiteral(" ne peut pas être lue:") + QLatin1Char('\r') + chemin +
               QLatin1Char('\r') + e.description(),
           vbExclamation, QStringLiteral("ENVOI PHOTOS"));
}

} // namespace

namespace {

// Sizes of a picture's JPEG files by factor, each factor encoded once; the factors asked
// together are encoded side by side, each on a thread of its own.
class Mesures {
public:
    Mesures(const Picture &image, double rapport = 1.0) : image_(image), rapport_(rapport) {}
    QList<qint64> operator()(const QList<int> &facteurs) {
        std::vector<std::pair<int, std::future<QByteArray>>> encours;
        const bool gris = image_.gris();
        for (int f : facteurs)
            if (!octets_.count(f))
                encours.emplace_back(f, std::async(std::launch::async, [this, f, gris] {
                                         return imagerie::encodeJpeg(image_, f, gris);
                                     }));
        for (auto &[f, resultat] : encours)
            octets_[f] = resultat.get();
        QList<qint64> t;
        for (int f : facteurs)
            t << qint64(double(octets_[f].size()) * rapport_);
        return t;
    }
    qint64 taille(int f) { return (*this)({f}).value(0); }
    QByteArray prendre(int f) { return std::move(octets_[f]); }
    void setRapport(double r) { rapport_ = r; }
    double rapport() const { return rapport_; }

private:
    const Picture &image_;
    double rapport_;
    std::map<int, QByteArray> octets_;
};

// The picture's DCT blocks of 8 x 8 pixels, one in 4 across and in 4 down, spread over the
// whole picture; empty when the picture is too small to sample.
Picture echantillon(const Picture &image) {
    constexpr int Bloc = 8, Pas = 4;
    const int colonnes = image.largeur() / (Bloc * Pas), lignes = image.hauteur() / (Bloc * Pas);
    if (colonnes < 2 || lignes < 2)
        return {};
    Picture e = Picture::cree(colonnes * Bloc, lignes * Bloc, image.bits());
    const QImage &source = image.image();
    QImage &cible = e.image();
    const int octetsPixel = image.gris() ? 1 : 3;
    for (int l = 0; l < lignes; ++l)
        for (int r = 0; r < Bloc; ++r) {
            const uchar *s = source.constScanLine((l * Pas + 1) * Bloc + r);
            uchar *c = cible.scanLine(l * Bloc + r);
            for (int k = 0; k < colonnes; ++k)
                std::memcpy(c + k * Bloc * octetsPixel, s + ((k * Pas + 2) * Bloc) * octetsPixel,
                            size_t(Bloc * octetsPixel));
        }
    return e;
}

double surface(const Picture &p) {
    return double(p.largeur()) * p.hauteur();
}

} // namespace

// Whole encodings cost the most, so as few as possible are made. The sample's estimate is
// encoded first, alone; the sample is then scaled by what the picture gave there, which usually
// puts the corrected estimate on the answer or next to it. The search then starts from it,
// two factors at a time (the estimate and its neighbour below: the pair that proves the answer),
// with the size already measured known. Usually two or three whole encodings in all.
Compression compresser(const Picture &image, qint64 reference) {
    Mesures entier(image);
    Compression c;
    const Picture e = echantillon(image);
    int estimation = 0;
    if (!e.vide()) {
        Mesures m(e, surface(image) / surface(e));
        const int e1 = recherchecompression(std::ref(m), reference);
        const qint64 reel = entier.taille(e1);
        const qint64 estime = m.taille(e1);
        if (estime > 0)
            m.setRapport(m.rapport() * double(reel) / double(estime));
        estimation = recherchecompression(std::ref(m), reference);
    }
    c.facteur = recherchecompression(std::ref(entier), reference, estimation, 2);
    c.octets = entier.prendre(c.facteur);
    return c;
}

// --- Choosing --------------------------------------------------------------------------------

void Envoi::L_evenement_Click() {
    if (!L_evenement->currentItem() || !L_evenement->currentItem()->isSelected())
        return;
    F_redim->hide();
    initenvoi();
    L_fichint->clear();
    if (L_evenement->currentRow() < 0)
        return;
    const ProfilEnvoi &p = profilenvoi();
    try {
        QString sql = QStringLiteral("SELECT * FROM photos WHERE [%1] = ?").arg(p.champ);
        if (!p.ordreliste.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + p.ordreliste;
        D_photo.setRecordSource(sql, {L_evenement->currentItem()->text()});
        D_photo.Refresh();
        for (dao::Recordset &rs = D_photo.Recordset(); !rs.Eof(); rs.MoveNext())
            L_fichint->addItem(rs.Fields(QStringLiteral("fichier")).toString());
    } catch (const Erreur &e) {
        qCWarning(lc) << "photos non lues" << e.description();
        MsgBox(QStringLiteral("La base de l'album ne peut pas être lue:") + QLatin1Char('\r') +
                   e.description(),
               vbExclamation, QStringLiteral("BASE DE DONNEES"));
    }
    listefichier();
}

void Envoi::A_fich_Change() {
    listefichier();
}

// A shorter list than the bar's position brings the bar back within the new range; the page
// is filled once, from there.
void Envoi::listefichier() {
    L_fichier->clear();
    const int n = L_fichint->count();
    {
        // A list shorter than the bar's position starts at the page that ends with its last
        // name, rather than showing that name alone.
        const QSignalBlocker bloque(A_fich);
        const int position = A_fich->value();
        A_fich->setMaximum(std::max(0, n - 1));
        if (position > n - 1)
            A_fich->setValue(std::max(0, n - 16));
    }
    if (n == 0)
        return;
    const int p = A_fich->value();
    const int dernier = std::min(p + 15, A_fich->maximum());
    for (int i = p; i <= dernier; ++i)
        L_fichier->addItem(L_fichint->item(i)->text());
    // The row height the pointer's rows are counted in.
    for (int i = 0; i < L_fichier->count(); ++i)
        L_fichier->item(i)->setSizeHint(QSize(0, pixels(HauteurLigne)));
}

// The row under the pointer: negative above the list, the count below its last name.
void Envoi::rangfichier(int y, bool) {
    L_fichier_MouseMove(twips(y));
}

void Envoi::L_fichier_MouseMove(int y) {
    int rang;
    const int ypx = pixels(y);
    if (ypx < 0)
        rang = -1 - (-ypx) / pixels(HauteurLigne);
    else {
        const QModelIndex i = L_fichier->indexAt(QPoint(2, ypx));
        rang = i.isValid() ? i.row() : L_fichier->count();
    }
    if (rang > L_fichier->count() - 1) {
        texteprec.clear();
        L_fichier->clearSelection();
        L_fichier->setCurrentRow(-1, QItemSelectionModel::Clear);
        return;
    }
    if (rang < 0)
        return;
    L_fichier->setCurrentRow(rang, QItemSelectionModel::ClearAndSelect);
    const QString nom = L_fichier->item(rang)->text();
    if (nom == texteprec || nom.isEmpty())
        return;
    QString sql = QStringLiteral("SELECT * FROM photos WHERE [fichier] = ?");
    if (!profilenvoi().ordreapercu.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + profilenvoi().ordreapercu;
    texteprec = nom;
    QString miniature;
    try {
        D_photo.setRecordSource(sql, {nom});
        D_photo.Refresh();
        dao::Recordset &rs = D_photo.Recordset();
        if (rs.Eof()) {
            L_miniat->hide();
            return;
        }
        miniature = cheminalbum(QStringLiteral("miniatur"),
                                rs.Fields(QStringLiteral("repertoire")).toString(),
                                nom + paramedition().extminiature);
        L_miniat->imgcharge(miniature);
    } catch (const Erreur &e) {
        qCWarning(lc) << "miniature illisible" << miniature << e.description();
        L_miniat->hide();
        illisible(QStringLiteral("La miniature"), miniature.isEmpty() ? nom : miniature, e);
        return;
    }
    tailleminiat();
}

void Envoi::tailleminiat() {
    L_miniat->hide();
    L_miniat->imggamma(configprog.gamma);
    const double largimage = L_miniat->imglargeur(), hautimage = L_miniat->imghauteur();
    if (largimage <= 0 || hautimage <= 0)
        return;
    int l, h;
    if (largimage > hautimage) {
        l = 1095;
        h = int(hautimage * 1095 / largimage);
    } else {
        h = 1095;
        l = int(largimage * 1095 / hautimage);
    }
    placer(L_miniat, 2700 + (1200 - l) / 2, 3000 + (1095 - h) / 2, l, h);
    L_miniat->show();
}

void Envoi::L_fichier_MouseDown() {
    F_redim->hide();
    L_photo->hide();
    notefixe.clear();
    T_photo->setText(QString());
}

// A release where no name is selected does nothing; a photo that cannot be read is told and
// nothing is prepared (nothing can be sent until another photo is chosen).
void Envoi::L_fichier_MouseUp() {
    QListWidgetItem *choisi = L_fichier->currentItem();
    if (!choisi || !choisi->isSelected() || choisi->text().isEmpty())
        return;
    const QString nom = choisi->text();
    QString source;
    try {
        dao::Recordset &rs = D_photo.Recordset();
        if (rs.Eof() || rs.Bof() ||
            rs.Fields(QStringLiteral("fichier")).toString().compare(nom, Qt::CaseInsensitive) != 0)
            return;
        QMap<QString, QVariant> copie;
        for (const QString &champ :
             {QStringLiteral("fichier"), QStringLiteral("repertoire"), QStringLiteral("color"),
              QStringLiteral("texte"), QStringLiteral("audio"), QStringLiteral("evenement"),
              QStringLiteral("annee"), QStringLiteral("lieu"), QStringLiteral("personnages"),
              QStringLiteral("pays"), QStringLiteral("inconnu"), QStringLiteral("detail")}) {
            try {
                copie.insert(champ, rs.Fields(champ));
            } catch (const Erreur &) {
                // A field the edition's table does not have.
            }
        }
        source = cheminalbum(QStringLiteral("photos"),
                             copie.value(QStringLiteral("repertoire")).toString(),
                             nom + QStringLiteral(".jpg"));
        L_photo->imgcharge(source);
        tailleorig = fichiers::FileLen(source);
        lignechoisie = copie;
    } catch (const Erreur &e) {
        qCWarning(lc) << "photo illisible" << source << e.description();
        F_envoi->setEnabled(false);
        fichchoisi.clear();
        illisible(QStringLiteral("La photo"), source.isEmpty() ? nom : source, e);
        return;
    }
    L_photo->imggamma(configprog.gamma);
    L_initial->setPicture(L_photo->picture());
    taillephoto();
    if (!initphoto())
        return;
    affichpj();
    L_miniat->hide();
}

// --- Preparing -------------------------------------------------------------------------------

void Envoi::taillephoto() {
    L_photo->hide();
    const double largimage = std::round(L_photo->imglargeur());
    const double hautimage = std::round(L_photo->imghauteur());
    if (largimage <= 0 || hautimage <= 0)
        return;
    double l = largimage, h = hautimage;
    if (largimage / hautimage >= 4320.0 / 3840.0) {
        if (l > 4320) {
            l = 4320;
            h = 4320 * hautimage / largimage;
        }
    } else if (h > 3840) {
        h = 3840;
        l = 3840 * largimage / hautimage;
    }
    const int li = int(l), hi = int(h);
    placer(L_photo, 3900 + (4320 - li) / 2, 240 + (3840 - hi) / 2, li, hi);
    L_photo->show();
}

// The search encodes in memory and writes the working file once: sizes fall strictly as the
// factor rises, so a bisection finds the factor the climb by ones would.
bool Envoi::initphoto() {
    pointeurSablier();
    initencours = true;
    configprog.compression = 2;
    A_compress->setMinimum(2);
    A_compress->setValue(2);
    A_resize->setValue(100);
    taillephoto();
    initenvoi();
    F_envoi->setEnabled(true);
    const Picture image = L_photo->picture();
    int compression = 2;
    try {
        const Compression c = compresser(image, tailleorig);
        compression = c.facteur;
        fichiers::ecrireOctets(fichiertravail(), c.octets);
        L_photo->imgcharge(fichiertravail());
    } catch (const Erreur &e) {
        pointeurNormal();
        initencours = false;
        qCWarning(lc) << "fichier de travail" << fichiertravail() << e.description();
        F_envoi->setEnabled(false);
        L_photo->hide();
        MsgBox(QStringLiteral("La photo préparée ne peut pas être écrite:") + QLatin1Char('\r') +
                   fichiertravail() + QLatin1Char('\r') + e.description(),
               vbExclamation, QStringLiteral("ENVOI PHOTOS"));
        return false;
    }
    pointeurNormal();
    configprog.compression = compression;
    A_compress->setMinimum(compression);
    A_compress->setValue(compression);
    initencours = false;
    F_redim->show();
    largredim = vb::CLng(L_photo->imglargeur() / 15.0);
    hautredim = vb::CLng(L_photo->imghauteur() / 15.0);
    E_resize->setText(QStringLiteral("Redim: ") + QString::number(A_resize->value()) +
                      QStringLiteral("% ") + QString::number(largredim) + QLatin1Char('x') +
                      QString::number(hautredim) + QStringLiteral(" pixels"));
    E_compress->setText(legendecompress());
    affichmessage();
    return true;
}

long long Envoi::tailleko() const {
    return vb::CLng(double(L_photo->imgtaillefich()) / 1024.0);
}

QString Envoi::legendecompress() const {
    return QStringLiteral("Compression:") + QString::number(A_compress->value()) +
           QStringLiteral("  Fichier:") + QString::number(tailleko()) + QStringLiteral(" Ko");
}

void Envoi::A_compress_Change() {
    if (!initencours)
        modiftaille();
}

void Envoi::A_resize_Change() {
    if (!initencours)
        modiftaille();
}

// Each re-preparation starts from the source picture, never from the working file.
void Envoi::modiftaille() {
    if (L_initial->picture().vide() || fichchoisi.isEmpty())
        return;
    const int compression = A_compress->value();
    configprog.compression = compression;
    L_photo->hide();
    L_photo->setPicture(L_initial->picture());
    rapredim = double(A_resize->value()) / A_resize->maximum();
    const Picture &source = L_initial->picture();
    largredim = std::max(1LL, vb::CLng(source.largeur() * rapredim));
    hautredim = std::max(1LL, vb::CLng(source.hauteur() * rapredim));
    try {
        const Picture reduite = (largredim == source.largeur() && hautredim == source.hauteur())
                                    ? source
                                    : imagerie::taille(source, int(largredim), int(hautredim));
        fichiers::ecrireOctets(fichiertravail(),
                               imagerie::encodeJpeg(reduite, compression, reduite.gris()));
        L_photo->imgcharge(fichiertravail());
    } catch (const Erreur &e) {
        qCWarning(lc) << "fichier de travail" << fichiertravail() << e.description();
        F_envoi->setEnabled(false);
        MsgBox(QStringLiteral("La photo préparée ne peut pas être écrite:") + QLatin1Char('\r') +
                   fichiertravail() + QLatin1Char('\r') + e.description(),
               vbExclamation, QStringLiteral("ENVOI PHOTOS"));
        return;
    }
    E_resize->setText(QStringLiteral("Redim:") + QString::number(vb::CLng(rapredim * 100)) +
                      QStringLiteral("%  ") + QString::number(largredim) + QLatin1Char('x') +
                      QString::number(hautredim) + QStringLiteral(" pixels"));
    E_compress->setText(legendecompress());
    affichmessage();
    L_photo->show();
    taillephoto();
}

void Envoi::A_resize_Scroll(int valeur) {
    if (L_initial->picture().vide())
        return;
    L_photo->setPicture(L_initial->picture());
    const double r = double(valeur) / A_resize->maximum();
    const long long l = vb::CLng(L_initial->picture().largeur() * r);
    const long long h = vb::CLng(L_initial->picture().hauteur() * r);
    E_resize->setText(QStringLiteral("Redim:") + QString::number(vb::CLng(r * 100)) +
                      QStringLiteral(" %  ") + QString::number(l) + QLatin1Char('x') +
                      QString::number(h) + QStringLiteral(" pixels"));
}

void Envoi::A_gamma_Change(int valeur) {
    L_photo->imggamma(valeur);
    E_gamma->setText(legendegamma(valeur));
}

// --- The note --------------------------------------------------------------------------------

QVariant Envoi::champ(const QString &nom) const {
    return lignechoisie.value(nom);
}

void Envoi::affichmessage() {
    const ProfilEnvoi &p = profilenvoi();
    QStringList l{p.motnote + champ(QStringLiteral("fichier")).toString() +
                      QStringLiteral(".jpg     ") + QString::number(tailleko()) +
                      QStringLiteral(" Ko"),
                  (champ(QStringLiteral("color")).toBool() ? QStringLiteral("couleur")
                                                           : QStringLiteral("monochrome")) +
                      QStringLiteral("  ") + QString::number(largredim) + QLatin1Char('x') +
                      QString::number(hautredim) + QStringLiteral(" pixels")};
    l << p.lignes([this](const QString &n) { return champ(n); });
    l << QString(30, QLatin1Char('-'));
    notefixe = l.join(QStringLiteral("\r\n")) + lignetexte + ligneaudio;
    T_photo->setText(notefixe);
}

void Envoi::initenvoi() {
    arretaudio();
    {
        const QSignalBlocker b1(C_texte), b2(C_audio);
        C_texte->setChecked(false);
        C_audio->setChecked(false);
    }
    C_texte->hide();
    C_audio->hide();
    if (F_MP3)
        F_MP3->hide();
    if (M_audio)
        M_audio->hide();
    T_comment->hide();
    notefixe.clear();
    T_photo->setText(QString());
    T_comment->setText(QString());
    lignetexte.clear();
    ligneaudio.clear();
}

// --- The pointer on the photo list and the note ----------------------------------------------

bool Envoi::eventFilter(QObject *objet, QEvent *evenement) {
    const auto t = evenement->type();
    if (objet == L_fichier->viewport()) {
        if (t == QEvent::MouseMove) {
            const int y = static_cast<QMouseEvent *>(evenement)->position().toPoint().y();
            fin::executer([this, y] { rangfichier(y, souris_); });
            return true;
        }
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
            const int y = static_cast<QMouseEvent *>(evenement)->position().toPoint().y();
            souris_ = true;
            fin::executer([this, y] {
                rangfichier(y, true);
                L_fichier_MouseDown();
            });
            return true;
        }
        if (t == QEvent::MouseButtonRelease) {
            souris_ = false;
            fin::executer([this] { L_fichier_MouseUp(); });
            return true;
        }
    }
    return Fenetre::eventFilter(objet, evenement);
}

void Envoi::restaurernote() {
    if (T_photo->Text() == notefixe)
        return;
    const QSignalBlocker bloque(T_photo);
    T_photo->setText(notefixe);
}

} // namespace album::output
