#pragma once
// The viewer on a real X server: photo files of the album on D: and a mosaic opened on them,
// returning once the X server shows its windows.
#include "fenetres/x.h"
#include "viewer/monde_visu.h"

#include "viewer/affich.h"
#include "viewer/affichag.h"
#include "viewer/controles.h"

#include "shared/fenphotos.h"

#include <QColor>
#include <QDir>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace album::test {

class MondeVisuX : public MondeVisu {
protected:
    // The centre of a button of the sub-window's title bar, as its style draws it there.
    static QPoint boutonTitre(QMdiSubWindow *s, QStyle::SubControl bouton) {
        QStyleOptionTitleBar o;
        o.initFrom(s);
        o.subControls = QStyle::SC_All;
        o.titleBarFlags = s->windowFlags();
        o.titleBarState = s->windowState();
        o.text = s->windowTitle();
        const int h = s->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, s);
        o.rect = QRect(0, 0, s->width(), h);
        return s->style()->subControlRect(QStyle::CC_TitleBar, &o, bouton, s).center();
    }
    // The photo file of `l` on D:, `largeur` x `hauteur` pixels of one colour.
    void photoFichier(const LignePhoto &l, QColor couleur = QColor(120, 140, 160),
                      int largeur = 320, int hauteur = 240) {
        const QString dossier = env.chemin(QStringLiteral("D:\\FAMILLE\\photos\\") + l.repertoire);
        QDir().mkpath(dossier);
        Picture p = Picture::cree(largeur, hauteur, 24);
        p.image().fill(couleur);
        imagerie::sauve(p, dossier + QLatin1Char('/') + l.fichier + QStringLiteral(".jpg"), 10, 24,
                        20);
    }
    // The photos of `lignes` in an album, chosen in order and shown as a mosaic (AFFICH);
    // returns once the last photo window and the panel (and the frame when `cadre`) are exposed.
    void ouvrirMosaique(const QList<LignePhoto> &lignes, QColor couleur, bool cadre) {
        albumDisque(lignes);
        for (const LignePhoto &l : lignes)
            photoFichier(l, couleur);
        ASSERT_NE(ouvrirJusquaPhoto(), nullptr);
        int k = 1;
        for (const LignePhoto &l : lignes) {
            dao::Database db(albumcourant.chembd);
            dao::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT compteur FROM photos WHERE fichier = ?"), {l.fichier});
            choixvisu.choixphotos[k] = {rs.Fields(0).toInt(), 1};
            choixvisu.imagechoix[k++] =
                l.repertoire + QLatin1Char('\\') + l.fichier + QStringLiteral(".jpg");
        }
        ASSERT_TRUE(gestionnaire([] { formes::forme(QStringLiteral("AFFICH"))->Show(); }));
        const int derniere = int(lignes.size()) - 1;
        ASSERT_TRUE(attendreQue([derniere, cadre] {
            return viewer::photoFenetre(derniere) &&
                   viewer::photoFenetre(derniere)->L_photo->isVisible() &&
                   viewer::panneau()->windowHandle() &&
                   viewer::panneau()->windowHandle()->isExposed() &&
                   (!cadre || viewer::frame()->windowHandle()->isExposed());
        }));
        synchroniser();
    }
};

} // namespace album::test
