// The demonstration album DEMP<n> on C: (DEMC<n> for postcards), and the search for a storage
// unit that holds an album marker when the window opens.
#include "structure/struct.h"

#include "platform/base/vb.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/lecteurs.h"
#include "shared/albumcourant.h"
#include "shared/paramedition.h"
#include "start/marqueur.h"
#include "structure/struct_edition.h"
#include "structure/struct_interne.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>

namespace album::structure {

using interne::lignes;

namespace {

constexpr int DernierNumeroDemo = 9999;

// A demonstration name must be free on C: (where the album goes) and on every other fixed
// drive (the creation refuses a name used anywhere).
bool nomLibre(const QString &nom) {
    for (const QChar lettre : lecteurs::lettres()) {
        if (lettre == QLatin1Char('C') || lecteurs::GetDriveType(lettre) != lecteurs::DRIVE_FIXED)
            continue;
        if (fichiers::existeDossier(QString(lettre) + QStringLiteral(":\\") + nom))
            return false;
    }
    return true;
}

} // namespace

bool Struct::identstock() {
    for (int n = 'C'; n <= 'H'; ++n) {
        rechstock(n);
        if (!albumcourant.unitestock.isEmpty())
            break;
    }
    if (!albumcourant.unitestock.isEmpty()) {
        start::lectfichapp();
        return true;
    }
    Beep();
    const TextesStruct &t = textesStruct();
    if (MsgBox(lignes(t.lignessansalbum), vbYesNo + vbExclamation, t.titresansalbum) == vbYes)
        return true;
    // The start told the user to answer NON to create an album: declining the demonstration
    // leaves the window open on "Nouvel album". Where there is no demonstration, the question
    // was whether to create an album at all.
    if (!paramedition().albumdemo)
        terminer();
    return false;
}

void Struct::rechstock(int n) {
    const QChar lettre(n);
    const QString unite = QString(lettre) + QLatin1Char(':');
    if (!interne::essayer([&] { fichiers::lireOctets(start::cheminfichapp(unite)); }))
        return;
    const int type = lecteurs::GetDriveType(lettre);
    if (type == lecteurs::DRIVE_FIXED ||
        (paramedition().stockageamovible && type == lecteurs::DRIVE_REMOVABLE)) {
        albumcourant.unitestock = unite;
        codestock = QString::number(n);
    } else {
        albumcourant.unitestock.clear();
    }
}

void Struct::creatnumdemo() {
    ++numdemo;
    albumcourant.nomalbum = paramedition().prefixedemo + QString::number(numdemo);
}

void Struct::creatdemo() {
    const ParamEdition &p = paramedition();
    demoencours = true;
    fichappprec = albumcourant.unitestock.isEmpty() ? QString()
                                                    : start::cheminfichapp(albumcourant.unitestock);
    stockprec = albumcourant.unitestock;
    albumprec = albumcourant.nomalbum;
    bdprec = albumcourant.nombd;
    numdemo = 0;
    creatnumdemo();
    // The folder made on C: reserves the name while the values are set.
    QString sonde;
    while (true) {
        sonde = QStringLiteral("C:\\") + albumcourant.nomalbum;
        if (nomLibre(albumcourant.nomalbum) && interne::essayer([&] { fichiers::MkDir(sonde); }))
            break;
        creatnumdemo();
        if (numdemo > DernierNumeroDemo) {
            MsgBox(lignes({QStringLiteral("L'album de démonstration n'a pas été créé,car"),
                           QStringLiteral("tous les classeurs de ") + p.prefixedemo +
                               QStringLiteral("1 à ") + p.prefixedemo +
                               QStringLiteral("9999 sont utilisés.")}),
                   vbExclamation, QStringLiteral("ALBUM DE DEMONSTRATION"));
            demoencours = false;
            albumcourant.unitestock = stockprec;
            albumcourant.nomalbum = albumprec;
            return;
        }
    }
    E_stock->setText(QStringLiteral("C:"));
    C_sauv->setChecked(false);
    albumcourant.unitestock = QStringLiteral("C:");
    if (A_stockage->value() == 'C')
        A_stockage_Change();
    else
        A_stockage->setValue('C');
    T_nomapp->setText(albumcourant.nomalbum);
    albumcourant.nombd = albumcourant.nomalbum + QStringLiteral(".mdb");
    E_donnees->setText(albumcourant.nombd);
    T_titre->setText(p.titredemo);
    T_version->setText(QStringLiteral("1.01"));
    albumcourant.numversion = QStringLiteral("1.01");
    if (!vb::IsDate(T_date->text()))
        T_date->setText(vb::Format(QDate::currentDate(), QStringLiteral("dd/mm/yyyy")));
    interne::essayer([&] { fichiers::RmDir(sonde); });
    // The previous marker is deleted by the creation itself, once every check has passed.
    creatalbum();
    demoencours = false;
}

void Struct::chrgtabfichier() {
    tabfichdemo = textesStruct().fichiersdemo;
}

void Struct::chrgtabminiat() {
    tabminiatdemo = textesStruct().miniaturesdemo;
}

void Struct::chrgtabaccueil() {
    tabaccueildemo = textesStruct().accueildemo;
}

void Struct::copiesDemo(const QString &unite) {
    for (int i = 0; i < tabfichdemo.size(); ++i)
        copiefichier(i + 2, unite);
    const QString dossier = interne::dansAlbum(unite);
    const int photos = std::min<int>(textesStruct().nbphotosdemo, tabminiatdemo.size());
    for (int i = 0; i < photos; ++i) {
        creatminiat(i + 2, 160, dossier + tabminiatdemo.at(i));
        creatminiat(i + 2, 265, dossier + tabaccueildemo.at(i));
    }
}

// A missing demonstration file means the program is not installed whole: the partial album
// and its marker go, then the program ends.
void Struct::copiefichier(int i, const QString &unite) {
    const QString relatif = tabfichdemo.at(i - 2);
    const QString source = interne::dansprog({}) + relatif;
    try {
        fichiers::FileCopy(source, interne::dansAlbum(unite) + relatif);
    } catch (const Erreur &) {
        nettoyerDemo();
        Beep();
        MsgBox(lignes({QStringLiteral("Le fichier ") + interne::dansprog({}) + relatif +
                           QStringLiteral(" n 'a pas été trouvé."),
                       QStringLiteral("L'application n'est pas installée.")}),
               vbExclamation, QStringLiteral("DEFAUT D'INSTALLATION"));
        terminer();
    }
}

void Struct::nettoyerDemo() {
    D_photos.Close();
    pointeurNormal();
    interne::supprimerArbre(interne::dansAlbum(albumcourant.unitestock));
    restaurerMarqueurs();
}

void Struct::creatminiat(int i, int taille, const QString &cible) {
    L_photo->setPicture({});
    L_photo->imgcharge(interne::dansprog({}) + tabfichdemo.at(i - 2));
    L_photo->imgechelle(ImageControl::Pixels);
    const double l = L_photo->imglargeur();
    const double h = L_photo->imghauteur();
    // The computed side goes to the nearest pixel, a half to the even neighbour.
    int largeur = taille, hauteur = taille;
    if (h < l)
        hauteur = static_cast<int>(std::nearbyint(taille * h / l));
    else
        largeur = static_cast<int>(std::nearbyint(taille * l / h));
    L_photo->imgtaille(largeur, hauteur);
    L_photo->imgsauve(cible, imagerie::FormatJpeg, 24, 38);
    L_photo->imgechelle(ImageControl::Twips);
}

} // namespace album::structure
